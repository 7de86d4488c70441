/*
 * Lays out gradient layers, corner masks, a shadowed stroke and animated rings in one window,
 * saves it as a PNG and checks a few pixels of the file read back. Frames and sample points are in
 * points, while the saved image has two pixels to a point. The rings depend on the clock, so the
 * driver moves time on before the picture is taken. The picture stays on disk, where it can also
 * be looked at.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/ui/CAAnimation.h"
#include "platform/ui/CAGradientLayer.h"
#include "platform/ui/CAShapeLayer.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"
#include "tests/support/PulseRings.h"

namespace layers_screenshot_test {

// Dividing by 255.0 keeps the fraction that integer division would drop: 242 becomes about 0.949.
// Alpha is passed on as it is, already between 0 and 1.
UIColor rgb(int r, int g, int b, double a = 1) { return UIColor::colorWithRed(r / 255.0, g / 255.0, b / 255.0, a); }

std::shared_ptr<UILabel> caption(CGRect frame, const std::string& text) {
  auto label = std::make_shared<UILabel>(frame);
  label->setText(text);
  label->setFont(UIFont::fontWithName("PingFangSC-Light", 13));
  label->setTextColor(rgb(80, 80, 80));
  return label;
}

// A lifted free line: drawn with the edit overlay's shadow.
class LiftedStroke : public UIView {
 public:
  using UIView::UIView;
  void drawRect(CGRect) override {
    CGContext* c = UIGraphicsGetCurrentContext();
    // Shadow, colour, width and cap are context state that strokePath() reads, so they must be set
    // before it.
    c->setShadow({3, 4}, 3, UIColor::colorWithRed(0.2, 0.2, 0.2, 0.5));
    c->setStrokeColor(rgb(230, 60, 40, 0.8));
    c->setLineWidth(5);
    c->setLineCap(kCGLineCapRound);
    c->beginPath();
    c->moveToPoint(10, 40);
    c->addCurveToPoint(60, -10, 90, 90, 140, 30);
    c->addQuadCurveToPoint(170, 0, 200, 40);
    c->strokePath();
  }
};

TEST(LayersScreenshot, GradientMaskedCornersShadowedStrokeAndRings) {
  UIDriver driver;
  UIWindow& w = driver.window();
  w.setBackgroundColor(rgb(242, 242, 242));

  // A table header shaded by its own layer, and a tile's shading over a cover.
  w.addSubview(caption(CGRectMake(15, 24, 290, 18), "gradient layers"));
  auto header = std::make_shared<UIView>(CGRectMake(15, 46, 290, 45), UIView::layerClass<CAGradientLayer>());
  header->layerAs<CAGradientLayer>()->setColors({UIColor::whiteColor(), UIColor::colorWithWhite(0, 0.8)});
  // The header is 45 points high, so white holds down to 0.98 * 45 = 44.1 and the dark fades in
  // over the last 0.9 point, from y 90.1 to 91 in the window.
  header->layerAs<CAGradientLayer>()->setLocations({0.98, 1.0});
  w.addSubview(header);
  auto cover = std::make_shared<UIView>(CGRectMake(15, 100, 140, 80));
  cover->setBackgroundColor(rgb(21, 90, 176, 0.7));
  auto shade = CAGradientLayer::layer();
  shade->setFrame(cover->bounds());
  shade->setColors({UIColor::colorWithWhite(0, 0.6), UIColor::clearColor()});
  // Gradient points are fractions of the layer's bounds: in this 80-point tile the shade runs from
  // y 80 up to y 40, and the upper half stays clear.
  shade->setStartPoint({0.5, 1});
  shade->setEndPoint({0.5, 0.5});
  cover->layer().addSublayer(shade);
  w.addSubview(cover);
  auto sweep = CAGradientLayer::layer();
  sweep->setFrame(CGRectMake(165, 100, 140, 80));
  sweep->setColors({rgb(105, 179, 216), rgb(21, 92, 136), rgb(250, 200, 80)});
  sweep->setStartPoint({0, 0});
  sweep->setEndPoint({1, 1});
  w.layer().addSublayer(sweep);

  // Tabs whose highlight is masked to its left or right corners.
  w.addSubview(caption(CGRectMake(15, 192, 290, 18), "masks with chosen corners"));
  auto tabs = std::make_shared<UIView>(CGRectMake(15, 214, 200, 30));
  tabs->setBackgroundColor(rgb(246, 246, 246));
  tabs->layer().setCornerRadius(15);
  tabs->layer().setBorderWidth(1);
  tabs->layer().setBorderColor(rgb(205, 205, 205));
  auto highlight = std::make_shared<UIView>(CGRectMake(0, 0, 100, 30));
  highlight->setBackgroundColor(rgb(200, 200, 200));
  auto left = CAShapeLayer::layer();
  left->setFrame(highlight->bounds());
  // A radius of 15 is half the height of 30, so the two left arcs meet in a half circle and follow
  // the outline of the tabs view, whose own corner radius is also 15.
  left->setPath(UIBezierPath::bezierPathWithRoundedRect(highlight->bounds(),
                                                        UIRectCornerTopLeft | UIRectCornerBottomLeft, {15, 15}));
  highlight->layer().setMask(left);
  tabs->addSubview(highlight);
  w.addSubview(tabs);
  auto mention = std::make_shared<UIView>(CGRectMake(225, 214, 80, 30));
  mention->setBackgroundColor(rgb(0, 153, 255));
  auto corners = CAShapeLayer::layer();
  // A mask is placed in the coordinates of the layer it masks, hence bounds and not frame: the
  // frame's origin of (225, 214) would push the mask off the view.
  corners->setFrame(mention->bounds());
  corners->setPath(UIBezierPath::bezierPathWithRoundedRect(mention->bounds(),
                                                           UIRectCornerTopLeft | UIRectCornerBottomLeft, {15, 15}));
  mention->layer().setMask(corners);
  w.addSubview(mention);

  // A stroke drawn with a blurred shadow.
  w.addSubview(caption(CGRectMake(15, 256, 290, 18), "a shadowed stroke"));
  auto stroke = std::make_shared<LiftedStroke>(CGRectMake(15, 278, 290, 70));
  stroke->setBackgroundColor(UIColor::whiteColor());
  w.addSubview(stroke);

  // The rings of the hold-to-record button, under the button, a third of a cycle apart.
  w.addSubview(caption(CGRectMake(15, 360, 290, 18), "pulsing rings"));
  auto pad = std::make_shared<UIView>(CGRectMake(0, 380, 320, 188));
  // The rings reach from y -56 to 244 in a pad 188 high; clipping keeps them off the captions and
  // samples above.
  pad->setClipsToBounds(true);
  auto button = std::make_shared<UIView>(CGRectMake(130, 64, 60, 60));
  button->setBackgroundColor(UIColor::whiteColor());
  button->layer().setCornerRadius(30);
  button->layer().setBorderWidth(1);
  button->layer().setBorderColor(rgb(92, 181, 217));
  pad->addSubview(button);
  auto rings = CALayer::layer();
  // The rings are added after the button, so by order alone they would cover it; a lower z
  // position puts them beneath.
  rings->setZPosition(-1);
  pad->layer().addSublayer(rings);
  // The clock is read once, so the times handed to the rings differ by exactly 0, 0.667 and 1.333
  // seconds, however long the loop takes.
  const double now = CACurrentMediaTime();
  for (int i = 0; i < 3; ++i) {
    auto ring = CALayer::layer();
    // The centre is (10 + 150, -56 + 150) = (160, 94), the same as the button's (130 + 30, 64 +
    // 30). Change one frame and the other must follow.
    ring->setFrame(CGRectMake(10, -56, 300, 300));
    ring->setBackgroundColor(rgb(92, 181, 217));
    ring->setBorderWidth(1);
    ring->setBorderColor(rgb(92, 181, 217));
    ring->setCornerRadius(150);
    rings->addSublayer(ring);
    ring->addAnimation(pulse_rings::pulse(now + 2.0 * i / 3), "pulsing");
  }
  w.addSubview(pad);
  // 2.4 seconds is past the largest offset of 1.333, so the time given to the last ring has been
  // reached too.
  driver.advance(2.4);

  const char* dir = std::getenv("QM_SCREENSHOT_DIR");
  std::filesystem::path folder = dir ? std::filesystem::path(dir) : std::filesystem::current_path() / "ui_screenshots";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "layers.png").string();
  ASSERT_TRUE(driver.screenshot(path));
  auto shot = UIImage::imageWithContentsOfFile(path);
  ASSERT_NE(shot, nullptr);
  // Takes window points and cuts down to a whole pixel: y 90.8 becomes 181.6 and then row 181, the
  // last row of the header, where the line is darkest.
  auto at = [&](CGFloat x, CGFloat y) { return shot->pixelAt(int(x * 2), int(y * 2)); };
  EXPECT_LT(at(100, 90.8).r, 120);   // the header's dark bottom line
  EXPECT_EQ(at(100, 70).r, 255);
  // One point in from the corner lies about 19.8 from the arc's centre, outside the radius of 15.
  // Blue tells the two apart: 242 for the window, 255 for the mention.
  EXPECT_EQ(at(226, 215).b, 242);    // the mention's rounded corner shows the window
  EXPECT_EQ(at(304, 215).b, 255);    // its square corner
  EXPECT_LT(at(160, 430).r, 242);    // a ring around the button
  EXPECT_EQ(at(160, 474).r, 255);    // the button on top
}

}  // namespace layers_screenshot_test
