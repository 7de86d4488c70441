// The downloads screen's finished row and its storage bar from the device's space.
#include <gtest/gtest.h>

#include <memory>

#include "app/academic/data/records/videoInfo.h"
#include "app/player/screens/downloads/MultiColorProgress.h"
#include "app/player/screens/downloads/VideoDownloadDoingCell.h"
#include "app/player/screens/downloads/VideoDownloadDoneCell.h"
#include "app/player/screens/downloads/VideoDownloadStorage.h"
#include "platform/core/NSFileManager.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

// 2^30 bytes, in an unsigned 64-bit type so that 32 * kRowsGiB (34359738368) does not overflow
// 32-bit arithmetic.
constexpr uint64_t kRowsGiB = 1073741824ull;

// Replaces the space source of the shared file manager. The lambda captures both numbers by value
// because it is called after this function has returned, and it gives the same answer whatever
// path is asked about. Free comes first, total second.
void useDeviceSpace(uint64_t freeBytes, uint64_t totalBytes) {
  NSFileManager::defaultManager().setSpaceSource([freeBytes, totalBytes](const std::string&) {
    return std::optional<NSFileManager::SpaceInfo>(NSFileManager::SpaceInfo{freeBytes, totalBytes});
  });
}

class VideoDownloadRowsTest : public ::testing::Test {
 protected:
  // The file manager is shared by the whole process, so the source has to be taken out again or
  // later tests would see this device's numbers.
  void TearDown() override { NSFileManager::defaultManager().setSpaceSource(nullptr); }
  StoreTestHome home;
};

TEST_F(VideoDownloadRowsTest, TheStorageBarShowsUsedTakenAndLeftAndStaysEmptyUnderOneGiB) {
  MultiColorProgress bar(CGRectMake(0, 0, 320, 15));
  // 256 MiB free of 512 MiB: below the limit, so the bar gets neither titles nor shares.
  useDeviceSpace(kRowsGiB / 4, kRowsGiB / 2);
  VideoDownloadStorage::fill(bar, 100);
  EXPECT_TRUE(bar.titles().empty());
  EXPECT_TRUE(bar.progresses().empty());

  useDeviceSpace(10 * kRowsGiB, 32 * kRowsGiB);
  // With 10 of 32 GiB free, 22 are used. Taking 1.5 leaves 8.5 for the third share, while the text
  // gives the 10.0 free before the taking. The shares add up to one: (22 + 1.5 + 8.5) / 32.
  VideoDownloadStorage::fill(bar, static_cast<int64_t>(1.5 * kRowsGiB));
  EXPECT_EQ(bar.titles(), (std::vector<std::string>{"已用22.0G", "预用1.5G/剩余10.0G"}));
  ASSERT_EQ(bar.progresses().size(), 3u);
  EXPECT_DOUBLE_EQ(bar.progresses()[0], 22.0 / 32);
  EXPECT_DOUBLE_EQ(bar.progresses()[1], 1.5 / 32);
  EXPECT_DOUBLE_EQ(bar.progresses()[2], 8.5 / 32);
  EXPECT_EQ(bar.colors().size(), 3u);
}

TEST_F(VideoDownloadRowsTest, AFinishedRowShowsTheNameAndTheSizeInMiB) {
  videoInfo video;
  video.m_video_name = "第1讲 中国古代建筑概说";
  // 52428800 is 50 MiB and 104858 is just over a tenth of one (104857.6), so one decimal gives
  // 50.1.
  video.m_total_size = 52428800 + 104858;  // 50.1 MiB
  auto cell = std::make_shared<VideoDownloadDoneCell>("doneCell");
  cell->setFrame(CGRectMake(0, 0, 300, 50));
  cell->setContent(video);
  cell->layoutIfNeeded();
  EXPECT_EQ(cell->titleLabel()->text(), "第1讲 中国古代建筑概说");
  EXPECT_EQ(cell->sizeLabel()->text(), "50.1M");
  // In a 300 by 50 cell the label ends 10 short of the right edge and is centred in height: (50 -
  // 15) / 2 = 17.5.
  EXPECT_EQ(cell->sizeLabel()->frame(), CGRectMake(230, 17.5, 60, 15));
  EXPECT_EQ(cell->titleLabel()->frame().size.width, 300 - 90);
}

TEST_F(VideoDownloadRowsTest, DownloadRowsAndTheStorageBarOnTheScreen) {
  UIDriver ui;
  auto screen = std::make_shared<UIViewController>();
  ui.window().setRootViewController(screen);
  screen->view()->setBackgroundColor(UIColor::colorWithRGB255(230, 233, 237));
  struct Shown {
    const char* name;
    int32_t state;
    int64_t total, downloaded;
  };
  CGFloat y = 20;
  // The last entry has a total of 0, so a row without a known size is drawn too.
  for (const Shown& shown : {Shown{"第2讲 宫殿与坛庙", 2, 80 * 1048576, 30 * 1048576},
                             Shown{"第3讲 园林的意境", 4, 60 * 1048576, 12 * 1048576},
                             Shown{"第4讲 民居与村落", 1, 0, 0}}) {
    auto video = std::make_shared<videoInfo>();
    video->m_series_id = "lesson9";
    video->m_video_id = shown.name;
    video->m_video_name = shown.name;
    video->m_download_status = shown.state;
    video->m_total_size = shown.total;
    video->m_downloaded_size = shown.downloaded;
    auto row = std::make_shared<VideoDownloadDoingCell>("doingCell");
    row->setFrame(CGRectMake(10, y, 300, 50));
    row->setContent(video);
    screen->view()->addSubview(row);
    y += 50;
  }
  videoInfo done;
  done.m_video_name = "第1讲 中国古代建筑概说";
  done.m_total_size = 52428800;
  auto doneRow = std::make_shared<VideoDownloadDoneCell>("doneCell");
  // Three rows of 50 from 20 on leave y at 170, so this row starts at 180, 10 below them.
  doneRow->setFrame(CGRectMake(10, y + 10, 300, 50));
  doneRow->setContent(done);
  screen->view()->addSubview(doneRow);
  useDeviceSpace(10 * kRowsGiB, 32 * kRowsGiB);
  auto bar = std::make_shared<MultiColorProgress>(CGRectMake(0, 568 - 15, 320, 15));
  VideoDownloadStorage::fill(*bar, 140 * 1048576);
  screen->view()->addSubview(bar);
  ui.advance(0.1);
  EXPECT_TRUE(ui.screenshot(screenshotPath("player-download-rows.png")));
}

}  // namespace
