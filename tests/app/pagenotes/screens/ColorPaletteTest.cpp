/*
 * Checks the annotation colours, found by index and by kind of note, the hexadecimal parsing
 * beside them, and the copying of a tool record.
 */
#include <gtest/gtest.h>

#include "app/pagenotes/screens/color_palette.h"
#include "app/pagenotes/screens/note_types.h"

namespace color_palette_test {

TEST(color_palette, ColoursByIndexAndKind) {
  const UIColor blue = color_palette::color_at_index(3, 0.5f);
  EXPECT_EQ(blue, UIColor::colorWithRed(106 / 255.0, 194 / 255.0, 244 / 255.0, 0.5));
  const UIColor red = color_palette::default_color();
  EXPECT_EQ(red, UIColor::colorWithRed(229 / 255.0, 63 / 255.0, 63 / 255.0, 0.8f));
  // The kind decides the opacity: 0.5 for a highlight and 0.8 for a free line. The latter is
  // written 0.8f because float and double 0.8 differ, while 0.5 is exact in both.
  EXPECT_EQ(color_palette::colorForKind(2, note_types::kHighlightLine),
            UIColor::colorWithRed(110 / 255.0, 220 / 255.0, 62 / 255.0, 0.5));
  EXPECT_EQ(color_palette::colorForKind(4, note_types::kFreeLine),
            UIColor::colorWithRed(74 / 255.0, 73 / 255.0, 74 / 255.0, 0.8f));
  EXPECT_EQ(color_palette::color_at_index(1, 1), UIColor::colorWithRGB255(243, 241, 96));
}

TEST(color_palette, HexadecimalDigits) {
  // E is 14, so E5 is 14 * 16 + 5 = 229. Both letter cases count, and a character that is no digit
  // gives 0, not an error.
  EXPECT_EQ(color_palette::x_to_int("E5"), 229);
  EXPECT_EQ(color_palette::x_to_int("e5"), 229);
  EXPECT_EQ(color_palette::x_to_int("0A"), 10);
  EXPECT_EQ(color_palette::single_x('G'), 0);
}

TEST(note_types, CopiesAreNewRecordsWithTheSameTool) {
  note_types tool;
  EXPECT_EQ(tool.m_note_type, 0);
  EXPECT_FALSE(tool.m_note_color.has_value());
  EXPECT_EQ(tool.m_line_width, 0);
  tool.setM_note_type(note_types::kHighlightLine);
  tool.setM_line_width(10);
  tool.setM_note_color(color_palette::colorForKind(0, note_types::kHighlightLine));
  const auto copy = tool.copy();
  EXPECT_NE(copy.get(), &tool);
  // The literal 4 fixes the number behind kHighlightLine, so renumbering the kinds fails here.
  EXPECT_EQ(copy->m_note_type, 4);
  EXPECT_EQ(copy->m_line_width, 10);
  EXPECT_EQ(copy->m_note_color, tool.m_note_color);
}

}  // namespace color_palette_test
