// Sizing the rows of 200 notice replies with five sub-replies each by the notice reply
// row's class operation, as the notice page asks for row heights, against plain Pango
// laying out the same texts (each reply's text and each sub-reply's shown text) at
// the same fonts and width, in one run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/notices/screens/page/NoticeReplyTableViewCell.h"
#include "bench/PlainPangoMeasure.h"
#include "platform/ui/TextLayout.h"

namespace {

constexpr double kNoticeReplyBenchRow = 320;  // the default phone
// The text column of a 320-point row: the row less the avatar column and the margin.
constexpr double kNoticeReplyBenchText = 255;

std::string noticeReplyBenchText(int i) {
  static const char* const kTexts[] = {
      "收到，周五下午会准时参加家长会。",
      "赞",
      "老师，孩子这周感冒请了两天假，落下的作业能不能下周一补交？我们会在家里先把练习册做完。",
      "请问需要带成绩单和家校联系本吗？",
      "已经转告孩子了，谢谢老师的提醒，辛苦了。",
  };
  return std::string(kTexts[i % 5]) + std::to_string(i);
}

std::vector<std::shared_ptr<ReplyInfo>> noticeReplyBenchRows() {
  std::vector<std::shared_ptr<ReplyInfo>> rows;
  for (int i = 0; i < 200; ++i) {
    auto reply = std::make_shared<ReplyInfo>();
    reply->replyContent = noticeReplyBenchText(i);
    reply->createrName = "家长" + std::to_string(i % 7);
    reply->replyCreateTime = std::to_string(1766000000000LL + i * 60000LL);
    for (int n = 0; n < 5; ++n) {
      auto sub = std::make_shared<ReplyInfo>();
      sub->replyContent = noticeReplyBenchText(i + n + 1);
      sub->createrName = "老师" + std::to_string(n);
      if (n % 2 == 1) sub->replyToName = "家长" + std::to_string(i % 7);
      sub->replyCreateTime = std::to_string(1766000000000LL + (i + n) * 60000LL);
      sub->replyLevel = 1;
      reply->subReplyListArray.push_back(std::move(sub));
    }
    rows.push_back(std::move(reply));
  }
  return rows;
}

void BM_NoticeReplyHeights_ours(benchmark::State& state) {
  const auto rows = noticeReplyBenchRows();
  TextLayout::setCacheEnabled(false);
  for (auto _ : state) {
    double sum = 0;
    for (const auto& row : rows) sum += NoticeReplyTableViewCell::getTopicReplyCellHeight(*row, kNoticeReplyBenchRow, "");
    benchmark::DoNotOptimize(sum);
  }
  TextLayout::setCacheEnabled(true);
}
BENCHMARK(BM_NoticeReplyHeights_ours)->Name("NoticeReplyHeights/ours")->Unit(benchmark::kMillisecond);

void BM_NoticeReplyHeights_reference(benchmark::State& state) {
  const auto rows = noticeReplyBenchRows();
  // The texts the row's measure lays out, made once: each reply's text and, for each
  // sub-reply, its line without and with the time (which decide where the time
  // goes) and, when the time goes on a line of its own, that shown line. The
  // reference only lays them out.
  std::vector<std::pair<std::string, double>> texts;
  for (const auto& row : rows) {
    texts.emplace_back(row->replyContent, 16.0);
    for (const auto& sub : row->subReplyListArray) {
      const std::string base = sub->createrName + (sub->replyToName.empty() ? "" : "回复" + sub->replyToName) + ": " +
                               sub->replyContent;
      const std::string joined = base + "  " + GroupAPI::getTimeByGroupTimeForm(Json(sub->replyCreateTime));
      texts.emplace_back(base, 14.0);
      texts.emplace_back(joined, 14.0);
      const std::string shown = NoticeReplyTableViewCell::getSubReplyStr(*sub, kNoticeReplyBenchText);
      if (shown != joined) texts.emplace_back(shown, 14.0);
    }
  }
  const PlainPangoMeasure pango({16.0, 14.0});
  for (auto _ : state) {
    int64_t sum = 0;
    for (const auto& [text, size] : texts) sum += pango.measure(text, size, kNoticeReplyBenchText).height;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_NoticeReplyHeights_reference)->Name("NoticeReplyHeights/reference")->Unit(benchmark::kMillisecond);

}  // namespace
