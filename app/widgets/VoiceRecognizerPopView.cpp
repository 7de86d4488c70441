/*
 * Runs one dictation session as a chain of animations, timers and recogniser callbacks on the main
 * thread. create builds the parts in order and starts the opening, whose completion begins
 * listening. The callbacks then gather text in resultString_ and retitle the pop-up, and the final
 * text or a cancel leads through viewDisappearAnimation to quitPopView, which tells the delegate.
 * Delayed work holds the pop-up weakly, and a generation number lets a newer title overrule an
 * older one. Since the recogniser is shared, it is cancelled only while this pop-up is still its
 * delegate.
 */
#include "app/widgets/VoiceRecognizerPopView.h"

#include <algorithm>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/ConfigUtil.h"
#include "app/widgets/RecognizerFactory.h"
#include "platform/core/AppHome.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/NSTimer.h"
#include "platform/core/Strings.h"
#include "platform/kits/speech/IFlySpeechUtility.h"
#include "platform/ui/CAAnimation.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"

namespace voice_popup_detail {

constexpr CGRect kTitleStart{{30, -30}, {270, 60}};
constexpr CGRect kTitleShown{{30, 30}, {270, 60}};
constexpr CGFloat kTitleWidth = 270;
// Separates one line of title from two: a measured height above this gets a cover over the second
// line.
constexpr CGFloat kOneLineHeight = 35;
constexpr CGFloat kMicRise = 200;   // the microphone's centre above the bottom at first
constexpr CGFloat kMicDrop = 100;   // how far the opening moves it down
// Growing by 1.1 a step, a ring passes 5 at its 17th step (1.1^17 is about 5.05), some 0.68 s
// after it appears, so it is gone before the next one comes at 1.2 s.
constexpr double kMaxRingScale = 5;
constexpr double kRingGrowth = 1.1;

UIColor background() { return UIColor::colorWithRGB255(228, 234, 237); }
UIColor lightGrey(double alpha) { return UIColor::colorWithWhite(2.0 / 3, alpha); }
CGAffineTransform scale(double s) { return CGAffineTransformMakeScale(s, s); }

}  // namespace voice_popup_detail

// The set-up runs here and not in the constructor because weakSelf needs the view to be owned
// already. The microphone has to come before the wave layer, which reads its frame and goes below
// its layer, and the opening comes last because it moves parts built before it.
std::shared_ptr<VoiceRecognizerPopView> VoiceRecognizerPopView::create(CGRect frame) {
  auto view = std::make_shared<VoiceRecognizerPopView>(Passkey{}, frame);
  view->initIFlySpeechRecognizer();
  view->addTitleLable();
  view->addMicroPhoneImageView();
  view->addStopButton();
  view->addWaveLayer();
  view->viewDisplayAnimation(frame);
  return view;
}

std::shared_ptr<VoiceRecognizerPopView> VoiceRecognizerPopView::showInWindow(
    UIWindow& window, std::weak_ptr<VoiceRecognizerPopViewDelegate> delegate, long tag) {
  auto popView = create(window.bounds());
  popView->setTag(tag);
  popView->setDelegate(std::move(delegate));
  window.addSubview(popView);
  window.bringSubviewToFront(popView.get());
  return popView;
}

void VoiceRecognizerPopView::removeFromWindow(UIWindow* window, long tag) {
  if (!window) return;
  std::shared_ptr<UIView> found;
  // The first pop-up is kept as the fallback and a matching tag replaces it. With pop-ups tagged 3
  // and 7, tag 7 finds the second, while tag 9 or 0 finds the first.
  for (const auto& view : window->subviews()) {
    if (!dynamic_cast<VoiceRecognizerPopView*>(view.get())) continue;
    if (!found || (tag != 0 && view->tag() == tag)) found = view;
    if (tag != 0 && view->tag() == tag) break;
  }
  if (!found) return;
  found->removeFromSuperview();
  // The empty block is there for its capture: it holds a reference until the main queue reaches
  // it, after the current call stack has unwound.
  DispatchQueue::main().async([found] {});
}

VoiceRecognizerPopView::VoiceRecognizerPopView(Passkey, CGRect frame) : UIView(frame) {
  setBackgroundColor(voice_popup_detail::background());
  isRecognizing_ = false;
  isStart_ = false;
  isViewDisplay_ = false;
  resultString_.clear();
  mikeImage_ = UIImage::imageNamed(kMikeImageName);
}

VoiceRecognizerPopView::~VoiceRecognizerPopView() {
  ringStep_.cancel();
  resultReveal_.cancel();
  if (waveStartTimer_) waveStartTimer_->invalidate();
  if (waveBaseLayer_) waveBaseLayer_->removeFromSuperlayer();
}

std::weak_ptr<VoiceRecognizerPopView> VoiceRecognizerPopView::weakSelf() {
  return std::static_pointer_cast<VoiceRecognizerPopView>(sharedView());
}

// A newer pop-up makes itself the delegate of the same recogniser, so holding the pointer alone
// does not mean the session is this one's.
bool VoiceRecognizerPopView::ownsRecognizer() const {
  return iFlySpeechRecognizer_ && iFlySpeechRecognizer_->delegate().get() == this;
}

void VoiceRecognizerPopView::initIFlyMSCUtility() {
  IFlySetting::setLogFile(IFlySetting::LVL_NONE);
  IFlySetting::showLogcat(false);
  IFlySetting::setLogFilePath(AppHome::cachesPath());
  const std::string appId = ConfigUtil::StringWithKey(kAppIdSettingKey, kAppIdSettingParent);
  IFlySpeechUtility::createUtility(stringWithFormat("appid=%@,timeout=%@", appId, std::string(kNetworkTimeout)));
}

void VoiceRecognizerPopView::initIFlySpeechRecognizer() {
  // The utility carries the app ID and timeout, so it is created before the recogniser that relies
  // on it.
  initIFlyMSCUtility();
  iFlySpeechRecognizer_ = RecognizerFactory::CreateRecognizer(weakSelf(), kDomain);
}

void VoiceRecognizerPopView::addTitleLable() {
  titleLable_ = std::make_shared<UILabel>(voice_popup_detail::kTitleStart);
  titleLable_->setText(kTitleText);
  titleLable_->setNumberOfLines(2);
  titleLable_->setLineBreakMode(NSLineBreakByTruncatingTail);
  titleLable_->setTextColor(UIColor::colorWithRGB255(102, 102, 102));
  titleLable_->setFont(getDefaultFontWithSize(20));
  titleLable_->setBackgroundColor(UIColor::clearColor());
  titleLable_->setAdjustsFontSizeToFitWidth(true);
  // The reveal widens the title from nothing: the text stays put and is uncovered.
  titleLable_->setContentMode(UIViewContentModeLeft);
  titleLable_->setClipsToBounds(true);
  addSubview(titleLable_);
}

void VoiceRecognizerPopView::addMicroPhoneImageView() {
  microPhoneImageView_ = std::make_shared<UIImageView>(mikeImage_);
  const CGSize size = mikeImage_ ? mikeImage_->size() : CGSizeMake(kDiscSize, kDiscSize);
  microPhoneImageView_->setFrame(CGRectMake(0, 0, size.width, size.height));
  microPhoneImageView_->setCenter(
      CGPointMake(bounds().size.width / 2, bounds().size.height - voice_popup_detail::kMicRise));
  // Switching the image view off also blocks the button inside it, so taps do nothing until
  // recognizeStart turns it on.
  microPhoneImageView_->setUserInteractionEnabled(false);
  microPhoneButton_ = std::make_shared<UIButton>(microPhoneImageView_->bounds());
  microPhoneButton_->setBackgroundColor(UIColor::clearColor());
  microPhoneButton_->layer().setCornerRadius(20);
  microPhoneButton_->setClipsToBounds(true);
  auto weak = weakSelf();
  microPhoneButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto self = weak.lock()) self->onBtnStart();
      },
      UIControlEventTouchUpInside);
  microPhoneImageView_->addSubview(microPhoneButton_);
  addSubview(microPhoneImageView_);
}

void VoiceRecognizerPopView::addStopButton() {
  stopButton_ = std::make_shared<UIButton>();
  stopButton_->setAlpha(0.4);
  auto picture = UIImage::imageNamed(kQuitImageName);
  stopButton_->setImage(picture, UIControlStateNormal);
  // The insets and the 12 extra points cancel out: a 30-point picture gets a 42-point button and
  // is still drawn at 30, with a larger area to tap.
  stopButton_->setImageEdgeInsets(UIEdgeInsetsMake(6, 6, 6, 6));
  const CGSize size = picture ? picture->size() : CGSizeMake(30, 30);
  stopButton_->setFrame(
      CGRectMake(bounds().size.width - 66, bounds().size.height - 56, size.width + 12, size.height + 12));
  stopButton_->setHidden(true);  // shown once the pop-up has opened
  auto weak = weakSelf();
  stopButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto self = weak.lock()) self->onBtnCancel();
      },
      UIControlEventTouchUpInside);
  addSubview(stopButton_);
}

void VoiceRecognizerPopView::addWaveLayer() {
  waveBaseLayer_ = CALayer::layer();
  // The microphone is still at its starting place here, so the drop is added to put the disc where
  // the opening will leave it.
  const CGRect mic = microPhoneImageView_->frame();
  waveBaseLayer_->setFrame(
      CGRectMake(mic.origin.x, mic.origin.y + voice_popup_detail::kMicDrop, kDiscSize, kDiscSize));
  waveBaseLayer_->setBorderColor(voice_popup_detail::lightGrey(0.2));
  // A border half as wide as the layer, 37 of 74 points, meets in the middle and fills the whole
  // disc.
  waveBaseLayer_->setBorderWidth(kDiscSize / 2);
  waveBaseLayer_->setCornerRadius(kDiscSize / 2);
  waveBaseLayer_->setHidden(true);
  layer().insertSublayerBelow(waveBaseLayer_, &microPhoneImageView_->layer());
}

// Replaces the title with a left-to-right reveal; isDone means that the pop-up closes once the
// text has been uncovered. Each call takes a new generation, so the completions of an earlier
// reveal return without effect, and its cover is removed at once.
void VoiceRecognizerPopView::addTitleLableAnimation(const std::string& text, bool isDone) {
  isTitleAnimationDone_ = false;
  const uint64_t generation = ++revealGeneration_;
  if (titleCover_) {
    titleCover_->removeFromSuperview();
    titleCover_.reset();
  }
  const CGFloat height =
      sizeWithFont(text, titleLable_->font(), CGSizeMake(voice_popup_detail::kTitleWidth, 10000)).height;
  // The widening label would uncover both lines together, so a cover hides the second one (y 60 to
  // 90) and slides off to the right after the first is revealed.
  if (height > voice_popup_detail::kOneLineHeight) {
    titleCover_ = std::make_shared<UILabel>(CGRectMake(30, 60, 270, 30));
    titleCover_->setBackgroundColor(backgroundColor());
    addSubview(titleCover_);
  }
  titleLable_->setFrame(CGRectMake(30, 30, 0, 60));
  titleLable_->setText(text);
  // The length is in UTF-16 units and the limit itself is still short: 19 units go on, 20 end the
  // recognition. A character outside the basic plane counts as two.
  const bool ends = Strings::utf16Length(text) > kLongTextUnits || isDone;
  if (ends) {
    stopButton_->setEnabled(false);
    if (ownsRecognizer()) iFlySpeechRecognizer_->cancel();
  }
  auto weak = weakSelf();
  auto title = titleLable_;
  UIView::animateWithDuration(
      kRevealDuration, [title] { title->setFrame(voice_popup_detail::kTitleShown); },
      [weak, generation, ends, isDone](bool) {
        auto self = weak.lock();
        if (!self || generation != self->revealGeneration_) return;
        self->isTitleAnimationDone_ = true;
        auto cover = self->titleCover_;
        if (!cover) {
          if (isDone) self->viewDisappearAnimation();
          return;
        }
        const CGFloat width = self->bounds().size.width;
        UIView::animateWithDuration(
            kRevealDuration,
            [cover, width] {
              CGRect f = cover->frame();
              f.origin.x = width;
              cover->setFrame(f);
            },
            [weak, generation, ends](bool) {
              auto again = weak.lock();
              if (again && generation == again->revealGeneration_ && ends) again->viewDisappearAnimation();
            });
      });
}

void VoiceRecognizerPopView::viewDisplayAnimation(CGRect frame) {
  setFrame(frame);
  setAlpha(0);
  auto weak = weakSelf();
  // The animation block runs within this call and may use this directly; the completion comes
  // later and holds the pop-up weakly. If closing has begun by then, listening is not started.
  UIView::animateWithDuration(
      kRevealDuration,
      [this] {
        setAlpha(1);
        titleLable_->setFrame(voice_popup_detail::kTitleShown);
        CGPoint c = microPhoneImageView_->center();
        c.y += voice_popup_detail::kMicDrop;
        microPhoneImageView_->setCenter(c);
      },
      [weak](bool) {
        auto self = weak.lock();
        if (!self || self->isViewDisplay_) return;
        self->stopButton_->setHidden(false);
        self->recognizeStart();
      });
}

// Stops new rings only; one already growing is driven by ringStep_ and runs to its end.
void VoiceRecognizerPopView::stopWaveTimer() {
  if (waveStartTimer_) waveStartTimer_->invalidate();
  waveStartTimer_.reset();
  isWaveStartTimerValid_ = false;
}

void VoiceRecognizerPopView::viewDisappearAnimation() {
  // Despite its name, the flag is true from the moment closing begins. It makes a second request
  // harmless, such as a cancel during the final reveal, so the delegate is not told twice by this
  // path.
  if (isViewDisplay_) return;
  isViewDisplay_ = true;
  waveBaseLayer_->setHidden(true);
  titleLable_->setHidden(true);
  if (titleCover_) titleCover_->setHidden(true);
  stopButton_->setHidden(true);
  microPhoneImageView_->setHidden(true);
  stopWaveTimer();

  const CGRect old = frame();
  const CGFloat side = old.size.height + 500;
  // Converted before the frame changes below, since the result depends on the present frame.
  const CGPoint micCenter = microPhoneImageView_->convertPointToView(
      CGPointMake(microPhoneImageView_->bounds().size.width / 2, microPhoneImageView_->bounds().size.height / 2),
      superview());
  // The view becomes a circle large enough to start by covering the window. At 320 x 568 the side
  // is 1068 and the radius 534, while the farthest corner from the centre set below, (160, 468),
  // is about 495 away.
  setFrame(CGRectMake(-(side - old.size.width) / 2, 0, side, side));
  layer().setCornerRadius(side / 2);
  layer().setShadowColor(UIColor::grayColor());
  layer().setShadowOpacity(0.6);

  std::shared_ptr<UIImageView> copy;
  CGPoint target = micCenter;
  if (UIView* parent = superview()) {
    const CGSize ps = parent->bounds().size;
    // The copy belongs to the parent because anything inside the pop-up would shrink with it. Its
    // centre is 100 above the bottom, the height at which the opening left the microphone.
    copy = std::make_shared<UIImageView>(mikeImage_);
    copy->setFrame(CGRectMake(ps.width / 2 - kDiscSize / 2, ps.height - kDiscSize / 2 - 100, kDiscSize, kDiscSize));
    copy->setAlpha(0);
    parent->addSubview(copy);
    target = copy->center();
  }
  setCenter(target);
  const CGPoint sunk = CGPointMake(target.x, target.y + 50);
  auto weak = weakSelf();
  UIView::animateWithDuration(
      kCloseDuration,
      [this, copy, sunk] {
        setCenter(sunk);
        setTransform(CGAffineTransformMakeScale(0.001, 0.001));
        if (copy) {
          copy->setCenter(sunk);
          copy->setAlpha(1);
        }
      },
      [weak, copy](bool) {
        if (copy) copy->removeFromSuperview();
        if (auto self = weak.lock()) self->quitPopView();
      });
}

void VoiceRecognizerPopView::waveBaseStartAnimation(float volume) {
  // Pulses stop once speech has ended, and volumes outside 1 to 30 are ignored. The rest are
  // capped at 10, so volume 5 swells the disc to 1.5 times its size and volume 20 to 2 times.
  if (isRecognizing_ || volume <= 0 || volume > 30) return;
  const double v = std::min<double>(volume, 10);
  auto pulse = CAKeyframeAnimation::animationWithKeyPath("transform");
  pulse->values = {voice_popup_detail::scale(1), voice_popup_detail::scale(1 + v / 10)};
  pulse->duration = kPulseDuration;
  pulse->timingFunction = CAMediaTimingFunction::functionWithName(CAMediaTimingFunction::kEaseOut);
  waveBaseLayer_->addAnimation(pulse, kPulseAnimationKey);
}

void VoiceRecognizerPopView::waveStartAnimation() {
  auto ring = CALayer::layer();
  const CGRect mic = microPhoneImageView_->frame();
  ring->setFrame(CGRectMake(mic.origin.x, mic.origin.y, kDiscSize, kDiscSize));
  ring->setBorderColor(UIColor::colorWithWhite(0.5, 0.8));
  ring->setBorderWidth(3);
  ring->setCornerRadius(kDiscSize / 2);
  ring->setShadowOffset(CGSizeZero);
  ring->setShadowRadius(3);
  ring->setShadowColor(UIColor::blackColor());
  ring->setShadowOpacity(0.5);
  layer().insertSublayerBelow(ring, waveBaseLayer_.get());
  waveLayer_ = ring;
  // One token and one waveLayer_ serve the newest ring; a step left over from an earlier ring
  // would scale this one as well.
  ringStep_.cancel();
  waveLayerScaleAnimation();
}

// One step of a ring, which schedules the next until the scale reaches the limit and the ring is
// removed. The layer's transform is the only record of progress.
void VoiceRecognizerPopView::waveLayerScaleAnimation() {
  if (!waveLayer_) return;
  const double s = waveLayer_->affineTransform().a;
  if (s >= voice_popup_detail::kMaxRingScale) {
    waveLayer_->removeFromSuperlayer();
    return;
  }
  // Fades with the scale before this step: about 0.46 at scale 1 and zero from 4.2 on, where the
  // clamp keeps alpha and border width from going negative.
  const double alpha = 0.6 - s / 7;
  waveLayer_->setBorderColor(voice_popup_detail::lightGrey(std::max(alpha, 0.0)));
  waveLayer_->setBorderWidth(3 * std::max(alpha, 0.0));
  waveLayer_->setAffineTransform(voice_popup_detail::scale(s == 1 ? voice_popup_detail::kRingGrowth
                                                                  : s * voice_popup_detail::kRingGrowth));
  auto weak = weakSelf();
  ringStep_ = RunLoop::main().performAfter(kRingStep, [weak] {
    if (auto self = weak.lock()) self->waveLayerScaleAnimation();
  });
}

void VoiceRecognizerPopView::waveBaseLayerAndWaveLayerEndAnimation(float) {
  auto shrink = CAKeyframeAnimation::animationWithKeyPath("transform");
  shrink->values = {voice_popup_detail::scale(0.9), voice_popup_detail::scale(0.1)};
  shrink->duration = kRevealDuration;
  shrink->timingFunction = CAMediaTimingFunction::functionWithName(CAMediaTimingFunction::kEaseIn);
  // Together with the forward fill this holds the disc at a tenth of its size; otherwise it would
  // jump back to full size. onBtnStart therefore removes the animations before listening again.
  shrink->removedOnCompletion = false;
  shrink->fillMode = CAAnimation::kCAFillModeForwards;
  waveBaseLayer_->addAnimation(shrink, kShrinkAnimationKey);
}

void VoiceRecognizerPopView::quitPopView() {
  setHidden(true);
  // The recogniser is shared: leave it alone when another pop-up has taken it.
  if (ownsRecognizer()) {
    iFlySpeechRecognizer_->cancel();
    iFlySpeechRecognizer_->setDelegate({});
  }
  // Comes last because the owner may take the pop-up out of its window from inside this call.
  if (auto d = delegate()) d->quitPopViewWithResult(!resultString_.empty());
}

// Reached when the opening ends and when the microphone is tapped after an error, so an earlier
// timer is stopped before a new one is made.
void VoiceRecognizerPopView::recognizeStart() {
  isStart_ = true;
  microPhoneImageView_->setUserInteractionEnabled(true);
  waveBaseLayer_->setHidden(false);
  stopWaveTimer();
  auto weak = weakSelf();
  waveStartTimer_ = NSTimer::scheduledTimerWithTimeInterval(kRingInterval, true, [weak](NSTimer&) {
    if (auto self = weak.lock()) self->waveStartAnimation();
  });
  isWaveStartTimerValid_ = true;
  if (!iFlySpeechRecognizer_ || !iFlySpeechRecognizer_->startListening()) Log::info(kStartFailedLine);
}

void VoiceRecognizerPopView::recognizeEnd() { addTitleLableAnimation(resultString_, true); }

// isStart_ stays true from listening through recognising until onError clears it, so a tap in that
// time cancels. resultString_ is not cleared for a new round.
void VoiceRecognizerPopView::onBtnStart() {
  if (isStart_) {
    onBtnCancel();
    return;
  }
  isRecognizing_ = false;
  waveBaseLayer_->removeAllAnimations();
  recognizeStart();
}

void VoiceRecognizerPopView::onBtnCancel() {
  isRecognizing_ = false;
  // Set before the recogniser is cancelled, so an error or volume callback that follows is
  // ignored. It is not cleared again.
  isCancel_ = true;
  if (ownsRecognizer()) iFlySpeechRecognizer_->cancel();
  viewDisappearAnimation();
}

void VoiceRecognizerPopView::onResults(const std::vector<Json>& results, bool) {
  // The text is in the keys of the first object and the values are not used: {"hello": "90"}
  // appends "hello". Repeated calls add to the same string, which is handed over in onError.
  if (!results.empty() && results.front().is_object()) {
    for (const auto& [piece, confidence] : results.front().items()) resultString_ += piece;
  }
  if (resultString_.empty()) addTitleLableAnimation(kNothingRecognizedText, false);
}

void VoiceRecognizerPopView::onVolumeChanged(int volume) {
  if (isCancel_) return;
  waveBaseStartAnimation(static_cast<float>(volume));
}

void VoiceRecognizerPopView::onBeginOfSpeech() { addTitleLableAnimation(kReceivingText, false); }

void VoiceRecognizerPopView::onEndOfSpeech() {
  addTitleLableAnimation(kRecognizingText, false);
  stopWaveTimer();
  // Keeps later volume callbacks from pulsing the disc while it shrinks.
  isRecognizing_ = true;
  waveBaseLayerAndWaveLayerEndAnimation(0);
}

// Also the normal end of a session: a success code with text delivers the result. A real error
// shows its description and leaves isStart_ false, so a tap on the microphone can listen again.
void VoiceRecognizerPopView::onError(const IFlySpeechError& error) {
  if (isCancel_) return;
  isStart_ = false;
  isRecognizing_ = false;
  if (error.errorCode() != IFlySpeechError::kSuccess) {
    addTitleLableAnimation(error.errorDesc(), false);
    stopWaveTimer();
    return;
  }
  if (resultString_.empty()) return;
  // If a status title is still being revealed, the result waits 0.4 s and then supersedes it. The
  // delegate gets the text below without waiting for either; quitPopViewWithResult follows after
  // the reveal and the closing, about 0.7 + 0.8 = 1.5 s for a one-line result shown at once.
  if (isTitleAnimationDone_) {
    recognizeEnd();
  } else {
    auto weak = weakSelf();
    resultReveal_ = RunLoop::main().performAfter(kResultDelay, [weak] {
      if (auto self = weak.lock()) self->recognizeEnd();
    });
  }
  if (auto d = delegate()) d->recognizeResult(resultString_);
}
