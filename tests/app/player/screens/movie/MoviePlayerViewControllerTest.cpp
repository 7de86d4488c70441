// The video player on the fake movie backend against a loopback service: sources
// and their list requests, the play history, the controls and the download list.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/academic/data/records/recentPlayInfo.h"
#include "app/academic/data/records/videoInfo.h"
#include "app/academic/data/store/fvVideoSqlite.h"
#include "app/player/screens/download/DownloadManager.h"
#include "app/player/data/records/VideoLessonModel.h"
#include "app/player/screens/movie/MoviePlayerDownloadList.h"
#include "app/player/screens/movie/MoviePlayerEpisodes.h"
#include "app/player/screens/movie/MoviePlayerViewController.h"
#include "app/resource/data/records/ResVideoInfo.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/media/player/FakeMoviePlayerBackend.h"
#include "platform/media/player/MPMoviePlayerController.h"
#include "platform/net/Reachability.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"
#include "tests/support/VirtualClockTest.h"

namespace {

using Words = std::vector<std::string>;

// Fills in just what playing needs; the name is built from the id, so "2" becomes "第2讲". Download
// address, sizes and status keep their defaults until a test sets them.
std::shared_ptr<videoInfo> playerEpisode(const std::string& series, const std::string& id, const std::string& url) {
  auto video = std::make_shared<videoInfo>();
  video->m_series_id = series;
  video->m_video_id = id;
  video->m_video_name = "第" + id + "讲";
  video->m_m3u8_url = url;
  return video;
}

// Looks through the whole call log for an opening of the address at that whole second. It compares
// a prefix, so whatever the backend writes after the seconds does not matter: start 40 looks for
// the address followed by "40".
bool playerOpened(const Words& calls, const std::string& url, int start) {
  const std::string open = "open " + url + " " + std::to_string(start);
  for (const auto& call : calls)
    if (call.rfind(open, 0) == 0) return true;
  return false;
}

// A 16:9 picture: a sky over a range of hills.
std::shared_ptr<const PixelBuffer> playerLandscape() {
  auto pixels = std::make_shared<PixelBuffer>(*PixelBuffer::createUninitialized(320, 180));
  for (int y = 0; y < 180; ++y) {
    for (int x = 0; x < 320; ++x) {
      // The height of the ridge at this column: 110 give or take at most 35, so between 75 and
      // 145. Rows count downwards, which makes y > hill the ground below the ridge.
      const int hill = 110 + static_cast<int>(25 * std::sin(x / 40.0) + 10 * std::sin(x / 13.0));
      // Both gradients grow with y and stay below 256, so the channels can be packed further down
      // without masking. The sky runs from 90, 150 at the top row to 179, 209 in its formula for
      // the last one.
      uint32_t r = 90 + y / 2, g = 150 + y / 3, b = 225;
      if (y > hill) r = 40 + (y - hill) / 3, g = 95 + (y - hill) / 4, b = 60;
      pixels->row(y)[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
  }
  return pixels;
}

// Presents a player over an empty root screen and judges it from outside: by the requests the
// loopback service received, by the backend's call log with lines such as "seek 20", and by the
// controls. Lists are fetched off the main thread, so tests that need one go through waitForList.
class MoviePlayerViewControllerTest : public VirtualClockTest {
 protected:
  void SetUp() override {
    VirtualClockTest::SetUp();
    home_ = std::make_unique<StoreTestHome>();
    // Points the host settings at the loopback service and adds the two hosts the episode requests
    // read under their own parent key, so that list requests end up where the test can answer and
    // count them.
    Json hosts = SettingsOverride::serviceHostsAt(service_.baseUrl());
    hosts[MoviePlayerEpisodes::kSettingsParentKey] = {{MoviePlayerEpisodes::kVideoCatalogueHostKey, service_.baseUrl()},
                                                      {MoviePlayerEpisodes::kMobileApiHostKey, service_.baseUrl()}};
    settings_ = std::make_unique<SettingsOverride>(hosts, std::vector<std::string>{"images"});
    fakes_ = std::make_unique<FakeMoviePlayerBackends>(FakeMovieScript::movie(300));
    // Fixes the network state to Wi-Fi so that results do not depend on the machine's connection.
    // The refresh makes the shared object take up the new source at once.
    Reachability::shared().setSource([] { return Reachability::ReachableViaWiFi; });
    Reachability::shared().refresh();
    ui_ = std::make_unique<UIDriver>();
    root_ = std::make_shared<UIViewController>();
    ui_->window().setRootViewController(root_);
  }
  // Closes alerts first, then ends the player while its window, backends and store still exist.
  // The download manager is shared by the process and is reset before the home it was used with
  // goes away.
  void TearDown() override {
    while (UIAlertView::visibleAlert()) UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
    if (player_) player_->worksToDoBeforeGoback();
    player_.reset();
    DownloadManager::sharedManager().resetForTests();
    ui_.reset();
    fakes_.reset();
    settings_.reset();
    home_.reset();
    VirtualClockTest::TearDown();
  }

  // Replaces player_, so a test that presents several times has to close the earlier player first,
  // as the loop over bad answers does with goBack.
  std::shared_ptr<MoviePlayerViewController> present(MoviePlayerRequest request) {
    player_ = std::make_shared<MoviePlayerViewController>(std::move(request));
    root_->presentViewController(player_, false);
    ui_->advance(0.1);
    return player_;
  }
  // Waits for the list step's answer (a request off the main thread).
  void waitForList() {
    // Either outcome ends the wait: an alert for a failed list or entries for a good one. An
    // ASSERT in a helper leaves only the helper, so the calling test goes on to its own checks
    // after a timeout.
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] { return UIAlertView::visibleAlert() != nullptr || !player_->videoListData().empty(); }));
    // The list alone does not start anything yet; the second of clock gives the player time to
    // open the movie or settle on the alert.
    ui_->advance(1);
  }
  // Empty when no alert shows, so a test can compare with "" to state that nothing failed.
  std::string alertMessage() const {
    auto* alert = UIAlertView::visibleAlert();
    return alert ? alert->message() : "";
  }
  std::string url(const std::string& path) const { return service_.url(path); }
  // A request that comes with its episodes. hasGetVideoListAlready spares the list request, so
  // such a test may go on without waitForList.
  static MoviePlayerRequest ownList(std::vector<std::shared_ptr<videoInfo>> videos) {
    MoviePlayerRequest request;
    request.videoListData = std::move(videos);
    request.hasGetVideoListAlready = true;
    request.videoSource = MoviePlayerRequest::kResourceVideo;
    return request;
  }
  std::vector<std::shared_ptr<videoInfo>> threeEpisodes() const {
    return {playerEpisode("S1", "v1", url("/v/1.m3u8")), playerEpisode("S1", "v2", url("/v/2.m3u8")),
            playerEpisode("S1", "v3", url("/v/3.m3u8"))};
  }
  // Plants a row of the play history before a player exists, creating the database and its table
  // when needed. The key is the stored form with its suffix, such as "S1_webappVideo", not the
  // bare series id.
  static void saveHistory(const std::string& key, const std::string& video, int position) {
    recentPlayInfo row;
    row.m_series_id = key;
    row.m_video_id = video;
    row.m_current_playtime = position;
    fvVideoSqlite store;
    ASSERT_TRUE(store.createFVVideoSqlite());
    ASSERT_TRUE(store.createTablePlayList());
    ASSERT_TRUE(store.saveInforToPlayList(row));
  }

  // SetUp reads its base address, so it has to exist before SetUp runs. As the first member it is
  // also destroyed last.
  FakeService service_;
  std::unique_ptr<StoreTestHome> home_;
  std::unique_ptr<SettingsOverride> settings_;
  std::unique_ptr<FakeMoviePlayerBackends> fakes_;
  std::unique_ptr<UIDriver> ui_;
  std::shared_ptr<UIViewController> root_;
  std::shared_ptr<MoviePlayerViewController> player_;
};

TEST(MoviePlayerTimeTextTest, MinutesBelowAnHourAndHoursFromOneHourOn) {
  // The pairs sit on the edges: 3599 is the last value without hours and 3600 the first with them.
  // Hours are not padded, minutes and seconds are: 36061 is 10 * 3600 + 61, hence "10:01:01".
  const std::pair<int64_t, const char*> cases[] = {
      {0, "00:00"}, {61, "01:01"}, {3599, "59:59"}, {3600, "1:00:00"}, {36061, "10:01:01"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(MediaPlayerControlView::formatTimeOfSeconds(seconds), text) << seconds;
}

TEST_F(MoviePlayerViewControllerTest, ASourceOfAnotherSiteTypeAsksNothingAndShowsTheFailure) {
  MoviePlayerRequest request;
  request.rssSiteInfo = std::make_shared<rssSiteInfo>();
  request.rssSiteInfo->siteUUID = "7301";
  // The type alone decides here: with a newspaper site the player gives up before any request goes
  // out, which the empty request list below confirms.
  request.rssSiteInfo->siteType = rssSiteInfo::kNewspaper;
  present(std::move(request));
  waitForList();
  EXPECT_EQ(alertMessage(), MoviePlayerViewController::kListFailedMessage);
  EXPECT_TRUE(service_.requests().empty());
  EXPECT_TRUE(fakes_->calls().empty());
  EXPECT_FALSE(player_->sidePanel().listButton()->isEnabled());
}

TEST_F(MoviePlayerViewControllerTest, AVideoSourceTheServiceRefusesShowsTheFailure) {
  // A refusal arrives as a normal answer with result 0. Its own message is not passed on; the
  // alert shows the player's fixed text.
  service_.onJson("/apis/scribe/getScribeVideoItems", Json{{"result", 0}, {"msg", "您没有订阅这个视频"}});
  MoviePlayerRequest request;
  request.rssSiteInfo = std::make_shared<rssSiteInfo>();
  request.rssSiteInfo->siteUUID = "7302";
  request.rssSiteInfo->siteType = rssSiteInfo::kVideo;
  present(std::move(request));
  waitForList();
  const auto asked = service_.lastRequest("/apis/scribe/getScribeVideoItems");
  EXPECT_EQ(asked.queryValue("rzid"), "7302");
  EXPECT_EQ(asked.queryValue("pagesize"), "32767");
  EXPECT_EQ(alertMessage(), MoviePlayerViewController::kListFailedMessage);
  EXPECT_TRUE(fakes_->calls().empty());
}

TEST_F(MoviePlayerViewControllerTest, AResourceEpisodeWithoutAnHlsAddressPlaysItsMp4) {
  // The HLS address is present but empty, which has to count as missing so that the MP4 one is
  // used.
  service_.onJson("/items", Json{{"result", 1},
                                 {"videolist", Json::array({{{"title", "一"}, {"videoid", "r1"}, {"videopathm3u8", ""},
                                                             {"videopathmp4", url("/v/r1.mp4")}}})}});
  MoviePlayerRequest request;
  request.resVideoInfo = std::make_shared<ResVideoInfo>();
  request.resVideoInfo->seriesid = "R";
  // The record carries its details as JSON text. The address to ask for the episodes is read from
  // it, and its title ends up as the series name of the episode.
  request.resVideoInfo->jsonContent = Json{{"title", "资源"}, {"seriesid", "R"}, {"videoItemUrl", url("/items")}}.dump();
  request.videoSource = MoviePlayerRequest::kResourceVideo;
  present(std::move(request));
  waitForList();
  EXPECT_EQ(alertMessage(), "");
  EXPECT_TRUE(playerOpened(fakes_->calls(), url("/v/r1.mp4"), 0)) << testing::PrintToString(fakes_->calls());
  EXPECT_EQ(player_->currVideoInfo()->m_series_name, "资源");
}

TEST_F(MoviePlayerViewControllerTest, BadListAnswersEndInTheFailureAndNothingPlays) {
  // Four ways for a list to be unusable: a body that does not parse, a refusal, an answer without
  // the list, and an HTTP error. They share one outcome, so a new kind of bad answer only needs a
  // row here.
  const std::pair<const char*, FakeService::Answer> answers[] = {
      {"not JSON", {200, "<html>", "text/html"}},
      {"result 0", {200, R"({"result":0,"videolist":[]})", "application/json"}},
      {"no list", {200, R"({"result":1})", "application/json"}},
      {"404", {404, "", "text/plain"}},
  };
  for (const auto& [name, answer] : answers) {
    SCOPED_TRACE(name);
    service_.on("/items", answer);
    MoviePlayerRequest request;
    request.resVideoInfo = std::make_shared<ResVideoInfo>();
    request.resVideoInfo->jsonContent = Json{{"videoItemUrl", url("/items")}}.dump();
    present(std::move(request));
    waitForList();
    EXPECT_EQ(alertMessage(), MoviePlayerViewController::kListFailedMessage);
    // The backends are shared by the rounds, so the log staying empty speaks for the earlier
    // rounds as well.
    EXPECT_TRUE(fakes_->calls().empty());
    while (UIAlertView::visibleAlert()) UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
    // The root screen has to be free again before the next round presents its player, and the
    // second of clock lets the closing finish.
    player_->goBack();
    ui_->advance(1);
  }
  // Episodes without an address: the list stands, nothing starts, the loading view stays.
  service_.onJson("/items", Json{{"result", 1}, {"videolist", Json::array({{{"title", "一"}, {"videoid", "r1"}}})}});
  MoviePlayerRequest request;
  request.resVideoInfo = std::make_shared<ResVideoInfo>();
  request.resVideoInfo->jsonContent = Json{{"videoItemUrl", url("/items")}}.dump();
  present(std::move(request));
  waitForList();
  EXPECT_EQ(alertMessage(), "");
  // One entry without an address is still a valid list, hence no alert. The visible loading view
  // is what tells this state from a failure.
  EXPECT_EQ(player_->videoListData().size(), 1u);
  EXPECT_TRUE(fakes_->calls().empty());
  EXPECT_FALSE(player_->waits().loadingView()->isHidden());
}

TEST_F(MoviePlayerViewControllerTest, AnOwnListResumesTheSecondEpisodeFromItsHistoryRow) {
  // The row names the second episode at 40 seconds. The player finds it under the series id plus
  // suffix and starts with v2 instead of the first entry; index counts from 0, so it is 1.
  saveHistory("S1_webappVideo", "v2", 40);
  present(ownList(threeEpisodes()));
  ui_->advance(1);
  EXPECT_TRUE(playerOpened(fakes_->calls(), url("/v/2.m3u8"), 40)) << testing::PrintToString(fakes_->calls());
  EXPECT_EQ(player_->currVideoInfo()->index, 1);
}

TEST_F(MoviePlayerViewControllerTest, ALessonOpenedAtAPositionAsksItsListAndStartsThere) {
  service_.onJson("/apis/video/videoVo.jspx",
                  Json{{"result", 1},
                       {"msg", {{"video", {{"videoid", "L9"}, {"videoname", "诗词"}, {"summary", "唐诗"}}},
                                {"itemList", Json::array({{{"rzid", "a"}, {"itemname", "一"}, {"muepath", url("/v/a.m3u8")}},
                                                          {{"rzid", "b"}, {"itemname", "二"}, {"muepath", url("/v/b.m3u8")}}})}}}});
  MoviePlayerRequest request;
  request.openClassInfo = std::make_shared<VideoLessonModel>();
  request.openClassInfo->lessonID = "L9";
  // The wanted episode is known only by its id and has no address. The fetched list supplies the
  // address for "b", while the 125 seconds set below have to survive the exchange of the record.
  request.currVideoInfo = playerEpisode("L9", "b", "");
  request.currVideoInfo->m_current_playtime = 125;
  request.canDownload = true;
  fakes_->setScript(FakeMovieScript::movie(300));
  present(std::move(request));
  waitForList();
  EXPECT_EQ(service_.lastRequest("/apis/video/videoVo.jspx").queryValue("rzid"), "L9");
  EXPECT_TRUE(playerOpened(fakes_->calls(), url("/v/b.m3u8"), 125)) << testing::PrintToString(fakes_->calls());
  EXPECT_EQ(player_->currVideoInfo()->index, 1);
}

TEST_F(MoviePlayerViewControllerTest, LeavingWithAFullHistoryKeepsTwentyOneRowsAndThisSeriesPosition) {
  // Fills the history with 21 rows, old0 being the first one saved. Leaving the player adds one
  // for S1, and the count has to stay at 21, so old0 gives way.
  for (int i = 0; i < 21; ++i) saveHistory("old" + std::to_string(i), "x" + std::to_string(i), 1);
  present(ownList(threeEpisodes()));
  // Twelve seconds leave room for the start of playback and still bring the position to at least
  // 10.
  ui_->advance(12);
  player_->goBack();
  ui_->advance(1);
  fvVideoSqlite store;
  EXPECT_EQ(store.countInTable(fvVideoSqlite::kPlayListTable), 21);
  ASSERT_TRUE(store.EnumTableOfPlayListWithSeriesID("S1_webappVideo"));
  ASSERT_EQ(store.arrayData.size(), 1u);
  EXPECT_GE(store.arrayData.front()->m_current_playtime, 10);
  // Holds in both cases in which old0 is gone: the query fails, or it succeeds without a row.
  EXPECT_FALSE(store.EnumTableOfPlayListWithSeriesID("old0") && !store.arrayData.empty());
}

TEST_F(MoviePlayerViewControllerTest, TheControlsSeekPauseAndAdvanceThroughTheList) {
  present(ownList(threeEpisodes()));
  ui_->advance(3);
  auto& slider = *player_->controlView()->progressSlider();
  // The slider counts in seconds of the movie, so its maximum is the length from the script.
  EXPECT_EQ(slider.maximumValue(), 300);
  EXPECT_EQ(player_->controlView()->currTimeLable()->text(), "00:02");

  // Released at 0: no seek.
  const auto before = fakes_->calls().size();
  // Remembers the length of the log so that only calls caused by the release at 0 are searched for
  // a seek.
  slider.setValue(0);
  player_->progressChanged();
  for (size_t i = before; i < fakes_->calls().size(); ++i) EXPECT_NE(fakes_->calls()[i].rfind("seek", 0), 0u);
  slider.setValue(20);
  player_->progressChanged();
  // The release is passed on at once: the seek is already the last call before the clock moves
  // again.
  EXPECT_EQ(fakes_->calls().back(), "seek 20");
  ui_->advance(1);

  // Going inactive pauses and shows the overlay.
  NSNotificationCenter::defaultCenter().postNotificationName(MoviePlayerViewController::kMediaShouldNotPlay);
  EXPECT_EQ(player_->moviePlayer()->playbackState(), MPMoviePlaybackStatePaused);
  EXPECT_FALSE(player_->waits().playOverlay()->isHidden());
  // The same action serves both ways; from the paused state it plays on and takes the overlay
  // away.
  player_->goPlayOrPause();
  EXPECT_TRUE(player_->waits().playOverlay()->isHidden());

  // The last episode ends and the first one starts.
  fakes_->setScript(FakeMovieScript::movie(30));
  // Picks the third episode as a tap on its row would. It is opened after the script was changed,
  // so it runs for 30 seconds.
  player_->sidePanel().episodeList().didSelectedCellItemAtIndex(NSIndexPath::indexPathForRow(2, 0), mediaTableCell::kEpisodeRow, 0);
  ui_->advance(2);
  ASSERT_EQ(player_->currVideoInfo()->index, 2);
  // Together with the 2 seconds before, 33 have passed, more than the 30 of the movie. After index
  // 2 the list goes back to index 0 instead of closing the player.
  ui_->advance(31);
  EXPECT_EQ(player_->currVideoInfo()->index, 0);
  EXPECT_TRUE(playerOpened(fakes_->calls(), url("/v/1.m3u8"), 0));
}

// A movie that fails: the alert lies across the turned window, as the Part names it,
// and answers a tap on its button; the back arrow under it answers after that.
TEST_F(MoviePlayerViewControllerTest, APlaybackErrorAlertLiesAcrossTheLandscapeWindowAndAnswersTaps) {
  FakeMovieScript script = FakeMovieScript::movie(300);
  // The failure comes half a second into the movie, well within the 2 seconds of clock below, and
  // its text has to reach the alert unchanged.
  script.events.push_back({0.5, FakeMovieScript::Event::Error, 0, 0, "无法播放该视频：读不到视频数据"});
  fakes_->setScript(script);
  present(ownList(threeEpisodes()));
  ui_->advance(2);
  UIWindow& window = ui_->window();
  ASSERT_GT(window.bounds().size.width, window.bounds().size.height) << "the player turns the window";
  auto* alert = UIAlertView::visibleAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), "Error");
  EXPECT_EQ(alert->message(), "无法播放该视频：读不到视频数据");
  ASSERT_EQ(alert->numberOfButtons(), 1);
  EXPECT_EQ(alert->buttonTitleAtIndex(0), "OK");
  UIButton& ok = *alert->buttonAtIndex(0);
  // Converting to a null view gives coordinates in the alert's own window. That is why the button
  // is compared with a rectangle at the origin and not with the window's frame.
  const CGRect button = ok.convertRectToView(ok.bounds(), nullptr);
  const CGRect turned = alert->window()->frame();
  EXPECT_TRUE(CGRectContainsRect(window.frame(), turned)) << "the alert's window lies on the player's";
  EXPECT_TRUE(CGRectContainsRect(CGRectMake(0, 0, turned.size.width, turned.size.height), button)) << "its button on screen";

  ui_->tap(ok);
  ui_->advance(1);
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr) << "the tap closed it";
  // Confirming the error closes only the alert. The player stays until the viewer leaves it.
  ASSERT_EQ(root_->presentedViewController(), player_.get());
  if (player_->controlsHidden()) {  // faded out once the movie could play: a tap brings them
    ui_->tap(CGPointMake(280, 160));
    ui_->advance(1);
  }
  ASSERT_FALSE(player_->controlsHidden());
  ui_->tap(CGPointMake(40, 42));  // the back arrow at the top left
  ui_->advance(1);
  EXPECT_EQ(root_->presentedViewController(), nullptr) << "the back arrow answers";
}

TEST_F(MoviePlayerViewControllerTest, ADownloadedEpisodePlaysFromItsFile) {
  auto episodes = threeEpisodes();
  // The name of a finished download is the series id, a hyphen and the video id. The file is
  // enough: no status is set on the episode, and its five bytes serve because the fake backend
  // does not decode them.
  const std::string file = DownloadManager::destinationPath() + "/S1-v1.mp4";
  std::ofstream(file) << "movie";
  present(ownList(episodes));
  ui_->advance(1);
  EXPECT_TRUE(playerOpened(fakes_->calls(), "file://" + file, 0)) << testing::PrintToString(fakes_->calls());
}

TEST_F(MoviePlayerViewControllerTest, MarkedEpisodesStartWithOneButtonAndTheMarksGo) {
  service_.on("/d", FakeService::Answer{200, std::string(1000, 'x'), "video/mp4"});
  auto episodes = threeEpisodes();
  // The episodes may share one address because their files are told apart by series and video id.
  for (auto& video : episodes) video->m_download_url = url("/d");
  MoviePlayerRequest request = ownList(episodes);
  request.canDownload = true;
  present(std::move(request));
  ui_->advance(1);
  ASSERT_TRUE(player_->controlsHidden());
  ui_->tap(CGPointMake(200, 160));  // the picture: the controls come back
  ui_->advance(1);
  ui_->tap(*player_->sidePanel().downloadButton());
  ui_->advance(1);
  auto list = player_->sidePanel().downloadList();
  ASSERT_FALSE(list->view()->isHidden());
  // A tap on a row marks it and a second tap takes the mark away, so the button counts 3 here and
  // 2 after row 1 is tapped again.
  for (int row : {0, 1, 2}) list->didSelectedCellItemAtIndex(NSIndexPath::indexPathForRow(row, 0), mediaTableCell::kDownloadRow, 0);
  EXPECT_EQ(list->indicateButton()->currentTitle(), "下载(3)");
  list->didSelectedCellItemAtIndex(NSIndexPath::indexPathForRow(1, 0), mediaTableCell::kDownloadRow, 0);
  EXPECT_EQ(list->indicateButton()->currentTitle(), "下载(2)");
  ASSERT_TRUE(list->indicateButton()->isEnabled());
  ui_->tap(*list->indicateButton());
  // Starting uses up the marks: the count drops to 0 and the button is disabled, so a second tap
  // cannot start the same episodes again.
  EXPECT_EQ(list->indicateButton()->currentTitle(), "下载(0)");
  EXPECT_FALSE(list->indicateButton()->isEnabled());
  // The two marked episodes are at status 1, which is set as soon as they are started, before any
  // data has come. The unmarked one keeps 0.
  EXPECT_EQ(episodes[0]->m_download_status, 1);
  EXPECT_EQ(episodes[1]->m_download_status, 0);
  EXPECT_EQ(episodes[2]->m_download_status, 1);
  // The queue is gone once the last transfer has ended. The data comes from real threads, so this
  // waits on the main loop and not on the virtual clock.
  EXPECT_TRUE(RunLoop::main().runUntil([] { return !DownloadManager::sharedManager().queue(); }, 20));
  EXPECT_TRUE(std::filesystem::exists(DownloadManager::destinationPath() + "/S1-v3.mp4"));
}

TEST_F(MoviePlayerViewControllerTest, ADownloadLeftByAnEarlierRunShowsPausedAndATapResumesIt) {
  const std::string body(100000, 'v');
  FakeService::Answer file{200, body, "video/mp4"};
  // Lets the service answer a request for part of the file with just that part, which resuming
  // relies on.
  file.honourRange = true;
  service_.on("/d/b.mp4", file);
  service_.onJson("/apis/video/videoVo.jspx",
                  Json{{"result", 1},
                       {"msg", {{"video", {{"videoid", "L9"}, {"videoname", "诗词"}}},
                                {"itemList", Json::array({{{"rzid", "b"}, {"itemname", "二"}, {"muepath", url("/v/b.m3u8")},
                                                           {"mpepath", url("/d/b.mp4")}}})}}}});
  auto left = playerEpisode("L9", "b", url("/v/b.m3u8"));
  left->m_download_url = url("/d/b.mp4");
  // Status 1 with 40000 of 100000 bytes is what a run leaves behind when it ends in the middle of
  // a download.
  left->m_download_status = 1;
  left->m_downloaded_size = 40000;
  left->m_total_size = 100000;
  fvVideoSqlite store;
  ASSERT_TRUE(store.createFVVideoSqlite());
  ASSERT_TRUE(store.createLocalVideoTable());
  // Adds the row first, since the total size and the status are then written to it by separate
  // updates.
  ASSERT_TRUE(store.addToLocalVideos({left}));
  ASSERT_TRUE(store.updateVideoTotalSize(*left));
  ASSERT_TRUE(store.updateVideoDownloadStatus(*left));
  // The partial file has to match the record: same name pattern, and exactly the first 40000
  // bytes, so that the rest can be appended.
  std::ofstream(DownloadManager::temporaryPath() + "/L9-b.mp4") << body.substr(0, 40000);

  MoviePlayerRequest request;
  request.openClassInfo = std::make_shared<VideoLessonModel>();
  request.openClassInfo->lessonID = "L9";
  request.canDownload = true;
  present(std::move(request));
  waitForList();
  const auto& episode = player_->videoListData().front();
  EXPECT_EQ(episode->m_download_status, 2) << "no request in the queue: paused";
  EXPECT_EQ(episode->m_downloaded_size, 40000);
  // A tap on a paused row goes on with the download straight away, without a mark or the start
  // button.
  player_->sidePanel().downloadList()->didSelectedCellItemAtIndex(NSIndexPath::indexPathForRow(0, 0), mediaTableCell::kDownloadRow, 0);
  EXPECT_EQ(episode->m_download_status, 1);
  ASSERT_TRUE(RunLoop::main().runUntil([] { return !DownloadManager::sharedManager().queue(); }, 20));
  // Asks from byte 40000 on, the first one not yet stored. The remaining 60000 complete the file
  // to the 100000 checked below.
  EXPECT_EQ(service_.lastRequest("/d/b.mp4").header("Range"), "bytes=40000-");
  EXPECT_EQ(std::filesystem::file_size(DownloadManager::destinationPath() + "/L9-b.mp4"), 100000u);
}

TEST_F(MoviePlayerViewControllerTest, ScreenshotsOfThePlayingPictureAndItsPanels) {
  FakeMovieScript script = FakeMovieScript::movie(1500);
  script.picture = playerLandscape();
  fakes_->setScript(script);
  std::vector<std::shared_ptr<videoInfo>> episodes;
  const char* names[] = {"第一讲 诗经与楚辞", "第二讲 汉魏乐府", "第三讲 盛唐气象", "第四讲 宋词婉约与豪放", "第五讲 元曲小令"};
  for (int i = 0; i < 5; ++i) {
    auto video = playerEpisode("P", std::to_string(i + 1), url("/v/p.m3u8"));
    video->m_video_name = names[i];
    video->m_download_url = url("/d");
    episodes.push_back(video);
  }
  // Gives the rows different looks for the screenshot: one at status 3, one paused at 40 of 100,
  // and the others untouched.
  episodes[1]->m_download_status = 3;
  episodes[2]->m_download_status = 2;
  episodes[2]->m_downloaded_size = 40;
  episodes[2]->m_total_size = 100;
  MoviePlayerRequest request = ownList(episodes);
  request.canDownload = true;
  request.courseIntroduce = "课程简介：\n从先秦到元代，细读中国古典诗词的名篇。\n讲师简介：\n周明远，中文系教授。";
  present(std::move(request));
  // Runs past the first minute so that the time label shows minutes as well. The controls have
  // faded by then, which is why a tap on the picture follows.
  ui_->advance(62);
  ui_->tap(CGPointMake(200, 160));
  ui_->advance(1);
  EXPECT_FALSE(player_->controlsHidden());
  // The script's 1500 seconds are 25 minutes.
  EXPECT_EQ(player_->controlView()->maxTimeLable()->text(), "25:00");
  EXPECT_TRUE(ui_->screenshot(screenshotPath("player-playing.png")));

  ui_->tap(*player_->sidePanel().listButton());
  ui_->advance(1);
  EXPECT_FALSE(player_->sidePanel().episodeTable()->isHidden());
  EXPECT_TRUE(ui_->screenshot(screenshotPath("player-episodes.png")));

  ui_->tap(*player_->sidePanel().downloadButton());
  ui_->advance(1);
  // Rows 3 and 4 are episodes without any download so far, so both can be marked and the button
  // counts 2.
  player_->sidePanel().downloadList()->didSelectedCellItemAtIndex(NSIndexPath::indexPathForRow(3, 0), mediaTableCell::kDownloadRow, 0);
  player_->sidePanel().downloadList()->didSelectedCellItemAtIndex(NSIndexPath::indexPathForRow(4, 0), mediaTableCell::kDownloadRow, 0);
  EXPECT_EQ(player_->sidePanel().downloadList()->indicateButton()->currentTitle(), "下载(2)");
  EXPECT_TRUE(ui_->screenshot(screenshotPath("player-download-list.png")));

  // A tap on the picture slides the panel out and hides the controls; another shows them.
  ui_->tap(CGPointMake(100, 160));
  ui_->advance(1);
  EXPECT_TRUE(player_->sidePanel().sidePanel()->isHidden());
  EXPECT_TRUE(player_->controlsHidden());
  ui_->tap(CGPointMake(100, 160));
  ui_->advance(1);
  EXPECT_FALSE(player_->controlsHidden());
}

}  // namespace
