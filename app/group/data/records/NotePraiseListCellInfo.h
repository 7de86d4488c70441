#pragma once

#include <memory>
#include <string>

#include "platform/core/Json.h"

class PetalInfo;

// One entry of a praiser (or reader) list of a note, notice or group topic.
class NotePraiseListCellInfo {
 public:
  // The person as the petal pop-up takes it: "uid", "name", and -1 for "sex",
  // "right" and "isFriend".
  Json dictionary() const;

  bool attentioned = false;  // already the current user's friend
  std::shared_ptr<PetalInfo> petalInfo;
  std::string ID;  // the user's id
  std::string name;
  std::string headPic;
  std::string unit;
  double time = 0;  // ms since 1970, as the server sends it
};
