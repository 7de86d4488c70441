/*
 * Translates between palette or width choices and the values stored in a stroke's records, in both
 * directions. The apply functions write one value, worked out from the first record's kind, to
 * every record that has a tool; the marked functions read the first record back to find the
 * choice.
 */
#include "app/pagenotes/screens/NoteStrokeStyle.h"

#include "app/pagenotes/screens/color_palette.h"
#include "app/pagenotes/screens/note_types.h"

int32_t NoteStrokeStyle::widthFor(int32_t kind, int64_t widthIndex) {
  // This check also keeps the index inside both tables. A rectangle passes it but gets 0 below.
  if (widthIndex < kThin || widthIndex > kWide) return 0;
  static constexpr int32_t kBandHeights[] = {7, 10, 15};
  static constexpr int32_t kLineWidths[] = {1, 2, 3};
  if (kind == note_types::kHighlightLine) return kBandHeights[widthIndex];
  if (kind == note_types::kStraightLine || kind == note_types::kFreeLine) return kLineWidths[widthIndex];
  return 0;
}

int32_t NoteStrokeStyle::kindOf(const note_stroke& stroke) {
  if (stroke.empty() || !stroke.front() || !stroke.front()->m_types) return note_types::kNone;
  return stroke.front()->m_types->m_note_type;
}

// The stroke is const, but its records are reached through pointers, so their tools do change.
void NoteStrokeStyle::applyColor(const note_stroke& stroke, int64_t paletteIndex) {
  const UIColor color = color_palette::colorForKind(paletteIndex, kindOf(stroke));
  for (const auto& record : stroke) {
    if (record && record->m_types) record->m_types->setM_note_color(color);
  }
}

void NoteStrokeStyle::applyWidth(const note_stroke& stroke, int64_t widthIndex) {
  const int32_t width = widthFor(kindOf(stroke), widthIndex);
  for (const auto& record : stroke) {
    if (record && record->m_types) record->m_types->setM_line_width(width);
  }
}

std::optional<int64_t> NoteStrokeStyle::markedColor(const note_stroke& stroke) {
  if (stroke.empty() || !stroke.front() || !stroke.front()->m_types) return std::nullopt;
  const std::optional<UIColor>& color = stroke.front()->m_types->m_note_color;
  if (!color) return std::nullopt;
  for (int64_t index = 0; index < color_palette::kCount; ++index) {
    // The comparison is exact and made at the alpha of the stroke's kind, so a palette colour with
    // another alpha isn't marked.
    if (*color == color_palette::colorForKind(index, kindOf(stroke))) return index;
  }
  return std::nullopt;
}

std::optional<int64_t> NoteStrokeStyle::markedWidth(const note_stroke& stroke) {
  if (stroke.empty() || !stroke.front() || !stroke.front()->m_types) return std::nullopt;
  // Band and line widths share no value, so the kind isn't needed: 10 can only be the default
  // band.
  switch (stroke.front()->m_types->m_line_width) {
    case 1: case 7: return kThin;
    case 2: case 10: return kDefault;
    case 3: case 15: return kWide;
    default: return std::nullopt;
  }
}
