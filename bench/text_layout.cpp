// Text layout of 1, 10, 100 and 1,000 pages of text, wrapped to a page's width, with
// every line's extents and character range read, against plain Pango doing the same
// on the same fonts.
#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <string>

#include "platform/ui/TextLayout.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/internal/FontDescription.h"
#include "platform/ui/internal/TextEngine.h"

namespace {

constexpr double kPageWidth = 300;

// About a page of a book: mixed Chinese and Latin paragraphs.
std::string pages(int64_t count) {
  std::string page;
  for (int paragraph = 0; paragraph < 6; ++paragraph) {
    page += "　　第" + std::to_string(paragraph) + "段：这是一段用来测试排版速度的中文文字，其中夹杂着 Latin words "
            "and numbers 12345，标点符号、引号“如此”以及较长的句子，让每一行都需要折行处理。";
    page += "\n";
  }
  std::string text;
  text.reserve(page.size() * static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i) text += page;
  return text;
}

UIFontPtr pageFont() { return UIFont::fontWithName("PingFangSC-Light", 14); }

void BM_TextLayout_ours(benchmark::State& state) {
  const std::string text = pages(state.range(0));
  TextLayout::Options options;
  options.font = pageFont();
  options.width = kPageWidth;
  // A page fits the layout cache; both sides lay the text out every time.
  TextLayout::setCacheEnabled(false);
  for (auto _ : state) {
    auto layout = TextLayout::make(text, options);
    benchmark::DoNotOptimize(layout->lines().size());
  }
  TextLayout::setCacheEnabled(true);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TextLayout_ours)->Name("TextLayout/ours")->RangeMultiplier(10)->Range(1, 1000)->Unit(benchmark::kMillisecond);

void BM_TextLayout_reference(benchmark::State& state) {
  const std::string text = pages(state.range(0));
  auto& engine = ui_internal::TextEngine::shared();
  std::lock_guard lock(engine.mutex());
  PangoFontDescription* font = ui_internal::newFontDescription(*pageFont());
  for (auto _ : state) {
    PangoLayout* layout = pango_layout_new(engine.context());
    pango_layout_set_font_description(layout, font);
    pango_layout_set_width(layout, static_cast<int>(kPageWidth * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    int64_t sum = 0;
    do {
      PangoRectangle logical;
      pango_layout_iter_get_line_extents(iter, nullptr, &logical);
      PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
      sum += logical.width + pango_layout_iter_get_baseline(iter) + line->start_index + line->length;
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    g_object_unref(layout);
    benchmark::DoNotOptimize(sum);
  }
  pango_font_description_free(font);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TextLayout_reference)
    ->Name("TextLayout/reference")
    ->RangeMultiplier(10)
    ->Range(1, 1000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
