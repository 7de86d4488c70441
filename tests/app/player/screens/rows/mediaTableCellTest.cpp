// The players' episode rows: which parts a video and an audio row have, their
// layout by cell type, the reload request of a finished download and the taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/player/screens/rows/mediaTableCell.h"
#include "app/widgets/downloadingProgressView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

// Keeps the taps in order, each with its own copy of the index path, so a row reused later does
// not alter earlier records. Reload requests are only counted; nothing is reloaded, and the row
// keeps its state between them.
struct EpisodeRowOwner : mediaTableCellDelegate {
  struct Tap {
    NSIndexPath indexPath;
    int32_t cellType;
    long item;
  };
  std::vector<Tap> taps;
  int reloads = 0;
  void didSelectedCellItemAtIndex(const NSIndexPath& indexPath, int32_t cellType, long indexNum) override {
    taps.push_back({indexPath, cellType, indexNum});
  }
  void needReloadCell(mediaTableCell&) override { ++reloads; }
};

// The media type is fixed at construction, while the cell type can be changed later on a living
// row. Layout is forced here so that frames and insets can be read without a window.
std::shared_ptr<mediaTableCell> episodeRow(int32_t mediaType, int32_t cellType, CGFloat width) {
  auto cell = std::make_shared<mediaTableCell>(UITableViewCellStyleDefault, "media", mediaType);
  cell->setFrame(CGRectMake(0, 0, width, 35));
  cell->setCellType(cellType);
  cell->layoutIfNeeded();
  return cell;
}

TEST(mediaTableCellTest, AVideoRowHasOneItemAndItsDownloadPartsShowOnlyInADownloadRow) {
  auto episode = episodeRow(mediaTableCell::kVideoMedia, mediaTableCell::kEpisodeRow, 240);
  EXPECT_EQ(episode->cellItemFirst()->frame(), CGRectMake(0, 5, 221, 25));
  EXPECT_EQ(episode->cellItemSecond(), nullptr);
  // The media type decides whether these parts exist, the cell type whether they show: an episode
  // row has its outline too, but hidden.
  ASSERT_NE(episode->borderView(), nullptr);
  ASSERT_NE(episode->progressView(), nullptr);
  ASSERT_NE(episode->mainTitle(), nullptr);
  EXPECT_TRUE(episode->borderView()->isHidden());
  EXPECT_EQ(episode->cellItemFirst()->imageEdgeInsets(), (UIEdgeInsets{}));

  auto download = episodeRow(mediaTableCell::kVideoMedia, mediaTableCell::kDownloadRow, 240);
  EXPECT_FALSE(download->borderView()->isHidden());
  EXPECT_EQ(download->borderView()->frame(), CGRectMake(0, 5, 221, 25));
  EXPECT_EQ(download->progressView()->frame(), CGRectMake(0, 5, 221, 25));
  // The title is inset by 10 on both sides of the 221 wide item: 221 - 20 = 201.
  EXPECT_EQ(download->mainTitle()->frame(), CGRectMake(10, 5, 201, 25));
  // Top, left, bottom, right. They leave a 10 × 10 square at the item's right end: 221 - 206 - 5 =
  // 10 across and 25 - 15 = 10 down.
  EXPECT_EQ(download->cellItemFirst()->imageEdgeInsets(), (UIEdgeInsets{7.5, 206, 7.5, 5}));
  // Back to front: outline, bar, item, title.
  const auto& parts = download->contentView().subviews();
  // Position among the content view's children, where a later child is drawn over an earlier one.
  auto at = [&](const UIView* view) { return std::find_if(parts.begin(), parts.end(), [&](const auto& p) { return p.get() == view; }) - parts.begin(); };
  EXPECT_LT(at(download->borderView().get()), at(download->progressView().get()));
  EXPECT_LT(at(download->progressView().get()), at(download->cellItemFirst().get()));
  EXPECT_LT(at(download->cellItemFirst().get()), at(download->mainTitle().get()));
}

TEST(mediaTableCellTest, AnAudioRowHasFourItemsAndNoDownloadParts) {
  for (const int32_t cellType : {mediaTableCell::kEpisodeRow, mediaTableCell::kDownloadRow}) {
    // Both cell types run through the same checks, so a failure has to name the one it came from.
    SCOPED_TRACE(cellType);
    auto row = episodeRow(mediaTableCell::kAudioMedia, cellType, 430);
    const std::vector<std::shared_ptr<UIButton>> items{row->cellItemFirst(), row->cellItemSecond(),
                                                       row->cellItemThird(), row->cellItemFourth()};
    for (size_t i = 0; i < items.size(); ++i) {
      ASSERT_NE(items[i], nullptr);
      // The tag is the item's position from 0, the same number a tap on it reports to the
      // delegate.
      EXPECT_EQ(items[i]->tag(), static_cast<long>(i));
      // Items are 100 wide with gaps of 10, so the fourth runs from 330 to 430 and ends exactly at
      // the row's width.
      EXPECT_EQ(items[i]->frame(), CGRectMake(110.0 * i, 5, 100, 25));
    }
    EXPECT_EQ(row->borderView(), nullptr);
    EXPECT_EQ(row->progressView(), nullptr);
    EXPECT_EQ(row->mainTitle(), nullptr);
    // A download row only moves the first item's picture to its right end.
    EXPECT_EQ(row->cellItemFirst()->imageEdgeInsets(),
              cellType == mediaTableCell::kDownloadRow ? (UIEdgeInsets{7.5, 85, 7.5, 5}) : (UIEdgeInsets{}));
  }
}

// Index path and cell type are those the row holds at the moment of the tap. The third item of row
// 2 gives (2, episode, 2); after the reuse the first item gives (7, download, 0).
TEST(mediaTableCellTest, TapsTellTheIndexPathLastSetAndAWholeDownloadAsksForAReload) {
  auto row = episodeRow(mediaTableCell::kAudioMedia, mediaTableCell::kEpisodeRow, 430);
  row->cellItemThird()->sendActionsForControlEvents(UIControlEventTouchUpInside);  // nobody listening
  auto owner = std::make_shared<EpisodeRowOwner>();
  row->setDelegate(owner);
  row->setIndexPath(NSIndexPath::indexPathForRow(2, 0));
  row->cellItemThird()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  row->setIndexPath(NSIndexPath::indexPathForRow(7, 0));  // the row reused
  row->setCellType(mediaTableCell::kDownloadRow);
  row->cellItemFirst()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  // Two, not three: the tap made before a delegate was set is dropped, not delivered later.
  ASSERT_EQ(owner->taps.size(), 2u);
  EXPECT_EQ(owner->taps[0].indexPath.row, 2);
  EXPECT_EQ(owner->taps[0].cellType, mediaTableCell::kEpisodeRow);
  EXPECT_EQ(owner->taps[0].item, 2);
  EXPECT_EQ(owner->taps[1].indexPath.row, 7);
  EXPECT_EQ(owner->taps[1].cellType, mediaTableCell::kDownloadRow);
  EXPECT_EQ(owner->taps[1].item, 0);

  auto download = episodeRow(mediaTableCell::kVideoMedia, mediaTableCell::kDownloadRow, 240);
  download->setDelegate(owner);
  // Just short of whole must not ask for a reload.
  download->setProgress(0.999f);
  EXPECT_EQ(owner->reloads, 0);
  download->setProgress(1.0f);
  // Setting 1.0 again asks again, although the value has not changed, so a delegate must cope with
  // repeated requests for one finished download.
  download->setProgress(1.0f);
  EXPECT_EQ(owner->reloads, 2);
}

// Draws the rows as a picture to be looked at; the only check is that the screenshot succeeds.
TEST(mediaTableCellTest, EpisodeAndDownloadRowsOnThePlayersPanel) {
  UIDriver ui;
  ui.window().setFrame(CGRectMake(0, 0, 568, 320));
  auto screen = std::make_shared<UIViewController>();
  ui.window().setRootViewController(screen);
  screen->view()->setBackgroundColor(UIColor::colorWithRGB255(20, 20, 24));
  // The panel lies flush with the window's right edge: 327 + 241 = 568.
  auto panel = std::make_shared<UIView>(CGRectMake(327, 0, 241, 320));
  panel->setBackgroundColor(UIColor::colorWithRGB255(0, 0, 0, 0.75));
  screen->view()->addSubview(panel);
  const char* titles[] = {"第1集 导论", "第2集 古典文学的源流", "第3集 唐诗与宋词"};
  // Shared by both loops, so the download rows continue below the episodes: episodes at 10, 45 and
  // 80, then downloads at 125 and 160 with their extra 10.
  CGFloat y = 10;
  for (int i = 0; i < 3; ++i, y += 35) {
    auto row = episodeRow(mediaTableCell::kVideoMedia, mediaTableCell::kEpisodeRow, 241);
    // Starting at 10 with a width of 231, the row reaches the panel's right edge at 241.
    row->setFrame(CGRectMake(10, y, 231, 35));
    row->setBackgroundColor(UIColor::clearColor());  // as the players fill their rows
    row->cellItemFirst()->setTitle(titles[i], UIControlStateNormal);
    // The second episode's title is blue among white ones, to show a highlighted row beside plain
    // ones.
    row->cellItemFirst()->setTitleColor(i == 1 ? UIColor::colorWithRGB255(38, 150, 230) : UIColor::whiteColor(),
                                        UIControlStateNormal);
    panel->addSubview(row);
  }
  for (int i = 0; i < 2; ++i, y += 35) {
    auto row = episodeRow(mediaTableCell::kVideoMedia, mediaTableCell::kDownloadRow, 241);
    row->setFrame(CGRectMake(10, y + 10, 231, 35));
    row->setBackgroundColor(UIColor::clearColor());
    // A download row's text goes into its own title view, while the episode rows above use the
    // item's button title.
    row->mainTitle()->setText(i == 0 ? "第4集 明清小说（下载中）" : "第5集 现代诗歌");
    // One bar partly filled and one empty. Both stay below 1, so neither row reaches the point of
    // asking for a reload, and no delegate is needed.
    row->setProgress(i == 0 ? 0.45f : 0.0f);
    panel->addSubview(row);
  }
  ui.advance(0.1);
  EXPECT_TRUE(ui.screenshot(screenshotPath("player-episode-rows.png")));
}

}  // namespace
