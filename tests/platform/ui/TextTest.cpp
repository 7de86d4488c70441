#include <gtest/gtest.h>

#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIFont.h"

TEST(UIFont, ResolvesPinnedFaces) {
  struct Case { const char* face; const char* family; };
  for (auto c : {Case{"PingFangSC-Light", "Noto Sans CJK SC"}, Case{"HelveticaNeue", "Liberation Sans"},
                 Case{"HelveticaNeue-Bold", "Liberation Sans"}, Case{"STHeitiSC-Light", "Noto Sans CJK SC"},
                 Case{"TimesNewRomanPSMT", "Liberation Serif"}}) {
    auto f = UIFont::fontWithName(c.face, 14);
    ASSERT_TRUE(f) << c.face;
    EXPECT_EQ(f->familyName(), c.family) << c.face;
    EXPECT_GT(f->lineHeight(), 14) << c.face;
  }
  EXPECT_EQ(UIFont::fontWithName("NoSuchFace-Regular", 14), nullptr);
  EXPECT_EQ(UIFont::systemFontOfSize(16)->familyName(), "Noto Sans CJK SC");
  EXPECT_TRUE(UIFont::boldSystemFontOfSize(16)->isBold());
}

TEST(Text, Measures) {
  auto font = UIFont::fontWithName("PingFangSC-Light", 14);
  CGSize one = sizeWithFont("你好世界", font);
  printf("one %g %g lh %g asc %g desc %g\n", one.width, one.height, font->lineHeight(), font->ascender(), font->descender());
  CGSize wrapped = sizeWithFont("这是一段需要折行显示的中文文字，用来检查测量的结果是否稳定不变。", font, {182, MAXFLOAT});
  printf("wrapped %g %g\n", wrapped.width, wrapped.height);
}
