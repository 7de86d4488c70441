/*
 * Feeds spoken or silent audio files to the speech recognizer as its microphone and checks the
 * callbacks, their times and the request sent to a fake recognition service. The virtual clock
 * moves in small steps while the recognizer listens, so the begin and end of speech can be
 * compared with known places in the audio. After the end of speech the utterance goes to the
 * service, and the answer comes back as results or an error. The recognizer is a shared instance,
 * so each test starts and ends by resetting it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/VendorKitSettings.h"
#include "platform/kits/speech/IFlySpeechConstant.h"
#include "platform/kits/speech/IFlySpeechRecognizer.h"
#include "platform/kits/speech/IFlySpeechUtility.h"
#include "platform/media/AVAudioSession.h"
#include "platform/media/FileAudioDevice.h"
#include "platform/media/WavFile.h"
#include "tests/support/FakeService.h"
#include "tests/support/AudioTest.h"
#include "tests/support/SpokenSpeech.h"

namespace speech_kit_test {

constexpr const char* kAppId = "5a1b2c3d";
// The service gives this text whatever it hears. The first test speaks a longer phrase, so finding
// exactly this text in the results shows that it came from the service.
constexpr const char* kRecognized = "请搜索图书馆";

// Writes down every callback with the clock's time since the start.
class Listener : public IFlySpeechRecognizerDelegate {
 public:
  // At least one result is expected; at(0) throws on an empty list instead of reading past its
  // end.
  void onResults(const std::vector<Json>& results, bool isLast) override {
    log.push_back("results " + results.at(0).dump() + (isLast ? " last" : ""));
  }
  void onVolumeChanged(int volume) override { volumes.push_back(volume); }
  void onBeginOfSpeech() override {
    log.push_back("begin");
    beginAt = elapsed();
  }
  void onEndOfSpeech() override {
    log.push_back("end");
    endAt = elapsed();
  }
  // This also comes after a success, with code 0 and an empty text. A set errorAt therefore means
  // that the session is over, not that it failed.
  void onError(const IFlySpeechError& error) override {
    log.push_back("error " + std::to_string(error.errorCode()) + " " + error.errorDesc());
    errorAt = elapsed();
  }
  void onCancel() override { log.push_back("cancel"); }
  // Seconds since the virtual clock's start. When a test starts listening before it moves the
  // clock, this equals the position in the microphone's audio.
  static double elapsed() { return Clock::nowSeconds() - Clock::kDefaultVirtualStart; }

  std::vector<std::string> log;
  std::vector<int> volumes;
  // -1 means that the callback has not come yet; the tests wait for a value of 0 or more.
  double beginAt = -1, endAt = -1, errorAt = -1;
};

class SpeechKitTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    // The default answer is a success; tests that need a stall or a refusal register another one
    // for the same path.
    service.on("/v1/iat", [](const FakeService::Request&) {
      FakeService::Answer answer;
      answer.body = Json{{"code", 0}, {"text", kRecognized}}.dump();
      answer.contentType = "application/json";
      return answer;
    });
    VendorKitSettings::setOverride(Json{{"speech", {{"recognizeURL", service.url("/v1/iat")}}}});
    // The timeout is in milliseconds: 15000 is the fifteen seconds that the stall test measures.
    IFlySpeechUtility::createUtility(std::string("appid=") + kAppId + ",timeout=15000");
    recognizer = IFlySpeechRecognizer::sharedInstance();
    // The shared instance may still carry the state and parameters of an earlier test.
    recognizer->reset();
    listener = std::make_shared<Listener>();
    recognizer->setDelegate(listener);
    // The dictation pop-up's parameters, in its order.
    const std::pair<const char*, const char*> parameters[] = {
        {IFlySpeechConstant::IFLY_DOMAIN(), "iat"}, {IFlySpeechConstant::SAMPLE_RATE(), "16000"},
        {IFlySpeechConstant::ASR_PTT(), "0"},       {IFlySpeechConstant::VAD_BOS(), "10000"},
        {IFlySpeechConstant::VAD_EOS(), "1000"},    {IFlySpeechConstant::RESULT_TYPE(), "plain"},
        {IFlySpeechConstant::AUDIO_SOURCE(), "1"}};
    // setParameter takes the value first and the key second, the reverse of the pairs above.
    for (const auto& [key, value] : parameters) ASSERT_TRUE(recognizer->setParameter(value, key));
  }
  // The recognizer is reset while the utility and the settings still exist, and the audio set-up
  // is taken down last.
  void TearDown() override {
    recognizer->reset();
    IFlySpeechUtility::destroy();
    VendorKitSettings::setOverride(std::nullopt);
    AudioTest::TearDown();
  }
  // Moves the clock in the capture's steps until `done` holds or `seconds` passed.
  bool runUntil(const std::function<bool()>& done, double seconds) {
    // The condition is checked after each step of 0.05 s, so a callback is noticed at most one
    // step late; a condition that already holds still costs one step.
    for (double t = 0; t < seconds; t += 0.05) {
      RunLoop::main().runFor(0.05);
      if (done()) return true;
    }
    return done();
  }

  // Declared before the recognizer and listener, so it is destroyed after the fixture's own
  // pointers to them.
  FakeService service;
  std::shared_ptr<IFlySpeechRecognizer> recognizer;
  std::shared_ptr<Listener> listener;
};

}  // namespace speech_kit_test

using speech_kit_test::SpeechKitTest;

TEST_F(SpeechKitTest, SpeechBeginsAfterTheSilenceEndsASecondAfterTheLastWordAndBringsTheServicesText) {
  std::optional<PcmAudio> phrase = spoken_speech::speak("你好，请搜索图书馆");
  ASSERT_TRUE(phrase) << "espeak-ng did not speak";
  const double leading = 2.0;
  // Two seconds of silence lead in, and the four after the phrase leave ample room for the one
  // second that ends an utterance.
  useMicrophone(spoken_speech::withSilence(*phrase, leading, 4.0));
  ASSERT_TRUE(recognizer->startListening());
  EXPECT_TRUE(recognizer->isListening());
  EXPECT_FALSE(recognizer->startListening());  // one at a time
  EXPECT_EQ(AVAudioSession::sharedInstance().category(), AVAudioSessionCategoryPlayAndRecord);

  ASSERT_TRUE(runUntil([&] { return listener->endAt >= 0; }, 12));
  // The recognizer should report the begin where the phrase first gets loud, moved by the leading
  // silence: a phrase that is loud from 0.1 s gives 2.1 s.
  EXPECT_NEAR(listener->beginAt, leading + spoken_speech::firstLoudSecond(*phrase), 0.1);
  // The pause at the comma is shorter than the end silence: one utterance.
  EXPECT_NEAR(listener->endAt, leading + spoken_speech::lastLoudSecond(*phrase) + 1.0, 0.12);
  // Listening is over at the end of speech, although the service has not answered yet.
  EXPECT_FALSE(recognizer->isListening());

  // The answer is waited for on the run loop, apart from the stepped listening above, because it
  // depends on the service and not on the audio.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return listener->errorAt >= 0; }, 10));
  // The order matters: the results come marked as last, and only then the closing error. Its entry
  // ends in a blank because the description is empty.
  EXPECT_EQ(listener->log, (std::vector<std::string>{"begin", "end", std::string("results {\"") +
                                                                        speech_kit_test::kRecognized + "\":100} last",
                                                     "error 0 "}));
  // Volumes from 0 to 30, every 100 ms while listening, louder in the speech.
  ASSERT_GE(listener->volumes.size(), static_cast<size_t>((listener->endAt - 0.1) / 0.1));
  // The silent stretches must reach the bottom of the scale, and the checks below want speech
  // clearly above it without passing 30.
  EXPECT_EQ(*std::min_element(listener->volumes.begin(), listener->volumes.end()), 0);
  EXPECT_LE(*std::max_element(listener->volumes.begin(), listener->volumes.end()), 30);
  EXPECT_GT(*std::max_element(listener->volumes.begin(), listener->volumes.end()), 10);

  // The service heard the utterance at 16 kHz, from just before its begin.
  ASSERT_EQ(service.requestCount("/v1/iat"), 1u);
  const FakeService::Request request = service.lastRequest("/v1/iat");
  EXPECT_EQ(request.queryValue("appid"), speech_kit_test::kAppId);
  EXPECT_EQ(request.queryValue("domain"), "iat");
  EXPECT_EQ(request.queryValue("sample_rate"), "16000");
  EXPECT_EQ(request.queryValue("asr_ptt"), "0");
  EXPECT_EQ(request.queryValue("result_type"), "plain");
  EXPECT_EQ(request.header("Content-Type"), "audio/wav");
  // The body is decoded as a WAV file, so the format checks below read what was really sent and
  // not just the query's claims.
  std::optional<PcmAudio> sent = WavFile::decode(request.body);
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->sampleRate, 16000);
  EXPECT_EQ(sent->channels, 1);
  // The audio runs from a little before the begin up to the end: with a begin at 2.1 s and an end
  // at 4.6 s it lasts 2.5 s plus the pre-roll.
  EXPECT_NEAR(sent->duration(), listener->endAt - listener->beginAt + IFlySpeechRecognizer::kPreRollSeconds, 0.1);
  // The recording category set at the start must not stay behind once the session is over.
  EXPECT_NE(AVAudioSession::sharedInstance().category(), AVAudioSessionCategoryPlayAndRecord);
}

TEST_F(SpeechKitTest, TenSecondsOfSilenceGiveTheNoSpeechError) {
  // A tone of 0 Hz is plain silence. Its 12 seconds outlast the 10-second limit, so the limit ends
  // the session and not the end of the file.
  useMicrophone(audio_test::tone(16000, 1, 12, 0));
  ASSERT_TRUE(recognizer->startListening());
  ASSERT_TRUE(runUntil([&] { return listener->errorAt >= 0; }, 11));
  // The limit comes from VAD_BOS, 10000 ms; the tolerance is just over one clock step.
  EXPECT_NEAR(listener->errorAt, 10.0, 0.06);
  EXPECT_EQ(listener->log, std::vector<std::string>{std::string("error ") +
                                                    std::to_string(IFlySpeechError::kNoSpeech) + " " +
                                                    IFlySpeechError::kNoSpeechText});
  // Without speech there is nothing to recognize, so no request may go out.
  EXPECT_EQ(service.requestCount("/v1/iat"), 0u);
  EXPECT_FALSE(recognizer->isListening());
  ASSERT_TRUE(recognizer->startListening());  // ready for the next one
}

TEST_F(SpeechKitTest, AServiceThatStallsFifteenSecondsTimesOut) {
  FakeService::Answer stall;
  stall.stall = true;
  // Replaces the answer registered in SetUp; the request arrives but gets no reply.
  service.on("/v1/iat", stall);
  std::optional<PcmAudio> phrase = spoken_speech::speak("你好");
  ASSERT_TRUE(phrase);
  useMicrophone(spoken_speech::withSilence(*phrase, 1.0, 3.0));
  ASSERT_TRUE(recognizer->startListening());
  ASSERT_TRUE(runUntil([&] { return listener->endAt >= 0; }, 6));
  // The request must have reached the service before the clock moves on, so that it is the stall
  // that runs into the limit.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return service.requestCount("/v1/iat") == 1; }, 10));
  // 14.9 s is just short of the 15 s limit and the further 0.2 s passes it, which pins the timeout
  // from both sides.
  RunLoop::main().runFor(14.9);
  EXPECT_EQ(listener->errorAt, -1);
  RunLoop::main().runFor(0.2);
  EXPECT_EQ(listener->log.back(), std::string("error ") + std::to_string(IFlySpeechError::kTimeout) + " " +
                                      IFlySpeechError::kTimeoutText);
  EXPECT_NEAR(listener->errorAt - listener->endAt, 15.0, 0.06);
}

TEST_F(SpeechKitTest, RefusalsCancelAndTheServicesOwnError) {
  // No microphone, no permission, no set-up, another source: nothing starts.
  device().setMicrophoneFile("");
  EXPECT_FALSE(recognizer->startListening());
  // From here a microphone is present. Each refusal below is undone before the next, so only one
  // cause is at work at a time.
  useMicrophone(audio_test::tone(16000, 1, 3, 0));
  AVAudioSession::sharedInstance().setRecordPermission(AVAudioSessionRecordPermissionDenied);
  EXPECT_FALSE(recognizer->startListening());
  AVAudioSession::sharedInstance().setRecordPermission(AVAudioSessionRecordPermissionGranted);
  recognizer->setParameter("-1", IFlySpeechConstant::AUDIO_SOURCE());
  EXPECT_FALSE(recognizer->startListening());
  recognizer->setParameter("1", IFlySpeechConstant::AUDIO_SOURCE());
  IFlySpeechUtility::destroy();
  EXPECT_FALSE(recognizer->startListening());
  // The utility is needed again for the rest of the test; the recognizer itself was neither reset
  // nor replaced.
  ASSERT_TRUE(IFlySpeechUtility::createUtility(std::string("appid=") + speech_kit_test::kAppId));

  // A cancel while listening ends it with nothing but onCancel.
  ASSERT_TRUE(recognizer->startListening());
  RunLoop::main().runFor(0.5);
  recognizer->cancel();
  // Eleven seconds are longer than the 10-second silence limit, so a timer left over from the
  // cancelled session would show up in the log.
  RunLoop::main().runFor(11);
  EXPECT_EQ(listener->log, std::vector<std::string>{"cancel"});
  EXPECT_FALSE(recognizer->isListening());

  // Stopping before any speech: its end, then no speech.
  listener->log.clear();
  ASSERT_TRUE(recognizer->startListening());
  RunLoop::main().runFor(0.5);
  recognizer->stopListening();
  // The log is read without turning the run loop, so both callbacks must have come before
  // stopListening returns.
  EXPECT_EQ(listener->log, (std::vector<std::string>{"end", std::string("error ") +
                                                                std::to_string(IFlySpeechError::kNoSpeech) + " " +
                                                                IFlySpeechError::kNoSpeechText}));

  // The service's refusal comes with its code and text.
  service.onJson("/v1/iat", Json{{"code", 10407}, {"desc", "应用未授权"}});
  std::optional<PcmAudio> phrase = spoken_speech::speak("你好");
  ASSERT_TRUE(phrase);
  useMicrophone(spoken_speech::withSilence(*phrase, 0.5, 2.0));
  // A new listener is needed, not just an empty log: the stop above already set the old one's
  // endAt, to 12 s, so the wait for the end of speech would be over at once.
  listener = std::make_shared<speech_kit_test::Listener>();
  recognizer->setDelegate(listener);
  ASSERT_TRUE(recognizer->startListening());
  ASSERT_TRUE(runUntil([&] { return listener->endAt >= 0; }, 4));
  // Three entries are expected: begin, end and the error. A refusal brings no results entry.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return listener->log.size() == 3; }, 10));
  EXPECT_EQ(listener->log.back(), "error 10407 应用未授权");
}
