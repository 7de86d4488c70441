// The heights the topic lists reserve for their rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/widgets/forwarded/TransmitInfoView.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/screens/topic/SectionTopicRowSizes.h"
#include "platform/core/DeviceProfile.h"

#include "tests/app/group/screens/topic/TopicLineHeights.h"

namespace {


// Each entry has an address and no size, so the tile heights below can't come from the pictures
// themselves.
std::shared_ptr<Json> images(int n) {
  auto list = std::make_shared<Json>(Json::array());
  for (int i = 0; i < n; ++i) list->push_back(Json{{"url", "http://127.0.0.1:9/" + std::to_string(i) + ".jpg"}});
  return list;
}

std::string twentyLines() {
  std::string text;
  // Each line ends in a newline, so the text breaks into at least twenty lines at any width and is
  // sure to pass the cap of four.
  for (int i = 0; i < 20; ++i) text += "第" + std::to_string(i) + "行的话题内容\n";
  return text;
}

class SectionTopicRowSizesTest : public ::testing::TestWithParam<bool> {
 protected:
  // The profile has to be in force before anything is measured, because font sizes and insets
  // differ by phone; it is shared by the process, so TearDown puts it back.
  void SetUp() override { DeviceProfile::setCurrent(GetParam() ? DeviceProfile::iPhone6Plus() : DeviceProfile::iPhone6()); }
  void TearDown() override { DeviceProfile::reset(); }
  bool large() const { return GetParam(); }
  double titleSize() const { return large() ? 17 : 16; }
  double textSize() const { return large() ? 16 : 15; }
  double small() const { return lineAt(large() ? 12 : 11); }
  double x0() const { return large() ? 55 : 50; }
  static constexpr double W = 355;
};

}  // namespace

TEST_P(SectionTopicRowSizesTest, BlockAndRowHeights) {
  const double top = SectionTopicRowSizes::topHeight();
  // Half of what 40 points leave after the name line, the small line and a gap of 2, then 15 more
  // and the name line itself.
  EXPECT_DOUBLE_EQ(top, (40 - lineAt(large() ? 15 : 14) - small() - 2) * 0.5 + 15 + lineAt(large() ? 15 : 14));

  // An empty topic: the name line and the bottom row only.
  TopicInfo empty;
  EXPECT_DOUBLE_EQ(SectionTopicRowSizes::getCellHeightWithTopicInfo(empty, W), top + small() + 25);

  // Twenty lines cap at four, or at title, separator and two lines.
  TopicInfo text;
  text.textContent = twentyLines();
  EXPECT_DOUBLE_EQ(SectionTopicRowSizes::getContentHeightWithTopicInfo(text, W - x0(), 0), 4 * lineAt(textSize()));
  text.title = "标题";
  EXPECT_DOUBLE_EQ(SectionTopicRowSizes::getContentHeightWithTopicInfo(text, W - x0(), 0),
                   lineAt(titleSize()) + lineAt(4) + 2 * lineAt(textSize()));
  // A short topic is its full height: title, separator, text.
  TopicInfo shortTopic;
  shortTopic.title = "标题";
  shortTopic.textContent = "一行";
  // Three short pieces stay under the cap, so the expected height is simply their measured sum.
  const double full = GroupAPI::getStringHeight("标题", titleSize(), false, W - x0()) + lineAt(4) +
                      GroupAPI::getStringHeight("一行", textSize(), false, W - x0());
  EXPECT_DOUBLE_EQ(SectionTopicRowSizes::getContentHeightWithTopicInfo(shortTopic, W - x0(), 0), full);
  // The block brings a gap of 8 that the empty topic did not have.
  EXPECT_DOUBLE_EQ(SectionTopicRowSizes::getCellHeightWithTopicInfo(shortTopic, W), top + full + 8 + small() + 25);

  // With images: the title alone on one unbounded line, or the cleaned text.
  TopicInfo pictured;
  pictured.imgData = images(3);
  // Two hundred letters would wrap many times in 300 or 305 points, so a height of one line shows
  // that the column width is not used.
  pictured.title = std::string(200, 'x');
  pictured.textContent = twentyLines();
  const double oneTitleLine = GroupAPI::getStringHeight("x", titleSize(), false, SectionTopicRowSizes::kUnboundedWidth);
  EXPECT_DOUBLE_EQ(SectionTopicRowSizes::getContentHeightWithTopicInfo(pictured, W - x0(), 0), oneTitleLine);
  pictured.title.clear();
  // Newlines, the space, the tab and the carriage return should all vanish, leaving six characters
  // on one line.
  pictured.textContent = "第一行\n第 二\t行\r";
  EXPECT_DOUBLE_EQ(SectionTopicRowSizes::getContentHeightWithTopicInfo(pictured, W - x0(), 0),
                   GroupAPI::getStringHeight("第一行第二行", textSize(), false, SectionTopicRowSizes::kUnboundedWidth));
  // For the large phone (355 - 20 - 55 - 10) / 3 = 90, and 90 + 8 + 10 = 108; one row of tiles
  // serves all three pictures.
  const double tiles = (W - 20 - x0() - 10) / 3 + 8 + 10;
  const double pictureBody = SectionTopicRowSizes::getContentHeightWithTopicInfo(pictured, W - x0(), 0) + 8;
  EXPECT_DOUBLE_EQ(SectionTopicRowSizes::getCellHeightWithTopicInfo(pictured, W), top + pictureBody + tiles + small() + 25);

  // A last reply adds its line in style 0 only (3 below tiles, 7 elsewhere).
  pictured.lastReplyInfo->createrName = "李四";
  pictured.lastReplyInfo->replyContent = "好";
  EXPECT_EQ(SectionTopicRowSizes::getLastReplyStr(pictured.lastReplyInfo, "", 0), "李四：好");
  // The 25 below the small line becomes 3 + 7 + 15, again 25, so under tiles the reply costs
  // exactly one more small line.
  EXPECT_DOUBLE_EQ(SectionTopicRowSizes::getCellHeightWithTopicInfo(pictured, W),
                   top + pictureBody + tiles + small() + 3 + small() + 7 + 15);
  EXPECT_DOUBLE_EQ(SectionTopicRowSizes::getCellHeightWithTopicInfo(pictured, W, 1),
                   top + pictureBody + tiles + small() + 25) << "style 1 has no last-reply line";
  shortTopic.lastReplyInfo->createrName = "李四";
  EXPECT_EQ(SectionTopicRowSizes::getLastReplyStr(shortTopic.lastReplyInfo, "", 0), "") << "no content, no line";

  // A forwarded item: its card below the block (7), or below the name line (12).
  TopicInfo forwarded;
  forwarded.attachmentArray = std::make_shared<Json>(
      Json::array({TransmitAttachment::record(TransmitAttachment::kNotebook, Json{{"name", "本子"}})}));
  // Without this check a record that is not accepted would surface only as a wrong height further
  // down.
  ASSERT_TRUE(forwarded.hasValidAttachment());
  EXPECT_DOUBLE_EQ(SectionTopicRowSizes::getCellHeightWithTopicInfo(forwarded, W), top + 64 + 12 + small() + 25);
  forwarded.title = "标题";
  forwarded.imgData = images(2);
  forwarded.lastReplyInfo = shortTopic.lastReplyInfo;
  // shortTopic may share this reply record, which does not matter here since it is not measured
  // again.
  forwarded.lastReplyInfo->replyContent = "回复";
  const double block = SectionTopicRowSizes::getContentHeightWithTopicInfo(forwarded, W - x0(), 0);
  // Here 7 + 7 + 15 = 29 stands where a topic without a reply has 25, so this reply costs one
  // small line and 4 points.
  EXPECT_DOUBLE_EQ(SectionTopicRowSizes::getCellHeightWithTopicInfo(forwarded, W),
                   top + block + 8 + 64 + 7 + small() + 7 + small() + 7 + 15)
      << "the card replaces the tiles; the reply gap stays 7";
}

INSTANTIATE_TEST_SUITE_P(Phones, SectionTopicRowSizesTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "LargePhone" : "OtherPhone"; });

TEST(SectionTopicRowSizesTextTest, RemoveInvalidString) {
  // The last pair keeps its ideographic space: only the ASCII blanks and line breaks are removed.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""}, {" a\tb\r\nc ", "abc"}, {"中 文\n", "中文"}, {"\n\n", ""}, {"a　b", "a　b"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(SectionTopicRowSizes::removeInvalidString(in), out) << in;
}
