#pragma once

#include <cstdint>
#include <string>

// One resource that a followed user shared (a book or another resource).
class ShareDataInfo {
 public:
  // The category code of a book.
  static constexpr const char* kBookType = "100000004";

  std::string userName;
  std::string userId;
  std::string userSchoolName;
  std::string dataTitle;
  std::string dataTime;
  std::string dataType;  // the resource category code as decimal text
  std::string dataCoverUrl;
  std::string actionStr;
  std::string dataInterfdetailurl;
  std::string dataBookuid;
  int64_t dataSource = 0;
};
