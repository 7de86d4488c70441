// Sizing the rows of 200 replies with five sub-replies each by the reply row's
// class operation, as the topic page asks for row heights, against plain Pango
// laying out the same texts (each reply's text and each sub-reply's shown text) at
// the same fonts and width, in one run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/group/data/records/ReplyInfo.h"
#include "app/group/screens/topic/TopicReplyRowSizes.h"
#include "bench/PlainPangoMeasure.h"
#include "platform/ui/TextLayout.h"

namespace {

constexpr double kReplyBenchRow = 320;   // the default phone
constexpr double kReplyBenchText = 255;  // the content column of a 320-point row

std::string replyBenchText(int i) {
  static const char* const kTexts[] = {
      "借阅规则终于看明白了，谢谢整理！周末开放到几点？",
      "好",
      "三楼自习区的插座在靠窗那一排，考试周的时候去晚了就没有位置了，建议早点去。",
      "新生卡要先激活才能借书，别忘了。",
      "有没有人一起去听下周的讲座？主题是古籍修复，听说名额不多。",
  };
  return std::string(kTexts[i % 5]) + std::to_string(i);
}

std::vector<std::shared_ptr<ReplyInfo>> replyBenchRows() {
  std::vector<std::shared_ptr<ReplyInfo>> rows;
  for (int i = 0; i < 200; ++i) {
    auto reply = std::make_shared<ReplyInfo>();
    reply->replyContent = replyBenchText(i);
    reply->createrName = "读者" + std::to_string(i % 7);
    reply->replyCreateTime = std::to_string(1766000000000LL + i * 60000LL);
    for (int n = 0; n < 5; ++n) {
      auto sub = std::make_shared<ReplyInfo>();
      sub->replyContent = replyBenchText(i + n + 1);
      sub->createrName = "同学" + std::to_string(n);
      if (n % 2 == 1) sub->replyToName = "读者" + std::to_string(i % 7);
      sub->replyCreateTime = std::to_string(1766000000000LL + (i + n) * 60000LL);
      reply->subReplyListArray.push_back(std::move(sub));
    }
    rows.push_back(std::move(reply));
  }
  return rows;
}

void BM_ReplyHeights_ours(benchmark::State& state) {
  const auto rows = replyBenchRows();
  TextLayout::setCacheEnabled(false);
  for (auto _ : state) {
    double sum = 0;
    for (const auto& row : rows) sum += TopicReplyRowSizes::getTopicReplyCellHeight(*row, kReplyBenchRow, "");
    benchmark::DoNotOptimize(sum);
  }
  TextLayout::setCacheEnabled(true);
}
BENCHMARK(BM_ReplyHeights_ours)->Name("ReplyHeights/ours")->Unit(benchmark::kMillisecond);

void BM_ReplyHeights_reference(benchmark::State& state) {
  const auto rows = replyBenchRows();
  // The shown texts, made once: the reference only lays them out.
  std::vector<std::string> texts;
  for (const auto& row : rows) {
    texts.push_back(TopicReplyRowSizes::getReplyContentWithInfo(*row));
    for (const auto& sub : row->subReplyListArray)
      texts.push_back(TopicReplyRowSizes::getSubReplyStr(*sub, kReplyBenchText));
  }
  const PlainPangoMeasure pango({16.0, 14.0});
  for (auto _ : state) {
    int64_t sum = 0;
    for (size_t i = 0; i < texts.size(); ++i) sum += pango.measure(texts[i], i % 6 == 0 ? 16 : 14, kReplyBenchText).height;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ReplyHeights_reference)->Name("ReplyHeights/reference")->Unit(benchmark::kMillisecond);

}  // namespace
