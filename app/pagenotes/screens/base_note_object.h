#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/CGGeometry.h"

// One note drawn on a page, as the note file keeps it: the shape kind, its pen, its
// colour (red + 256 × green + 65536 × blue, each component 0 to 255) and where it
// lies. Coordinates are page base units; `m_relative` names the reference size they
// were taken in ("0,<width>,<height>").
class base_note_object {
 public:
  virtual ~base_note_object() = default;

  // Shape kinds (`m_note_shape_id`).
  static constexpr int32_t kNotePaper = 1;      // sticky note
  static constexpr int32_t kStraightLine = 2;
  static constexpr int32_t kFreeLine = 3;
  static constexpr int32_t kHighlightLine = 4;  // highlight band, as thick as the pen
  static constexpr int32_t kRectangle = 5;      // highlight area

  int32_t m_note_shape_id = 0;
  int32_t m_pen_width = 0;
  int64_t m_color = 0;
  CGSize m_shape_size;
  CGPoint m_start_point;
  std::string m_relative;
  std::string m_date_time;  // empty for every note made on this client
};

// A sticky note: an icon at the start point with a text.
class note_notepaper : public base_note_object {
 public:
  std::string m_text;
};

// From the start point to start point + size.
class note_straightline : public base_note_object {};

// A free-hand line through its points; size and offset stay zero on this client.
class note_freeline : public base_note_object {
 public:
  CGPoint m_offset_point;
  std::vector<CGPoint> m_points;
};

// A highlight band from the start point to start point + size.
class note_highlight_line : public base_note_object {};

// A filled highlight rectangle at the start point with the size.
class note_rectangle : public base_note_object {};
