#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/widgets/QMViewController.h"
#include "app/widgets/RadarView.h"
#include "platform/media/AVAudioRecorder.h"
#include "platform/ui/UITextView.h"

class NSTimer;
class RecordVoiceVC;
class TextView;
class UIButton;
class UIImage;
class UILabel;

class RecordVoiceVCDelegate {
 public:
  virtual ~RecordVoiceVCDelegate() = default;
  // The clip: the type "wav", its name (without extension), the file's bytes, its
  // length in whole seconds as decimal text and the file's size (0 when missing).
  virtual void andVoiceType(RecordVoiceVC& recorder, const std::string& type, const std::string& name,
                            const std::vector<uint8_t>& data, const std::string& time, int64_t size) = 0;
};

// A screen on which the user records one voice clip by holding a round button:
// while the finger rests on it rings pulse, a clock counts the seconds and the
// status line says that recording runs; when it is lifted on the button the
// recording stops, the clip (a WAV file of 11,025 Hz, 2 channels, 16 bits in
// Library/private_document) goes to the delegate, and the screen closes a second
// later. A finger lifted elsewhere lets it record on to the 30-minute limit, which
// delivers the same way. Shown in a navigation stack.
class RecordVoiceVC : public QMViewController,
                      public RadarViewDelegate,
                      public UITextViewDelegate,
                      public AVAudioRecorderDelegate {
 public:
  static constexpr const char* kVoiceImageName = "voice";
  static constexpr const char* kThumbnailName = "mike";
  static constexpr const char* kQuitImageName = "voice_quit_button";
  static constexpr const char* kIdleStatus = "请录入语音...";
  static constexpr const char* kStartedStatus = "开始录音";
  static constexpr const char* kRecordingStatus = "录音中...";
  static constexpr const char* kFinishedStatus = "结束录音";
  static constexpr const char* kHoldHint = "按住说话";
  static constexpr const char* kVoiceType = "wav";
  static constexpr const char* kNamePattern = "yyyyMMddHHmmss";
  static constexpr double kSampleRate = 11025;
  static constexpr int kChannels = 2;
  static constexpr int kBitsPerSample = 16;
  static constexpr double kMaxDuration = 1800;
  static constexpr double kCloseDelay = 1;

  RecordVoiceVC();
  ~RecordVoiceVC() override;

  // What the screen asks of the application's delegate when it has disappeared:
  // its setAudioSession (the session back to playback). The shell installs it
  // (AppDelegate::initialize); without one nothing is asked.
  static void setApplicationAudioSession(std::function<void()> handler);

  void viewDidLoad() override;
  void viewDidDisappear(bool animated) override;
  void setUpTextView();
  void setUpRadarView();
  void setUpTimer();
  // One tick of the clock.
  void addOrReplaceItem();
  void setUpQuitBtn();
  void RadarView(::RadarView& view) override;
  static int64_t fileSizeAtPath(const std::string& path);
  void audioRecorderDidFinishRecording(AVAudioRecorder& recorder, bool successfully) override;
  void audioRecorderEncodeErrorDidOccur(AVAudioRecorder&, const AVAudioError&) override {}
  void RemoveRadarView(::RadarView& view) override;
  void performOnSubThread();
  bool textViewShouldBeginEditing(UITextView&) override { return false; }

  // "m:ss" of a number of seconds.
  static std::string clockText(int64_t seconds);

  std::shared_ptr<RecordVoiceVCDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<RecordVoiceVCDelegate> delegate) { delegate_ = std::move(delegate); }
  UILabel& totalTimerLabel();
  UIButton& voiceQuitBtn();
  UILabel& textlbl();
  const std::shared_ptr<NSTimer>& timer() const { return timer_; }
  std::shared_ptr<TextView> textView() const { return textView_.lock(); }
  const std::shared_ptr<AVAudioRecorder>& recorder() const { return recorder_; }
  const std::shared_ptr<::RadarView>& radarView() const { return radarView_; }
  int64_t totalTakt() const { return totalTakt_; }
  int64_t counter() const { return counter_; }
  const std::string& audioName() const { return audioName_; }
  const std::string& fileURL() const { return fileURL_; }

 private:
  // A name for the clip of this moment whose file does not exist yet: the time,
  // then "_1", "_2", ... when a clip of the same second is there.
  void chooseAudioName();

  int64_t totalTakt_ = 0;
  std::string audioName_;
  std::shared_ptr<UIImage> originalImage_;
  std::string fileURL_;
  int64_t counter_ = 0;
  std::weak_ptr<RecordVoiceVCDelegate> delegate_;
  std::shared_ptr<UILabel> totalTimerLabel_;
  std::shared_ptr<UIButton> voiceQuitBtn_;
  std::shared_ptr<UILabel> textlbl_;
  std::shared_ptr<NSTimer> timer_;
  std::weak_ptr<TextView> textView_;
  std::shared_ptr<AVAudioRecorder> recorder_;
  std::shared_ptr<::RadarView> radarView_;
};
