#pragma once

#include <cstdint>
#include <string>

// The words of a paged search with how far it has been loaded: the last page
// read and the totals the server reported for the words.
class CircleFlag {
 public:
  std::string name;
  int32_t pageNum = 0;  // 0 before the first page
  int32_t totalPage = 0;
  int32_t totalResult = 0;

  // Copies every field of `other`.
  void resetAllValue(const CircleFlag& other);
  // Copies the words and the page; the totals only from a record at page 1,
  // the only page whose reply sets them.
  void resetWithCircleFlag(const CircleFlag& other);
  bool hasLoadALL() const { return totalPage == pageNum; }
};
