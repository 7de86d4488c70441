#pragma once

#include <cstdint>
#include <string>

// One entry of a book's contents as the bridge lists it for the contents panel.
struct epubCatelogueInfo {
  int64_t chapterID = 0;  // the engine's entry id, for gotoPageByChapterID:
  int32_t chapterLevel = 0;  // 1 for the top level
  std::string chapterName;
  int32_t startPageNum = 0;  // 0 when the engine has no range for it
  int32_t endPageNum = 0;
};
