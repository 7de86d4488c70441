/*
 * Checks where a navigation bar takes its look from: its own value if set, else the shared
 * appearance registry, else the platform default. Each test reads the outcome from a new bar's
 * title label, background colour and subviews.
 */
#include <gtest/gtest.h>

#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationBarAppearance.h"

namespace {

class BarAppearanceTest : public ::testing::Test {
 protected:
  // The registry is shared by the whole process; without the reset, one test's colours would reach
  // the bars of the next.
  void TearDown() override { UINavigationBar::appearance().reset(); }
  static UIImagePtr picture() {
    return UIImage::imageWithPixelSize(4, 4);
  }
};

TEST_F(BarAppearanceTest, BarsWithoutValuesOfTheirOwnUseTheRegistry) {
  auto& shared = UINavigationBar::appearance();
  shared.setTitleTextAttributes({{NSFontAttributeName, UIFont::boldSystemFontOfSize(20)},
                                 {NSForegroundColorAttributeName, UIColor::redColor()}});
  shared.setBarTintColor(UIColor::blueColor());
  shared.setBackgroundImage(picture());
  // Asserted, because the font is dereferenced next.
  ASSERT_NE(shared.titleFont(), nullptr);
  EXPECT_EQ(shared.titleFont()->pointSize(), 20);
  EXPECT_EQ(shared.titleColor(), UIColor::redColor());

  UINavigationBar bar(CGRectMake(0, 0, 320, 44));
  EXPECT_TRUE(bar.titleLabel()->font()->isEqual(*UIFont::boldSystemFontOfSize(20)));
  EXPECT_EQ(bar.titleLabel()->textColor(), UIColor::redColor());
  EXPECT_EQ(bar.backgroundColor(), UIColor::blueColor());
  ASSERT_FALSE(bar.subviews().empty());
  EXPECT_EQ(bar.subviews().front()->className(), "UIImageView");  // the picture, behind everything

  // The bar's own values win, attribute set as a whole.
  bar.setTitleTextAttributes(NSAttributes{{NSForegroundColorAttributeName, UIColor::greenColor()}});
  bar.setBarTintColor(UIColor::whiteColor());
  EXPECT_EQ(bar.titleLabel()->textColor(), UIColor::greenColor());
  // The bar's own set holds only a colour but replaces the registry's set whole, so the font falls
  // back to the default 17 points, not to the registry's 20.
  EXPECT_EQ(bar.titleLabel()->font()->pointSize(), 17);
  EXPECT_EQ(bar.backgroundColor(), UIColor::whiteColor());
}

TEST_F(BarAppearanceTest, AnEmptyRegistryGivesNothingAndBarsTheirPlatformLook) {
  const auto& shared = UINavigationBar::appearance();
  EXPECT_TRUE(shared.titleTextAttributes().empty());
  EXPECT_EQ(shared.titleFont(), nullptr);
  EXPECT_EQ(shared.titleColor(), std::nullopt);
  EXPECT_EQ(shared.barTintColor(), std::nullopt);
  EXPECT_EQ(shared.backgroundImage(), nullptr);

  UINavigationBar bar(CGRectMake(0, 0, 320, 44));
  EXPECT_TRUE(bar.titleLabel()->font()->isEqual(*UIFont::boldSystemFontOfSize(17)));
  EXPECT_EQ(bar.titleLabel()->textColor(), UIColor::blackColor());
  EXPECT_EQ(bar.backgroundColor(), UIColor::colorWithRGB255(247, 247, 247));
  // Lays the bar out first, so that a picture view added during layout would be found too.
  bar.layoutIfNeeded();
  for (auto& v : bar.subviews()) EXPECT_NE(v->className(), "UIImageView");
}

}  // namespace
