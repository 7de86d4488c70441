#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewRendering.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/internal/KeptDrawings.h"
#include "tests/support/UIDriver.h"

namespace drawing_test {

using RGBA = UIImage::RGBA;

// A 100 x 100 white image at scale 2 with what `draw` adds.
std::shared_ptr<UIImage> drawn(const std::function<void(CGContext&)>& draw) {
  UIGraphicsBeginImageContextWithOptions({100, 100}, true, 2);
  CGContext& c = *UIGraphicsGetCurrentContext();
  c.setFillColor(UIColor::whiteColor());
  c.fillRect({{0, 0}, {100, 100}});
  draw(c);
  auto image = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  return image;
}

// A vertical black stroke 2 points wide along x = 50.
void stroke(CGContext& c) {
  c.setStrokeColor(UIColor::blackColor());
  c.setLineWidth(2);
  c.strokeLineSegments({{50, 10}, {50, 90}});
}

int red(const UIImage& image, CGFloat x, CGFloat y) { return image.pixelAt(int(x * 2), int(y * 2)).r; }

TEST(ContextShadow, ABlurredShadowDarkensBesideWhatIsDrawnAfterIt) {
  auto plain = drawn(stroke);
  auto shadowed = drawn([](CGContext& c) {
    c.setShadow({0, 0}, 4, UIColor::blackColor());
    stroke(c);
  });
  // 3 points from the stroke's line: untouched without a shadow, darker with it.
  EXPECT_EQ(red(*plain, 53.2, 50), 255);
  EXPECT_LT(red(*shadowed, 53.2, 50), 240);
  EXPECT_LT(red(*shadowed, 52.2, 50), red(*shadowed, 53.2, 50));  // darker nearer
  EXPECT_LT(red(*shadowed, 53.2, 50), red(*shadowed, 54.7, 50));
  EXPECT_EQ(red(*shadowed, 50, 50), 0);                            // the stroke itself on top
  EXPECT_EQ(red(*shadowed, 70, 50), 255);                          // far away

  // Moved by its offset and not by the transform; gone after the state is restored.
  auto moved = drawn([](CGContext& c) {
    c.saveGState();
    c.translateCTM(-20, 0);
    c.setShadow({10, 0}, 4, UIColor::blackColor());
    c.translateCTM(20, 0);
    stroke(c);
    c.restoreGState();
    c.setStrokeColor(UIColor::blackColor());
    c.strokeLineSegments({{20, 10}, {20, 90}});
  });
  EXPECT_LT(red(*moved, 61, 50), red(*moved, 39, 50));
  EXPECT_EQ(red(*moved, 24.2, 50), 255);  // the later stroke casts none
  // The default colour is a third of black; a clear colour is no shadow.
  auto faint = drawn([](CGContext& c) {
    c.setShadow({0, 0}, 4);
    stroke(c);
  });
  EXPECT_GT(red(*faint, 52.2, 50), red(*shadowed, 52.2, 50));
  EXPECT_LT(red(*faint, 52.2, 50), 255);
  auto none = drawn([](CGContext& c) {
    c.setShadow({0, 0}, 4, UIColor::clearColor());
    stroke(c);
  });
  EXPECT_EQ(red(*none, 54.2, 50), 255);
}

// Fills its whole bounds with the current colour and notes what it was asked to draw.
class Board : public UIView {
 public:
  using UIView::UIView;
  UIColor color = UIColor::redColor();
  std::vector<CGRect> asked;
  void drawRect(CGRect rect) override {
    asked.push_back(rect);
    CGContext* c = UIGraphicsGetCurrentContext();
    c->setFillColor(color);
    c->fillRect(bounds());
  }
};

// Once the window is still, the views no window shows (a covered screen, another
// tab's) give up their kept drawings and draw again when they show; those shown keep
// theirs.
TEST(PartialRedraw, ViewsOutsideTheWindowGiveUpTheirDrawingsAndDrawAgainWhenShown) {
  UIDriver driver;
  auto shown = std::make_shared<Board>(CGRectMake(0, 0, 100, 100));
  auto covered = std::make_shared<Board>(CGRectMake(0, 0, 100, 100));
  auto inCovered = std::make_shared<Board>(CGRectMake(10, 10, 20, 20));
  covered->addSubview(inCovered);
  driver.window().addSubview(shown);
  driver.window().addSubview(covered);
  driver.advance(0.01);
  ASSERT_TRUE(shown->backingImage() && covered->backingImage() && inCovered->backingImage());
  covered->removeFromSuperview();
  ui_internal::releaseDrawingsOutsideWindows();
  EXPECT_TRUE(shown->backingImage());
  EXPECT_FALSE(covered->backingImage());
  EXPECT_FALSE(inCovered->backingImage()) << "the covered screen's subviews too";
  ASSERT_EQ(shown->asked.size(), 1u);

  covered->color = UIColor::blueColor();  // what it draws when it shows again
  driver.window().addSubview(covered);
  driver.advance(0.01);
  ASSERT_TRUE(covered->backingImage());
  EXPECT_EQ(covered->asked.size(), 2u);
  EXPECT_EQ(inCovered->asked.size(), 2u);
  EXPECT_EQ(UIViewSnapshot(*covered, 2)->pixelAt(100, 100), (RGBA{0, 0, 255, 255}));
  EXPECT_EQ(shown->asked.size(), 1u) << "a view shown all along is not drawn again";
  {
    auto gone = std::make_shared<Board>(CGRectMake(0, 0, 10, 10));
    driver.window().addSubview(gone);
    driver.advance(0.01);
    gone->removeFromSuperview();
  }
  ui_internal::releaseDrawingsOutsideWindows();  // a view that ended is no longer asked
  EXPECT_TRUE(covered->backingImage());
}

TEST(PartialRedraw, OnlyTheDirtyRectangleIsDrawnAgain) {
  UIDriver driver;
  auto board = std::make_shared<Board>(CGRectMake(0, 0, 100, 100));
  driver.window().addSubview(board);
  driver.advance(0.01);
  ASSERT_EQ(board->asked, std::vector<CGRect>{CGRectMake(0, 0, 100, 100)});
  auto before = board->backingImage();  // someone holding the old picture keeps it

  board->color = UIColor::blueColor();
  board->setNeedsDisplayInRect(CGRectMake(10, 10, 20, 20));
  board->setNeedsDisplayInRect(CGRectMake(25, 10.3, 10, 10));  // requests add up, to whole pixels
  driver.advance(0.01);
  ASSERT_EQ(board->asked.size(), 2u);
  EXPECT_EQ(board->asked[1], CGRectMake(10, 10, 25, 20));
  auto image = UIViewSnapshot(*board, 2);
  EXPECT_EQ(image->pixelAt(40, 40), (RGBA{0, 0, 255, 255}));   // inside
  EXPECT_EQ(image->pixelAt(69, 59), (RGBA{0, 0, 255, 255}));   // the last pixel inside
  EXPECT_EQ(image->pixelAt(70, 40), (RGBA{255, 0, 0, 255}));   // just outside: kept
  EXPECT_EQ(image->pixelAt(150, 150), (RGBA{255, 0, 0, 255}));
  EXPECT_EQ(before->pixelAt(40, 40), (RGBA{255, 0, 0, 255}));

  // A part outside the bounds asks nothing; a whole request after a partial one wins.
  board->setNeedsDisplayInRect(CGRectMake(200, 200, 10, 10));
  EXPECT_FALSE(board->needsDisplay());
  board->setNeedsDisplayInRect(CGRectMake(0, 0, 5, 5));
  board->setNeedsDisplay();
  board->setNeedsDisplayInRect(CGRectMake(0, 0, 5, 5));
  driver.advance(0.01);
  EXPECT_EQ(board->asked.back(), CGRectMake(0, 0, 100, 100));
  EXPECT_EQ(UIViewSnapshot(*board, 2)->pixelAt(150, 150), (RGBA{0, 0, 255, 255}));

  // After a size change the whole view is drawn.
  board->setFrame(CGRectMake(0, 0, 50, 50));
  board->setContentMode(UIViewContentModeRedraw);
  board->setFrame(CGRectMake(0, 0, 60, 60));
  board->setNeedsDisplayInRect(CGRectMake(0, 0, 5, 5));
  driver.advance(0.01);
  EXPECT_EQ(board->asked.back(), CGRectMake(0, 0, 60, 60));
}

TEST(FrameHook, ObserversHearEveryChangeOfFrameBoundsAndCentre) {
  UIDriver driver;
  auto parent = std::make_shared<UIView>(CGRectMake(0, 0, 100, 100));
  auto child = std::make_shared<UIView>(CGRectMake(10, 10, 80, 80));
  child->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  parent->addSubview(child);
  std::vector<UIViewFrameChange> heard;
  const uint64_t id = child->addFrameObserver([&](UIView& v, const UIViewFrameChange& c) {
    EXPECT_EQ(&v, child.get());
    EXPECT_EQ(v.frame(), c.newFrame);  // told after the change
    heard.push_back(c);
  });
  child->setFrame(CGRectMake(0, 0, 50, 50));
  child->setCenter({30, 30});
  child->setBounds(CGRectMake(0, 0, 40, 40));
  child->setFrame(child->frame());  // no change: nothing told
  parent->setFrame(CGRectMake(0, 0, 120, 100));  // the width grows with the parent
  ASSERT_EQ(heard.size(), 4u);
  EXPECT_EQ(heard[0].key, "frame");
  EXPECT_EQ(heard[0].oldFrame, CGRectMake(10, 10, 80, 80));
  EXPECT_EQ(heard[0].newFrame, CGRectMake(0, 0, 50, 50));
  EXPECT_EQ(heard[0].oldCenter, CGPointMake(50, 50));
  EXPECT_EQ(heard[0].newCenter, CGPointMake(25, 25));
  EXPECT_EQ(heard[1].key, "center");
  EXPECT_EQ(heard[1].newFrame, CGRectMake(5, 5, 50, 50));
  EXPECT_EQ(heard[2].key, "bounds");
  EXPECT_EQ(heard[2].oldBounds, CGRectMake(0, 0, 50, 50));
  EXPECT_EQ(heard[2].newFrame, CGRectMake(10, 10, 40, 40));
  EXPECT_EQ(heard[3].key, "frame");
  EXPECT_GT(heard[3].newFrame.size.width, 40);

  // Removed (also from inside an observer), it hears no more.
  int second = 0;
  uint64_t other = 0;
  other = child->addFrameObserver([&](UIView& v, const UIViewFrameChange&) {
    ++second;
    v.removeFrameObserver(other);
  });
  child->removeFrameObserver(id);
  child->setCenter({0, 0});
  child->setCenter({1, 1});
  EXPECT_EQ(heard.size(), 4u);
  EXPECT_EQ(second, 1);
}

}  // namespace drawing_test
