/*
 * Records a generated microphone tone on the virtual clock and checks the WAV files, meters,
 * callbacks and audio session that result. A recorder is created for a path with fixed settings,
 * prepares and records while the run loop moves, and tells the listener about its finish in a
 * later turn of the loop. File sizes can be worked out beforehand, because a virtual second holds
 * an exact number of frames. Refusals are checked as well: unsuitable settings, no permission, no
 * microphone, a missing folder or a file already being recorded.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <thread>

#include "platform/core/DispatchQueue.h"
#include "platform/core/PrivateFile.h"
#include "platform/media/AVAudioRecorder.h"
#include "platform/media/AVAudioSession.h"
#include "platform/media/internal/AudioBytes.h"
#include "tests/support/AudioTest.h"

namespace av_audio_recorder_test {

// The voice recorder's settings: 11,025 Hz, two channels, 16 bits.
AVAudioRecorderSettings voiceSettings() {
  // Two channels of 16 bits make 4 bytes a frame and 11,025 × 4 = 44,100 bytes a second, the
  // number behind the file sizes in these tests.
  AVAudioRecorderSettings s;
  s.formatID = kAudioFormatLinearPCM;
  s.sampleRate = 11025;
  s.numberOfChannels = 2;
  s.linearPCMBitDepth = 16;
  s.encoderAudioQuality = AVAudioQualityHigh;
  return s;
}

// Notes what the recorder tells, and when; like the voice screen, puts the
// session back to playback when a recording finished.
struct Listener : AVAudioRecorderDelegate {
  // The time is the clock's absolute value, so a test must subtract the virtual start to get
  // seconds.
  std::vector<std::pair<bool, double>> finished;  // successfully, at
  int encodeErrors = 0;
  bool restoreSession = false;
  void audioRecorderDidFinishRecording(AVAudioRecorder&, bool successfully) override {
    finished.emplace_back(successfully, Clock::nowSeconds());
    if (restoreSession) {
      // The session is deactivated before its category changes; the metering test checks this
      // order in the session's history.
      AVAudioSession::sharedInstance().setActive(false, AVAudioSessionSetActiveOptionNotifyOthersOnDeactivation);
      AVAudioSession::sharedInstance().setCategory(AVAudioSessionCategoryPlayback);
    }
  }
  void audioRecorderEncodeErrorDidOccur(AVAudioRecorder&, const AVAudioError&) override { ++encodeErrors; }
};

// Tells whether anything is at the path; a failing stat for any reason counts as not there.
bool exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace av_audio_recorder_test

class AVAudioRecorderTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    // The tone lasts three seconds and peaks at -6 dB; a recording that runs longer picks up
    // silence after it.
    useMicrophone(audio_test::tone(11025, 2, 3.0, 1000, -6));
    listener_ = std::make_shared<av_audio_recorder_test::Listener>();
  }
  // Creates a recorder with the voice settings and the shared listener. Recorders made with the
  // same name aim at the same file.
  std::shared_ptr<AVAudioRecorder> recorder(const std::string& name = "clip.wav") {
    AVAudioError error;
    auto r = AVAudioRecorder::create(pathFor(name), av_audio_recorder_test::voiceSettings(), &error);
    EXPECT_TRUE(r) << error.localizedDescription;
    if (r) r->setDelegate(listener_);
    return r;
  }
  std::shared_ptr<av_audio_recorder_test::Listener> listener_;
};

TEST_F(AVAudioRecorderTest, OneSecondIsAStandardWavOfOneSecond) {
  auto r = recorder();
  ASSERT_TRUE(r->prepareToRecord());
  ASSERT_TRUE(r->record());
  RunLoop::main().runFor(0.5);
  EXPECT_NEAR(r->currentTime(), 0.5, 1e-9);
  RunLoop::main().runFor(0.5);
  r->stop();
  EXPECT_FALSE(r->isRecording());
  // Once stopped, the recorder no longer reports the recorded length; the time goes back to zero
  // at once.
  EXPECT_EQ(r->currentTime(), 0);
  EXPECT_TRUE(listener_->finished.empty());  // told in a later turn
  // Runs the turn in which the finish is told; without it the listener's list would stay empty.
  RunLoop::main().runUntilIdle();
  ASSERT_EQ(listener_->finished.size(), 1u);
  EXPECT_TRUE(listener_->finished[0].first);

  const std::string bytes = PrivateFile::read(pathFor("clip.wav")).value_or("");
  // The classic 44-byte header is followed by one second of samples, 44,144 bytes in all.
  ASSERT_EQ(bytes.size(), 44u + 44100u);
  using audio_bytes::le16, audio_bytes::le32;
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  // The RIFF size leaves out the first eight bytes, the tag and the size itself: 44,144 - 8 = 36 +
  // 44,100.
  EXPECT_EQ(le32(bytes, 4), 36u + 44100u);
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(le16(bytes, 20), 1u);      // PCM
  EXPECT_EQ(le16(bytes, 22), 2u);      // channels
  EXPECT_EQ(le32(bytes, 24), 11025u);  // sample rate
  EXPECT_EQ(le32(bytes, 28), 44100u);  // byte rate
  EXPECT_EQ(le16(bytes, 32), 4u);      // block align
  EXPECT_EQ(le16(bytes, 34), 16u);     // bits per sample
  EXPECT_EQ(bytes.substr(36, 4), "data");
  EXPECT_EQ(le32(bytes, 40), 44100u);
  // The microphone's first second, sample for sample.
  const PcmAudio recorded = audio_test::readWav(pathFor("clip.wav"));
  const PcmAudio fixture = audio_test::tone(11025, 2, 1.0, 1000, -6);
  EXPECT_EQ(recorded.samples, fixture.samples);
}

TEST_F(AVAudioRecorderTest, RecordForDurationEndsByItselfAtTheLimit) {
  auto r = recorder("long.wav");
  ASSERT_TRUE(r->recordForDuration(1800));
  // Half an hour passes only on the virtual clock; 0.1 s before the limit the recorder must still
  // be running.
  RunLoop::main().runFor(1799.9);
  EXPECT_TRUE(r->isRecording());
  EXPECT_TRUE(listener_->finished.empty());
  RunLoop::main().runFor(1.0);
  EXPECT_FALSE(r->isRecording());
  ASSERT_EQ(listener_->finished.size(), 1u);
  EXPECT_TRUE(listener_->finished[0].first);
  // The clock stands at 1800.9 by now, but the finish was noted at 1800.0, so the limit and not
  // the end of the run stopped the recording.
  EXPECT_NEAR(listener_->finished[0].second - Clock::kDefaultVirtualStart, 1800.0, 1e-6);
  struct stat st {};
  ASSERT_EQ(::stat(pathFor("long.wav").c_str(), &st), 0);
  // Even the long file must hold each second in full: 44 + 79,380,000 bytes.
  EXPECT_EQ(st.st_size, 44 + 1800LL * 44100);
  r->stop();  // after the end: nothing more is told
  RunLoop::main().runUntilIdle();
  EXPECT_EQ(listener_->finished.size(), 1u);
  ::unlink(pathFor("long.wav").c_str());
}

TEST_F(AVAudioRecorderTest, MetersToneAndSilenceWhileTheSessionRecords) {
  AVAudioSession& session = AVAudioSession::sharedInstance();
  // The listener puts the session back when the finish is told, as the checks at the end of the
  // test expect.
  listener_->restoreSession = true;
  ASSERT_TRUE(session.setCategory(AVAudioSessionCategoryPlayAndRecord));
  ASSERT_TRUE(session.setActive(true));
  auto r = recorder();
  EXPECT_FALSE(r->meteringEnabled());
  r->setMeteringEnabled(true);
  ASSERT_TRUE(r->record());
  RunLoop::main().runFor(0.5);
  // Each update measures the stretch since the one before; the values read afterwards belong to
  // that stretch.
  r->updateMeters();
  EXPECT_NEAR(r->peakPowerForChannel(0), -6.0, 0.1);
  EXPECT_NEAR(r->peakPowerForChannel(1), -6.0, 0.1);
  EXPECT_NEAR(r->averagePowerForChannel(0), -9.0, 0.1);  // a sine's RMS is 3 dB below its peak
  EXPECT_EQ(session.category(), AVAudioSessionCategoryPlayAndRecord);
  // Past the end of the 3-second fixture the microphone is silent.
  RunLoop::main().runFor(3.0);
  r->updateMeters();
  EXPECT_NEAR(r->peakPowerForChannel(0), -6.0, 0.1);  // 0.5 s to 3.5 s: tone, then silence
  // This stretch, from 3.5 s to 4.0 s, has no tone left, so the meters fall to their floor of -160
  // dB.
  RunLoop::main().runFor(0.5);
  r->updateMeters();
  EXPECT_EQ(r->peakPowerForChannel(0), -160.0f);
  EXPECT_EQ(r->averagePowerForChannel(1), -160.0f);
  EXPECT_EQ(r->peakPowerForChannel(2), -160.0f);  // no such channel
  r->setMeteringEnabled(false);
  EXPECT_EQ(r->peakPowerForChannel(0), -160.0f);
  r->stop();
  // The session is restored inside the finish callback, so its category and state can only be
  // checked after this turn.
  RunLoop::main().runUntilIdle();
  EXPECT_EQ(session.category(), AVAudioSessionCategoryPlayback);
  EXPECT_FALSE(session.isActive());
  EXPECT_EQ(session.history(), (std::vector<std::string>{"category AVAudioSessionCategoryPlayAndRecord", "active",
                                                         "inactive notify-others", "category AVAudioSessionCategoryPlayback"}));
}

TEST_F(AVAudioRecorderTest, TwoRecordersNeverWriteOneFile) {
  // Two recorders may be created for one path; the clash is noticed when the second wants to
  // prepare or record.
  auto first = recorder("same.wav");
  auto second = recorder("same.wav");
  ASSERT_TRUE(first->record());
  RunLoop::main().runFor(0.5);
  EXPECT_FALSE(second->prepareToRecord());
  EXPECT_FALSE(second->record());
  RunLoop::main().runFor(0.5);
  first->stop();
  // The refused second recorder must not have cut or overwritten the file: it holds the first
  // one's whole second.
  EXPECT_EQ(PrivateFile::read(pathFor("same.wav")).value_or("").size(), 44u + 44100u);
  // Once the first has finished, the name may be recorded again (a later press).
  ASSERT_TRUE(second->record());
  RunLoop::main().runFor(0.2);
  second->stop();
  // The new recording replaces the old one instead of being added to it: 0.2 s is 2,205 frames of
  // 4 bytes, so 8,864 bytes with the header.
  EXPECT_EQ(PrivateFile::read(pathFor("same.wav")).value_or("").size(), 44u + 2205u * 4);
}

TEST_F(AVAudioRecorderTest, DeniedPermissionWritesNothing) {
  AVAudioSession::sharedInstance().setRecordPermission(AVAudioSessionRecordPermissionDenied);
  auto r = recorder();
  EXPECT_FALSE(r->prepareToRecord());
  EXPECT_FALSE(r->record());
  EXPECT_FALSE(r->recordForDuration(10));
  RunLoop::main().runFor(1.0);
  // A refused recorder must not leave even an empty file behind.
  EXPECT_FALSE(av_audio_recorder_test::exists(pathFor("clip.wav")));
  EXPECT_TRUE(listener_->finished.empty());
}

TEST_F(AVAudioRecorderTest, RecordPermissionIsAnsweredOnAnotherThread) {
  AVAudioSession& session = AVAudioSession::sharedInstance();
  const struct {
    AVAudioSessionRecordPermission before;
    bool granted;
    AVAudioSessionRecordPermission after;
  } cases[] = {
      {AVAudioSessionRecordPermissionUndetermined, true, AVAudioSessionRecordPermissionGranted},
      {AVAudioSessionRecordPermissionGranted, true, AVAudioSessionRecordPermissionGranted},
      {AVAudioSessionRecordPermissionDenied, false, AVAudioSessionRecordPermissionDenied},
  };
  for (const auto& c : cases) {
    session.setRecordPermission(c.before);
    EXPECT_EQ(session.recordPermission(), c.before);
    // The main thread waits for the answer, as the chat screen does.
    DispatchSemaphore answered;
    // Starts as the opposite of the expected answer, so a callback that never sets it cannot pass.
    bool granted = !c.granted;
    std::thread::id answeredOn;
    // The callback writes to locals of this loop by reference and signals last, so both values are
    // in place when the waiting thread goes on.
    session.requestRecordPermission([&](bool g) {
      granted = g;
      answeredOn = std::this_thread::get_id();
      answered.signal();
    });
    // The main thread is blocked here and turns no run loop, so an answer delivered through that
    // loop could not come until the wait ran out.
    ASSERT_TRUE(answered.wait(10));
    EXPECT_EQ(granted, c.granted);
    EXPECT_NE(answeredOn, std::this_thread::get_id());
    // An undetermined permission becomes granted by being asked for; a granted or denied one stays
    // as it was.
    EXPECT_EQ(session.recordPermission(), c.after);
  }
}

TEST_F(AVAudioRecorderTest, WithoutMicrophoneNothingRecords) {
  device().setMicrophoneFile("");
  auto r = recorder();
  EXPECT_FALSE(r->record());
  EXPECT_FALSE(r->isRecording());
  // Stopping a recorder that never started must not report a finished recording.
  r->stop();
  RunLoop::main().runUntilIdle();
  EXPECT_TRUE(listener_->finished.empty());
}

TEST_F(AVAudioRecorderTest, RefusesSettingsItCannotRecord) {
  // Takes the good voice settings and changes one thing, so each refusal has a single cause.
  auto with = [](auto change) {
    AVAudioRecorderSettings s = av_audio_recorder_test::voiceSettings();
    change(s);
    return s;
  };
  // The channel counts 0 and 3 lie on either side of mono and stereo, and the two sample rates are
  // one too low and one too high.
  const AVAudioRecorderSettings cases[] = {
      with([](auto& s) { s.formatID = 0x73616D72; }),  // "samr"
      with([](auto& s) { s.linearPCMBitDepth = 24; }),
      with([](auto& s) { s.numberOfChannels = 0; }),
      with([](auto& s) { s.numberOfChannels = 3; }),
      with([](auto& s) { s.sampleRate = 4000; }),
      with([](auto& s) { s.sampleRate = 96000; }),
  };
  for (const AVAudioRecorderSettings& s : cases) {
    AVAudioError error;
    EXPECT_FALSE(AVAudioRecorder::create(pathFor("x.wav"), s, &error));
    EXPECT_EQ(error.code, AVAudioErrorCode::UnsupportedFormat);
  }
  // A folder that is not there: creation works, preparing fails.
  auto r = AVAudioRecorder::create(pathFor("no-folder/x.wav"), av_audio_recorder_test::voiceSettings());
  ASSERT_TRUE(r);
  // The file is first needed when the recorder prepares, so a bad path shows up here as a plain
  // false and not as an error at creation.
  EXPECT_FALSE(r->prepareToRecord());
}
