#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Where the note page opens at one reply's floor (the service counts floors from 1,
// ten top-level replies a page): the page holding it, and its row on that page in
// ascending or descending order, within the `loaded` rows. An empty floor opens no
// page of its own (0). No window.
struct NoteReplyFloors {
  static constexpr int64_t kPageSize = 10;

  static int64_t orderReplyPageNum(const std::string& floor);
  static int64_t orderReplyFloorAsce(const std::string& floor, size_t loaded);
  static int64_t orderReplyFloorDesc(const std::string& floor, size_t loaded);
};
