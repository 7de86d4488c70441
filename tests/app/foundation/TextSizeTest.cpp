/*
 * Checks the default font and BaseApi's text measuring: heights wrap within a given width, widths
 * are taken on one line, and both are rounded up to whole numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/foundation/BaseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"

namespace {

const std::string kLongText = "这是一段需要折行显示的中文文字，用来检查测量的结果是否稳定不变。";

TEST(DefaultFont, IsTheLightFaceAtTheSize) {
  auto font = getDefaultFontWithSize(15);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->fontName(), "PingFangSC-Light");
  EXPECT_EQ(font->pointSize(), 15);
}

TEST(TextSize, HeightsWrapInTheWidthAndRoundUp) {
  const double oneLine = BaseApi::getStringHeight("你好", 14, false, 300);
  const double wrapped = BaseApi::getStringHeight(kLongText, 14, false, 120);
  EXPECT_GT(oneLine, 14);
  EXPECT_EQ(oneLine, std::ceil(oneLine));
  EXPECT_EQ(wrapped, std::ceil(wrapped));
  // The slack of 3 covers rounding: a true line height of 19.1 gives 20 for one line, but three
  // lines give 58, not 60.
  EXPECT_GE(wrapped, 3 * oneLine - 3);  // several lines
  EXPECT_EQ(BaseApi::getStringHeight(kLongText, getDefaultFontWithSize(14), 120), wrapped);
  EXPECT_EQ(BaseApi::getStringHeight(kLongText, 14, true, 120), wrapped);  // bold ignored
  EXPECT_EQ(BaseApi::getStringHeight("", 14, false, 120), 0);
  // A null font measures as 0 instead of being dereferenced.
  EXPECT_EQ(BaseApi::getStringHeight("x", nullptr, 120), 0);
}

TEST(TextSize, WidthsOnOneUnlimitedLine) {
  const double shortWidth = BaseApi::getStringWidth("你好", 14, false, 20);
  const double longWidth = BaseApi::getStringWidth(kLongText, 14, false, 20);
  // The last argument, 20, is no limit on the width: two characters already measure more than
  // that.
  EXPECT_GT(shortWidth, 20);
  EXPECT_EQ(longWidth, std::ceil(longWidth));
  EXPECT_GT(longWidth, 10 * shortWidth);  // not wrapped
  EXPECT_EQ(BaseApi::getStringWidth(kLongText, 14, true, 20), longWidth);
  EXPECT_EQ(BaseApi::getStringWidth(kLongText, getDefaultFontWithSize(14), 20), longWidth);
  EXPECT_EQ(BaseApi::getStringWidth("", 14, false, 20), 0);
  EXPECT_LT(BaseApi::getStringWidth("你好", 10, false, 20), shortWidth);
}

}  // namespace
