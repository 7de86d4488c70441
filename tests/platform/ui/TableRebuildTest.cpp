#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/TableRowChanges.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewRendering.h"
#include "tests/platform/ui/UIFixture.h"

namespace {

using Sections = std::vector<std::vector<std::string>>;

// Sections of rows that call back into the table while it counts them: asked for a
// section's rows, it sets the table's separators as its rows want (as a search history
// does, lines only under words), and at the count it is told to, it takes rows that have
// just come and asks the table for a reload (as a store that learns of newer rows).
class CallingBackRows : public UITableViewDataSource {
 public:
  Sections sections;
  bool lines = true;
  std::optional<Sections> arriving;
  int countsBeforeArrival = 0;  // counts answered before `arriving` is taken

  int64_t numberOfSectionsInTableView(UITableView&) override { return static_cast<int64_t>(sections.size()); }
  int64_t numberOfRowsInSection(UITableView& table, int64_t s) override {
    table.setSeparatorStyle(lines ? UITableViewCellSeparatorStyleSingleLine : UITableViewCellSeparatorStyleNone);
    if (arriving && countsBeforeArrival-- == 0) {
      sections = *std::exchange(arriving, std::nullopt);
      table.reloadData();
    }
    // A section it no longer has counts no rows (the table asked for it before the reload).
    return s < static_cast<int64_t>(sections.size()) ? static_cast<int64_t>(sections[static_cast<size_t>(s)].size()) : 0;
  }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& p) override {
    auto cell = table.dequeueReusableCellWithIdentifier("row");
    if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "row");
    cell->textLabel()->setText(sections.at(static_cast<size_t>(p.section)).at(static_cast<size_t>(p.row)));
    return cell;
  }
};

struct RebuildCase {
  const char* name;
  // What happens to the rows and how the table hears of it.
  std::function<void(CallingBackRows&, UITableView&)> change;
  Sections shown;  // what the table shows afterwards, by section
  bool lines;      // whether its rows have separators
};

std::vector<RebuildCase> rebuildCases() {
  auto inPlace = [](CallingBackRows& rows, UITableView& table, const std::vector<std::string>& fresh) {
    TableRowChanges changes = TableRowChanges::between(
        rows.sections[0], fresh, [](const std::string& key) -> const std::string& { return key; },
        [](const std::string&, const std::string&) { return true; });
    rows.sections[0] = fresh;
    changes.applyTo(table);
  };
  return {
      {"the separators go as a reload counts the rows",
       [](CallingBackRows& rows, UITableView& table) {
         rows.lines = false;
         table.reloadData();
       },
       {{"a", "b", "c"}},
       false},
      {"the separators go as an update counts the rows, a section coming in above them",
       [](CallingBackRows& rows, UITableView& table) {
         rows.lines = false;
         rows.sections.insert(rows.sections.begin(), {"x"});
         table.insertSections({0}, UITableViewRowAnimationFade);
       },
       {{"x"}, {"a", "b", "c"}},
       false},
      {"the separators come back as rows change in place",
       [inPlace](CallingBackRows& rows, UITableView& table) {
         rows.lines = false;
         table.reloadData();
         rows.lines = true;
         inPlace(rows, table, {"c", "a", "d"});
       },
       {{"c", "a", "d"}},
       true},
      {"rows come as a reload counts them",
       [](CallingBackRows& rows, UITableView& table) {
         rows.arriving = Sections{{"d", "e"}, {"f"}};
         table.reloadData();
       },
       {{"d", "e"}, {"f"}},
       true},
      {"rows come as an update counts them",
       [inPlace](CallingBackRows& rows, UITableView& table) {
         rows.arriving = Sections{{"d"}};
         inPlace(rows, table, {"a", "c"});
       },
       {{"d"}},
       true},
      {"rows come as an update measures them, a section coming in",
       [](CallingBackRows& rows, UITableView& table) {
         rows.arriving = Sections{{"e"}, {"f", "g"}, {"h"}};
         rows.countsBeforeArrival = 2;  // the update's counts, then its measuring
         rows.sections.insert(rows.sections.begin(), {"x"});
         table.insertSections({0}, UITableViewRowAnimationFade);
       },
       {{"e"}, {"f", "g"}, {"h"}},
       true},
  };
}

class TableRebuildTest : public UIWindowFixture {
 protected:
  // Three rows with their lines, shown.
  void make() {
    if (table) table->removeFromSuperview();
    rows = std::make_shared<CallingBackRows>();
    rows->sections = {{"a", "b", "c"}};
    table = std::make_shared<UITableView>(window->bounds());
    table->setDataSource(rows);
    window->addSubview(table);
    table->layoutIfNeeded();
  }
  Sections shownRows() {
    Sections out(static_cast<size_t>(table->numberOfSections()));
    for (const NSIndexPath& p : table->indexPathsForVisibleRows()) {
      out.at(static_cast<size_t>(p.section)).push_back(table->cellForRowAtIndexPath(p)->textLabel()->text());
    }
    return out;
  }
  // Whether the first row's bottom line is drawn, on screen.
  bool firstRowHasALine() {
    const CGRect row = table->rectForRowAtIndexPath({0, 0});
    const auto shot = UIViewSnapshot(*window);
    const CGFloat s = shot->scale();
    const UIImage::RGBA at = shot->pixelAt(static_cast<int>(160 * s), static_cast<int>((CGRectGetMaxY(row) - 0.25) * s));
    return !(at == UIImage::RGBA{255, 255, 255, 255});
  }

  std::shared_ptr<CallingBackRows> rows;
  std::shared_ptr<UITableView> table;
};

TEST_F(TableRebuildTest, ADataSourceThatCallsBackAsItIsCountedGetsTheTableItAskedFor) {
  for (const RebuildCase& c : rebuildCases()) {
    SCOPED_TRACE(c.name);
    make();
    ASSERT_TRUE(firstRowHasALine());
    c.change(*rows, *table);
    table->layoutIfNeeded();
    RunLoop::main().runFor(UITableView::kUpdateDuration + 0.1);
    EXPECT_EQ(shownRows(), c.shown);
    EXPECT_EQ(table->separatorStyle(),
              c.lines ? UITableViewCellSeparatorStyleSingleLine : UITableViewCellSeparatorStyleNone);
    EXPECT_EQ(firstRowHasALine(), c.lines);
  }
}

// A cell that shows its state only as it is laid out (as a chat row places its delivery
// mark), kept by its data source and handed back for every reload of its row.
class LaidOutStateCell : public UITableViewCell {
 public:
  using UITableViewCell::UITableViewCell;
  std::string state;
  void layoutSubviews() override {
    UITableViewCell::layoutSubviews();
    textLabel()->setText(state);
  }
};

class KeptCellRows : public UITableViewDataSource {
 public:
  std::shared_ptr<LaidOutStateCell> cell = std::make_shared<LaidOutStateCell>(UITableViewCellStyleDefault, "");
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return 1; }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return cell; }
};

TEST_F(TableRebuildTest, AKeptCellHandedBackForAReloadOfItsRowIsLaidOutAgain) {
  auto kept = std::make_shared<KeptCellRows>();
  kept->cell->state = "sending";
  table = std::make_shared<UITableView>(window->bounds());
  table->setDataSource(kept);
  window->addSubview(table);
  table->layoutIfNeeded();
  ASSERT_EQ(kept->cell->textLabel()->text(), "sending");
  for (const bool inPlace : {false, true}) {
    SCOPED_TRACE(inPlace ? "changed in place" : "its row reloaded");
    kept->cell->state = inPlace ? "read" : "delivered";
    if (inPlace) {
      TableRowChanges::applyGrowth(*table, 1);
    } else {
      table->reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(0, 0)}, UITableViewRowAnimationNone);
    }
    table->layoutIfNeeded();
    kept->cell->layoutIfNeeded();
    EXPECT_EQ(kept->cell->textLabel()->text(), kept->cell->state);
  }
}

}  // namespace
