// Sizing 1,000 shared notes (titles of one to four lines, bodies of one to seven,
// pictures and forwarded items mixed) by the shared-note row's class operation, as
// the person and notebook lists ask for row heights, against plain Pango laying
// out the same texts at the same fonts and widths, in one run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/focus/screens/CountView.h"
#include "app/focus/data/records/ShareNoteInfo.h"
#include "app/friendcircle/screens/ShareNoteCell.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "app/notes/screens/NoteTool.h"
#include "bench/PlainPangoMeasure.h"
#include "platform/core/Format.h"
#include "platform/ui/TextLayout.h"

namespace {

constexpr double kShareNoteBenchWidth = 320;  // the shared-note list on the default phone

std::string shareNoteBenchText(int i) {
  static const char* const kTexts[] = {
      "翠翠与渡船，一条河的四季。",
      "光绪年间的县志记了七处渡口，今天还能找到三处，其余的只剩地名。",
      "第一行\n第二行\n第三行\n第四行\n第五行\n第六行\n第七行",
      "整理了读书会三次活动的照片，放在小组里了，欢迎大家补充。",
      "沈从文写人总是先写水：茶峒的溪水、白塔下的渡口，人物就在水边慢慢长出来。读到端午那一节，爷爷的沉默比任何对白都重。",
  };
  return std::string(kTexts[i % 5]) + std::to_string(i);
}

std::vector<std::shared_ptr<ShareNoteInfo>> shareNoteBenchItems() {
  std::vector<std::shared_ptr<ShareNoteInfo>> items;
  for (int i = 0; i < 1000; ++i) {
    auto note = std::make_shared<ShareNoteInfo>();
    note->isTopic = i % 6 == 0;
    note->cid = "n" + std::to_string(i);
    note->createrName = "作者" + std::to_string(i);
    note->notebookName = "读史札记";
    note->title = i % 4 == 0 ? "" : i % 7 == 0 ? "一\n二\n三\n四" : "《边城》读后" + std::to_string(i);
    note->content = shareNoteBenchText(i);
    note->updateTime = 1766000000000 + i * 60000;
    note->readCount = i;
    note->praiseCount = i * 7;
    note->replyCount = i % 13;
    if (i % 3 == 0) note->imgs = Json::array({Json{{"imgUrl", "http://img.test/origin/a.png?rw=800&rh=600"}}});
    if (i % 5 == 1) {
      note->setQuoteInfo(jsonCompact(Json::array({TransmitAttachment::record(
          TransmitAttachment::kTopic, Json{{"title", "转发的话题" + std::to_string(i)}, {"content", shareNoteBenchText(i + 1)},
                                           {"att_group", {{"name", "读书小组"}}}})})));
    }
    items.push_back(std::move(note));
  }
  return items;
}

void BM_SharedNoteCells_ours(benchmark::State& state) {
  const auto items = shareNoteBenchItems();
  TextLayout::setCacheEnabled(false);
  for (auto _ : state) {
    double sum = 0;
    for (const auto& item : items) sum += ShareNoteCell::heigthForCellWithInfo(*item, kShareNoteBenchWidth, 0);
    benchmark::DoNotOptimize(sum);
  }
  TextLayout::setCacheEnabled(true);
}
BENCHMARK(BM_SharedNoteCells_ours)->Name("SharedNoteCells/ours")->Unit(benchmark::kMillisecond);

void BM_SharedNoteCells_reference(benchmark::State& state) {
  const auto items = shareNoteBenchItems();
  const PlainPangoMeasure pango({17.0, 16.0, 15.0, 14.0, 13.0, 12.0});
  const double textWidth = kShareNoteBenchWidth - 65;
  const auto measure = [&](const std::string& text, double size, double width) {
    const PlainPangoMeasure::Size laid = pango.measure(text, size, width);
    return laid.height + laid.width;
  };
  for (auto _ : state) {
    int64_t sum = 0;
    for (size_t i = 0; i < items.size(); ++i) {
      const auto& item = items[i];
      // The texts a row measures: the author's and the notebook's names, title and
      // body wrapped, the time and read texts, the two counts, a forwarded card's text.
      sum += measure(item->createrName, 14, 0);
      sum += measure(item->notebookName, 14, 0);
      sum += measure(NoteTool::getStirngWithString(item->title), 16, textWidth);
      sum += measure(NoteTool::getStirngWithString(item->content), 15, textWidth);
      sum += measure(NoteTool::getTimeByTimeForm(item->updateTime), 12, 0);
      sum += measure(stringWithFormat("阅读:%td", static_cast<long>(item->readCount)), 12, 0);
      sum += measure(CountView::FormattingNumber(item->praiseCount), 12, 0);
      sum += measure(CountView::FormattingNumber(item->replyCount), 12, 0);
      if (!item->quoteInfo().empty()) sum += measure(shareNoteBenchText(static_cast<int>(i) + 1), 13, textWidth - 24);
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_SharedNoteCells_reference)->Name("SharedNoteCells/reference")->Unit(benchmark::kMillisecond);

}  // namespace
