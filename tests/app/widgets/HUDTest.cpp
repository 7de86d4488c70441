/*
 * Tests a progress overlay on its own, the helpers that tie one to a screen, and short text
 * toasts. The screen helpers remember the latest overlay so that it can be hidden later, while
 * toasts are not remembered and have to be looked up among a window's subviews. Fades and delayed
 * hides run on the driver's clock, so state that changes at once, such as isShowing, is checked
 * apart from removal, which waits for the fade. The last tests cover where a toast is placed and
 * which window receives it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/widgets/UIViewControllerHUD.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRemoteKeyboardWindow.h"
#include "platform/ui/UITextEffectsWindow.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"


namespace {

// Looks at direct subviews only and returns them in the order they were added. The pointers are
// borrowed and dangle once an overlay has removed itself.
std::vector<ProgressHUD*> overlaysIn(const UIView& view) {
  std::vector<ProgressHUD*> found;
  for (const auto& sub : view.subviews())
    if (auto* hud = dynamic_cast<ProgressHUD*>(sub.get())) found.push_back(hud);
  return found;
}

std::shared_ptr<UIViewController> makeScreen(UIDriver& ui) {
  auto screen = std::make_shared<UIViewController>();
  ui.window().setRootViewController(screen);
  return screen;
}

TEST(ProgressOverlay, FadesInAndOutOnTheClockAndRemovesItselfWhenAsked) {
  UIDriver ui;
  auto hud = ProgressHUD::showHUDAddedTo(ui.window(), true);
  hud->setRemoveFromSuperViewOnHide(true);
  EXPECT_TRUE(hud->isShowing());
  EXPECT_TRUE(hud->indicator().isAnimating());
  EXPECT_EQ(hud->frame(), ui.window().bounds());
  // Halfway through the fade only a wide range is checked, so the test does not depend on the
  // exact easing curve.
  ui.advance(ProgressHUD::kAnimationDuration / 2);
  EXPECT_GT(hud->layer().presentation().opacity, 0.1);
  EXPECT_LT(hud->layer().presentation().opacity, 0.9);
  ui.advance(ProgressHUD::kAnimationDuration);
  EXPECT_DOUBLE_EQ(hud->layer().presentation().opacity, 1);

  hud->hide(true);
  // isShowing turns false as soon as hiding starts, while the view stays attached until the fade
  // has ended.
  EXPECT_FALSE(hud->isShowing());
  ui.advance(ProgressHUD::kAnimationDuration / 2);
  EXPECT_EQ(hud->superview(), &ui.window()) << "still fading";
  ui.advance(ProgressHUD::kAnimationDuration);
  EXPECT_EQ(hud->superview(), nullptr);
  EXPECT_FALSE(hud->indicator().isAnimating());
}

TEST(ProgressOverlay, ShowingAgainDuringTheFadeOutKeepsItAndCancelsADelayedHide) {
  UIDriver ui;
  auto hud = ProgressHUD::showHUDAddedTo(ui.window(), false);
  hud->setRemoveFromSuperViewOnHide(true);
  // Two hides are overtaken here: a running fade by show(true), and a hide due in one second by
  // show(false). Five seconds pass both deadlines, so a leftover timer or fade completion would
  // remove the overlay and fail the checks.
  hud->hide(true);
  hud->show(true);
  hud->hide(true, 1.0);
  hud->show(false);
  ui.advance(5);
  EXPECT_TRUE(hud->isShowing());
  EXPECT_EQ(hud->superview(), &ui.window());
  EXPECT_TRUE(hud->indicator().isAnimating());
}

TEST(ProgressOverlay, BoxSitsCentredAndMovedByTheOffset) {
  UIDriver ui;
  auto hud = std::make_shared<ProgressHUD>(ui.window());
  hud->setMode(ProgressHUDMode::Text);
  hud->setLabelText("已保存");
  hud->setMargin(10);
  hud->setYOffset(150);
  ui.window().addSubview(hud);
  hud->show(false);
  const CGRect box = hud->box().frame();
  const CGRect label = hud->label().frame();
  EXPECT_NEAR(CGRectGetMidX(box), 160, 1);
  // The window's centre is at 284, and the offset of 150 moves the box down to 434. The margin of
  // 10 counts on both sides, hence the 20 added to the label's size.
  EXPECT_NEAR(CGRectGetMidY(box), 284 + 150, 1);
  EXPECT_DOUBLE_EQ(box.size.width, label.size.width + 20);
  EXPECT_DOUBLE_EQ(box.size.height, label.size.height + 20);
  EXPECT_TRUE(hud->indicator().isHidden());
  EXPECT_FALSE(hud->indicator().isAnimating());
}

TEST(ScreenOverlay, ShowKeepsTheOverlayAndHideFadesItButKeepsItAssociated) {
  UIDriver ui;
  auto screen = makeScreen(ui);
  EXPECT_EQ(HUD(*screen), nullptr);
  showHudInView(*screen, *screen->view(), "正在加载...");
  auto hud = HUD(*screen);
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->superview(), screen->view());
  EXPECT_EQ(hud->mode(), ProgressHUDMode::Indeterminate);
  EXPECT_EQ(hud->label().text(), "正在加载...");
  EXPECT_TRUE(hud->isUserInteractionEnabled()) << "the overlay holds touches off the screen";

  hideHud(*screen);
  ui.advance(ProgressHUD::kAnimationDuration + 0.1);
  EXPECT_FALSE(hud->isShowing());
  EXPECT_FALSE(hud->indicator().isAnimating());
  // Hiding ends the display but not the link: the screen still holds the same object until setHUD
  // clears it.
  EXPECT_EQ(HUD(*screen), hud);

  setHUD(*screen, nullptr);
  EXPECT_EQ(HUD(*screen), nullptr);
}

TEST(ScreenOverlay, ShownTwiceWithoutHidingLeavesTheFirstSpinning) {
  UIDriver ui;
  auto screen = makeScreen(ui);
  showHudInView(*screen, *screen->view(), "第一次");
  auto first = HUD(*screen);
  // The second show replaces the remembered overlay, so hideHud reaches that one alone. The first
  // keeps spinning on the screen, which is why a show needs its own hide before the next.
  showHudInView(*screen, *screen->view(), "第二次");
  auto second = HUD(*screen);
  ASSERT_NE(first, second);

  hideHud(*screen);
  ui.advance(1);
  EXPECT_TRUE(first->isShowing());
  EXPECT_TRUE(first->indicator().isAnimating());
  EXPECT_EQ(first->superview(), screen->view());
  EXPECT_FALSE(second->isShowing());
}

TEST(ScreenOverlay, KeptOverlayGoesWithItsScreen) {
  UIDriver ui;
  // Not made the root of a window, so this pointer is the sole owner from the test's side. If the
  // overlay held its screen strongly, the two would form a cycle and neither weak pointer would
  // expire.
  auto screen = std::make_shared<UIViewController>();
  showHudInView(*screen, *screen->view(), "");
  std::weak_ptr<ProgressHUD> hud = HUD(*screen);
  std::weak_ptr<UIViewController> weakScreen = screen;
  screen.reset();
  EXPECT_TRUE(weakScreen.expired());
  EXPECT_TRUE(hud.expired());
}

TEST(Toast, ShowsTextOnlyPassesTouchesAndIsGoneAfterTwoSeconds) {
  UIDriver ui;
  auto screen = makeScreen(ui);
  showHint(*screen, "网络连接失败");
  EXPECT_EQ(HUD(*screen), nullptr) << "a toast is never kept";
  auto toasts = overlaysIn(ui.window());
  ASSERT_EQ(toasts.size(), 1u);
  // Not to be used after the clock passes the toast's end; the later checks search the window
  // again instead.
  ProgressHUD* toast = toasts[0];
  EXPECT_EQ(toast->mode(), ProgressHUDMode::Text);
  EXPECT_FALSE(toast->isUserInteractionEnabled());
  EXPECT_DOUBLE_EQ(toast->margin(), kHintMargin);
  EXPECT_EQ(ui.findView("网络连接失败"), toast);

  ui.advance(kHintDuration - 0.1);
  EXPECT_EQ(overlaysIn(ui.window()).size(), 1u);
  // The first 0.1 reaches the end of the display time, then the fade must run out, and 0.01 steps
  // past the boundary.
  ui.advance(0.1 + ProgressHUD::kAnimationDuration + 0.01);
  EXPECT_TRUE(overlaysIn(ui.window()).empty());
}

TEST(Toast, OffsetFollowsTheScreenHeight) {
  struct Case {
    DeviceProfile profile;
    CGFloat offset;
  };
  // The offset does not simply grow with height: the iPhone 5S gets 200, while the taller iPhone 6
  // and the shorter 4S both get 150. An offset given by the caller is added, so \"b\" stands at
  // 230 on the 5S.
  for (const Case& c : {Case{DeviceProfile::iPhone5S(), 200}, Case{DeviceProfile::iPhone6(), 150},
                        Case{DeviceProfile::iPhone4S(), 150}}) {
    // Built inside the loop, since the device profile is handed over when the driver is created.
    UIDriver ui(c.profile);
    auto screen = makeScreen(ui);
    showHint(*screen, "a");
    showHint(*screen, "b", 30);
    auto toasts = overlaysIn(ui.window());
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_DOUBLE_EQ(toasts[0]->yOffset(), c.offset);
    EXPECT_DOUBLE_EQ(toasts[1]->yOffset(), c.offset + 30);
  }
}

TEST(Toast, StandsAboveAVisibleKeyboard) {
  UIDriver ui;
  auto screen = makeScreen(ui);
  // The windows the system shows above the application's while a keyboard is up;
  // the toast finds them by class name.
  auto effects = std::make_shared<UITextEffectsWindow>();
  effects->setWindowLevel(UIWindowLevelStatusBar);
  effects->setHidden(false);
  showHint(*screen, "above the text effects");
  EXPECT_EQ(overlaysIn(*effects).size(), 1u);

  auto keyboard = std::make_shared<UIRemoteKeyboardWindow>();
  // This window has a lower level than the text effects window and is still the one chosen, so the
  // level alone does not decide.
  keyboard->setWindowLevel(UIWindowLevelNormal);
  keyboard->setHidden(false);
  EXPECT_EQ(hintTargetWindow(), keyboard.get()) << "the keyboard window ends the walk";
  showHint(*screen, "above the keyboard");
  EXPECT_EQ(overlaysIn(*keyboard).size(), 1u);

  showHint(*screen, "on the main window", 10);
  EXPECT_EQ(overlaysIn(ui.window()).size(), 1u) << "with an offset the toast skips the walk";
  effects->setHidden(true);
  keyboard->setHidden(true);
}

}  // namespace
