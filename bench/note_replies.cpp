// Sizing the rows of 200 note replies with five sub-replies each by the note reply
// row's class operation, as the note page asks for row heights, against plain Pango
// laying out the same texts (each reply's text and each sub-reply's shown text) at
// the same fonts and width, in one run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/group/data/records/ReplyInfo.h"
#include "app/notes/screens/page/NoteReplyTableViewCell.h"
#include "bench/PlainPangoMeasure.h"
#include "platform/ui/TextLayout.h"

namespace {

constexpr double kNoteReplyBenchRow = 320;  // the default phone
// The text column of a 320-point row: the row less the avatar column and the margin.
constexpr double kNoteReplyBenchText = 255;

std::string noteReplyBenchText(int i) {
  static const char* const kTexts[] = {
      "这一章的批注很有启发，尤其是关于版本差异的那段。",
      "赞",
      "我把第三节的引文和原书核对了一遍，页码有两处对不上，已经在下面标出来了，大家看看。",
      "同意楼上，附录里的年表也值得一读。",
      "下周读书会讨论这篇笔记，有兴趣的同学可以先看看原文的前两章。",
  };
  return std::string(kTexts[i % 5]) + std::to_string(i);
}

std::vector<std::shared_ptr<ReplyInfo>> noteReplyBenchRows() {
  std::vector<std::shared_ptr<ReplyInfo>> rows;
  for (int i = 0; i < 200; ++i) {
    auto reply = std::make_shared<ReplyInfo>();
    reply->replyContent = noteReplyBenchText(i);
    reply->createrName = "读者" + std::to_string(i % 7);
    reply->replyCreateTime = std::to_string(1766000000000LL + i * 60000LL);
    for (int n = 0; n < 5; ++n) {
      auto sub = std::make_shared<ReplyInfo>();
      sub->replyContent = noteReplyBenchText(i + n + 1);
      sub->createrName = "同学" + std::to_string(n);
      if (n % 2 == 1) sub->replyToName = "读者" + std::to_string(i % 7);
      sub->replyCreateTime = std::to_string(1766000000000LL + (i + n) * 60000LL);
      sub->replyLevel = 1;
      reply->subReplyListArray.push_back(std::move(sub));
    }
    rows.push_back(std::move(reply));
  }
  return rows;
}

void BM_NoteReplies_ours(benchmark::State& state) {
  const auto rows = noteReplyBenchRows();
  TextLayout::setCacheEnabled(false);
  for (auto _ : state) {
    double sum = 0;
    for (const auto& row : rows) sum += NoteReplyTableViewCell::getTopicReplyCellHeight(*row, kNoteReplyBenchRow, "");
    benchmark::DoNotOptimize(sum);
  }
  TextLayout::setCacheEnabled(true);
}
BENCHMARK(BM_NoteReplies_ours)->Name("NoteReplies/ours")->Unit(benchmark::kMillisecond);

void BM_NoteReplies_reference(benchmark::State& state) {
  const auto rows = noteReplyBenchRows();
  // The shown texts, made once: the reference only lays them out.
  std::vector<std::string> texts;
  for (const auto& row : rows) {
    texts.push_back(row->replyContent);
    for (const auto& sub : row->subReplyListArray)
      texts.push_back(NoteReplyTableViewCell::getSubReplyStr(*sub, kNoteReplyBenchText));
  }
  const PlainPangoMeasure pango({16.0, 14.0});
  for (auto _ : state) {
    int64_t sum = 0;
    for (size_t i = 0; i < texts.size(); ++i)
      sum += pango.measure(texts[i], i % 6 == 0 ? 16 : 14, kNoteReplyBenchText).height;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_NoteReplies_reference)->Name("NoteReplies/reference")->Unit(benchmark::kMillisecond);

}  // namespace
