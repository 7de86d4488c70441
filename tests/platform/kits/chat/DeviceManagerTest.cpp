/*
 * Exercises voice recording, playback, the proximity sensor and message alerts on the audio device
 * that AudioTest provides. The microphone is fed a generated tone, and time passes only as the
 * main run loop is run, so the lengths given to runFor decide the results. The helpers make the
 * asynchronous start and stop calls blocking by running the loop until their callback fires.
 * stopRecording() hands back everything the callback carried, an error included, so that failures
 * can be tested as well.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/PrivateFile.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/chat/EMCDDeviceManager.h"
#include "platform/kits/chat/EMCDDeviceManagerDelegate.h"
#include "platform/ui/UIDevice.h"
#include "tests/support/AudioTest.h"

namespace device_manager_test {

// What the stop callback delivered. The -1 tells a callback that never came from a recording of
// zero seconds.
struct Stopped {
  bool done = false;
  std::string path;
  int seconds = -1;
  EMErrorPtr error;
};

// Keeps each report in the order it came, so repeated and missing reports both show.
struct ProximityListener : EMCDDeviceManagerDelegate {
  std::vector<bool> changes;
  void proximitySensorChanged(bool isCloseToUser) override { changes.push_back(isCloseToUser); }
};

}  // namespace device_manager_test

class DeviceManager : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    manager_.setRecordingFolder(pathFor("recordings"));
  }
  void TearDown() override {
    // currentDevice() is shared between tests, so monitoring and the sensed state are put back
    // here.
    UIDevice::currentDevice().reset();
    AudioTest::TearDown();
  }

  void startRecording(const std::string& name) {
    bool started = false;
    manager_.asyncStartRecordingWithFileName(name, [&](const EMErrorPtr& error) {
      // The description is evaluated only when the expectation fails, so a null error is not
      // dereferenced on success.
      EXPECT_FALSE(error) << error->description();
      started = true;
    });
    // The callback refers to a local of this method, so the loop runs until it has fired.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return started; }));
    EXPECT_TRUE(manager_.isRecording());
  }

  device_manager_test::Stopped stopRecording() {
    device_manager_test::Stopped out;
    manager_.asyncStopRecordingWithCompletion([&](const std::string& path, int seconds, const EMErrorPtr& error) {
      out = {true, path, seconds, error};
    });
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return out.done; }));
    return out;
  }

  std::string recordedClip(double seconds) {
    // The tone outlasts the recording by a second, so the input does not run dry before the stop.
    useMicrophone(audio_test::tone(8000, 1, seconds + 1, 440, -6));
    startRecording("clip");
    RunLoop::main().runFor(seconds);
    return stopRecording().path;
  }

  EMCDDeviceManager manager_;
};

TEST_F(DeviceManager, ARecordingBecomesAnAmrFileOfWholeSeconds) {
  useMicrophone(audio_test::tone(8000, 1, 5, 440, -6));
  startRecording("17672256001234");
  RunLoop::main().runFor(1.2);
  const double loud = manager_.emPeekRecorderVoiceMeter();
  EXPECT_GT(loud, 0.2);
  EXPECT_LE(loud, 1.0);
  RunLoop::main().runFor(1.2);
  const auto stopped = stopRecording();
  ASSERT_FALSE(stopped.error) << stopped.error->description();
  EXPECT_EQ(stopped.path, pathFor("recordings") + "/17672256001234.amr");
  // 1.2 + 1.2 = 2.4 seconds recorded are reported as 2: part seconds are dropped.
  EXPECT_EQ(stopped.seconds, 2);
  // rfind from position 0 matches only at the very start, where an AMR file has its signature. An
  // unreadable file becomes "" and fails.
  EXPECT_EQ(PrivateFile::read(stopped.path).value_or("").rfind("#!AMR\n", 0), 0u);
  // The WAV of the same name is an intermediate and must be gone once the AMR file exists.
  EXPECT_FALSE(std::filesystem::exists(pathFor("recordings") + "/17672256001234.wav"));
  EXPECT_FALSE(manager_.isRecording());
}

TEST_F(DeviceManager, ShortMissingAndCancelledRecordingsGiveNoFile) {
  // Stopping with nothing running must still call back, with an error; otherwise the helper's wait
  // would not be met.
  const auto none = stopRecording();
  ASSERT_TRUE(none.error);
  EXPECT_EQ(none.error->errorCode(), EMErrorAudioRecordFailure);

  useMicrophone(audio_test::tone(8000, 1, 3, 440, -6));
  startRecording("short");
  // 0.6 seconds is less than one whole second and is answered with an error, an empty path and no
  // file.
  RunLoop::main().runFor(0.6);
  const auto tooShort = stopRecording();
  ASSERT_TRUE(tooShort.error);
  EXPECT_TRUE(tooShort.path.empty());
  EXPECT_FALSE(std::filesystem::exists(pathFor("recordings") + "/short.amr"));

  startRecording("dropped");
  RunLoop::main().runFor(1.5);
  manager_.cancelCurrentRecording();
  EXPECT_FALSE(manager_.isRecording());
  EXPECT_FALSE(std::filesystem::exists(pathFor("recordings") + "/dropped.wav"));
  // After a cancel, stopping answers as if nothing had been recorded.
  EXPECT_TRUE(stopRecording().error);

  // A name that would lead out of the recordings folder is refused through the callback.
  bool refused = false;
  manager_.asyncStartRecordingWithFileName("../escape", [&](const EMErrorPtr& error) { refused = error != nullptr; });
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return refused; }));
}

TEST_F(DeviceManager, SilenceReadsAsNoLevel) {
  useMicrophone(audio_test::tone(8000, 1, 3, 0));
  startRecording("quiet");
  RunLoop::main().runFor(1);
  // The audible tone in the first test reads above 0.2 on this same meter.
  EXPECT_LT(manager_.emPeekRecorderVoiceMeter(), 0.01);
  manager_.cancelCurrentRecording();
}

TEST_F(DeviceManager, PlayingEndsWithTheSoundAndAnotherPlayEndsTheFirstQuietly) {
  const std::string clip = recordedClip(2);
  ASSERT_FALSE(clip.empty());
  int firstDone = 0;
  manager_.asyncPlayingWithPath(clip, [&](const EMErrorPtr&) { ++firstDone; });
  RunLoop::main().runUntilIdle();
  EXPECT_TRUE(manager_.isPlaying());
  RunLoop::main().runFor(0.5);

  int secondDone = 0;
  EMErrorPtr secondError;
  manager_.asyncPlayingWithPath(clip, [&](const EMErrorPtr& error) {
    ++secondDone;
    secondError = error;
  });
  // The second play starts from the beginning of the two-second clip: it is still running after
  // 1.9 seconds and finished after 2.1. The first play's callback must stay silent, although its
  // clip would have ended 1.5 seconds after the switch.
  RunLoop::main().runFor(1.9);
  EXPECT_EQ(secondDone, 0);
  RunLoop::main().runFor(0.2);
  EXPECT_EQ(secondDone, 1);
  EXPECT_FALSE(secondError);
  EXPECT_EQ(firstDone, 0);
  EXPECT_FALSE(manager_.isPlaying());
  // One output per play, so the second did not continue the first one's.
  EXPECT_EQ(device().outputFiles().size(), 2u);

  manager_.asyncPlayingWithPath(clip, [&](const EMErrorPtr&) { ++firstDone; });
  RunLoop::main().runFor(0.5);
  manager_.stopPlaying();
  // Three seconds is longer than the clip, so a callback that survived stopPlaying() would have
  // fired by now.
  RunLoop::main().runFor(3);
  EXPECT_EQ(firstDone, 0);

  EMErrorPtr missing;
  manager_.asyncPlayingWithPath(pathFor("nothing.amr"), [&](const EMErrorPtr& error) { missing = error; });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return missing != nullptr; }));
  EXPECT_EQ(missing->errorCode(), EMErrorAudioPlayFailure);
}

TEST_F(DeviceManager, TheProximitySensorReportsOnlyWhileOn) {
  auto listener = std::make_shared<device_manager_test::ProximityListener>();
  manager_.setDelegate(listener);
  // The sensor is already near while monitoring is off, which must not be reported until it is
  // switched on.
  UIDevice::currentDevice().setSensedProximity(true);
  EXPECT_TRUE(listener->changes.empty());

  manager_.enableProximitySensor();
  EXPECT_TRUE(UIDevice::currentDevice().proximityMonitoringEnabled());
  UIDevice::currentDevice().setSensedProximity(false);
  UIDevice::currentDevice().setSensedProximity(true);
  manager_.disableProximitySensor();
  EXPECT_FALSE(UIDevice::currentDevice().proximityMonitoringEnabled());
  UIDevice::currentDevice().setSensedProximity(false);
  // Switched on while near: close; then away and close again; nothing once off.
  EXPECT_EQ(listener->changes, (std::vector<bool>{true, false, true}));
}

TEST_F(DeviceManager, ANewMessageSoundsAndVibrates) {
  manager_.playNewMessageSound();
  manager_.playNewMessageSound();
  manager_.playVibration();
  // Two sounds in quick succession are both played, and a sound does not count as a vibration.
  EXPECT_EQ(device().systemSoundsPlayed().size(), 2u);
  EXPECT_EQ(device().vibrations(), 1);
}
