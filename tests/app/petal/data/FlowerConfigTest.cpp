/*
 * Checks how a flat list of configuration items becomes flowers, petals and size ranges, and how a
 * petal picture is chosen for the screen scale. A helper makes items in the service's shape, the
 * parser groups them in input order, and the ranges are compared through their text form. The edge
 * cases cover items that open no group, input that is empty or no object, and a second way of
 * reading the configuration that keeps less of it.
 */
#include "app/petal/data/records/FlowerConfigInfo.h"

#include <gtest/gtest.h>

#include "app/petal/data/records/PetalConfigInfo.h"
#include "app/petal/data/records/PetalImageInfo.h"
#include "app/petal/data/records/PetalSizeRange.h"
#include "platform/core/DeviceProfile.h"

namespace flower_config_test {

// Builds one item with both picture sizes. The height of "x2" is text while that of "x3" is a
// number, so parsing has to accept either form.
Json item(int type, int petal, int begin, int end, int percentage, int stage) {
  return Json{{"flowerType", type}, {"flowerName", "F" + std::to_string(type)},
              {"petals", petal},    {"petalsName", "P" + std::to_string(petal)},
              {"svalue", begin},    {"evalue", end},
              {"percentage", percentage}, {"stage", stage},
              {"petalsImgJson", {{"x2", {{"imgurl", "two.png"}, {"width", 20}, {"height", "10.5"}}},
                                 {"x3", {{"imgurl", "three.png"}, {"width", 30}, {"height", 15}}}}}};
}

// "g[grade](begin, end, ratio)" of every range of a petal.
std::vector<std::string> rangesOf(const PetalConfigInfo& petal) {
  std::vector<std::string> texts;
  for (const auto& range : petal.rangeArray) texts.push_back(range->stringRangeValue());
  return texts;
}

// Four items give two flowers: the first two share petal 1 of type 1, the third opens petal 2, and
// the fourth opens type 2. The stamp "vs" is sent as text and must still read as 4.
TEST(FlowerConfigTest, ItemsGroupIntoFlowersAndPetalsWithTheZeroRangeFirst) {
  const Json object = {{"version", 12},
                       {"vs", "4"},
                       {"flower",
                        {item(1, 1, 1, 9, 40, 6), item(1, 1, 10, 99, 58, 7), item(1, 2, 1, 5, 50, 6),
                         item(2, 1, 1, 3, 100, 9)}}};
  auto config = FlowerConfigInfo::parserFlowerConfigInfo(object);
  EXPECT_EQ(config->version, 12);
  EXPECT_EQ(config->vs, 4);
  EXPECT_EQ(Json::parse(config->jsonStr), object);
  ASSERT_EQ(config->flowerArray.size(), 2u);

  auto personal = config->flowerConfigPersonal();
  EXPECT_EQ(personal->flowerType, 1);
  EXPECT_EQ(personal->flowerName, "F1");
  ASSERT_EQ(personal->petalArray.size(), 2u);
  // Every petal starts with an added range for score 0, so two items give three ranges. The
  // percentage is divided by 100, which turns 40 into 0.40.
  EXPECT_EQ(rangesOf(*personal->petalArray[0]),
            (std::vector<std::string>{"g[0](0, 0, 0.00)", "g[6](1, 9, 0.40)", "g[7](10, 99, 0.58)"}));
  EXPECT_EQ(rangesOf(*personal->petalArray[1]), (std::vector<std::string>{"g[0](0, 0, 0.00)", "g[6](1, 5, 0.50)"}));
  EXPECT_EQ(personal->petalArray[1]->index, 2);
  EXPECT_EQ(personal->petalArray[1]->petalName, "P2");
  EXPECT_EQ(Json::parse(personal->petalArray[0]->jsonStr)["svalue"], 1) << "the item that opened the petal";

  // Type 2 is the subscribe flower and type 1 the personal one; types without items, such as 3,
  // give null.
  auto subscribe = config->flowerConfigSubscribe();
  ASSERT_EQ(subscribe->petalArray.size(), 1u);
  EXPECT_EQ(subscribe->petalArray[0]->rangeArray.size(), 2u);
  EXPECT_FALSE(config->flowerConfigWithType(3));
  EXPECT_FALSE(config->flowerConfigWithType(0));

  // Widened to double, 0.58f is about 0.57999998, so an exact comparison with the double 0.58
  // would fail.
  EXPECT_EQ(personal->petalArray[0]->rangeArray[2]->ratio, static_cast<double>(0.58f))
      << "percentage 58 gives 0.58 in single precision";

  const auto lists = subscribe->petalSizeRangeSubscribe();
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0].size(), 2u);
  // The result is a variant whose held type depends on the flower type: petals for type 1, lists
  // of ranges for type 2. Callers must check which one they got.
  EXPECT_TRUE(std::holds_alternative<FlowerConfigInfo::PetalList>(personal->petalSizeRangeWithType(1)));
  EXPECT_TRUE(std::holds_alternative<FlowerConfigInfo::RangeLists>(personal->petalSizeRangeWithType(2)));
}

TEST(FlowerConfigTest, EdgesOfTheItemList) {
  auto empty = FlowerConfigInfo::parserFlowerConfigInfoWithStr(R"({"version":3,"vs":4,"flower":[]})");
  EXPECT_EQ(empty->version, 3);
  EXPECT_EQ(empty->vs, 4);
  EXPECT_FALSE(empty->flowerConfigPersonal());
  EXPECT_FALSE(empty->flowerConfigSubscribe());

  // Items of type 0 come before any group and are lost; a new type without a new
  // petal number adds its range to the petal before.
  auto odd = FlowerConfigInfo::parserFlowerConfigInfo(
      Json{{"flower", {item(0, 1, 1, 2, 10, 1), item(1, 2, 3, 4, 20, 2), item(2, 2, 5, 6, 30, 3)}}});
  // Flower 2 exists because the type changed from 1 to 2, but the petal number stayed 2, so the
  // range 5 to 6 joins the petal of flower 1 and flower 2 is left without petals.
  ASSERT_EQ(odd->flowerArray.size(), 2u);
  ASSERT_EQ(odd->flowerArray[0]->petalArray.size(), 1u);
  EXPECT_EQ(rangesOf(*odd->flowerArray[0]->petalArray[0]),
            (std::vector<std::string>{"g[0](0, 0, 0.00)", "g[2](3, 4, 0.20)", "g[3](5, 6, 0.30)"}));
  EXPECT_TRUE(odd->flowerArray[1]->petalArray.empty());

  // Even unusable input gives an object with empty contents instead of null, so the result can be
  // read directly.
  EXPECT_TRUE(FlowerConfigInfo::parserFlowerConfigInfoWithStr("")->flowerArray.empty());
  EXPECT_EQ(FlowerConfigInfo::parserFlowerConfigInfo(Json::array())->jsonStr, "");

  auto held = FlowerConfigInfo::initWithConfigJsonStr(R"({"version":5,"vs":4,"flower":[]})");
  // The same kind of text read through the parser above gives a stamp of 4; this entry point takes
  // the version and leaves the stamp at 0.
  EXPECT_EQ(held->version, 5);
  EXPECT_EQ(held->vs, 0) << "the stamp is not taken over";
}

// Scales 1 and 2 both take "x2" and scale 3 takes "x3", so a screen of scale 1 gets the larger
// picture instead of none.
TEST(FlowerConfigTest, PetalPicturesFollowTheScreenScale) {
  const Json images = item(1, 1, 0, 0, 0, 0)["petalsImgJson"];
  const std::pair<double, const char*> cases[] = {{1, "two.png"}, {2, "two.png"}, {3, "three.png"}};
  for (const auto& [scale, url] : cases) {
    DeviceProfile profile;
    profile.scale = scale;
    DeviceProfile::setCurrent(profile);
    EXPECT_EQ(PetalImageInfo::parserPetalImageInfo(images)->url, url) << "scale " << scale;
  }
  // The profile is global and still holds scale 3 from the last case. Without the reset the sizes
  // below would come from "x3", and later tests would inherit that scale.
  DeviceProfile::reset();
  auto two = PetalImageInfo::parserPetalImageInfo(images);
  EXPECT_EQ(two->width, 20);
  EXPECT_EQ(two->height, 10.5);
  // No scale tested here maps to "x4", so the lookup finds nothing and gives an empty picture, not
  // null.
  auto none = PetalImageInfo::parserPetalImageInfo(Json{{"x4", {{"imgurl", "u"}}}});
  EXPECT_EQ(none->url, "");
  EXPECT_EQ(none->width, 0);
  EXPECT_EQ(PetalImageInfo::keyForScale(1), "x2");
  EXPECT_EQ(PetalImageInfo::keyForScale(3), "x3");
}

}  // namespace flower_config_test
