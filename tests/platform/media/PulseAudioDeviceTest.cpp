#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/media/AVAudioRecorder.h"
#include "platform/media/internal/PulseAudioDevice.h"
#include "tests/support/AudioTest.h"

// Without a sound server the desktop's device fails cleanly, and so does a
// recording on it. The server named is a socket that does not exist, so nothing
// is reached or started.
class PulseAudioDeviceTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    ::setenv("PULSE_SERVER", ("unix:" + pathFor("no-server")).c_str(), 1);
    ::setenv("PULSE_COOKIE", pathFor("cookie").c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("PULSE_SERVER");
    ::unsetenv("PULSE_COOKIE");
    AudioTest::TearDown();
  }
};

TEST_F(PulseAudioDeviceTest, NoServerMeansNoStreams) {
  PulseAudioDevice pulse;
  std::string error;
  EXPECT_FALSE(pulse.openCapture(AudioStreamFormat{11025, 2}, &error));
  EXPECT_NE(error.find("PulseAudio"), std::string::npos) << error;
  error.clear();
  EXPECT_FALSE(pulse.openOutput(AudioStreamFormat{8000, 1}, &error));
  EXPECT_FALSE(error.empty());

  AudioDevice::setCurrent(std::make_shared<PulseAudioDevice>());
  AVAudioRecorderSettings settings;
  auto recorder = AVAudioRecorder::create(pathFor("clip.wav"), settings);
  ASSERT_TRUE(recorder);
  EXPECT_FALSE(recorder->record());
}
