/*
 * Maps an activity name to its place in a fixed list, counted from 1: "讨论" at index 2 gives 3.
 * Reordering the names would change the stored numbers.
 */
#include "app/course/data/records/Notice.h"

#include <array>
#include <string_view>

void Notice::setActivityTypeString(const std::string& name) {
  static constexpr std::array<std::string_view, 10> kActivityNames = {
      "章节", "教学资源", "讨论", "答疑", "作业", "教学日历", "考试", "笔记", "公告", "其他"};
  for (size_t i = 0; i < kActivityNames.size(); ++i) {
    if (name == kActivityNames[i]) {
      activityType = static_cast<int64_t>(i) + 1;
      return;
    }
  }
}
