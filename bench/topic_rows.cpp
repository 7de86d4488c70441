// Sizing 1,000 topic rows of CJK topics (a third of them carrying a forwarded
// topic card) by the row's class operations, as a topic list asks for row
// heights, against plain Pango laying out the same texts at the same fonts and
// widths, in one run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/group/data/records/TransmitAttachment.h"
#include "bench/PlainPangoMeasure.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/screens/topic/SectionTopicRowSizes.h"
#include "platform/ui/TextLayout.h"

namespace {

constexpr double kRowWidth = 355;  // a 4.7-inch list: 375 − 20

std::string topicBenchText(int i) {
  static const char* const kTexts[] = {
      "本周读书会的书目已经定下来了，请大家在周五之前读完前三章，并在这里留下自己的问题。",
      "作业",
      "关于期末复习的安排：第一周复习前四章，第二周做练习题，第三周模拟考试。有问题随时在群里提出。",
      "分享一篇文章，写得很好，值得一读。",
      "今天的讨论很热烈，谢谢大家！下次讨论的主题是\n“阅读与写作”\n请提前准备。",
  };
  // Five texts take turns, and the row number at the end keeps them distinct: rows 1 and 6 share a
  // text but end in 1 and 6.
  return std::string(kTexts[i % 5]) + std::to_string(i);
}

std::vector<std::shared_ptr<TopicInfo>> topicBenchRows() {
  std::vector<std::shared_ptr<TopicInfo>> rows;
  for (int i = 0; i < 1000; ++i) {
    auto topic = std::make_shared<TopicInfo>();
    // Rows 0, 4, 8 and so on have no title, and rows 0, 3, 6 up to 999 carry a card, 334 in all.
    // Row 12 is both. A card quotes the text of the next index, so it differs from its own row's
    // text.
    topic->title = i % 4 == 0 ? "" : "话题标题" + std::to_string(i);
    topic->textContent = topicBenchText(i);
    if (i % 3 == 0) {
      topic->attachmentArray = std::make_shared<Json>(Json::array({TransmitAttachment::record(
          TransmitAttachment::kTopic,
          Json{{"title", "转发的话题" + std::to_string(i)}, {"content", topicBenchText(i + 1)}, {"att_group", {{"name", "读书小组"}}}})}));
    }
    rows.push_back(std::move(topic));
  }
  return rows;
}

void BM_TopicRows_ours(benchmark::State& state) {
  const auto rows = topicBenchRows();
  // With the cache on, later rounds would find the layouts of the first. The switch is static and
  // outlives this function, so it is turned back on after the loop.
  TextLayout::setCacheEnabled(false);
  for (auto _ : state) {
    double sum = 0;
    for (const auto& row : rows) sum += SectionTopicRowSizes::getCellHeightWithTopicInfo(*row, kRowWidth);
    benchmark::DoNotOptimize(sum);
  }
  TextLayout::setCacheEnabled(true);
}
BENCHMARK(BM_TopicRows_ours)->Name("TopicRows/ours")->Unit(benchmark::kMillisecond);

void BM_TopicRows_reference(benchmark::State& state) {
  const auto rows = topicBenchRows();
  const PlainPangoMeasure pango({16.0, 15.0, 13.0, 12.0});
  // Takes the text's left edge from the same class that ours measures with, so both sides wrap at
  // the same place.
  const double textWidth = kRowWidth - SectionTopicRowSizes::textLeft();
  const auto measure = [&](const std::string& text, double size, double width) {
    return pango.measure(text, size, width).height;
  };
  for (auto _ : state) {
    int64_t sum = 0;
    for (const auto& row : rows) {
      sum += measure(row->title, SectionTopicRowSizes::titleFontSize(), textWidth);
      sum += measure(row->textContent, SectionTopicRowSizes::contentFontSize(), textWidth);
      // Rows without a card yield nothing here and cost two measurements instead of three. The
      // card's text is 24 points narrower than the row's.
      if (const auto record = row->defaultAttachmentDictionary()) {
        const Json& card = record->at(TransmitAttachment::kTopicKey);
        sum += measure(card.value("content", std::string()), 13, textWidth - 24);
      }
    }
    // The sum holds text heights alone; it is there so that the measuring is not optimized away.
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_TopicRows_reference)->Name("TopicRows/reference")->Unit(benchmark::kMillisecond);

}  // namespace
