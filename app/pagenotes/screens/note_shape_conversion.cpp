// The two conversions of note_xml_controller between page records and the drawing
// layer's strokes, and the colour integer they keep colours in.
#include <cmath>

#include "app/pagebook/data/records/book_info.h"
#include "app/pagenotes/screens/base_note_object.h"
#include "app/pagenotes/screens/color_palette.h"
#include "app/pagenotes/data/records/note_page.h"
#include "app/pagenotes/screens/note_types.h"
#include "app/pagenotes/screens/note_xml_controller.h"
#include "platform/core/Format.h"

namespace {

// A component in 0 to 1 as a byte, truncated; the small allowance keeps a
// component made from a byte (229 / 255) from truncating to the byte below.
int64_t noteShapeByte(double component) {
  // 0.5 gives 127 and 1 gives 255. Nothing is clamped, so a component above 1 would spill into the
  // next colour's byte in uicolor_to_longint.
  return static_cast<int64_t>(std::floor(component * 255.0 + 1e-7));
}

// Each point gets a tool of its own, so a change to one point's tool leaves the others alone. The
// kind is a page record's shape id taken over unchanged, so both sets of constants have to agree.
std::shared_ptr<note_type_info> noteShapePoint(CGPoint point, int32_t kind, int32_t width,
                                               const std::optional<UIColor>& color) {
  auto tool = std::make_shared<note_types>();
  tool->setM_line_width(width);
  tool->setM_note_type(kind);
  tool->setM_note_color(color);
  auto record = std::make_shared<note_type_info>();
  record->setM_types(tool);
  record->setM_point(point);
  return record;
}

}  // namespace

// Red is the lowest byte and alpha is dropped: red 255, green 128, blue 0 gives 255 + 256 × 128 =
// 33023. No colour gives 255, which reads back as full red.
int64_t note_xml_controller::uicolor_to_longint(const std::optional<UIColor>& color) {
  if (!color) return 255;
  return noteShapeByte(color->red()) + 256 * noteShapeByte(color->green()) +
         65536 * noteShapeByte(color->blue());
}

std::optional<UIColor> note_xml_controller::longint_to_uicolor(int64_t color, bool withAlpha) {
  // "%06X" shows the low 32 bits, as the platform's formatter does for a long.
  const std::string hex = stringWithFormat("%06X", color);
  std::string_view digits(hex);
  // Eight digits carry a byte above blue, which is cut off: -1 prints as FFFFFFFF and reads as
  // white. Seven digits give no colour.
  if (digits.size() == 8) {
    digits.remove_prefix(2);
  } else if (digits.size() != 6) {
    return std::nullopt;
  }
  // The digits run blue, green, red, the reverse of the usual order: 33023 prints as 0080FF, so
  // blue is 0, green 128 and red 255.
  const double blue = color_palette::x_to_int(digits.substr(0, 2)) / 255.0;
  const double green = color_palette::x_to_int(digits.substr(2, 2)) / 255.0;
  const double red = color_palette::x_to_int(digits.substr(4, 2)) / 255.0;
  const float alpha = withAlpha ? 0.5f : 0.8f;
  return UIColor::colorWithRed(red, green, blue, alpha);
}

// No page gives no value, while a page without shapes gives an empty list. A null shape or an
// unknown kind still leaves an empty stroke, so stroke i belongs to shape i of the page.
std::optional<std::vector<note_stroke>> note_xml_controller::transfer_pageinfo_to_memshapes(
    const std::shared_ptr<note_page>& page) const {
  if (!page) return std::nullopt;
  std::vector<note_stroke> strokes;
  strokes.reserve(page->m_notes_array.size());
  for (const auto& shape : page->m_notes_array) {
    note_stroke& stroke = strokes.emplace_back();
    if (!shape) continue;
    stroke.reserve(4);
    const int32_t kind = shape->m_note_shape_id;
    const int32_t width = shape->m_pen_width;
    switch (kind) {
      case base_note_object::kStraightLine:
      case base_note_object::kHighlightLine:
      case base_note_object::kRectangle: {
        // Highlights and rectangles get alpha 0.5 so that the page shows through; straight lines
        // get 0.8.
        const bool highlight = kind != base_note_object::kStraightLine;
        const CGPoint start = shape->m_start_point;
        // The size may be negative, which keeps the drawing direction: start (100, 80) with size
        // (-40, 30) ends at (60, 110).
        const CGPoint end{start.x + shape->m_shape_size.width, start.y + shape->m_shape_size.height};
        stroke.push_back(noteShapePoint(start, kind, width, longint_to_uicolor(shape->m_color, highlight)));
        stroke.push_back(noteShapePoint(end, kind, width, longint_to_uicolor(shape->m_color, highlight)));
        break;
      }
      case base_note_object::kFreeLine: {
        const auto* line = dynamic_cast<const note_freeline*>(shape.get());
        if (!line) break;
        for (const CGPoint& point : line->m_points) {
          stroke.push_back(noteShapePoint(point, kind, width, longint_to_uicolor(shape->m_color, false)));
        }
        break;
      }
      case base_note_object::kNotePaper: {
        auto record = noteShapePoint(shape->m_start_point, kind, width, longint_to_uicolor(shape->m_color, false));
        // The way back reads a note's position, size and text from these fields, not from m_point,
        // so they have to be filled here.
        record->m_start_point = shape->m_start_point;
        record->m_shape_size = shape->m_shape_size;
        if (const auto* paper = dynamic_cast<const note_notepaper*>(shape.get())) record->m_text = paper->m_text;
        record->m_color = shape->m_color;
        record->m_note_shape_id = shape->m_note_shape_id;
        record->m_pen_width = shape->m_pen_width;
        record->m_relative = shape->m_relative;
        stroke.push_back(record);
        break;
      }
      default:
        break;
    }
  }
  return strokes;
}

std::shared_ptr<note_page> note_xml_controller::transfer_memshapes_to_noteinfo(
    const std::vector<note_stroke>& strokes, CGSize baseSize, int index) const {
  auto page = std::make_shared<note_page>();
  page->m_insert = 0;
  page->m_page_height = static_cast<int32_t>(baseSize.height);
  page->m_page_width = static_cast<int32_t>(baseSize.width);
  page->m_page_type = m_book_info ? m_book_info->m_n_current_page_type : 0;
  page->m_page_num = index;
  const std::string relative = stringWithFormat("%i,%f,%f", 0, baseSize.width, baseSize.height);

  for (const note_stroke& stroke : strokes) {
    // Empty strokes are dropped here, so after a round trip the shapes behind them move up and
    // positions in the list can change.
    if (stroke.empty() || !stroke.front() || !stroke.back()) continue;
    const note_type_info& first = *stroke.front();
    const note_type_info& last = *stroke.back();
    const int32_t kind = first.m_types ? first.m_types->m_note_type : note_types::kNone;
    // A single point makes no line or box; a sticky note is the one kind that consists of one
    // record.
    if (stroke.size() < 2 && kind != note_types::kNotePaper) continue;
    const int64_t color = uicolor_to_longint(first.m_types ? first.m_types->m_note_color : std::nullopt);
    const int32_t width = first.m_types ? first.m_types->m_line_width : 0;
    // The extent loses its fraction but the start keeps it: x from 10.5 to 50.25 is stored as 39,
    // so the end reads back as 49.5.
    const CGSize extent{std::trunc(last.m_point.x - first.m_point.x), std::trunc(last.m_point.y - first.m_point.y)};

    std::shared_ptr<base_note_object> shape;
    switch (kind) {
      case note_types::kFreeLine: {
        auto line = std::make_shared<note_freeline>();
        line->m_pen_width = width;
        line->m_start_point = first.m_point;
        // Free lines keep their points untruncated, and null records are left out.
        for (const auto& record : stroke) {
          if (record) line->m_points.push_back(record->m_point);
        }
        shape = line;
        break;
      }
      case note_types::kNotePaper: {
        auto paper = std::make_shared<note_notepaper>();
        paper->m_pen_width = width;
        paper->m_shape_size = first.m_shape_size;
        paper->m_start_point = first.m_start_point;
        paper->m_text = first.m_text;
        shape = paper;
        break;
      }
      case note_types::kStraightLine:
      case note_types::kHighlightLine: {
        if (kind == note_types::kStraightLine) {
          shape = std::make_shared<note_straightline>();
        } else {
          shape = std::make_shared<note_highlight_line>();
        }
        shape->m_pen_width = width;
        shape->m_shape_size = extent;
        shape->m_start_point = first.m_point;
        break;
      }
      case note_types::kRectangle:
        shape = std::make_shared<note_rectangle>();
        // Rectangles are stored with width 0, whatever width the tool had.
        shape->m_pen_width = 0;
        shape->m_shape_size = extent;
        shape->m_start_point = first.m_point;
        break;
      default:
        // This continues the loop over the strokes, so the lines after the switch do not meet a
        // null shape.
        continue;
    }
    shape->m_note_shape_id = kind;
    shape->m_color = color;
    shape->m_date_time = "";
    shape->m_relative = relative;
    page->m_notes_array.push_back(shape);
  }
  return page;
}
