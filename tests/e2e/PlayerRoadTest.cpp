#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <string>

#include "app/academic/data/records/recentPlayInfo.h"
#include "app/academic/data/records/videoInfo.h"
#include "app/account/screens/AccountScreens.h"
#include "app/foundation/state/AppState.h"
#include "app/academic/data/store/fvVideoSqlite.h"
#include "app/openclass/screens/OpenClassRootController.h"
#include "app/openclass/screens/OpenClassScreens.h"
#include "app/openclass/screens/RecommendedVideoController.h"
#include "app/openclass/screens/VideoLessonCell.h"
#include "app/openclass/screens/VideoLessonController.h"
#include "app/openclass/screens/VideoPlayHistoryController.h"
#include "app/openclass/screens/VideoHistoryCell.h"
#include "app/openclass/screens/VideoSearchController.h"
#include "app/academic/screens/search/academicSearchbar.h"
#include "app/player/screens/audio/AudioPlayerViewController.h"
#include "app/player/screens/movie/MoviePlayerViewController.h"
#include "app/player/screens/movie/PlayerScreens.h"
#include "app/resource/screens/MediaShelfViewController.h"
#include "app/resource/screens/ResourceScreens.h"
#include "app/resource/data/records/MediaShelfRequest.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/shell/StartScreen.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UINavigationViewController.h"
#include "platform/core/Clock.h"
#include "platform/core/HtmlEntities.h"
#include "platform/core/RunLoop.h"
#include "platform/media/player/MPMoviePlayerController.h"
#include "platform/media/player/MoviePlayerBackend.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "tests/e2e/HomePageItem.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/RoadMovieBackend.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

// The video player from the media shelf of videos (what the home tab's "视频" opens)
// against the local service, playing the sample videos on GStreamer: the demo
// account's video source plays its first episode (the HLS sample), the second is
// started from the episode list and paused, and after leaving, the source opens on
// the second episode at the place it was left.
class PlayerRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    // The service serves the sample videos from the build's books folder; without
    // them no episode ever plays.
    const std::filesystem::path videos = std::filesystem::path(e2eEnvironment("QM_SERVICE_BOOKS")) / "videos";
    ASSERT_TRUE(std::filesystem::exists(videos / "sample.mp4") && std::filesystem::exists(videos / "hls/index.m3u8"))
        << "no sample videos in " << videos << ": build the target media_fixtures";
    session_ = std::make_unique<ServiceSession>("qm-e2e-player");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    ResourceScreens::install();
    PlayerScreens::install();
    const std::string service = "http://127.0.0.1:" + std::to_string(session_->service().port());
    MPMoviePlayerController::setBackendFactory([service, place = place_](MoviePlayerBackendClient& client) {
      return std::make_unique<RoadMovieBackend>(client, service, place);
    });
  }
  void TearDown() override {
    client_.quit();
    ui_.reset();
    Clock::useReal();
    MPMoviePlayerController::resetBackendFactory();
    ScreenMakers::removeMaker(MoviePlayerRequest::kScreen);
    ScreenMakers::removeMaker(PlayerScreens::kVideoDownloadController);
    ScreenMakers::removeMaker(AudioPlayerViewController::kScreenName);
    for (const char* name : {OpenClassRootController::kScreenName, RecommendedVideoController::kScreenName,
                             VideoLessonController::kScreenName, VideoPlayHistoryController::kScreenName,
                             ScreenMakers::kHomepage})
      ScreenMakers::removeMaker(name);
    session_.reset();
  }

  AudioPlayerViewController* presentedAudioPlayer() const {
    UIViewController* shown = &client_.root();
    while (shown && shown->presentedViewController()) shown = shown->presentedViewController();
    return dynamic_cast<AudioPlayerViewController*>(shown);
  }
  MoviePlayerViewController* presentedPlayer() const {
    UIViewController* shown = &client_.root();
    while (shown && shown->presentedViewController()) shown = shown->presentedViewController();
    return dynamic_cast<MoviePlayerViewController*>(shown);
  }
  // Playing past `seconds`, with a frame of the movie in its picture: the picture is
  // black until the first frame comes, which can be after the playing has begun.
  static bool playingBeyond(MoviePlayerViewController& player, double seconds) {
    return player.moviePlayer()->playbackState() == MPMoviePlaybackStatePlaying &&
           player.moviePlayer()->currentPlaybackTime() > seconds && showsAFrame(*player.moviePlayer());
  }
  static bool showsAFrame(MPMoviePlayerController& movie) {
    for (const auto& child : movie.view()->subviews())
      if (const auto* picture = dynamic_cast<const UIImageView*>(child.get()); picture && picture->image()) return true;
    return false;
  }
  // The control bar tells where the playing has come and how long the episode is:
  // its refresh (each second of the clock) has run since the playing got past 0 s.
  static bool tellsItsTime(MoviePlayerViewController& player) {
    const MediaPlayerControlView& bar = *player.controlView();
    return bar.currTimeLable()->text() != "00:00" && bar.maxTimeLable()->text() != "00:00";
  }
  // Opens the source's tile as a tap on it does (the shelf's selection of its index).
  void openSource(const std::string& source) {
    auto* shelf = dynamic_cast<MediaShelfViewController*>(client_.delegate()->navHomepage()->topViewController());
    ASSERT_NE(shelf, nullptr);
    const auto names = shelf->names();
    const auto found = std::find(names.begin(), names.end(), source);
    ASSERT_NE(found, names.end());
    shelf->didSelectedItem(found - names.begin());
  }
  void shot(const std::string& name) {
    awaitRoadPictureContent();
    const std::string path = screenshotPath(name, "main-road");
    EXPECT_TRUE(ui_->screenshot(path) && checkRoadPicture(path, path));
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
  std::optional<UIDriver> ui_;
  std::shared_ptr<RoadMoviePlace> place_ = std::make_shared<RoadMoviePlace>();
};

}  // namespace

TEST_F(PlayerRoad, AVideoSourcePlaysOnGStreamerAndReopensWhereItWasLeft) {
  // The driver first (it starts the application afresh), then the client in it.
  ui_.emplace();
  UIDriver& ui = *ui_;
  // The virtual clock starts on the roads' date, which the service tells too.
  Clock::setVirtual(kRoadClockStart);
  ASSERT_TRUE(client_.launch());
  ui.driveWindow(client_.delegate()->mainWindow());
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  client_.root().dismissUserStartView();
  const auto closeAlerts = [] {
    while (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
  };
  // What the home tab's "视频" item opens (showMediaShelfWithType(2)), on the first tab.
  ASSERT_TRUE(StartScreen::open(*client_.delegate(), MediaShelfRequest::kScreen, MediaShelfRequest{2}.toJson()));
  const std::string source = "名师讲堂：宋词选读";
  ASSERT_TRUE(e2eAwait(ui, [&] { return ui.findView(source) != nullptr; }, 30)) << ui.dumpTree();
  closeAlerts();
  openSource(source);

  // The source's episodes from the service; the first, the HLS sample, plays.
  MoviePlayerViewController* player = nullptr;
  ASSERT_TRUE(e2eAwait(ui, [&] { return (player = presentedPlayer()) && playingBeyond(*player, 0.5); }, 60))
      << ui.dumpTree();
  ASSERT_EQ(player->videoListData().size(), 3u);
  EXPECT_EQ(player->currVideoInfo()->index, 0);
  EXPECT_EQ(player->moviePlayer()->contentURL(), "http://content.client.test/videos/hls/index.m3u8");
  EXPECT_EQ(ui.window().bounds().size, CGSizeMake(568, 320)) << "the player turns the window to landscape";
  closeAlerts();
  shot("player-playing.png");

  // The episode list, and its second episode.
  ui.tap(CGPointMake(200, 160));
  ui.advance(0.6);
  ui.tap(*player->sidePanel().listButton());
  ui.advance(0.6);
  auto* row = dynamic_cast<mediaTableCell*>(player->sidePanel().episodeTable()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
  ASSERT_NE(row, nullptr);
  ui.tap(*row->cellItemFirst());
  ASSERT_TRUE(e2eAwait(ui, [&] { return player->currVideoInfo()->index == 1 && playingBeyond(*player, 1.2) && tellsItsTime(*player); }, 60));
  EXPECT_EQ(player->moviePlayer()->contentURL(), "http://content.client.test/videos/sample.mp4");
  // Left at a held place, whatever the pace of the machine: the movie told at 1.5 s,
  // the bar telling it (as its timer does each second), paused there.
  place_->held = 1.5;
  player->refreshControlView();
  player->goPlayOrPause();
  ASSERT_EQ(player->moviePlayer()->playbackState(), MPMoviePlaybackStatePaused);
  const auto left = static_cast<int64_t>(player->moviePlayer()->currentPlaybackTime());
  ASSERT_EQ(left, 1);
  shot("player-episodes.png");
  player->goBack();
  ASSERT_TRUE(e2eAwait(ui, [&] { return presentedPlayer() == nullptr; }, 10));
  place_->held.reset();  // kept by the player as it left
  EXPECT_EQ(ui.window().bounds().size, CGSizeMake(320, 568));

  // Opened again, the source starts on the second episode where it was left.
  ASSERT_TRUE(e2eAwait(ui, [&] { return ui.findView(source) != nullptr; }, 10));
  openSource(source);
  ASSERT_TRUE(e2eAwait(ui, [&] { return (player = presentedPlayer()) && playingBeyond(*player, left) && tellsItsTime(*player); }, 60));
  EXPECT_EQ(player->currVideoInfo()->index, 1);
  EXPECT_EQ(player->moviePlayer()->initialPlaybackTime(), static_cast<double>(left));
  EXPECT_EQ(player->moviePlayer()->contentURL(), "http://content.client.test/videos/sample.mp4");
  // Pictured at a held place as the episodes were, whatever the pace: told at 2.5 s
  // (the bar telling it), paused there.
  place_->held = 2.5;
  player->refreshControlView();
  player->goPlayOrPause();
  ASSERT_EQ(player->moviePlayer()->playbackState(), MPMoviePlaybackStatePaused);
  shot("player-resumed.png");
  player->goBack();
  ASSERT_TRUE(e2eAwait(ui, [&] { return presentedPlayer() == nullptr; }, 10));
}

// The audio-book player from the media shelf of audio books (what the home tab's
// "有声读物" opens): the demo account's audio source plays its first episode (the
// sound-only sample) on GStreamer, next plays the second, and after leaving, the
// source opens on the second episode.
TEST_F(PlayerRoad, AnAudioSourcePlaysNextAndReopensAtTheSavedEpisode) {
  ui_.emplace();
  UIDriver& ui = *ui_;
  Clock::setVirtual(kRoadClockStart);
  ASSERT_TRUE(client_.launch());
  ui.driveWindow(client_.delegate()->mainWindow());
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  client_.root().dismissUserStartView();
  const auto closeAlerts = [] {
    while (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
  };
  ASSERT_TRUE(StartScreen::open(*client_.delegate(), MediaShelfRequest::kScreen, MediaShelfRequest{3}.toJson()));
  const std::string source = "三国演义（评书）";
  ASSERT_TRUE(e2eAwait(ui, [&] { return ui.findView(source) != nullptr; }, 30)) << ui.dumpTree();
  closeAlerts();
  openSource(source);

  AudioPlayerViewController* player = nullptr;
  const auto playing = [&](int64_t index) {
    return (player = presentedAudioPlayer()) && player->currPlayIndex() == index &&
           player->moviePlayer()->playbackState() == MPMoviePlaybackStatePlaying &&
           player->moviePlayer()->currentPlaybackTime() > 0.5;
  };
  ASSERT_TRUE(e2eAwait(ui, [&] { return playing(0); }, 60)) << ui.dumpTree();
  EXPECT_EQ(player->pages().episodes().size(), 12u);
  EXPECT_EQ(player->moviePlayer()->contentURL(), "http://content.client.test/videos/sample.m4a");
  closeAlerts();
  shot("audio-player-playing.png");
  ui.tap(*player->episodeList().listButton());
  ui.advance(0.6);
  shot("audio-player-episodes.png");
  ui.tap(*player->episodeList().listButton());
  ui.advance(0.6);
  player->playNextAudioFile();
  ASSERT_TRUE(e2eAwait(ui, [&] { return playing(1); }, 60));
  player->goBack();
  ASSERT_TRUE(e2eAwait(ui, [&] { return presentedAudioPlayer() == nullptr; }, 10));

  ASSERT_TRUE(e2eAwait(ui, [&] { return ui.findView(source) != nullptr; }, 10));
  openSource(source);
  ASSERT_TRUE(e2eAwait(ui, [&] { return playing(1); }, 60));
  shot("audio-player-resumed.png");
  player->goBack();
  ASSERT_TRUE(e2eAwait(ui, [&] { return presentedAudioPlayer() == nullptr; }, 10));
}

// The home page's "公开课": the catalogue opens on its recommended lessons; on
// "讲堂" the first lesson plays on GStreamer; after closing the player, "播放记录"
// lists it; a search from the lessons tab finds lessons by a lecturer.
TEST_F(PlayerRoad, TheOpenClassHomeItemPlaysALessonThatItsHistoryLists) {
  MyHomepageScreen::registerScreenMaker();
  OpenClassScreens::install();
  ui_.emplace();
  UIDriver& ui = *ui_;
  Clock::setVirtual(kRoadClockStart);
  ASSERT_TRUE(client_.launch());
  ui.driveWindow(client_.delegate()->mainWindow());
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  client_.root().dismissUserStartView();
  const auto closeAlerts = [] {
    while (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
  };
  auto* stack = client_.delegate()->navHomepage().get();
  auto* home = dynamic_cast<MyHomepageViewController*>(stack->topViewController());
  ASSERT_NE(home, nullptr);
  // "公开课" on the home page, handed to the home tab as the page's bridge hands it.
  std::smatch found;
  std::string body;
  const std::regex item("data-key=\"home-openclass\"[^>]*data-bridge-info=\"([^\"]*)\"");
  ASSERT_TRUE(e2eAwait(ui, [&] {
    body = homePageBody(*home->view());
    return std::regex_search(body, found, item);
  }, 30)) << "the home page with the item 公开课";
  closeAlerts();
  home->dispatchPageCommand("CLIENT_OPEN_RES", parseJsonLenient(HtmlEntities::decode(found[1].str())).value_or(Json()));
  OpenClassRootController* root = nullptr;
  RecommendedVideoController* recommended = nullptr;
  ASSERT_TRUE(e2eAwait(ui, [&] {
    root = dynamic_cast<OpenClassRootController*>(stack->topViewController());
    recommended = root ? dynamic_cast<RecommendedVideoController*>(root->currentController()) : nullptr;
    return recommended && recommended->dataItems().size() == 3;
  }, 30)) << ui.dumpTree();
  ASSERT_EQ(root->tabButtons().size(), 4u);
  closeAlerts();
  ui.advance(1);
  shot("open-class-recommended.png");

  // "讲堂": all lessons, 20 of them on the first page; the first one plays.
  ui.tap(*root->tabButtons()[1]);
  auto* lessons = dynamic_cast<VideoLessonController*>(root->currentController());
  ASSERT_NE(lessons, nullptr);
  ASSERT_TRUE(e2eAwait(ui, [&] { return lessons->lessons().size() == 20 && !lessons->isLoadingLessons(); }, 30));
  ui.advance(1);
  shot("open-class-lessons.png");
  auto* row = dynamic_cast<VideoLessonCell*>(
      lessons->table().tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->nameLabel().text(), "古典诗词十讲");
  ui.tap(row->playArea());
  MoviePlayerViewController* player = nullptr;
  ASSERT_TRUE(e2eAwait(ui, [&] { return (player = presentedPlayer()) && playingBeyond(*player, 1.2); }, 60))
      << ui.dumpTree();
  EXPECT_EQ(player->videoListData().size(), 3u);
  closeAlerts();
  shot("open-class-player.png");
  // The lecture on when the player is left: the sample movie is short, so on a loaded
  // machine the next one may have begun by then.
  const auto& lectures = player->videoListData();
  const auto lecture = std::find(lectures.begin(), lectures.end(), player->currVideoInfo()) - lectures.begin() + 1;
  player->goBack();
  ASSERT_TRUE(e2eAwait(ui, [&] { return presentedPlayer() == nullptr; }, 10));

  // "播放记录": the lesson just watched, at the lecture it was left on.
  ui.tap(*root->tabButtons()[3]);
  auto* history = dynamic_cast<VideoPlayHistoryController*>(root->currentController());
  ASSERT_NE(history, nullptr);
  ASSERT_TRUE(e2eAwait(ui, [&] { return !history->isExecutingQuery() && history->historyList().size() == 1; }, 10));
  EXPECT_EQ(history->historyList()[0]->m_series_id, "9101_openclass");
  auto* record = dynamic_cast<VideoHistoryCell*>(history->table().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->nameLabel().text(), "古典诗词十讲");
  EXPECT_EQ(record->lectureLabel().text(), "第" + std::to_string(lecture) + "讲");
  ui.advance(1);
  shot("open-class-history.png");

  // A search from the lessons tab, pushed over the catalogue.
  ui.tap(*root->tabButtons()[1]);
  ui.tap(lessons->searchButton());
  ui.advance(0.5);
  ASSERT_NE(lessons->searchField(), nullptr);
  lessons->searchField()->setText("林启航");
  lessons->textFieldShouldReturn(*lessons->searchField());
  VideoSearchController* search = nullptr;
  ASSERT_TRUE(e2eAwait(ui, [&] {
    search = dynamic_cast<VideoSearchController*>(stack->topViewController());
    return search && search->lessons().size() == 2;
  }, 30));
  ui.advance(1);
  shot("open-class-search.png");
  stack->popViewControllerAnimated(false);
  ui.advance(0.5);
  EXPECT_EQ(stack->topViewController(), root);
}
