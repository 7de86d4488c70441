#pragma once

#include <string>

// The Debian font files the engine's tests and benchmark load, and a made-up face.
namespace epub_test_fonts {

inline const std::string kChineseFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
inline const std::string kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The bytes of a TrueType font with one glyph, a square for "B" (U+0042) that is
// 500 of 1,000 units wide and advances 700: no "A", no U+69FD, no kerning.
std::string squareFont();

}  // namespace epub_test_fonts
