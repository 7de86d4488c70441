// Sizing 1,000 activity rows (every action type, with and without the writer's
// text) by the activity row's class operation, as the lists ask for row heights,
// against plain Pango laying out the same lines and box texts, in one run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/focus/data/records/GroupActivityInfo.h"
#include "app/friendcircle/screens/ActivitySentences.h"
#include "app/friendcircle/screens/GroupActivityTableViewCell.h"
#include "bench/PlainPangoMeasure.h"
#include "platform/core/Format.h"
#include "platform/ui/TextLayout.h"

namespace {

constexpr double kActivityBenchWidth = 320;

std::vector<std::shared_ptr<GroupActivityInfo>> activityBenchItems() {
  static const char* const kTexts[] = {"", "周五见。", "我刚开始读，周五见。渡口那一段最好，翠翠最后的等待写得太克制了。",
                                       "1\n2\n3\n4\n5\n6", "同意。"};
  std::vector<std::shared_ptr<GroupActivityInfo>> items;
  for (int i = 0; i < 1000; ++i) {
    auto info = std::make_shared<GroupActivityInfo>();
    info->actionType = 1 + i % 9;
    info->actionStr = GroupActivityInfo::getActionStr(info->actionType);
    info->actionUserName = "作者" + std::to_string(i);
    info->groupName = "青川读书会" + std::to_string(i % 7);
    info->topicTitle = "本周共读：《边城》第" + std::to_string(i) + "章";
    info->topicCreaterName = "林晓";
    info->invitationCreaterName = "王雨桐";
    info->invitationContent = "翠翠最后的等待写得太克制了";
    info->actionContent = std::string(kTexts[i % 5]) + (i % 5 ? std::to_string(i) : "");
    items.push_back(std::move(info));
  }
  return items;
}

void BM_ActivityCells_ours(benchmark::State& state) {
  const auto items = activityBenchItems();
  TextLayout::setCacheEnabled(false);
  for (auto _ : state) {
    double sum = 0;
    for (const auto& item : items)
      sum += GroupActivityTableViewCell::getGroupActivityTableViewCellHeight(*item, kActivityBenchWidth);
    benchmark::DoNotOptimize(sum);
  }
  TextLayout::setCacheEnabled(true);
}
BENCHMARK(BM_ActivityCells_ours)->Name("ActivityCells/ours")->Unit(benchmark::kMillisecond);

void BM_ActivityCells_reference(benchmark::State& state) {
  const auto items = activityBenchItems();
  const PlainPangoMeasure pango({17.0, 14.0});
  for (auto _ : state) {
    int64_t sum = 0;
    for (const auto& item : items) {
      // The lines a row shows, each one line at 14, and the writer's text wrapped.
      const size_t lines = ActivitySentences::groupLineCount(*item);
      for (size_t i = 0; i < lines; ++i) sum += pango.measure(i == 0 ? item->groupName : item->topicTitle, 14, 0).height;
      if (!item->actionContent.empty()) sum += pango.measure(item->actionContent, 14, kActivityBenchWidth - 80).height;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ActivityCells_reference)->Name("ActivityCells/reference")->Unit(benchmark::kMillisecond);

}  // namespace
