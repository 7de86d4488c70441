// Table layout per frame against the row count: each frame moves the table by one
// screen and lays it out (cells reused). The reference is the same table with just
// two screens of rows, so a ratio near 1 at every size means the cost follows the
// visible rows and not the total.
#include <benchmark/benchmark.h>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "bench/support/CountedRows.h"

namespace {

void scrollScreens(benchmark::State& state, int64_t rows) {
  Clock::useVirtual();
  {
    auto source = std::make_shared<CountedRows>(rows);
    auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 568));
    window->makeKeyAndVisible();
    auto table = std::make_shared<UITableView>(window->bounds());
    table->setDataSource(source);
    window->addSubview(table);
    table->layoutIfNeeded();
    const CGFloat screen = table->bounds().size.height;
    // Back and forth between two screens in the middle of the table.
    const CGFloat middle = std::max<CGFloat>(0, table->maximumContentOffset().y / 2 - screen);
    bool second = false;
    for (auto _ : state) {
      second = !second;
      table->setContentOffset({0, middle + (second ? screen : 0)});
      table->layoutIfNeeded();
    }
    UIApplication::sharedApplication().reset();
  }
  RunLoop::main().reset();
  Clock::useReal();
}

void BM_TableLayout_ours(benchmark::State& state) { scrollScreens(state, state.range(0)); }
BENCHMARK(BM_TableLayout_ours)
    ->Name("TableLayout/ours")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);

void BM_TableLayout_reference(benchmark::State& state) { scrollScreens(state, 26); }
BENCHMARK(BM_TableLayout_reference)->Name("TableLayout/reference")->Unit(benchmark::kMicrosecond);

}  // namespace
