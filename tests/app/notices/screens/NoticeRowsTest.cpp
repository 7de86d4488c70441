// The notice lists' row: the unread mark, the title's fallbacks, sent and received
// bottom lines, the time's room and the sizes of a large phone.
#include <gtest/gtest.h>

#include "app/notices/screens/list/NoticeListCell.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "app/group/screens/widgets/GroupHeadPicView.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/Clock.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace notice_rows_test {

// Lays the cell out twice: once empty at its frame, and again after the notice is set, so the
// frames the tests read already belong to the notice's texts. The default 375 by 80 is the large
// phone's row.
std::shared_ptr<NoticeListCell> noticeRow(const std::shared_ptr<NoticeInfo>& notice, double width = 375,
                                          double height = 80) {
  auto cell = NoticeListCell::create();
  cell->setFrame(CGRectMake(0, 0, width, height));
  cell->layoutIfNeeded();
  cell->setNoticeInfo(notice);
  cell->layoutIfNeeded();
  return cell;
}

TEST(NoticeListCellTest, TheMarkTitlesAndBottomLines) {
  UIDriver ui;
  auto cell = NoticeListCell::create();
  // The numeral is spelled out up to 99; 100 is the first count shown as "99+". Zero gives an
  // empty text, which is how the later checks recognise a row without a mark.
  for (const auto& [count, text] : std::vector<std::pair<int64_t, std::string>>{{0, ""}, {1, "1"}, {99, "99"},
                                                                               {100, "99+"}, {250, "99+"}}) {
    cell->setMsgCount(count);
    EXPECT_EQ(cell->msgCountLab().text(), text) << count;
  }

  struct Case {
    const char *title, *text, *attachment, *expected;
  };
  // The fallbacks in order: title, text, attachment mark, picture mark. Every case but the first
  // has an empty title, and the last has nothing in the three fields and still gets a text.
  for (const Case& c : std::vector<Case>{{"开学通知", "正文", "", "开学通知"},
                                         {"", "只有正文", "", "只有正文"},
                                         {"", "", "[{\"type\":1}]", "【附件】"},
                                         {"", "", "", "【图片】"}}) {
    auto notice = std::make_shared<NoticeInfo>();
    notice->title = c.title;
    notice->textContent = c.text;
    notice->attachmentStr = c.attachment;
    EXPECT_EQ(noticeRow(notice)->titleLab().text(), c.expected);
  }

  // Sent: the read count, never a mark. Received unread: sender, count after it, "1".
  auto sent = std::make_shared<NoticeInfo>();
  sent->title = "家长会";
  sent->sendSign = 1;
  // Left unread on purpose: the missing mark below must come from sendSign, not from a read
  // notice.
  sent->isRead = 0;
  sent->countRead = 12;
  sent->countAll = 30;
  auto row = noticeRow(sent);
  EXPECT_EQ(row->newTopicLab().text(), "已读：12/30");
  EXPECT_TRUE(row->subLab().isHidden());
  EXPECT_EQ(row->msgCountLab().text(), "");

  // A copy, so 12 of 30 carries over and the same count can be looked for in the other label.
  auto received = std::make_shared<NoticeInfo>(*sent);
  received->sendSign = 0;
  received->createrName = "王老师";
  row = noticeRow(received);
  EXPECT_EQ(row->newTopicLab().text(), "发送人：王老师");
  EXPECT_FALSE(row->subLab().isHidden());
  EXPECT_EQ(row->subLab().text(), "已读：12/30");
  EXPECT_GT(row->subLab().frame().origin.x, row->newTopicLab().frame().origin.x + 40);
  EXPECT_EQ(row->msgCountLab().text(), "1");
  received->isRead = 1;
  EXPECT_EQ(noticeRow(received)->msgCountLab().text(), "");
  received->createrName.clear();
  EXPECT_EQ(noticeRow(received)->newTopicLab().text(), "发送人：");

  // No time: the title takes the row. The sizes of both phones (row 80 and 66).
  struct Phone {
    bool large;
    double row, margin, logo, titleX, titleY;
  };
  // The title's x is margin, logo and margin again: 15 + 52 + 15 = 82 and 10 + 45 + 10 = 65.
  for (const Phone& p : std::vector<Phone>{{true, 80, 15, 52, 82, 19}, {false, 66, 10, 45, 65, 13}}) {
    DeviceProfile::setCurrent(p.large ? DeviceProfile::iPhone6() : DeviceProfile::iPhone5S());
    SCOPED_TRACE(p.large ? "large phone" : "small phone");
    const double W = p.large ? 375 : 320;
    auto untimed = std::make_shared<NoticeInfo>(*sent);
    // The text "0" counts as no time. The title then runs to the right margin: 375 - 82 - 15 = 278
    // wide on the large phone, 320 - 65 - 10 = 245 on the small one.
    untimed->insertTime = "0";
    row = noticeRow(untimed, W, p.row);
    EXPECT_EQ(row->timeLab().text(), "");
    EXPECT_EQ(row->titleLab().frame().size.width, W - p.titleX - p.margin);
    // The logo is centred in the row: (80 - 52) / 2 = 14 from the top, or (66 - 45) / 2 = 10.5.
    EXPECT_EQ(row->itemImage().frame(), CGRectMake(p.margin, (p.row - p.logo) / 2, p.logo, p.logo));
    EXPECT_EQ(row->titleLab().frame().origin.x, p.titleX);
    EXPECT_EQ(row->titleLab().frame().origin.y, p.titleY);
    auto timed = std::make_shared<NoticeInfo>(*sent);
    timed->insertTime = "1500000000000";
    row = noticeRow(timed, W, p.row);
    EXPECT_FALSE(row->timeLab().text().empty());
    EXPECT_LT(row->titleLab().frame().size.width, W - p.titleX - p.margin);
    EXPECT_EQ(row->timeLab().frame().origin.x + row->timeLab().frame().size.width, W - p.margin);
  }
  // The profile is set through a static call and the last pass leaves the small phone, so without
  // the reset the rows below would be measured for it.
  DeviceProfile::reset();

  // A reused search row shows the next notice's plain title.
  auto found = std::make_shared<NoticeInfo>(*sent);
  found->attributedTitle = "家长<b>会</b>";
  auto reused = noticeRow(found);
  EXPECT_EQ(reused->titleLab().text(), "家长<b>会</b>");
  // Reuse comes before the next notice, as in a table. The notice set after it has no attributed
  // title, so a leftover one would show here.
  reused->prepareForReuse();
  reused->setNoticeInfo(sent);
  EXPECT_EQ(reused->titleLab().text(), "家长会");

  // A sent and a received unread row as the list shows them.
  auto list = std::make_shared<UIView>(ui.window().bounds());
  list->setBackgroundColor(UIColor::whiteColor());
  // The checks above left this notice read and without a sender, so both are put back for the
  // picture.
  received->isRead = 0;
  received->createrName = "王老师";
  received->title = "周五下午停课";
  // Times are milliseconds written as text. Taken from the clock, they stay 10 minutes and 2 hours
  // old whenever the test runs.
  received->insertTime = std::to_string(static_cast<int64_t>(Clock::nowSeconds() * 1000) - 600000);
  sent->insertTime = std::to_string(static_cast<int64_t>(Clock::nowSeconds() * 1000) - 7200000);
  double y = 20;
  // noticeRow places a row at y 0, so each is moved down by the height of those before it: 20,
  // then 86.
  for (const auto& notice : {sent, received}) {
    auto shown = noticeRow(notice, list->bounds().size.width, 66);
    CGRect f = shown->frame();
    f.origin.y = y;
    shown->setFrame(f);
    list->addSubview(shown);
    y += f.size.height;
  }
  ui.window().addSubview(list);
  ui.advance(0.3);
  EXPECT_TRUE(ui.screenshot(screenshotPath("notices-rows-sent-and-received.png")));
  list->removeFromSuperview();
}

}  // namespace notice_rows_test
