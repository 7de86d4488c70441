/*
 * Checks rectangle and affine transform arithmetic with small numbers that can be followed by
 * hand. Results that pass through a rotation or an inverse are compared with a tolerance, the
 * others exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/CGGeometry.h"

TEST(Geometry, RectangleHelpers) {
  // Covers x from 10 to 40 and y from 20 to 60, so the middle of y is 40.
  CGRect r = CGRectMake(10, 20, 30, 40);
  EXPECT_EQ(CGRectGetMaxX(r), 40);
  EXPECT_EQ(CGRectGetMidY(r), 40);
  EXPECT_TRUE(CGRectContainsPoint(r, {10, 20}));
  EXPECT_FALSE(CGRectContainsPoint(r, {40, 30}));  // the far edge is outside
  EXPECT_EQ(CGRectStandardize(CGRectMake(10, 10, -5, -5)), CGRectMake(5, 5, 5, 5));
  EXPECT_TRUE(CGRectIsNull(CGRectIntersection(r, CGRectMake(100, 100, 1, 1))));
  EXPECT_EQ(CGRectIntersection(r, CGRectMake(0, 0, 20, 30)), CGRectMake(10, 20, 10, 10));
  EXPECT_EQ(CGRectUnion(r, CGRectNull), r);
  // Rounds outwards: 0.5 to 1.5 grows to 0 to 2.
  EXPECT_EQ(CGRectIntegral(CGRectMake(0.5, 0.5, 1, 1)), CGRectMake(0, 0, 2, 2));
  // The insets are top, left, bottom, right: the width is 30 - 2 - 4 = 24 and the height 40 - 1 -
  // 3 = 36.
  EXPECT_EQ(UIEdgeInsetsInsetRect(r, {1, 2, 3, 4}), CGRectMake(12, 21, 24, 36));
  EXPECT_EQ(NSStringFromCGRect(r), "{{10, 20}, {30, 40}}");
}

TEST(Geometry, TransformsComposeAndInvert) {
  // The first argument acts first: (1, 1) scales to (2, 3) and then moves to (7, 10).
  CGAffineTransform t = CGAffineTransformConcat(CGAffineTransformMakeScale(2, 3), CGAffineTransformMakeTranslation(5, 7));
  CGPoint p = CGPointApplyAffineTransform({1, 1}, t);
  EXPECT_EQ(p, CGPointMake(7, 10));
  CGPoint back = CGPointApplyAffineTransform(p, CGAffineTransformInvert(t));
  EXPECT_NEAR(back.x, 1, 1e-12);
  EXPECT_NEAR(back.y, 1, 1e-12);
  // A quarter turn sends +x to +y (down on screen).
  CGPoint q = CGPointApplyAffineTransform({1, 0}, CGAffineTransformMakeRotation(M_PI / 2));
  EXPECT_NEAR(q.x, 0, 1e-12);
  EXPECT_NEAR(q.y, 1, 1e-12);
  CGRect box = CGRectApplyAffineTransform(CGRectMake(0, 0, 2, 1), CGAffineTransformMakeRotation(M_PI / 2));
  EXPECT_NEAR(box.size.width, 1, 1e-12);
  EXPECT_NEAR(box.size.height, 2, 1e-12);
}
