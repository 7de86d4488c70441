#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/TableRowChanges.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UILongPressGestureRecognizer.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITouchInjector.h"
#include "tests/platform/ui/UIFixture.h"
#include "tests/support/ScrollDriver.h"

namespace {

struct Row {
  std::string key;
  std::string content;
};

std::vector<Row> numbered(int count) {
  std::vector<Row> rows;
  for (int i = 0; i < count; ++i) rows.push_back({"r" + std::to_string(i), "v"});
  return rows;
}

TableRowChanges changesBetween(const std::vector<Row>& before, const std::vector<Row>& after) {
  return TableRowChanges::between(
      before, after, [](const Row& r) { return r.key; },
      [](const Row& a, const Row& b) { return a.content == b.content; });
}

// One section of keyed rows; cells show "key content". Deleting commits remove the row
// and tell the table, as a screen does after its service answered.
class KeyedRows : public UITableViewDataSource, public UITableViewRowEditing, public UITableViewDelegate {
 public:
  std::vector<Row> rows;
  std::vector<std::string> selectedKeys;  // by didSelect, in order
  int cellsMade = 0;
  bool reuses = true;                                  // false: every row gets a new cell
  std::function<void(UITableViewCell&)> dressNewCell;  // what a screen adds to a new cell

  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(rows.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& p) override {
    auto cell = reuses ? table.dequeueReusableCellWithIdentifier("row") : nullptr;
    if (!cell) {
      cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "row");
      ++cellsMade;
      if (dressNewCell) dressNewCell(*cell);
    }
    const Row& row = rows.at(static_cast<size_t>(p.row));
    cell->textLabel()->setText(row.key + " " + row.content);
    return cell;
  }
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) override { return true; }
  void commitEditingStyle(UITableView& table, UITableViewCellEditingStyle style, const NSIndexPath& p) override {
    if (style != UITableViewCellEditingStyleDelete) return;
    rows.erase(rows.begin() + p.row);
    table.deleteRowsAtIndexPaths({p}, UITableViewRowAnimationFade);
  }
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath& p) override {
    selectedKeys.push_back(rows.at(static_cast<size_t>(p.row)).key);
  }
  std::optional<NSIndexPath> pathOf(const std::string& key) const {
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].key == key) return NSIndexPath{0, static_cast<int64_t>(i)};
    }
    return std::nullopt;
  }
};

class TableRowChangesTest : public UIWindowFixture {
 protected:
  void make(std::vector<Row> rows) {
    source = std::make_shared<KeyedRows>();
    source->rows = std::move(rows);
    table = std::make_shared<UITableView>(CGRectMake(0, 0, 320, 568));
    table->setDataSource(source);
    table->setDelegate(source);
    window->addSubview(table);
    table->layoutIfNeeded();
  }
  // The list goes over to `after` the way a screen does it.
  void change(const std::vector<Row>& after) {
    TableRowChanges changes = changesBetween(source->rows, after);
    source->rows = after;
    changes.applyTo(*table);
    table->layoutIfNeeded();
  }
  std::vector<std::string> shownTexts() {
    std::vector<std::string> out;
    for (auto& p : table->indexPathsForVisibleRows()) out.push_back(table->cellForRowAtIndexPath(p)->textLabel()->text());
    return out;
  }
  std::vector<std::string> expectedTexts() {
    std::vector<std::string> out;
    for (auto& p : table->indexPathsForVisibleRows()) {
      const Row& row = source->rows.at(static_cast<size_t>(p.row));
      out.push_back(row.key + " " + row.content);
    }
    return out;
  }
  CGRect rowOf(const std::string& key) { return table->rectForRowAtIndexPath(*source->pathOf(key)); }

  std::shared_ptr<KeyedRows> source;
  std::shared_ptr<UITableView> table;
};

// Each change of a 40-row list, as its operations and as what the table then shows.
struct ChangeCase {
  const char* name;
  std::function<void(std::vector<Row>&)> edit;
  std::vector<int64_t> deleted, inserted;
  std::vector<std::pair<int64_t, int64_t>> moved;
  std::vector<int64_t> changed;
};

std::vector<ChangeCase> changeCases() {
  auto moveRow = [](std::vector<Row>& rows, size_t from, size_t to) {
    Row r = rows[from];
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(from));
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(to), r);
  };
  return {
      {"nothing", [](std::vector<Row>&) {}, {}, {}, {}, {}},
      {"insert",
       [](std::vector<Row>& rows) {
         rows.insert(rows.begin(), Row{"new-a", "v"});
         rows.insert(rows.begin() + 12, Row{"new-b", "v"});
       },
       {},
       {0, 12},
       {},
       {}},
      {"delete",
       [](std::vector<Row>& rows) {
         rows.erase(rows.begin() + 15);
         rows.erase(rows.begin() + 2, rows.begin() + 4);
       },
       {2, 3, 15},
       {},
       {},
       {}},
      {"move", [moveRow](std::vector<Row>& rows) { moveRow(rows, 10, 3); }, {}, {}, {{10, 3}}, {}},
      {"changed content",
       [](std::vector<Row>& rows) {
         rows[10].content = "w";
         rows[11].content = "w";
       },
       {},
       {},
       {},
       {10, 11}},
      {"all at once",
       [moveRow](std::vector<Row>& rows) {
         rows[10].content = "w";
         rows[20].content = "w";
         moveRow(rows, 20, 5);
         rows.erase(rows.begin() + 2);
         rows.insert(rows.begin(), Row{"new-a", "v"});
       },
       {2},
       {0},
       {{20, 5}},
       {10, 20}},
  };
}

TEST(TableRowChanges, RowsAreMatchedByIdentityAndOnlyTheOutOfOrderOnesMove) {
  for (const ChangeCase& c : changeCases()) {
    SCOPED_TRACE(c.name);
    std::vector<Row> before = numbered(40), after = before;
    c.edit(after);
    TableRowChanges changes = changesBetween(before, after);
    EXPECT_FALSE(changes.wholeReload);
    EXPECT_EQ(changes.deleted, c.deleted);
    EXPECT_EQ(changes.inserted, c.inserted);
    EXPECT_EQ(changes.moved, c.moved);
    EXPECT_EQ(changes.changed, c.changed);
    EXPECT_EQ(changes.empty(), std::string(c.name) == "nothing");
  }
  // Repeated identities among the rows that show match nothing: the list is drawn
  // again whole. Old rows that repeat one and go are only deleted.
  EXPECT_TRUE(changesBetween(numbered(3), {{"a", "v"}, {"a", "w"}}).wholeReload);
  EXPECT_TRUE(changesBetween({{"a", "v"}, {"a", "w"}}, {{"a", "v"}}).wholeReload);
  EXPECT_EQ(changesBetween({{"a", "v"}, {"a", "w"}}, numbered(1)).deleted, (std::vector<int64_t>{0, 1}));
  // A list reversed keeps one row and moves the others.
  std::vector<Row> reversed = numbered(6);
  std::reverse(reversed.begin(), reversed.end());
  EXPECT_EQ(changesBetween(numbered(6), reversed).moved.size(), 5u);
}

TEST_F(TableRowChangesTest, AppliedChangesShowTheNewRowsAndKeepTheCellsOfUnchangedRows) {
  for (const ChangeCase& c : changeCases()) {
    SCOPED_TRACE(c.name);
    make(numbered(40));
    std::vector<Row> after = source->rows;
    c.edit(after);
    std::map<std::string, UITableViewCell*> cellOf;
    for (auto& p : table->indexPathsForVisibleRows()) cellOf[source->rows[static_cast<size_t>(p.row)].key] = table->cellForRowAtIndexPath(p);
    change(after);
    RunLoop::main().runFor(UITableView::kUpdateDuration + 0.1);
    EXPECT_EQ(shownTexts(), expectedTexts());
    EXPECT_EQ(table->numberOfRowsInSection(0), static_cast<int64_t>(after.size()));
    for (auto& p : table->indexPathsForVisibleRows()) {
      const std::string& key = after[static_cast<size_t>(p.row)].key;
      auto old = cellOf.find(key);
      // A row that was in sight keeps its cell, drawn again or not.
      if (old != cellOf.end()) {
        EXPECT_EQ(table->cellForRowAtIndexPath(p), old->second) << key;
      }
    }
    table->removeFromSuperview();
  }
}

// What a person holds on to while the list changes under them: each state on row r10
// (or, scrolled, the top row in sight), through each change.
TEST_F(TableRowChangesTest, TheFingersRowTheSelectionTheDeleteButtonAndTheRowsInSightStayWithTheirRows) {
  enum Held { kPressed, kSelected, kSwiped, kScrolled };
  const std::vector<std::pair<Held, const char*>> states = {
      {kPressed, "pressed"}, {kSelected, "selected"}, {kSwiped, "swiped"}, {kScrolled, "scrolled"}};
  for (const auto& [held, heldName] : states) {
    for (const ChangeCase& c : changeCases()) {
      SCOPED_TRACE(std::string(heldName) + " / " + c.name);
      make(numbered(40));
      TableDriver driver(*table);
      std::vector<Row> after = source->rows;
      c.edit(after);
      const std::string key = "r10";
      int finger = -1;
      CGPoint fingerAt{};
      std::string topKey;
      CGFloat topOnScreen = 0;
      CGFloat pressedTop = 0;
      switch (held) {
        case kPressed:
          fingerAt = {160, CGRectGetMidY(rowOf(key))};
          pressedTop = rowOf(key).origin.y;
          finger = UITouchInjector::shared().touchDown(fingerAt);
          RunLoop::main().runFor(UITableView::kHighlightDelay + 0.01);
          ASSERT_TRUE(table->cellForRowAtIndexPath(*source->pathOf(key))->isHighlighted());
          break;
        case kSelected:
          table->selectRowAtIndexPath(source->pathOf(key), false, UITableViewScrollPositionNone);
          break;
        case kSwiped:
          driver.swipeRow(*source->pathOf(key));
          ASSERT_EQ(table->swipedRow(), source->pathOf(key));
          break;
        case kScrolled: {
          table->setContentOffset({0, 300});
          table->layoutIfNeeded();
          NSIndexPath top = table->indexPathsForVisibleRows().front();
          topKey = source->rows[static_cast<size_t>(top.row)].key;
          topOnScreen = table->rectForRowAtIndexPath(top).origin.y - table->contentOffset().y;
          break;
        }
      }

      change(after);
      const std::optional<NSIndexPath> now = source->pathOf(key);
      ASSERT_TRUE(now);
      switch (held) {
        case kPressed: {
          UITableViewCell* cell = table->cellForRowAtIndexPath(*now);
          ASSERT_NE(cell, nullptr);
          EXPECT_TRUE(cell->isHighlighted());
          // The row stays under the finger where the list can scroll to keep it there.
          if (table->rectForRowAtIndexPath(*now).origin.y >= pressedTop) {
            EXPECT_EQ(table->indexPathForRowAtPoint({fingerAt.x, fingerAt.y + table->contentOffset().y}), now);
          }
          UITouchInjector::shared().touchUp(finger, fingerAt);
          EXPECT_EQ(source->selectedKeys, std::vector<std::string>{key});
          break;
        }
        case kSelected:
          EXPECT_EQ(table->indexPathForSelectedRow(), now);
          EXPECT_TRUE(table->cellForRowAtIndexPath(*now)->isSelected());
          break;
        case kSwiped: {
          EXPECT_EQ(table->swipedRow(), now);
          UITableViewCell* cell = table->cellForRowAtIndexPath(*now);
          ASSERT_NE(cell, nullptr);
          ASSERT_TRUE(cell->showingDeleteConfirmation());
          RunLoop::main().runFor(UITableView::kUpdateDuration + 0.1);
          UIButton* button = cell->deleteConfirmationButton();
          CGRect b = button->convertRectToView(button->bounds(), table.get());
          driver.tapPoint({CGRectGetMidX(b), CGRectGetMidY(b)});
          EXPECT_FALSE(source->pathOf(key));
          EXPECT_EQ(source->rows.size(), after.size() - 1);
          break;
        }
        case kScrolled: {
          const std::optional<NSIndexPath> top = source->pathOf(topKey);
          ASSERT_TRUE(top);
          EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath(*top).origin.y - table->contentOffset().y, topOnScreen);
          break;
        }
      }
      RunLoop::main().runFor(UITableView::kUpdateDuration + 0.1);
      EXPECT_EQ(shownTexts(), expectedTexts());
      table->removeFromSuperview();
    }
  }
}

// A row drawn anew while a finger holds it keeps the finger's cell, so the hold still
// becomes the cell's long press and no tap; once the finger lifts the row shows anew.
TEST_F(TableRowChangesTest, ARowRedrawnUnderAHoldingFingerKeepsItsCellUntilTheFingerLifts) {
  int pressed = 0;
  make(numbered(20));
  source->reuses = false;
  source->dressNewCell = [&pressed](UITableViewCell& cell) {
    auto press = std::make_shared<UILongPressGestureRecognizer>();
    press->addTarget([&pressed](UIGestureRecognizer& r) {
      if (r.state() == UIGestureRecognizerStateBegan) ++pressed;
    });
    cell.addGestureRecognizer(press);
  };
  table->reloadData();
  table->layoutIfNeeded();
  const CGPoint at{160, CGRectGetMidY(rowOf("r3"))};
  UITableViewCell* held = table->cellForRowAtIndexPath(*source->pathOf("r3"));
  const int finger = UITouchInjector::shared().touchDown(at);

  std::vector<Row> after = source->rows;
  for (Row& row : after) row.content = "w";  // every row drawn anew, as after a sync
  change(after);
  EXPECT_EQ(table->cellForRowAtIndexPath(*source->pathOf("r3")), held) << "the finger's cell stays";
  EXPECT_NE(held->window(), nullptr);
  EXPECT_NE(table->cellForRowAtIndexPath(*source->pathOf("r4"))->textLabel()->text(), "r4 v") << "the others redraw";
  RunLoop::main().runFor(1);  // the test's clock: the hold lasts a second
  EXPECT_EQ(pressed, 1) << "the hold becomes a long press";
  UITouchInjector::shared().touchUp(finger, at);
  RunLoop::main().runFor(UITableView::kUpdateDuration + 0.1);
  EXPECT_TRUE(source->selectedKeys.empty()) << "a long press is no tap";
  EXPECT_EQ(table->cellForRowAtIndexPath(*source->pathOf("r3"))->textLabel()->text(), "r3 w")
      << "drawn anew once the finger lifted";
  EXPECT_EQ(shownTexts(), expectedTexts());
}

// A finger that comes down while the rows of an update still slide to their places or
// fade in reaches the row's own cell: its long press, no tap on the table behind it.
TEST_F(TableRowChangesTest, AFingerOnARowStillMovingAfterAnUpdateReachesTheRowsCell) {
  struct Case {
    const char* name;
    const char* pressed;  // the row the finger comes down on
  };
  for (const Case& c : std::vector<Case>{{"a row sliding down", "r3"}, {"a row coming in", "new-a"}}) {
    SCOPED_TRACE(c.name);
    int pressed = 0;
    make(numbered(20));
    source->reuses = false;
    source->dressNewCell = [&pressed](UITableViewCell& cell) {
      auto press = std::make_shared<UILongPressGestureRecognizer>();
      press->addTarget([&pressed](UIGestureRecognizer& r) {
        if (r.state() == UIGestureRecognizerStateBegan) ++pressed;
      });
      cell.addGestureRecognizer(press);
    };
    table->reloadData();
    table->layoutIfNeeded();
    std::vector<Row> after = source->rows;
    after.insert(after.begin(), Row{"new-a", "v"});
    change(after);
    RunLoop::main().runFor(UITableView::kUpdateDuration / 3);  // the rows are on their way
    const CGPoint at{160, CGRectGetMidY(rowOf(c.pressed))};
    const int finger = UITouchInjector::shared().touchDown(at);
    RunLoop::main().runFor(1);
    UITouchInjector::shared().touchUp(finger, at);
    RunLoop::main().runFor(UITableView::kUpdateDuration);
    EXPECT_EQ(pressed, 1) << "the row's long press";
    EXPECT_TRUE(source->selectedKeys.empty()) << "a long press is no tap";
    table->removeFromSuperview();
  }
}

// A list resting at its top shows rows that come in above; a whole reload still drops
// the selection and the delete button, as it does for a change of what the list shows.
TEST_F(TableRowChangesTest, AListAtItsTopShowsNewRowsAboveAndAWholeReloadStillStartsOver) {
  make(numbered(40));
  std::vector<Row> after = source->rows;
  after.insert(after.begin(), Row{"new-a", "v"});
  change(after);
  EXPECT_EQ(table->contentOffset().y, 0);
  EXPECT_EQ(table->indexPathForRowAtPoint({160, 10}), source->pathOf("new-a"));

  table->selectRowAtIndexPath(source->pathOf("r3"), false, UITableViewScrollPositionNone);
  std::vector<Row> repeated = {{"x", "v"}, {"x", "w"}};
  change(repeated);
  EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
  EXPECT_EQ(shownTexts(), (std::vector<std::string>{"x v", "x w"}));
}

}  // namespace
