/*
 * Checks what a shelf row draws for a book or a group, and how its cover is chosen. Records are
 * built in memory and drawn into one cell that is reused within a test, so a redraw also has to
 * clear what the previous record left behind. Covers come from a file in the book's folder or from
 * bytes passed in, and a default cover with the title on it takes over when there is no picture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/files/BookFileManager.h"
#include "app/shelf/screens/ShelfCovers.h"
#include "app/shelf/screens/mycollectionview/MyCollectionViewCell.h"
#include "app/shelf/screens/mycollectionview/MyDownloadMaskView.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "tests/app/shelf/data/ShelfTestHome.h"
#include "tests/support/UIDriver.h"

namespace {

class MyCollectionViewCellTest : public ::testing::Test {
 protected:
  static std::shared_ptr<book_info> book(const std::string& fvid, int status, int pages, int current) {
    auto record = std::make_shared<book_info>();
    record->m_fvid = fvid;
    record->m_file_dir = fvid;
    record->m_book_name = "书 " + fvid;
    record->m_n_status = status;
    record->m_n_pages = pages;
    record->m_n_current_page = current;
    return record;
  }
  // The scale of 1 makes points equal pixels, so the sizes expected from these pictures can be
  // worked out directly from width and height.
  static std::vector<uint8_t> pngOfSize(int width, int height) {
    auto image = UIImage::imageWithPixelSize(width, height, 1);
    return UIImagePNGRepresentation(*image);
  }
  // Made on first use and kept for the rest of the test, so successive draws go through the same
  // cell, as they do when a list reuses its rows.
  MyCollectionViewCell& cell() {
    if (!cell_) cell_ = std::make_shared<MyCollectionViewCell>(CGRectMake(0, 0, 320, 75));
    return *cell_;
  }

  ShelfTestHome home;
  UIDriver ui;
  std::shared_ptr<MyCollectionViewCell> cell_;
};

TEST_F(MyCollectionViewCellTest, TheProgressTextShowsOnlyAReadablePosition) {
  // A percentage needs status 1 or -1 and a page from 1 up to the page count. Page 50 of 200 gives
  // 25.0%, while page 201 of 200, page 0 or a count of 0 gives the unread text. Page 1 of 500
  // would be 0.2 percent but reads 0.5%.
  const struct {
    int status, pages, current;
    const char* text;
  } cases[] = {
      {1, 500, 1, "已读 0.5%"},    {1, 500, 500, "已读 100.0%"}, {-1, 200, 50, "已读 25.0%"},
      {-1, 200, 0, "未读"},         {1, 200, 201, "未读"},        {1, 0, 1, "未读"},
      {2, 200, 50, "未读"},         {0, 200, 50, "未读"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MyCollectionViewCell::readProgressText(*book("9", c.status, c.pages, c.current)), c.text)
        << c.status << " " << c.pages << " " << c.current;
  }
}

TEST_F(MyCollectionViewCellTest, AGroupShowsUpToFourThumbnailsAndItsCount) {
  // The empty group is drawn before the one with seven books. The collage stops at min(4, 7) = 4
  // pictures, while the text still gives the full count.
  for (const size_t members : {size_t{0}, size_t{7}}) {
    auto group = book("group1", 0, 0, 0);
    group->type = book_info::kTypeGroup;
    for (size_t i = 0; i < members; ++i) group->subData.push_back(book(std::to_string(i + 10), 1, 10, 1));
    cell().reDrawWithDatasource(group, false);
    size_t thumbnails = 0;
    // The cover may hold other kinds of subviews, such as labels, so the cast picks out the image
    // views and adds 1 for each.
    for (const auto& part : cell().bookCover().subviews()) thumbnails += dynamic_cast<UIImageView*>(part.get()) != nullptr;
    EXPECT_EQ(thumbnails, std::min<size_t>(4, members));
    EXPECT_EQ(cell().readProgress().text(), members == 0 ? "有0本书" : "有7本书");
  }
  // A redraw as a book leaves nothing of the collage.
  cell().reDrawWithDatasource(book("12345", 1, 10, 2), false);
  // The cell last drew the group of seven, so thumbnails that were not removed would be counted
  // here as 4.
  size_t thumbnails = 0;
  for (const auto& part : cell().bookCover().subviews()) thumbnails += dynamic_cast<UIImageView*>(part.get()) != nullptr;
  EXPECT_EQ(thumbnails, 0u);
}

TEST_F(MyCollectionViewCellTest, EachDownloadStateDrawsItsOwnMask) {
  // State 2 shows the mask with its ring and state 0 the mask without it. The other states tried,
  // including the unlisted 5, leave the cover bare.
  const struct {
    int status;
    bool mask, ring;
  } cases[] = {{2, true, true}, {0, true, false}, {1, false, false}, {-1, false, false}, {5, false, false}};
  for (const auto& c : cases) {
    auto record = book("77", c.status, 10, 1);
    record->m_f_progress = 0.999f;
    cell().reDrawWithDatasource(record, false);
    EXPECT_EQ(!cell().maskView().isHidden(), c.mask) << c.status;
    // The ring is checked only under a visible mask, since its own hidden flag does not matter
    // when the view around it is hidden.
    if (c.mask) { EXPECT_EQ(!cell().maskView().progressRing().isHidden(), c.ring) << c.status; }
  }
  cell().reDrawWithDatasource(book("77", 2, 10, 1), false);
  cell().setProgressBar(0.999f, false);
  // 0.999 is 99.9 percent and is cut down to 99, not rounded up, so 100% does not appear before
  // the download is complete.
  EXPECT_EQ(cell().maskView().progressText(), "99%");
  EXPECT_EQ(MyDownloadMaskView::percentText(1.0f), "100%");
  // Changes the state without a redraw: the ring gives way to the stop image on the mask that is
  // already showing.
  cell().setMaskViewByState(0);
  EXPECT_TRUE(cell().maskView().progressRing().isHidden());
  EXPECT_FALSE(cell().maskView().stopImage().isHidden());
}

TEST_F(MyCollectionViewCellTest, DefaultCoversFollowTheIdsLastCharacter) {
  // An id ending in 5 gets cover 3 and one ending in 7 gets cover 0. The empty id has no last
  // character and falls back to cover 0.
  EXPECT_EQ(ShelfCovers::defaultCoverNameOf(*book("12345", 1, 1, 1)), "Folivant.bundle/default_cover_3.jpg");
  EXPECT_EQ(ShelfCovers::defaultCoverNameOf(*book("7", 1, 1, 1)), "Folivant.bundle/default_cover_0.jpg");
  EXPECT_EQ(ShelfCovers::defaultCoverNameOf(*book("", 1, 1, 1)), "Folivant.bundle/default_cover_0.jpg");
  cell().reDrawWithDatasource(book("12345", 1, 10, 1), false);
  EXPECT_FALSE(cell().bookCoverTitle().isHidden()) << "a default cover carries the title";
  EXPECT_EQ(cell().bookCoverTitle().text(), "书 12345");
}

TEST_F(MyCollectionViewCellTest, CoverFilesAreFoundOnlyThroughUsableFolderNames) {
  auto record = book("b42", 1, 10, 1);
  // Asked before the file exists, so the same record proves both answers: an empty path now and
  // the full path once the cover is written.
  EXPECT_EQ(ShelfCovers::coverFileOf(*record), "");
  const std::string folder = BookFileManager::privateFolder() + "/b42";
  std::filesystem::create_directories(folder);
  const auto png = pngOfSize(30, 30);
  // PNG bytes are written under a .jpg name, and the cell still shows them, so the picture is
  // recognised by its content and not by its extension.
  std::ofstream(folder + "/Coverb42.jpg", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
  EXPECT_EQ(ShelfCovers::coverFileOf(*record), folder + "/Coverb42.jpg");
  cell().reDrawWithDatasource(record, false);
  EXPECT_NE(cell().bookCover().image(), nullptr);
  EXPECT_TRUE(cell().bookCoverTitle().isHidden());

  auto escaping = book("b42", 1, 10, 1);
  escaping->m_file_dir = "../b42";
  EXPECT_EQ(ShelfCovers::coverFileOf(*escaping), "") << "a folder name that leaves the base is refused";
}

TEST_F(MyCollectionViewCellTest, CoverDataIsEnlargedOnlyWhenSmallerThanTheFrameBothWays) {
  const CGRect frame = CGRectMake(0, 0, 55, 55);
  // The factor is the smaller of 55/20 = 2.75 and 55/40 = 1.375, so the whole picture fits: 40
  // becomes 55 and 20 becomes 27.5.
  auto small = ShelfCovers::getScaledImage(pngOfSize(20, 40), frame);
  ASSERT_NE(small, nullptr);
  EXPECT_NEAR(small->size().height, 55, 0.01) << "enlarged, proportions kept";
  EXPECT_NEAR(small->size().width, 27.5, 0.01);
  auto large = ShelfCovers::getScaledImage(pngOfSize(200, 300), frame);
  ASSERT_NE(large, nullptr);
  EXPECT_GT(large->size().width, 55) << "a larger picture is handed over unchanged";
  EXPECT_EQ(ShelfCovers::getScaledImage({'n', 'o', 't'}, frame), nullptr);
  // The picture is valid but smaller than the frame, so it would have to be enlarged to 9000
  // points a side; the result is null instead.
  EXPECT_EQ(ShelfCovers::getScaledImage(pngOfSize(2, 2), CGRectMake(0, 0, 9000, 9000)), nullptr)
      << "an oversized target is refused";

  // Starts from a default cover with its title showing, then passes bytes that cannot be decoded.
  // A second of interface time goes by before the outcome is read.
  cell().reDrawWithDatasource(book("5", 1, 10, 1), false);
  cell().setCover({'n', 'o', 't'});
  ui.advance(1.0);
  EXPECT_EQ(cell().bookCover().image(), nullptr);
  EXPECT_FALSE(cell().bookCoverTitle().isHidden()) << "cover data that is no picture brings the title back";
}

}  // namespace
