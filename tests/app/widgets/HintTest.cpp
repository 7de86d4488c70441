/*
 * Runs the spinner, the hint box and the screen-wide layer that holds such a box on a simulated
 * clock moved by ui.advance(). A fade sets the view's alpha to 0 as it starts, while the
 * presentation layer's opacity follows over time, so the tests read the first to see when a fade
 * began and the second to see how far it has come. Timers differ between the two: requests made on
 * a box run side by side, but a new message on the layer replaces the timing of the one before.
 * Tests that time a box's fade raise its alpha themselves; the layer raises its own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/DOVezuruZevoduvIred.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/MessageView.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

namespace {

// A box as the screens make it: 200 x 60, 75 points above the bottom, alpha 0.
std::shared_ptr<MessageCenterView> addBox(UIDriver& ui) {
  // The top is 568 - 60 - 75 = 433, which counts on a window 568 points high; several tests below
  // repeat this sum.
  auto box = std::make_shared<MessageCenterView>(CGRectMake(60, 568 - 60 - 75, 200, 60));
  box->setAlpha(0);
  ui.window().addSubview(box);
  return box;
}

TEST(CircularSpinner, GrowsThenTurnsOncePerSecondUntilStopped) {
  UIDriver ui;
  auto spinner = std::make_shared<DOVezuruZevoduvIred>(CGRectMake(10, 10, 20, 20));
  ui.window().addSubview(spinner);
  EXPECT_TRUE(spinner->isHidden());
  EXPECT_TRUE(spinner->backgroundColor()->isClear());

  spinner->setLineColor(UIColor::redColor());
  spinner->startAnimating();
  EXPECT_FALSE(spinner->isHidden());
  EXPECT_FALSE(spinner->isTurning());
  // Halfway through the growth the arc must be partly open and the rotation not yet added, since
  // turning begins only once the arc is full.
  ui.advance(DOVezuruZevoduvIred::kGrowDuration / 2);
  EXPECT_GT(spinner->sweep(), 0.2);
  EXPECT_LT(spinner->sweep(), DOVezuruZevoduvIred::kFullSweep);
  EXPECT_FALSE(spinner->isTurning());

  // One and a half growth times have now passed, so the growth has ended and handed over to the
  // turn.
  ui.advance(DOVezuruZevoduvIred::kGrowDuration);
  EXPECT_DOUBLE_EQ(spinner->sweep(), DOVezuruZevoduvIred::kFullSweep);
  ASSERT_TRUE(spinner->isTurning());
  // The turn is an animation stored on the layer under a fixed key. It repeats without end, so
  // only an explicit stop removes it.
  auto turn = spinner->layer().animationForKey(DOVezuruZevoduvIred::kTurnAnimationKey);
  EXPECT_EQ(turn->keyPath, "transform.rotation.z");
  EXPECT_DOUBLE_EQ(turn->duration, 1.0);
  EXPECT_TRUE(std::isinf(turn->repeatCount));
  ui.advance(10);
  EXPECT_TRUE(spinner->isTurning());  // for ever

  spinner->stopAnimating();
  EXPECT_TRUE(spinner->isHidden());
  EXPECT_FALSE(spinner->isAnimating());
  EXPECT_FALSE(spinner->isTurning());
}

TEST(CircularSpinner, StoppedWhileGrowingNeverTurns) {
  UIDriver ui;
  auto spinner = std::make_shared<DOVezuruZevoduvIred>(CGRectMake(0, 0, 20, 20));
  ui.window().addSubview(spinner);
  spinner->startAnimating();
  ui.advance(0.1);
  spinner->stopAnimating();
  // Time enough for an abandoned growth to reach its end: its completion must not start the turn
  // on a spinner that was stopped in the meantime.
  ui.advance(2);
  EXPECT_FALSE(spinner->isTurning());
  EXPECT_TRUE(spinner->isHidden());
}

TEST(HintBox, DoesNothingOutsideAViewTree) {
  UIDriver ui;
  // The box has no superview. Each request below depends on one, so none of them may write the
  // label, build a spinner or start a timer.
  MessageCenterView box(CGRectMake(0, 0, 200, 60));
  box.setMessage("正在处理");
  box.setShowIndicator(true);
  box.show();
  box.showWithMessage("订阅成功", 3);
  box.showMessageBelowIndicatorDone(false);
  box.fadeOutAfter();
  // setMessage only stores the text; it reaches the label when the box is shown, which did not
  // happen here.
  EXPECT_EQ(box.textLabel().text(), "");
  EXPECT_EQ(box.indicator(), nullptr);
  // Longer than the 3 s asked for above and the 2 s that fadeOutAfter waits, so a timer started by
  // either would have fired by now.
  ui.advance(5);
  EXPECT_EQ(box.alpha(), 1);  // no fade was scheduled
}

// Every timed request schedules its own fade and none is cancelled: a fade still
// pending from an earlier text fades a later one early, spinner hints included.
TEST(HintBox, TimersAreNotCancelledSoAnEarlierOneFadesALaterText) {
  UIDriver ui;
  auto box = addBox(ui);
  box->setAlpha(1);
  // Times from here on, counted from this call: the first timer is due at 3 s, and the second,
  // started at 1 s, at 4 s.
  box->showWithMessage("订阅成功", 3);
  ui.advance(1);
  box->setAlpha(1);
  box->showWithMessage("订阅失败", 3);
  EXPECT_EQ(box->textLabel().text(), "订阅失败");
  // The clock is at 2.9 s, just before the first timer; the next step takes it to 3.1 s.
  ui.advance(1.9);
  EXPECT_EQ(box->alpha(), 1);
  ui.advance(0.2);  // the first timer fires 2 s after the second text
  EXPECT_EQ(box->alpha(), 0);
  // Alpha is already 0, but only about 0.1 s of the fade has run, so the opacity on screen is
  // still high.
  EXPECT_GT(box->layer().presentation().opacity, 0.5);  // fading over 1 s

  // The second text's own timer still fires at its time and fades whatever shows then.
  box->setAlpha(1);
  box->setShowIndicator(true);
  box->setMessage("正在处理");
  box->show();
  // From 3.1 s to 3.9 s: the spinner hint still shows, as the second timer is due at 4 s.
  ui.advance(0.8);
  EXPECT_EQ(box->alpha(), 1);
  ui.advance(0.2);
  EXPECT_EQ(box->alpha(), 0) << "the second text's timer fades the spinner hint shown after it";
  // The fade that began at 4 s ends at 5 s, and the clock is now at 5.1 s.
  ui.advance(1);
  EXPECT_EQ(box->layer().presentation().opacity, 0);

  // A spinner hint shown after a timed text, a dismiss in between changing nothing.
  box->setAlpha(1);
  box->showWithMessage("订阅成功", 1);
  // Half of the 1 s delay is used up. dismiss() hides the box but leaves the timer, which fires
  // 0.5 s later on whatever is showing then.
  ui.advance(0.5);
  box->dismiss();
  box->setAlpha(1);
  box->show();
  ui.advance(0.4);
  EXPECT_EQ(box->alpha(), 1);
  ui.advance(0.2);
  EXPECT_EQ(box->alpha(), 0) << "the timed text's fade";

  // Two requests on one text: the earlier one wins.
  box->setAlpha(1);
  box->fadeOutAfter();
  // Due at 3 s, while fadeOutAfter's own timer is due at 2 s, so alpha is already 0 at 2.1 s.
  box->dismissAfterDelay(3);
  ui.advance(2.1);
  EXPECT_EQ(box->alpha(), 0);
}

TEST(HintBox, FadeOutAfterAndDismissAfterDelay) {
  UIDriver ui;
  auto box = addBox(ui);
  box->setMessage("亲，您的网络出错了哦");
  box->setAlpha(1);
  // Puts the stored message into the label itself, without a call to show(), then waits 2 s; the
  // checks at 1.95 s and 2.05 s enclose that moment.
  box->fadeOutAfter();
  EXPECT_EQ(box->textLabel().text(), "亲，您的网络出错了哦");
  ui.advance(1.95);
  EXPECT_EQ(box->alpha(), 1);
  ui.advance(0.1);
  EXPECT_EQ(box->alpha(), 0);

  box->setAlpha(1);
  box->dismissAfterDelay(0.5);
  ui.advance(0.4);
  EXPECT_EQ(box->alpha(), 1);
  ui.advance(0.2);
  EXPECT_EQ(box->alpha(), 0);
}

TEST(HintBox, SpinnerHintLeftOfTheTextUntilDismissed) {
  UIDriver ui;
  auto box = addBox(ui);
  box->setShowIndicator(true);
  box->setMessage("正在载入数据，请稍候...");
  box->setAlpha(1);
  box->show();
  ASSERT_NE(box->indicator(), nullptr);
  // The spinner is 20 points square with a left margin of 9, centred in the height of 60: (60 -
  // 20) / 2 = 20.
  EXPECT_EQ(box->indicator()->frame(), CGRectMake(9, 20, 20, 20));
  EXPECT_TRUE(box->indicator()->isAnimating());
  const CGRect label = box->textLabel().frame();
  // Left margin, spinner and gap make 9 + 20 + 9 = 38. The width is 200 - 20 - 9 - 18 = 153, so
  // the label ends at 191 and leaves 9 points on the right.
  EXPECT_EQ(label.origin.x, 38);
  EXPECT_EQ(label.size.width, 200 - 20 - 9 - 18);
  EXPECT_EQ(label.size.height, 40);
  EXPECT_EQ(box->textLabel().textAlignment(), NSTextAlignmentLeft);
  // show() starts no timer, so a hint of this kind stays until something dismisses it.
  ui.advance(30);
  EXPECT_EQ(box->alpha(), 1);  // stays

  // Changes the visible label at once, unlike setMessage, which waits for the next show.
  box->updateMessage("加载完成");
  EXPECT_EQ(box->textLabel().text(), "加载完成");
  box->dismiss();
  EXPECT_FALSE(box->indicator()->isAnimating());
  EXPECT_EQ(box->alpha(), 0);
}

// A spinner under a faded or removed hint would turn unseen for as long as the
// screen lives: it stops once the hint is gone and turns again with the next one.
TEST(HintBox, ASpinnerStopsWhenItsHintHasFadedOut) {
  UIDriver ui;
  auto box = addBox(ui);
  box->setShowIndicator(true);
  box->setAlpha(1);
  box->showWithMessage("正在载入数据，请稍候...", 1);
  ASSERT_NE(box->indicator(), nullptr);
  EXPECT_TRUE(box->indicator()->isAnimating());
  // Covers the delay of 1 s and then the whole fade, so that the step that stops the spinner after
  // the fade has run.
  ui.advance(1 + MessageCenterView::kFadeDuration + 0.1);
  EXPECT_EQ(box->alpha(), 0);
  EXPECT_FALSE(box->indicator()->isAnimating());
  box->setAlpha(1);
  // Showing the same box again must restart a spinner that an earlier fade stopped.
  box->show();
  EXPECT_TRUE(box->indicator()->isAnimating());
}

TEST(HintLayer, TheSpinnerStopsOnceTheLayerIsFadedOutOrTakenOff) {
  UIDriver ui;
  auto layer = MessageView::create(ui.window().bounds());
  layer->m_messageCenterView()->setShowIndicator(true);
  ui.window().addSubview(layer);
  const auto turning = [&] {
    // The indicator may not exist before the first show, hence the null check.
    const auto* spinner = layer->m_messageCenterView()->indicator();
    return spinner && spinner->isAnimating();
  };
  layer->showMessage("正在载入数据，请稍候...");
  EXPECT_TRUE(turning());
  layer->dismissMessageView();
  ui.advance(MessageView::kFadeDuration / 2);
  // Shown again halfway through the fade. The next advance goes past the time at which that fade
  // would have ended, and its ending must not stop the spinner that now belongs to the new
  // message.
  layer->showMessage("正在载入数据，请稍候...");
  ui.advance(MessageView::kFadeDuration);
  EXPECT_TRUE(turning()) << "shown again while it faded";
  layer->dismissMessageView();
  ui.advance(MessageView::kFadeDuration + 0.1);
  EXPECT_FALSE(turning());
  // Looks beyond this spinner: no layer may keep an animation running once the hint is gone.
  EXPECT_FALSE(CALayer::anyAnimationRunning());

  layer->showMessage("正在载入数据，请稍候...");
  EXPECT_TRUE(turning());
  layer->dismissMessageViewWithoutAnimation();
  EXPECT_FALSE(turning());
  layer->showMessage("正在载入数据，请稍候...");
  // Removal alone has to stop the spinner, as no dismiss call comes before it.
  layer->removeFromSuperview();
  EXPECT_FALSE(turning()) << "taken off the screen";
}

TEST(HintBox, PlainTextCentredOrGrowingOverMoreLines) {
  UIDriver ui;
  auto box = addBox(ui);
  box->setMessage("订阅成功");
  box->show();
  // Margins of 9 at the sides and 10 above and below: 200 - 18 = 182 and 60 - 20 = 40.
  EXPECT_EQ(box->textLabel().frame(), CGRectMake(9, 10, 182, 40));
  EXPECT_EQ(box->textLabel().numberOfLines(), 2);

  const std::string threeLines = "这是一条很长的提示文字，需要三行才能在提示框里完整地显示出来，对吧";
  auto font = getDefaultFontWithSize(14);
  box->setIsMultLineDisplay(true);
  box->setMessage(threeLines);
  box->show();
  const CGRect label = box->textLabel().frame();
  // 0 lines means no limit in UILabel, so the text decides the height.
  EXPECT_EQ(box->textLabel().numberOfLines(), 0);
  // The third line adds one line height to the 40 points that hold two lines; the tolerance of 1
  // allows for rounding.
  EXPECT_NEAR(label.size.height, 40 + font->lineHeight(), 1.0);
  // The box grows upwards to hold the text, with the same margins as before.
  const CGRect grown = box->frame();
  EXPECT_NEAR(grown.size.height, label.size.height + 20, 1e-9);
  // The bottom edge stays at 493 and only the top moves, so a taller box never drifts towards the
  // foot of the screen.
  EXPECT_DOUBLE_EQ(CGRectGetMaxY(grown), 568 - 75);
  EXPECT_DOUBLE_EQ(label.origin.y, 10);
  EXPECT_TRUE(CGRectContainsRect(box->bounds(), label)) << "the text stays inside the box";

  // Still in multi-line mode. The box must go back to its first size rather than keep the grown
  // one, so its original frame has to survive the growth.
  box->setMessage("两行以内");
  box->show();
  EXPECT_EQ(box->textLabel().frame(), CGRectMake(9, 10, 182, 40));
  EXPECT_EQ(box->frame(), CGRectMake(60, 568 - 60 - 75, 200, 60)) << "back to its own size";
}

TEST(HintBox, DoneMarkOrSpinnerAboveTheText) {
  UIDriver ui;
  auto box = addBox(ui);
  box->setShowIndicator(true);
  box->setMessage("上传完成");
  box->showMessageBelowIndicatorDone(true);
  ASSERT_NE(box->doneImageView(), nullptr);
  // Centred across the box: (200 - 20) / 2 = 90. The spinner takes the same place further down, so
  // exactly one of the two may be visible.
  EXPECT_EQ(box->doneImageView()->frame(), CGRectMake(90, 10, 20, 20));
  EXPECT_NE(box->doneImageView()->image(), nullptr);
  EXPECT_FALSE(box->doneImageView()->isHidden());
  EXPECT_TRUE(box->indicator()->isHidden());
  EXPECT_EQ(box->textLabel().frame(), CGRectMake(0, 10, 200, 40));

  // The same box goes from done back to busy: the mark is hidden, not removed, and the spinner
  // starts again.
  box->showMessageBelowIndicatorDone(false);
  EXPECT_TRUE(box->doneImageView()->isHidden());
  EXPECT_EQ(box->indicator()->frame(), CGRectMake(90, 10, 20, 20));
  EXPECT_TRUE(box->indicator()->isAnimating());
}

TEST(HintBox, DarkAndClearStyles) {
  UIDriver ui;
  auto box = addBox(ui);
  // Colours and shadow are applied in the layout pass, so they are read only after one has run.
  box->layoutIfNeeded();
  EXPECT_EQ(*box->backgroundColor(), UIColor::blackColor().colorWithAlphaComponent(0.6));
  EXPECT_EQ(box->layer().shadowOpacity(), 0.5);
  EXPECT_EQ(box->layer().shadowOffset(), CGSizeZero);
  EXPECT_EQ(box->textLabel().textColor(), UIColor::whiteColor());
  EXPECT_EQ(box->layer().cornerRadius(), 5);

  // The setter only marks the box for layout; the new background and text colour arrive with the
  // next pass.
  box->setHaveClearBackground(true);
  EXPECT_TRUE(box->needsLayout());
  box->layoutIfNeeded();
  EXPECT_TRUE(box->backgroundColor()->isClear());
  EXPECT_EQ(box->textLabel().textColor(), MessageCenterView::grayTextColor());
}

// Counts the layer's cancel reports, so that a test can tell no report from one or from several.
class CancelRecorder : public MessageViewDelegate {
 public:
  void tapToCancel() override { ++taps; }
  int taps = 0;
};

TEST(HintLayer, SecondTimedMessageGetsAFullTwoSeconds) {
  UIDriver ui;
  auto layer = MessageView::create(ui.window().bounds());
  layer->setAlpha(0);
  ui.window().addSubview(layer);
  // Its 2 s would end at 2 s. The second message, at 1.5 s, starts its own 2 s and voids the
  // first, so the fade begins at 3.5 s.
  layer->displayMessage("订阅成功");
  EXPECT_EQ(layer->alpha(), 1);
  ui.advance(1.5);
  layer->displayMessage("订阅失败");
  ui.advance(1.9);  // 3.4 s after the first message
  EXPECT_EQ(layer->alpha(), 1);
  EXPECT_EQ(layer->m_messageCenterView()->textLabel().text(), "订阅失败");
  ui.advance(0.2);
  EXPECT_EQ(layer->alpha(), 0);
  ui.advance(1);
  EXPECT_EQ(layer->layer().presentation().opacity, 0);
}

TEST(HintLayer, PlacesTheBoxInTheMiddleOrNearTheBottom) {
  UIDriver ui;
  auto layer = MessageView::create(ui.window().bounds());
  ui.window().addSubview(layer);
  layer->displayMessageAtBottom("登录失败！");
  // Centred across the window, (320 - 200) / 2 = 60, and 75 points above its foot.
  EXPECT_EQ(layer->m_messageCenterView()->frame(), CGRectMake(60, 568 - 60 - 75, 200, 60));
  layer->showMessage("正在处理");
  // The same box moves to the middle, (568 - 60) / 2 = 254, and back down with the next call; each
  // message places it afresh.
  EXPECT_EQ(layer->m_messageCenterView()->frame(), CGRectMake(60, 254, 200, 60));
  layer->showMessageAtBottom("正在处理");
  EXPECT_EQ(layer->m_messageCenterView()->frame().origin.y, 433);
}

TEST(HintLayer, MessageThatStaysOutlivesAnEarlierTimer) {
  UIDriver ui;
  auto layer = MessageView::create(ui.window().bounds());
  ui.window().addSubview(layer);
  layer->displayMessage("订阅成功");
  ui.advance(1);
  // The timer of the first message is due 1 s from here and must be dropped, since a message that
  // stays has no end time.
  layer->showMessage("正在载入数据，请稍候...");
  ui.advance(10);
  EXPECT_EQ(layer->alpha(), 1);
  layer->dismissMessageView();
  EXPECT_EQ(layer->alpha(), 0);
  ui.advance(0.5);
  // Half a second into the fade; the wide tolerance accepts an eased curve as well as a straight
  // one.
  EXPECT_NEAR(layer->layer().presentation().opacity, 0.5, 0.3);
  // Shows during a running fade, then hides with no fade at all.
  layer->showMessage("again");
  layer->dismissMessageViewWithoutAnimation();
  EXPECT_EQ(layer->alpha(), 0);
}

TEST(HintLayer, OutsideAViewTreeTakesTextAndAlphaButNoTimer) {
  UIDriver ui;
  auto layer = MessageView::create(CGRectMake(0, 0, 320, 568));
  layer->displayMessage("订阅成功");
  // Without a superview the message and alpha are still set, but no timer starts, so alpha remains
  // 1 after 5 s.
  EXPECT_EQ(layer->alpha(), 1);
  EXPECT_EQ(layer->m_messageCenterView()->message(), "订阅成功");
  ui.advance(5);
  EXPECT_EQ(layer->alpha(), 1);
}

// The layer covers the screen, but only its box takes touches: a back button below
// it works while a message shows; a tap beside the box on nothing else still reaches
// the delegate.
TEST(HintLayer, AButtonBelowTheLayerStaysUsable) {
  UIDriver ui;
  auto back = UIButton::buttonWithType(UIButtonTypeCustom);
  back->setFrame(CGRectMake(0, 20, 60, 44));
  int backs = 0;
  back->addTarget([&](UIControl&, UIEvent*) { ++backs; }, UIControlEventTouchUpInside);
  ui.window().addSubview(back);
  auto layer = MessageView::create(ui.window().bounds());
  ui.window().addSubview(layer);
  // The second pass reuses the layer and the button; only the delegate is new, so the button must
  // work the same with and without one.
  for (bool listening : {false, true}) {
    SCOPED_TRACE(listening ? "with a delegate" : "without a delegate");
    auto recorder = std::make_shared<CancelRecorder>();
    if (listening) layer->setDelegate(recorder);
    backs = 0;
    ui.advance(1);  // each tap a first one
    layer->showMessage("正在载入数据，请稍候...");
    ui.tap(CGPointMake(30, 42));
    ui.advance(1);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(recorder->taps, 0) << "the button keeps its tap, as under any tap recogniser";
    // The box covers x 60 to 260 and y 254 to 314, and the button ends at y 64, so this point
    // belongs to neither.
    ui.tap(CGPointMake(200, 100));  // beside the box, on nothing else
    ui.advance(1);
    EXPECT_EQ(recorder->taps, listening ? 1 : 0);
    ui.tap(CGPointMake(160, 284));  // on the box: neither
    ui.advance(1);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(recorder->taps, listening ? 1 : 0);
  }
  // Moved to another view, the layer takes its watching along.
  auto screen = std::make_shared<UIView>(ui.window().bounds());
  ui.window().addSubview(screen);
  // The layer listens through a tap recogniser on its superview. It has to leave the old superview
  // and join the new one on a move, or taps on the old view would still be reported.
  const size_t onWindow = ui.window().gestureRecognizers().size();
  screen->addSubview(layer);
  EXPECT_EQ(ui.window().gestureRecognizers().size(), onWindow - 1);
  EXPECT_EQ(screen->gestureRecognizers().size(), 1u);
}

TEST(HintLayer, TapsOutsideTheBoxCancel) {
  UIDriver ui;
  auto layer = MessageView::create(ui.window().bounds());
  auto recorder = std::make_shared<CancelRecorder>();
  layer->setDelegate(recorder);
  ui.window().addSubview(layer);
  layer->showMessage("正在准备文档");
  ui.tap(CGPointMake(160, 284));  // inside the box
  ui.advance(0.5);
  EXPECT_EQ(recorder->taps, 0);
  ui.tap(CGPointMake(40, 100));
  ui.advance(0.5);
  EXPECT_EQ(recorder->taps, 1);

  // Clearing the delegate must also end the reports; the same tap counted a moment ago.
  layer->setDelegate({});
  ui.tap(CGPointMake(40, 100));  // no delegate: nothing to tell
  ui.advance(0.5);
  EXPECT_EQ(recorder->taps, 1);
}

}  // namespace
