// The notice page's row heights as its table asks them: the notice row of a notice
// with nine pictures (which also works out the pictures' display sizes) and the
// rows of 200 replies with three sub-replies each, against plain Pango laying out
// the same texts (the notice's title and text with the gap between them, each
// reply's text, each sub-reply's line without and with its time and, when the time
// goes on a line of its own, the shown line) at the same fonts and widths, in one run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/notices/screens/page/NoticeDetailTableViewCellNew.h"
#include "app/notices/screens/page/NoticeReplyTableViewCell.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "bench/PlainPangoMeasure.h"
#include "platform/ui/TextLayout.h"

namespace {

constexpr double kNoticePageBenchRow = 320;   // the default phone
constexpr double kNoticePageBenchNotice = 300;  // the notice's column: the row less its margins
constexpr double kNoticePageBenchText = 255;    // a reply's column

std::shared_ptr<NoticeInfo> noticePageBenchNotice() {
  auto notice = std::make_shared<NoticeInfo>();
  notice->createrId = "80002";
  notice->createrName = "Julia Weber";
  notice->title = "关于本学期期末考试安排及寒假图书馆开放时间的通知";
  notice->textContent =
      "各位同学：本学期期末考试将于一月十二日开始，具体科目和考场请登录教务系统查询。寒假期间图书馆二楼阅览室照常开放，"
      "开放时间为每天上午九点至下午五点，借阅和归还可以通过自助机办理。请大家合理安排复习时间，注意休息。";
  notice->imgData = std::make_shared<Json>(Json::array());
  for (int i = 0; i < 9; ++i)
    notice->imgData->push_back({{"litimg", "bench-picture-" + std::to_string(i)},
                                {"litWidth", 400 + 100 * (i % 4)},
                                {"litHeight", 300 + 50 * (i % 3)}});
  return notice;
}

std::vector<std::shared_ptr<ReplyInfo>> noticePageBenchReplies() {
  static const char* const kTexts[] = {
      "收到，谢谢老师。",
      "考场在哪栋楼？",
      "寒假里自助机周末也能用吗？我想把借的书先还掉，开学再借新的。",
      "好的，已经转告同宿舍的同学了。",
  };
  std::vector<std::shared_ptr<ReplyInfo>> rows;
  for (int i = 0; i < 200; ++i) {
    auto reply = std::make_shared<ReplyInfo>();
    reply->replyContent = std::string(kTexts[i % 4]) + std::to_string(i);
    reply->createrName = "同学" + std::to_string(i % 9);
    reply->replyCreateTime = std::to_string(1766000000000LL + i * 60000LL);
    for (int n = 0; n < 3; ++n) {
      auto sub = std::make_shared<ReplyInfo>();
      sub->replyContent = std::string(kTexts[(i + n + 1) % 4]);
      sub->createrName = "老师" + std::to_string(n);
      if (n == 2) sub->replyToName = reply->createrName;
      sub->replyCreateTime = std::to_string(1766000000000LL + (i + n) * 60000LL);
      sub->replyLevel = n == 2 ? 2 : 1;
      reply->subReplyListArray.push_back(std::move(sub));
    }
    rows.push_back(std::move(reply));
  }
  return rows;
}

void BM_NoticePage_ours(benchmark::State& state) {
  const auto notice = noticePageBenchNotice();
  const auto rows = noticePageBenchReplies();
  TextLayout::setCacheEnabled(false);
  for (auto _ : state) {
    double sum = NoticeDetailTableViewCellNew::getTopicCellHeightWithTopicInfo(*notice, kNoticePageBenchRow, true, true,
                                                                               false);
    for (const auto& row : rows) sum += NoticeReplyTableViewCell::getTopicReplyCellHeight(*row, kNoticePageBenchRow, "");
    benchmark::DoNotOptimize(sum);
  }
  TextLayout::setCacheEnabled(true);
}
BENCHMARK(BM_NoticePage_ours)->Name("NoticePage/ours")->Unit(benchmark::kMillisecond);

void BM_NoticePage_reference(benchmark::State& state) {
  const auto notice = noticePageBenchNotice();
  const auto rows = noticePageBenchReplies();
  // The texts the heights lay out, made once: the reference only lays them out.
  struct Text {
    std::string text;
    double size, width;
  };
  std::vector<Text> texts{{notice->title, 17, kNoticePageBenchNotice},
                          {notice->textContent, 16, kNoticePageBenchNotice},
                          {"空行", 8, kNoticePageBenchNotice}};
  for (const auto& row : rows) {
    texts.push_back({row->replyContent, 16, kNoticePageBenchText});
    for (const auto& sub : row->subReplyListArray) {
      const std::string base = sub->createrName + (sub->replyToName.empty() ? "" : "回复" + sub->replyToName) + ": " +
                               sub->replyContent;
      const std::string joined = base + "  " + GroupAPI::getTimeByGroupTimeForm(Json(sub->replyCreateTime));
      texts.push_back({base, 14, kNoticePageBenchText});
      texts.push_back({joined, 14, kNoticePageBenchText});
      const std::string shown = NoticeReplyTableViewCell::getSubReplyStr(*sub, kNoticePageBenchText);
      if (shown != joined) texts.push_back({shown, 14, kNoticePageBenchText});
    }
  }
  const PlainPangoMeasure pango({16.0, 17.0, 14.0, 8.0});
  for (auto _ : state) {
    int64_t sum = 0;
    for (const auto& text : texts) sum += pango.measure(text.text, text.size, text.width).height;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_NoticePage_reference)->Name("NoticePage/reference")->Unit(benchmark::kMillisecond);

}  // namespace
