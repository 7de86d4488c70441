#pragma once

#include <cstdint>
#include <string>

// The description of one academic search or browse: what the results screen asks
// for next. Openers fill it before they push the screen; the screen changes it as
// the user searches again, searches within the hits, filters, pages and cancels.
class academicSearchStatus {
 public:
  // channelType
  static constexpr int64_t kBooks = 1;
  static constexpr int64_t kJournals = 2;
  static constexpr int64_t kNewspapers = 3;
  static constexpr int64_t kChapters = 4;
  static constexpr int64_t kVideos = 5;
  static constexpr int64_t kTheses = 6;
  // browseType
  static constexpr int32_t kKeywordSearch = 0;
  static constexpr int32_t kBrowsing = 1;
  static constexpr int32_t kReadyList = 2;
  // searchType
  static constexpr int32_t kNewSearch = 1;
  static constexpr int32_t kWithinResults = 2;

  int64_t channelType = 0;
  int32_t browseType = kKeywordSearch;
  int32_t searchType = kNewSearch;
  int32_t sortedType = 0;  // 0 by relevance, 1 by time
  int64_t currPageNum = 1;
  int64_t totalRecords = 0;
  int32_t languageType = 0;  // 0 Chinese material, 1 foreign material
  std::string searchWords;
  int64_t searchField = 0;  // 0 all fields, n the n-th field of the channel
  std::string filterWords;
  int64_t filterField = 0;  // always all fields
  std::string searchCondition;  // a ready "&..." fragment of a browsed issue or date
  std::string catagoryID;

  void resetWithSearchStatus(const academicSearchStatus& other) { *this = other; }

  // The title bar's text of a channel; "" for codes without one.
  static const char* titleOfChannel(int64_t channel) {
    static const char* const kTitles[] = {"图书", "期刊", "报纸", "章节", "视频", "论文", "图片", "新闻", "网页"};
    return channel >= 1 && channel <= 9 ? kTitles[channel - 1] : "";
  }
};
