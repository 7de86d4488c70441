/*
 * Runs the voice input pop-up through its life: opening, listening, showing results or errors, and
 * closing. Time moves only where a test advances the UI driver's clock, so checks just before and
 * just after a moment pin down when something happens. Most tests call the pop-up's recogniser
 * callbacks themselves, in the order onResults and then onError, and read what the owner recorded.
 * One test instead sends synthesized speech through the speech kit to a local service. The
 * recogniser is shared by all tests, so the fixture resets it before and after each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/widgets/RecognizerFactory.h"
#include "app/widgets/VoiceRecognizerPopView.h"
#include "platform/core/Log.h"
#include "platform/kits/VendorKitSettings.h"
#include "platform/kits/speech/IFlySpeechConstant.h"
#include "platform/kits/speech/IFlySpeechUtility.h"
#include "platform/ui/CAAnimation.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/AudioTest.h"
#include "tests/support/FakeService.h"
#include "tests/support/SpokenSpeech.h"
#include "tests/support/UIDriver.h"

namespace voice_popup_test {

// An owner as the search fields are: puts the text in its field and takes the
// pop-up off the window when it has closed.
class Owner : public VoiceRecognizerPopViewDelegate {
 public:
  void recognizeResult(const std::string& text) override { results.push_back(text); }
  void quitPopViewWithResult(bool hasResult) override {
    quits.push_back(hasResult);
    // The owner's own pointer keeps the pop-up alive after it leaves the window, so tests can
    // still inspect it once it has closed.
    if (popup) popup->removeFromSuperview();
  }
  std::vector<std::string> results;
  std::vector<bool> quits;
  std::shared_ptr<VoiceRecognizerPopView> popup;
};

class VoicePopupTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    ui.emplace();
    IFlySpeechRecognizer::sharedInstance()->reset();
    // The sink captures this fixture, so TearDown has to clear it before the fixture goes; a later
    // log line would otherwise write into a destroyed vector.
    Log::setSink([this](Log::Level, const std::string& line) { log.push_back(line); });
  }
  void TearDown() override {
    Log::setSink(nullptr);
    // The owner lets go of the pop-up while the recogniser, the kit and the window still exist;
    // the base class is torn down last, in the reverse order of SetUp.
    owner->popup.reset();
    IFlySpeechRecognizer::sharedInstance()->reset();
    IFlySpeechUtility::destroy();
    // Drops the service address that the dictation test sets, so it doesn't carry over into later
    // tests.
    VendorKitSettings::setOverride(std::nullopt);
    ui.reset();
    AudioTest::TearDown();
  }

  // The pop-up as an owner opens it: over its window, listening after 0.7 s.
  VoiceRecognizerPopView& open() {
    auto popup = VoiceRecognizerPopView::create(ui->window().bounds());
    popup->setDelegate(owner);
    ui->window().addSubview(popup);
    owner->popup = popup;
    // The extra 0.05 s puts the clock just past the end of the reveal. When this returns,
    // listening has been started and the wave timer is already a little way into its first
    // interval.
    ui->advance(VoiceRecognizerPopView::kRevealDuration + 0.05);
    return *popup;
  }
  // Reads the scale the pulse ends on, from its last keyframe. Zero stands for no pulse at all,
  // which is how the tests see that a volume was ignored.
  static double pulseScale(const VoiceRecognizerPopView& popup) {
    auto pulse = std::dynamic_pointer_cast<CAKeyframeAnimation>(
        popup.waveBaseLayer().animationForKey(VoiceRecognizerPopView::kPulseAnimationKey));
    if (!pulse) return 0;
    return std::get<CGAffineTransform>(pulse->values.back()).a;
  }
  // A result is an object whose keys are the recognised pieces of text; the tests only follow the
  // keys into the title and to the owner.
  static Json pieces(const std::string& text) { return Json{{text, 100}}; }

  std::optional<UIDriver> ui;
  std::shared_ptr<Owner> owner = std::make_shared<Owner>();
  std::vector<std::string> log;
};

}  // namespace voice_popup_test

using voice_popup_test::VoicePopupTest;

TEST_F(VoicePopupTest, TheFactorySetsUpTheSharedRecogniserForDictation) {
  auto listener = std::make_shared<IFlySpeechRecognizerDelegate>();
  auto recognizer = RecognizerFactory::CreateRecognizer(listener, "iat");
  // The factory hands out the shared instance, so the parameters it sets stay on that object until
  // it is reset.
  EXPECT_EQ(recognizer, IFlySpeechRecognizer::sharedInstance());
  EXPECT_EQ(recognizer->delegate(), listener);
  const std::pair<const char*, const char*> expected[] = {
      {IFlySpeechConstant::IFLY_DOMAIN(), "iat"}, {IFlySpeechConstant::SAMPLE_RATE(), "16000"},
      {IFlySpeechConstant::ASR_PTT(), "0"},       {IFlySpeechConstant::VAD_BOS(), "10000"},
      {IFlySpeechConstant::VAD_EOS(), "1000"},    {IFlySpeechConstant::RESULT_TYPE(), "plain"},
      {IFlySpeechConstant::AUDIO_SOURCE(), "1"}};
  for (const auto& [key, value] : expected) EXPECT_EQ(recognizer->parameterForKey(key), value) << key;
}

TEST_F(VoicePopupTest, OpensThenListensAndSaysSoWhenTheMicrophoneDoesNotStart) {
  // Built by hand rather than with open(), because the starting positions can only be seen before
  // the clock has moved.
  auto popup = VoiceRecognizerPopView::create(ui->window().bounds());
  popup->setDelegate(owner);
  ui->window().addSubview(popup);
  owner->popup = popup;
  EXPECT_TRUE(popup->backgroundColor() == UIColor::colorWithRGB255(228, 234, 237));
  EXPECT_EQ(popup->titleLable().text(), "语音输入");
  // The opening moves them from here (what shows at its start).
  EXPECT_DOUBLE_EQ(popup->titleLable().layer().presentation().position.y, -30 + 30);
  // The window is 568 high, so the microphone's centre starts at 368; once the opening is over it
  // is at 468, 100 points lower.
  EXPECT_DOUBLE_EQ(popup->microPhoneImageView().layer().presentation().position.y, 568 - 200);
  EXPECT_DOUBLE_EQ(popup->layer().presentation().opacity, 0);
  EXPECT_DOUBLE_EQ(popup->microPhoneImageView().frame().size.width, 74);
  // The microphone takes no taps until the opening is over, so a tap can't start or cancel
  // listening halfway through it.
  EXPECT_FALSE(popup->microPhoneImageView().isUserInteractionEnabled());
  EXPECT_TRUE(popup->stopButton().isHidden());
  EXPECT_EQ(popup->iFlySpeechRecognizer()->delegate().get(), popup.get());
  // The kit's set-up: the app id of the settings, a 15 s time-out, no log.
  ASSERT_NE(IFlySpeechUtility::getUtility(), nullptr);
  EXPECT_EQ(IFlySpeechUtility::getUtility()->appId(), "5f0e3c2a");
  EXPECT_DOUBLE_EQ(IFlySpeechUtility::getUtility()->timeoutSeconds(), 15);
  EXPECT_EQ(IFlySetting::logLevel(), IFlySetting::LVL_NONE);

  ui->advance(0.75);
  EXPECT_DOUBLE_EQ(popup->titleLable().frame().origin.y, 30);
  EXPECT_DOUBLE_EQ(popup->microPhoneImageView().center().y, 568 - 100);
  EXPECT_FALSE(popup->stopButton().isHidden());
  EXPECT_DOUBLE_EQ(popup->stopButton().alpha(), 0.4);
  EXPECT_DOUBLE_EQ(popup->stopButton().frame().origin.x, 320 - 66);
  // The start flag follows the pop-up's own state, not the kit's: it is set even though the kit
  // refuses to listen here.
  EXPECT_TRUE(popup->isStart());
  EXPECT_TRUE(popup->microPhoneImageView().isUserInteractionEnabled());
  EXPECT_FALSE(popup->waveBaseLayer().isHidden());
  EXPECT_TRUE(popup->isWaveStartTimerValid());
  // No microphone in this test: the kit refuses, the pop-up stays.
  EXPECT_EQ(std::count(log.begin(), log.end(), "startListening Failed."), 1);
  EXPECT_EQ(popup->titleLable().text(), "语音输入");
  ui->advance(5);
  EXPECT_TRUE(owner->quits.empty());
}

TEST_F(VoicePopupTest, TheDiscPulsesWithTheVolumeButNotWhileRecognising) {
  VoiceRecognizerPopView& popup = open();
  // The expected scale is 1 + volume / 10, capped at 2: volume 8 gives 1.8, while 10, 25 and 30
  // all give 2. Volumes outside 1 to 30 start no pulse.
  const std::pair<int, double> volumes[] = {{25, 2.0}, {8, 1.8}, {10, 2.0}, {30, 2.0}, {1, 1.1},
                                            {0, 0},    {31, 0},  {-1, 0}};
  for (const auto& [volume, scale] : volumes) {
    SCOPED_TRACE(volume);
    // Without this, the pulse left by volume 1 could still be found when 0 is tried, and an
    // ignored volume would seem to have worked.
    popup.waveBaseLayer().removeAllAnimations();
    popup.onVolumeChanged(volume);
    EXPECT_NEAR(pulseScale(popup), scale, 1e-12);
  }
  popup.waveBaseLayer().removeAllAnimations();
  popup.onVolumeChanged(25);
  auto pulse = popup.waveBaseLayer().animationForKey(VoiceRecognizerPopView::kPulseAnimationKey);
  ASSERT_NE(pulse, nullptr);
  EXPECT_DOUBLE_EQ(pulse->duration, 0.4);
  ui->advance(0.5);
  EXPECT_EQ(popup.waveBaseLayer().animationForKey(VoiceRecognizerPopView::kPulseAnimationKey), nullptr)
      << "the disc shows its size again";

  popup.onEndOfSpeech();
  EXPECT_TRUE(popup.isRecognizing());
  // Once recognition has begun the volume no longer counts. The shrinking animation has the disc
  // to itself, and a pulse would make it jump back up.
  popup.onVolumeChanged(25);
  EXPECT_EQ(pulseScale(popup), 0);
  auto shrink = std::dynamic_pointer_cast<CAKeyframeAnimation>(
      popup.waveBaseLayer().animationForKey(VoiceRecognizerPopView::kShrinkAnimationKey));
  ASSERT_NE(shrink, nullptr);
  EXPECT_DOUBLE_EQ(std::get<CGAffineTransform>(shrink->values.front()).a, 0.9);
  EXPECT_DOUBLE_EQ(std::get<CGAffineTransform>(shrink->values.back()).a, 0.1);
  ui->advance(2);
  EXPECT_NEAR(popup.waveBaseLayer().presentation().transform.a, 0.1, 1e-9) << "held small";
}

TEST_F(VoicePopupTest, RingsGrowFromTheMicrophoneEveryOnePointTwoSecondsWhileListening) {
  VoiceRecognizerPopView& popup = open();
  EXPECT_EQ(popup.waveLayer(), nullptr);
  // The first ring comes one full interval after listening starts. open() has already used up 0.05
  // s of that, so the ring is about 0.05 s old here.
  ui->advance(1.2);
  auto ring = popup.waveLayer();
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->superlayer(), &popup.layer());
  EXPECT_DOUBLE_EQ(ring->bounds().size.width, 74);
  ui->advance(0.3);
  EXPECT_GT(ring->affineTransform().a, 1.5);
  EXPECT_LT(ring->borderWidth(), 3 * 0.6);
  ui->advance(0.45);
  EXPECT_EQ(ring->superlayer(), nullptr) << "gone after 17 steps of 1.1, before the next one";
  // Sixteen steps of 1.1 give about 4.59 and seventeen about 5.05, so the ring leaves on the first
  // step that takes it to 5 or more.
  EXPECT_GE(ring->affineTransform().a, 5);
  ui->advance(0.5);
  EXPECT_NE(popup.waveLayer(), ring);

  popup.onEndOfSpeech();
  EXPECT_FALSE(popup.isWaveStartTimerValid());
  auto last = popup.waveLayer();
  // Three seconds would hold two more intervals of 1.2 s, so an unchanged ring shows that the
  // timer has really stopped.
  ui->advance(3);
  EXPECT_EQ(popup.waveLayer(), last) << "no new rings once speech has ended";
}

TEST_F(VoicePopupTest, AResultDuringTheTitleRevealReachesTheOwnerAtOnceAndShowsLater) {
  VoiceRecognizerPopView& popup = open();
  popup.onBeginOfSpeech();
  EXPECT_EQ(popup.titleLable().text(), "正在接收...");
  ui->advance(1);
  popup.onEndOfSpeech();
  EXPECT_EQ(popup.titleLable().text(), "正在识别...");
  ui->advance(0.2);
  EXPECT_FALSE(popup.isTitleAnimationDone());
  popup.onResults({pieces("图书馆")}, true);
  // A default-built error marks the normal end of a session, and it is this call that hands the
  // text to the owner. After a real error the text is held back, as the test of listening again
  // shows.
  popup.onError(IFlySpeechError());
  EXPECT_EQ(owner->results, std::vector<std::string>{"图书馆"});
  EXPECT_FALSE(popup.isStart());
  // The reveal of the title lasts about 0.6 s from the end of speech: at 0.58 s the old text still
  // stands, at 0.62 s the waiting result has taken its place.
  ui->advance(0.38);
  EXPECT_EQ(popup.titleLable().text(), "正在识别...");
  ui->advance(0.04);
  EXPECT_EQ(popup.titleLable().text(), "图书馆");
  EXPECT_FALSE(popup.stopButton().isEnabled()) << "the final text ends the recognition";
  ui->advance(0.7);
  EXPECT_TRUE(popup.isViewDisplay()) << "closing";
  EXPECT_TRUE(owner->quits.empty());
  ui->advance(0.85);
  EXPECT_EQ(owner->quits, std::vector<bool>{true});
  EXPECT_EQ(popup.superview(), nullptr);
  EXPECT_EQ(IFlySpeechRecognizer::sharedInstance()->delegate(), nullptr);
  // Closing reports only that there was a result; it doesn't deliver the text a second time.
  EXPECT_EQ(owner->results.size(), 1u);
}

TEST_F(VoicePopupTest, LongErrorTextsDisableTheCloseButtonAndTwoLinesClose) {
  {
    VoiceRecognizerPopView& popup = open();
    popup.onError(IFlySpeechError(20001, "Network error 12345"));  // 19 characters
    EXPECT_EQ(popup.titleLable().text(), "Network error 12345");
    EXPECT_TRUE(popup.stopButton().isEnabled());
    EXPECT_FALSE(popup.isWaveStartTimerValid());
    // The limit lies between 19 and 20 characters. The length alone disables the close button,
    // while closing by itself depends on the text needing a second line.
    popup.onError(IFlySpeechError(20001, "Network error 123456"));  // 20, still one line
    EXPECT_FALSE(popup.stopButton().isEnabled());
    ui->advance(3);
    EXPECT_FALSE(popup.isViewDisplay()) << "one line: the pop-up stays";
    // The microphone listens again; a second tap, while listening, closes without a result.
    ui->tap(popup.microPhoneImageView());
    EXPECT_TRUE(popup.isStart());
    ui->tap(popup.microPhoneImageView());
    EXPECT_TRUE(popup.isCancel());
    ui->advance(1);
    EXPECT_EQ(owner->quits, std::vector<bool>{false});
    EXPECT_TRUE(owner->results.empty());
  }
  // Both halves share one owner, so the first closing must be cleared or the last check would find
  // two entries. The next open() also replaces the first pop-up in the owner.
  owner->quits.clear();
  {
    VoiceRecognizerPopView& popup = open();
    const std::string twoLines = "语音服务暂时不可用，请检查网络连接后再试一次";
    popup.onError(IFlySpeechError(10114, twoLines));
    // The two checks, at 0.75 s and 1.45 s, enclose the moment closing begins. The one-line error
    // above was still open after 3 s.
    ui->advance(0.75);
    EXPECT_FALSE(popup.isViewDisplay()) << "the second line is still being uncovered";
    ui->advance(0.7);
    EXPECT_TRUE(popup.isViewDisplay());
    ui->advance(1);
    EXPECT_EQ(owner->quits, std::vector<bool>{false});
  }
}

TEST_F(VoicePopupTest, ListeningAgainAfterAnErrorAppendsTheNewText) {
  VoiceRecognizerPopView& popup = open();
  // This text is kept although the session then fails: the next session adds to it, and the owner
  // gets both parts as one string.
  popup.onResults({pieces("你好")}, true);
  popup.onError(IFlySpeechError(IFlySpeechError::kNetwork, IFlySpeechError::kNetworkText));
  EXPECT_EQ(popup.titleLable().text(), IFlySpeechError::kNetworkText);
  EXPECT_FALSE(popup.isStart());
  EXPECT_TRUE(owner->results.empty());
  ui->advance(1);
  ui->tap(popup.microPhoneImageView());
  EXPECT_TRUE(popup.isStart());
  EXPECT_TRUE(popup.isWaveStartTimerValid());
  // Two pieces in a single result are joined without a separator, giving 图书馆 after the 你好 kept
  // from before.
  popup.onResults({Json{{"图书", 90}, {"馆", 80}}}, true);
  popup.onError(IFlySpeechError());
  EXPECT_EQ(owner->results, std::vector<std::string>{"你好图书馆"});
  ui->advance(3);
  EXPECT_EQ(owner->quits, std::vector<bool>{true});
}

TEST_F(VoicePopupTest, NothingRecognisedSaysSoAndWaits) {
  VoiceRecognizerPopView& popup = open();
  // An empty object marked as last means that the session ended without any text, so the pop-up
  // says so and has nothing to hand over.
  popup.onResults({Json::object()}, true);
  EXPECT_EQ(popup.titleLable().text(), "未识别出您的语音");
  popup.onError(IFlySpeechError());
  ui->advance(3);
  EXPECT_TRUE(owner->results.empty());
  // Unlike a session with a result, this one doesn't close by itself; it waits for the user to
  // act.
  EXPECT_TRUE(owner->quits.empty());
  EXPECT_FALSE(popup.isViewDisplay());
  // The close button closes it with nothing.
  ui->tap(popup.stopButton());
  ui->advance(1);
  EXPECT_EQ(owner->quits, std::vector<bool>{false});
}

TEST_F(VoicePopupTest, ATapOnTheMicrophoneWhileListeningClosesWithoutAResult) {
  VoiceRecognizerPopView& popup = open();
  ui->tap(popup.microPhoneImageView());
  EXPECT_TRUE(popup.isCancel());
  EXPECT_TRUE(popup.microPhoneImageView().isHidden());
  // On cancelling, the view becomes a square of 1068 points with a corner radius of half that,
  // 534, which makes it a circle.
  EXPECT_DOUBLE_EQ(popup.bounds().size.width, 568 + 500) << "the collapsing circle";
  EXPECT_DOUBLE_EQ(popup.layer().cornerRadius(), (568 + 500) / 2.0);
  popup.onVolumeChanged(25);
  EXPECT_EQ(pulseScale(popup), 0) << "ignored once cancelled";
  // The kit may still report after a cancel. The late text must not reach the owner, and the late
  // end must not cause a second closing, hence the exact count of one below.
  popup.onResults({pieces("迟到的结果")}, true);
  popup.onError(IFlySpeechError());
  ui->advance(0.5);
  EXPECT_TRUE(owner->quits.empty());
  ui->advance(0.4);
  EXPECT_TRUE(owner->results.empty());
  ASSERT_EQ(owner->quits.size(), 1u);
  EXPECT_EQ(ui->window().subviews().size(), 0u) << "the microphone's copy went too";
}

TEST_F(VoicePopupTest, DictatesASpokenPhraseThroughTheSpeechKit) {
  std::optional<PcmAudio> phrase = spoken_speech::speak("请搜索图书馆");
  ASSERT_TRUE(phrase) << "espeak-ng did not speak";
  // The sound source has to be in place before open(), which starts listening. The added silence
  // matters too, because the end of speech is recognised by a stretch of quiet.
  useMicrophone(spoken_speech::withSilence(*phrase, 1.0, 4.0));
  FakeService service;
  service.on("/v1/iat", [](const FakeService::Request&) {
    FakeService::Answer answer;
    answer.body = Json{{"code", 0}, {"text", "请搜索图书馆"}}.dump();
    answer.contentType = "application/json";
    return answer;
  });
  // Set before the pop-up exists, so that the recogniser finds the local service when it sends the
  // speech.
  VendorKitSettings::setOverride(Json{{"speech", {{"recognizeURL", service.url("/v1/iat")}}}});

  VoiceRecognizerPopView& popup = open();
  ASSERT_TRUE(popup.iFlySpeechRecognizer()->isListening());
  bool pulsed = false, received = false;
  // Allows up to 10 s in steps of 0.05 s. A pulse lasts 0.4 s, so steps this short can't jump over
  // one.
  for (int i = 0; i < 200 && !pulsed; ++i) {
    ui->advance(0.05);
    pulsed = pulseScale(popup) > 1.5;
  }
  EXPECT_TRUE(pulsed) << "the spoken words pulse the disc";
  // On the clock up to the end of speech; then the service, which answers on a thread
  // of its own (its answer may already come within that step), is awaited.
  bool sawRecognizing = false;
  // Stops as soon as a result is in, so the clock doesn't run on into the closing. Even if the
  // answer comes within the same step, the title still shows the recognising text until its reveal
  // is over.
  for (int i = 0; i < 400 && !sawRecognizing && owner->results.empty(); ++i) {
    ui->advance(0.05);
    sawRecognizing = popup.titleLable().text() == "正在识别...";
  }
  EXPECT_TRUE(sawRecognizing);
  // Waits on the run loop for up to 10 s instead of advancing the clock, since the answer comes
  // from another thread.
  received = RunLoop::main().runUntil([&] { return !owner->results.empty(); }, 10);
  ASSERT_TRUE(received);
  EXPECT_EQ(owner->results, std::vector<std::string>{"请搜索图书馆"});
  const FakeService::Request request = service.lastRequest("/v1/iat");
  EXPECT_EQ(request.queryValue("appid"), "5f0e3c2a");
  EXPECT_EQ(request.queryValue("asr_ptt"), "0");
  EXPECT_EQ(request.queryValue("result_type"), "plain");
  ui->advance(3);
  EXPECT_EQ(owner->quits, std::vector<bool>{true});
  EXPECT_EQ(popup.superview(), nullptr);
}

// The owners open the pop-up and take it off the window through the pop-up's own
// pair; the window holds the only reference, and the pop-up outlives the call from
// inside its own closing.
namespace voice_popup_test {
class WindowOwner : public VoiceRecognizerPopViewDelegate {
 public:
  explicit WindowOwner(UIWindow& window) : window_(window) {}
  void recognizeResult(const std::string&) override {}
  void quitPopViewWithResult(bool) override {
    ++quits;
    // Runs inside the pop-up's own closing, where dropping the window's reference at once would
    // destroy the object whose method is still running.
    VoiceRecognizerPopView::removeFromWindow(&window_, kTag);
  }
  static constexpr long kTag = 4321;
  int quits = 0;

 private:
  // Only a reference, so the window must outlive this owner; here the fixture keeps it until
  // TearDown.
  UIWindow& window_;
};
}  // namespace voice_popup_test

TEST_F(VoicePopupTest, TheWindowPairOpensInFrontAndRemovesTheTaggedPopUpAfterItsCall) {
  auto windowOwner = std::make_shared<voice_popup_test::WindowOwner>(ui->window());
  auto below = std::make_shared<UIView>(ui->window().bounds());
  ui->window().addSubview(below);
  // A second pop-up without the tag, added first: removal by tag has to pass over it and take the
  // one in front.
  auto other = VoiceRecognizerPopView::create(ui->window().bounds());
  ui->window().addSubview(other);
  // Held weakly, so the test itself doesn't keep the pop-up alive and the later check on its
  // release means something.
  std::weak_ptr<VoiceRecognizerPopView> popup =
      VoiceRecognizerPopView::showInWindow(ui->window(), windowOwner, voice_popup_test::WindowOwner::kTag);
  ASSERT_FALSE(popup.expired()) << "the window keeps it";
  EXPECT_EQ(ui->window().subviews().back().get(), popup.lock().get()) << "in front";
  ui->advance(VoiceRecognizerPopView::kRevealDuration + 0.05);

  ui->tap(popup.lock()->microPhoneImageView());
  ui->advance(VoiceRecognizerPopView::kCloseDuration + 0.1);
  EXPECT_EQ(windowOwner->quits, 1);
  EXPECT_TRUE(popup.expired()) << "released once its closing had returned";
  ASSERT_EQ(ui->window().subviews().size(), 2u) << "the untagged pop-up stays";
  EXPECT_EQ(ui->window().subviews().back(), std::static_pointer_cast<UIView>(other));

  // With no tag given, the plain view at the back is skipped and the remaining pop-up is removed.
  // The null window on the next line must simply do nothing.
  VoiceRecognizerPopView::removeFromWindow(&ui->window());
  VoiceRecognizerPopView::removeFromWindow(nullptr);
  ui->advance(0.1);
  EXPECT_EQ(ui->window().subviews().size(), 1u) << "without a tag the first pop-up goes";
}
