#pragma once

#include <cstdint>
#include <optional>

#include "app/pagenotes/screens/note_type_info.h"

// Colour and width choices applied to a selected stroke: every point record's own
// tool changes; the first record's kind decides the alpha and the width values.
class NoteStrokeStyle {
 public:
  static constexpr int64_t kThin = 0;
  static constexpr int64_t kDefault = 1;
  static constexpr int64_t kWide = 2;

  // The width a choice gives to a kind: bands 7, 10, 15; lines 1, 2, 3; others 0.
  static int32_t widthFor(int32_t kind, int64_t widthIndex);
  // The kind of the stroke's first record (0 for an empty stroke).
  static int32_t kindOf(const note_stroke& stroke);

  // Palette colour `paletteIndex` at the alpha of the stroke's kind.
  static void applyColor(const note_stroke& stroke, int64_t paletteIndex);
  static void applyWidth(const note_stroke& stroke, int64_t widthIndex);

  // The palette index whose colour (at the stroke's alpha) equals the first record's
  // colour exactly; nothing for an empty stroke or a colour outside the palette.
  static std::optional<int64_t> markedColor(const note_stroke& stroke);
  // The width choice of the first record's width (1 or 7 thin, 2 or 10 default, 3 or
  // 15 wide); nothing otherwise.
  static std::optional<int64_t> markedWidth(const note_stroke& stroke);
};
