#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/academic/records/recentPlayInfo.h"
#include "app/account/AccountScreens.h"
#include "app/course/screens/pages/CoursePageScreens.h"
#include "app/course/screens/pages/CourseWebView.h"
#include "app/course/screens/pages/MyClassChapterContentViewController.h"
#include "app/course/screens/pages/MyClassChapterStudyViewController.h"
#include "app/player/screen/TestPageView.h"
#include "app/course/data/verificationInfo.h"
#include "app/course/data/records/Chapter.h"
#include "app/course/data/records/ChapterStudyRequest.h"
#include "app/foundation/state/AppState.h"
#include "app/academic/store/fvVideoSqlite.h"
#include "app/player/screen/MoviePlayerViewController.h"
#include "app/player/screen/PlayerScreens.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/StartScreen.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/Clock.h"
#include "platform/media/player/MPMoviePlayerController.h"
#include "platform/net/HttpClient.h"
#include "platform/media/player/SRTSubtitleOverlay.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWebView.h"
#include "platform/ui/webengine/WebEnginePageHost.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/RoadMovieBackend.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

// Chapter study as `--open-screen MyClassChapterStudyViewController` opens it after
// the demo login: the demo class's first knowledge point with its cards on the web
// engine, a flip to the next point and back, the video card played on GStreamer in
// the player's course mode up to its quiz, the quiz answered, the video played to its
// end, and the screen left with the video recorded.
class ChapterStudyRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-chapter-study");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    CoursePageScreens::install();
    PlayerScreens::install();
    verificationInfo::sharedVerificationInfo().setHidden(false);
    MyClassChapterStudyViewController::prevFilpAction.store(-1);
    // The course's video plays through the client's own player, which fetches the
    // service host's movie from the local service as every other request does; the
    // player shows the movie's first picture, whatever the pace of the machine.
    MPMoviePlayerController::setBackendFactory(
        [](MoviePlayerBackendClient& client) { return std::make_unique<RoadMovieBackend>(client); });
  }
  void TearDown() override {
    while (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    client_.quit();
    ui_.reset();
    Clock::useReal();
    MPMoviePlayerController::resetBackendFactory();
    for (const char* name : {"VerificationCodeViewController", "ChapterWorkViewController",
                             ChapterStudyRequest::kScreen, MoviePlayerRequest::kScreen,
                             CourseVideoPlayRequest::kScreen, PlayerScreens::kVideoDownloadController,
                             "AudioPlayerViewController", ScreenMakers::kHomepage})
      ScreenMakers::removeMaker(name);
    verificationInfo::sharedVerificationInfo().setHidden(false);
    session_.reset();
  }
  bool await(const std::function<bool()>& done, double seconds = 60) { return e2eAwait(*ui_, done, seconds); }
  void shot(const std::string& name) {
    awaitRoadPictureContent();
    const std::string path = screenshotPath(name, "main-road");
    EXPECT_TRUE(ui_->screenshot(path) && checkRoadPicture(path, path)) << name;
  }
  UINavigationController* stack() { return client_.selectedStack(); }
  UIViewController* top() { return stack() ? stack()->topViewController() : nullptr; }
  MoviePlayerViewController* presentedPlayer() const {
    UIViewController* shown = &client_.root();
    while (shown && shown->presentedViewController()) shown = shown->presentedViewController();
    return dynamic_cast<MoviePlayerViewController*>(shown);
  }
  static bool cardShown(MyClassChapterContentViewController& page) {
    return page.data() && !page.spinner().isAnimating() && page.jsBridgeIsReady();
  }
  static TestPageView* quizOn(MoviePlayerViewController& player) {
    for (const auto& view : player.view()->subviews())
      if (auto* quiz = dynamic_cast<TestPageView*>(view.get())) return quiz;
    return nullptr;
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
  std::optional<UIDriver> ui_;
};

}  // namespace

TEST_F(ChapterStudyRoad, TheFirstPointFlipsPlaysItsVideoToTheQuizAndRecordsIt) {
  ui_.emplace();
  Clock::setVirtual(kRoadClockStart);
  ASSERT_TRUE(client_.launch());
  ui_->driveWindow(client_.delegate()->mainWindow());
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  client_.root().dismissUserStartView();
  client_.root().setSelectedIndex(0);
  ui_->advance(0.6);
  ASSERT_TRUE(WebEnginePageHost::installForEveryWebView()) << "the web engine needs a display (scripts/test starts Xvfb)";
  ASSERT_TRUE(StartScreen::open(*client_.delegate(), ChapterStudyRequest::kScreen, Json::object()));

  // The demo class's first point: its two cards, the first one shown.
  MyClassChapterStudyViewController* study = nullptr;
  ASSERT_TRUE(await([&] {
    study = dynamic_cast<MyClassChapterStudyViewController*>(top());
    return study && study->cardViewList().size() == 2 && cardShown(*study->cardViewList()[0]);
  })) << (study ? "cards " + std::to_string(study->cardViewList().size()) : std::string("no study screen")) << " "
         << (study && !study->cardViewList().empty()
                 ? std::string(study->cardViewList()[0]->data() ? "data " : "no data ") +
                       (study->cardViewList()[0]->spinner().isAnimating() ? "spinning " : "stopped ") +
                       (study->cardViewList()[0]->jsBridgeIsReady() ? "ready" : "not ready")
                 : std::string());
  EXPECT_EQ(study->chapter()->ID, "n-2");
  auto* video = study->cardViewList()[0].get();
  const auto js = [](MyClassChapterContentViewController& page, const std::string& script) {
    return page.webView().stringByEvaluatingJavaScriptFromString(script);
  };
  EXPECT_EQ(js(*video, "document.querySelectorAll('.ans-attach-ct').length"), "1") << "the card's video button";
  ui_->advance(0.6);
  shot("chapter-study-cards.png");

  // The next point flips in, and back.
  study->flip(1);
  ASSERT_TRUE(await([&] {
    return study->animation() == 0 && study->chapter()->ID == "n-3" && study->cardViewList().size() == 1 &&
           cardShown(*study->cardViewList()[0]);
  }));
  ui_->advance(0.6);
  shot("chapter-study-next-point.png");
  study->flip(0);
  ASSERT_TRUE(await([&] {
    return study->animation() == 0 && study->chapter()->ID == "n-2" && cardShown(*study->cardViewList()[0]);
  }));
  video = study->cardViewList()[0].get();

  // The video card plays in the course player, reports and stops at its quiz.
  js(*video, "document.querySelector('.ans-attach-ct').click()");
  MoviePlayerViewController* player = nullptr;
  ASSERT_TRUE(await([&] { return (player = presentedPlayer()) != nullptr; }, 20))
      << (video->playerViewController() ? "a player made" : "no player made") << " "
      << (UIAlertView::visibleAlert() ? UIAlertView::visibleAlert()->message() : std::string("no alert"));
  ASSERT_TRUE(await([&] { return quizOn(*player) != nullptr; }, 60)) << "the quiz of second 2";
  EXPECT_EQ(player->moviePlayer()->playbackState(), MPMoviePlaybackStatePaused);
  EXPECT_TRUE(await([&] { return video->reportsAnswered() >= 1; }, 20)) << "the playing report was recorded";
  EXPECT_EQ(video->submitFailedNum(), 0);
  ui_->advance(0.6);
  shot("chapter-study-quiz.png");
  TestPageView* quiz = quizOn(*player);
  ASSERT_FALSE(quiz->optionButtons().empty());
  ui_->tap(*quiz->optionButtons()[0]);  // "正确", the right answer
  ui_->tap(quiz->submitButton());
  ui_->advance(0.3);
  shot("chapter-study-quiz-answered.png");
  ui_->tap(quiz->submitButton());  // "继续"
  EXPECT_EQ(quizOn(*player), nullptr);
  // Played to its end, the course video closes the player.
  ASSERT_TRUE(await([&] { return presentedPlayer() == nullptr; }, 60));
  // The card page heard that its task point is done (the report's answer).
  ASSERT_TRUE(await([&] { return js(*video, "document.getElementById('report').textContent") == "任务点已完成"; }, 20));
  ui_->advance(0.4);
  shot("chapter-study-reported.png");

  // The same account opens the study pages elsewhere: the next watch tells once.
  ASSERT_TRUE(study->watch().watchRunning());
  const HttpResponse relogin =
      HttpClient::shared().send(HttpRequest("http://passport2.client.test/api/mobile-relogin"));
  ASSERT_EQ(relogin.statusCode, 200);
  ui_->advance(MyClassChapterStudyViewController::kWatchSeconds + 1);
  ASSERT_TRUE(await([&] { return UIAlertView::visibleAlert() != nullptr; }, 20));
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), MyClassChapterStudyViewController::kOtherLoginText);
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  ui_->advance(0.5);

  // Leaving records the video played, from its start.
  ui_->tap(study->backButton());
  ASSERT_TRUE(await([&] { return top() != study; }, 10));
  fvVideoSqlite store;
  ASSERT_TRUE(store.createFVVideoSqlite());
  ASSERT_TRUE(store.EnumTableOfPlayListWithSeriesID("v-obj-901_webappVideo"));
  ASSERT_EQ(store.arrayData.size(), 1u);
  EXPECT_EQ(store.arrayData[0]->m_current_playtime, 0);
}
