// The video player in course mode on the fake movie backend: the reports it posts
// for chapter study, the retry alert, the end of a course video, in-video quizzes
// (also behind a captcha demand), subtitles, and line, definition and speed choices.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/academic/data/records/recentPlayInfo.h"
#include "app/academic/data/records/videoInfo.h"
#include "app/academic/data/store/fvVideoSqlite.h"
#include "app/player/screens/bar/MediaTopBar.h"
#include "app/course/screens/pages/CoursePageScreens.h"
#include "app/player/screens/movie/TestPageView.h"
#include "app/course/data/verificationInfo.h"
#include "app/course/data/play/MoviePlayTimeInfo.h"
#include "app/player/screens/rows/CdnVideoTableViewCell.h"
#include "app/player/screens/movie/MoviePlayerViewController.h"
#include "app/player/screens/movie/PlayerScreens.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/AppHome.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/media/PixelBuffer.h"
#include "platform/media/player/FakeMoviePlayerBackend.h"
#include "platform/media/player/MPMoviePlayerController.h"
#include "platform/media/player/SRTSubtitleOverlay.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/HeldAnswers.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"
#include "tests/support/VirtualClockTest.h"

namespace {

using CourseWords = std::vector<std::string>;

// Builds one entry of the quiz service's answer, with a single question due at second start of the
// video. The extra braces around the question keep "datas" an array of one object; without them
// its pairs would turn into a plain object. Option A is the right one whatever the type, so
// entries differ only in second, type and text.
Json courseQuizEntry(int start, const std::string& type, const std::string& text) {
  return {{"style", "QUIZ"},
          {"datas",
           {{{"startTime", start},
             {"questionType", type},
             {"description", text},
             {"options", {{{"name", "A"}, {"description", "对"}, {"isRight", true}},
                          {{"name", "B"}, {"description", "错"}, {"isRight", false}}}}}}}};
}

// A lecture slide: a pale board with a dark title band and a few lines of chalk.
std::shared_ptr<const PixelBuffer> courseSlide() {
  // The buffer comes without defined contents, so the loops below have to write every one of its
  // 320 by 180 pixels.
  auto pixels = std::make_shared<PixelBuffer>(*PixelBuffer::createUninitialized(320, 180));
  for (int y = 0; y < 180; ++y) {
    for (int x = 0; x < 320; ++x) {
      uint32_t r = 46, g = 86, b = 64;  // the board
      if (y < 30) r = 30, g = 52, b = 80;
      // Three strokes, two pixels high, starting at x 41 and growing shorter further down: at y 60
      // the last chalk pixel is x 209 (240 - 30 - 1), at y 120 it is x 179.
      const bool chalk = (y == 60 || y == 61 || y == 90 || y == 91 || y == 120 || y == 121) && x > 40 && x < 40 + 200 - y / 2;
      if (chalk) r = 235, g = 235, b = 225;
      // Packs opaque alpha, red, green and blue from the high byte to the low one; chalk becomes
      // 0xFFEBEBE1.
      pixels->row(y)[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
  }
  return pixels;
}

// Presents a player over an empty root screen, with the fake backend in place of real playback,
// and collects the progress reports it posts. Two kinds of time are in play: ui_->advance moves
// the virtual clock that playback follows, while waitFor runs the main loop for answers of the
// loopback service.
class MoviePlayerCourseModeTest : public VirtualClockTest {
 protected:
  // The base class comes first because it puts the virtual clock in place. The store home and the
  // fake backends have to stand before a test creates its player.
  void SetUp() override {
    VirtualClockTest::SetUp();
    home_ = std::make_unique<StoreTestHome>();
    auto script = FakeMovieScript::movie(300);
    script.picture = courseSlide();
    fakes_ = std::make_unique<FakeMoviePlayerBackends>(std::move(script));
    ui_ = std::make_unique<UIDriver>();
    root_ = std::make_shared<UIViewController>();
    ui_->window().setRootViewController(root_);
    // The play time record is shared by the process; clearing it keeps an earlier test's position
    // out of this one.
    MoviePlayTimeInfo::sharedMovieTimeInfo().setPlayTimeInfo(std::nullopt);
    // The block holds a bare this pointer, so the token has to be removed before the fixture goes
    // away. The userInfo of a progress post is copied into reports_ in the order of posting.
    reportToken_ = NSNotificationCenter::defaultCenter().addObserverForName(
        CourseVideoNotifications::kSubmitProgress, nullptr, [this](const NSNotification& n) { reports_.push_back(n.userInfo); });
    CoursePageScreens::install();
    verificationInfo::sharedVerificationInfo().setHidden(false);
  }
  // Undoes SetUp from the player outwards. The observer goes first, so reports posted while
  // closing are no longer collected, and the player ends while its window, backends and store
  // still exist.
  void TearDown() override {
    NSNotificationCenter::defaultCenter().removeObserver(reportToken_);
    while (UIAlertView::visibleAlert()) UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
    // player_ keeps the controller alive even after it was dismissed, so this also runs for a
    // player that has already closed. It is null when a test presented none.
    if (player_) player_->worksToDoBeforeGoback();
    player_.reset();
    // Makers are registered by name in a registry that outlives the fixture, so the course pages'
    // entries are taken out by hand.
    ScreenMakers::removeMaker("VerificationCodeViewController");
    ScreenMakers::removeMaker("ChapterWorkViewController");
    verificationInfo::sharedVerificationInfo().setHidden(false);
    ui_.reset();
    fakes_.reset();
    home_.reset();
    VirtualClockTest::TearDown();
  }

  // A request that brings its own list of one video, so the player has no list to ask for. The
  // address needs no server behind it, as the fake backend only records what it is told to open.
  static MoviePlayerRequest courseRequest(int64_t dragTime = 0) {
    auto video = std::make_shared<videoInfo>();
    video->m_series_id = "obj-1";
    video->m_video_id = "n-2";
    video->m_video_name = "二阶行列式";
    video->m_m3u8_url = "http://127.0.0.1:9/line-a/sd.mp4";
    // The furthest second watched so far. The reports and the drag limit are measured against it,
    // not against the current position.
    video->m_dragTime = dragTime;
    MoviePlayerRequest request;
    request.videoListData = {video};
    request.hasGetVideoListAlready = true;
    request.videoSource = MoviePlayerRequest::kCourseVideo;
    // Travels along inside the reports as "videoSubmitInfo"; the first test reads the objectid
    // back from there.
    request.course.submitInfo = {{"objectid", "obj-1"}, {"duration", "300"}};
    return request;
  }
  // Keeps the player in player_ so the helpers and TearDown can reach it. Presenting without
  // animation and then moving the clock by 0.1 gets the player on screen before the test goes on.
  std::shared_ptr<MoviePlayerViewController> present(MoviePlayerRequest request) {
    player_ = std::make_shared<MoviePlayerViewController>(std::move(request));
    root_->presentViewController(player_, false);
    ui_->advance(0.1);
    return player_;
  }
  // Asks for both the state and the position, since a paused movie may stand beyond the second and
  // a playing one may not have got there.
  bool playingBeyond(double seconds) {
    return player_->moviePlayer()->playbackState() == MPMoviePlaybackStatePlaying &&
           player_->moviePlayer()->currentPlaybackTime() > seconds;
  }
  void shot(const std::string& name) { EXPECT_TRUE(ui_->screenshot(screenshotPath(name))) << name; }
  // For results that arrive from another thread, which moving the virtual clock alone would not
  // bring. Returns false when the limit of 20 runs out, so callers wrap it in ASSERT_TRUE.
  bool waitFor(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 20); }
  // The reports' kinds and times, "3@0", "1@100-90".
  CourseWords reportWords() const {
    // A missing kind becomes -1 and a missing time an empty text, so an incomplete report shows up
    // as "-1@" in the failure message instead of throwing.
    CourseWords words;
    for (const Json& report : reports_)
      words.push_back(std::to_string(report.value("isDrag", -1)) + "@" + report.value("currentTime", ""));
    return words;
  }
  // Returns the quiz views in the order of the subviews, from back to front, so the last one is on
  // top. The pointers are borrowed from the view tree: ask again after an answer has removed a
  // view.
  std::vector<TestPageView*> quizViews() const {
    std::vector<TestPageView*> views;
    for (const auto& subview : player_->view()->subviews())
      if (auto* quiz = dynamic_cast<TestPageView*>(subview.get())) views.push_back(quiz);
    return views;
  }

  // Exists from construction on, so a test can register answers before it presents. Being declared
  // first, it is also destroyed last, after whatever may still be talking to it.
  FakeService service_;
  std::unique_ptr<StoreTestHome> home_;
  std::unique_ptr<FakeMoviePlayerBackends> fakes_;
  std::unique_ptr<UIDriver> ui_;
  std::shared_ptr<UIViewController> root_;
  std::shared_ptr<MoviePlayerViewController> player_;
  NSNotificationCenter::ObserverToken reportToken_;
  // Tests clear this right before the action under test, because playing and pausing add reports
  // of their own.
  std::vector<Json> reports_;
};

TEST_F(MoviePlayerCourseModeTest, PlayEventsBecomeReportsAndSeeksOnlyWithinWhatWasWatched) {
  present(courseRequest(120));
  ui_->advance(1.5);
  ASSERT_TRUE(playingBeyond(0.5));
  ASSERT_FALSE(reports_.empty());
  EXPECT_EQ(reports_.front().value("isDrag", -1), CourseVideoNotifications::kPlaying);
  EXPECT_EQ(reports_.front()["videoSubmitInfo"].value("objectid", ""), "obj-1") << "the report info goes along";
  // The default of true makes the check fail when the key is missing, not only when it is set.
  EXPECT_FALSE(reports_.front().value("submitAgain", true));
  // Playback has only just begun, yet the value is 120: it comes from the drag time of the
  // request, not from the current position.
  EXPECT_EQ(player_->havePlayTime(), 120);

  // A drag begun at 100 and let go at 90 reports "100-90"; one to 0 reports nothing.
  auto& slider = *player_->controlView()->progressSlider();
  slider.setValue(100);
  // Remembers 100 as the start of the drag. progressChanged then joins it with the slider's value
  // at release, which gives the single report "100-90".
  player_->progressStartChange();
  slider.setValue(90);
  player_->progressChanging();
  reports_.clear();
  player_->progressChanged();
  EXPECT_EQ(reportWords(), (CourseWords{"1@100-90"}));
  reports_.clear();
  slider.setValue(0);
  player_->reports().postNotificationWithDragType(CourseVideoNotifications::kSeek);
  slider.setValue(200);  // beyond what was watched
  // 200 lies past the 120 seconds watched, so like the 0 before it, this seek produces no report.
  player_->reports().postNotificationWithDragType(CourseVideoNotifications::kSeek);
  EXPECT_TRUE(reports_.empty());

  // With the restriction a drag past the furthest watched second goes back to it.
  ui_->advance(1);
  // Setting isCanDrag to true is what turns the limit on: progressChanging then pulls the slider
  // from 250 back to 120.
  player_->request().course.isCanDrag = true;
  slider.setValue(250);
  player_->progressChanging();
  EXPECT_EQ(slider.value(), 120.0f);

  // Pausing reports 2; stopping 2 and then 4.
  reports_.clear();
  player_->playerPauseOrPlay(false);
  player_->moviePlayer()->stop();
  EXPECT_EQ(reportWords().size(), 3u);
  // Stops the test before the indexing below, which would read past the end if fewer reports had
  // come. The first 2 belongs to the pause, the other 2 and the 4 to the stop.
  ASSERT_EQ(reports_.size(), 3u);
  EXPECT_EQ(reports_[0].value("isDrag", -1), 2);
  EXPECT_EQ(reports_[1].value("isDrag", -1), 2);
  EXPECT_EQ(reports_[2].value("isDrag", -1), 4);
}

TEST_F(MoviePlayerCourseModeTest, FailedReportsAskOnceAndARetryResumesWhateverItsOutcome) {
  present(courseRequest());
  ui_->advance(1.5);
  ASSERT_TRUE(playingBeyond(0.5));
  auto& center = NSNotificationCenter::defaultCenter();
  // Posts the failure directly, so no service has to refuse a report. Both arrive before the clock
  // moves, which is the case where two alerts could pile up.
  center.postNotificationName(CourseVideoNotifications::kShowSubmitFailedAlert, nullptr,
                              Json{{"currentTime", "1"}, {"isDrag", 0}, {"submitAgain", true}});
  center.postNotificationName(CourseVideoNotifications::kShowSubmitFailedAlert, nullptr,
                              Json{{"currentTime", "2"}, {"isDrag", 0}, {"submitAgain", true}});
  ui_->advance(0.1);
  ASSERT_NE(player_->reports().submitAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert(), player_->reports().submitAlert().get()) << "one alert for both";
  EXPECT_EQ(player_->reports().submitAlert()->message(), PlayerCourseReports::kSubmitFailedMessage);
  EXPECT_EQ(player_->moviePlayer()->playbackState(), MPMoviePlaybackStatePaused);
  // The alert has paused the movie, and pausing posts a report as well. Clearing here makes the
  // count of one below speak for the retry alone.
  reports_.clear();
  UIAlertView* alert = UIAlertView::visibleAlert();
  // The answer is handed to the reports object by hand and the alert is then closed with the same
  // index; the two calls together may send the report only once.
  player_->reports().clickedButtonAtIndex(*alert, 1);  // 重试
  alert->dismissWithClickedButtonIndex(1, false);
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_EQ(reports_[0].value("currentTime", ""), "2") << "the latest failed report is sent again";
  EXPECT_TRUE(reports_[0].value("submitAgain", false));
  EXPECT_FALSE(player_->waits().bufferingSpinner().isHidden());
  // The result is false on purpose. Even when sending again fails, the spinner has to go and the
  // movie has to play on, or the viewer would be stuck behind it.
  center.postNotificationName(CourseVideoNotifications::kSubmitAgainResult, nullptr, Json{{"result", false}});
  ui_->advance(0.1);
  EXPECT_TRUE(player_->waits().bufferingSpinner().isHidden());
  EXPECT_EQ(player_->moviePlayer()->playbackState(), MPMoviePlaybackStatePlaying);
}

TEST_F(MoviePlayerCourseModeTest, ACourseVideoPlayedToItsEndClosesThePlayer) {
  auto script = FakeMovieScript::movie(3);
  // The script has to be swapped before presenting, since the player opens its movie then. Five
  // seconds of clock cover the three of the movie and the closing after it.
  fakes_->setScript(std::move(script));
  present(courseRequest());
  ui_->advance(5);
  EXPECT_EQ(root_->presentedViewController(), nullptr);
}

// Back from a course video: its place goes into the play history under the course
// list's key, as for any own list.
TEST_F(MoviePlayerCourseModeTest, TheBackButtonLeavesTheCourseVideoInThePlayHistory) {
  present(courseRequest());
  ui_->advance(15);
  ASSERT_TRUE(playingBeyond(10));
  // Searches the player's subviews by type and keeps the first match, as the test goes through the
  // view tree to find the bar.
  MediaTopBar* found = nullptr;
  for (const auto& subview : player_->view()->subviews())
    if (auto* top = dynamic_cast<MediaTopBar*>(subview.get()); top && !found) found = top;
  ASSERT_NE(found, nullptr);
  MediaTopBar& bar = *found;
  // The controls may have faded during the 15 seconds, and the back button can only be tapped
  // while they show. The tap lands at a third of the height, on the picture and away from the
  // centre.
  if (bar.alpha() < 1) {
    ui_->tap(CGPointMake(player_->view()->bounds().size.width / 2, player_->view()->bounds().size.height / 3));
    ui_->advance(1);
  }
  ASSERT_EQ(bar.alpha(), 1) << "a tap shows the controls";
  // Takes the first button among the bar's subviews as the back button, so the test depends on the
  // bar adding that one before its others.
  UIButton* back = nullptr;
  for (const auto& subview : bar.subviews())
    if (auto* button = dynamic_cast<UIButton*>(subview.get()); button && !back) back = button;
  ASSERT_NE(back, nullptr);
  ui_->tap(*back);
  ui_->advance(1);
  EXPECT_EQ(root_->presentedViewController(), nullptr);
  fvVideoSqlite store;
  // The history key is the series id with "_webappVideo" after it: "obj-1" is stored as
  // "obj-1_webappVideo".
  ASSERT_TRUE(store.EnumTableOfPlayListWithSeriesID("obj-1_webappVideo"));
  ASSERT_EQ(store.arrayData.size(), 1u);
  EXPECT_EQ(store.arrayData.front()->m_video_id, "n-2");
  EXPECT_EQ(store.arrayData.front()->m_video_name, "二阶行列式");
  EXPECT_GE(store.arrayData.front()->m_current_playtime, 10);
}

TEST_F(MoviePlayerCourseModeTest, QuizzesShowAtTheirSecondOnceAndAgainOnlyAfterADrag) {
  // Two quizzes share second 5, the one at 6 has a type that is not shown, and the one at 9 lies
  // beyond the stretch played here.
  service_.onJson("/quiz", Json::array({courseQuizEntry(5, "单选题", "第一题"), courseQuizEntry(5, "判断题", "第二题"),
                                        courseQuizEntry(6, "填空题", "不显示"), courseQuizEntry(9, "单选题", "第三题")}));
  auto request = courseRequest();
  request.course.testPageURL = service_.url("/quiz");
  present(std::move(request));
  // All four entries are kept, the fill-in one included; that type is passed over when its second
  // comes, not when the list is read.
  ASSERT_TRUE(waitFor([&] { return player_->quizzes().testPageDataArray().size() == 4; }));
  ui_->advance(1);
  // At twice the pace the refresh ticks every half second and still meets second 5.
  player_->ResetMoviePlayerSpeed(2);
  // The period is one second divided by the speed, 1 / 2, so a tick still covers one second of the
  // movie.
  EXPECT_EQ(player_->clock().period(), 0.5);
  // From about second 1, three seconds at double speed would lead to about 7. The quizzes pause
  // the movie at 5 on the way.
  ui_->advance(3);
  auto shown = quizViews();
  ASSERT_EQ(shown.size(), 2u) << "both quizzes of second 5, the later on top";
  EXPECT_EQ(shown[1]->kind().name, std::string("TestPageJudgmentView"));
  EXPECT_EQ(player_->moviePlayer()->playbackState(), MPMoviePlaybackStatePaused);
  shot("chapter-study-player-quiz.png");
  // Answers are reported by the name of the quiz kind, the upper view first. Playback is expected
  // to go on once both views are gone.
  player_->quizzes().CorrectAnswerSelected("TestPageJudgmentView");
  player_->quizzes().CorrectAnswerSelected("TestPageSingleSelectingView");
  EXPECT_TRUE(quizViews().empty());
  EXPECT_EQ(player_->moviePlayer()->playbackState(), MPMoviePlaybackStatePlaying);
  // 1.5 seconds at double speed are 3 of the movie, from 5 to about 8.
  ui_->advance(1.5);  // past 6 (a fill-in quiz: never shown), before 9
  EXPECT_TRUE(quizViews().empty());
  // A drag back before 5 shows the quizzes of 5 again.
  auto& slider = *player_->controlView()->progressSlider();
  // Second 4 lies before the quizzes, so playing on crosses 5 again; two seconds at double speed
  // are enough for that.
  slider.setValue(4);
  player_->progressChanging();
  player_->progressChanged();
  ui_->advance(2);
  EXPECT_EQ(quizViews().size(), 2u);
}

TEST_F(MoviePlayerCourseModeTest, AQuizAddressThatDemandsACaptchaShowsItFirstThenPlaysWithoutQuizzes) {
  // The demand is held while the clock runs, as a busy machine's answer comes late.
  HeldAnswers held;
  // The demand comes as an object with the unlock fields, where a list of quizzes would be an
  // array.
  service_.on("/quiz", held.answeringJson(Json{{"unlock_form_path", service_.url("/unlock")},
                                               {"unlock_form_ucodename", "ucode"},
                                               {"verify_png_path", service_.url("/captcha.png")}}));
  auto request = courseRequest();
  request.course.testPageURL = service_.url("/quiz");
  present(std::move(request));
  // Makes sure the request is under way before the clock moves; otherwise the check that no page
  // shows yet would prove nothing about a late answer.
  ASSERT_TRUE(waitFor([&] { return !service_.requests().empty(); }));
  ui_->advance(1.5);
  EXPECT_EQ(player_->presentedViewController(), nullptr);
  held.release();
  // The page comes a moment of the clock's after the answer: the clock moves while
  // the answer is awaited.
  const auto shown = [&] { return player_->presentedViewController() != nullptr; };
  // The limit is in real time because the answer comes from a real thread. The loop alternates a
  // short run of the main loop with a step of the virtual clock: the first lets the answer in, the
  // second lets the page appear.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!shown() && std::chrono::steady_clock::now() < end) {
    RunLoop::main().runUntil(shown, 0.05);
    ui_->advance(0.05);
  }
  UIViewController* page = player_->presentedViewController();
  ASSERT_NE(page, nullptr);
  ui_->advance(1.5);  // the page's own appearing
  EXPECT_EQ(ScreenMakers::nameOf(*page), "VerificationCodeViewController");
  EXPECT_TRUE(fakes_->calls().empty()) << "nothing plays behind the captcha page";
  // Called directly, so no captcha has to be solved: the movie that was held back now starts.
  player_->reports().processVerify();  // what the page's close runs
  ui_->advance(1.5);
  EXPECT_TRUE(playingBeyond(0.5));
  EXPECT_TRUE(player_->quizzes().testPageDataArray().empty());
}

TEST_F(MoviePlayerCourseModeTest, AStoredSubtitleFileIsDrawnWithoutAskingTheService) {
  auto request = courseRequest();
  request.course.subTitlesMID = "mid-77";
  const std::string path = PlayerSubtitles::subtitleFilePath("mid-77");
  ASSERT_FALSE(path.empty());
  std::filesystem::create_directories(AppHome::tmpPath());
  // The stream is a temporary, so the file is written and closed by the end of this statement,
  // before the player looks for it. Its one cue runs from 0.5 to 30 seconds, which the 1.5 seconds
  // played below fall into.
  std::ofstream(path) << "1\n00:00:00,500 --> 00:00:30,000\n行列式的定义\n";
  EXPECT_EQ(PlayerSubtitles::subtitleFilePath("../x"), "") << "an id that is no file name";
  present(std::move(request));
  ASSERT_TRUE(waitFor([&] { return player_->subtitles().overlay() && player_->subtitles().overlay()->isShowing(); }));
  ui_->advance(1.5);
  EXPECT_EQ(player_->subtitles().overlay()->currentText(), "行列式的定义");
  // The request names no quiz address either, so a single request here would mean that the
  // subtitles were asked for.
  EXPECT_TRUE(service_.requests().empty());
  shot("chapter-study-player-subtitles.png");
  std::filesystem::remove(path);
}

TEST_F(MoviePlayerCourseModeTest, ALineSwitchGoesOnWhereItWasAtTheChosenSpeed) {
  auto request = courseRequest();
  const auto cdn = [](const std::string& line, const std::string& px, const std::string& url) {
    CdnInfo info;
    info.cdnLine = line;
    info.cdnPx = px;
    info.cdnUrl = url;
    return info;
  };
  // Line one has both definitions and line two only the standard one, while line three appears in
  // lineArray without an address. The first entry equals the address in courseRequest, which makes
  // line one the playing line.
  request.course.playCdnArray = {cdn("线路一", "标清", "http://127.0.0.1:9/line-a/sd.mp4"),
                                 cdn("线路二", "标清", "http://127.0.0.1:9/line-b/sd.mp4"),
                                 cdn("线路一", "高清", "http://127.0.0.1:9/line-a/hd.mp4")};
  request.course.lineArray = {"线路一", "线路二", "线路三"};
  request.course.pxArray = {"标清", "高清"};
  present(std::move(request));
  ui_->advance(1.5);
  ASSERT_FALSE(player_->cdnLists().cdnButton()->isHidden());
  EXPECT_EQ(player_->cdnLists().cdnButton()->currentTitle(), "线路一");
  // Moves far from the start, so that opening the new line at 0 could not pass for carrying on.
  player_->moviePlayer()->setCurrentPlaybackTime(198);
  ui_->advance(2.2);
  player_->cdnLists().showSpeedTable();
  // Row 2 of the speed table is double speed, which halves the refresh period to 0.5 and closes
  // the list.
  player_->cdnLists().didSelectRowAtIndexPath(*player_->cdnLists().speedTable(), NSIndexPath::indexPathForRow(2, 0));
  EXPECT_EQ(player_->clock().period(), 0.5);
  EXPECT_EQ(player_->cdnLists().speedButton()->currentTitle(), "2x");
  EXPECT_TRUE(player_->cdnLists().cdnListBackgroundView()->isHidden());

  // A line without an address in this definition switches nothing and stays open.
  player_->singleTouch();  // the top bar with the three buttons
  ui_->advance(0.6);
  player_->cdnLists().showLineTable();
  ui_->advance(0.1);
  // Rows follow lineArray, so row 0 is line one.
  auto* row = dynamic_cast<CdnVideoTableViewCell*>(
      player_->cdnLists().lineTable()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(row, nullptr);
  EXPECT_NE(row->markView().image(), nullptr) << "the playing line is marked";
  shot("chapter-study-player-lines.png");
  player_->cdnLists().didSelectRowAtIndexPath(*player_->cdnLists().lineTable(), NSIndexPath::indexPathForRow(2, 0));
  EXPECT_FALSE(player_->cdnLists().cdnListBackgroundView()->isHidden());
  // Only calls from this index on belong to the switch; the first opening and the earlier change
  // of speed lie before it.
  const auto before = fakes_->calls().size();
  player_->cdnLists().didSelectRowAtIndexPath(*player_->cdnLists().lineTable(), NSIndexPath::indexPathForRow(1, 0));
  EXPECT_TRUE(player_->cdnLists().cdnListBackgroundView()->isHidden());
  // Cut to whole seconds and read around the moment of the switch, hence the tolerance of 2.0
  // further down.
  const int64_t at = static_cast<int64_t>(player_->moviePlayer()->currentPlaybackTime());
  ui_->advance(0.6);
  const auto calls = fakes_->calls();
  ASSERT_GT(calls.size(), before);
  bool opened = false, rate = false;
  for (size_t i = before; i < calls.size(); ++i) {
    // rfind with position 0 tests for a prefix, and the space at its end makes sure the address is
    // complete. The start position is the text after the last space of the call.
    if (calls[i].rfind("open http://127.0.0.1:9/line-b/sd.mp4 ", 0) == 0) {
      opened = true;
      EXPECT_NEAR(std::stod(calls[i].substr(calls[i].rfind(' ') + 1)), static_cast<double>(at), 2.0);
    }
    // Counts only after the opening, because the new movie has to be given the speed again.
    if (opened && calls[i] == "rate 2") rate = true;
  }
  EXPECT_TRUE(opened) << "the new line at the place reached";
  EXPECT_TRUE(rate) << "the chosen speed holds on the new line";
  EXPECT_EQ(player_->cdnLists().cdnButton()->currentTitle(), "线路二");
}

}  // namespace
