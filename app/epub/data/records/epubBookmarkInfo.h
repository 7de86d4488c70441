#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A place in an EPUB or TXT book as the reader carries it: the engine's chapter
// file, node and offset, with texts for display.
struct epubBookmarkInfo {
  int32_t fileID = 0;
  int32_t contentID = 0;
  int32_t offset = 0;
  std::string chapterTitle;
  std::string date;  // "yyyy-MM-dd"
  int32_t pageNum = 0;  // for lists only, never stored
  std::string abstractWords;

  // 1 when this place is later, −1 when earlier, 0 when the three numbers are equal.
  int compareTo(const epubBookmarkInfo& other) const;
  // "%d,%d,%d" of the three numbers.
  std::string positionText() const;
  // A place from its text; nothing for fewer than three comma-separated parts.
  static std::optional<epubBookmarkInfo> fromPositionText(const std::string& text);
};
