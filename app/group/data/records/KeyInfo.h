#pragma once

#include <cstdint>
#include <string>

// The keyword of a paged search with how far it has been loaded; the other fields
// travel along for the screens that keep them.
class KeyInfo {
 public:
  std::string uid, name, type, flag, parentId;
  int64_t curCount = 0;
  int32_t pageNum = 0;
  int32_t totalPage = 0;
  int32_t totalResult = 0;

  bool isEqual(const KeyInfo& other) const { return uid == other.uid; }
  void resetAllValue(const KeyInfo& other) { *this = other; }
  // The totals only from a first page.
  void resetKeyInfo(const KeyInfo& other) {
    uid = other.uid;
    name = other.name;
    type = other.type;
    flag = other.flag;
    parentId = other.parentId;
    curCount = other.curCount;
    pageNum = other.pageNum;
    if (other.pageNum == 1) {
      totalPage = other.totalPage;
      totalResult = other.totalResult;
    }
  }
  bool hasLoadAll() const { return totalPage == pageNum; }
};
