#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/widgets/RadarView.h"
#include "app/widgets/RecordVoiceVC.h"
#include "app/widgets/TextView.h"
#include "platform/core/AppHome.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/NSFileManager.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSTimer.h"
#include "platform/media/AVAudioSession.h"
#include "platform/media/WavFile.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/AudioTest.h"
#include "tests/support/UIDriver.h"

namespace voice_recorder_test {

struct Clip {
  std::string type, name, time;
  std::vector<uint8_t> data;
  int64_t size = 0;
  double at = 0;
};

// The web-app host as it receives clips.
class Host : public RecordVoiceVCDelegate {
 public:
  void andVoiceType(RecordVoiceVC&, const std::string& type, const std::string& name,
                    const std::vector<uint8_t>& data, const std::string& time, int64_t size) override {
    clips.push_back({type, name, time, data, size, Clock::nowSeconds() - Clock::kDefaultVirtualStart});
    categoryAtDelivery = AVAudioSession::sharedInstance().category();
  }
  std::vector<Clip> clips;
  std::string categoryAtDelivery;
};

class VoiceRecorderTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    ui.emplace();
    // A second of silence after which the microphone keeps giving silence.
    useMicrophone(audio_test::tone(11025, 2, 1, 0));
    RecordVoiceVC::setApplicationAudioSession([this] { ++applicationAsked; });
    Log::setSink([this](Log::Level, const std::string& line) { log.push_back(line); });
    auto home = std::make_shared<UIViewController>();
    navigation = UINavigationController::withRootViewController(home);
    ui->window().setRootViewController(navigation);
  }
  void TearDown() override {
    Log::setSink(nullptr);
    RecordVoiceVC::setApplicationAudioSession(nullptr);
    recorder.reset();
    navigation.reset();
    ui.reset();
    AudioTest::TearDown();
  }
  RecordVoiceVC& push() {
    recorder = std::make_shared<RecordVoiceVC>();
    recorder->setDelegate(host);
    navigation->pushViewController(recorder, false);
    ui->advance(0.1);
    return *recorder;
  }
  UIButton& holdButton() { return recorder->radarView()->thumbnailLayer(); }
  static std::string folder() { return AppHome::libraryPath() + "/private_document"; }

  std::optional<UIDriver> ui;
  std::shared_ptr<UINavigationController> navigation;
  std::shared_ptr<RecordVoiceVC> recorder;
  std::shared_ptr<Host> host = std::make_shared<Host>();
  int applicationAsked = 0;
  std::vector<std::string> log;
};

bool isFourteenDigits(const std::string& s) {
  return s.size() == 14 && s.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace voice_recorder_test

using voice_recorder_test::VoiceRecorderTest;

TEST_F(VoiceRecorderTest, APressOfSixtyFiveSecondsDeliversAWaveClipAndTheScreenCloses) {
  RecordVoiceVC& screen = push();
  EXPECT_EQ(screen.textView()->placeHolder(), "请录入语音...");
  EXPECT_EQ(screen.textlbl().text(), "按住说话");
  EXPECT_EQ(screen.textlbl().superview(), screen.view());
  EXPECT_DOUBLE_EQ(screen.radarView()->frame().origin.y, 568 - 100 - 65);
  EXPECT_DOUBLE_EQ(holdButton().frame().size.width, 100);
  EXPECT_DOUBLE_EQ(holdButton().layer().cornerRadius(), 50);
  EXPECT_EQ(screen.totalTimerLabel().superview(), nullptr);

  auto& fingers = UITouchInjector::shared();
  const CGPoint centre = UIDriver::screenCenterOf(holdButton());
  const int finger = fingers.touchDown(centre);
  ui->advance(0.5);
  EXPECT_EQ(screen.textView()->placeHolder(), "开始录音");
  EXPECT_EQ(AVAudioSession::sharedInstance().category(), AVAudioSessionCategoryPlayAndRecord);
  EXPECT_TRUE(AVAudioSession::sharedInstance().isActive());
  ASSERT_NE(screen.recorder(), nullptr);
  EXPECT_TRUE(screen.recorder()->isRecording());
  EXPECT_NE(screen.radarView()->animationLayer(), nullptr) << "rings pulse";
  EXPECT_EQ(screen.textlbl().superview(), nullptr);
  EXPECT_EQ(screen.totalTimerLabel().superview(), screen.view());
  ui->advance(7);
  EXPECT_EQ(screen.totalTimerLabel().text(), "0:07");
  EXPECT_EQ(screen.textView()->placeHolder(), "录音中...");
  ui->advance(57.5);
  fingers.touchUp(finger, centre);
  EXPECT_EQ(screen.totalTimerLabel().text(), "1:05");
  EXPECT_EQ(screen.radarView()->animationLayer(), nullptr);
  ui->advance(0.1);

  ASSERT_EQ(host->clips.size(), 1u);
  const voice_recorder_test::Clip& clip = host->clips[0];
  EXPECT_EQ(clip.type, "wav");
  EXPECT_EQ(clip.time, "65");
  EXPECT_TRUE(voice_recorder_test::isFourteenDigits(clip.name)) << clip.name;
  EXPECT_EQ(screen.fileURL(), folder() + "/" + clip.name + ".wav");
  EXPECT_EQ(clip.size, static_cast<int64_t>(clip.data.size()));
  std::optional<PcmAudio> sound = WavFile::decode(std::string(clip.data.begin(), clip.data.end()));
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->sampleRate, 11025);
  EXPECT_EQ(sound->channels, 2);
  EXPECT_EQ(clip.data[34], 16);  // bits per sample in the header
  EXPECT_NEAR(sound->duration(), 65, 0.1);
  EXPECT_EQ(screen.textView()->placeHolder(), "结束录音");
  EXPECT_EQ(host->categoryAtDelivery, AVAudioSessionCategoryPlayAndRecord);
  EXPECT_EQ(AVAudioSession::sharedInstance().category(), AVAudioSessionCategoryPlayback);
  EXPECT_FALSE(AVAudioSession::sharedInstance().isActive());
  EXPECT_TRUE(NSFileManager::defaultManager().fileExistsAtPath(screen.fileURL())) << "the clip stays";

  // The screen closes one second after the delivery.
  const double delivered = clip.at;
  ui->advance(delivered + 0.95 - elapsed());
  EXPECT_EQ(navigation->topViewController(), recorder.get());
  ui->advance(0.1);
  EXPECT_NE(navigation->topViewController(), recorder.get());
  EXPECT_EQ(applicationAsked, 0);
  ui->advance(0.5);
  EXPECT_EQ(applicationAsked, 1) << "setAudioSession once the screen has gone";
  ui->advance(3);
  EXPECT_EQ(screen.totalTimerLabel().text(), "1:05");
}

TEST_F(VoiceRecorderTest, APressUnderASecondReportsZeroAndTwoInOneSecondKeepBothClips) {
  push();
  ui->longPress(holdButton(), 0.4);
  ui->advance(0.1);
  ASSERT_EQ(host->clips.size(), 1u);
  EXPECT_EQ(host->clips[0].time, "0");
  EXPECT_GT(host->clips[0].size, 44);
  const std::string firstName = host->clips[0].name;
  const std::string firstPath = recorder->fileURL();
  const int64_t firstSize = host->clips[0].size;

  // A second press in the same second: the name gets a suffix, the first clip stays.
  ui->longPress(holdButton(), 0.3);
  ui->advance(0.1);
  ASSERT_EQ(host->clips.size(), 2u);
  EXPECT_EQ(host->clips[1].name, firstName + "_1");
  EXPECT_EQ(recorder->fileURL(), folder() + "/" + firstName + "_1.wav");
  EXPECT_EQ(RecordVoiceVC::fileSizeAtPath(firstPath), firstSize);
  EXPECT_EQ(RecordVoiceVC::fileSizeAtPath(folder() + "/missing.wav"), 0);
}

TEST_F(VoiceRecorderTest, ReleasedOutsideTheButtonItRecordsOnToTheThirtyMinuteLimit) {
  RecordVoiceVC& screen = push();
  auto& fingers = UITouchInjector::shared();
  const CGPoint centre = UIDriver::screenCenterOf(holdButton());
  const int finger = fingers.touchDown(centre);
  ui->advance(1);
  fingers.touchMove(finger, {centre.x, 60});
  fingers.touchUp(finger, {centre.x, 60});
  ui->advance(60);
  EXPECT_TRUE(host->clips.empty());
  EXPECT_TRUE(screen.recorder()->isRecording());
  EXPECT_EQ(screen.totalTimerLabel().text(), "1:01");
  ui->advance(1800 - 61 - 0.5);
  EXPECT_TRUE(host->clips.empty());
  ui->advance(1);
  ASSERT_EQ(host->clips.size(), 1u);
  EXPECT_NEAR(host->clips[0].at, 1800 + 0.1, 0.2);
  // Thirty minutes of sound; the limit comes at the same instant as the clock's
  // 1,800th tick and before it, so the counted length is one short.
  EXPECT_EQ(host->clips[0].size, 44 + 1800 * 11025 * 2 * 2);
  EXPECT_EQ(host->clips[0].time, "1799");
  const std::string clock = screen.totalTimerLabel().text();
  ui->advance(0.5);
  EXPECT_FALSE(screen.timer()->isValid()) << "the clock stops with the recording";
  EXPECT_EQ(screen.totalTimerLabel().text(), clock);
  EXPECT_EQ(screen.textView()->placeHolder(), "结束录音");
}

TEST_F(VoiceRecorderTest, BackFromTheBackgroundTheRingsAreGoneWhileTheRecordingGoesOn) {
  RecordVoiceVC& screen = push();
  auto& fingers = UITouchInjector::shared();
  const CGPoint centre = UIDriver::screenCenterOf(holdButton());
  const int finger = fingers.touchDown(centre);
  ui->advance(2);
  ASSERT_NE(screen.radarView()->animationLayer(), nullptr);
  UIApplication::sharedApplication().simulateStateChange(UIApplicationStateBackground);
  UIApplication::sharedApplication().simulateStateChange(UIApplicationStateActive);
  EXPECT_EQ(screen.radarView()->animationLayer(), nullptr);
  EXPECT_TRUE(screen.recorder()->isRecording());
  ui->advance(2);
  fingers.touchUp(finger, centre);
  ui->advance(0.1);
  ASSERT_EQ(host->clips.size(), 1u);
  EXPECT_EQ(host->clips[0].time, "4");
}

TEST_F(VoiceRecorderTest, WithoutThePermissionNothingRecordsAndNothingIsDelivered) {
  AVAudioSession::sharedInstance().setRecordPermission(AVAudioSessionRecordPermissionDenied);
  RecordVoiceVC& screen = push();
  auto& fingers = UITouchInjector::shared();
  const CGPoint centre = UIDriver::screenCenterOf(holdButton());
  const int finger = fingers.touchDown(centre);
  ui->advance(3.5);
  EXPECT_EQ(screen.totalTimerLabel().text(), "0:03") << "the clock still ticks";
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().rfind("Error: ", 0), 0u) << log.back();
  fingers.touchUp(finger, centre);
  ui->advance(3);
  EXPECT_TRUE(host->clips.empty());
  EXPECT_EQ(navigation->topViewController(), recorder.get());

  // The text area never takes input; the quit button leaves.
  ui->tap(*screen.textView());
  EXPECT_FALSE(screen.textView()->isFirstResponder());
  ui->tap(screen.voiceQuitBtn());
  EXPECT_NE(navigation->topViewController(), recorder.get());
}
