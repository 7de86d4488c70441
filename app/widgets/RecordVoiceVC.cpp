/*
 * Runs one voice clip from touch to delivery. The radar view's two callbacks drive it: one starts
 * the clock and the recorder, the other stops both. Delivery hangs on neither of them but on the
 * recorder's finish callback, so a clip that ends at the time limit takes the same path as one
 * that is stopped by hand. That callback reads the file, hands it to the delegate, returns the
 * audio session to playback and schedules the close. Controls are built lazily and placed from the
 * radar view and its picture, so those two must exist first.
 */
#include "app/widgets/RecordVoiceVC.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/PrivateDocuments.h"
#include "app/widgets/TextView.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/NSFileHandle.h"
#include "platform/core/NSFileManager.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSTimer.h"
#include "platform/core/RunLoop.h"
#include "platform/media/AVAudioSession.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"

namespace record_voice_detail {

// One handler serves all instances of the screen; as a function-local static it is built on first
// use, whatever the start-up order of other statics.
std::function<void()>& applicationAudioSession() {
  static std::function<void()> handler;
  return handler;
}

CGSize screenSize() { return UIScreen::mainScreen().bounds().size; }

}  // namespace record_voice_detail

RecordVoiceVC::RecordVoiceVC() = default;

RecordVoiceVC::~RecordVoiceVC() {
  NSNotificationCenter::defaultCenter().removeObserver(this);
  // A repeating timer stays in its run loop until invalidated, so dropping the pointer alone would
  // leave it firing.
  if (timer_) timer_->invalidate();
}

void RecordVoiceVC::setApplicationAudioSession(std::function<void()> handler) {
  record_voice_detail::applicationAudioSession() = std::move(handler);
}

void RecordVoiceVC::viewDidLoad() {
  QMViewController::viewDidLoad();
  view()->setBackgroundColor(UIColor::whiteColor());
  counter_ = 0;
  setUpTextView();
  setUpRadarView();
}

void RecordVoiceVC::viewDidDisappear(bool animated) {
  QMViewController::viewDidDisappear(animated);
  if (const auto& handler = record_voice_detail::applicationAudioSession()) handler();
}

void RecordVoiceVC::setUpTextView() {
  auto text = std::make_shared<TextView>(CGRectMake(0, 120, view()->bounds().size.width, 140));
  text->setTextAlignment(NSTextAlignmentCenter);
  // Our text view does not scroll: the content inset of -20 at the top lifts the
  // text container instead.
  UIEdgeInsets inset = text->textContainerInset();
  inset.top -= 20;
  text->setTextContainerInset(inset);
  text->setScrollEnabled(false);
  // The delegate answers false to textViewShouldBeginEditing, which makes this text view a status
  // line that the user cannot edit; the status itself is shown as the placeholder.
  text->setDelegate(std::static_pointer_cast<RecordVoiceVC>(sharedController()));
  text->setPlaceHolder(kIdleStatus);
  view()->addSubview(text);
  // Held weakly: after this method the view hierarchy owns the text view, so users of textView()
  // test for null.
  textView_ = text;
}

void RecordVoiceVC::setUpRadarView() {
  const CGSize screen = record_voice_detail::screenSize();
  originalImage_ = UIImage::imageNamed(kVoiceImageName);
  const CGFloat height = originalImage_ ? originalImage_->size().height : 0;
  // The strip ends 65 points above the screen's bottom: on a 667-point screen a picture 100 high
  // starts at 502. Without the picture the height is 0.
  radarView_ = ::RadarView::create(CGRectMake(0, screen.height - height - 65, screen.width, height), kThumbnailName);
  radarView_->setDelegate(std::static_pointer_cast<RecordVoiceVC>(sharedController()));
  view()->addSubview(radarView_);
  // Must follow the creation of radarView_: the button computes its frame once, from the radar
  // view's, and would otherwise stay at the top of the screen.
  view()->addSubview(voiceQuitBtn().sharedView());
  view()->addSubview(textlbl().sharedView());
}

void RecordVoiceVC::setUpTimer() {
  // A second timer beside a running one would advance the clock twice a second.
  if (timer_) timer_->invalidate();
  // This object owns the timer and the timer owns the block, so a strong capture would keep both
  // alive.
  std::weak_ptr<RecordVoiceVC> weak = std::static_pointer_cast<RecordVoiceVC>(sharedController());
  timer_ = NSTimer::timerWithTimeInterval(1, true, [weak](NSTimer&) {
    if (auto self = weak.lock()) self->addOrReplaceItem();
  });
  // Common modes: the clock goes on while the finger rests on the screen.
  RunLoop::current().addTimer(timer_, NSRunLoopCommonModes);
}

// Minutes are not folded into hours: 125 gives "2:05" and the full 1800 gives "30:00".
std::string RecordVoiceVC::clockText(int64_t seconds) {
  return stringWithFormat("%lld:%02d", static_cast<long long>(seconds / 60), static_cast<int>(seconds % 60));
}

// The first tick comes a second after the start, so the started status stands until then, and a
// clip of 2.7 seconds is reported as "2". totalTakt_ feeds the label, counter_ the delegate.
void RecordVoiceVC::addOrReplaceItem() {
  ++totalTakt_;
  ++counter_;
  if (auto text = textView()) text->setPlaceHolder(kRecordingStatus);
  totalTimerLabel().setText(clockText(totalTakt_));
}

void RecordVoiceVC::setUpQuitBtn() {
  UINavigationController* navigation = navigationController();
  // The test makes a second call harmless: when the quit button has already closed the screen, the
  // delayed close finds another controller on top and pops nothing.
  if (navigation && navigation->topViewController() == this) navigation->popViewControllerAnimated(true);
}

void RecordVoiceVC::chooseAudioName() {
  const std::string stamp = DateFormatter::format(Clock::nowSeconds(), kNamePattern);
  const std::string folder = PrivateDocuments::folder();
  NSFileManager& files = NSFileManager::defaultManager();
  audioName_ = stamp;
  // audioName_ itself is the loop's candidate, so it leaves the loop free of a clash and without
  // extension, and fileURL_ is built from that same value.
  for (int n = 1; files.fileExistsAtPath(folder + "/" + audioName_ + ".wav"); ++n) {
    audioName_ = stamp + "_" + std::to_string(n);
  }
  fileURL_ = folder + "/" + audioName_ + ".wav";
}

// Starts a recording. Inside this class the plain name RadarView means this method, so the view's
// type has to be written with the leading colons.
void RecordVoiceVC::RadarView(::RadarView&) {
  setUpTimer();
  textlbl().removeFromSuperview();
  view()->addSubview(totalTimerLabel().sharedView());

  chooseAudioName();
  // These settings give 11,025 x 2 channels x 2 bytes = 44,100 bytes a second, or 79,380,000 for
  // the longest clip, which is later read into memory in one piece.
  AVAudioRecorderSettings settings;
  settings.formatID = kAudioFormatLinearPCM;
  settings.sampleRate = kSampleRate;
  settings.numberOfChannels = kChannels;
  settings.linearPCMBitDepth = kBitsPerSample;
  settings.encoderAudioQuality = AVAudioQualityHigh;

  AVAudioSession& session = AVAudioSession::sharedInstance();
  // The playback category gives no microphone input, so the session is switched and activated
  // before the recorder is made.
  session.setCategory(AVAudioSessionCategoryPlayAndRecord);
  session.setActive(true);

  AVAudioError error;
  recorder_ = AVAudioRecorder::create(fileURL_, settings, &error);
  if (!recorder_) {
    Log::info(stringWithFormat("Error: %@ ", error.localizedDescription));
    return;
  }
  recorder_->setDelegate(std::static_pointer_cast<RecordVoiceVC>(sharedController()));
  if (recorder_->prepareToRecord() && recorder_->recordForDuration(kMaxDuration)) {
    if (auto text = textView()) text->setPlaceHolder(kStartedStatus);
  } else {
    Log::info(stringWithFormat("Error: %@ ", std::string("the recorder cannot write ") + audioName_ + ".wav"));
  }
}

// Gives 0 for a missing path and also for anything that is not a regular file, such as a folder.
int64_t RecordVoiceVC::fileSizeAtPath(const std::string& path) {
  const auto attributes = NSFileManager::defaultManager().attributesOfItemAtPath(path);
  return attributes && attributes->type == NSFileManager::ItemType::kRegular ? static_cast<int64_t>(attributes->size) : 0;
}

void RecordVoiceVC::audioRecorderDidFinishRecording(AVAudioRecorder&, bool) {
  // The clock stops with the recording (also at the time limit, when the finger
  // was lifted elsewhere and nothing stopped it).
  if (timer_) timer_->invalidate();
  if (auto text = textView()) text->setPlaceHolder(kFinishedStatus);
  // Measured here because the recorder has finished with the file. If opening or reading then
  // fails, the delegate gets this size with empty data.
  const int64_t size = fileSizeAtPath(fileURL_);
  if (auto d = delegate()) {
    // The clip goes whole (at most 30 minutes, some 80 MB).
    std::vector<uint8_t> data;
    if (size > 0) {
      if (auto file = NSFileHandle::fileHandleForReadingAtPath(fileURL_)) {
        data = file->readDataToEndOfFile(static_cast<size_t>(size)).value_or(std::vector<uint8_t>{});
      }
    }
    // The bytes belong to a local vector and are passed by reference, so a delegate that needs
    // them after the call must copy them.
    d->andVoiceType(*this, kVoiceType, audioName_, data, std::to_string(counter_), size);
  }
  AVAudioSession& session = AVAudioSession::sharedInstance();
  session.setActive(false);
  session.setCategory(AVAudioSessionCategoryPlayback);
  std::weak_ptr<RecordVoiceVC> weak = std::static_pointer_cast<RecordVoiceVC>(sharedController());
  // The weak pointer lets the screen go away during the delay; the block then does nothing.
  RunLoop::main().performAfter(kCloseDelay, [weak] {
    if (auto self = weak.lock()) self->performOnSubThread();
  });
}

void RecordVoiceVC::RemoveRadarView(::RadarView&) {
  if (timer_) timer_->invalidate();
  // Stopping only ends the recording; the delivery follows in audioRecorderDidFinishRecording.
  if (recorder_) recorder_->stop();
}

// Despite its name this runs on the main run loop, where the finish callback schedules it, as
// popping a controller requires.
void RecordVoiceVC::performOnSubThread() { setUpQuitBtn(); }

UILabel& RecordVoiceVC::totalTimerLabel() {
  if (!totalTimerLabel_) {
    const CGSize screen = record_voice_detail::screenSize();
    // On a 375 x 667 screen the label lies at (137.5, 292), centred across.
    totalTimerLabel_ = std::make_shared<UILabel>(CGRectMake(screen.width / 2 - 50, screen.height - screen.width, 100, 40));
    totalTimerLabel_->setText("0:00");
    totalTimerLabel_->setFont(getDefaultFontWithSize(16));
    totalTimerLabel_->setTextAlignment(NSTextAlignmentCenter);
    totalTimerLabel_->setTextColor(UIColor::colorWithRGB255(255, 51, 0));
  }
  return *totalTimerLabel_;
}

UIButton& RecordVoiceVC::voiceQuitBtn() {
  if (!voiceQuitBtn_) {
    const CGSize screen = record_voice_detail::screenSize();
    const CGRect button = radarView_ ? radarView_->frame() : CGRectZero;
    voiceQuitBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
    voiceQuitBtn_->setImage(UIImage::imageNamed(kQuitImageName), UIControlStateNormal);
    // The right edge stays 50 points from the screen's, and subtracting half of 24 centres the
    // button on the radar view's middle line.
    voiceQuitBtn_->setFrame(CGRectMake(screen.width - 24 - 50, CGRectGetMidY(button) - 12, 24, 24));
    std::weak_ptr<RecordVoiceVC> weak = std::static_pointer_cast<RecordVoiceVC>(sharedController());
    voiceQuitBtn_->addTarget(
        [weak](UIControl&, UIEvent*) {
          if (auto self = weak.lock()) self->setUpQuitBtn();
        },
        UIControlEventTouchUpInside);
  }
  return *voiceQuitBtn_;
}

UILabel& RecordVoiceVC::textlbl() {
  if (!textlbl_) {
    const CGSize screen = record_voice_detail::screenSize();
    const CGFloat picture = originalImage_ ? originalImage_->size().height : 0;
    // The hint ends 20 points above the radar strip: with a 667-point screen and a picture 100
    // high it spans 452 to 482, and the strip starts at 502. originalImage_ must be loaded before
    // the first call.
    textlbl_ = std::make_shared<UILabel>(
        CGRectMake((view()->bounds().size.width - 100) / 2, screen.height - picture - 65 - 20 - 30, 100, 30));
    textlbl_->setText(kHoldHint);
    textlbl_->setFont(getDefaultFontWithSize(16));
    textlbl_->setTextAlignment(NSTextAlignmentCenter);
    textlbl_->setTextColor(UIColor::colorWithRGB255(102, 102, 102));
  }
  return *textlbl_;
}
