// The search word marked in a shown text.
#include "app/group/screens/widgets/GroupTextMarks.h"

#include <gtest/gtest.h>

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIColor.h"

TEST(GroupTextMarksTest, TheFirstOccurrenceOfTheKeyIsRed) {
  auto styled = GroupTextMarks::getAttributedString("小组的小组", "小组");
  ASSERT_TRUE(styled);
  const auto color = NSAttributesColor(styled->attributesAtIndex(0), NSForegroundColorAttributeName);
  ASSERT_TRUE(color);
  EXPECT_EQ(*color, UIColor::colorWithRGB255(229, 0, 48));
  // Counted in characters, 的 stands at 2 and the second 小组 begins at 3, past the marked pair at 0
  // and 1.
  EXPECT_FALSE(NSAttributesColor(styled->attributesAtIndex(3), NSForegroundColorAttributeName))
      << "the first occurrence only";
  // A key that does not occur and an empty key give no string at all, not an unmarked one.
  EXPECT_FALSE(GroupTextMarks::getAttributedString("abc", "x"));
  EXPECT_FALSE(GroupTextMarks::getAttributedString("abc", ""));
}
