/*
 * Turns a pen index into a colour by writing the table's value as six hexadecimal digits and
 * reading them back in pairs. The alpha is given by the caller or follows from the tool kind.
 */
#include "app/pagenotes/screens/color_palette.h"

#include <utility>

#include "app/pagenotes/screens/note_types.h"
#include "platform/core/Format.h"

namespace {

// 1-based number and 24-bit value 0xRRGGBB of each pen colour.
constexpr std::pair<int, uint32_t> kColorPaletteEntries[color_palette::kCount] = {
    {1, 0xE53F3F}, {2, 0xF3F160}, {3, 0x6EDC3E}, {4, 0x6AC2F4}, {5, 0x4A494A}};

}  // namespace

UIColor color_palette::color_at_index(int64_t index, float alpha) {
  // Also keeps the table access below in bounds.
  if (index < 0 || index >= kCount) index = kRed;
  // The position in the table counts, not the 1-based number beside it. Padding to six digits
  // keeps the pairs aligned; index 0 gives "E53F3F", so 229, 63 and 63.
  const std::string hex = stringWithFormat("%06X", static_cast<int64_t>(kColorPaletteEntries[index].second));
  const int red = x_to_int(std::string_view(hex).substr(0, 2));
  const int green = x_to_int(std::string_view(hex).substr(2, 2));
  const int blue = x_to_int(std::string_view(hex).substr(4, 2));
  return UIColor::colorWithRed(red / 255.0, green / 255.0, blue / 255.0, alpha);
}

UIColor color_palette::default_color() { return color_at_index(kRed, 0.8f); }

UIColor color_palette::colorForKind(int64_t index, int32_t kind) {
  return color_at_index(index, note_types::alphaForKind(kind));
}

int color_palette::single_x(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  return 0;
}

int color_palette::x_to_int(std::string_view pair) {
  // Too short a text gives 0; characters after the second are ignored.
  if (pair.size() < 2) return 0;
  return 16 * single_x(pair[0]) + single_x(pair[1]);
}
