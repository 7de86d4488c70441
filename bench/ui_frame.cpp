// One frame of a table screen (320 × 568 points at scale 2: 13 rows of a title and a
// subtitle, chevrons and separators), laid out and rendered, and the same screen's
// 26 labels laid out and drawn, each against a plain Pango/Cairo program drawing
// the same picture on the same fonts.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewRendering.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/internal/FontDescription.h"
#include "platform/ui/internal/TextEngine.h"

namespace {

// 13 rows of 44 points make 572, so the last row starts at 528 and its bottom 4 points fall
// outside the 568-point screen.
constexpr int kRows = 13;
constexpr double kScale = 2, kWidth = 320, kHeight = 568, kRowHeight = 44;

// Both sides build their strings with these two functions, so they lay out the same characters.
std::string titleText(int row) { return "第 " + std::to_string(row) + " 行 Row title"; }
std::string detailText(int row) { return "Detail text of row " + std::to_string(row); }

class ScreenRows : public UITableViewDataSource {
 public:
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return kRows; }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& p) override {
    auto cell = table.dequeueReusableCellWithIdentifier("row");
    if (!cell) {
      cell = std::make_shared<UITableViewCell>(UITableViewCellStyleSubtitle, "row");
      cell->setAccessoryType(UITableViewCellAccessoryDisclosureIndicator);
    }
    cell->textLabel()->setText(titleText(static_cast<int>(p.row)));
    cell->detailTextLabel()->setText(detailText(static_cast<int>(p.row)));
    return cell;
  }
};

struct TableScreen {
  TableScreen() {
    Clock::useVirtual();
    window = std::make_shared<UIWindow>(CGRectMake(0, 0, kWidth, kHeight));
    window->makeKeyAndVisible();
    table = std::make_shared<UITableView>(window->bounds());
    table->setDataSource(source);
    window->addSubview(table);
    // An untimed first frame, so that building the cells does not count in the first measured one.
    UIViewSnapshot(*window, kScale);
  }
  // The application and the run loop are cleared while the window and table still exist and the
  // clock is still virtual.
  ~TableScreen() {
    UIApplication::sharedApplication().reset();
    RunLoop::main().reset();
    Clock::useReal();
  }
  std::shared_ptr<ScreenRows> source = std::make_shared<ScreenRows>();
  std::shared_ptr<UIWindow> window;
  std::shared_ptr<UITableView> table;
};

// The plain program: one surface, the texts laid out and shown, strokes for the
// chevrons and separators.
class PlainCanvas {
 public:
  // The surface has 640 × 1136 pixels, and the scale lets everything below be given in points.
  // surface_ must stay declared before cr_, because members are initialized in declaration order
  // and cr_ is created from it.
  PlainCanvas()
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(kWidth * kScale),
                                            static_cast<int>(kHeight * kScale))),
        cr_(cairo_create(surface_)) {
    cairo_scale(cr_, kScale, kScale);
    title_ = ui_internal::newFontDescription(*UIFont::systemFontOfSize(17));
    detail_ = ui_internal::newFontDescription(*UIFont::systemFontOfSize(12));
  }
  ~PlainCanvas() {
    pango_font_description_free(title_);
    pango_font_description_free(detail_);
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }

  // Makes a new layout on every call and keeps none. It uses the text engine's shared context, so
  // both benchmarks hold the engine's mutex while they draw. Pango takes widths in units of 1/1024
  // point, so 260 becomes 266,240. Text too long for the width ends in an ellipsis instead of
  // wrapping, and (x, y) is the layout's top left corner, not its baseline.
  void text(const std::string& text, const PangoFontDescription* font, double x, double y, double width) {
    PangoLayout* layout = pango_layout_new(ui_internal::TextEngine::shared().context());
    pango_layout_set_font_description(layout, font);
    pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    cairo_move_to(cr_, x, y);
    pango_cairo_show_layout(cr_, layout);
    g_object_unref(layout);
  }

  void clear() {
    cairo_set_source_rgb(cr_, 1, 1, 1);
    cairo_paint(cr_);
  }

  void row(int r, const std::string& title, const std::string& detail) {
    const double top = r * kRowHeight;
    // Set for every row, since clear() leaves the source white and the row before leaves it grey.
    cairo_set_source_rgb(cr_, 0, 0, 0);
    text(title, title_, 15, top + 4, 260);
    text(detail, detail_, 15, top + 26, 260);
    cairo_set_source_rgb(cr_, 0.78, 0.78, 0.8);
    cairo_set_line_width(cr_, 2);
    // The chevron's tip lies at 22, the middle of the 44-point row, with its arms 5.5 points above
    // and below.
    cairo_move_to(cr_, kWidth - 22, top + 16.5);
    cairo_line_to(cr_, kWidth - 16.5, top + 22);
    cairo_line_to(cr_, kWidth - 22, top + 27.5);
    cairo_stroke(cr_);
    // Half a point is one pixel at scale 2. Centred 0.25 above the row's end, the line covers 43.5
    // to 44 and fills exactly one pixel row; centred on the edge it would blur over two.
    cairo_set_line_width(cr_, 0.5);
    cairo_move_to(cr_, 15, top + kRowHeight - 0.25);
    cairo_line_to(cr_, kWidth, top + kRowHeight - 0.25);
    cairo_stroke(cr_);
  }

  void flush() { cairo_surface_flush(surface_); }

 private:
  cairo_surface_t* surface_;
  cairo_t* cr_;
  PangoFontDescription* title_;
  PangoFontDescription* detail_;
};

void BM_Frame_ours(benchmark::State& state) {
  TableScreen screen;
  for (auto _ : state) {
    // Without this the table could keep its layout from the round before, and the frame would time
    // little more than drawing.
    screen.table->setNeedsLayout();
    benchmark::DoNotOptimize(UIViewSnapshot(*screen.window, kScale));
  }
}
BENCHMARK(BM_Frame_ours)->Name("Frame/ours")->Unit(benchmark::kMillisecond);

void BM_Frame_reference(benchmark::State& state) {
  PlainCanvas canvas;
  // Taken once around the whole loop, so locking does not count in each frame.
  std::lock_guard lock(ui_internal::TextEngine::shared().mutex());
  for (auto _ : state) {
    canvas.clear();
    for (int r = 0; r < kRows; ++r) canvas.row(r, titleText(r), detailText(r));
    canvas.flush();
  }
}
BENCHMARK(BM_Frame_reference)->Name("Frame/reference")->Unit(benchmark::kMillisecond);

// New texts every time, so that neither side finds a layout it made before.
void BM_Labels_ours(benchmark::State& state) {
  Clock::useVirtual();
  auto root = std::make_shared<UIView>(CGRectMake(0, 0, kWidth, kHeight));
  root->setBackgroundColor(UIColor::whiteColor());
  std::vector<std::shared_ptr<UILabel>> labels;
  for (int r = 0; r < kRows; ++r) {
    for (int line = 0; line < 2; ++line) {
      // Title and detail alternate, so row r owns labels 2r and 2r + 1. For row 2 these are label
      // 4 at y 92 and label 5 at y 114, the positions the reference draws at.
      auto label = std::make_shared<UILabel>(CGRectMake(15, r * kRowHeight + (line ? 26 : 4), 260, line ? 15 : 21));
      label->setFont(UIFont::systemFontOfSize(line ? 12 : 17));
      root->addSubview(label);
      labels.push_back(label);
    }
  }
  int64_t round = 0;
  for (auto _ : state) {
    ++round;
    // Every label gets a new text before the single snapshot, so one round covers 26 layouts and
    // one drawing of the whole view.
    for (int r = 0; r < kRows; ++r) {
      labels[2 * r]->setText(titleText(r) + " " + std::to_string(round));
      labels[2 * r + 1]->setText(detailText(r) + " " + std::to_string(round));
    }
    benchmark::DoNotOptimize(UIViewSnapshot(*root, kScale));
  }
  RunLoop::main().reset();
  Clock::useReal();
}
BENCHMARK(BM_Labels_ours)->Name("Labels/ours")->Unit(benchmark::kMillisecond);

void BM_Labels_reference(benchmark::State& state) {
  PlainCanvas canvas;
  std::lock_guard lock(ui_internal::TextEngine::shared().mutex());
  // The canvas keeps its own fonts private, so the same two sizes are made again here and freed
  // after the loop.
  PangoFontDescription* title = ui_internal::newFontDescription(*UIFont::systemFontOfSize(17));
  PangoFontDescription* detail = ui_internal::newFontDescription(*UIFont::systemFontOfSize(12));
  int64_t round = 0;
  for (auto _ : state) {
    ++round;
    canvas.clear();
    for (int r = 0; r < kRows; ++r) {
      canvas.text(titleText(r) + " " + std::to_string(round), title, 15, r * kRowHeight + 4, 260);
      canvas.text(detailText(r) + " " + std::to_string(round), detail, 15, r * kRowHeight + 26, 260);
    }
    canvas.flush();
  }
  pango_font_description_free(title);
  pango_font_description_free(detail);
}
BENCHMARK(BM_Labels_reference)->Name("Labels/reference")->Unit(benchmark::kMillisecond);

}  // namespace
