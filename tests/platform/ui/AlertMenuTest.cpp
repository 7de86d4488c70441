/*
 * Checks alerts, action sheets, the edit menu and the pasteboard. The panel cases show something
 * in a 320 × 568 window under a virtual clock, answer it through UIPanelDriver or in code, and
 * compare the delegate calls, noted as strings, with the expected order. Window, keyboard, menu,
 * application and run loop are shared between cases, so the fixture resets them after each one.
 * The pasteboard case uses no fixture and therefore compares the change count with its value at
 * the start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIMenuController.h"
#include "platform/ui/UIPasteboard.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIPanelDriver.h"

namespace {

using Calls = std::vector<std::string>;

// One delegate for alerts and sheets, which puts all calls into a single list so that their order
// can be compared. An entry reads like "clicked 1 shown": the call, the button index and whether
// the alert was visible at that moment.
class AlertLog : public UIAlertViewDelegate, public UIActionSheetDelegate {
 public:
  using UIActionSheetDelegate::willDismissWithButtonIndex;
  Calls calls;
  void clickedButtonAtIndex(UIAlertView& a, long i) override { note("clicked", i, a.isVisible()); }
  // This override would hide the sheet's function of the same name, hence the using declaration
  // above. The sheet's version is not overridden, so sheets leave no willDismiss entry.
  void willDismissWithButtonIndex(UIAlertView& a, long i) override { note("willDismiss", i, a.isVisible()); }
  void didDismissWithButtonIndex(UIAlertView& a, long i) override { note("didDismiss", i, a.isVisible()); }
  // For sheets the visibility is a fixed word and not asked of the sheet; the entries prove the
  // call, its index and the order, not what was on screen.
  void clickedButtonAtIndex(UIActionSheet&, long i) override { note("sheet clicked", i, true); }
  void didDismissWithButtonIndex(UIActionSheet&, long i) override { note("sheet didDismiss", i, false); }

 private:
  void note(const std::string& what, long i, bool visible) {
    calls.push_back(what + " " + std::to_string(i) + (visible ? " shown" : " gone"));
  }
};

class PanelTest : public ::testing::Test {
 protected:
  // The virtual clock comes before the window, so that nothing in a case is timed by the real one.
  // Time then moves only as the run loop is driven.
  void SetUp() override {
    Clock::useVirtual();
    window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 568));
    window->makeKeyAndVisible();
  }
  // Menu and editing end first, while the window they belong to still exists. The real clock
  // returns last, after the run loop has been reset.
  void TearDown() override {
    UIMenuController::sharedMenuController().reset();
    window->endEditing(true);
    UIKeyboard::shared().reset();
    UIApplication::sharedApplication().reset();
    UITouchInjector::shared().reset();
    RunLoop::main().reset();
    Clock::useReal();
  }
  std::shared_ptr<UIWindow> window;
  std::shared_ptr<AlertLog> log = std::make_shared<AlertLog>();
};

TEST_F(PanelTest, AlertAnsweredWithButtonOneTellsClickedThenWillAndDidDismiss) {
  auto alert = UIAlertView::create("提示", "确定删除吗？", log, "取消", {"确定"});
  // An arbitrary number, read again after the dismissal to show that the alert keeps its tag.
  alert->setTag(7);
  EXPECT_EQ(alert->cancelButtonIndex(), 0);
  EXPECT_EQ(alert->firstOtherButtonIndex(), 1);
  EXPECT_EQ(alert->buttonTitleAtIndex(1), "确定");
  alert->show();
  EXPECT_TRUE(alert->isVisible());
  EXPECT_EQ(UIAlertView::visibleAlert(), alert.get());
  // The alert has a window of its own that becomes the key window; after the answer the key status
  // goes back to the fixture's window.
  EXPECT_EQ(UIApplication::sharedApplication().keyWindow(), alert->window());
  // Two buttons side by side, the cancel button on the left.
  EXPECT_LT(alert->buttonAtIndex(0)->frame().origin.x, alert->buttonAtIndex(1)->frame().origin.x);

  ASSERT_TRUE(UIPanelDriver::answerPanel(1));
  // The alert is still visible in the first two calls and gone in the third, so a delegate may
  // read its state in willDismiss but must not expect it on screen in didDismiss.
  EXPECT_EQ(log->calls, (Calls{"clicked 1 shown", "willDismiss 1 shown", "didDismiss 1 gone"}));
  EXPECT_FALSE(alert->isVisible());
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIApplication::sharedApplication().keyWindow(), window.get());
  EXPECT_EQ(alert->tag(), 7);
}

// A landscape screen (the movie player) gets its alert across the turned screen:
// whole, centred and answerable.
TEST_F(PanelTest, AnAlertInALandscapeInterfaceLiesWithinTheTurnedScreen) {
  // A duration of 0 turns the window at once, so the swapped bounds can be checked on the next
  // line.
  window->setInterfaceOrientation(UIInterfaceOrientationLandscapeRight, 0);
  ASSERT_EQ(window->bounds().size, CGSizeMake(568, 320));
  auto alert = UIAlertView::create("", "无法播放该视频：它的格式不受支持", log, "OK");
  alert->show();
  ASSERT_NE(alert->window(), nullptr);
  EXPECT_EQ(alert->window()->bounds().size, CGSizeMake(568, 320));
  const CGRect box = alert->frame();
  // The centre of the turned screen: 568 / 2 = 284 and 320 / 2 = 160. Laid out for the upright
  // screen it would be 160 and 284.
  EXPECT_NEAR(CGRectGetMidX(box), 284, 1);
  EXPECT_NEAR(CGRectGetMidY(box), 160, 1);
  // A button's frame is relative to its parent view, so its bounds are converted to the window
  // before they are compared with it.
  const CGRect button = alert->buttonAtIndex(0)->convertRectToView(alert->buttonAtIndex(0)->bounds(), alert->window());
  EXPECT_TRUE(CGRectContainsRect(alert->window()->bounds(), button)) << "the button lies on the screen";
  ASSERT_TRUE(UIPanelDriver::answerPanel(0));
  EXPECT_EQ(log->calls, (Calls{"clicked 0 shown", "willDismiss 0 shown", "didDismiss 0 gone"}));
}

TEST_F(PanelTest, DismissInCodeSkipsClicked) {
  // Without a cancel title its index is -1 and the other buttons start at 0, not at 1. Code that
  // takes 0 for cancel would be wrong here.
  auto alert = UIAlertView::create("", "投影已结束", log, std::nullopt, {"确定"});
  EXPECT_EQ(alert->cancelButtonIndex(), -1);
  EXPECT_EQ(alert->firstOtherButtonIndex(), 0);
  alert->show();
  // Closing in code reports the dismissal but no click, so work done in clickedButtonAtIndex does
  // not happen on this path.
  alert->dismissWithClickedButtonIndex(0, false);
  EXPECT_EQ(log->calls, (Calls{"willDismiss 0 shown", "didDismiss 0 gone"}));
  EXPECT_FALSE(UIPanelDriver::answerPanel(0));
}

TEST_F(PanelTest, AlertInputStylesGiveFields) {
  struct Case { UIAlertViewStyle style; int fields; bool secondSecure; };
  for (auto c : {Case{UIAlertViewStyleDefault, 0, false}, Case{UIAlertViewStylePlainTextInput, 1, false},
                 Case{UIAlertViewStyleSecureTextInput, 1, false}, Case{UIAlertViewStyleLoginAndPasswordInput, 2, true}}) {
    auto alert = UIAlertView::create("t", "m", log, "取消", {"确定"});
    alert->setAlertViewStyle(c.style);
    // A field that the style lacks is null. Testing indexes 0 and 1 thus tells none, one and two
    // fields apart; for one field the first is set and the second null.
    EXPECT_EQ(alert->textFieldAtIndex(0) != nullptr, c.fields >= 1);
    EXPECT_EQ(alert->textFieldAtIndex(1) != nullptr, c.fields >= 2);
    if (c.fields == 2) {
      EXPECT_TRUE(alert->textFieldAtIndex(1)->isSecureTextEntry());
    }
  }
  auto alert = UIAlertView::create("邀请码", "", log, "取消", {"确定"});
  alert->setAlertViewStyle(UIAlertViewStylePlainTextInput);
  alert->show();
  // Gives the alert 0.3 seconds to appear before the focus is checked. The typing below needs that
  // focus, as the keyboard writes to the first responder.
  RunLoop::main().runFor(0.3);
  EXPECT_TRUE(alert->textFieldAtIndex(0)->isFirstResponder());
  UIKeyboard::shared().typeText("AB12");
  UIPanelDriver::answerPanel(1);
  // The text can still be read after the dismissal, which is when a delegate often needs it.
  EXPECT_EQ(alert->textFieldAtIndex(0)->text(), "AB12");
  EXPECT_FALSE(UIKeyboard::shared().isVisible());
}

TEST_F(PanelTest, ActionSheetIndexesDestructiveFirstCancelLast) {
  // Indexes run destructive 0, others 1 and 2, cancel 3, although the cancel title is passed
  // before them. Without a destructive title the others would move, so callers should ask for the
  // index.
  auto sheet = UIActionSheet::create("", log, "取消", "删除", {"拍照", "从相册选择"});
  EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
  EXPECT_EQ(sheet->firstOtherButtonIndex(), 1);
  EXPECT_EQ(sheet->cancelButtonIndex(), 3);
  sheet->showInView(window.get());
  EXPECT_GT(sheet->buttonAtIndex(3)->frame().origin.y, sheet->buttonAtIndex(2)->frame().origin.y);
  UIPanelDriver::answerPanel(2);
  EXPECT_EQ(log->calls, (Calls{"sheet clicked 2 shown", "sheet didDismiss 2 gone"}));
}

// A view that can be first responder and says for each action whether it can perform it. It never
// accepts the edit action, and copying can be switched off.
class CopyLabel : public UIView {
 public:
  using UIView::UIView;
  bool copyOn = true;
  Calls performed;
  bool canBecomeFirstResponder() const override { return true; }
  // Actions are matched as plain text, so the spelling must be the same as in the menu items,
  // letter for letter.
  bool canPerformAction(const std::string& action, const void*) const override {
    return (action == "itemCorpyPressed:" && copyOn) || action == "itemDeletePressed:";
  }
  bool performAction(const std::string& action, const void*) override {
    performed.push_back(action);
    return true;
  }
};

TEST_F(PanelTest, MenuShowsWhatTheFirstResponderCanPerform) {
  auto label = std::make_shared<CopyLabel>(CGRectMake(20, 200, 200, 40));
  window->addSubview(label);
  auto& menu = UIMenuController::sharedMenuController();
  menu.setMenuItems({{"复制", "itemCorpyPressed:"}, {"编辑", "itemEditPressed:"}, {"删除", "itemDeletePressed:"}});
  menu.setTargetRect(label->bounds(), label.get());

  menu.setMenuVisible(true, true);  // no first responder: nothing to show
  EXPECT_FALSE(menu.isMenuVisible());

  ASSERT_TRUE(label->becomeFirstResponder());
  // Of the three items, edit is never accepted and copy now is not either, which leaves delete
  // alone.
  label->copyOn = false;
  menu.setMenuVisible(true, true);
  ASSERT_TRUE(menu.isMenuVisible());
  ASSERT_EQ(menu.visibleItems().size(), 1u);
  EXPECT_EQ(menu.visibleItems()[0].title, "删除");
  EXPECT_LT(CGRectGetMaxY(menu.menuFrame()), 200);  // above the target

  int willHide = 0;
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      UIMenuController::kWillHideMenuNotification, nullptr, [&](const NSNotification&) { ++willHide; });
  // The index counts the visible items: 0 is delete here, though it is third in the list that was
  // set.
  EXPECT_TRUE(menu.performItemAtIndex(0));
  EXPECT_EQ(label->performed, (Calls{"itemDeletePressed:"}));
  EXPECT_FALSE(menu.isMenuVisible());
  EXPECT_EQ(willHide, 1);
  // The notification belongs to a real change from shown to hidden, so hiding again leaves the
  // count at 1.
  menu.setMenuVisible(false, true);  // already hidden
  EXPECT_EQ(willHide, 1);
  // The observer refers to a local counter and must be gone before this case returns.
  NSNotificationCenter::defaultCenter().removeObserver(token);
}

TEST(UIPasteboard, HoldsOneTextOrImage) {
  auto& board = UIPasteboard::generalPasteboard();
  // The pasteboard is shared by the whole process, so its count may start anywhere and only the
  // difference is tested.
  long before = board.changeCount();
  board.setString("复制的文字");
  EXPECT_EQ(board.string(), "复制的文字");
  board.setImage(UIImage::imageWithPixelSize(2, 2));
  // Setting the image removed the text: the board holds one or the other. Two writes raise the
  // count by 2, and reading does not change it.
  EXPECT_FALSE(board.string());
  EXPECT_TRUE(board.image());
  EXPECT_EQ(board.changeCount(), before + 2);
}

}  // namespace
