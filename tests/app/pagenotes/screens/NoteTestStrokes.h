#pragma once

#include <memory>
#include <optional>

#include "app/pagenotes/screens/note_type_info.h"
#include "app/pagenotes/screens/note_types.h"
#include "platform/ui/UIColor.h"

// Point records and strokes as a note view keeps them: each record with a tool of
// its own.
inline std::shared_ptr<note_type_info> noteTestPoint(double x, double y, int32_t kind, int32_t width,
                                                     const std::optional<UIColor>& color) {
  auto tool = std::make_shared<note_types>();
  tool->setM_note_type(kind);
  tool->setM_line_width(width);
  tool->setM_note_color(color);
  auto record = std::make_shared<note_type_info>();
  record->setM_types(tool);
  record->setM_point(CGPoint{x, y});
  return record;
}

// `points` records of one kind along a line.
inline note_stroke noteTestStroke(int32_t kind, int32_t width, const UIColor& color, int points = 3) {
  note_stroke stroke;
  for (int i = 0; i < points; ++i) stroke.push_back(noteTestPoint(10.0 * i, 20, kind, width, color));
  return stroke;
}
