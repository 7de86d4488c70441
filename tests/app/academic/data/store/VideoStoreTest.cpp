/*
 * Runs fvVideoSqlite's play list and local video tables through their save, query and delete
 * calls. The fixture opens the store and creates both tables before a test body starts. Bodies
 * write through the store and read back through its queries; a series query leaves its rows in
 * store.arrayData, where a test can look at them until the next one. Time is virtual, so saves get
 * different ages when the main loop is run between them.
 */
#include <gtest/gtest.h>

#include "app/academic/data/records/recentPlayInfo.h"
#include "app/academic/data/records/videoInfo.h"
#include "app/academic/data/store/fvVideoSqlite.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "tests/app/foundation/StoreTestHome.h"

namespace {

class VideoStoreTest : public ::testing::Test {
 protected:
  // A failed ASSERT_TRUE ends SetUp early; googletest then skips the test body but still calls
  // TearDown, so the real clock returns for later tests.
  void SetUp() override {
    Clock::useVirtual();
    ASSERT_TRUE(store.createFVVideoSqlite());
    ASSERT_TRUE(store.createTablePlayList());
    ASSERT_TRUE(store.createLocalVideoTable());
  }
  void TearDown() override { Clock::useReal(); }

  static recentPlayInfo entry(const std::string& series, const std::string& video, int32_t position = 0) {
    recentPlayInfo play;
    play.m_series_id = series;
    play.m_video_id = video;
    play.m_video_name = "episode " + video;
    play.m_current_playtime = position;
    return play;
  }

  std::vector<std::string> videosOf(const std::string& series) {
    EXPECT_TRUE(store.EnumTableOfPlayListWithSeriesID(series));
    std::vector<std::string> videos;
    for (const auto& play : store.arrayData) videos.push_back(play->m_video_id);
    return videos;
  }

  // Members are built in declaration order and destroyed in reverse, so home exists before store
  // and outlives it.
  StoreTestHome home;
  fvVideoSqlite store;
};

TEST_F(VideoStoreTest, OnePlayEntryPerSeries) {
  ASSERT_TRUE(store.saveInforToPlayList(entry("s1", "e1", 10)));
  ASSERT_TRUE(store.saveInforToPlayList(entry("s1", "e2", 20)));
  EXPECT_EQ(videosOf("s1"), std::vector<std::string>{"e2"});
  EXPECT_EQ(store.arrayData[0]->m_current_playtime, 20);

  // An episode that is another series' entry is refused; the series keeps its
  // own entry instead of losing it.
  ASSERT_TRUE(store.saveInforToPlayList(entry("s2", "e9")));
  // The refused save still returns true, so the result does not tell a refusal from a write; the
  // two unchanged lists and the count of 2 do.
  EXPECT_TRUE(store.saveInforToPlayList(entry("s1", "e9")));
  EXPECT_EQ(videosOf("s1"), std::vector<std::string>{"e2"});
  EXPECT_EQ(videosOf("s2"), std::vector<std::string>{"e9"});
  EXPECT_EQ(store.countInTable(fvVideoSqlite::kPlayListTable), 2);
}

TEST_F(VideoStoreTest, EntriesWithoutSeriesAreClearedAndOpenClassesListNewestFirst) {
  ASSERT_TRUE(store.saveInforToPlayList(entry("", "orphan")));
  ASSERT_TRUE(store.saveInforToPlayList(entry("l1_openclass", "a")));
  // Moves the virtual clock on, so that the saves differ in time and newest first has one possible
  // answer.
  RunLoop::main().runFor(5);
  ASSERT_TRUE(store.saveInforToPlayList(entry("series", "b")));
  RunLoop::main().runFor(5);
  ASSERT_TRUE(store.saveInforToPlayList(entry("l2_openclass", "c")));
  // No row has this series id, so the list is empty. Of the four saved entries a, b and c remain.
  EXPECT_TRUE(videosOf("anything").empty());
  EXPECT_EQ(store.countInTable(fvVideoSqlite::kPlayListTable), 3) << "the entry without series is gone";

  const auto history = store.getOpenClassPlayHistory();
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0]->m_series_id, "l2_openclass");
  EXPECT_EQ(history[1]->m_series_id, "l1_openclass");
}

TEST_F(VideoStoreTest, DownloadRowsKeepWholeSizes) {
  // An empty list gives false, not a trivial success.
  EXPECT_FALSE(store.addToLocalVideos({}));
  EXPECT_TRUE(store.getLocalVideos().empty());
  auto video = std::make_shared<videoInfo>();
  video->m_series_id = "s";
  video->m_video_id = "v";
  video->m_download_status = 1;
  ASSERT_TRUE(store.addToLocalVideos({video}));
  // Larger than 2,147,483,647, the signed 32-bit maximum, so a size narrowed to 32 bits on the way
  // in or out would fail the comparison below.
  video->m_total_size = 3'000'000'000;
  ASSERT_TRUE(store.updateVideoTotalSize(*video));
  video->m_download_status = 3;
  video->m_downloaded_size = 2'999'999'999;
  ASSERT_TRUE(store.updateVideoDownloadStatus(*video));

  auto check = std::make_shared<videoInfo>();
  check->m_series_id = "s";
  check->m_video_id = "v";
  // Has no row in the table. Its preset 7 must survive, which shows that a failed lookup does not
  // zero the record.
  auto unknown = std::make_shared<videoInfo>();
  unknown->m_video_id = "none";
  unknown->m_total_size = 7;
  store.checkDownloadStatus({check, unknown});
  EXPECT_EQ(check->m_total_size, 3'000'000'000);
  EXPECT_EQ(check->m_downloaded_size, 2'999'999'999);
  EXPECT_EQ(check->m_download_status, 3);
  EXPECT_EQ(unknown->m_total_size, 7);

  ASSERT_EQ(store.getLocalVideos().size(), 1u);
  // check is a different object from the one added, so the row is found by its values, not by
  // pointer.
  EXPECT_TRUE(store.deleteFromLocalVideos({check}));
  EXPECT_TRUE(store.getLocalVideos().empty());
}

}  // namespace
