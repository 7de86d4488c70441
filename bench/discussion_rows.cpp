// Cutting and measuring the titles of 1,000 class discussion rows as the list's
// row does (the display title with its marks cut to two lines, then its height),
// against plain Pango laying out the same titles ellipsized to two lines at the
// same font and width, in one run.
#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/course/screens/older/MyClassDiscussCell.h"
#include "app/course/data/records/Discuss.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/internal/FontDescription.h"
#include "platform/ui/internal/TextEngine.h"

namespace {

// Both sides start from this width; the reference takes 20 off it before wrapping, so its text
// runs in 355.
constexpr double kDiscussionBenchWidth = 375;

// Titles repeat every five rows, but the appended index keeps all 1,000 texts different. Row 7
// takes the third title plus "7" and is neither delicate (7 % 3 = 1) nor top (7 % 4 = 3); row 12
// is both.
std::vector<std::shared_ptr<Discuss>> discussionBenchRows() {
  static const char* const kTitles[] = {
      "行列式的几何意义",
      "二阶行列式为什么可以看成平行四边形的有向面积？我画了几个图还是没有想明白，请老师和同学们帮忙看看",
      "课程资料哪里下载",
      "第三章的习题第七题和第九题的解法讨论，我用了两种方法得到的结果不一样，哪一种是对的呢？另外答案里的步骤也看不懂",
      "期中复习😀重点整理",
  };
  std::vector<std::shared_ptr<Discuss>> rows;
  for (int i = 0; i < 1000; ++i) {
    auto discuss = std::make_shared<Discuss>();
    discuss->title = std::string(kTitles[i % 5]) + std::to_string(i);
    discuss->isDelicate = i % 3 == 0;
    discuss->isTop = i % 4 == 0;
    rows.push_back(std::move(discuss));
  }
  return rows;
}

void BM_DiscussionRows_ours(benchmark::State& state) {
  const auto rows = discussionBenchRows();
  auto cell = MyClassDiscussCell::create(UITableViewCellStyleDefault, kDiscussionBenchWidth, "discussCell");
  // The switch is static and outlives this function. It goes off so that repeated passes over the
  // same titles are measured afresh, and back on after the loop for whatever runs next.
  TextLayout::setCacheEnabled(false);
  for (auto _ : state) {
    double sum = 0;
    for (const auto& row : rows) sum += cell->getContentLabHeight(*row);
    benchmark::DoNotOptimize(sum);
  }
  TextLayout::setCacheEnabled(true);
}
BENCHMARK(BM_DiscussionRows_ours)->Name("DiscussionRows/ours")->Unit(benchmark::kMillisecond);

void BM_DiscussionRows_reference(benchmark::State& state) {
  const auto rows = discussionBenchRows();
  ui_internal::TextEngine& engine = ui_internal::TextEngine::shared();
  std::lock_guard<std::recursive_mutex> lock(engine.mutex());
  // One description serves all the layouts: Pango copies what it is given, so this one stays ours
  // to free after the loop.
  PangoFontDescription* face = ui_internal::newFontDescription(*getDefaultFontWithSize(15));
  for (auto _ : state) {
    int64_t sum = 0;
    for (const auto& row : rows) {
      PangoLayout* layout = pango_layout_new(engine.context());
      pango_layout_set_font_description(layout, face);
      // Pango counts in 1/1024 units: (375 - 20) * 1024 = 363,520.
      pango_layout_set_width(layout, static_cast<int>((kDiscussionBenchWidth - 20) * PANGO_SCALE));
      pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
      // A negative height is a number of lines per paragraph, here two, and takes effect only with
      // an ellipsize mode set.
      pango_layout_set_height(layout, -2);
      pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
      pango_layout_set_text(layout, row->title.data(), static_cast<int>(row->title.size()));
      int w = 0, h = 0;
      // Asking for the size makes Pango do the layout; the setters above only record what is
      // wanted.
      pango_layout_get_size(layout, &w, &h);
      sum += h;
      g_object_unref(layout);
    }
    benchmark::DoNotOptimize(sum);
  }
  pango_font_description_free(face);
}
BENCHMARK(BM_DiscussionRows_reference)->Name("DiscussionRows/reference")->Unit(benchmark::kMillisecond);

}  // namespace
