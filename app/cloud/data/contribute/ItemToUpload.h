#pragma once

#include <cstdint>
#include <string>

// One contributed book or audio book: waiting to be sent, being sent, or an
// entry of the user's upload history.
class ItemToUpload {
 public:
  static constexpr int32_t kBook = 1;
  static constexpr int32_t kAudio = 2;

  int32_t itemType = kBook;
  std::string name;
  std::string author;
  std::string fvid;  // the shelf book's id (books only; never sent)
  // The file to send; for a song not yet exported, its music-library address.
  std::string path;
  double uploadTime = 0;  // ms since 1970 (history entries)
  int64_t size = 0;
  std::string introduction;
  std::string source;
};
