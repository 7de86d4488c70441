#pragma once

#include <cstdint>

// The window of pages a book opened for one chapter may show: `pageRange` pages on
// each side of `startPage` (2 × pageRange + 1 pages in all).
class SectionRange {
 public:
  SectionRange() = default;
  SectionRange(int64_t startPage, int64_t pageRange) : startPage_(startPage), pageRange_(pageRange) {}
  static SectionRange initWithStartPage(int64_t startPage, int64_t pageRange) {
    return SectionRange(startPage, pageRange);
  }

  int64_t startPage() const { return startPage_; }
  void setStartPage(int64_t page) { startPage_ = page; }
  int64_t pageRange() const { return pageRange_; }
  void setPageRange(int64_t range) { pageRange_ = range; }

 private:
  int64_t startPage_ = 0;
  int64_t pageRange_ = 0;
};
