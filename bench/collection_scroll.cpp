// Scrolling a 1,000-item grid (three 100 × 120 tiles a row) one screen at a time: each
// frame moves the offset, lays the collection view out (reusing cells) and, in the
// second run, renders the window.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UICollectionViewFlowLayout.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIViewRendering.h"
#include "platform/ui/UIWindow.h"

namespace {

// A tile: a coloured square above a title.
class GridTile : public UICollectionViewCell {
 public:
  explicit GridTile(CGRect frame) : UICollectionViewCell(frame) {
    setBackgroundColor(UIColor::whiteColor());
    logo = std::make_shared<UIView>(CGRectMake(27, 25, 46, 46));
    // Half of the 46-point side, which makes the square a circle.
    logo->layer().setCornerRadius(23);
    title = std::make_shared<UILabel>(CGRectMake(10, 79, 80, 35));
    title->setNumberOfLines(2);
    title->setTextAlignment(NSTextAlignmentCenter);
    contentView().addSubview(logo);
    contentView().addSubview(title);
  }
  std::shared_ptr<UIView> logo;
  std::shared_ptr<UILabel> title;
};

class Tiles : public UICollectionViewDataSource {
 public:
  int64_t numberOfItemsInSection(UICollectionView&, int64_t) override { return 1000; }
  // A dequeued tile may still show another item, so title and colour are both set on every call.
  // The identifier must match the one registered in `Scene`.
  std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView& view, const NSIndexPath& p) override {
    auto tile = view.dequeueReusableCell<GridTile>("tile", p);
    tile->title->setText("资源 " + std::to_string(p.item()) + " Resource");
    // Red stays between 40 and 239, within the 255 limit: item 10 gives 370 % 200 = 170, so 210.
    tile->logo->setBackgroundColor(UIColor::colorWithRGB255(40 + (p.item() * 37) % 200, 120, 200));
    return tile;
  }
};

struct Scene {
  Scene() {
    // The clock is switched before any view exists, so the whole scene is built and scrolled on
    // virtual time.
    Clock::useVirtual();
    window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 568));
    window->makeKeyAndVisible();
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->setItemSize({100, 120});
    layout->setMinimumInteritemSpacing(5);
    layout->setMinimumLineSpacing(10);
    // Three tiles fill the width exactly: 5 + 3 × 100 + 2 × 5 + 5 = 320. A wider tile, gap or
    // inset would leave only two in a row.
    layout->setSectionInset({0, 5, 0, 5});
    grid = std::make_shared<UICollectionView>(window->bounds(), layout);
    grid->setBackgroundColor(UIColor::whiteColor());
    grid->registerClassForCellWithReuseIdentifier<GridTile>("tile");
    grid->setDataSource(source);
    window->addSubview(grid);
    // The first layout happens here, outside the timing, and before the benchmark reads the
    // largest offset.
    grid->layoutIfNeeded();
  }
  ~Scene() {
    // Application, run loop and clock are shared by the whole process; they are put back so that
    // the next benchmark does not inherit this window or the virtual time.
    UIApplication::sharedApplication().reset();
    RunLoop::main().reset();
    Clock::useReal();
  }
  std::shared_ptr<Tiles> source = std::make_shared<Tiles>();
  std::shared_ptr<UIWindow> window;
  std::shared_ptr<UICollectionView> grid;
};

void BM_CollectionScrollScreenByScreen(benchmark::State& state) {
  Scene scene;
  const bool render = state.range(0) != 0;
  const CGFloat screen = scene.grid->bounds().size.height;
  const CGFloat last = scene.grid->maximumContentOffset().y;
  CGFloat y = 0;
  for (auto _ : state) {
    // Moves on by a whole screen, or back to the top when that would pass the last offset, so `y`
    // stays in range however many iterations run. At a height of 568 the offsets go 568, 1136,
    // 1704; a full step leaves at most a row cut by the edge in view, so nearly all tiles are
    // refilled in each frame.
    y = y + screen > last ? 0 : y + screen;
    scene.grid->setContentOffset({0, y});
    scene.grid->layoutIfNeeded();
    // Drawn only for argument 1; the gap between the two runs is the cost of rendering.
    if (render) benchmark::DoNotOptimize(UIViewSnapshot(*scene.window));
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(render ? "layout + render" : "layout");
}
BENCHMARK(BM_CollectionScrollScreenByScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
