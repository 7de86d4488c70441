// The audio-book player on the fake movie backend against a loopback service that
// pages a source of a given length: paging, the episode list, next and previous,
// media keys, the now-playing centre and the play record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/academic/data/records/recentPlayInfo.h"
#include "app/academic/data/records/videoInfo.h"
#include "app/academic/data/store/fvVideoSqlite.h"
#include "app/player/data/AudioEpisodePages.h"
#include "app/player/screens/audio/AudioPlayerViewController.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/widgets/MyTableRefreshView.h"
#include "platform/core/RunLoop.h"
#include "platform/media/player/FakeMoviePlayerBackend.h"
#include "platform/media/player/MPMoviePlayerController.h"
#include "platform/media/player/MPNowPlayingInfoCenter.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"
#include "tests/support/VirtualClockTest.h"

namespace {

// Builds bare episodes whose only set field is the index, numbered first to first + count - 1.
// AudioEpisodePages is fed these directly, so its arithmetic is checked without a service or a
// player. A count of zero gives an empty list.
std::vector<std::shared_ptr<videoInfo>> audioTestEpisodes(int64_t first, int64_t count) {
  std::vector<std::shared_ptr<videoInfo>> episodes;
  for (int64_t i = first; i < first + count; ++i) {
    auto episode = std::make_shared<videoInfo>();
    episode->index = i;
    episodes.push_back(episode);
  }
  return episodes;
}

// Indices count from 0 and pages from 1, with 25 episodes a page and four to a row. Index 30
// therefore lies on page 30 / 25 + 1 = 2. Rows count from the first loaded episode, so with page 2
// alone, 30 is offset 5 from 25: row 1, item 1.
TEST(AudioEpisodePagesTest, NumberingRowsAndWrapping) {
  AudioEpisodePages pages;
  pages.startAt(30);
  EXPECT_EQ(pages.startPage, 2);
  ASSERT_TRUE(pages.merge(2, audioTestEpisodes(25, 25)));
  EXPECT_EQ(pages.rowOf(30), 1);
  EXPECT_EQ(pages.itemOf(30), 1);
  EXPECT_EQ(pages.indexAt(1, 1), 30);
  // One past the highest loaded index: page 2 ends at 49, so the value is 50. With nothing loaded
  // it is 0, as the next test checks.
  EXPECT_EQ(pages.maxPlayIndex(), 50);
  // Page 1 goes in front, page 3 after; a page already loaded is dropped.
  EXPECT_TRUE(pages.merge(1, audioTestEpisodes(0, 25)));
  EXPECT_TRUE(pages.merge(3, audioTestEpisodes(50, 25)));
  // A refused merge must leave the list as it was, so the count below stays at 75 and the ends
  // stay at 0 and 74.
  EXPECT_FALSE(pages.merge(2, audioTestEpisodes(25, 25)));
  EXPECT_EQ(pages.episodes().size(), 75u);
  EXPECT_EQ(pages.episodes().front()->index, 0);
  EXPECT_EQ(pages.episodes().back()->index, 74);
  // The wrap is at the last loaded episode, not at the end of the source: 74 goes to 0 because
  // pages 1 to 3 are what is held. Going back is clamped instead, so 0 stays 0.
  const std::pair<int64_t, int64_t> nexts[] = {{0, 1}, {73, 74}, {74, 0}};
  for (const auto& [from, to] : nexts) EXPECT_EQ(pages.nextIndex(from), to) << from;
  EXPECT_EQ(AudioEpisodePages::previousIndex(0), 0);
  EXPECT_EQ(AudioEpisodePages::previousIndex(5), 4);
  // With pages 1 to 3 of 5 held, the front is complete because page 1 is there, while the back
  // still lacks pages 4 and 5.
  pages.totalPages = 5;
  EXPECT_FALSE(pages.allLoaded());
  EXPECT_TRUE(pages.frontComplete());
  EXPECT_FALSE(pages.backComplete());
}

TEST(AudioEpisodePagesTest, TwentyFiveEpisodesMakeSevenRows) {
  AudioEpisodePages pages;
  pages.startAt(0);
  pages.merge(1, audioTestEpisodes(0, 25));
  pages.totalPages = 1;
  // Rows are rounded up: 25 episodes fill six rows of four and leave one for a seventh.
  EXPECT_EQ(pages.rowCount(), 7);
  EXPECT_TRUE(pages.allLoaded());
  EXPECT_EQ(AudioEpisodePages().maxPlayIndex(), 0);
}

class AudioPlayerViewControllerTest : public VirtualClockTest {
 protected:
  // The service hosts and the fake backend are put in place before any player exists, because the
  // player built later by present() loads its list and opens its movies through them. The scripted
  // movie lasts 300 seconds, which the labels show as 05:00.
  void SetUp() override {
    VirtualClockTest::SetUp();
    home_ = std::make_unique<StoreTestHome>();
    settings_ = std::make_unique<SettingsOverride>(SettingsOverride::serviceHostsAt(service_.baseUrl()),
                                                   std::vector<std::string>{"images"});
    fakes_ = std::make_unique<FakeMoviePlayerBackends>(FakeMovieScript::movie(300));
    // The centre is one shared object for the whole process, so what an earlier test published
    // would otherwise still be readable here.
    MPNowPlayingInfoCenter::defaultCenter().reset();
    ui_ = std::make_unique<UIDriver>();
    root_ = std::make_shared<UIViewController>();
    ui_->window().setRootViewController(root_);
  }
  void TearDown() override {
    while (UIAlertView::visibleAlert()) UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
    // Lets a player left open by its test do its closing work while the store, settings and
    // backend still exist. Tests that have already called goBack() come through here as well, so
    // this call must also be harmless on a closed player.
    if (player_) player_->worksToDoBeforeGoback();
    player_.reset();
    // The application object is shared between tests; without this, the test that goes to the
    // background would leave the next one starting there.
    UIApplication::sharedApplication().simulateStateChange(UIApplicationStateActive);
    ui_.reset();
    fakes_.reset();
    settings_.reset();
    home_.reset();
    VirtualClockTest::TearDown();
  }

  // The service pages a source of `count` episodes, 25 a page.
  void serveEpisodes(int64_t count) {
    // The handler builds its answer at the time of each request, so one registration serves every
    // page. For 60 episodes, page 3 carries 50 to 59 and the page count is (60 + 24) / 25 = 3. A
    // page past the end gets an empty list but still the right page count. The items carry no
    // index of their own, so the numbering the tests check has to come from the page asked for.
    service_.on(AudioEpisodeSource::kItemsPath, [this, count](const FakeService::Request& request) {
      const int64_t page = std::stoll(request.queryValue("cpage"));
      Json items = Json::array();
      for (int64_t i = (page - 1) * 25; i < std::min(count, page * 25); ++i)
        items.push_back({{"audioRzid", "A1"}, {"rzid", "a" + std::to_string(i)}, {"audioAddr", episodeUrl(i)}});
      const Json reply{{"audioItemList", items}, {"pageInfo", {{"cpage", page}, {"pages", (count + 24) / 25}}}};
      return FakeService::Answer{200, reply.dump(), "application/json"};
    });
  }
  // Used both for the address in the reply and for the expected address in the checks, so an
  // opened movie can be traced back to its episode index.
  std::string episodeUrl(int64_t index) const { return service_.url("/a/" + std::to_string(index) + ".m4a"); }

  // The source id is also the key of the play record: the default matches the "A1" given to
  // saveRecord(), which must be called before this for a resume to happen. Calling it again
  // replaces player_, so a test that presents repeatedly closes the previous screen first.
  std::shared_ptr<AudioPlayerViewController> present(const std::string& siteUUID = "A1") {
    auto site = std::make_shared<rssSiteInfo>();
    site->siteUUID = siteUUID;
    site->siteName = "三国演义";
    site->siteType = rssSiteInfo::kAudioBook;
    player_ = std::make_shared<AudioPlayerViewController>();
    player_->setRssSiteInfo(site);
    root_->presentViewController(player_, false);
    ui_->advance(0.1);
    return player_;
  }
  // Waits for the running page load to end.
  void waitForLoad() {
    // The predicate waits for the list request alone. The virtual second after it gives the player
    // time to open the episode and start it. If no request is running, the wait ends at once.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !player_->episodeList().isLoadingData(); }));
    ui_->advance(1);
  }
  std::string alertMessage() const {
    auto* alert = UIAlertView::visibleAlert();
    return alert ? alert->message() : "";
  }
  bool opened(int64_t index) const {
    // The log entry must begin with the command and the full address; the space after the address
    // marks its end. The log covers the whole test, so this tells that an episode was opened at
    // some time, not that it is open now.
    for (const auto& call : fakes_->calls())
      if (call.rfind("open " + episodeUrl(index) + " ", 0) == 0) return true;
    return false;
  }
  int openCount() const {
    int n = 0;
    // Counts from the start of the test, across every player presented in it. Tests therefore
    // compare with an earlier count, or expect 0 when nothing may have been opened.
    for (const auto& call : fakes_->calls()) n += call.rfind("open ", 0) == 0;
    return n;
  }
  // Writes the row straight into the store, as an earlier visit would have left it. The index
  // counts from 0 and the position is in seconds. The order of calls matters where the oldest
  // record is to be dropped.
  static void saveRecord(const std::string& key, int index, int seconds) {
    recentPlayInfo row;
    row.m_series_id = key;
    row.m_video_id = key + "-v";
    row.m_current_play = index;
    row.m_current_playtime = seconds;
    fvVideoSqlite store;
    ASSERT_TRUE(store.createFVVideoSqlite());
    ASSERT_TRUE(store.createTablePlayList());
    ASSERT_TRUE(store.saveInforToPlayList(row));
  }
  static std::shared_ptr<recentPlayInfo> recordOf(const std::string& key) {
    // Opens its own store on each call, so the result is what has been written and not what the
    // player holds in memory. It is null if the query fails or finds no row.
    fvVideoSqlite store;
    store.createFVVideoSqlite();
    store.createTablePlayList();
    if (!store.EnumTableOfPlayListWithSeriesID(key) || store.arrayData.empty()) return nullptr;
    return store.arrayData.front();
  }

  // Declared first, so it is constructed before the other members and destroyed after them; the
  // handlers it holds capture the fixture and build their addresses from it.
  FakeService service_;
  std::unique_ptr<StoreTestHome> home_;
  std::unique_ptr<SettingsOverride> settings_;
  std::unique_ptr<FakeMoviePlayerBackends> fakes_;
  std::unique_ptr<UIDriver> ui_;
  std::shared_ptr<UIViewController> root_;
  std::shared_ptr<AudioPlayerViewController> player_;
};

// Index 30 is on page 2, so the player must ask for that page first instead of page 1. The first
// episode held is then (2 - 1) * 25 = 25, and episode 30 sits at row 1, second item.
TEST_F(AudioPlayerViewControllerTest, AStoredIndexOpensItsPageAndResumesThere) {
  serveEpisodes(60);
  saveRecord("A1", 30, 42);
  present();
  waitForLoad();
  const auto asked = service_.lastRequest(AudioEpisodeSource::kItemsPath);
  EXPECT_EQ(asked.queryValue("cpage"), "2");
  EXPECT_EQ(asked.queryValue("pagesize"), "25");
  EXPECT_EQ(asked.queryValue("st"), "audio");
  EXPECT_EQ(asked.queryValue("rzid"), "A1");
  EXPECT_EQ(asked.queryValue("type"), "ios");
  EXPECT_EQ(player_->pages().episodes().front()->index, 25);
  EXPECT_EQ(player_->currPlayIndex(), 30);
  EXPECT_TRUE(opened(30)) << testing::PrintToString(fakes_->calls());
  // The first playable moment seeks to the stored position.
  bool sought = false;
  // The position is passed on in whole seconds, just as it was stored. The entry is compared in
  // full, so a seek to another place does not count.
  for (const auto& call : fakes_->calls()) sought |= call == "seek 42";
  EXPECT_TRUE(sought) << testing::PrintToString(fakes_->calls());
  EXPECT_TRUE(player_->episodeList().listButton()->isEnabled());
  player_->episodeList().toggleList();
  ui_->advance(0.5);
  auto* row = dynamic_cast<mediaTableCell*>(player_->episodeList().listTable()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(player_->episodeList().currCellItem(), row->cellItemSecond());
  // Titles count from 1, so index 30 reads as episode 31. The now-playing centre must give the
  // same number as its album title, with the source's name as the title.
  EXPECT_EQ(row->cellItemSecond()->titleForState(UIControlStateNormal), "第31集");
  const Json now = MPNowPlayingInfoCenter::defaultCenter().nowPlayingInfo();
  EXPECT_EQ(now[MPMediaItemPropertyTitle], "三国演义");
  EXPECT_EQ(now[MPMediaItemPropertyAlbumTitle], "第31集");
}

// With a single page there is nothing to load in either direction, so both pull views are gone
// once the first load ends.
TEST_F(AudioPlayerViewControllerTest, OnePageSourceRetiresBothPullViewsAndShowsSevenRows) {
  serveEpisodes(25);
  present();
  waitForLoad();
  EXPECT_TRUE(player_->episodeList().hasLoadAllData());
  EXPECT_EQ(player_->episodeList().pullDownView(), nullptr);
  EXPECT_EQ(player_->episodeList().pullUpView(), nullptr);
  player_->episodeList().toggleList();
  ui_->advance(0.5);
  EXPECT_EQ(player_->episodeList().listTable()->numberOfRowsInSection(0), 7);
  // A table has cells only for rows in view, so the last row must be scrolled in before it can be
  // fetched. It holds index 24 (6 * 4 + 0) as its first item, and the places after it are hidden.
  player_->episodeList().listTable()->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(6, 0), UITableViewScrollPositionBottom, false);
  ui_->advance(0.5);
  auto* last = dynamic_cast<mediaTableCell*>(player_->episodeList().listTable()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(6, 0)));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->cellItemFirst()->titleForState(UIControlStateNormal), "第25集");
  EXPECT_TRUE(last->cellItemSecond()->isHidden());
  EXPECT_TRUE(last->cellItemFourth()->isHidden());
}

TEST_F(AudioPlayerViewControllerTest, NextOnTheLastLoadedEpisodeWrapsAndPreviousOnTheFirstReplaysIt) {
  serveEpisodes(125);
  present();
  waitForLoad();
  ASSERT_NE(player_->episodeList().pullUpView(), nullptr);
  for (int page = 2; page <= 3; ++page) {
    // Calls the pull handler directly instead of dragging the table. Each call loads the page
    // after the last one held, so the load must end before the next is started. Pages 2 and 3
    // bring the list to indices 0 to 74.
    player_->episodeList().refreshTableHeaderDidTriggerPullUpRefresh(*player_->episodeList().pullUpView());
    waitForLoad();
  }
  EXPECT_EQ(player_->pages().endPage, 3);
  EXPECT_EQ(player_->episodeList().pullDownView(), nullptr);
  // Two of the five pages are still to come, so the pull-up view stays. The pull-down view is gone
  // because loading began at page 1.
  ASSERT_NE(player_->episodeList().pullUpView(), nullptr);
  // Episode 75 is item 2 of row 18.
  player_->episodeList().didSelectedCellItemAtIndex(NSIndexPath::indexPathForRow(18, 0), mediaTableCell::kEpisodeRow, 2);
  EXPECT_EQ(player_->currPlayIndex(), 74);
  EXPECT_TRUE(opened(74));
  // Although the source has 125 episodes, index 74 is the last one loaded, so next goes to 0 and
  // does not fetch page 4.
  player_->playNextAudioFile();
  EXPECT_EQ(player_->currPlayIndex(), 0);
  const int before = openCount();
  player_->playPreviousAudioFile();
  EXPECT_EQ(player_->currPlayIndex(), 0);
  // The index cannot show that a replay took place, as it is 0 before and after; the extra open
  // does.
  EXPECT_EQ(openCount(), before + 1);
  // The current episode tapped again: nothing.
  player_->episodeList().didSelectedCellItemAtIndex(NSIndexPath::indexPathForRow(0, 0), mediaTableCell::kEpisodeRow, 0);
  EXPECT_EQ(openCount(), before + 1);
}

TEST_F(AudioPlayerViewControllerTest, RemoteCommands) {
  serveEpisodes(10);
  present();
  waitForLoad();
  ASSERT_EQ(player_->moviePlayer()->playbackState(), MPMoviePlaybackStatePlaying);
  struct Case {
    UIEventSubtype command;
    MPMoviePlaybackState state;
    int64_t index;
  };
  // The cases are one sequence, each starting from the state the one before left, so their order
  // matters. Pause resumes because playback is paused by then, while stop leaves a paused player
  // paused. Both track changes start playback even though the player was paused before the first.
  const Case cases[] = {
      {UIEventSubtypeRemoteControlPlay, MPMoviePlaybackStatePaused, 0},  // a toggle: play while playing pauses
      {UIEventSubtypeRemoteControlPause, MPMoviePlaybackStatePlaying, 0},
      {UIEventSubtypeRemoteControlTogglePlayPause, MPMoviePlaybackStatePaused, 0},
      {UIEventSubtypeRemoteControlStop, MPMoviePlaybackStatePaused, 0},
      {UIEventSubtypeRemoteControlNextTrack, MPMoviePlaybackStatePlaying, 1},
      {UIEventSubtypeRemoteControlPreviousTrack, MPMoviePlaybackStatePlaying, 0},
  };
  for (const Case& c : cases) {
    UIEvent event = UIEvent::remoteControl(c.command, 0);
    player_->remoteControlReceivedWithEvent(&event);
    ui_->advance(0.5);
    EXPECT_EQ(player_->moviePlayer()->playbackState(), c.state) << c.command;
    EXPECT_EQ(player_->currPlayIndex(), c.index) << c.command;
  }
}

TEST_F(AudioPlayerViewControllerTest, SoundGoesOnInTheBackgroundFromOneEpisodeToTheNext) {
  fakes_->setScript(FakeMovieScript::movie(3));
  serveEpisodes(3);
  present();
  waitForLoad();
  UIApplication::sharedApplication().simulateStateChange(UIApplicationStateBackground);
  // The predicate itself moves the virtual clock by half a second per check. Without that the
  // three-second movie would never reach its end and the next episode would not start.
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    ui_->advance(0.5);
    return player_->currPlayIndex() == 1;
  }));
  EXPECT_TRUE(opened(1));
  EXPECT_EQ(player_->moviePlayer()->playbackState(), MPMoviePlaybackStatePlaying);
}

TEST_F(AudioPlayerViewControllerTest, TimeLabelsFollowTheSliderOnlyOnceTheDurationIsKnown) {
  fakes_->setScript(FakeMovieScript{});  // never loads: no duration
  serveEpisodes(3);
  present();
  waitForLoad();
  auto& bar = *player_->controlView();
  const std::string before = bar.currTimeLable()->text();
  // The slider has a value but the backend has reported no duration, so the label must keep its
  // text.
  bar.progressSlider()->setValue(30);
  player_->progressChanging();
  EXPECT_EQ(bar.currTimeLable()->text(), before);
  // The maximum is raised first because a slider limits its value to its maximum. The labels take
  // their times from the slider: 3599 is 59:59, and 4000 is 1 hour, 6 minutes and 40 seconds.
  bar.progressSlider()->setMaximumValue(4000);
  bar.progressSlider()->setValue(3599);
  player_->progressChanging();
  EXPECT_EQ(bar.currTimeLable()->text(), "59:59");
  EXPECT_EQ(bar.maxTimeLable()->text(), "1:06:40");
  // Released at 0: no seek.
  bar.progressSlider()->setValue(0);
  player_->progressChanged();
  // Covers the log from the start of the test. No record was saved, so a resume cannot have added
  // a seek either.
  for (const auto& call : fakes_->calls()) EXPECT_NE(call.rfind("seek", 0), 0u) << call;
}

// Closing adds the record for "A1" to the 21 saved here and drops one, so the table ends at 21
// again. The one dropped is the first saved, other0.
TEST_F(AudioPlayerViewControllerTest, ClosingWithTwentyOneOtherRecordsDropsTheOldest) {
  for (int i = 0; i < 21; ++i) saveRecord("other" + std::to_string(i), 0, 1);
  serveEpisodes(10);
  present();
  waitForLoad();
  // Moves off the first episode so that the saved index and address can be told from the starting
  // ones.
  player_->playNextAudioFile();
  ui_->advance(1);
  player_->goBack();
  ui_->advance(1);
  EXPECT_EQ(recordOf("other0"), nullptr);
  EXPECT_NE(recordOf("other1"), nullptr);
  const auto mine = recordOf("A1");
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->m_current_play, 1);
  EXPECT_EQ(mine->m_m3u8_url, episodeUrl(1));
  fvVideoSqlite store;
  store.createFVVideoSqlite();
  EXPECT_EQ(store.countInTable(fvVideoSqlite::kPlayListTable), 21);
}

// Moving to another episode does not write the record; closing does. Until goBack() the stored
// point stays at index 30 and 42 seconds, and afterwards it is 31.
TEST_F(AudioPlayerViewControllerTest, AnOpenPlayerThatNeverClosesLeavesTheOldResumePoint) {
  serveEpisodes(60);
  saveRecord("A1", 30, 42);
  present();
  waitForLoad();
  player_->playNextAudioFile();
  const auto record = recordOf("A1");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->m_current_play, 30);
  EXPECT_EQ(record->m_current_playtime, 42);
  // Reopened at its saved episode once it closes.
  player_->goBack();
  ui_->advance(1);
  EXPECT_EQ(recordOf("A1")->m_current_play, 31);
}

TEST_F(AudioPlayerViewControllerTest, AStoredIndexPastTheEndStartsAtTheFirstEpisode) {
  serveEpisodes(20);
  saveRecord("A1", 40, 12);
  present();
  // Index 40 leads to page 2, but 20 episodes fill one page, so that reply is empty and episode 0
  // has to come from a further load. Waiting for a current episode covers both loads, where the
  // end of the first would be too early.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return player_->currVideoInfo() != nullptr; }));
  ui_->advance(1);
  EXPECT_EQ(player_->currPlayIndex(), 0);
  EXPECT_TRUE(opened(0));
  EXPECT_EQ(alertMessage(), "");
}

// Each answer fails at a different step: the status, the parsing, an empty list, a list of the
// wrong type, and a refusal sent with status 200. The same fixed message is expected each time, so
// the text inside the refusal is not what is shown.
TEST_F(AudioPlayerViewControllerTest, BadFirstPagesShowTheFailureAndNothingPlays) {
  const std::pair<const char*, FakeService::Answer> answers[] = {
      {"404", {404, "", "text/plain"}},
      {"not JSON", {200, "<html>", "text/html"}},
      {"no episodes", {200, R"({"audioItemList":[],"pageInfo":{"cpage":1,"pages":1}})", "application/json"}},
      {"list no list", {200, R"({"audioItemList":{"a":1},"pageInfo":{"cpage":1,"pages":1}})", "application/json"}},
      {"refused", {200, R"({"result":0,"errorMsg":"您没有订阅这个有声读物"})", "application/json"}},
  };
  for (const auto& [name, answer] : answers) {
    SCOPED_TRACE(name);
    service_.on(AudioEpisodeSource::kItemsPath, answer);
    present();
    waitForLoad();
    EXPECT_EQ(alertMessage(), AudioPlayerViewController::kListFailedMessage);
    EXPECT_EQ(openCount(), 0);
    EXPECT_FALSE(player_->episodeList().listButton()->isEnabled());
    while (UIAlertView::visibleAlert()) UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
    // The alert is dismissed and the screen closed before the next round, so that alertMessage()
    // reads the new player's alert and not the last one's.
    player_->goBack();
    ui_->advance(1);
  }
  // No source id: nothing is asked.
  const size_t asked = service_.requests().size();
  present("");
  waitForLoad();
  EXPECT_EQ(alertMessage(), AudioPlayerViewController::kListFailedMessage);
  // The count is compared with the one taken before presenting, since the rounds above have
  // already made requests.
  EXPECT_EQ(service_.requests().size(), asked);
}

TEST_F(AudioPlayerViewControllerTest, ScreenshotsOfPlayingAndTheEpisodeList) {
  serveEpisodes(60);
  saveRecord("A1", 30, 0);
  present();
  waitForLoad();
  ui_->advance(62);
  EXPECT_EQ(player_->controlView()->currTimeLable()->text(), "01:02");
  EXPECT_EQ(player_->controlView()->maxTimeLable()->text(), "05:00");
  EXPECT_TRUE(ui_->screenshot(screenshotPath("audio-player-playing.png")));
  ui_->tap(*player_->episodeList().listButton());
  ui_->advance(1);
  EXPECT_FALSE(player_->episodeList().panel()->isHidden());
  EXPECT_TRUE(ui_->screenshot(screenshotPath("audio-player-episodes.png")));
  // A tap on another item plays it.
  auto* row = dynamic_cast<mediaTableCell*>(player_->episodeList().listTable()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0)));
  ASSERT_NE(row, nullptr);
  ui_->tap(*row->cellItemThird());
  ui_->advance(1);
  EXPECT_EQ(player_->currPlayIndex(), 35);
  EXPECT_EQ(player_->episodeList().currCellItem(), row->cellItemThird());
  // Closes the list again so that the paused screenshot shows the player and its overlay without
  // the panel.
  ui_->tap(*player_->episodeList().listButton());
  ui_->advance(0.5);
  player_->goPlayOrPause();
  ui_->advance(0.5);
  EXPECT_FALSE(player_->playOverlay()->isHidden());
  EXPECT_TRUE(ui_->screenshot(screenshotPath("audio-player-paused.png")));
}

}  // namespace
