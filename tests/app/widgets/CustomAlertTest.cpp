/*
 * Drives an alert box through showing, pressing, closing and a rising keyboard, and checks that an
 * event alert hands its attached object back to its delegate. The box is added to a plain view in
 * the driver's window, and its parts are found by walking the dialog's subviews. Animations run on
 * the driver's clock, so a test must advance it before it reads a settled position or expects a
 * closed alert to be gone. Frames are worked out for a window 320 wide and 568 high.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/widgets/CustomAlertView.h"
#include "app/widgets/CustomTextField.h"
#include "app/widgets/QMEventAlertView.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/CAGradientLayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"
#include "tests/support/UIPanelDriver.h"

namespace custom_alert_test {

// Keeps the indexes in the order of the presses, so a test can check order and number together.
class Presses : public CustomAlertViewDelegate {
 public:
  void clickedButtonAtIndex(CustomAlertView&, long index) override { indexes.push_back(index); }
  std::vector<long> indexes;
};

// Returns borrowed pointers in subview order, which the layout test relies on to match position
// and tag. They are valid only while the dialog keeps those subviews.
std::vector<UIButton*> buttonsOf(UIView& dialog) {
  std::vector<UIButton*> buttons;
  for (const auto& v : dialog.subviews()) {
    if (auto* b = dynamic_cast<UIButton*>(v.get())) buttons.push_back(b);
  }
  return buttons;
}

// The thin lines of the box: the separator above the buttons and those between them.
std::vector<UIView*> linesOf(UIView& dialog) {
  std::vector<UIView*> lines;
  for (const auto& v : dialog.subviews()) {
    const CGSize s = v->frame().size;
    // The exact class name leaves out subclasses such as labels and buttons, which a dynamic_cast
    // to UIView would let through. Comparing with == works because 0.5 has an exact binary form.
    if (v->className() == "UIView" && (s.width == 0.5 || s.height == 0.5)) lines.push_back(v.get());
  }
  return lines;
}

// The initialiser of view uses ui, so ui must stay declared first: members are built in
// declaration order.
struct Screen {
  UIDriver ui;
  std::shared_ptr<UIView> view = [this] {
    auto v = std::make_shared<UIView>(ui.window().bounds());
    ui.window().addSubview(v);
    return v;
  }();
};

}  // namespace custom_alert_test

using custom_alert_test::buttonsOf;
using custom_alert_test::linesOf;

TEST(CustomAlert, ThreeTitlesShareTheRowAndAPressReportsItsIndexAndStaysOpen) {
  custom_alert_test::Screen s;
  auto alert = std::make_shared<CustomAlertView>(s.view.get());
  EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{"Close"});
  auto presses = std::make_shared<custom_alert_test::Presses>();
  alert->setDelegate(presses);
  alert->setMainTitle("修改分组名称");
  alert->setSubTitle("请输入新的名称");
  alert->setButtonTitles({"取消", "稍后", "确定"});
  alert->show();
  // Lets the opening animation finish before any frame is read.
  s.ui.advance(0.3);

  UIView& dialog = *alert->dialogView();
  EXPECT_EQ(alert->superview(), s.view.get());
  EXPECT_DOUBLE_EQ(dialog.frame().size.width, 280);
  // 150 for the content, 50 for the button row and 1 for the spacer give 201.
  EXPECT_DOUBLE_EQ(dialog.frame().size.height, 150 + 50 + 1);
  EXPECT_DOUBLE_EQ(CGRectGetMidY(dialog.frame()), 568 / 2.0);
  const auto buttons = buttonsOf(dialog);
  ASSERT_EQ(buttons.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    // Three buttons share 280 points, 93.33 each, starting at 0, 93.33 and 186.67. The fraction
    // does not end, hence the tolerance.
    EXPECT_NEAR(buttons[i]->frame().size.width, 93.33, 0.01);
    EXPECT_NEAR(buttons[i]->frame().origin.x, 93.333 * i, 0.01);
    EXPECT_EQ(buttons[i]->tag(), static_cast<long>(i));
  }
  const auto lines = linesOf(dialog);
  ASSERT_EQ(lines.size(), 3u);  // the separator and two between the buttons
  // The separator comes first in subview order, right under the 150 points of content; the two
  // upright lines follow from left to right.
  EXPECT_DOUBLE_EQ(lines[0]->frame().origin.y, 150);
  EXPECT_NEAR(lines[1]->frame().origin.x, 93.33, 0.01);
  EXPECT_NEAR(lines[2]->frame().origin.x, 186.67, 0.01);
  EXPECT_DOUBLE_EQ(lines[1]->frame().size.height, 50);
  EXPECT_TRUE(*alert->backgroundColor() == UIColor::colorWithWhite(0, 0.5));

  // Pressing the last button before the first makes the expected list {2, 0}, which differs from
  // mere layout order.
  s.ui.tap(*buttons[2]);
  s.ui.tap(*buttons[0]);
  s.ui.advance(1);
  EXPECT_EQ(presses->indexes, (std::vector<long>{2, 0}));
  EXPECT_EQ(alert->superview(), s.view.get()) << "only close takes it away";

  alert->close();
  // After 0.1 seconds the closing animation still holds the alert in its parent; at 0.25 it is
  // detached and its subviews are dropped.
  s.ui.advance(0.1);
  EXPECT_EQ(alert->superview(), s.view.get());
  s.ui.advance(0.15);
  EXPECT_EQ(alert->superview(), nullptr);
  EXPECT_TRUE(alert->subviews().empty());
}

TEST(CustomAlert, WithoutTitlesTheBoxIsTheContainer) {
  custom_alert_test::Screen s;
  auto alert = std::make_shared<CustomAlertView>(s.view.get());
  alert->setButtonTitles({});
  auto container = std::make_shared<UIView>(CGRectMake(0, 0, 240, 120));
  alert->setContainerView(container);
  alert->show();
  UIView& dialog = *alert->dialogView();
  EXPECT_DOUBLE_EQ(dialog.frame().size.height, 120);
  EXPECT_DOUBLE_EQ(dialog.frame().size.width, 240);
  EXPECT_TRUE(buttonsOf(dialog).empty());
  EXPECT_TRUE(linesOf(dialog).empty());
  // Both heights are asked of the class, not of this alert, so they are read straight after its
  // show. With no titles they add nothing, and the box stays at the container's 120.
  EXPECT_EQ(CustomAlertView::buttonHeight(), 0);
  EXPECT_EQ(CustomAlertView::buttonSpacerHeight(), 0);
  EXPECT_EQ(container->superview(), &dialog);
  EXPECT_EQ(alert->textUp(), nullptr) << "no default container was made";
}

TEST(CustomAlert, ShowsItsBoxGrowingIntoPlaceOverTheGradient) {
  custom_alert_test::Screen s;
  auto alert = std::make_shared<CustomAlertView>(s.view.get());
  alert->setMainTitle("标题");
  alert->show();
  UIView& dialog = *alert->dialogView();
  // The gradient has to be the first sublayer, since later ones are drawn over it. The cast gives
  // null for another layer type, and the assertion then stops the test before colors() is called.
  auto* gradient = dynamic_cast<CAGradientLayer*>(dialog.layer().sublayers().front().get());
  ASSERT_NE(gradient, nullptr);
  EXPECT_EQ(gradient->colors().size(), 3u);
  EXPECT_DOUBLE_EQ(dialog.layer().cornerRadius(), 7);
  s.ui.advance(0.1);
  // The presentation layer holds the value at this moment of the animation. The scale is still
  // above 1 here and has settled at exactly 1 by 0.25 seconds.
  const auto mid = dialog.layer().presentation();
  EXPECT_GT(mid.transform.a, 1.0);
  EXPECT_LT(mid.transform.a, 1.3);
  s.ui.advance(0.15);
  EXPECT_DOUBLE_EQ(dialog.layer().presentation().transform.a, 1);
  EXPECT_DOUBLE_EQ(dialog.layer().presentation().opacity, 1);
  ASSERT_NE(alert->textUp(), nullptr);
  EXPECT_DOUBLE_EQ(alert->textUp()->frame().origin.y, 60);
  EXPECT_DOUBLE_EQ(alert->textDown()->frame().origin.y, 102);
  EXPECT_NE(s.ui.findView("标题"), nullptr);
}

TEST(CustomAlert, RisesAboveAKeyboardThatWouldCoverItOnly) {
  custom_alert_test::Screen s;
  auto alert = std::make_shared<CustomAlertView>(s.view.get());
  alert->show();
  s.ui.advance(0.3);
  UIView& dialog = *alert->dialogView();
  // A copy, so later moves of the box leave it unchanged. The top is (568 - 201) / 2 = 183.5.
  const CGRect start = dialog.frame();  // 201 high, bottom at 384.5

  // A keyboard whose top lies below the box moves nothing.
  NSNotificationCenter::defaultCenter().postNotificationName(
      UIKeyboard::kWillShowNotification, nullptr,
      Json{{UIKeyboard::kFrameEndUserInfoKey, {{"x", 0}, {"y", 468}, {"width", 320}, {"height", 100}}}});
  s.ui.advance(0.5);
  // The announced keyboard starts at 468, below the box's bottom at 384.5, so the box keeps its
  // place.
  EXPECT_DOUBLE_EQ(dialog.frame().origin.y, start.origin.y);

  // The real keyboard, for the upper field.
  ASSERT_TRUE(alert->textUp()->becomeFirstResponder());
  s.ui.advance(0.5);
  // The box moves up just until its bottom edge meets the keyboard's top. Its x and height stay,
  // so it is shifted and not resized.
  EXPECT_DOUBLE_EQ(CGRectGetMaxY(dialog.frame()), 568 - UIKeyboard::kHeight);
  EXPECT_DOUBLE_EQ(dialog.frame().origin.x, start.origin.x);
  EXPECT_DOUBLE_EQ(dialog.frame().size.height, start.size.height);
  alert->textUp()->resignFirstResponder();
  s.ui.advance(0.5);
  EXPECT_DOUBLE_EQ(CGRectGetMaxY(dialog.frame()), 568 - UIKeyboard::kHeight) << "nothing moves it back";
}

namespace custom_alert_test {

class GroupScreen : public UIAlertViewDelegate {
 public:
  void clickedButtonAtIndex(UIAlertView& alert, long index) override {
    auto* event = dynamic_cast<QMEventAlertView*>(&alert);
    ASSERT_NE(event, nullptr);
    // any_cast needs the exact stored type: an event info set as anything but shared_ptr<Json>
    // would throw here.
    received = std::any_cast<std::shared_ptr<Json>>(event->eventInfo());
    button = index;
  }
  std::shared_ptr<Json> received;
  // Stays -1 when the callback never runs or its assertion returns early, so neither can pass for
  // a press of button 0.
  long button = -1;
};

}  // namespace custom_alert_test

TEST(EventAlert, TheCallbackGetsTheSameEventObjectBack) {
  UIDriver ui;
  auto screen = std::make_shared<custom_alert_test::GroupScreen>();
  auto info = std::make_shared<Json>(Json{{"type", "quitGroup"}, {"groupId", "g42"}});
  auto alert = QMEventAlertView::create("", "确定退出该小组吗？", screen, std::string("取消"), {"确定"});
  alert->setEventInfo(info);
  alert->show();
  // In UIAlertView's numbering the cancel title is 0 and the first other title is 1, so this
  // answers with \"确定\".
  ASSERT_TRUE(UIPanelDriver::answerPanel(1));
  EXPECT_EQ(screen->button, 1);
  // Compares addresses: a copy with equal content would fail.
  EXPECT_EQ(screen->received.get(), info.get());
}
