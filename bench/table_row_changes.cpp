// A shown list of 1,000 rows that changes: a few rows come and go, a few move and a
// few show another content, half of them in sight. Ours finds the difference by the
// rows' identities and applies it in one batch; the reference reloads the table
// whole. Each change is laid out and its first frame rendered, then its animations
// run to their end and the last frame is rendered, the same steps for both: a ratio
// at or below 1 means updating in place costs a person's screen no more than a reload.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/TableRowChanges.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewRendering.h"
#include "platform/ui/UIWindow.h"

namespace {

struct Row {
  std::string key;
  std::string title;
};

class KeyedRows : public UITableViewDataSource {
 public:
  std::vector<Row> rows;
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(rows.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& p) override {
    auto cell = table.dequeueReusableCellWithIdentifier("row");
    if (!cell) {
      cell = std::make_shared<UITableViewCell>(UITableViewCellStyleSubtitle, "row");
      cell->setAccessoryType(UITableViewCellAccessoryDisclosureIndicator);
    }
    const Row& row = rows[static_cast<size_t>(p.row)];
    cell->textLabel()->setText(row.title);
    cell->detailTextLabel()->setText("Detail text of " + row.key);
    return cell;
  }
};

std::vector<Row> firstList() {
  std::vector<Row> rows;
  for (int i = 0; i < 1000; ++i) rows.push_back({"id-" + std::to_string(i), "第 " + std::to_string(i) + " 行 Row title"});
  return rows;
}

// The same list a moment later: 4 rows gone, 4 new, 3 moved, 10 changed.
std::vector<Row> secondList(const std::vector<Row>& first) {
  std::vector<Row> rows = first;
  for (int i : {3, 9, 400, 800}) rows[static_cast<size_t>(i)].title += " (read)";
  for (int i : {1, 6, 11, 500, 600, 900}) rows[static_cast<size_t>(i)].title = "改 " + rows[static_cast<size_t>(i)].title;
  for (int i : {950, 700, 12, 4}) rows.erase(rows.begin() + i);
  rows.insert(rows.begin() + 2, Row{"new-a", "新 Row title"});
  rows.insert(rows.begin() + 7, Row{"new-b", "新 Row title"});
  rows.insert(rows.begin() + 300, Row{"new-c", "新 Row title"});
  rows.push_back(Row{"new-d", "新 Row title"});
  for (auto [from, to] : {std::pair{8, 0}, std::pair{600, 5}, std::pair{20, 990}}) {
    Row r = rows[static_cast<size_t>(from)];
    rows.erase(rows.begin() + from);
    rows.insert(rows.begin() + to, r);
  }
  return rows;
}

void changeBackAndForth(benchmark::State& state, bool inPlace) {
  Clock::useVirtual();
  {
    const std::vector<Row> lists[2] = {firstList(), secondList(firstList())};
    auto source = std::make_shared<KeyedRows>();
    source->rows = lists[0];
    auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 568));
    window->makeKeyAndVisible();
    auto table = std::make_shared<UITableView>(window->bounds());
    table->setDataSource(source);
    window->addSubview(table);
    table->layoutIfNeeded();
    size_t shown = 0;
    for (auto _ : state) {
      const std::vector<Row>& next = lists[1 - shown];
      if (inPlace) {
        TableRowChanges changes = TableRowChanges::between(
            source->rows, next, [](const Row& r) -> const std::string& { return r.key; },
            [](const Row& a, const Row& b) { return a.title == b.title; });
        source->rows = next;
        changes.applyTo(*table);
      } else {
        source->rows = next;
        table->reloadData();
      }
      table->layoutIfNeeded();
      benchmark::DoNotOptimize(UIViewSnapshot(*window));  // the change's first frame
      RunLoop::main().runFor(UITableView::kUpdateDuration + 0.05);
      benchmark::DoNotOptimize(UIViewSnapshot(*window));  // and its last
      shown = 1 - shown;
    }
    UIApplication::sharedApplication().reset();
  }
  RunLoop::main().reset();
  Clock::useReal();
}

void BM_TableRowChanges_ours(benchmark::State& state) { changeBackAndForth(state, true); }
BENCHMARK(BM_TableRowChanges_ours)->Name("TableRowChanges/ours")->Unit(benchmark::kMicrosecond);

void BM_TableRowChanges_reference(benchmark::State& state) { changeBackAndForth(state, false); }
BENCHMARK(BM_TableRowChanges_reference)->Name("TableRowChanges/reference")->Unit(benchmark::kMicrosecond);

}  // namespace
