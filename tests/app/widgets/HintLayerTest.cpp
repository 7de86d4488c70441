/*
 * Checks how a HintLayer shows and hides messages over a screen that stays in use. Each test
 * builds a HintedScreen, asks for a hint, moves the driver's clock where time matters, then reads
 * the layer's alpha, its touch flag and whether the button below still answers. The layer begins
 * transparent and behind a later view, so a hint has to change both.
 */
#include "app/widgets/HintLayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/widgets/MessageView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

namespace {

// A screen with a button under its hint layer, and a view added after the layer.
struct HintedScreen {
  UIDriver ui;
  std::shared_ptr<UIButton> button = std::make_shared<UIButton>(CGRectMake(0, 0, 320, 200));
  std::shared_ptr<MessageView> layer = MessageView::create(ui.window().bounds());
  std::shared_ptr<UIView> later = std::make_shared<UIView>(CGRectMake(0, 400, 320, 40));
  HintLayer hints{layer};
  int presses = 0;

  // Starts as a screen without a hint: the layer is transparent, takes no touches and is not the
  // last subview, so inFront() is false until a hint moves it.
  HintedScreen() {
    ui.window().addSubview(button);
    layer->setAlpha(0);
    layer->setUserInteractionEnabled(false);
    ui.window().addSubview(layer);
    ui.window().addSubview(later);
    // The handler captures this, so a HintedScreen must stay at the address where it was built.
    button->addTarget([this](UIControl&, UIEvent*) { ++presses; }, UIControlEventTouchUpInside);
  }
  bool inFront() { return ui.window().subviews().back().get() == layer.get(); }
  // A tap on the button, outside the hint box.
  bool buttonAnswers() {
    // Compares with the count so far, so one screen can be asked again after each step.
    const int before = presses;
    ui.tap(CGPointMake(40, 100));
    ui.advance(0.1);
    return presses > before;
  }
};

// Only the box of a held hint takes touches: the screen around it stays usable (its back
// button too), and a timed hint takes none.
TEST(ScreenHints, AHintThatStaysTakesTouchesOnItsBoxUntilDismissedATimedOneTakesNone) {
  struct Case {
    const char* what;
    std::function<void(const HintLayer&)> hint;
    bool held;
  };
  for (const Case& c : {
           Case{"held in the middle", [](const HintLayer& h) { h.show("正在登录，请稍候..."); }, true},
           Case{"held at the bottom", [](const HintLayer& h) { h.showAtBottom("正在登录，请稍候..."); }, true},
           Case{"timed in the middle", [](const HintLayer& h) { h.display("订阅成功"); }, false},
           Case{"timed at the bottom", [](const HintLayer& h) { h.displayAtBottom("登录失败！"); }, false},
       }) {
    HintedScreen screen;
    c.hint(screen.hints);
    EXPECT_TRUE(screen.inFront()) << c.what;
    EXPECT_EQ(screen.layer->alpha(), 1) << c.what;
    EXPECT_EQ(screen.layer->isUserInteractionEnabled(), c.held) << c.what;
    EXPECT_TRUE(screen.buttonAnswers()) << c.what;
    screen.hints.dismiss();
    EXPECT_TRUE(screen.buttonAnswers()) << c.what << ", dismissed";
    // Shown anew because dismiss() ended the first hint; this time alpha must be 0 without the
    // clock moving.
    c.hint(screen.hints);
    screen.hints.dismissWithoutAnimation();
    EXPECT_EQ(screen.layer->alpha(), 0) << c.what;
    EXPECT_TRUE(screen.buttonAnswers()) << c.what << ", dismissed at once";
  }
}

TEST(ScreenHints, FadeOutEndsWithTouchesPassingAndWithoutALayerAtOnce) {
  HintedScreen screen;
  screen.hints.showAtBottom("正在处理");
  bool done = false;
  screen.hints.fadeOut(3, [&] { done = true; });
  EXPECT_FALSE(done);
  screen.ui.advance(3.1);
  EXPECT_TRUE(done);
  EXPECT_EQ(screen.layer->alpha(), 0);
  EXPECT_TRUE(screen.buttonAnswers());

  // With no layer there is no fade to wait for, so fadeOut runs its callback before it returns;
  // work that continues in the callback would otherwise stall.
  HintLayer none;
  bool ran = false;
  none.show("x");
  none.fadeOut(3, [&] { ran = true; });
  EXPECT_TRUE(ran);
}

}  // namespace
