#pragma once

#include <cstdint>

// The six channels as the channel bar and the search panel show them, in bar order.
struct AcademicChannelEntry {
  const char* title;
  const char* icon;
  int64_t channel;
  const char* placeholder;
};

inline constexpr AcademicChannelEntry kAcademicChannels[] = {
    {"图书", "channel_book.png", 1, "书名、作者、主题词"},
    {"章节", "channel_chapter.png", 4, "关键词"},
    {"期刊", "channel_journal.png", 2, "标题、作者、刊名、关键词"},
    {"报纸", "channel_newspaper.png", 3, "标题、作者、来源、全文"},
    {"视频", "channel_video.png", 5, "视频名称、主讲人"},
    {"学位论文", "channel_thesis.png", 6, "标题、作者、授予单位"},
};
inline constexpr int64_t kAcademicChannelCount = 6;

// The bar position of a channel code; 0 for codes outside the bar.
inline int64_t academicBarPosition(int64_t channel) {
  for (int64_t i = 0; i < kAcademicChannelCount; ++i)
    if (kAcademicChannels[i].channel == channel) return i;
  return 0;
}
