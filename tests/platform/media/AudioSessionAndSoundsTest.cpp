/*
 * Checks the audio session's category, activation and interruption notices, and then the system
 * sound calls. The session is one shared object, so its tests depend on it being in its starting
 * state when they begin. What the session accepted is read back from its history, and what was
 * played or vibrated from the test device. Interruption notices from another thread arrive only
 * once the main run loop runs.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/core/NSNotificationCenter.h"
#include "platform/core/PrivateFile.h"
#include "platform/core/RunLoop.h"
#include "platform/media/AVAudioSession.h"
#include "platform/media/AudioServices.h"
#include "tests/support/AudioTest.h"

class AudioSessionTest : public AudioTest {};

TEST_F(AudioSessionTest, CategoriesActivationAndRoles) {
  AVAudioSession& session = AVAudioSession::sharedInstance();
  EXPECT_EQ(session.category(), AVAudioSessionCategorySoloAmbient);
  EXPECT_FALSE(session.isActive());
  EXPECT_EQ(session.streamRole(), "music");

  ASSERT_TRUE(session.setCategory(AVAudioSessionCategoryPlayAndRecord));
  EXPECT_EQ(session.streamRole(), "phone");
  EXPECT_TRUE(session.setActive(true));
  EXPECT_TRUE(session.isActive());
  AVAudioError error;
  // A refused category fills in the error, leaves the current category in place and adds no entry
  // to the history checked below.
  EXPECT_FALSE(session.setCategory("AVAudioSessionCategoryKaraoke", &error));
  EXPECT_FALSE(error.localizedDescription.empty());
  EXPECT_EQ(session.category(), AVAudioSessionCategoryPlayAndRecord);
  ASSERT_TRUE(session.setCategory(AVAudioSessionCategoryPlayback));
  EXPECT_EQ(session.streamRole(), "music");
  session.setActive(false);
  EXPECT_EQ(session.history(),
            (std::vector<std::string>{"category AVAudioSessionCategoryPlayAndRecord", "active",
                                      "category AVAudioSessionCategoryPlayback", "inactive"}));
}

TEST_F(AudioSessionTest, InterruptionsAreToldOnTheMainThreadWhereverTheyComeFrom) {
  AVAudioSession& session = AVAudioSession::sharedInstance();
  std::vector<int> types;
  bool onMain = true;
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      AVAudioSessionInterruptionNotification, &session, [&](const NSNotification& n) {
        // Once false, onMain stays false, so a single call on another thread is enough to fail the
        // check at the end.
        onMain = onMain && RunLoop::isMainThread();
        types.push_back(n.userInfo.value(AVAudioSessionInterruptionTypeKey, -1));
      });
  session.interrupt(AVAudioSessionInterruptionTypeBegan);  // at once on the main thread
  EXPECT_EQ(types, (std::vector<int>{AVAudioSessionInterruptionTypeBegan}));
  std::thread other([&session] { session.interrupt(AVAudioSessionInterruptionTypeEnded); });
  // After the join nothing else can touch types, so its size can be read without a lock.
  other.join();
  EXPECT_EQ(types.size(), 1u);  // posted, not told on the other thread
  RunLoop::main().runUntilIdle();
  EXPECT_EQ(types, (std::vector<int>{AVAudioSessionInterruptionTypeBegan, AVAudioSessionInterruptionTypeEnded}));
  EXPECT_TRUE(onMain);
  // The handler holds references to types and onMain, so it has to be removed before they go out
  // of scope.
  NSNotificationCenter::defaultCenter().removeObserver(token);
}

class SystemSoundTest : public AudioTest {};

TEST_F(SystemSoundTest, SoundsAndVibrationReachTheDevice) {
  const std::string path = pathFor("messageReceived.aiff");
  ASSERT_TRUE(PrivateFile::writeAtomically(path, audio_test::aiff(audio_test::tone(22050, 1, 0.2, 880))));
  SystemSoundID sound = 0;
  ASSERT_EQ(AudioServicesCreateSystemSoundID(path, &sound), kAudioServicesNoError);
  // Sounds and vibration go through the same play call and are told apart by id alone, so a
  // created sound must not get the vibration id.
  EXPECT_NE(sound, kSystemSoundID_Vibrate);
  AudioServicesPlaySystemSound(sound);
  AudioServicesPlaySystemSound(kSystemSoundID_Vibrate);
  AudioServicesPlaySystemSound(sound);
  // The sound is played twice around one vibration. Sounds and vibrations are recorded separately,
  // so their order relative to each other is not checked.
  EXPECT_EQ(device().systemSoundsPlayed(), (std::vector<std::string>{path, path}));
  EXPECT_EQ(device().vibrations(), 1);

  EXPECT_EQ(AudioServicesDisposeSystemSoundID(sound), kAudioServicesNoError);
  AudioServicesPlaySystemSound(sound);  // gone: nothing plays
  EXPECT_EQ(device().systemSoundsPlayed().size(), 2u);
  // An id can be disposed of once; the second attempt reports it as unknown.
  EXPECT_EQ(AudioServicesDisposeSystemSoundID(sound), kAudioServicesBadSoundIDError);

  SystemSoundID missing = 0;
  EXPECT_EQ(AudioServicesCreateSystemSoundID(pathFor("missing.aiff"), &missing), kAudioServicesBadSpecifierError);
  ASSERT_TRUE(PrivateFile::writeAtomically(pathFor("text.aiff"), "not a sound"));
  // The file exists and has a sound's extension, but its content decides, and the error is the
  // same as for a missing file.
  EXPECT_EQ(AudioServicesCreateSystemSoundID(pathFor("text.aiff"), &missing), kAudioServicesBadSpecifierError);
}
