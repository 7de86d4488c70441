#pragma once

#include <cstdint>
#include <string>

// One segment of the older course home's segment bar: its title and the tag of
// its button ("章节" 100, "讨论" 101, "通知" 102).
class SegControlInfo {
 public:
  static constexpr int64_t kChapterTag = 100;
  static constexpr int64_t kDiscussTag = 101;
  static constexpr int64_t kNoticeTag = 102;

  std::string segControlTitle;
  int64_t segControlTag = 0;
};
