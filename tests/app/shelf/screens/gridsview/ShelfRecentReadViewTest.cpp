/*
 * Covers the strip of recently read books and the sheet with further shelf actions. For the strip,
 * a small in-memory shelf supplies books and records the chosen indexes, and after each change of
 * books the test calls reload before it measures positions or taps. For the sheet, the panel is
 * shown first and then tapped, and the listener collects the index sent for each tap.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/screens/gridsview/ShelfMoreActionSheet.h"
#include "app/shelf/screens/gridsview/ShelfRecentReadView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/shelf/data/ShelfTestHome.h"
#include "tests/support/UIDriver.h"

namespace {

// Plays both roles the strip needs. The limit on items is separate from the number of books, so a
// test can offer more books than may be shown.
class RecentShelf : public ShelfRecentReadViewDataSource, public ShelfRecentReadViewDelegate {
 public:
  std::vector<std::shared_ptr<book_info>> books;
  int64_t count = 4;
  std::vector<int64_t> chosen;
  std::vector<std::shared_ptr<book_info>> itemInfo() override { return books; }
  int64_t itemRowCount() override { return count; }
  void didSelectIndex(ShelfRecentReadView&, int64_t index) override { chosen.push_back(index); }
  // Replaces the whole list with n books whose ids run from recent0 upwards; the strip shows them
  // only after its next reload.
  void put(int n) {
    books.clear();
    for (int i = 0; i < n; ++i) {
      auto book = std::make_shared<book_info>();
      book->m_fvid = "recent" + std::to_string(i);
      book->m_book_name = "最近" + std::to_string(i);
      book->m_n_status = 1;
      books.push_back(book);
    }
  }
};

// Puts a strip of 320 by 150 points into the window; the expected positions in the tests are
// worked out from these two numbers.
class ShelfRecentReadViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    strip = std::make_shared<ShelfRecentReadView>(CGRectMake(0, 64, 320, 150));
    strip->setDataSource(shelf);
    strip->setDelegate(shelf);
    ui.window().addSubview(strip);
  }
  void TearDown() override { strip->removeFromSuperview(); }
  // Collects one horizontal centre per book shown. The loop is bound by the books and not by the
  // size table, which has entries for places that are not in use.
  std::vector<float> centres() const {
    std::vector<float> xs;
    for (size_t i = 0; i < strip->itemsInfo().size(); ++i) xs.push_back(strip->itemsSize()[i].centerX());
    return xs;
  }
  // Finds an item's button by its tag, the first tag plus the index. There is no check of the
  // result, so ask only for an item that the last reload has made.
  UIButton* item(long index) const { return static_cast<UIButton*>(strip->viewWithTag(ShelfRecentReadView::kFirstTag + index)); }

  ShelfTestHome home;
  UIDriver ui;
  std::shared_ptr<RecentShelf> shelf = std::make_shared<RecentShelf>();
  std::shared_ptr<ShelfRecentReadView> strip;
};

TEST_F(ShelfRecentReadViewTest, NothingReadShowsTheHintAlone) {
  strip->reload();
  EXPECT_EQ(strip->emptyPageLabel()->superview(), strip.get());
  EXPECT_EQ(strip->emptyPageLabel()->text(), ShelfRecentReadView::kEmptyHint);
  EXPECT_EQ(strip->emptyPageLabel()->frame(), CGRectMake(60, 50, 200, 50));
  EXPECT_TRUE(strip->items().empty());
}

TEST_F(ShelfRecentReadViewTest, OneToFourBooksStandOnTheBottomEdge) {
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    shelf->put(n);
    strip->reload();
    ASSERT_EQ(strip->items().size(), static_cast<size_t>(n));
    EXPECT_EQ(strip->emptyPageLabel()->superview(), nullptr);
    const std::vector<float> xs = centres();
    const auto& sizes = strip->itemsSize();
    // Entries 0 and 3 are read even when a single book is shown, so the size table must hold all
    // four places whatever the number of books.
    const float a = 20, w0 = sizes[0].width(), w3 = sizes[3].width();
    // This is a third of the way between the first and the last centre when both items keep 20
    // points from the sides. With widths of 60 it would be (320 - 40 - 30 - 30) / 3, about 73.3.
    const float step = (320 - 2 * a - w0 / 2 - w3 / 2) / 3;
    if (n == 1) { EXPECT_FLOAT_EQ(xs[0], 160); }
    if (n == 2) { EXPECT_FLOAT_EQ(xs[1] - xs[0], step + 5); }
    if (n == 2) { EXPECT_FLOAT_EQ((xs[0] + xs[1]) / 2, 160) << "two books sit around the centre"; }
    if (n == 3) { EXPECT_FLOAT_EQ(xs[1], 160) << "three books are centred on the middle one"; }
    if (n == 4) { EXPECT_FLOAT_EQ(xs[0], a + w0 / 2); }
    for (int i = 0; i < n; ++i) {
      const CGRect frame = item(i)->frame();
      // The frame is in the strip's own coordinates, so its bottom edge is the strip's height of
      // 150, not 214 as in the window.
      EXPECT_FLOAT_EQ(CGRectGetMaxY(frame), 150) << "standing on the bottom edge";
      EXPECT_FLOAT_EQ(frame.size.height, sizes[i].height());
    }
  }
  shelf->put(6);
  strip->reload();
  EXPECT_EQ(strip->items().size(), 4u) << "at most four";
  // Six books are still offered, so a result of 2 can only come from the lowered count.
  shelf->count = 2;
  strip->reload();
  EXPECT_EQ(strip->items().size(), 2u) << "the data source's count";
}

TEST_F(ShelfRecentReadViewTest, TheFirstOpensAtOnceTheFourthAfterItsNeighbourMoves) {
  shelf->put(4);
  strip->reload();
  ui.tap(*item(0));
  EXPECT_EQ(shelf->chosen, std::vector<int64_t>{0});
  // The third item's place is noted before the tap, because choosing the fourth moves it.
  // Afterwards its right edge must lie 5 points left of the fourth.
  const CGFloat thirdBefore = item(2)->frame().origin.x;
  ui.tap(*item(3));
  EXPECT_EQ(shelf->chosen.size(), 1u) << "told when the move ends";
  ui.advance(0.5);
  EXPECT_EQ(shelf->chosen, (std::vector<int64_t>{0, 3}));
  EXPECT_NE(item(2)->frame().origin.x, thirdBefore);
  EXPECT_FLOAT_EQ(CGRectGetMaxX(item(2)->frame()), item(3)->frame().origin.x - 5);
}

// Keeps each answer of the sheet in order, so that a missing or doubled one shows up in the
// comparison.
class SheetListener : public ShelfMoreActionSheetDelegate {
 public:
  void dissmissMoreActionSheetViewWithSelectedButtonIndex(int64_t index) override { answers.push_back(index); }
  std::vector<int64_t> answers;
};

TEST(ShelfMoreActionSheetTest, RowsAnswerTheirIndexAndOnlyTapsBesideThePanelClose) {
  ShelfTestHome home;
  UIDriver ui;
  auto listener = std::make_shared<SheetListener>();
  auto sheet = ShelfMoreActionSheet::initWithFrame(CGRectMake(0, 0, 320, 568));
  sheet->setDelegate(listener);
  ui.window().addSubview(sheet);
  EXPECT_EQ(sheet->panelView()->frame().origin.y, 568) << "below the screen until shown";
  sheet->showPanelView();
  ui.advance(0.1);
  // The panel is 110 points high and stands on the bottom of the sheet, hence 568 - 110 = 458.
  EXPECT_EQ(sheet->panelView()->frame(), CGRectMake(0, 458, 320, 110));
  ASSERT_NE(ui.findView(ShelfMoreActionSheet::kWifiTitle), nullptr);

  ui.tap(*ui.findView(ShelfMoreActionSheet::kStoreTitle));
  ui.advance(0.5);
  ui.tap(*ui.findView(ShelfMoreActionSheet::kWifiTitle));
  ui.advance(0.5);
  // The point at height 200 lies above the panel's top edge at 458, so it counts as beside the
  // panel and answers -1. The two rows before it answer 0 and 1 and leave the panel open for the
  // next tap.
  ui.tap(CGPointMake(160, 200));
  ui.advance(0.5);
  EXPECT_EQ(listener->answers, (std::vector<int64_t>{0, 1, -1}));

  sheet->disimssPanelView();
  EXPECT_EQ(sheet->panelView()->frame().origin.y, 568);
  sheet->removeFromSuperview();
}

}  // namespace
