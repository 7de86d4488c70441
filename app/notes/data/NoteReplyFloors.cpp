/*
 * Turns a floor's text into a page number and a row index, by arithmetic on the page size.
 */
#include "app/notes/data/NoteReplyFloors.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Strings.h"

namespace {

int64_t floorNumber(const std::string& floor) { return static_cast<int64_t>(Strings::doubleValue(floor)); }

}  // namespace

int64_t NoteReplyFloors::orderReplyPageNum(const std::string& floor) {
  if (floor.empty()) return 0;
  // Divided as doubles so that a part page rounds up: floor 23 gives 2.3 and page 3, floor 20
  // gives page 2.
  return static_cast<int64_t>(std::ceil(static_cast<double>(floorNumber(floor)) / kPageSize));
}

int64_t NoteReplyFloors::orderReplyFloorAsce(const std::string& floor, size_t loaded) {
  if (floor.empty() || loaded == 0) return 0;
  const int64_t f = floorNumber(floor);
  // Floor 23 leaves 3, so row 2.
  const int64_t row = f % kPageSize > 0 ? f % kPageSize - 1 : f;
  return std::min<int64_t>(row, static_cast<int64_t>(loaded) - 1);
}

int64_t NoteReplyFloors::orderReplyFloorDesc(const std::string& floor, size_t loaded) {
  if (floor.empty() || loaded == 0) return 0;
  const int64_t f = floorNumber(floor);
  const int64_t row = f % kPageSize <= 0 ? f : 9 - f % kPageSize;
  return std::max<int64_t>(0, std::min<int64_t>(row, static_cast<int64_t>(loaded) - 1));
}
