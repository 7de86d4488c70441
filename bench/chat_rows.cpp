// Sizing 1,000 chat rows of mixed kinds (texts with emoji and links, pictures,
// voices, course cards) by their class operations, as the message list asks
// for row heights, against plain Pango laying out the same texts at the same
// width and font (the rows' real cost), in one run.
#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <memory>
#include <string>
#include <vector>

#include "app/chat/screens/rows/EMChatTextBubbleView.h"
#include "app/chat/screens/rows/EMChatViewCell.h"
#include "app/chat/data/MessageModel.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/internal/FontDescription.h"
#include "platform/ui/internal/TextEngine.h"

namespace {

std::string chatBenchText(int i) {
  static const char* const kTexts[] = {
      "好的 \U0001F603",
      "今天的作业在这里：https://127.0.0.1/hw/",
      "明天上午九点在三楼会议室开会，请大家准时参加，带上上周的材料和笔记。",
      "ok",
      "这一段比较长的话用来看看折行：第一行，第二行，第三行，还有 Latin words and numbers 12345。",
  };
  // The appended number makes every text different, so no two rows can share one layout.
  return std::string(kTexts[i % 5]) + std::to_string(i);
}

std::vector<std::shared_ptr<MessageModel>> chatBenchRows() {
  std::vector<std::shared_ptr<MessageModel>> rows;
  for (int i = 0; i < 1000; ++i) {
    auto m = std::make_shared<MessageModel>();
    m->isSender = i % 2 == 0;
    m->isChatGroup = i % 3 == 0;
    // Of every ten rows seven are texts and one each a picture, a voice and a course card. Texts
    // take i % 10 from 0 to 6, so the first two samples occur 200 times each and the other three
    // 100 times.
    switch (i % 10) {
      case 7: m->type = 2; m->size = {400, 300}; break;
      case 8: m->type = 5; m->time = i % 60; break;
      case 9:
        m->type = 1;
        // The card has the same type as a text and differs by this `ext`; its content stays empty.
        m->ext = {{"attachment", {{"attachmentType", 15}, {"att_chat_course", {{"title", "t"}, {"url", "u"}}}}}};
        break;
      default: m->type = 1; m->content = chatBenchText(i); break;
    }
    rows.push_back(std::move(m));
  }
  return rows;
}

void BM_ChatRows_ours(benchmark::State& state) {
  const auto rows = chatBenchRows();
  // Every iteration sizes the same rows, so with the cache on, later ones could reuse earlier
  // layouts. It is switched on again after the loop for whatever runs next in the process.
  TextLayout::setCacheEnabled(false);
  for (auto _ : state) {
    double sum = 0;
    for (const auto& row : rows) sum += EMChatViewCell::heightForMessageModel(*row);
    benchmark::DoNotOptimize(sum);
  }
  TextLayout::setCacheEnabled(true);
}
BENCHMARK(BM_ChatRows_ours)->Name("ChatRows/ours")->Unit(benchmark::kMillisecond);

void BM_ChatRows_reference(benchmark::State& state) {
  const auto rows = chatBenchRows();
  auto& engine = ui_internal::TextEngine::shared();
  // The layouts use the engine's shared Pango context, so its mutex is held, taken once so that
  // locking is not timed.
  std::lock_guard lock(engine.mutex());
  PangoFontDescription* font = ui_internal::newFontDescription(*EMChatTextBubbleView::textLabelFont());
  const double width = EMChatTextBubbleView::maxTextWidth();
  for (auto _ : state) {
    int64_t sum = 0;
    for (const auto& row : rows) {
      // Pictures, voices and cards have no content, which leaves 700 texts to lay out.
      if (row->content.empty()) continue;
      PangoLayout* layout = pango_layout_new(engine.context());
      pango_layout_set_font_description(layout, font);
      // Pango counts in 1/1024 of a unit, so a width of 200 would be passed as 204800.
      pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
      pango_layout_set_wrap(layout, PANGO_WRAP_CHAR);
      pango_layout_set_text(layout, row->content.data(), static_cast<int>(row->content.size()));
      int w = 0, h = 0;
      // Pango lays out lazily; asking for the size is what makes it shape the text and break the
      // lines.
      pango_layout_get_size(layout, &w, &h);
      sum += w + h;
      g_object_unref(layout);
    }
    benchmark::DoNotOptimize(sum);
  }
  pango_font_description_free(font);
}
BENCHMARK(BM_ChatRows_reference)->Name("ChatRows/reference")->Unit(benchmark::kMillisecond);

}  // namespace
