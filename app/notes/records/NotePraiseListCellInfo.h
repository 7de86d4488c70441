#pragma once

#include <string>

// One entry of a praiser (or reader) list of a note, notice or group topic.
class NotePraiseListCellInfo {
 public:
  std::string ID;  // the user's id
  std::string name;
  std::string headPic;
  std::string unit;
  double time = 0;  // ms since 1970, as the server sends it
};
