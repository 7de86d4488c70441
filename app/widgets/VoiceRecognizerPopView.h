#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/kits/speech/IFlySpeechRecognizer.h"
#include "platform/ui/UIView.h"

class NSTimer;
class UIButton;
class UIImage;
class UIImageView;
class UILabel;
class UIWindow;

// Both operations are required.
class VoiceRecognizerPopViewDelegate {
 public:
  virtual ~VoiceRecognizerPopViewDelegate() = default;
  // The dictated text, once per finished recognition with a text.
  virtual void recognizeResult(const std::string& text) = 0;
  // The pop-up has finished closing (true when something was dictated); the owner
  // removes it from the window here.
  virtual void quitPopViewWithResult(bool hasResult) = 0;
};

// A full-window pop-up that turns one spoken phrase into text with the speech kit's
// shared recogniser and hands it to its owner. A two-line status title tells the
// state, a disc behind the microphone pulses with the input volume and rings grow
// from the microphone while it listens; once a result (or a long message) has been
// shown it closes with a collapsing animation. A tap on the microphone listens
// again after an error (the new text is appended) and cancels while listening.
// Made with create() from the owner's window bounds; main thread only.
class VoiceRecognizerPopView : public UIView, public IFlySpeechRecognizerDelegate {
  struct Passkey {};

 public:
  static constexpr const char* kMikeImageName = "mike.png";
  static constexpr const char* kQuitImageName = "voice_quit_button.png";
  static constexpr const char* kDomain = "iat";
  static constexpr const char* kTitleText = "语音输入";
  static constexpr const char* kReceivingText = "正在接收...";
  static constexpr const char* kRecognizingText = "正在识别...";
  static constexpr const char* kNothingRecognizedText = "未识别出您的语音";
  static constexpr const char* kStartFailedLine = "startListening Failed.";
  // Under thirdPartyApiKey of the product settings: eight hexadecimal digits.
  static constexpr const char* kAppIdSettingKey = "iflytekAppId";
  static constexpr const char* kAppIdSettingParent = "thirdPartyApiKey";
  static constexpr const char* kNetworkTimeout = "15000";
  static constexpr const char* kPulseAnimationKey = "transform";
  static constexpr const char* kShrinkAnimationKey = "shrink";
  static constexpr size_t kLongTextUnits = 19;   // longer texts end the recognition
  static constexpr double kRevealDuration = 0.7;
  static constexpr double kResultDelay = 0.4;
  static constexpr double kRingInterval = 1.2;
  static constexpr double kRingStep = 0.04;
  static constexpr double kPulseDuration = 0.4;
  static constexpr double kCloseDuration = 0.8;
  static constexpr CGFloat kDiscSize = 74;

  static std::shared_ptr<VoiceRecognizerPopView> create(CGRect frame);
  // A pop-up over the whole of `window`, in front of the rest, for `delegate`.
  static std::shared_ptr<VoiceRecognizerPopView> showInWindow(UIWindow& window,
                                                              std::weak_ptr<VoiceRecognizerPopViewDelegate> delegate,
                                                              long tag = 0);
  // Takes the pop-up out of `window`: the one with `tag` when there is one, else the
  // first. The pop-up tells its owner from inside its own closing, so it is released
  // only once that call has returned. Nothing happens without a window or a pop-up.
  static void removeFromWindow(UIWindow* window, long tag = 0);
  VoiceRecognizerPopView(Passkey, CGRect frame);
  ~VoiceRecognizerPopView() override;

  void initIFlySpeechRecognizer();
  void addTitleLable();
  void addMicroPhoneImageView();
  void addStopButton();
  void addWaveLayer();
  void addTitleLableAnimation(const std::string& text, bool isDone);
  void viewDisplayAnimation(CGRect frame);
  void viewDisappearAnimation();
  void waveBaseStartAnimation(float volume);
  void waveStartAnimation();
  void waveLayerScaleAnimation();
  void waveBaseLayerAndWaveLayerEndAnimation(float value);
  void quitPopView();
  void recognizeStart();
  void recognizeEnd();
  void onBtnStart();
  void onBtnCancel();
  static void initIFlyMSCUtility();

  // The recogniser's callbacks.
  void onResults(const std::vector<Json>& results, bool isLast) override;
  void onVolumeChanged(int volume) override;
  void onBeginOfSpeech() override;
  void onEndOfSpeech() override;
  void onError(const IFlySpeechError& error) override;

  std::shared_ptr<VoiceRecognizerPopViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<VoiceRecognizerPopViewDelegate> delegate) { delegate_ = std::move(delegate); }

  bool isCancel() const { return isCancel_; }
  bool isRecognizing() const { return isRecognizing_; }
  bool isStart() const { return isStart_; }
  bool isWaveStartTimerValid() const { return isWaveStartTimerValid_; }
  bool isTitleAnimationDone() const { return isTitleAnimationDone_; }
  bool isViewDisplay() const { return isViewDisplay_; }
  const std::string& resultString() const { return resultString_; }
  UILabel& titleLable() const { return *titleLable_; }
  UIButton& stopButton() const { return *stopButton_; }
  UIImageView& microPhoneImageView() const { return *microPhoneImageView_; }
  UIButton& microPhoneButton() const { return *microPhoneButton_; }
  CALayer& waveBaseLayer() const { return *waveBaseLayer_; }
  const std::shared_ptr<CALayer>& waveLayer() const { return waveLayer_; }
  const std::shared_ptr<IFlySpeechRecognizer>& iFlySpeechRecognizer() const { return iFlySpeechRecognizer_; }

 private:
  std::weak_ptr<VoiceRecognizerPopView> weakSelf();
  void stopWaveTimer();
  bool ownsRecognizer() const;

  std::shared_ptr<IFlySpeechRecognizer> iFlySpeechRecognizer_;
  std::weak_ptr<VoiceRecognizerPopViewDelegate> delegate_;
  bool isCancel_ = false;
  bool isRecognizing_ = false;
  bool isStart_ = false;
  bool isWaveStartTimerValid_ = false;
  bool isTitleAnimationDone_ = false;
  bool isViewDisplay_ = false;
  std::shared_ptr<UILabel> titleLable_;
  std::shared_ptr<UIButton> stopButton_;
  std::shared_ptr<UIImageView> microPhoneImageView_;
  std::shared_ptr<UIButton> microPhoneButton_;
  std::shared_ptr<UIImage> mikeImage_;
  std::string resultString_;
  std::shared_ptr<NSTimer> waveStartTimer_;
  std::shared_ptr<CALayer> waveBaseLayer_;
  std::shared_ptr<CALayer> waveLayer_;
  std::shared_ptr<UILabel> titleCover_;
  // Only the reveal begun last may end the recognition.
  uint64_t revealGeneration_ = 0;
  PerformToken ringStep_;
  PerformToken resultReveal_;
};
