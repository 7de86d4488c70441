// The sub-reply line both reply rows show: which text it takes and that its height
// is the one its own text measures, at widths where the time just fits, just does
// not, and takes a line of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/screens/widgets/SubReplyLine.h"
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "tests/support/UIDriver.h"

namespace {

ReplyInfo subReplyLineSample(const std::string& name, const std::string& to, const std::string& content,
                             const std::string& stamp) {
  ReplyInfo sub;
  sub.createrName = name;
  sub.replyToName = to;
  sub.replyContent = content;
  sub.replyCreateTime = stamp;
  sub.replyLevel = 1;
  return sub;
}

}  // namespace

TEST(SubReplyLineTest, TheTimeStaysOnTheLastLineOnlyWhenItFitsAndTheHeightIsTheTextsOwn) {
  UIDriver ui;
  // The cast to whole seconds comes before the multiplication, so `std::to_string` gives plain
  // digits without a fraction.
  const long long recent = static_cast<long long>(Clock::nowSeconds() - 120) * 1000;  // "2分钟前"
  // The samples vary what can move the line end: with and without a person replied to, Chinese and
  // Latin text, trailing spaces, emoji, an empty text, and a short relative time beside fixed
  // stamps.
  const std::vector<ReplyInfo> subs = {
      subReplyLineSample("林晓", "", "同意", "1766000000000"),
      subReplyLineSample("同学3", "读者1", "我把第三节的引文和原书核对了一遍，页码有两处对不上", "1766000060000"),
      subReplyLineSample("Lin", "", "the notes on chapter two are worth reading twice ", "1766000120000"),
      subReplyLineSample("周以宁", "林晓", "", ""),  // no text and no time
      subReplyLineSample("读者", "", "好看😀😀 ", "1766000180000"),
      subReplyLineSample("同学", "读者", "附录里的年表也值得一读。", std::to_string(recent)),
  };
  int ownLines = 0, sameLines = 0;
  for (const ReplyInfo& sub : subs) {
    // The expected text is put together here apart from the class: "林晓: 同意" without a person
    // replied to, "同学3回复读者1: …" with one.
    const std::string base = sub.replyToName.empty() ? sub.createrName + ": " + sub.replyContent
                                                     : sub.createrName + "回复" + sub.replyToName + ": " + sub.replyContent;
    const std::string time = GroupAPI::getTimeByGroupTimeForm(Json(sub.replyCreateTime));
    for (double size : {14.0, 16.0}) {
      // Steps of one point from 30 to 260 give 231 widths, so with two sizes and six samples 2772
      // lines are checked. Small steps matter because the time may stop fitting within a single
      // point.
      for (double width = 30; width <= 260; width += 1) {
        const SubReplyLine line = SubReplyLine::make(sub, sub.replyContent, size, width);
        const std::string joined = base + "  " + time;
        // The time fits when adding it makes the text no taller. Comparing heights spares the test
        // from knowing where lines break.
        const bool fits = GroupAPI::getStringHeight(joined, size, false, width) <=
                          GroupAPI::getStringHeight(base, size, false, width);
        const std::string where = base + " at " + std::to_string(size) + "/" + std::to_string(width);
        EXPECT_EQ(line.text, fits ? joined : base + "\n" + time) << where;
        EXPECT_EQ(line.time, time) << where;
        EXPECT_DOUBLE_EQ(line.height, GroupAPI::getStringHeight(line.text, size, false, width)) << where;
        (fits ? sameLines : ownLines) += 1;
      }
    }
  }
  // Without these two counts the loop could pass while it met only one of the two layouts.
  EXPECT_GT(ownLines, 20) << "the widths reach lines where the time does not fit";
  EXPECT_GT(sameLines, 20);
}
