// The sending widgets: the permission password dialog, the attachment panel's
// grid and the receiver bar's chips and heights.
#include <gtest/gtest.h>

#include "app/notices/data/records/ReceiverInfo.h"
#include "app/notices/screens/send/BottomAttachmentTabView.h"
#include "app/notices/screens/send/QMPssswdView.h"
#include "app/notices/screens/send/ReceiverBarView.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace notice_send_widgets_test {

// Keeps each password told, in order, so a test can check how often the dialog told as well as
// what.
class PasswordRecorder : public FinishInputPasswdProtocol {
 public:
  void qmPasswdView(QMPssswdView&, const std::string& password) override { told.push_back(password); }
  std::vector<std::string> told;
};

class NoticePasswordDialog : public ::testing::Test {
 protected:
  // Half a second of the driver's time passes before the dialog is returned, so that typing and
  // measuring start after it has opened.
  std::shared_ptr<QMPssswdView> shown() {
    auto dialog = QMPssswdView::create();
    dialog->show();
    dialog->setDelegate(recorder);
    ui.advance(0.5);
    return dialog;
  }
  // Counts the dots that show; the tests expect one for each digit in the field.
  size_t visibleDots(const QMPssswdView& dialog) const {
    size_t count = 0;
    for (const auto& dot : dialog.pwView().dots()) count += dot->isHidden() ? 0 : 1;
    return count;
  }
  UIDriver ui;
  std::shared_ptr<PasswordRecorder> recorder = std::make_shared<PasswordRecorder>();
};

TEST_F(NoticePasswordDialog, TheSixthDigitTellsTheDelegateOnceAndASeventhIsRefused) {
  auto dialog = shown();
  EXPECT_EQ(dialog->tip().text(), "请输入密码");
  // A refused digit ends the test at once, since the counts below assume five were taken.
  for (const char* digit : {"1", "2", "3", "4", "5"}) ASSERT_TRUE(UIKeyboard::shared().typeText(digit));
  EXPECT_EQ(visibleDots(*dialog), 5u);
  EXPECT_TRUE(recorder->told.empty());
  EXPECT_TRUE(ui.screenshot(screenshotPath("notices-password.png", "qm-notices-shots")));
  // The sixth digit alone tells the delegate, with no confirming step. The seventh changes neither
  // the field nor the dots, and does not tell a second time.
  UIKeyboard::shared().typeText("6");
  UIKeyboard::shared().typeText("7");
  EXPECT_EQ(recorder->told, std::vector<std::string>{"123456"});
  EXPECT_EQ(dialog->pwView().passwordTextField().text(), "123456");
  EXPECT_EQ(visibleDots(*dialog), 6u);
  // Deleting hides the last dot; down to nothing hides them all.
  UIKeyboard::shared().deleteBackward();
  EXPECT_EQ(visibleDots(*dialog), 5u);
  // One digit was deleted above, so five more empty the field. The list of told passwords keeps
  // its single entry, because deleting tells nothing.
  for (int i = 0; i < 5; ++i) UIKeyboard::shared().deleteBackward();
  EXPECT_EQ(visibleDots(*dialog), 0u);
  EXPECT_EQ(recorder->told.size(), 1u);
}

TEST_F(NoticePasswordDialog, TheErrorStateAndTheKeyboardsHeight) {
  auto dialog = shown();
  for (const char* digit : {"9", "9"}) UIKeyboard::shared().typeText(digit);
  // Called with two digits typed, to show that the error clears the field and its dots as well as
  // changing the tip. The next six digits then form a whole password, 246810; had the two nines
  // stayed, it would have been 992468.
  dialog->setPasswdError();
  EXPECT_EQ(dialog->tip().text(), "密码错误，请重新输入");
  EXPECT_EQ(dialog->tip().textColor(), UIColor::redColor());
  EXPECT_EQ(visibleDots(*dialog), 0u);
  EXPECT_TRUE(dialog->pwView().passwordTextField().text().empty());
  EXPECT_TRUE(ui.screenshot(screenshotPath("notices-password-error.png", "qm-notices-shots")));
  for (const char* digit : {"2", "4", "6", "8", "1", "0"}) UIKeyboard::shared().typeText(digit);
  EXPECT_EQ(recorder->told, std::vector<std::string>{"246810"});

  const CGFloat height = UIScreen::mainScreen().bounds().size.height;
  const CGFloat placed = dialog->mainView().frame().origin.y;
  // Before a keyboard notification is posted here, the panel, 180 high, already stands on a
  // keyboard taken to be 216 high. On a screen 568 high that puts its top at 172.
  EXPECT_EQ(placed, height - 216 - 180);
  // Posts the system's notification by hand, with a keyboard frame that ends at the bottom of the
  // screen, so the test chooses the height the dialog hears of.
  auto keyboard = [&](CGFloat keyboardHeight) {
    NSNotificationCenter::defaultCenter().postNotificationName(
        UIKeyboard::kWillShowNotification, nullptr,
        Json{{UIKeyboard::kFrameEndUserInfoKey, UIKeyboardFrameValue(CGRectMake(0, height - keyboardHeight, 320, keyboardHeight))}});
  };
  keyboard(216);
  EXPECT_EQ(dialog->mainView().frame().origin.y, placed) << "216 leaves the panel";
  // 37 more than the 216 assumed before, so the panel's top moves up by 37 and its bottom still
  // meets the keyboard.
  keyboard(253);
  EXPECT_EQ(dialog->keyboardHeight(), 253);
  EXPECT_EQ(dialog->mainView().frame().origin.y, height - 180 - 253);
}

TEST_F(NoticePasswordDialog, ATapAnywhereClosesItUntold) {
  // A y of 0 is a marker, not a place to tap: the panel's position is known only once a dialog is
  // shown, so that case is worked out in the loop.
  const struct {
    const char* name;
    CGPoint at;
  } taps[] = {{"the dimmed screen", CGPointMake(160, 40)}, {"the panel's title", CGPointMake(160, 0)}};
  for (const auto& t : taps) {
    // The tap removes the dialog from its superview, so each case needs a new one.
    auto dialog = shown();
    const CGPoint point = t.at.y == 0 ? CGPointMake(160, dialog->mainView().frame().origin.y + 20) : t.at;
    ui.tap(point);
    // The removal is checked after a second, which leaves time for the closing to finish.
    ui.advance(1.0);
    EXPECT_EQ(dialog->superview(), nullptr) << t.name;
  }
  EXPECT_TRUE(recorder->told.empty());
}

// --- The attachment panel ---

class PanelRecorder : public BottomAttachmentTabViewDelegate {
 public:
  // Items and the close button arrive through this one call and differ by their tag.
  void bottomTabBarAction(int64_t tag) override { tags.push_back(tag); }
  std::vector<int64_t> tags;
};

TEST(NoticeAttachmentBar, ItemsStandFourToARowRightOfTheCloseButton) {
  UIDriver ui;
  auto panel = std::make_shared<BottomAttachmentTabView>(CGRectMake(0, 568 - 150, 320, 150));
  panel->setBackgroundColor(UIColor::colorWithRGB255(244, 244, 246));
  const char* names[][2] = {{"chatBar_hw_photo.png", "照片"}, {"chatBar_hw_note.png", "笔记"},
                            {"chatBar_hw_collection.png", "收藏"}, {"chatBar_hw_vote.png", "投票"},
                            {"chatBar_hw_aq.png", "问答"}, {"chatBar_hw_work.png", "作业"}};
  std::vector<BottomTabBarInfo> items;
  // The index serves as the item's tag, from 0 to 5, and comes back to the delegate in that form.
  for (uint64_t i = 0; i < 6; ++i) items.push_back({i, names[i][0], names[i][1]});
  panel->createSubviews(items);
  panel->createAddBut("res_hw_close.png");
  auto recorder = std::make_shared<PanelRecorder>();
  panel->setDelegate(recorder);
  ui.window().addSubview(panel);
  ui.advance(0.1);
  for (size_t i = 0; i < 6; ++i) {
    // An item's view carries the item's tag plus the offset, while the delegate hears the tag
    // without it. Looking a view up by the bare tag would miss it.
    UIView* view = panel->viewWithTag(static_cast<long>(i) + BottomAttachmentTabView::kItemViewTagOffset);
    ASSERT_NE(view, nullptr);
    // A CGFloat on purpose: it makes the product below floating point. The columns are 254 / 4 =
    // 63.5 apart, at 66, 129.5, 193 and 256.5; whole numbers would cut the halves off.
    const CGFloat column = i % 4;
    EXPECT_EQ(view->frame().origin.x, 66 + column * (320 - 66) / 4) << i;
    // The second row lies 72 below the first, 12 + 72 = 84.
    EXPECT_EQ(view->frame().origin.y, i < 4 ? 12 : 84) << i;
  }
  EXPECT_EQ(BottomAttachmentTabView::itemFrame(4, 320).origin.x, 66) << "the fifth starts the second row";
  UIView* close = panel->viewWithTag(BottomAttachmentTabView::kCloseTag);
  ASSERT_NE(close, nullptr);
  // The button is centred in the 66 points left of the items, (66 - 32) / 2 = 17, and in the
  // panel's height, at 59.
  EXPECT_EQ(close->frame(), CGRectMake(17, (150 - 32) / 2, 32, 32));
  EXPECT_TRUE(ui.screenshot(screenshotPath("notices-attachment-bar.png", "qm-notices-shots")));

  // The tap lands on the item's first subview, not on the tagged view itself, and must still be
  // told as item 5.
  ui.tap(*panel->viewWithTag(5 + BottomAttachmentTabView::kItemViewTagOffset)->subviews()[0]);
  ui.tap(*close);
  EXPECT_EQ(recorder->tags, (std::vector<int64_t>{5, BottomAttachmentTabView::kCloseTag}));
  EXPECT_EQ(panel->frame().size.height, 150) << "the close button alone does not move the panel";

  // An empty list keeps the earlier items.
  panel->createSubviews({});
  EXPECT_EQ(panel->bottomInfos().size(), 6u);
}

// --- The receiver bar ---

class BarRecorder : public ReciverBarViewDelegate {
 public:
  void didDelete(int64_t index) override { deleted.push_back(index); }
  void didEidt(bool edit) override { edits.push_back(edit); }
  void didChangeChannelR(int64_t, int64_t) override {}
  // Answers for a delegate that takes row changes; the height tests rely on those calls reaching
  // the list below.
  bool answersDidRowChange() const override { return true; }
  void didRowChangeR(int64_t change, int64_t) override { changes.push_back(change); }
  std::vector<int64_t> deleted, changes;
  std::vector<bool> edits;
};

class NoticeReceiverBar : public ::testing::Test {
 protected:
  // The offset and the title setting are given before a test sets items, so the first chips are
  // already laid out with them. The bar joins the window after the row and therefore lies in front
  // of it.
  void SetUp() override {
    bar = ReceiverBarView::create(CGRectMake(72, 0, 200, 40));
    bar->setBarDelegate(recorder);
    bar->setOffsetX(10);
    bar->setBtnUseTitleLength(true);
    // The composer's "收件人" row around the bar.
    auto row = std::make_shared<UIView>(CGRectMake(0, 0, 320, 140));
    row->setBackgroundColor(UIColor::whiteColor());
    auto label = std::make_shared<UILabel>(CGRectMake(15, 10, 60, 30));
    label->setText("收件人");
    label->setTextColor(UIColor::colorWithRGB255(102, 102, 102));
    row->addSubview(label);
    ui.window().addSubview(row);
    ui.window().addSubview(bar);
  }
  // The same text goes in for both strings of a receiver, so a chip is known by its name alone.
  static std::vector<ReceiverInfo> named(std::initializer_list<const char*> names) {
    std::vector<ReceiverInfo> list;
    for (const char* name : names) list.push_back(ReceiverInfo::make(ReceiverInfo::kPerson, name, name));
    return list;
  }
  UIDriver ui;
  std::shared_ptr<ReceiverBarView> bar;
  std::shared_ptr<BarRecorder> recorder = std::make_shared<BarRecorder>();
};

TEST_F(NoticeReceiverBar, ChipsWrapIntoRowsOfFortyPoints) {
  bar->setItems(named({"林晓"}));
  ASSERT_EQ(bar->buttons().size(), 1u);
  // A chip has 10 points above it and is 30 high; with 10 more below, one row makes the bar 50.
  EXPECT_EQ(bar->buttons()[0]->frame().origin.y, 10);
  EXPECT_EQ(bar->buttons()[0]->frame().size.height, 30);
  EXPECT_EQ(bar->frame().size.height, 50);
  EXPECT_EQ(recorder->changes, std::vector<int64_t>{1}) << "from 49 to 50";

  bar->setItems(named({"林晓", "Julia Weber", "周以宁", "文学院全体教师", "高等数学答疑"}));
  CGFloat rows = 0;
  // Finds the row from a chip's y, which starts at 10 and grows by 40: y 10 is row 1, y 50 is row
  // 2. The number of rows depends on the measured texts, so the test derives it instead of fixing
  // it.
  for (const auto& chip : bar->buttons()) rows = std::max(rows, (chip->frame().origin.y - 10) / 40 + 1);
  EXPECT_GT(rows, 1);
  // The first row takes 50 and each further one 40: 90 for two rows, 130 for three.
  EXPECT_EQ(bar->frame().size.height, 50 + (rows - 1) * 40);
  // The bar is 200 wide, and no chip may reach past its right edge.
  for (const auto& chip : bar->buttons()) EXPECT_LE(chip->frame().origin.x + chip->frame().size.width, 200);

  // Fewer rows report a negative change; an empty list reports nothing.
  recorder->changes.clear();
  bar->setItems(named({"林晓"}));
  ASSERT_EQ(recorder->changes.size(), 1u);
  EXPECT_LT(recorder->changes[0], 0);
  bar->setItems(std::vector<ReceiverInfo>{});
  EXPECT_TRUE(bar->buttons().empty());
  EXPECT_EQ(recorder->changes.size(), 1u);
  EXPECT_EQ(bar->frame().size.height, 50);
  // No list at all must leave the same one-row height as an empty list.
  bar->setItems(std::nullopt);
  EXPECT_EQ(bar->frame().size.height, 50);
}

TEST_F(NoticeReceiverBar, ALongTitleIsCutToTheBarAndAChipThatDoesNotFitStartsARow) {
  bar->setItems(named({"这是一个非常非常非常非常非常非常长的接收人名称", "甲"}));
  ASSERT_EQ(bar->buttons().size(), 2u);
  EXPECT_EQ(bar->buttons()[0]->frame().size.width, 200) << "the bar's width less 20 for the text, plus 20";
  // The first chip fills the whole width, so even a one-character name finds no room beside it and
  // starts at 10 + 40 = 50.
  EXPECT_EQ(bar->buttons()[1]->frame().origin.y, 50) << "the next chip goes to the next row";
}

TEST_F(NoticeReceiverBar, ALongPressShowsTheDeleteBadgesAndABadgeTellsItsIndex) {
  bar->setItems(named({"林晓", "周以宁", "Julia Weber"}));
  for (const auto& badge : bar->badges()) EXPECT_TRUE(badge->isHidden());
  // A long press on a chip switches edit mode and tells the delegate the new state, true here. The
  // second press, further down, switches it off and tells false.
  ui.longPress(*bar->buttons()[0], 1.2);
  EXPECT_EQ(recorder->edits, std::vector<bool>{true});
  for (const auto& badge : bar->badges()) EXPECT_FALSE(badge->isHidden());
  EXPECT_TRUE(ui.screenshot(screenshotPath("notices-receiver-bar.png", "qm-notices-shots")));
  // The badge at index 1 belongs to the chip at index 1, and that index is what the delegate
  // hears.
  ui.tap(*bar->badges()[1]);
  EXPECT_EQ(recorder->deleted, std::vector<int64_t>{1});
  // New items bring new badges, so edit mode has to outlive the buttons it was switched on with.
  bar->setItems(named({"林晓"}));
  EXPECT_FALSE(bar->badges()[0]->isHidden()) << "the new badges keep edit mode";
  ui.longPress(*bar->buttons()[0], 1.2);
  EXPECT_EQ(recorder->edits, (std::vector<bool>{true, false}));
  EXPECT_TRUE(bar->badges()[0]->isHidden());
}

}  // namespace notice_send_widgets_test
