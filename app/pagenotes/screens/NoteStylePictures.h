#pragma once

#include <cstdint>

// The pictures of the pen colours (by palette index) and of the three line widths
// (0 thin, 1 default, 2 wide), plain and selected, that every colour and width
// control of page notes shows.
class NoteStylePictures {
 public:
  static constexpr int64_t kWidthCount = 3;
  static const char* colorImage(int64_t index, bool selected);
  static const char* widthImage(int64_t index, bool selected);
};
