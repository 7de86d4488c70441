/*
 * Checks that an empty text or a null font measures zero, and that other sizes are whole points
 * that follow the text: a longer one is wider, and less room makes it taller.
 */
#include "platform/ui/TextMetrics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(TextMetrics, NothingToMeasureTakesNoRoom) {
  EXPECT_EQ(TextMetrics::width("", UIFont::systemFontOfSize(14), 20), 0);
  EXPECT_EQ(TextMetrics::height("", UIFont::systemFontOfSize(14), 100), 0);
  EXPECT_EQ(TextMetrics::width("abc", nullptr, 20), 0);
  EXPECT_EQ(TextMetrics::height("abc", nullptr, 100), 0);
}

TEST(TextMetrics, WholePointsAndWrappingInTheWidth) {
  const UIFontPtr font = UIFont::systemFontOfSize(14);
  const std::string text = "one two three four five six seven eight nine ten";
  // One short word with ample room gives the height of a line, the unit for the checks below.
  const double oneLine = TextMetrics::height("one", font, 1000);
  const double wide = TextMetrics::width(text, font, oneLine);
  EXPECT_GT(oneLine, 0);
  EXPECT_EQ(wide, std::ceil(wide));
  EXPECT_EQ(TextMetrics::height(text, font, 1000), oneLine) << "room enough: one line";
  EXPECT_GT(TextMetrics::height(text, font, wide / 3), 2 * oneLine) << "a third of its width: wrapped";
  EXPECT_GT(TextMetrics::width(text, font, oneLine), TextMetrics::width("one", font, oneLine));
}

}  // namespace
