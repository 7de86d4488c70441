/*
 * Exercises the table view through its calls and through simulated touches: which rows get cells,
 * reuse, batched updates, selection, swiping, editing, reordering, headers, the section index and
 * cell layout. Tests that call make() get a fresh table in the fixture's window, wired to a data
 * source that logs requests and a delegate that marks which cells are on screen. The source uses
 * those marks to notice a cell handed out while still shown. A test changes the source's rows
 * first and then tells the table, because the table compares its counts with the source's. Where
 * something animates, the main run loop is advanced before the final state is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewIndex.h"
#include "tests/platform/ui/UIFixture.h"
#include "tests/support/ScrollDelegateRecorder.h"
#include "tests/support/ScrollDriver.h"

namespace {

// Sections of numbered rows; every question it is asked is checked against its data.
class RowsSource : public UITableViewDataSource, public UITableViewRowEditing {
 public:
  // rows[s][r] is the text of one row. Tests edit it directly and then report the change to the
  // table.
  std::vector<std::vector<std::string>> rows;
  // Cell requests, commits and moves in the order they arrive, so a test can check what was asked
  // and also that nothing was asked too early.
  std::vector<std::string> log;
  std::set<const UITableViewCell*> shown;  // cells between will-display and did-end-displaying
  int created = 0;
  // Counts dequeued cells that were still in `shown`. Anything but 0 means that two rows were
  // given one cell at the same time.
  int reusedWhileShown = 0;
  bool editable = true;
  bool movable = false;
  bool titled = false;
  std::vector<std::string> indexTitles;
  UITableViewCellStyle style = UITableViewCellStyleDefault;

  // Counts of {3, 2} give "0-0", "0-1", "0-2" and then "1-0", "1-1". The text names the place
  // where a row began, so it still identifies the row after deletes and moves.
  explicit RowsSource(std::vector<size_t> counts) {
    for (size_t s = 0; s < counts.size(); ++s) {
      rows.emplace_back();
      for (size_t r = 0; r < counts[s]; ++r) rows.back().push_back(std::to_string(s) + "-" + std::to_string(r));
    }
  }

  int64_t numberOfSectionsInTableView(UITableView&) override { return static_cast<int64_t>(rows.size()); }
  int64_t numberOfRowsInSection(UITableView&, int64_t s) override {
    // Reports a section that is out of range; at() then throws instead of reading past the end.
    EXPECT_LT(s, static_cast<int64_t>(rows.size()));
    return static_cast<int64_t>(rows.at(static_cast<size_t>(s)).size());
  }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& p) override {
    log.push_back("cell " + p.description());
    EXPECT_LT(p.section, static_cast<int64_t>(rows.size()));
    EXPECT_LT(p.row, static_cast<int64_t>(rows.at(static_cast<size_t>(p.section)).size()));
    auto cell = table.dequeueReusableCellWithIdentifier("row");
    if (cell && shown.count(cell.get())) ++reusedWhileShown;
    if (!cell) {
      cell = std::make_shared<UITableViewCell>(style, "row");
      ++created;
    }
    // Set for new and reused cells alike, since a reused one still carries the text of its last
    // row.
    cell->textLabel()->setText(rows[static_cast<size_t>(p.section)][static_cast<size_t>(p.row)]);
    return cell;
  }
  std::optional<std::string> titleForHeaderInSection(UITableView&, int64_t s) override {
    if (!titled) return std::nullopt;
    return "Section " + std::to_string(s);
  }
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) override { return editable; }
  bool canMoveRowAtIndexPath(UITableView&, const NSIndexPath&) override { return movable; }
  std::vector<std::string> sectionIndexTitlesForTableView(UITableView&) override { return indexTitles; }
  // The row leaves the data before the table hears of the delete, so the count the table asks for
  // is already one less. Other styles are logged and change nothing.
  void commitEditingStyle(UITableView& table, UITableViewCellEditingStyle style, const NSIndexPath& p) override {
    log.push_back("commit " + std::to_string(style) + " " + p.description());
    if (style != UITableViewCellEditingStyleDelete) return;
    rows[static_cast<size_t>(p.section)].erase(rows[static_cast<size_t>(p.section)].begin() + p.row);
    table.deleteRowsAtIndexPaths({p}, UITableViewRowAnimationFade);
  }
  // The item is copied and taken out before the insert, so within one section `to` counts in the
  // list without it. Moving 1 to 3 in 0-0, 0-1, 0-2, 0-3 first leaves 0-0, 0-2, 0-3, and the
  // insert at 3 then puts 0-1 last.
  void moveRowAtIndexPath(UITableView&, const NSIndexPath& from, const NSIndexPath& to) override {
    log.push_back("move " + from.description() + " " + to.description());
    auto& a = rows[static_cast<size_t>(from.section)];
    std::string item = a[static_cast<size_t>(from.row)];
    a.erase(a.begin() + from.row);
    auto& b = rows[static_cast<size_t>(to.section)];
    b.insert(b.begin() + to.row, item);
  }
};

// Keeps the source's record of the cells on screen.
// With `evenRowsInset`, the even rows set that separator inset on their cells as they
// show (as a screen does in its will-display), noted in `ownInset`.
class ShowingRecorder : public ScrollDelegateRecorder {
 public:
  // Not owned. It must be set before the table first lays out, because showing a cell writes
  // through it.
  RowsSource* source = nullptr;
  std::optional<UIEdgeInsets> evenRowsInset;
  std::set<const UITableViewCell*> ownInset;
  void willDisplayCell(UITableView& t, UITableViewCell& c, const NSIndexPath& p) override {
    ScrollDelegateRecorder::willDisplayCell(t, c, p);
    source->shown.insert(&c);
    // A cell may come back for a different row, so its old mark goes first: one that served row 2
    // and now shows row 3 must not count as having an inset of its own.
    ownInset.erase(&c);
    if (evenRowsInset && p.row % 2 == 0) {
      c.setSeparatorInset(*evenRowsInset);
      ownInset.insert(&c);
    }
  }
  void didEndDisplayingCell(UITableView& t, UITableViewCell& c, const NSIndexPath& p) override {
    ScrollDelegateRecorder::didEndDisplayingCell(t, c, p);
    // `ownInset` is left alone here; its mark is settled when the cell shows again.
    source->shown.erase(&c);
  }
};

class TableViewTest : public UIWindowFixture {
 protected:
  // Leaves a table that is laid out and already has cells for the rows in sight. A second call in
  // one test replaces the three pointers but does not take the earlier table out of the window, so
  // the test has to remove that one itself.
  void make(std::vector<size_t> counts, UITableViewStyle style = UITableViewStylePlain, bool titled = false) {
    source = std::make_shared<RowsSource>(std::move(counts));
    source->titled = titled;
    recorder = std::make_shared<ShowingRecorder>();
    // Must come before the layout below, which shows the first cells.
    recorder->source = source.get();
    table = std::make_shared<UITableView>(CGRectMake(0, 0, 320, 568), style);
    table->setDataSource(source);
    table->setDelegate(recorder);
    window->addSubview(table);
    table->layoutIfNeeded();
  }
  // Follows the table's order of visible rows, so index 0 is the topmost one.
  std::vector<std::string> visibleTexts() {
    std::vector<std::string> out;
    for (auto& p : table->indexPathsForVisibleRows()) out.push_back(table->cellForRowAtIndexPath(p)->textLabel()->text());
    return out;
  }

  // Held by the fixture because the recorder has just a bare pointer to it.
  std::shared_ptr<RowsSource> source;
  std::shared_ptr<ShowingRecorder> recorder;
  std::shared_ptr<UITableView> table;
};

TEST_F(TableViewTest, ShowsOnlyTheRowsInSightAndPlacesThem) {
  make({100});
  // 568 / 44: rows 0 to 12 meet the visible area.
  EXPECT_EQ(table->indexPathsForVisibleRows().size(), 13u);
  EXPECT_EQ(table->contentSize().height, 100 * 44);
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 5}), CGRectMake(0, 220, 320, 44));
  // Row 5 covers 220 to 264, so y = 221 falls just inside it. A point below the 4400 points of
  // content belongs to no row.
  EXPECT_EQ(table->indexPathForRowAtPoint({10, 221}), (NSIndexPath{0, 5}));
  EXPECT_EQ(table->indexPathForRowAtPoint({10, 100 * 44 + 1}), std::nullopt);
  // A row out of sight has no cell, so callers must expect null here.
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 20}), nullptr);
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 3})->frame(), CGRectMake(0, 132, 320, 44));
}

TEST_F(TableViewTest, ReuseNeverHandsOutAVisibleCell) {
  make({300});
  TableDriver driver(*table);
  // The flicks send many rows through the pool in one direction; the drag after them turns back,
  // so rows also come in at the top.
  for (int i = 0; i < 4; ++i) {
    driver.flick({0, -300});
    driver.settle();
  }
  driver.drag({0, 250});
  driver.settle();
  EXPECT_EQ(source->reusedWhileShown, 0);
  // The pool kept the number of cells near one screen's worth.
  EXPECT_LE(source->created, 16);
  EXPECT_GT(table->contentOffset().y, 1000);
  // Every shown cell belongs to its row.
  for (auto& p : table->indexPathsForVisibleRows()) {
    EXPECT_EQ(table->cellForRowAtIndexPath(p)->textLabel()->text(), "0-" + std::to_string(p.row));
  }
}

// A whole reload gives each row shown before the cell it had: a finger resting on a
// row's button keeps pressing that row's button, not another row's drawn in its cell.
TEST_F(TableViewTest, AReloadGivesEachShownRowItsOwnCellBack) {
  make({30});
  // Addresses are kept in row order, so equal lists mean that each row has its own cell back, not
  // merely that the same cells are in use.
  std::vector<const UITableViewCell*> before;
  for (auto& p : table->indexPathsForVisibleRows()) before.push_back(table->cellForRowAtIndexPath(p));
  // The new text shows that the reload did ask the source again; without it, a reload that did
  // nothing would pass too.
  source->rows[0][4] = "0-4 again";
  table->reloadData();
  table->layoutIfNeeded();
  std::vector<const UITableViewCell*> after;
  for (auto& p : table->indexPathsForVisibleRows()) after.push_back(table->cellForRowAtIndexPath(p));
  EXPECT_EQ(after, before);
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 4})->textLabel()->text(), "0-4 again");
}

// The table draws its shown rows again after an update, in and out of editing, and
// when its own look changes: a separator inset a row set on its cell stays, while the
// cells without one follow the table's.
TEST_F(TableViewTest, ASeparatorInsetARowSetsOnItsCellOutlastsTheTablesRedraws) {
  struct Case {
    const char* name;
    std::function<void(UITableView&, RowsSource&)> change;
  };
  const std::vector<Case> cases{
      {"a row reloaded", [](UITableView& t, RowsSource&) {
         t.reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(3, 0)}, UITableViewRowAnimationNone);
       }},
      {"a row deleted", [](UITableView& t, RowsSource& s) {
         // The data loses the row first, so the table finds 29 rows when it handles the delete.
         s.rows[0].erase(s.rows[0].begin() + 5);
         t.deleteRowsAtIndexPaths({NSIndexPath::indexPathForRow(5, 0)}, UITableViewRowAnimationNone);
       }},
      {"editing", [](UITableView& t, RowsSource&) { t.setEditing(true, false); }},
      {"the separator's colour", [](UITableView& t, RowsSource&) { t.setSeparatorColor(UIColor::redColor()); }},
      {"the table's inset", [](UITableView& t, RowsSource&) { t.setSeparatorInset(UIEdgeInsetsMake(0, 40, 0, 0)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // There is no table on the first pass; later passes take the one of the case before out of the
    // window.
    if (table) table->removeFromSuperview();
    make({30});
    // make() has already shown the cells without an inset of their own. The reload that follows
    // shows them again, and this time the even rows set one.
    recorder->evenRowsInset = UIEdgeInsetsZero;
    table->reloadData();
    table->layoutIfNeeded();
    c.change(*table, *source);
    table->layoutIfNeeded();
    const UIEdgeInsets tableInset = table->separatorInset();
    size_t own = 0;
    for (auto& p : table->indexPathsForVisibleRows()) {
      const UITableViewCell& cell = *table->cellForRowAtIndexPath(p);
      // Looked up by cell and not by an even row number: once row 5 is deleted, the cell that was
      // at row 6 sits at row 5 and may still carry its own inset.
      const bool hasOwn = recorder->ownInset.count(&cell) > 0;
      own += hasOwn;
      EXPECT_EQ(cell.separatorInset(), hasOwn ? UIEdgeInsetsZero : tableInset) << p.description();
    }
    // Without a single cell that set its own inset, the comparison above would prove nothing about
    // keeping it.
    EXPECT_GT(own, 0u);
  }
}

TEST_F(TableViewTest, WillAndDidEndDisplayingPairUpWhileScrolling) {
  make({50});
  recorder->clear();
  table->setContentOffset({0, 44});
  table->layoutIfNeeded();
  // The list given to names() holds the events to leave out. At offset 44 the view covers 44 to
  // 612: row 0 ends exactly at its top and is gone, while row 13, from 572 to 616, has come in.
  // The cell that leaves is reported before the one that enters.
  EXPECT_EQ(recorder->names({"didScroll"}), (std::vector<std::string>{"didEndDisplayingCell 0.0", "willDisplayCell 0.13"}));
}

TEST_F(TableViewTest, DeletingInsideAnUpdateAsksConsistentlyAndAnimatesRowsBelow) {
  make({20});
  // Both pointers are taken before the update, so the checks can tell a cell that moved from one
  // that was replaced.
  UITableViewCell* below = table->cellForRowAtIndexPath({0, 4});
  UITableViewCell* deleted = table->cellForRowAtIndexPath({0, 3});
  source->log.clear();
  table->beginUpdates();
  source->rows[0].erase(source->rows[0].begin() + 3);
  table->deleteRowsAtIndexPaths({{0, 3}}, UITableViewRowAnimationFade);
  EXPECT_TRUE(source->log.empty());  // nothing is asked before the block ends
  table->endUpdates();

  // Only the row that came into sight at the bottom was asked for.
  EXPECT_EQ(source->log, (std::vector<std::string>{"cell {0, 12}"}));
  EXPECT_EQ(table->numberOfRowsInSection(0), 19);
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 3}), below);
  EXPECT_EQ(below->frame().origin.y, 3 * 44);  // the model is at its new place at once
  RunLoop::main().runFor(UITableView::kUpdateDuration / 2);
  // The layer's position is its centre, so half a row, 22, is taken off to get the top edge.
  // Halfway through, that edge must lie between the new place at 132 and the old one at 176.
  double y = below->layer().presentation().position.y - 22;
  EXPECT_GT(y, 3 * 44);
  EXPECT_LT(y, 4 * 44);
  EXPECT_LT(deleted->layer().presentation().opacity, 1);
  // The deleted cell stays in the view tree while it fades and leaves it once the animation has
  // run out.
  EXPECT_NE(deleted->superview(), nullptr);
  RunLoop::main().runFor(UITableView::kUpdateDuration);
  EXPECT_EQ(below->layer().presentation().position.y - 22, 3 * 44);
  EXPECT_EQ(deleted->superview(), nullptr);
  EXPECT_EQ(visibleTexts().front(), "0-0");
  EXPECT_EQ(visibleTexts()[3], "0-4");
  EXPECT_EQ(source->reusedWhileShown, 0);
}

TEST_F(TableViewTest, InsertAndMoveRowsAndSections) {
  make({5, 5});
  table->beginUpdates();
  source->rows[0].insert(source->rows[0].begin() + 1, "new");
  table->insertRowsAtIndexPaths({{0, 1}}, UITableViewRowAnimationAutomatic);
  source->rows.insert(source->rows.begin() + 1, {"s"});
  // Indices of inserts count in the state after the block: the new section takes 1, and the former
  // section 1 becomes section 2.
  table->insertSections({1}, UITableViewRowAnimationFade);
  table->endUpdates();
  RunLoop::main().runFor(1);
  EXPECT_EQ(table->numberOfSections(), 3);
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 1})->textLabel()->text(), "new");
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 2})->textLabel()->text(), "0-1");
  EXPECT_EQ(table->cellForRowAtIndexPath({1, 0})->textLabel()->text(), "s");

  // The block above left "0-0", "new", "0-1" at the top. A move outside a block is an update by
  // itself, so the data has its final order before the table is told.
  source->rows[0] = {"0-0", "0-1", "new", "0-2", "0-3", "0-4"};  // row 2 moved to row 1
  UITableViewCell* moving = table->cellForRowAtIndexPath({0, 2});
  table->moveRowAtIndexPath({0, 2}, {0, 1});
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 1}), moving);
}

TEST_F(TableViewTest, AnInconsistentUpdateReloadsEverything) {
  make({10});
  table->beginUpdates();
  table->deleteRowsAtIndexPaths({{0, 0}}, UITableViewRowAnimationFade);  // the source still has 10
  table->endUpdates();
  // Taking the delete at its word would give 9 rows; the table ends with the 10 the source
  // answers.
  EXPECT_EQ(table->numberOfRowsInSection(0), 10);
  EXPECT_EQ(visibleTexts().front(), "0-0");
}

TEST_F(TableViewTest, TapSelectsTheRowInOrderAndSingleSelectionMovesOn) {
  make({20});
  TableDriver driver(*table);
  recorder->clear();
  driver.tapRow({0, 2});
  EXPECT_EQ(recorder->names({"didScroll", "willDisplay", "didEndDisplaying"}),
            (std::vector<std::string>{"willSelect 0.2", "didSelect 0.2"}));
  EXPECT_EQ(table->indexPathForSelectedRow(), (NSIndexPath{0, 2}));
  EXPECT_TRUE(table->cellForRowAtIndexPath({0, 2})->isSelected());
  recorder->clear();
  driver.tapRow({0, 5});
  // The new row is asked about first, then the old one is let go, and last the new one is reported
  // as selected.
  EXPECT_EQ(recorder->names(), (std::vector<std::string>{"willSelect 0.5", "didDeselect 0.2", "didSelect 0.5"}));
  EXPECT_FALSE(table->cellForRowAtIndexPath({0, 2})->isSelected());
  EXPECT_EQ(table->indexPathsForSelectedRows(), (std::vector<NSIndexPath>{{0, 5}}));

  // The selection is cleared first, so the last check sees just what the tap did.
  table->deselectRowAtIndexPath({0, 5}, true);
  table->setAllowsSelection(false);
  recorder->clear();
  driver.tapRow({0, 1});
  EXPECT_TRUE(recorder->names().empty());
  EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
}

TEST_F(TableViewTest, AHeldRowHighlightsAfterTheDelayAndADragCancelsIt) {
  make({20});
  UITableViewCell* cell = table->cellForRowAtIndexPath({0, 4});
  CGRect r = table->rectForRowAtIndexPath({0, 4});
  // The finger goes down and stays. The row lights up once it has rested for kHighlightDelay, and
  // the extra 0.01 seconds below step past that limit.
  int finger = UITouchInjector::shared().touchDown({160, CGRectGetMidY(r)});
  EXPECT_FALSE(cell->isHighlighted());
  RunLoop::main().runFor(UITableView::kHighlightDelay + 0.01);
  EXPECT_TRUE(cell->isHighlighted());
  // 40 points are enough to count as a drag, which takes the touch away from the row: the
  // highlight goes at once, and lifting the finger selects nothing.
  UITouchInjector::shared().touchMove(finger, {160, CGRectGetMidY(r) - 40});
  EXPECT_FALSE(cell->isHighlighted());
  UITouchInjector::shared().touchUp(finger, {160, CGRectGetMidY(r) - 40});
  EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
}

TEST_F(TableViewTest, SwipeToDeleteShowsTheButtonAndCommits) {
  make({10});
  TableDriver driver(*table);
  recorder->clear();
  driver.swipeRow({0, 1});
  EXPECT_EQ(recorder->names(), (std::vector<std::string>{"willBeginEditing 0.1"}));
  EXPECT_EQ(table->swipedRow(), (NSIndexPath{0, 1}));
  EXPECT_FALSE(table->isTracking());  // the table's own pan stood aside and let go
  auto* cell = table->cellForRowAtIndexPath({0, 1});
  ASSERT_TRUE(cell->showingDeleteConfirmation());
  UIButton* button = cell->deleteConfirmationButton();
  EXPECT_EQ(button->displayedText(), "Delete");
  // The content slides left by the button's width, which makes its x negative.
  EXPECT_EQ(cell->contentView().frame().origin.x, -UITableViewCell::kDeleteButtonWidth);

  // tapPoint takes table coordinates, so the button's own bounds are converted first.
  CGRect b = button->convertRectToView(button->bounds(), table.get());
  driver.tapPoint({CGRectGetMidX(b), CGRectGetMidY(b)});
  // RowsSource logs the style as a number; 1 is the delete style, the one for which it removes the
  // row.
  EXPECT_EQ(source->log.back(), "commit 1 {0, 1}");
  RunLoop::main().runFor(0.5);
  EXPECT_EQ(table->numberOfRowsInSection(0), 9);
  EXPECT_EQ(recorder->names({"didScroll", "willDisplay", "didEndDisplaying"}).back(), "didEndEditing 0.1");
  EXPECT_EQ(visibleTexts()[1], "0-2");
}

TEST_F(TableViewTest, ATapElsewhereHidesTheDeleteButton) {
  make({10});
  TableDriver driver(*table);
  driver.swipeRow({0, 1});
  ASSERT_TRUE(table->swipedRow());
  driver.tapRow({0, 5});
  EXPECT_FALSE(table->swipedRow());
  EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);  // that tap only put the button away
  EXPECT_EQ(table->numberOfRowsInSection(0), 10);
  // With the same table but a source that refuses edits, a swipe must leave no row open.
  source->editable = false;
  driver.swipeRow({0, 2});
  EXPECT_FALSE(table->swipedRow());
}

// Rows that answer the counts and the cells, and whether a row may be edited when
// `editable` is set; they carry out no edit.
class PlainRows : public UITableViewDataSource {
 public:
  std::vector<std::string> rows{"a", "b", "c", "d"};
  // Empty leaves the answer to the base class; a value overrides it.
  std::optional<bool> editable;
  // Lets a test choose the cell for a row. When it is empty, a request makes a new plain cell and
  // nothing is reused.
  std::function<std::shared_ptr<UITableViewCell>(size_t)> makeCell;
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(rows.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& p) override {
    auto cell = makeCell ? makeCell(static_cast<size_t>(p.row)) : std::make_shared<UITableViewCell>();
    cell->textLabel()->setText(rows[static_cast<size_t>(p.row)]);
    return cell;
  }
  bool canEditRowAtIndexPath(UITableView& t, const NSIndexPath& p) override {
    return editable ? *editable : UITableViewDataSource::canEditRowAtIndexPath(t, p);
  }
};

// The same rows, deleted when the table commits a delete.
class DeletingRows : public PlainRows, public UITableViewRowEditing {
 public:
  // The second base, UITableViewRowEditing, is what makes the table offer a delete for these rows.
  // As in RowsSource, the data changes before the table is told.
  void commitEditingStyle(UITableView& table, UITableViewCellEditingStyle style, const NSIndexPath& p) override {
    if (style != UITableViewCellEditingStyleDelete) return;
    rows.erase(rows.begin() + p.row);
    table.deleteRowsAtIndexPaths({p}, UITableViewRowAnimationFade);
  }
};

// The delete button's title the app gives.
class DeleteTitles : public UITableViewDelegate {
 public:
  std::optional<std::string> titleForDeleteConfirmationButtonForRowAtIndexPath(UITableView&,
                                                                              const NSIndexPath&) override {
    return "删除";
  }
};

// Does the work of the fixture's visibleTexts() for tables that a test builds itself.
std::vector<std::string> texts(UITableView& table) {
  std::vector<std::string> out;
  for (auto& p : table.indexPathsForVisibleRows()) out.push_back(table.cellForRowAtIndexPath(p)->textLabel()->text());
  return out;
}

// A swipe or the editing mode offers a delete only when the data source carries it
// out; a data source's own "may edit" cannot make a delete that nobody commits.
TEST_F(TableViewTest, OnlyADataSourceThatCommitsGetsASwipeDeleteOrAnEditingControl) {
  struct Case {
    const char* name;
    bool commits;
    std::optional<bool> editable;
    bool offered;
  };
  const std::vector<Case> cases = {
      {"plain rows", false, std::nullopt, false},
      {"plain rows that say they may be edited", false, true, false},
      {"deleting rows", true, std::nullopt, true},
      {"deleting rows that say no", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both kinds are held as PlainRows, so the static type does not tell the table whether its
    // source can commit.
    std::shared_ptr<PlainRows> rows = c.commits ? std::make_shared<DeletingRows>() : std::make_shared<PlainRows>();
    rows->editable = c.editable;
    auto titles = std::make_shared<DeleteTitles>();
    auto t = std::make_shared<UITableView>(CGRectMake(0, 0, 320, 568));
    t->setDataSource(rows);
    t->setDelegate(titles);
    window->addSubview(t);
    t->layoutIfNeeded();
    // Asks whether the optional is empty, not whether it holds false: the last case holds false
    // and skips this check, since its answer is not the default.
    if (!c.editable) {
      EXPECT_EQ(rows->canEditRowAtIndexPath(*t, {0, 1}), c.commits) << "the default";
    }
    TableDriver driver(*t);
    driver.swipeRow({0, 1});
    auto* cell = t->cellForRowAtIndexPath({0, 1});
    EXPECT_EQ(t->swipedRow().has_value(), c.offered);
    EXPECT_EQ(cell->showingDeleteConfirmation(), c.offered);
    EXPECT_EQ(cell->contentView().frame().origin.x, c.offered ? -UITableViewCell::kDeleteButtonWidth : 0);
    if (c.offered) {
      UIButton* button = cell->deleteConfirmationButton();
      EXPECT_EQ(button->displayedText(), "删除");
      driver.tapView(*button);
      RunLoop::main().runFor(0.5);
      EXPECT_EQ(texts(*t), (std::vector<std::string>{"a", "c", "d"}));
    }
    // Editing mode must follow the same rule as the swipe. Row 0 is checked because it is there
    // whether or not row 1 has just been deleted.
    t->setEditing(true, false);
    EXPECT_EQ(t->cellForRowAtIndexPath({0, 0})->editingControl() != nullptr, c.offered);
    t->removeFromSuperview();
  }
}

// A row with buttons of its own under its face: they open as the table's swipe asks.
class PanelCell : public UITableViewCell {
 public:
  static constexpr CGFloat kWidth = 90;
  // Hides the button until it is shifted left by kWidth. Its x alone tells whether the row is
  // open, so there is no separate flag to keep in step.
  std::shared_ptr<UIView> face = std::make_shared<UIView>(CGRectMake(0, 0, 320, 44));
  std::shared_ptr<UIButton> button = UIButton::buttonWithType(UIButtonTypeCustom);
  bool hasButton = true;
  // Not owned, and null until the test sets it, which has to happen before a button is pressed.
  std::vector<std::string>* pressed = nullptr;

  PanelCell() {
    button->setFrame(CGRectMake(320 - kWidth, 0, kWidth, 44));
    // The label is read at the time of the press, so the text recorded is the one the row has
    // then.
    button->addTarget([this](UIControl&, UIEvent*) { pressed->push_back(textLabel()->text()); },
                      UIControlEventTouchUpInside);
    contentView().addSubview(button);
    face->setBackgroundColor(UIColor::whiteColor());
    // Added after the button and therefore on top of it; in the opposite order the button would be
    // in reach while the row is closed.
    contentView().addSubview(face);
  }
  bool openSwipeActions() override {
    // Returning false tells the table that the row has nothing to open, and the table shows its
    // own delete button instead.
    if (!hasButton) return false;
    face->setFrame(CGRectMake(-kWidth, 0, 320, 44));
    return true;
  }
  void closeSwipeActions(bool) override { face->setFrame(CGRectMake(0, 0, 320, 44)); }
  bool showsSwipeActions() const override { return isOpen(); }
  bool isOpen() const { return face->frame().origin.x < 0; }
};

TEST_F(TableViewTest, ARowWithButtonsOfItsOwnOpensThemOnTheTablesSwipeAndTheTableClosesThem) {
  auto rows = std::make_shared<DeletingRows>();
  std::vector<std::string> pressed;
  std::vector<std::shared_ptr<PanelCell>> cells;
  for (size_t i = 0; i < rows->rows.size(); ++i) {
    cells.push_back(std::make_shared<PanelCell>());
    cells.back()->pressed = &pressed;
  }
  cells[2]->hasButton = false;  // nothing of its own to offer: the table's delete answers
  // A row gets the same cell at each request, so checks on cells[1] still look at the right object
  // after a reload.
  rows->makeCell = [&cells](size_t row) { return cells[row]; };
  auto titles = std::make_shared<DeleteTitles>();
  auto t = std::make_shared<UITableView>(CGRectMake(0, 0, 320, 568));
  t->setDataSource(rows);
  t->setDelegate(titles);
  window->addSubview(t);
  t->layoutIfNeeded();
  TableDriver driver(*t);

  // Opened by the swipe, closed by a right swipe, a touch on another row or a reload.
  const std::vector<std::pair<const char*, std::function<void()>>> closers = {
      {"a right swipe", [&] { driver.swipeRowBack({0, 1}); }},
      {"a tap on another row", [&] { driver.tapRow({0, 3}); }},
      {"a reload", [&] { t->reloadData(); t->layoutIfNeeded(); }},
  };
  // Each pass begins and ends with the row closed, so no closer depends on the one before it.
  for (const auto& [name, close] : closers) {
    SCOPED_TRACE(name);
    driver.swipeRow({0, 1});
    EXPECT_EQ(t->swipedRow(), (NSIndexPath{0, 1}));
    EXPECT_TRUE(cells[1]->isOpen());
    EXPECT_FALSE(cells[1]->showingDeleteConfirmation()) << "no second button over the row's own";
    close();
    EXPECT_FALSE(t->swipedRow());
    EXPECT_FALSE(cells[1]->isOpen());
  }
  EXPECT_TRUE(pressed.empty());

  // A second row's swipe only closes the first; the open row's button works.
  driver.swipeRow({0, 0});
  // Spent on closing row 0: it takes one more swipe to open row 1.
  driver.swipeRow({0, 1});
  EXPECT_FALSE(cells[0]->isOpen());
  EXPECT_FALSE(cells[1]->isOpen());
  EXPECT_FALSE(t->swipedRow());
  driver.swipeRow({0, 1});
  EXPECT_TRUE(cells[1]->isOpen());
  driver.tapView(*cells[1]->button);
  EXPECT_EQ(pressed, (std::vector<std::string>{"b"}));
  // Its owner closed it itself: the next swipe opens another row at once.
  cells[1]->closeSwipeActions(false);
  // Had the table still taken row 1 for open, this swipe would have gone into closing it, as
  // above.
  driver.swipeRow({0, 0});
  EXPECT_TRUE(cells[0]->isOpen());
  EXPECT_EQ(t->swipedRow(), (NSIndexPath{0, 0}));

  // The row without buttons gets the delete the data source carries out.
  driver.swipeRowBack({0, 0});
  // Row 0 had to be closed first, or this swipe would have been used up on it.
  driver.swipeRow({0, 2});
  ASSERT_TRUE(cells[2]->showingDeleteConfirmation());
  driver.tapView(*cells[2]->deleteConfirmationButton());
  RunLoop::main().runFor(0.5);
  EXPECT_EQ(rows->rows, (std::vector<std::string>{"a", "b", "d"}));
}

TEST_F(TableViewTest, EditingModeDeletesThroughTheControlAndTheConfirmation) {
  make({10});
  table->setEditing(true, false);
  auto* cell = table->cellForRowAtIndexPath({0, 0});
  ASSERT_NE(cell->editingControl(), nullptr);
  // The content moves right by kEditingIndent, which makes room for the control at the left.
  EXPECT_EQ(cell->contentView().frame().origin.x, UITableViewCell::kEditingIndent);
  TableDriver driver(*table);
  UIView* control = cell->editingControl();
  CGRect c = control->convertRectToView(control->bounds(), table.get());
  // A tap on the control just asks for confirmation; the commit comes with the second tap, on the
  // button.
  driver.tapPoint({CGRectGetMidX(c), CGRectGetMidY(c)});
  ASSERT_TRUE(cell->showingDeleteConfirmation());
  RunLoop::main().runFor(0.4);  // the button slides in
  UIButton* button = cell->deleteConfirmationButton();
  CGRect b = button->convertRectToView(button->bounds(), table.get());
  driver.tapPoint({CGRectGetMidX(b), CGRectGetMidY(b)});
  // Searches the whole log, so it does not matter whether cells were requested after the commit.
  EXPECT_NE(std::find(source->log.begin(), source->log.end(), "commit 1 {0, 0}"), source->log.end());
  EXPECT_EQ(visibleTexts().front(), "0-1");
  table->setEditing(false, false);
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 0})->editingControl(), nullptr);
}

TEST_F(TableViewTest, AReorderDragCallsMoveWithTheRightIndexPaths) {
  make({10});
  source->movable = true;
  table->setEditing(true, false);
  TableDriver driver(*table);
  ASSERT_NE(table->cellForRowAtIndexPath({0, 1})->reorderControl(), nullptr);
  EXPECT_EQ(table->contentOffset().y, 0);
  // Two row heights down from row 1 end at row 3. The order becomes 0-0, 0-2, 0-3, 0-1, which is
  // why "0-1" is read back at index 3.
  driver.dragReorderHandle({0, 1}, 44 * 2);
  EXPECT_EQ(source->log.back(), "move {0, 1} {0, 3}");
  EXPECT_EQ(table->contentOffset().y, 0);  // the handle does not scroll the table
  EXPECT_EQ(visibleTexts()[0], "0-0");
  EXPECT_EQ(visibleTexts()[1], "0-2");
  EXPECT_EQ(visibleTexts()[3], "0-1");
  for (auto& p : table->indexPathsForVisibleRows()) {
    // Once the row is dropped, no cell may keep a place that the drag gave it.
    EXPECT_EQ(table->cellForRowAtIndexPath(p)->frame(), table->rectForRowAtIndexPath(p));
  }

  // The first move shuffled rows 1 to 3 alone, so row 5 still holds "0-5". Going up by 220 points
  // takes it to the top.
  driver.dragReorderHandle({0, 5}, -44 * 5);
  EXPECT_EQ(source->log.back(), "move {0, 5} {0, 0}");
  EXPECT_EQ(visibleTexts()[0], "0-5");
}

TEST_F(TableViewTest, AccessoryButtonTapReachesTheDelegate) {
  make({5});
  auto* cell = table->cellForRowAtIndexPath({0, 2});
  cell->setAccessoryType(UITableViewCellAccessoryDetailButton);
  cell->layoutIfNeeded();
  TableDriver driver(*table);
  recorder->clear();
  UIView* accessory = cell->subviews().back().get();
  // The button is found by its looks: a subview right of x 250 that takes touches and is 22 wide.
  // The last subview stands in when none matches.
  for (auto& v : cell->subviews()) {
    if (v->frame().origin.x > 250 && v->isUserInteractionEnabled() && v->frame().size.width == 22) accessory = v.get();
  }
  CGRect a = accessory->convertRectToView(accessory->bounds(), table.get());
  driver.tapPoint({CGRectGetMidX(a), CGRectGetMidY(a)});
  EXPECT_EQ(recorder->names({"didScroll"}), (std::vector<std::string>{"accessoryTapped 0.2"}));
}

TEST_F(TableViewTest, PlainHeadersFloatAndGroupedHeadersScroll) {
  make({30, 30}, UITableViewStylePlain, true);
  table->setContentOffset({0, 200});
  table->layoutIfNeeded();
  // While its section fills the top of the view, a plain header sits at the scroll offset: 200
  // here.
  EXPECT_EQ(table->headerViewForSection(0)->frame().origin.y, 200);

  // Near the end of section 0 the next section's header pushes it up.
  CGRect s0 = table->rectForSection(0);
  // Just 10 points of section 0 remain in view, less than its header needs. The header's bottom is
  // then held at the end of the section, so its top slides out of sight.
  table->setContentOffset({0, CGRectGetMaxY(s0) - 10});
  table->layoutIfNeeded();
  EXPECT_EQ(CGRectGetMaxY(table->headerViewForSection(0)->frame()), CGRectGetMaxY(s0));

  // The first table is the window's last subview and has to go before make() adds another.
  window->subviews().back()->removeFromSuperview();
  make({3, 3}, UITableViewStyleGrouped, true);
  EXPECT_EQ(table->rectForHeaderInSection(0).size.height, UITableView::kGroupedTitleHeight);
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).origin.y, UITableView::kGroupedTitleHeight);
  // Section 1 begins below the title of section 0, its three rows of 44 and the gap between
  // groups.
  EXPECT_EQ(table->rectForHeaderInSection(1).origin.y,
            UITableView::kGroupedTitleHeight + 3 * 44 + UITableView::kGroupedGap);
  table->setContentOffset({0, 20});
  table->layoutIfNeeded();
  // A grouped header keeps its place in the content, so it scrolls away with its rows: y stays 0
  // although the offset is 20.
  EXPECT_EQ(table->headerViewForSection(0)->frame().origin.y, 0);
}

TEST_F(TableViewTest, SectionIndexScrollsToTheTouchedSection) {
  make({20, 20, 20});
  source->indexTitles = {"A", "B", "C"};
  // The titles arrive after make() has laid the table out, so it takes another layout for the bar
  // to appear.
  table->setNeedsLayout();
  table->layoutIfNeeded();
  UITableViewIndex* bar = table->sectionIndexView();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->frame().origin.x, 320 - UITableView::kIndexBarWidth);
  // The titles stand as one block around the middle. Three of them begin 1.5 title heights above
  // it, so a point just inside that edge gives 0, and the middle itself lies in the second title,
  // index 1.
  CGFloat mid = bar->bounds().size.height / 2;
  EXPECT_EQ(bar->indexAtY(mid - UITableViewIndex::kTitleHeight * 1.5 + 1), 0);
  EXPECT_EQ(bar->indexAtY(mid + 2), 1);
  // The injector takes window coordinates, which is what a null target view converts to.
  int finger = UITouchInjector::shared().touchDown(bar->convertPointToView({7, mid + 2}, nullptr));
  EXPECT_EQ(table->contentOffset().y, table->rectForSection(1).origin.y);
  // Sliding down the bar moves on to the next section instead of scrolling.
  CGPoint low = bar->convertPointToView({7, mid + UITableViewIndex::kTitleHeight + 2}, nullptr);
  UITouchInjector::shared().touchMove(finger, low);
  UITouchInjector::shared().touchMove(finger, low);
  EXPECT_FALSE(table->isDragging());
  // One title height below the middle is the third title. Section 2 starts at 40 * 44 = 1760, less
  // than the greatest offset of 60 * 44 - 568 = 2072, so it can reach the top.
  EXPECT_EQ(table->contentOffset().y, table->rectForSection(2).origin.y);
  UITouchInjector::shared().touchUp(finger, low);
}

TEST_F(TableViewTest, ScrollToRowAtPositions) {
  make({100});
  struct Case { UITableViewScrollPosition position; CGFloat offset; };
  // Row 50 covers 2200 to 2244. At the top the offset is 2200, at the bottom 2244 - 568 = 1676, in
  // the middle 2222 - 284 = 1938. The last case puts row 99 at the top, which would need 4356, but
  // scrolling stops at 4400 - 568 = 3832.
  for (auto c : {Case{UITableViewScrollPositionTop, 50 * 44}, Case{UITableViewScrollPositionBottom, 51 * 44 - 568},
                 Case{UITableViewScrollPositionMiddle, 50 * 44 + 22 - 284}, Case{UITableViewScrollPositionTop, 100 * 44 - 568}}) {
    // A case carries no row of its own: the offset at the very end marks the one that uses row 99.
    NSIndexPath p{0, c.offset == 100 * 44 - 568 ? 99 : 50};
    table->scrollToRowAtIndexPath(p, c.position, false);
    EXPECT_EQ(table->contentOffset().y, c.offset);
  }
  recorder->clear();
  table->scrollToRowAtIndexPath({0, 0}, UITableViewScrollPositionTop, true);
  RunLoop::main().runFor(1);
  EXPECT_EQ(table->contentOffset().y, 0);
  EXPECT_EQ(recorder->names({"didScroll", "willDisplay", "didEndDisplaying"}),
            (std::vector<std::string>{"didEndScrollingAnimation"}));
}

TEST_F(TableViewTest, EstimatedRowsAreMeasuredWhenTheyShow) {
  struct Heights : ShowingRecorder {
    std::vector<NSIndexPath> asked;
    std::optional<CGFloat> estimatedHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 44; }
    std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath& p) override {
      // Notes requests for real heights; estimates pass without a record, so the list shows which
      // rows were measured.
      asked.push_back(p);
      return 60;
    }
  };
  // Built without make(), because the delegate that answers heights has to be in place before the
  // first layout.
  source = std::make_shared<RowsSource>(std::vector<size_t>{1000});
  auto heights = std::make_shared<Heights>();
  heights->source = source.get();
  table = std::make_shared<UITableView>(CGRectMake(0, 0, 320, 568));
  table->setDataSource(source);
  table->setDelegate(heights);
  window->addSubview(table);
  table->layoutIfNeeded();
  // At 60 points about 10 rows fill the screen. Fewer than 20 requests out of 1000 rows mean that
  // those far out of sight were not measured.
  EXPECT_LT(heights->asked.size(), 20u);
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}), CGRectMake(0, 60, 320, 60));
  // Row 500 has not been shown, so its rect still uses the estimate of 44.
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 500}).size.height, 44);
}

TEST_F(TableViewTest, TableHeaderAndFooterViewsFrameTheRows) {
  make({3});
  table->setTableHeaderView(std::make_shared<UIView>(CGRectMake(0, 0, 100, 50)));
  table->setTableFooterView(std::make_shared<UIView>(CGRectMake(0, 0, 100, 30)));
  table->layoutIfNeeded();
  // The table keeps the view's height and stretches its width from 100 to 320.
  EXPECT_EQ(table->tableHeaderView()->frame(), CGRectMake(0, 0, 320, 50));
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).origin.y, 50);
  // The footer follows the last row: 50 + 132 puts it at 182, and its 30 points bring the content
  // to 212.
  EXPECT_EQ(table->tableFooterView()->frame(), CGRectMake(0, 50 + 3 * 44, 320, 30));
  EXPECT_EQ(table->contentSize().height, 50 + 3 * 44 + 30);
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 1})->frame().origin.y, 50 + 44);
}

// A button in the header or footer view answers a tap like any other control, also
// once the table has scrolled to it and after the view was set again with a new
// height (as a screen does when its footer grows).
TEST_F(TableViewTest, AButtonInTheHeaderOrFooterViewAnswersATap) {
  struct Case {
    const char* name;
    size_t rows;
    bool header;
    bool setAgain;
    bool scrollToEnd;
  };
  for (const Case& c : {Case{"footer under few rows", 3, false, false, false},
                        Case{"footer set again taller", 3, false, true, false},
                        Case{"footer after scrolling", 30, false, false, true},
                        Case{"footer set again after scrolling", 30, false, true, true},
                        Case{"header", 3, true, false, false}}) {
    make({c.rows});
    auto extra = std::make_shared<UIView>(CGRectMake(0, 0, 320, 60));
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(CGRectMake(110, 10, 100, 40));
    int taps = 0;
    button->addTarget([&taps](UIControl&, UIEvent*) { ++taps; }, UIControlEventTouchUpInside);
    extra->addSubview(button);
    if (c.header) table->setTableHeaderView(extra);
    else table->setTableFooterView(extra);
    table->layoutIfNeeded();
    // Setting the same view again gives the table its new height of 100. The cases that ask for
    // this are footer cases, so the footer setter is enough.
    if (c.setAgain) {
      extra->setFrame(CGRectMake(0, 0, 320, 100));
      table->setTableFooterView(extra);
      table->layoutIfNeeded();
    }
    if (c.scrollToEnd) {
      // The greatest offset: 30 rows and a footer of 60 make 1380, and 1380 - 568 is 812. With the
      // taller footer it is 852.
      table->setContentOffset({0, table->contentSize().height - table->bounds().size.height});
      table->layoutIfNeeded();
    }
    const CGRect b = button->convertRectToView(button->bounds(), table.get());
    // Checked before the tap, so a failure shows whether the button was out of reach or was
    // reached and did not fire.
    ASSERT_EQ(window->hitTest(button->convertPointToView(CGRectGetCenter(button->bounds()), nullptr), nullptr),
              button.get())
        << c.name;
    TableDriver(*table).tapPoint({CGRectGetMidX(b), CGRectGetMidY(b)});
    EXPECT_EQ(taps, 1) << c.name;
    table->removeFromSuperview();
  }
}

TEST_F(TableViewTest, ReloadingASectionAsksForItsCellsAgain) {
  make({3, 3});
  UITableViewCell* other = table->cellForRowAtIndexPath({1, 0});
  // The section shrinks from three rows to two, so the reload must read its count again as well as
  // its cells.
  source->rows[0] = {"a", "b"};
  source->log.clear();
  table->reloadSections({0}, UITableViewRowAnimationFade);
  EXPECT_EQ(source->log, (std::vector<std::string>{"cell {0, 0}", "cell {0, 1}"}));
  // The same address as before: the section that was not reloaded keeps its cells.
  EXPECT_EQ(table->cellForRowAtIndexPath({1, 0}), other);
  RunLoop::main().runFor(1);
  EXPECT_EQ(visibleTexts(), (std::vector<std::string>{"a", "b", "1-0", "1-1", "1-2"}));
}

TEST_F(TableViewTest, CellStylesLayOutTheirLabels) {
  auto subtitle = std::make_shared<UITableViewCell>(UITableViewCellStyleSubtitle, "s");
  subtitle->setFrame({{0, 0}, {320, 60}});
  subtitle->textLabel()->setText("Title");
  subtitle->detailTextLabel()->setText("Detail");
  subtitle->setAccessoryType(UITableViewCellAccessoryDisclosureIndicator);
  subtitle->layoutIfNeeded();
  CGRect t = subtitle->textLabel()->frame(), d = subtitle->detailTextLabel()->frame();
  EXPECT_EQ(t.origin.x, 15);
  EXPECT_EQ(d.origin.x, 15);
  EXPECT_EQ(d.origin.y, CGRectGetMaxY(t));
  // The two labels are centred as one block. The midpoint between the title's top and the detail's
  // bottom must be within a point of 30, half the row's height.
  EXPECT_NEAR((t.origin.y + CGRectGetMaxY(d)) / 2, 30, 1);
  // The text ends 10 points before the disclosure mark.
  EXPECT_EQ(CGRectGetMaxX(subtitle->textLabel()->frame()), 320 - 15 - 8 - 10);

  auto value1 = std::make_shared<UITableViewCell>(UITableViewCellStyleValue1, "v");
  value1->textLabel()->setText("Name");
  value1->detailTextLabel()->setText("Value");
  // This cell is given no frame; the checks below rely on its initial width of 320.
  value1->layoutIfNeeded();
  EXPECT_EQ(CGRectGetMaxX(value1->detailTextLabel()->frame()), 320 - 15);
  EXPECT_LT(CGRectGetMaxX(value1->textLabel()->frame()), value1->detailTextLabel()->frame().origin.x);
  EXPECT_EQ(value1->detailTextLabel()->textAlignment(), NSTextAlignmentRight);

  auto plain = std::make_shared<UITableViewCell>();
  // The default style has no detail label, so code that handles mixed styles must check for null.
  EXPECT_EQ(plain->detailTextLabel(), nullptr);
  plain->setSelected(true);
  EXPECT_TRUE(plain->textLabel()->isHighlighted());
  // Clears the selection and the label's highlight, so the next row to get this cell does not look
  // selected.
  plain->prepareForReuse();
  EXPECT_FALSE(plain->isSelected());
  EXPECT_FALSE(plain->textLabel()->isHighlighted());
}

// The indentation moves the text and the image inside the content view; the
// content view itself (and what a row lays into it) keeps the row's width. Editing
// is what moves the whole content.
TEST_F(TableViewTest, IndentationMovesTheTextAndImageNotTheContentView) {
  struct Case {
    const char* name;
    long level;
    CGFloat width;
    bool image;
    CGFloat textX;
  };
  // Without an image, textX is 15 + level * width: 2 * 10 gives 35 and 3 * 20 gives 75. With one,
  // the image takes that place at 35, and its 30 points plus a space of 15 put the text at 80.
  for (const Case& c : {Case{"no indentation", 0, 10, false, 15}, Case{"two levels", 2, 10, false, 35},
                        Case{"wider levels", 3, 20, false, 75}, Case{"with an image", 2, 10, true, 35 + 30 + 15}}) {
    auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "i");
    cell->setFrame({{0, 0}, {320, 44}});
    cell->textLabel()->setText("Text");
    if (c.image) cell->imageView()->setImage(UIImage::imageWithPixelSize(30, 30));
    cell->setIndentationWidth(c.width);
    cell->setIndentationLevel(c.level);
    // Stands for a view that a row lays into its content view; it must stay at x 300 whatever the
    // indentation.
    auto own = std::make_shared<UIView>(CGRectMake(300, 0, 20, 44));
    cell->contentView().addSubview(own);
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->contentView().frame(), CGRectMake(0, 0, 320, 44)) << c.name;
    EXPECT_EQ(cell->textLabel()->frame().origin.x, c.textX) << c.name;
    EXPECT_EQ(CGRectGetMaxX(cell->textLabel()->frame()), 320 - 15) << c.name << ": the text still ends at the margin";
    if (c.image) { EXPECT_EQ(cell->imageView()->frame().origin.x, 15 + c.level * c.width) << c.name; }
    EXPECT_EQ(own->convertPointToView({0, 0}, cell.get()).x, 300) << c.name << ": a row's own view stays put";
  }

  auto editing = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "e");
  editing->setFrame({{0, 0}, {320, 44}});
  editing->setIndentationLevel(1);
  editing->setEditing(true, false);
  editing->layoutIfNeeded();
  EXPECT_EQ(editing->contentView().frame().origin.x, UITableViewCell::kEditingIndent);
  // Measured inside the content view, which editing has already moved. One level at the width the
  // cell starts with, 10, is added to the margin of 15, so the two shifts add up on screen.
  EXPECT_EQ(editing->textLabel()->frame().origin.x, 15 + 10);
}

}  // namespace
