/*
 * Archives a list of colours, stores the bytes in a user-defaults file, reads them back through a
 * second defaults object and compares. An empty list and an archive whose root is not a list cover
 * the two edges.
 */
#include "platform/core/NSUserDefaults.h"
#include "platform/ui/UIColorCoding.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace {

TEST(ColorCoding, SkinColoursRoundTripThroughTheUserDefaults) {
  const std::vector<UIColor> colors = {
      UIColor::colorWithRGB255(2, 153, 255),  UIColor::colorWithRGB255(106, 151, 10),
      UIColor::colorWithRGB255(235, 126, 20), UIColor::colorWithRGB255(217, 17, 20),
      UIColor::colorWithRGB255(215, 66, 128), UIColor::colorWithRGB255(164, 95, 184, 0.5)};
  const std::string path = (std::filesystem::path(testing::TempDir()) /
                            ("colors-" + std::to_string(::getpid()) + ".json")).string();
  {
    // The scope destroys the writer before the path is opened again, so the read below goes
    // through a fresh object.
    NSUserDefaults defaults(path);
    const auto archive = UIColorCoding::archivedColors(colors);
    ASSERT_TRUE(archive);
    defaults.setData(*archive, "skincolors");
  }
  NSUserDefaults reopened(path);
  const auto data = reopened.dataForKey("skincolors");
  // Removed before the assertion, which could return early and leave the file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(data);
  EXPECT_EQ(UIColorCoding::colorsFromArchive(*data), colors);

  EXPECT_EQ(UIColorCoding::colorsFromArchive(*UIColorCoding::archivedColors({})), std::vector<UIColor>{});
  const std::string other = R"({"format":"keyed-archive","version":1,"root":{"$class":"UIColor","$fields":{}}})";
  EXPECT_FALSE(UIColorCoding::colorsFromArchive({other.begin(), other.end()}));  // not a list
}

}  // namespace
