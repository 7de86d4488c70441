/*
 * Checks how navigation and tab containers answer rotation questions for the screen they are
 * showing, when a pushed screen hides the tab bar, and how a text field insets its text. Small
 * screens with wider orientation masks than portrait serve as children, so a container's answer
 * reveals whether it came from the child or from the container itself. The container tests change
 * what is on top or selected and ask again, because the answers are expected to follow that state.
 */
#include <gtest/gtest.h>

#include "app/widgets/CustomTextField.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UINavigationViewController.h"
#include "app/widgets/UITabBarViewController.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

// Stands in for the barcode library's reader screen, which turns with the phone.
class ZBarReaderViewController : public UIViewController {
 public:
  // Everything here says yes to turning, so a portrait answer from a stack showing this screen
  // must come from the stack itself.
  bool shouldAutorotate() const override { return true; }
  unsigned supportedInterfaceOrientations() const override { return UIInterfaceOrientationMaskAll; }
  bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation) const override { return true; }
};

namespace {

class TurningScreen : public UIViewController {
 public:
  unsigned supportedInterfaceOrientations() const override { return UIInterfaceOrientationMaskAllButUpsideDown; }
};

TEST(BaseScreens, StacksHideTheirBarAndFollowTheTopScreen) {
  UIDriver ui;
  auto screen = std::make_shared<TurningScreen>();
  auto nav = UINavigationViewController::withRootViewController(screen);
  EXPECT_TRUE(nav->isNavigationBarHidden());
  EXPECT_EQ(nav->supportedInterfaceOrientations(), UIInterfaceOrientationMaskAllButUpsideDown);

  // The reader on top allows all orientations, yet the stack must now answer portrait and refuse
  // to turn. Before the push it passed on the mask of its root screen.
  nav->pushViewController(std::make_shared<ZBarReaderViewController>(), false);
  EXPECT_EQ(nav->supportedInterfaceOrientations(), UIInterfaceOrientationMaskPortrait);
  EXPECT_FALSE(nav->shouldAutorotate());
  EXPECT_FALSE(nav->shouldAutorotateToInterfaceOrientation(UIInterfaceOrientationLandscapeLeft));
  EXPECT_TRUE(UINavigationViewController::isBarcodeReader(*nav->topViewController()));
  EXPECT_FALSE(UINavigationViewController::isBarcodeReader(*screen));
}

TEST(BaseScreens, PortraitScreenHidesTheTabBarOnlyWhileOnTop) {
  UIDriver ui;
  auto first = std::make_shared<QMViewController>();
  auto nav = UINavigationViewController::withRootViewController(std::make_shared<QMViewController>());
  EXPECT_FALSE(first->shouldAutorotateToInterfaceOrientation(UIInterfaceOrientationLandscapeRight));
  EXPECT_TRUE(first->shouldAutorotateToInterfaceOrientation(UIInterfaceOrientationPortrait));
  EXPECT_EQ(first->supportedInterfaceOrientations(), UIInterfaceOrientationMaskPortrait);

  first->setHidesBottomBarWhenPushed(true);
  // The setter stores a wish that hideTabBarWhenPushed returns as it is. hidesBottomBarWhenPushed
  // combines that wish with the position in the stack, so it turns false when covered and true
  // again after the pop, without another set.
  EXPECT_TRUE(first->hideTabBarWhenPushed());
  EXPECT_FALSE(first->hidesBottomBarWhenPushed());  // not in a stack yet
  nav->pushViewController(first, false);
  EXPECT_TRUE(first->hidesBottomBarWhenPushed());
  nav->pushViewController(std::make_shared<QMViewController>(), false);
  EXPECT_FALSE(first->hidesBottomBarWhenPushed());
  nav->popViewControllerAnimated(false);
  EXPECT_TRUE(first->hidesBottomBarWhenPushed());
}

TEST(BaseScreens, RootTabBarTurnsAsItsSelectedTabAllows) {
  UIDriver ui;
  auto tabs = std::make_shared<UITabBarViewController>();
  tabs->setViewControllers({std::make_shared<QMViewController>(), std::make_shared<TurningScreen>()});
  // No index has been set yet, so the portrait answer belongs to the first tab.
  EXPECT_EQ(tabs->supportedInterfaceOrientations(), UIInterfaceOrientationMaskPortrait);
  EXPECT_FALSE(tabs->shouldAutorotateToInterfaceOrientation(UIInterfaceOrientationLandscapeLeft));
  tabs->setSelectedIndex(1);
  EXPECT_EQ(tabs->supportedInterfaceOrientations(), UIInterfaceOrientationMaskAllButUpsideDown);
  EXPECT_TRUE(tabs->shouldAutorotateToInterfaceOrientation(UIInterfaceOrientationLandscapeLeft));
  EXPECT_FALSE(tabs->shouldAutomaticallyForwardAppearanceMethods());
}

TEST(PaddedTextField, TextKeepsTenPointsFromBothSides) {
  UIDriver ui;
  auto field = std::make_shared<CustomTextField>(CGRectMake(20, 100, 280, 40));
  field->setPlaceholder("请输入ISBN");
  const CGRect bounds = field->bounds();
  // The rectangle is relative to the bounds, so x is 10 and not 30, and the width is 280 - 2 * 10
  // = 260.
  EXPECT_EQ(field->textRectForBounds(bounds), CGRectMake(10, 0, 260, 40));
  EXPECT_EQ(field->editingRectForBounds(bounds), CGRectMake(10, 0, 260, 40));
  const CGRect placeholder = field->placeholderRectForBounds(bounds);
  EXPECT_EQ(placeholder.origin.x, 10);
  EXPECT_GT(placeholder.origin.y, 0);
  EXPECT_LT(placeholder.origin.y, 20);

  ui.window().addSubview(field);
  field->layoutIfNeeded();
  // Read before the colour is set; the last check then proves that red came from the setter.
  const UIColor platformColour = field->placeholderLabel()->textColor();
  field->setPlaceColor(UIColor::redColor());
  field->layoutIfNeeded();
  EXPECT_EQ(field->placeholderLabel()->textColor(), UIColor::redColor());
  EXPECT_NE(platformColour, UIColor::redColor());
}

}  // namespace
