// Sizing 1,000 replies-to-me rows of CJK replies (some with pictures, which keep
// their text to one line) by the row's class operation, as the feed asks for row
// heights, against plain Pango laying out the same texts at the same fonts and
// widths, in one run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/composer/ReplyMineTableCell.h"
#include "app/group/data/records/ReplyMyInfo.h"
#include "bench/PlainPangoMeasure.h"
#include "platform/ui/TextLayout.h"

namespace {

constexpr double kReplyMineCardWidth = 300;  // a 4-inch list: 320 − 20
constexpr double kReplyMineInnerWidth = kReplyMineCardWidth - 20;

std::vector<std::shared_ptr<ReplyMyInfo>> replyMineBenchRows() {
  static const char* const kTexts[] = {
      "说得对，我也这么觉得。周六的读书会我一定准时到，顺便把上次借的书还给你。",
      "好",
      "这个书单太有用了！我把里面的几本都加进了借阅清单，下周去图书馆一起借吧。还有没有推荐的散文集？",
      "三楼自习室的插座在靠窗那一排，\n晚上十点以后人就少了。",
      "谢谢分享，已收藏。",
  };
  std::vector<std::shared_ptr<ReplyMyInfo>> rows;
  for (int i = 0; i < 1000; ++i) {
    auto item = std::make_shared<ReplyMyInfo>();
    item->atType = 1;
    item->replyContent = std::string(kTexts[i % 5]) + std::to_string(i);
    item->topicTitle = "本周好书推荐";
    item->topicCreaterName = "林晓";
    item->circleName = "图书馆读书角";
    auto pictures = std::make_shared<Json>(Json::array());
    for (int n = 0; n < (i % 4 == 1 ? 3 : 0); ++n) pictures->push_back({{"litimg", ""}});
    item->arrReplyImageList = pictures;
    rows.push_back(std::move(item));
  }
  return rows;
}

void BM_ReplyMineRows_ours(benchmark::State& state) {
  const auto rows = replyMineBenchRows();
  TextLayout::setCacheEnabled(false);
  for (auto _ : state) {
    double sum = 0;
    for (const auto& row : rows) sum += ReplyMineTableCell::getCellHeightWithTopicInfo(*row, kReplyMineCardWidth);
    benchmark::DoNotOptimize(sum);
  }
  TextLayout::setCacheEnabled(true);
}
BENCHMARK(BM_ReplyMineRows_ours)->Name("ReplyMineRows/ours")->Unit(benchmark::kMillisecond);

void BM_ReplyMineRows_reference(benchmark::State& state) {
  const auto rows = replyMineBenchRows();
  const PlainPangoMeasure pango({15.0});
  for (auto _ : state) {
    int64_t sum = 0;
    for (const auto& row : rows) {
      const bool pictures = row->arrReplyImageList && !row->arrReplyImageList->empty();
      const std::string text =
          pictures ? ReplyMineTableCell::removeInvalidString(row->replyContent) : row->replyContent;
      sum += pango.measure(text, 15, pictures ? 1e7 : kReplyMineInnerWidth).height;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ReplyMineRows_reference)->Name("ReplyMineRows/reference")->Unit(benchmark::kMillisecond);

}  // namespace
