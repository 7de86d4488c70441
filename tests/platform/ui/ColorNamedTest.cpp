/*
 * Looks colours up by the name of their class method, compares the results with that method's
 * colour or with fixed RGB values, and checks that unknown names find nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/UIColor.h"

TEST(UIColorNamed, ClassColoursByName) {
  EXPECT_EQ(UIColor::colorNamed("blackColor"), UIColor::blackColor());
  EXPECT_EQ(UIColor::colorNamed("lightGrayColor"), UIColor::lightGrayColor());
  EXPECT_EQ(UIColor::colorNamed("orangeColor"), UIColor::orangeColor());
  // The named colours this layer gives values of its own.
  EXPECT_EQ(UIColor::colorNamed("darkTextColor"), UIColor::blackColor());
  EXPECT_EQ(UIColor::colorNamed("tableCellBlueTextColor"), UIColor::colorWithRGB255(56, 84, 135));
  EXPECT_EQ(UIColor::colorNamed("tableSeparatorDarkColor"), UIColor::tableSeparatorDarkColor());
  EXPECT_EQ(UIColor::colorNamed("tableSelectionColor"), UIColor::tableSelectionColor());
  EXPECT_EQ(UIColor::colorNamed("pinStripeColor"), UIColor::pinStripeColor());
  EXPECT_EQ(UIColor::colorNamed("textFieldAtomPurpleColor"), UIColor::colorWithRGB255(104, 66, 170));
  // Comparing with the accessor would still pass if both colours were translucent, so opacity is
  // checked on its own.
  for (const char* name : {"tableSelectionColor", "pinStripeColor", "textFieldAtomPurpleColor"}) {
    EXPECT_EQ(UIColor::colorNamed(name)->alpha(), 1) << name;
  }
  // A miss gives an empty result, not a fallback colour, so callers must test it before
  // dereferencing.
  EXPECT_FALSE(UIColor::colorNamed("noSuchColor"));
  EXPECT_FALSE(UIColor::colorNamed(""));
  EXPECT_FALSE(UIColor::colorNamed("BlackColor"));  // names are exact
}
