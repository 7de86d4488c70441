#pragma once

#include <string>

// The time texts the subscription stores write into their rows, in the device
// profile's time zone on the client's clock. Hours are on the 12-hour dial without a marker, as the
// stored rows have always had them; nothing compares these texts.
class StoreTimeText {
 public:
  // "yyyy-MM-dd hh:mm:ss"
  static std::string updateTime();
  // "hh:mm:ss"
  static std::string clockTime();
};
