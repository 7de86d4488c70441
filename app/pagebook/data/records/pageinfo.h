#pragma once

#include <cstdint>
#include <string>

// A page position as the readers pass it around: the page's type, its number within
// the type (the filler says how it counts) and its page file.
class pageinfo {
 public:
  int64_t currentNo = 0;
  int32_t currentPageType = 0;
  std::string currentFile;

  void setCurrentNo(int64_t number) { currentNo = number; }
  void setCurrentPageType(int32_t type) { currentPageType = type; }
  void setCurrentFile(std::string file) { currentFile = std::move(file); }
};
