/*
 * Tests the parts of a grid cell without the cell class itself: the download look with its mask,
 * progress bar and tick, and the cover with its printed title. Both are attached to a plain parent
 * view of cell size, and each table row puts the part into one state and reads back the resulting
 * views. Rows share the look object in the first test, so the label is reset before each, while
 * the cover test makes a new cover per row.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/screens/download/downloadMaskView.h"
#include "app/shelf/screens/gridsview/GridCellCover.h"
#include "app/shelf/screens/gridsview/GridCellDownloadLook.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIProgressView.h"
#include "tests/app/shelf/data/ShelfTestHome.h"
#include "tests/support/UIDriver.h"

namespace {

// A cell's views as the grid cell lays them: the cover in the cell, the mask over it.
struct CellViews {
  ShelfTestHome home;
  UIDriver ui;
  std::shared_ptr<UIView> cell = std::make_shared<UIView>(CGRectMake(0, 0, 100, 180));
  std::shared_ptr<UIImageView> background = std::make_shared<UIImageView>(CGRectZero);
  CellViews() { cell->addSubview(background); }
};

std::shared_ptr<book_info> bookWithStatus(int status) {
  auto book = std::make_shared<book_info>();
  book->m_fvid = "77";
  book->m_n_status = status;
  return book;
}

TEST(GridCellDownloadLook, TheMaskTellsTheStateAndTheSpeedShowsOnlyWhileDownloading) {
  CellViews views;
  UIView cover(CGRectMake(5, 10, 90, 125));
  auto look = std::make_shared<GridCellDownloadLook>();
  look->attach(*views.cell, cover, CGRectMake(0, 0, 90, 125), CGRectMake(5, 125, 90, 2));
  ASSERT_NE(look->maskView(), nullptr);
  UILabel* state = look->maskView()->m_lbl_state();
  ASSERT_NE(state, nullptr);

  const struct {
    int look;
    const char* text;
  } looks[] = {{-1, "下载出错"}, {0, ""}, {1, ""}};
  for (const auto& c : looks) {
    // The text is cleared before each row, so the error text of look -1 cannot be left over in the
    // later rows.
    state->setText("");
    look->setMaskView(c.look);
    EXPECT_EQ(state->text(), c.text) << c.look;
  }

  const struct {
    int status;
    const char* text;
  } ticks[] = {{2, " 0.0k/s"}, {5, ""}, {0, "kept"}, {1, "kept"}};
  int32_t seconds = look->escTime();
  for (const auto& c : ticks) {
    SCOPED_TRACE(c.status);
    state->setText("kept");
    look->follow(bookWithStatus(c.status), nullptr);
    look->runTimer();
    // The expected counter is raised inside the comparison, so the count goes up by one per tick
    // in all four states, not just while a transfer runs.
    EXPECT_EQ(look->escTime(), ++seconds) << "every tick counts";
    EXPECT_EQ(state->text(), c.text) << "the speed of a running transfer only";
  }

  look->showProgress(0.4f);
  EXPECT_FALSE(look->progressView()->isHidden());
  EXPECT_FLOAT_EQ(look->progressView()->progress(), 0.4f);
  EXPECT_FALSE(look->maskView()->view()->isHidden());
  look->hideStateUI();
  EXPECT_TRUE(look->progressView()->isHidden());
  EXPECT_TRUE(look->maskView()->view()->isHidden());
}

TEST(GridCellCover, AKeptCoverFileShowsWithoutTheTitleAndABadOneGivesTheDefault) {
  CellViews views;
  const std::string good = StoreTestHome::pathOf("cover.png");
  const std::string bad = StoreTestHome::pathOf("cover.jpg");
  // A real picture is encoded at run time, so the good case goes through actual PNG decoding,
  // while the other file holds plain text under a picture's name.
  const std::vector<uint8_t> png = UIImagePNGRepresentation(*UIImage::imageWithPixelSize(180, 250, 1));
  std::ofstream(good, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  std::ofstream(bad, std::ios::binary) << "no picture";

  const struct {
    std::string file;
    bool titleShown;
    bool defaultCover;
  } cases[] = {{good, false, false}, {bad, true, true}, {StoreTestHome::pathOf("missing.jpg"), true, true},
               {"", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    auto cover = std::make_shared<GridCellCover>(nullptr);
    cover->setTitle("长篇小说", CGRectMake(12, 15, 70, 34));
    cover->setLocalCoverName(c.file);
    cover->showCover(*views.cell, *views.background, CGRectMake(5, 10, 90, 125), bookWithStatus(1), false);
    ASSERT_NE(cover->coverView(), nullptr);
    EXPECT_EQ(cover->coverView()->superview(), views.cell.get());
    EXPECT_EQ(cover->titleOverCover()->superview(), cover->coverView()) << "the title is printed on the cover";
    EXPECT_EQ(!cover->titleOverCover()->isHidden(), c.titleShown);
    ASSERT_NE(cover->coverView()->image(), nullptr);
    // The default cover is recognised by pointer, which needs imageNamed to hand out the same
    // object for the same name.
    EXPECT_EQ(cover->coverView()->image() == UIImage::imageNamed(cover->defaultCover()), c.defaultCover);
    cover->clear();
    EXPECT_EQ(cover->coverView()->image(), nullptr);
    EXPECT_EQ(cover->titleOverCover()->text(), "");
  }
}

}  // namespace
