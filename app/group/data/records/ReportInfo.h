#pragma once

#include <cstdint>
#include <string>

// One reason of the report screen: shown and sent as the report's description,
// its code sent as the report's type.
class ReportInfo {
 public:
  std::string title;
  int64_t index = 0;
  bool isSelected = false;
};
