/*
 * Checks small view helpers against fixed numbers: progress bars, a circle model, enlarged button
 * hit areas, frame setters and the replacement of fonts. The tests build their views directly and
 * need no window. The hit-area and font tests first install a hook that other buttons or text
 * views would also see, so each ends by passing null to take it out again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/widgets/BaseChangeDefaultFont.h"
#include "app/widgets/CustomProgressView.h"
#include "app/widgets/Enlarge.h"
#include "app/widgets/Frame.h"
#include "app/widgets/RedMetaBallCircle.h"
#include "app/widgets/downloadingProgressView.h"
#include "platform/ui/TextFontRule.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIViewRendering.h"

TEST(ProgressViews, OutOfRangeProgressIsIgnored) {
  downloadingProgressView download(CGRectMake(0, 0, 100, 4));
  CustomProgressView upload(CGRectMake(0, 0, 100, 4));
  EXPECT_EQ(download.foreGroundColor(), UIColor::colorWithRGB255(14, 111, 231));
  EXPECT_EQ(upload.backGroundColor(), UIColor::colorWithRGB255(179, 179, 179));
  for (FlatProgressView* bar : {static_cast<FlatProgressView*>(&download), static_cast<FlatProgressView*>(&upload)}) {
    EXPECT_EQ(bar->progress(), 0);
    bar->setProgress(0.4);
    for (double refused : {1.2, -0.1}) {
      // Both refused values come after 0.4 was set, so the check tells a value that is ignored
      // from one that is clamped: clamping would leave 1 or 0 here.
      bar->setProgress(refused);
      EXPECT_EQ(bar->progress(), 0.4);
    }
    bar->setProgress(1);
    EXPECT_EQ(bar->progress(), 1);
  }
  // Drawn: the filled share from the left in the fore colour.
  download.setProgress(0.25);
  download.displayIfNeeded();
  ASSERT_NE(download.backingImage(), nullptr);
  const auto& image = *download.backingImage();
  // At progress 0.25 the fill ends at a quarter of the width, so a sample at one eighth lies well
  // inside it and one at three quarters well outside, away from the blended edge.
  const auto filled = image.pixelAt(image.pixelWidth() / 8, 2);
  const auto empty = image.pixelAt(image.pixelWidth() * 3 / 4, 2);
  EXPECT_EQ(filled.b, 231);
  EXPECT_EQ(empty.r, 178);
}

TEST(RedMetaBallCircle, TheOriginalRadiusStays) {
  auto circle = RedMetaBallCircle::initWithcenterPoint(CGPointMake(3, 4), 8.5f);
  EXPECT_EQ(circle->orignRadius(), circle->radius());
  EXPECT_EQ(circle->color(), UIColor::blackColor());
  circle->setRadius(2);
  EXPECT_EQ(circle->orignRadius(), 8.5f);
  auto red = RedMetaBallCircle::initWithcenterPoint(CGPointMake(1, 2), 5, UIColor::redColor());
  EXPECT_EQ(red->color(), UIColor::redColor());
  // rfind with position 0 matches only at the start, so this compares the prefix and leaves the
  // colour's own text open.
  EXPECT_EQ(red->description().rfind("point:(1.000000, 2.000000) radius:5.000000  color:", 0), 0u);
}

TEST(Enlarge, MarginsAlphaAndSubviews) {
  installEnlarge();
  auto root = std::make_shared<UIView>(CGRectMake(0, 0, 200, 200));
  auto badge = UIButton::buttonWithType(UIButtonTypeCustom);
  badge->setFrame(CGRectMake(100, 100, 10, 10));
  root->addSubview(badge);
  auto inner = std::make_shared<UIView>(CGRectMake(0, 0, 10, 10));
  badge->addSubview(inner);

  EXPECT_EQ(enlargedEdge(*badge), 0);
  EXPECT_EQ(enlargedRect(*badge), badge->bounds());
  EXPECT_EQ(root->hitTest({105, 105}, nullptr), badge.get());  // the button, never its subview
  EXPECT_EQ(root->hitTest({85, 105}, nullptr), root.get());    // bounds only without margins

  // The four values run top, left, bottom, right. The button spans 100 to 110 on both axes, so its
  // area now reaches from 80 to 120 across and from 80 to 140 down; x = 121 just misses it.
  setEnlargedEdgeWithTop(*badge, 20, 20, 30, 10);
  EXPECT_EQ(enlargedEdge(*badge), 20);
  EXPECT_EQ(root->hitTest({85, 135}, nullptr), badge.get());  // 15 left, 25 below
  EXPECT_EQ(root->hitTest({121, 105}, nullptr), root.get());  // beyond the right margin
  struct Case {
    double alpha;
    bool hit;
  };
  // The two values sit on either side of the limit: a button at alpha 0.01 no longer takes
  // touches, one at 0.02 does.
  for (auto c : {Case{0.01, false}, Case{0.02, true}}) {
    badge->setAlpha(c.alpha);
    EXPECT_EQ(root->hitTest({105, 105}, nullptr) == badge.get(), c.hit) << c.alpha;
  }
  badge->setAlpha(1);
  badge->setHidden(true);
  EXPECT_NE(root->hitTest({105, 105}, nullptr), badge.get());
  badge->setHidden(false);
  setEnlargedEdge(*badge, 5);
  // One margin for all sides grows the 10 by 10 bounds by 5 each way, which moves the origin to -5
  // and makes the size 20.
  EXPECT_EQ(enlargedRect(*badge), CGRectMake(-5, -5, 20, 20));
  UIButton::setHitTestOverride(nullptr);
}

TEST(Frame, SettersKeepTheOtherParts) {
  UIView view(CGRectMake(10, 20, 30, 40));
  Frame::setWidth(view, 50);
  EXPECT_EQ(view.frame(), CGRectMake(10, 20, 50, 40));
  Frame::setX(view, 1);
  Frame::setY(view, 2);
  Frame::setHeight(view, 3);
  EXPECT_EQ(view.frame(), CGRectMake(1, 2, 50, 3));
  Frame::setSize(view, CGSizeMake(7, 8));
  EXPECT_EQ(Frame::size(view), CGSizeMake(7, 8));
  // The sum is 1 + 2 + 7 + 8: setting the size has left the origin alone.
  EXPECT_EQ(Frame::x(view) + Frame::y(view) + Frame::width(view) + Frame::height(view), 18);
}

TEST(BaseChangeDefaultFont, LabelsAndTextViewsShowTheAppFace) {
  installBaseChangeDefaultFont();
  auto label = std::make_shared<UILabel>();
  auto text = std::make_shared<UITextView>();
  label->setFont(UIFont::boldSystemFontOfSize(17));
  text->setFont(UIFont::boldSystemFontOfSize(17));
  // Only the face is replaced. The requested size of 17 survives, while the bold face asked for
  // does not.
  for (const UIFontPtr& font : {label->font(), text->font()}) {
    EXPECT_EQ(font->fontName(), "PingFangSC-Light");
    EXPECT_EQ(font->pointSize(), 17);
  }
  setCurFontSize(*label, 12);
  EXPECT_EQ(label->font()->fontName(), "PingFangSC-Light");
  EXPECT_EQ(label->font()->pointSize(), 12);
  TextFontRule::install(nullptr);
}
