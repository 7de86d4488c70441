// The topic body row's measurements: its height by band, the pictures' display
// sizes written into the topic, the preview addresses, the praise and repost texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/account/records/User_Infor.h"
#include "app/forwarding/records/TransmitAttachment.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/records/TopicInfo.h"
#include "app/group/topic/TopicDetailTableViewCell.h"
#include "app/widgets/forwarded/TransmitInfoView.h"
#include "platform/core/DeviceProfile.h"

#include "tests/app/group/topic/TopicLineHeights.h"

namespace {

using Cell = TopicDetailTableViewCell;

// The width comes before the weight here, but after it in `getStringHeight`. A bool and a double
// convert to each other silently, so arguments given in the wrong order would still compile.
double heightOf(const std::string& text, double size, double width, bool bold = false) {
  return GroupAPI::getStringHeight(text, size, bold, width);
}

// Names count from 1, so `praisers(2)` gives 赞者1 and 赞者2, the names the praise text cases spell
// out.
std::vector<std::shared_ptr<User_Infor>> praisers(int n) {
  std::vector<std::shared_ptr<User_Infor>> users;
  for (int i = 0; i < n; ++i) {
    auto user = std::make_shared<User_Infor>();
    user->realName = "赞者" + std::to_string(i + 1);
    users.push_back(user);
  }
  return users;
}

// Each test runs once per phone, with true for the large one. The short helpers give the expected
// bands for that phone, so a case is written once as a sum and holds for both sizes.
class TopicDetailHeightTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { DeviceProfile::setCurrent(large() ? DeviceProfile::iPhone6() : DeviceProfile::iPhone5S()); }
  // The profile is shared by the whole process, so it is put back for the tests that follow.
  void TearDown() override { DeviceProfile::reset(); }
  bool large() const { return GetParam(); }
  double pick(double big, double small) const { return large() ? big : small; }
  double W() const { return large() ? 375 : 320; }
  // The text width between the side margins: 375 - 30 = 345 on the large phone, 320 - 20 = 300 on
  // the small one.
  double inner() const { return W() - 2 * pick(15, 10); }
  // What the row measures with no title, text, edit hint, pictures, praise bar or repost, as the
  // first case below shows.
  double B() const { return pick(73, 60); }
  double G() const { return pick(12, 10); }
  double PB() const { return pick(40, 35); }
  double title(const std::string& t) const { return heightOf(t, pick(18, 17), inner(), true); }
  double text(const std::string& t) const { return heightOf(t, pick(17, 16), inner()); }
  // The gap between title and text is itself a measured line of 8-point text, so it follows the
  // font and is no fixed number.
  double separator() const { return heightOf("空行", 8, inner()); }
};

class TopicDetailImagesTest : public ::testing::Test {
 protected:
  void SetUp() override { DeviceProfile::setCurrent(DeviceProfile::iPhone6()); }  // 375 points @2
  void TearDown() override { DeviceProfile::reset(); }
};

}  // namespace

TEST_P(TopicDetailHeightTest, BodyBandsAddUpAsTheRowStacksThem) {
  const std::string t = "话题的标题";
  const std::string x = "话题的正文，长到足以折成好几行的一段文字，话题的正文，长到足以折成好几行的一段文字。";
  struct Case {
    std::string title, textContent, editHint;
    double expected;
  };
  // The gap G moves about. A title has it above, a text alone has it below, but title and text
  // together count it once, with the separator between them. An edit hint adds one line and
  // another G.
  const Case cases[] = {
      {"", "", "", B()},
      {t, "", "", B() + G() + title(t)},
      {"", x, "", B() + text(x) + G()},
      {t, x, "", B() + G() + title(t) + text(x) + separator()},
      {t, x, "已编辑", B() + G() + title(t) + text(x) + separator() + lineAt(pick(14, 12)) + G()},
  };
  for (const Case& c : cases) {
    TopicInfo topic;
    topic.title = c.title;
    topic.textContent = c.textContent;
    topic.topicEditHint = c.editHint;
    // Images are asked for, but these topics have none, so that flag must add nothing to the sum.
    EXPECT_DOUBLE_EQ(Cell::getTopicCellHeight(topic, W(), true, false), c.expected) << c.title << "|" << c.textContent;
    // The body label's own height is the title, the separator and the text.
    const double body = Cell::getContentLabelHeight(c.title, c.textContent, inner());
    EXPECT_DOUBLE_EQ(body, title(c.title) + text(c.textContent) +
                               (!c.title.empty() && !c.textContent.empty() ? separator() : 0));
  }
}

TEST_P(TopicDetailHeightTest, PraiseBarCountsOnlyWhenTheRowShowsIt) {
  struct Case {
    int64_t praiseCount;
    int users;
    bool orderBtn, fromTopicList, bar;
  };
  // The cases come down to this: a row opened from a topic list has no bar; otherwise the sort
  // button is enough, or else both a count above zero and at least one praiser are needed. With
  // the bar the large row is 73 + 40 = 113 points, the small one 60 + 35 = 95.
  const Case cases[] = {
      {3, 3, false, false, true},   // praisers
      {3, 0, false, false, false},  // a count without praisers and no sort button
      {3, 0, true, false, true},    // the sort button keeps the bar
      {0, 0, true, false, true},
      {12, 12, true, true, false},  // opened from a topic list: never
      {0, 2, false, false, false},
  };
  for (const Case& c : cases) {
    TopicInfo topic;
    topic.praiseCount = c.praiseCount;
    topic.praiseUserArray = praisers(c.users);
    EXPECT_DOUBLE_EQ(Cell::getTopicCellHeight(topic, W(), false, c.orderBtn, c.fromTopicList),
                     B() + (c.bar ? PB() : 0))
        << c.praiseCount << "/" << c.users << "/" << c.orderBtn << "/" << c.fromTopicList;
  }
}

TEST_P(TopicDetailHeightTest, RepostAddsItsTipAndTheCard) {
  TopicInfo topic;
  topic.sourceType = 9;
  const Json payload = {{"name", "本子"}};
  topic.attachmentArray = std::make_shared<Json>(Json::array({TransmitAttachment::record(TransmitAttachment::kNotebook, payload)}));
  // The attachment is dereferenced on the next line, so a topic without a usable one has to stop
  // the test here.
  ASSERT_TRUE(topic.hasValidAttachment());
  const double card = TransmitInfoView::contentViewMiniHeightWithAttachment(*topic.defaultAttachmentDictionary(), inner());
  // A card of height 0 would let the sum below hold even if no card were measured.
  EXPECT_GT(card, 0);
  EXPECT_DOUBLE_EQ(Cell::getTopicCellHeight(topic, W(), false, false),
                   B() + heightOf("此话题转自消息", pick(14, 12), inner()) + 10 + card + 10);
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, TopicDetailHeightTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Large" : "Small"; });

TEST_F(TopicDetailImagesTest, MeasuringWithImagesWritesEachPicturesDisplaySize) {
  struct Case {
    Json entry;
    float width, height;
  };
  // A size in pixels is halved and rounded up, then narrowed to 345 if it is wider. For the third
  // entry 345.5 × 1.5 becomes 346 × 2, and 345 / 346 × 2 = 1.99 rounds up to 2.
  const Case cases[] = {
      {{{"litimg", "a"}, {"litWidth", 600}, {"litHeight", 400}}, 300, 200},  // fits: half its pixels
      {{{"litimg", "b"}, {"litWidth", 1200}, {"litHeight", 300}}, 345, 87},  // narrowed: ceil(345 / 600 × 150)
      {{{"litimg", "c"}, {"litWidth", "691"}, {"litHeight", "3"}}, 345, 2},  // text numbers; 346 × 2 points narrowed
      {{{"litimg", "d"}}, 0, 0},                                             // no size: none shown, G still counted
  };
  TopicInfo topic;
  topic.imgData = std::make_shared<Json>(Json::array());
  for (const Case& c : cases) topic.imgData->push_back(c.entry);
  TopicInfo unsized = topic;
  // Copying a topic copies only the shared pointer, so both would measure into the same array.
  // This gives the second topic entries of its own.
  unsized.imgData = std::make_shared<Json>(*topic.imgData);

  const double without = Cell::getTopicCellHeight(unsized, 375, false, false);
  // Measuring without images must leave the entries as they were.
  for (const Json& entry : *unsized.imgData) EXPECT_FALSE(entry.contains("pwidth")) << entry.dump();

  // The sizes come back as a side effect: the call adds `pwidth` and `pheight` to the entries in
  // the topic's shared array, and the loop reads them from there.
  const double with = Cell::getTopicCellHeight(topic, 375, true, false);
  double pictures = 0;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Json& entry = (*topic.imgData)[i];
    // The entry is const, and indexing a const object by a key it lacks is undefined, so this
    // check has to come before the lookups.
    ASSERT_TRUE(entry.contains("pwidth")) << i;
    EXPECT_TRUE(entry["pwidth"].is_number_float()) << i;
    EXPECT_FLOAT_EQ(entry["pwidth"].get<float>(), cases[i].width) << i;
    EXPECT_FLOAT_EQ(entry["pheight"].get<float>(), cases[i].height) << i;
    EXPECT_EQ(entry["litimg"], cases[i].entry["litimg"]) << "the entry keeps its own keys";
    // Each entry adds its height and a gap of 12, even the one without a size: 200 + 87 + 2 + 0
    // plus 4 × 12 makes 337.
    pictures += cases[i].height + 12;
  }
  EXPECT_DOUBLE_EQ(with, without + pictures);
}

TEST_F(TopicDetailImagesTest, PreviewAsksForTwiceTheScreensPixels) {
  // 375 × 667 points at scale 2: the picture is fitted into 1500 × 2668 pixels.
  struct Case {
    std::string imgUrl, preview;
  };
  // The size replaces "origin" wherever it is a path part, twice in the fifth address, and the
  // query stays. Fitting also enlarges: 1200 × 900 grows by 1.25 to 1500 × 1125. With only a
  // height of 1334 the factor is 2 and the width stays 0. A path without "origin" is left alone.
  const Case cases[] = {
      {"http://127.0.0.1:9/p/origin/a.jpg?rw=1200&rh=900", "http://127.0.0.1:9/p/1500_1125f/a.jpg?rw=1200&rh=900"},
      {"http://127.0.0.1:9/p/origin/b.jpg?rw=750&rh=2668", "http://127.0.0.1:9/p/750_2668f/b.jpg?rw=750&rh=2668"},
      {"http://127.0.0.1:9/p/origin/c.jpg?rh=1334", "http://127.0.0.1:9/p/0_2668f/c.jpg?rh=1334"},
      {"http://127.0.0.1:9/p/origin/d.jpg", "http://127.0.0.1:9/p/0_0f/d.jpg"},
      {"http://127.0.0.1:9/origin/x/origin/e.jpg?rw=3000&rh=1000",
       "http://127.0.0.1:9/1500_500f/x/1500_500f/e.jpg?rw=3000&rh=1000"},
      {"http://127.0.0.1:9/plain/f.jpg?rw=10&rh=10", "http://127.0.0.1:9/plain/f.jpg?rw=10&rh=10"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Cell::previewUrlWithImageInfo(Json{{"imgUrl", c.imgUrl}}), c.preview) << c.imgUrl;
  // An entry without `imgUrl` gives an empty address.
  EXPECT_EQ(Cell::previewUrlWithImageInfo(Json{{"litimg", "x"}}), "");
}

TEST(TopicDetailTexts, PraiseNamesAndCount) {
  struct Case {
    int users;
    int64_t count;
    std::string names, countText;
  };
  // At most three names are listed, however many users there are. The count text goes by its
  // number alone: up to 3 it is plain, above that 等 is added, and zero or less gives nothing. So
  // two users with a count of 4 still read " 等4人赞过".
  const Case cases[] = {
      {0, 0, "", ""},
      {1, 1, "赞者1", " 1人赞过"},
      {3, 3, "赞者1、赞者2、赞者3", " 3人赞过"},
      {12, 12, "赞者1、赞者2、赞者3", " 等12人赞过"},
      {2, 4, "赞者1、赞者2", " 等4人赞过"},
      {0, -1, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cell::getPraiseUserNameStr(praisers(c.users)), c.names) << c.users;
    EXPECT_EQ(Cell::praiseCountText(c.count), c.countText) << c.count;
  }
}

TEST(TopicDetailTexts, RepostTipBySourceKind) {
  struct Case {
    int64_t sourceType;
    std::string creator, circle, subjectTitle, tip;
  };
  // Kind 9 has one fixed tip and passes over creator and circle. Kinds 16 and 0 both take the
  // subject's wording, which keeps its quotation marks even when there is no title to put between
  // them.
  const Case cases[] = {
      {2, "张三", "读书", "", "此话题转自张三的读书笔记"},
      {2, "张三", "", "", "此话题转自张三的笔记"},  // an absent circle name leaves its place empty
      {1, "李四", "摄影", "", "此话题转自李四的摄影小组"},
      {8, "王五", "行政", "", "此话题转自王五的行政通知"},
      {9, "王五", "行政", "", "此话题转自消息"},
      {16, "", "", "春季书单", "此话题转自专题\"春季书单\""},
      {0, "", "", "", "此话题转自专题\"\""},
  };
  for (const Case& c : cases) {
    TopicInfo topic;
    topic.sourceType = c.sourceType;
    topic.sourceCreaterName = c.creator;
    topic.sourceCircleName = c.circle;
    // Only a case with a title gets an attachment, so the last case also covers a topic that has
    // no attachment list at all.
    if (!c.subjectTitle.empty())
      topic.attachmentArray = std::make_shared<Json>(
          Json::array({TransmitAttachment::record(99, Json{{"subjectTitle", c.subjectTitle}})}));
    EXPECT_EQ(Cell::getRepostTipStr(topic), c.tip) << c.sourceType;
  }
}
