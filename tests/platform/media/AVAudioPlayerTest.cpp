/*
 * Plays generated WAV, AMR and AIFF files on the virtual clock and checks playing position, end
 * callback and the audio written by the fake output device. Each test writes its own file, creates
 * a player with the shared listener and moves the run loop by exact amounts, so the finish time
 * can be worked out in advance. Files that cannot be played are refused at creation with an error
 * code.
 */
#include <gtest/gtest.h>

#include "platform/core/PrivateFile.h"
#include "platform/media/AVAudioPlayer.h"
#include "platform/media/AmrConversion.h"
#include "tests/support/AudioTest.h"

namespace av_audio_player_test {

struct Listener : AVAudioPlayerDelegate {
  std::vector<std::pair<bool, double>> finished;  // successfully, at (seconds into the test)
  void audioPlayerDidFinishPlaying(AVAudioPlayer&, bool successfully) override {
    // The time is counted from the virtual clock's start, so it includes pauses and not only the
    // time spent playing.
    finished.emplace_back(successfully, Clock::nowSeconds() - Clock::kDefaultVirtualStart);
  }
};

}  // namespace av_audio_player_test

class AVAudioPlayerTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    listener_ = std::make_shared<av_audio_player_test::Listener>();
  }
  // Creates a player that reports to the test's listener; when creation fails, the error text is
  // shown and null is returned.
  std::shared_ptr<AVAudioPlayer> player(const std::string& path) {
    AVAudioError error;
    auto p = AVAudioPlayer::create(path, &error);
    EXPECT_TRUE(p) << error.localizedDescription;
    if (p) p->setDelegate(listener_);
    return p;
  }
  // Writes two seconds of stereo at 11,025 Hz, which is 22,050 frames.
  std::string twoSeconds() {
    const std::string path = pathFor("two.wav");
    EXPECT_TRUE(audio_test::writeWav(path, audio_test::tone(11025, 2, 2.0, 440)));
    return path;
  }
  std::shared_ptr<av_audio_player_test::Listener> listener_;
};

TEST_F(AVAudioPlayerTest, PlaysToTheEndOnTheClock) {
  auto p = player(twoSeconds());
  EXPECT_DOUBLE_EQ(p->duration(), 2.0);
  EXPECT_EQ(p->numberOfChannels(), 2);
  ASSERT_TRUE(p->prepareToPlay());
  ASSERT_TRUE(p->play());
  RunLoop::main().runFor(1.0);
  EXPECT_NEAR(p->currentTime(), 1.0, 1e-9);
  // At 1.99 s the sound must still be playing; the next 0.02 s passes its end. The noted finish is
  // 2.0 and not 2.01, so the callback comes at the end itself.
  RunLoop::main().runFor(0.99);
  EXPECT_TRUE(listener_->finished.empty());
  EXPECT_TRUE(p->isPlaying());
  RunLoop::main().runFor(0.02);
  ASSERT_EQ(listener_->finished.size(), 1u);
  EXPECT_TRUE(listener_->finished[0].first);
  EXPECT_NEAR(listener_->finished[0].second, 2.0, 1e-6);
  EXPECT_FALSE(p->isPlaying());
  // A finished player goes back to the start, unlike a paused or stopped one.
  EXPECT_EQ(p->currentTime(), 0);
  // The output heard every frame once.
  ASSERT_EQ(device().outputFiles().size(), 1u);
  EXPECT_EQ(audio_test::readWav(device().outputFiles()[0]).samples, audio_test::tone(11025, 2, 2.0, 440).samples);
}

TEST_F(AVAudioPlayerTest, PauseKeepsThePlace) {
  auto p = player(twoSeconds());
  ASSERT_TRUE(p->play());
  RunLoop::main().runFor(1.0);
  p->pause();
  EXPECT_FALSE(p->isPlaying());
  RunLoop::main().runFor(1.0);
  EXPECT_NEAR(p->currentTime(), 1.0, 1e-9);
  EXPECT_TRUE(listener_->finished.empty());
  ASSERT_TRUE(p->play());
  RunLoop::main().runFor(1.5);
  ASSERT_EQ(listener_->finished.size(), 1u);
  // One second played, one paused and one for the rest make 3.0 on the clock.
  EXPECT_NEAR(listener_->finished[0].second, 3.0, 1e-6);
  // The frame count is that of the source, so the pause put no silence into the output and
  // repeated nothing, and both halves are in one file.
  EXPECT_EQ(audio_test::readWav(device().outputFiles()[0]).frameCount(), 22050u);
}

TEST_F(AVAudioPlayerTest, StopKeepsThePlaceAndTellsNothing) {
  auto p = player(twoSeconds());
  ASSERT_TRUE(p->play());
  RunLoop::main().runFor(0.5);
  p->stop();
  RunLoop::main().runFor(5.0);
  EXPECT_TRUE(listener_->finished.empty());
  // Half a second is 5512.5 frames, and the place is a whole frame, so it may be off by up to one
  // frame.
  EXPECT_NEAR(p->currentTime(), 0.5, 1.0 / 11025);  // a paused player stands on a frame
  // The place can be moved while stopped; from 1.5 s half a second is left, so the end comes at
  // 0.5 + 5.0 + 0.5 = 6.0 s.
  p->setCurrentTime(1.5);
  ASSERT_TRUE(p->play());
  RunLoop::main().runFor(1.0);
  ASSERT_EQ(listener_->finished.size(), 1u);
  EXPECT_NEAR(listener_->finished[0].second, 6.0, 1.0 / 11025);
  EXPECT_EQ(device().outputFiles().size(), 2u);  // the output opened again after stop
}

TEST_F(AVAudioPlayerTest, PlaysAiffAndAmr) {
  // An AMR voice clip of 3.2 s, as the chat sends them.
  ASSERT_TRUE(audio_test::writeWav(pathFor("voice.wav"), audio_test::tone(8000, 1, 3.2, 300)));
  ASSERT_TRUE(AmrConversion::wavToAmr(pathFor("voice.wav"), pathFor("voice.amr")).succeeded);
  auto amr = player(pathFor("voice.amr"));
  ASSERT_TRUE(amr);
  // AMR frames hold 20 ms each, so 3.2 s is exactly 160 frames and no padding lengthens the clip.
  EXPECT_DOUBLE_EQ(amr->duration(), 3.2);
  ASSERT_TRUE(amr->play());
  RunLoop::main().runFor(3.3);
  ASSERT_EQ(listener_->finished.size(), 1u);
  EXPECT_NEAR(listener_->finished[0].second, 3.2, 1e-6);

  // A one-second AIFF-C ("sowt") sound.
  ASSERT_TRUE(PrivateFile::writeAtomically(pathFor("sound.aiff"), audio_test::aiff(audio_test::tone(8000, 1, 1.0, 0), true)));
  auto sound = player(pathFor("sound.aiff"));
  ASSERT_TRUE(sound);
  EXPECT_DOUBLE_EQ(sound->duration(), 1.0);
}

TEST_F(AVAudioPlayerTest, RefusesMissingOtherAndBrokenFiles) {
  ASSERT_TRUE(PrivateFile::writeAtomically(pathFor("text.wav"), "just some text"));
  // The length is given explicitly: six bytes of AMR magic and three more. The frame header 0x3C
  // calls for 31 bytes of data, but two follow, so the file breaks off inside its first frame.
  ASSERT_TRUE(PrivateFile::writeAtomically(pathFor("cut.amr"), std::string("#!AMR\n\x3C\x01\x02", 9)));
  const struct {
    std::string file;
    AVAudioErrorCode code;
  } cases[] = {
      {"missing.wav", AVAudioErrorCode::FileNotFound},
      {"text.wav", AVAudioErrorCode::UnsupportedFormat},
      {"cut.amr", AVAudioErrorCode::BrokenFile},
  };
  // A new error object for each case keeps one case's code from passing for the next one's.
  for (const auto& c : cases) {
    AVAudioError error;
    EXPECT_FALSE(AVAudioPlayer::create(pathFor(c.file), &error)) << c.file;
    EXPECT_EQ(error.code, c.code) << c.file;
    EXPECT_FALSE(error.localizedDescription.empty()) << c.file;
  }
}
