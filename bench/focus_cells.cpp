// Sizing 1,000 items of the newest notes and topics (titles, bodies of one to six
// lines, pictures, forwarded items and replies mixed) by the friend-activity row's
// class operations, as the shared-note list asks for row heights, against plain
// Pango laying out the same texts at the same fonts and widths, in one run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/focus/screens/CountView.h"
#include "bench/PlainPangoMeasure.h"
#include "app/focus/screens/FriendActivityListCell.h"
#include "app/focus/data/records/FriendActivityViewModel.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "platform/core/Format.h"
#include "platform/ui/TextLayout.h"

namespace {

constexpr double kFocusRowWidth = 320;  // the shared-note list on the default phone

std::string focusBenchBody(int i) {
  static const char* const kBodies[] = {
      "翠翠与渡船，一条河的四季。",
      "光绪年间的县志记了七处渡口，今天还能找到三处，其余的只剩地名。",
      "第一行\n第二行\n第三行\n第四行\n第五行\n第六行",
      "整理了读书会三次活动的照片，放在小组里了，欢迎大家补充。",
      "沈从文写人总是先写水：茶峒的溪水、白塔下的渡口，人物就在水边慢慢长出来。读到端午那一节，爷爷的沉默比任何对白都重。",
  };
  return std::string(kBodies[i % 5]) + std::to_string(i);
}

std::vector<std::shared_ptr<FriendActivityViewModel>> focusBenchItems() {
  std::vector<std::shared_ptr<FriendActivityViewModel>> items;
  for (int i = 0; i < 1000; ++i) {
    auto item = std::make_shared<FriendActivityViewModel>();
    item->isTopic = i % 2 == 0;
    item->name = "作者" + std::to_string(i);
    item->upper = "青川读书会";
    item->title = i % 4 == 0 ? "" : "《边城》读后" + std::to_string(i);
    item->content = focusBenchBody(i);
    item->updateTime = 1766000000000.0 + i * 60000.0;
    item->readCount = i;
    item->praiseCount = i * 7;
    item->replyCount = i % 13;
    if (i % 3 == 0) item->pictures = Json::array({Json{{"imgUrl", "http://img.test/origin/a.png?rw=800&rh=600"}}});
    if (i % 5 == 1) {
      item->transmitInfo = jsonCompact(Json::array({TransmitAttachment::record(
          TransmitAttachment::kTopic, Json{{"title", "转发的话题" + std::to_string(i)}, {"content", focusBenchBody(i + 1)},
                                           {"att_group", {{"name", "读书小组"}}}})}));
    }
    if (i % 2 == 1) {
      item->replyId = "r" + std::to_string(i);
      item->replyPersonName = "周以宁";
      item->replyContent = "同意。";
    }
    items.push_back(std::move(item));
  }
  return items;
}

void BM_FocusCells_ours(benchmark::State& state) {
  const auto items = focusBenchItems();
  TextLayout::setCacheEnabled(false);
  for (auto _ : state) {
    double sum = 0;
    for (const auto& item : items) sum += FriendActivityListCell::heightForCellWithInfo(*item, kFocusRowWidth);
    benchmark::DoNotOptimize(sum);
  }
  TextLayout::setCacheEnabled(true);
}
BENCHMARK(BM_FocusCells_ours)->Name("FocusCells/ours")->Unit(benchmark::kMillisecond);

void BM_FocusCells_reference(benchmark::State& state) {
  const auto items = focusBenchItems();
  const PlainPangoMeasure pango({16.0, 15.0, 14.0, 13.0, 12.0, 11.0});
  const double textWidth = kFocusRowWidth - 70;
  const auto measure = [&](const std::string& text, double size, double width) {
    const PlainPangoMeasure::Size laid = pango.measure(text, size, width);
    return laid.height + laid.width;
  };
  for (auto _ : state) {
    int64_t sum = 0;
    for (size_t i = 0; i < items.size(); ++i) {
      const auto& item = items[i];
      // The texts a row measures: the author's and the group's names, title and
      // body wrapped, the reply's name, the time and read texts and the two counts
      // on one line.
      sum += measure(item->name, 14, 0);
      sum += measure(item->upper, 14, 0);
      sum += measure(item->title, 16, textWidth);
      sum += measure(item->content, 15, textWidth);
      if (!item->replyId.empty()) sum += measure(item->replyPersonName + ":", 12, 0);
      sum += measure(FriendActivityListCell::getTimeByTimeForm(item->updateTime), 12, 0);
      sum += measure(stringWithFormat("阅读:%td", static_cast<long>(item->readCount)), 12, 0);
      sum += measure(CountView::FormattingNumber(item->praiseCount), 11, 0);
      sum += measure(CountView::FormattingNumber(item->replyCount), 11, 0);
      if (!item->transmitInfo.empty()) sum += measure(focusBenchBody(static_cast<int>(i) + 1), 13, textWidth - 24);
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_FocusCells_reference)->Name("FocusCells/reference")->Unit(benchmark::kMillisecond);

}  // namespace
