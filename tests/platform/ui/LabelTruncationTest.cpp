#include <gtest/gtest.h>

#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"

namespace {

// A two-line label too low for two lines shows one, ending in an ellipsis, as a
// title bar does with a long title.
TEST(LabelTruncation, LastLineThatFitsTheHeightIsCut) {
  UILabel label(CGRectMake(0, 0, 150, 30));
  label.setFont(UIFont::systemFontOfSize(16));
  label.setNumberOfLines(2);
  label.setLineBreakMode(NSLineBreakByTruncatingTail);
  label.setText("数字图书馆馆藏资源检索与借阅服务使用说明");
  auto layout = label.layoutForBounds(label.bounds(), 2);
  EXPECT_EQ(layout->lineCount(), 1u);
  EXPECT_TRUE(layout->isTruncated());

  UILabel roomy(CGRectMake(0, 0, 150, 80));
  roomy.setFont(UIFont::systemFontOfSize(16));
  roomy.setNumberOfLines(2);
  roomy.setText(label.text());
  auto two = roomy.layoutForBounds(roomy.bounds(), 2);
  EXPECT_EQ(two->lineCount(), 2u);
  EXPECT_TRUE(two->isTruncated());
}

}  // namespace
