#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "app/epub/data/records/epubBookmarkInfo.h"

// One drawn page as the reader's page cache holds it: where it starts and ends and
// its picture bytes (the engine's bitmap when made; PNG once cached).
class epubPageCacheInfo {
 public:
  epubPageCacheInfo(epubBookmarkInfo start, epubBookmarkInfo end, std::vector<uint8_t> bytes)
      : _pageStartRecord(std::move(start)), _pageEndRecord(std::move(end)), _bmpData(std::move(bytes)) {}
  static std::shared_ptr<epubPageCacheInfo> epubPageCachePageStartRecord(epubBookmarkInfo start, epubBookmarkInfo end,
                                                                          std::vector<uint8_t> bytes) {
    return std::make_shared<epubPageCacheInfo>(std::move(start), std::move(end), std::move(bytes));
  }

  epubBookmarkInfo _pageStartRecord;
  epubBookmarkInfo _pageEndRecord;
  std::shared_ptr<void> _pageWordInfo;  // nothing sets it
  std::vector<uint8_t> _bmpData;
};
