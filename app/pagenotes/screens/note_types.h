#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/ui/UIColor.h"

// A note tool: which kind draws, in which colour (its alpha is part of the tool) and
// at which width. The reader shares one current tool among its note views and tool
// bars; every point of a stroke keeps a copy of its own.
class note_types {
 public:
  // Tool kinds (`m_note_type`); 1 to 5 draw the shape kinds of the same numbers.
  static constexpr int32_t kNone = 0;
  static constexpr int32_t kNotePaper = 1;
  static constexpr int32_t kStraightLine = 2;
  static constexpr int32_t kFreeLine = 3;
  static constexpr int32_t kHighlightLine = 4;
  static constexpr int32_t kRectangle = 5;
  static constexpr int32_t kSelect = 6;  // select and move a drawn note

  int32_t m_note_type = kNone;
  std::optional<UIColor> m_note_color;
  // Lines: the pen width; highlight bands: the band height (widths above 3 give it,
  // smaller widths 10); unused by sticky notes and areas.
  int32_t m_line_width = 0;

  void setM_note_type(int32_t type) { m_note_type = type; }
  void setM_note_color(std::optional<UIColor> color) { m_note_color = std::move(color); }
  void setM_line_width(int32_t width) { m_line_width = width; }

  // A new record with this one's width, colour and kind.
  std::shared_ptr<note_types> copy() const;
  // 0.5 for the highlight kinds (4 and 5), 0.8 for the others.
  static float alphaForKind(int32_t kind);
};
