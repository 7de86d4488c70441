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
#include "bench/support/CountedRows.h"

namespace {

struct Scene {
  // The clock turns virtual before any view exists. The source has its own initializer and is
  // therefore ready before this body hands it to the table.
  Scene() {
    Clock::useVirtual();
    window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 568));
    window->makeKeyAndVisible();
    table = std::make_shared<UITableView>(window->bounds());
    table->setDataSource(source);
    window->addSubview(table);
    table->layoutIfNeeded();
  }
  // Runs while window and table are still alive, as members are destroyed after the destructor's
  // body. The real clock comes back last.
  ~Scene() {
    UIApplication::sharedApplication().reset();
    RunLoop::main().reset();
    Clock::useReal();
  }
  std::shared_ptr<CountedRows> source = std::make_shared<CountedRows>(1000);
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
    // Jumps to the top when a full step would pass the last offset: with a screen of 568 and a
    // last offset of 1,000, y runs 0, 568, 0.
    y = y + screen > last ? 0 : y + screen;
    scene.table->setContentOffset({0, y});
    scene.table->layoutIfNeeded();
    // Argument 0 times layout alone, argument 1 adds the drawing.
    if (render) benchmark::DoNotOptimize(UIViewSnapshot(*scene.window));
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(render ? "layout + render" : "layout");
}
BENCHMARK(BM_TableScrollScreenByScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
