/*
 * Checks the conversion between the strokes a note view holds in memory and the shape records of a
 * page, in both directions, without any file. Strokes are lists of point records with a tool on
 * each point; page records hold a start point, a size and a colour integer. The conversion drops
 * strokes that make no shape and cuts some numbers to whole ones, so going there and back is not
 * exact. The last case pins down the colour integers on their own.
 */
#include <gtest/gtest.h>

#include "app/pagebook/data/records/book_info.h"
#include "app/pagenotes/screens/base_note_object.h"
#include "app/pagenotes/data/records/note_page.h"
#include "app/pagenotes/screens/note_type_info.h"
#include "app/pagenotes/screens/note_types.h"
#include "app/pagenotes/screens/note_xml_controller.h"
#include "tests/app/pagenotes/screens/NoteTestStrokes.h"

namespace note_shape_conversion_test {

// The default colour is red at alpha 0.8, which ends up as the integer 255 in the page records.
std::shared_ptr<note_type_info> point(double x, double y, int32_t kind, int32_t width = 2,
                                      std::optional<UIColor> color = UIColor::colorWithRed(1, 0, 0, 0.8)) {
  return noteTestPoint(x, y, kind, width, color);
}

// The page type of the book is what a converted page gets as its own m_page_type; the default of 6
// is checked in the first case.
note_xml_controller controllerForBook(int32_t currentPageType = 6) {
  auto book = std::make_shared<book_info>();
  book->m_fvid = "10000001";
  book->m_n_current_page_type = currentPageType;
  note_xml_controller controller;
  controller.setM_book_info(book);
  return controller;
}

TEST(NoteShapeConversion, EmptyPagesAndEmptyListsConvertIntoEachOther) {
  const note_xml_controller controller = controllerForBook();
  const auto strokes = controller.transfer_pageinfo_to_memshapes(std::make_shared<note_page>());
  ASSERT_TRUE(strokes.has_value());
  EXPECT_TRUE(strokes->empty());
  // No page is told apart from an empty page: null gives no list at all, an empty page an empty
  // list.
  EXPECT_FALSE(controller.transfer_pageinfo_to_memshapes(nullptr).has_value());

  const auto page = controller.transfer_memshapes_to_noteinfo({}, CGSize{320, 460}, 7);
  EXPECT_TRUE(page->m_notes_array.empty());
  EXPECT_EQ(page->m_page_num, 7);
  EXPECT_EQ(page->m_page_width, 320);
  EXPECT_EQ(page->m_page_height, 460);
  EXPECT_EQ(page->m_page_type, 6);
  EXPECT_EQ(page->m_insert, 0);
}

TEST(NoteShapeConversion, StrokesBecomeShapesOfTheirKinds) {
  const note_xml_controller controller = controllerForBook();
  // Only three of these six strokes become shapes. With the paper added below the page holds four,
  // so the indexes of the results do not match those of the input.
  const std::vector<note_stroke> strokes = {
      {point(10, 20, note_types::kStraightLine)},  // a tap: no shape
      {},                                          // a stored free line without points
      {point(1.5, 2, note_types::kStraightLine), point(41.9, 2.2, note_types::kStraightLine)},
      {point(5, 5, note_types::kFreeLine), point(6, 7, note_types::kFreeLine), point(8, 9, note_types::kFreeLine)},
      {point(0, 100, note_types::kRectangle, 3), point(50.7, 130.2, note_types::kRectangle, 3)},
      {point(0, 0, note_types::kSelect), point(1, 1, note_types::kSelect)},  // no shape kind
  };
  auto paper = point(30, 40, note_types::kNotePaper);
  // A sticky note is a single record that carries its own place, size and text, since one point
  // cannot give a size the way the two ends of a line do.
  paper->m_start_point = CGPoint{30, 40};
  paper->m_shape_size = CGSize{24, 24};
  paper->m_text = "重点";
  std::vector<note_stroke> all = strokes;
  all.push_back({paper});

  const auto page = controller.transfer_memshapes_to_noteinfo(all, CGSize{320.6, 460.2}, 3);
  ASSERT_EQ(page->m_notes_array.size(), 4u);
  // The page width is cut to 320, while the Relative text below keeps the full 320.600000.
  EXPECT_EQ(page->m_page_width, 320);

  const auto& line = *page->m_notes_array[0];
  EXPECT_NE(dynamic_cast<const note_straightline*>(&line), nullptr);
  EXPECT_EQ(line.m_note_shape_id, 2);
  EXPECT_EQ(line.m_start_point.x, 1.5);
  EXPECT_EQ(line.m_shape_size.width, 40);  // 40.4 truncated
  // The ends differ by 0.2 in height, which is cut to 0.
  EXPECT_EQ(line.m_shape_size.height, 0);
  EXPECT_EQ(line.m_pen_width, 2);
  // Only red, green and blue go into the integer; the alpha of 0.8 is left out and has to be set
  // again when the record is drawn.
  EXPECT_EQ(line.m_color, 255);
  EXPECT_EQ(line.m_date_time, "");
  EXPECT_EQ(line.m_relative, "0,320.600000,460.200000");

  const auto* free = dynamic_cast<const note_freeline*>(page->m_notes_array[1].get());
  ASSERT_NE(free, nullptr);
  EXPECT_EQ(free->m_points.size(), 3u);
  // A free line is described by its points alone, so size and offset stay 0.
  EXPECT_EQ(free->m_shape_size.width, 0);
  EXPECT_EQ(free->m_offset_point.x, 0);

  const auto& area = *page->m_notes_array[2];
  EXPECT_NE(dynamic_cast<const note_rectangle*>(&area), nullptr);
  // The stroke was made with width 3, but an area is stored without a pen. Its size is 50.7 by
  // 30.2, cut to 50 by 30.
  EXPECT_EQ(area.m_pen_width, 0);
  EXPECT_EQ(area.m_shape_size.width, 50);
  EXPECT_EQ(area.m_shape_size.height, 30);

  const auto* note = dynamic_cast<const note_notepaper*>(page->m_notes_array[3].get());
  ASSERT_NE(note, nullptr);  // one point is enough for a sticky note
  EXPECT_EQ(note->m_text, "重点");
  EXPECT_EQ(note->m_shape_size.width, 24);
  EXPECT_EQ(note->m_start_point.y, 40);
}

TEST(NoteShapeConversion, PageRecordsDrawWithTheAlphaOfTheirKind) {
  const note_xml_controller controller = controllerForBook();
  auto page = std::make_shared<note_page>();
  auto area = std::make_shared<note_rectangle>();
  area->m_note_shape_id = base_note_object::kRectangle;
  area->m_color = 255;
  area->m_start_point = CGPoint{10, 20};
  area->m_shape_size = CGSize{30, 40};
  auto line = std::make_shared<note_straightline>();
  line->m_note_shape_id = base_note_object::kStraightLine;
  line->m_color = 16711680;
  line->m_pen_width = 3;
  auto empty = std::make_shared<note_freeline>();
  empty->m_note_shape_id = base_note_object::kFreeLine;
  auto paper = std::make_shared<note_notepaper>();
  paper->m_note_shape_id = base_note_object::kNotePaper;
  paper->m_start_point = CGPoint{7, 8};
  paper->m_text = "批注";
  paper->m_relative = "0,0,0";
  // The free line without points stands in the middle so that the two shapes after it show that
  // the loop does not stop there.
  page->m_notes_array = {area, empty, line, paper};

  const auto strokes = controller.transfer_pageinfo_to_memshapes(page);
  ASSERT_TRUE(strokes.has_value());
  ASSERT_EQ(strokes->size(), 4u);
  ASSERT_EQ((*strokes)[0].size(), 2u);
  // Areas are drawn at 0.5 so that the text shows through; the straight line below gets 0.8. The
  // record itself holds no alpha, so the kind decides.
  EXPECT_FLOAT_EQ((*strokes)[0][0]->m_types->m_note_color->alpha(), 0.5);
  // The second point is start plus size: (10 + 30, 20 + 40) = (40, 60).
  EXPECT_EQ((*strokes)[0][1]->m_point.x, 40);
  EXPECT_EQ((*strokes)[0][1]->m_point.y, 60);
  // Compares the pointers. With one shared tool, a change to one point would also change the
  // other.
  EXPECT_NE((*strokes)[0][0]->m_types, (*strokes)[0][1]->m_types);  // a tool per point
  // The empty stroke keeps its place, so positions in this list still match those in the page's
  // shape list.
  EXPECT_TRUE((*strokes)[1].empty());  // and the conversion goes on after it
  ASSERT_EQ((*strokes)[2].size(), 2u);
  EXPECT_FLOAT_EQ((*strokes)[2][0]->m_types->m_note_color->alpha(), 0.8);
  EXPECT_EQ((*strokes)[2][0]->m_types->m_note_color->blue(), 1.0);
  EXPECT_EQ((*strokes)[2][0]->m_types->m_line_width, 3);
  ASSERT_EQ((*strokes)[3].size(), 1u);
  const note_type_info& record = *(*strokes)[3][0];
  EXPECT_EQ(record.m_text, "批注");
  EXPECT_EQ(record.m_note_shape_id, 1);
  EXPECT_EQ(record.m_point.x, 7);
  EXPECT_EQ(record.m_start_point.y, 8);
  EXPECT_EQ(record.m_relative, "0,0,0");

  // Back again: the same shapes, the empty entry dropped.
  const auto back = controller.transfer_memshapes_to_noteinfo(*strokes, CGSize{320, 460}, 0);
  // Here the empty stroke is dropped, so the line moves from index 2 to 1 and the paper from 3 to
  // 2.
  ASSERT_EQ(back->m_notes_array.size(), 3u);
  EXPECT_EQ(back->m_notes_array[0]->m_color, 255);
  EXPECT_EQ(back->m_notes_array[1]->m_color, 16711680);
  EXPECT_EQ(back->m_notes_array[2]->m_note_shape_id, 1);
}

TEST(NoteShapeConversion, ColourIntegers) {
  // Red is the lowest byte, then green, then blue: red + 256 * green + 65536 * blue. Pure blue is
  // therefore 255 * 65536 = 16711680.
  EXPECT_EQ(note_xml_controller::uicolor_to_longint(UIColor::colorWithRed(1, 0, 0, 1)), 255);
  EXPECT_EQ(note_xml_controller::uicolor_to_longint(UIColor::colorWithRed(0, 0, 1, 1)), 16711680);
  // A missing colour counts as red.
  EXPECT_EQ(note_xml_controller::uicolor_to_longint(std::nullopt), 255);
  EXPECT_EQ(note_xml_controller::uicolor_to_longint(UIColor::colorWithRGB255(229, 63, 63)),
            229 + 256 * 63 + 65536 * 63);

  const auto blue = note_xml_controller::longint_to_uicolor(16711680, false);
  ASSERT_TRUE(blue.has_value());
  EXPECT_EQ(blue->red(), 0);
  EXPECT_EQ(blue->green(), 0);
  EXPECT_EQ(blue->blue(), 1);
  // 0.8f widened to double is not the double 0.8, so an exact comparison needs the cast. 0.5 is
  // exact in both types and needs none.
  EXPECT_EQ(blue->alpha(), static_cast<double>(0.8f));
  EXPECT_EQ(note_xml_controller::longint_to_uicolor(255, true)->alpha(), 0.5);
  EXPECT_EQ(note_xml_controller::longint_to_uicolor(255, true)->red(), 1);

  // Numbers with seven hexadecimal digits, from the smallest, 0x1000000, to the largest,
  // 0xFFFFFFF, give no colour; callers must be ready for an empty result.
  for (int64_t seven : {int64_t{16777216}, int64_t{200000000}, int64_t{268435455}}) {
    EXPECT_FALSE(note_xml_controller::longint_to_uicolor(seven, false).has_value()) << seven;
  }
  // Eight digits are read from the third: 0x12345678 is blue 0x34, green 0x56, red 0x78.
  const auto eight = note_xml_controller::longint_to_uicolor(0x12345678, false);
  ASSERT_TRUE(eight.has_value());
  EXPECT_EQ(eight->blue(), 0x34 / 255.0);
  EXPECT_EQ(eight->red(), 0x78 / 255.0);
}

}  // namespace note_shape_conversion_test
