// Scrolling a 1,000-row table one screen at a time: each frame moves the offset,
// lays the table out (reusing cells) and renders the window.
#include <benchmark/benchmark.h>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewRendering.h"
#include "platform/ui/UIWindow.h"

namespace {

class ThousandRows : public UITableViewDataSource {
 public:
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return 1000; }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& p) override {
    auto cell = table.dequeueReusableCellWithIdentifier("row");
    if (!cell) {
      cell = std::make_shared<UITableViewCell>(UITableViewCellStyleSubtitle, "row");
      cell->setAccessoryType(UITableViewCellAccessoryDisclosureIndicator);
    }
    cell->textLabel()->setText("第 " + std::to_string(p.row) + " 行 Row title");
    cell->detailTextLabel()->setText("Detail text of the row");
    return cell;
  }
};

struct Scene {
  Scene() {
    Clock::useVirtual();
    window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 568));
    window->makeKeyAndVisible();
    table = std::make_shared<UITableView>(window->bounds());
    table->setDataSource(source);
    window->addSubview(table);
    table->layoutIfNeeded();
  }
  ~Scene() {
    UIApplication::sharedApplication().reset();
    RunLoop::main().reset();
    Clock::useReal();
  }
  std::shared_ptr<ThousandRows> source = std::make_shared<ThousandRows>();
  std::shared_ptr<UIWindow> window;
  std::shared_ptr<UITableView> table;
};

void BM_TableScrollScreenByScreen(benchmark::State& state) {
  Scene scene;
  const bool render = state.range(0) != 0;
  CGFloat screen = scene.table->bounds().size.height;
  CGFloat last = scene.table->maximumContentOffset().y;
  CGFloat y = 0;
  for (auto _ : state) {
    y = y + screen > last ? 0 : y + screen;
    scene.table->setContentOffset({0, y});
    scene.table->layoutIfNeeded();
    if (render) benchmark::DoNotOptimize(UIViewSnapshot(*scene.window));
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(render ? "layout + render" : "layout");
}
BENCHMARK(BM_TableScrollScreenByScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
