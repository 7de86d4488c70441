/*
 * Tests one grid cell at a time, from its texts and cover to taps, edit mode and mobile networks.
 * The fixture links the cell to a page and the page to the test shelf, so an event passes from
 * cell to page to shelf and ends up as a string. Download state comes from a controller the
 * fixture holds and hands out by book id. Set-up order matters: the cell gets its delegate before
 * it is filled, because filling can already send an event.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/download/Download.h"
#include "app/shelf/data/download/downloadController.h"
#include "app/shelf/screens/download/downloadMaskView.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/shelf/data/files/BookFileManager.h"
#include "app/shelf/screens/gridsview/VCGridCell.h"
#include "app/shelf/screens/gridsview/VCGridView.h"
#include "platform/net/Reachability.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIProgressView.h"
#include "tests/app/shelf/data/ShelfTestHome.h"
#include "tests/app/shelf/screens/gridsview/GridTestShelf.h"
#include "tests/support/UIDriver.h"

namespace {

// A cell of the grid page with the test shelf behind it; the book's controller is
// one the test holds, as the shelf list would, with no address to fetch.
class VCGridCellTest : public ::testing::Test {
 protected:
  // The network source is shared by the whole process, so it is cleared after each test, including
  // those that never set it.
  void TearDown() override { Reachability::shared().setSource({}); }
  // Builds a filled cell for the shelf's first book. The index passed is 0, so the given book must
  // be the first in the shelf's list. Each call also makes a fresh controller, so a stop flag from
  // an earlier cell does not carry over.
  std::shared_ptr<VCGridCell> cellFor(const std::shared_ptr<book_info>& book) {
    page->setDataSource(shelf);
    page->setViewDelegate(shelf);
    controller = downloadController::create();
    controller->setM_bookList(std::make_shared<book_info>());  // nothing to resume into a transfer
    controller->initDownloader();
    // The id is captured by value but the controller is read through the fixture at call time.
    // Counting the calls lets a test prove that no controller was asked for at all.
    shelf->controllers = [this, fvid = book->m_fvid](const std::string& id) {
      ++controllerLookups;
      return id == fvid ? controller : nullptr;
    };
    auto cell = std::make_shared<VCGridCell>();
    cell->setViewDelegate(std::static_pointer_cast<VCCellDelegate>(page));
    return shelf->visibleCell(nullptr, cell, 0, 1);
  }
  // Reads the downloader's stop flag. It needs a controller made by cellFor().
  bool stopped() const { return controller->m_downloader()->m_bStop(); }

  ShelfTestHome home;
  UIDriver ui;
  std::shared_ptr<GridTestShelf> shelf = std::make_shared<GridTestShelf>();
  std::shared_ptr<VCGridView> page = std::make_shared<VCGridView>(CGRectMake(0, 0, 320, 568));
  std::shared_ptr<downloadController> controller;
  int controllerLookups = 0;
};

TEST(VCGridCellText, CoverPathsAndReadingProgress) {
  ShelfTestHome home;
  book_info imported, downloaded, unusable;
  imported.m_fvid = downloaded.m_fvid = "12345";
  imported.m_n_status = -1;
  downloaded.m_n_status = 1;
  // An id that would lead out of the book folder gives no cover path at all.
  unusable.m_fvid = "../x";
  EXPECT_EQ(GridCellCover::coverPathOf(imported), BookFileManager::baseFolder(imported) + "/12345/Cover12345.jpg");
  EXPECT_EQ(GridCellCover::coverPathOf(downloaded), BookFileManager::baseFolder(downloaded) + "/12345/Cover12345.jpg");
  EXPECT_NE(BookFileManager::baseFolder(imported), BookFileManager::baseFolder(downloaded));
  EXPECT_FALSE(GridCellCover::coverPathOf(unusable));
  const struct {
    int status, current, pages;
    const char* text;
  } cases[] = {{1, 1, 300, "已读1%"},   {-1, 300, 300, "已读100%"}, {1, 301, 300, "未读"},
               {1, 0, 300, "未读"},      {1, 3, 0, "未读"},          {2, 10, 300, "未读"},
               {1, 2, 300, "已读1%"}};
  for (const auto& c : cases) {
    book_info book;
    book.m_n_status = c.status;
    book.m_n_current_page = c.current;
    book.m_n_pages = c.pages;
    EXPECT_EQ(VCGridCell::readingProgressText(book), c.text) << c.status << " " << c.current << "/" << c.pages;
  }
}

TEST_F(VCGridCellTest, ABookOnTheDeviceShowsItsTitleProgressAndBadge) {
  auto book = shelf->addBook("12345", 1, "长篇小说");
  // Both numbers are set to 300, so the book counts as finished, which changes the text and its
  // colour together.
  book->m_n_current_page = book->m_n_pages = 300;
  book->m_n_bookType = 10;
  auto cell = cellFor(book);
  EXPECT_EQ(cell->cover().defaultCover(), "Folivant.bundle/default_cover_3.jpg");
  EXPECT_EQ(cell->mainTitleLabel()->text(), "长篇小说");
  EXPECT_EQ(cell->subTitleLabel()->text(), "已读100%");
  EXPECT_EQ(cell->subTitleLabel()->textColor(), UIColor::colorWithWhite(0.4, 1)) << "finished books in grey";
  EXPECT_FALSE(cell->cover().titleOverCover()->isHidden()) << "the title is printed on a default cover";
  ASSERT_NE(cell->bookTypeView(), nullptr);
  EXPECT_NE(cell->bookTypeView()->superview(), nullptr) << "the PDF badge";
  EXPECT_TRUE(cell->downloadLook().progressView()->isHidden());
  EXPECT_FALSE(cell->downloadLook().timerRunning());
  EXPECT_EQ(controllerLookups, 0) << "no controller for a book on the device";

  cell->cellPressed();
  EXPECT_EQ(shelf->events, std::vector<std::string>{"open 12345"});
}

TEST_F(VCGridCellTest, TapsByDownloadStateUseTheListsController) {
  const struct {
    int status;
    bool stopsTransfer;
    int after;
    const char* event;
  } cases[] = {{2, true, 2, ""}, {5, true, 5, ""}, {0, false, 2, "downloading d1"}, {3, false, 3, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    // The list is emptied for each row because cellFor() always takes index 0 and would otherwise
    // fill the cell with the first row's book.
    shelf->books.clear();
    shelf->events.clear();
    auto book = shelf->addBook("d1", c.status);
    auto cell = cellFor(book);
    EXPECT_EQ(cell->downloadControllerOfBook(), controller);
    EXPECT_FALSE(cell->downloadLook().progressView()->isHidden());
    EXPECT_TRUE(cell->downloadLook().timerRunning());
    // The paused row needs its stop flag set beforehand; without that, a cleared flag after the
    // tap would prove nothing.
    if (c.status == 0) controller->pauseDownload();
    cell->cellPressed();
    EXPECT_EQ(stopped(), c.stopsTransfer);
    EXPECT_EQ(book->m_n_status, c.after);
    EXPECT_EQ(shelf->events, c.event[0] ? std::vector<std::string>{c.event} : std::vector<std::string>{});
  }
}

TEST_F(VCGridCellTest, OnAMobileNetworkARunningTransferStopsAndIsStoredPaused) {
  Reachability::shared().setSource([] { return Reachability::ReachableViaWWAN; });
  auto book = shelf->addBook("m1", 2);
  book->m_f_progress = 0.25f;
  // The row is put into the database before the cell is made, since the set-up itself pauses the
  // download and there has to be a row for the new status.
  fvBookSQLite().addBookWithInfor(*book);
  auto cell = cellFor(book);
  EXPECT_TRUE(stopped()) << "the transfer is stopped first";
  // No tap is needed: filling the cell on a mobile network already turns status 2 into 0 and sends
  // the one event.
  EXPECT_EQ(book->m_n_status, 0);
  EXPECT_EQ(shelf->events, std::vector<std::string>{"stopped m1"});
  EXPECT_EQ(cell->downloadLook().maskView()->m_lbl_state()->text(), "");
}

TEST_F(VCGridCellTest, EditModeShadesAndSelects) {
  auto book = shelf->addBook("e1", -1);
  auto cell = cellFor(book);
  // The mode is switched on after the cell has been filled, so the shade and the edit view must
  // appear without another set-up.
  cell->setEditStatus(true);
  EXPECT_TRUE(cell->hasEditShade()) << "right after edit mode starts every cover is shaded";
  EXPECT_FALSE(cell->editView()->isHidden());
  EXPECT_TRUE(cell->subTitleLabel()->isHidden());
  cell->cellPressed();
  EXPECT_TRUE(cell->editSelect());
  cell->cellPressed();
  EXPECT_FALSE(cell->editSelect());
  EXPECT_EQ(shelf->events, (std::vector<std::string>{"select e1", "deselect e1"}));

  // Type 0 makes this a cell of the recent list. The event count then has to stay at 2, the select
  // and the deselect from before.
  cell->setType(0);
  cell->cellPressed();
  EXPECT_EQ(shelf->events.size(), 2u) << "in edit mode a recent-list cell does nothing";
  cell->setEditStatus(false);
  EXPECT_FALSE(cell->hasEditShade());
  EXPECT_TRUE(cell->editView()->isHidden());
}

TEST_F(VCGridCellTest, CoversAreFittedOrEnlargedAndBadBytesGiveTheDefault) {
  auto cell = cellFor(shelf->addBook("c1", -1));
  // Three bytes cannot be decoded as a picture, so the result is null and the caller falls back to
  // the default cover.
  EXPECT_EQ(cell->cover().getScaledImage({1, 2, 3}), nullptr);
  auto picture = [](int w, int h) {
    auto image = UIImage::imageWithPixelSize(w, h, 1);
    return UIImagePNGRepresentation(*image);
  };
  const auto big = cell->cover().getScaledImage(picture(1000, 1500));
  ASSERT_NE(big, nullptr);
  // The sizes compared are in points: 1000 by 1500 pixels are 500 by 750 points at a screen scale
  // of 2.
  EXPECT_EQ(big->size(), CGSizeMake(500, 750)) << "large enough: unchanged (at the screen's scale)";
  const auto small = cell->cover().getScaledImage(picture(90, 120));
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->size(), CGSizeMake(90, 120)) << "45 x 60 points grow to the cover's width";
  // The picture fills the width and stands on the lower edge of the cover area: 120 of 125 points
  // are used, so the top moves down by 5, from 10 to 15, and the bottom stays at 135.
  EXPECT_EQ(GridCellCover::fittedCoverFrame(CGRectMake(10, 10, 90, 125), small.get()), CGRectMake(10, 15, 90, 120));
}

}  // namespace
