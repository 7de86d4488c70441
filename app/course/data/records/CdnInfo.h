#pragma once

#include <cstdint>
#include <string>

// One delivery line of a course video.
class CdnInfo {
 public:
  std::string cdnName;
  int64_t cdnNetWorkType = 0;
  int64_t cdnResolution = 0;
  std::string cdnUrl;   // the play address
  std::string cdnPx;    // the resolution label
  std::string cdnLine;  // the line label
};
