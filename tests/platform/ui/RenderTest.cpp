#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/ui/CGContext.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIViewRendering.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

namespace {

using RGBA = UIImage::RGBA;

bool near(RGBA a, RGBA b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
         std::abs(a.a - b.a) <= tolerance;
}

std::string outputDir() {
  std::filesystem::path dir = std::filesystem::current_path() / "ui_screenshots";
  std::filesystem::create_directories(dir);
  return dir.string();
}

std::shared_ptr<UIView> box(CGRect frame, UIColor color) {
  auto v = std::make_shared<UIView>(frame);
  v->setBackgroundColor(color);
  return v;
}

}  // namespace

TEST(Render, ColoursCornersBordersAlphaAndClipping) {
  UIDriver driver;
  auto root = box(CGRectMake(0, 0, 100, 100), UIColor::whiteColor());
  auto red = box(CGRectMake(10, 10, 40, 40), UIColor::redColor());
  red->layer().setCornerRadius(10);
  red->layer().setBorderWidth(2);
  red->layer().setBorderColor(UIColor::blueColor());
  root->addSubview(red);
  auto half = box(CGRectMake(60, 10, 30, 30), UIColor::blackColor());
  half->setAlpha(0.5);
  root->addSubview(half);
  auto clipper = box(CGRectMake(10, 60, 20, 20), UIColor::greenColor());
  clipper->setClipsToBounds(true);
  clipper->addSubview(box(CGRectMake(10, 10, 40, 40), UIColor::blueColor()));
  root->addSubview(clipper);
  auto hidden = box(CGRectMake(60, 60, 30, 30), UIColor::redColor());
  hidden->setHidden(true);
  root->addSubview(hidden);

  auto image = UIViewSnapshot(*root, 2);
  ASSERT_EQ(image->pixelWidth(), 200);
  EXPECT_TRUE(near(image->pixelAt(60, 60), {255, 0, 0, 255}));        // inside the red box
  EXPECT_TRUE(near(image->pixelAt(21, 21), {255, 255, 255, 255}));    // cut corner
  EXPECT_TRUE(near(image->pixelAt(60, 21), {0, 0, 255, 255}, 40));    // top border
  EXPECT_TRUE(near(image->pixelAt(150, 50), {128, 128, 128, 255}, 2)); // half black on white
  EXPECT_TRUE(near(image->pixelAt(50, 150), {0, 0, 255, 255}));       // child inside the clip
  EXPECT_TRUE(near(image->pixelAt(70, 150), {255, 255, 255, 255}));   // child clipped away
  EXPECT_TRUE(near(image->pixelAt(150, 150), {255, 255, 255, 255}));  // hidden view
}

TEST(Render, TransformsShadowsAndRunningAnimations) {
  UIDriver driver;
  auto root = box(CGRectMake(0, 0, 100, 100), UIColor::whiteColor());
  auto bar = box(CGRectMake(40, 10, 20, 80), UIColor::blackColor());
  bar->setTransform(CGAffineTransformMakeRotation(M_PI / 2));  // now lies across
  root->addSubview(bar);
  auto image = UIViewSnapshot(*root, 1);
  EXPECT_TRUE(near(image->pixelAt(20, 50), {0, 0, 0, 255}));
  EXPECT_TRUE(near(image->pixelAt(50, 20), {255, 255, 255, 255}));

  bar->setTransform(CGAffineTransformIdentity);
  bar->layer().setShadowOpacity(1);
  bar->layer().setShadowOffset({10, 0});
  bar->layer().setShadowRadius(0);
  image = UIViewSnapshot(*root, 1);
  EXPECT_TRUE(near(image->pixelAt(65, 50), {0, 0, 0, 255}));      // the hard shadow to the right
  EXPECT_TRUE(near(image->pixelAt(75, 50), {255, 255, 255, 255}));

  bar->layer().setShadowOpacity(0);
  UIView::animateWithDuration(1.0, 0, UIViewAnimationOptionCurveLinear, [&] { bar->setAlpha(0); }, nullptr);
  driver.advance(0.5);
  image = UIViewSnapshot(*root, 1);
  EXPECT_TRUE(near(image->pixelAt(50, 50), {128, 128, 128, 255}, 2));  // halfway through the fade
}

namespace {
class Cross : public UIView {
 public:
  using UIView::UIView;
  int draws = 0;
  void drawRect(CGRect) override {
    ++draws;
    CGContext* c = UIGraphicsGetCurrentContext();
    c->setStrokeColor(UIColor::redColor());
    c->setLineWidth(4);
    c->strokeLineSegments({{0, 0}, {40, 40}, {40, 0}, {0, 40}});
  }
};
}  // namespace

TEST(Render, DrawRectRunsOncePerRequest) {
  UIDriver driver;
  auto cross = std::make_shared<Cross>(CGRectMake(0, 0, 40, 40));
  driver.window().addSubview(cross);
  driver.advance(0.01);
  EXPECT_EQ(cross->draws, 1);
  UIViewSnapshot(driver.window());
  EXPECT_EQ(cross->draws, 1);
  cross->setNeedsDisplay();
  driver.advance(0.01);
  EXPECT_EQ(cross->draws, 2);
  auto image = UIViewSnapshot(*cross, 1);
  EXPECT_TRUE(near(image->pixelAt(20, 20), {255, 0, 0, 255}));
  EXPECT_EQ(driver.window().backingImage(), nullptr);  // plain views keep no bitmap
  EXPECT_EQ(image->pixelAt(20, 2).a, 0);
}

// A label of plain text in one opaque colour draws it straight into the picture it
// is shown in and keeps no bitmap, with the very pixels its kept drawing gives;
// placed off whole pixels, or drawing layers that blend (a shadow, a translucent
// colour), it keeps one, as other views do.
TEST(Render, LabelsDrawStraightIntoThePictureWithTheirKeptDrawingsPixels) {
  UIDriver driver;
  const CGFloat scale = UIScreen::mainScreen().scale();
  auto root = box(CGRectMake(0, 0, 160, 40), UIColor::whiteColor());
  auto label = std::make_shared<UILabel>(CGRectMake(10, 10, 140, 20));
  label->setText("Hg 渡口 Row 1 … long enough to be cut at the end");
  label->setTextColor(UIColor::colorWithRed(0.2, 0.4, 0.8));
  root->addSubview(label);
  auto straight = UIViewSnapshot(*root, scale);
  EXPECT_EQ(label->backingImage(), nullptr);

  UIGraphicsBeginImageContextWithOptions(root->bounds().size, true, scale);
  CGContext* context = UIGraphicsGetCurrentContext();
  context->setFillColor(UIColor::whiteColor());
  context->fillRect(root->bounds());
  label->keptDrawing()->drawInContext(*context, label->frame());
  auto kept = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  ASSERT_EQ(straight->pixelWidth(), kept->pixelWidth());
  int ink = 0, differing = 0;
  for (int y = 0; y < straight->pixelHeight(); ++y) {
    for (int x = 0; x < straight->pixelWidth(); ++x) {
      ink += !(straight->pixelAt(x, y) == RGBA{255, 255, 255, 255});
      differing += !(straight->pixelAt(x, y) == kept->pixelAt(x, y));
    }
  }
  EXPECT_GT(ink, 100);
  EXPECT_EQ(differing, 0);

  label->setText("Row 2");  // the drawing made for the comparison goes
  UIViewSnapshot(*root, scale);
  EXPECT_EQ(label->backingImage(), nullptr);
  label->setFrame(CGRectMake(10.25, 10, 140, 20));
  UIViewSnapshot(*root, scale);
  EXPECT_NE(label->backingImage(), nullptr);

  label->setFrame(CGRectMake(10, 10, 140, 20));
  for (const auto& blends : std::vector<std::function<void(UILabel&)>>{
           [](UILabel& l) { l.setShadowColor(UIColor::colorWithWhite(0, 0.3)); },
           [](UILabel& l) { l.setTextColor(UIColor::colorWithRed(0.2, 0.4, 0.8, 0.9)); },
           [](UILabel& l) { l.setEnabled(false); }}) {
    auto plain = std::make_shared<UILabel>(label->frame());
    plain->setText(label->text());
    blends(*plain);
    root->addSubview(plain);
    UIViewSnapshot(*root, scale);
    EXPECT_NE(plain->backingImage(), nullptr);
    plain->removeFromSuperview();
  }
}

// A plain label lays its text out without attribute runs and gives its colour when
// drawing; it draws the pixels of the same text carrying its font, colour and
// paragraph as attributes, whatever its colour and state.
TEST(Render, APlainLabelDrawsThePixelsOfItsTextWithItsAttributes) {
  UIDriver driver;
  const std::vector<std::pair<const char*, std::function<void(UILabel&)>>> states = {
      {"opaque", [](UILabel& l) { l.setTextColor(UIColor::colorWithRed(0.2, 0.4, 0.8)); }},
      {"translucent", [](UILabel& l) { l.setTextColor(UIColor::colorWithRed(0.2, 0.4, 0.8, 0.6)); }},
      {"disabled", [](UILabel& l) { l.setEnabled(false); }},
      {"highlighted", [](UILabel& l) {
         l.setHighlightedTextColor(UIColor::colorWithRed(0.9, 0.1, 0.3));
         l.setHighlighted(true);
       }},
      {"centred in two lines", [](UILabel& l) {
         l.setNumberOfLines(2);
         l.setTextAlignment(NSTextAlignmentCenter);
         l.setFont(UIFont::systemFontOfSize(13));
       }},
  };
  for (const auto& [what, apply] : states) {
    UILabel plain(CGRectMake(0, 0, 140, 36));
    plain.setText("Hg 渡口 Row 1 … long enough to be cut at the end of its lines");
    apply(plain);
    UILabel attributed(plain.frame());
    attributed.setFont(plain.font());
    attributed.setNumberOfLines(plain.numberOfLines());
    attributed.setAttributedText(plain.attributedText());
    auto a = plain.keptDrawing(), b = attributed.keptDrawing();
    ASSERT_TRUE(a && b) << what;
    ASSERT_EQ(a->pixelWidth(), b->pixelWidth()) << what;
    int ink = 0, differing = 0;
    for (int y = 0; y < a->pixelHeight(); ++y) {
      for (int x = 0; x < a->pixelWidth(); ++x) {
        ink += a->pixelAt(x, y).a > 0;
        differing += !(a->pixelAt(x, y) == b->pixelAt(x, y));
      }
    }
    EXPECT_GT(ink, 100) << what;
    EXPECT_EQ(differing, 0) << what;
  }
}

// A label's shadow is its text again in the shadow's colour, below its text.
TEST(Render, ALabelsShadowTakesTheShadowsColour) {
  UIDriver driver;
  auto root = box(CGRectMake(0, 0, 160, 40), UIColor::whiteColor());
  auto label = std::make_shared<UILabel>(CGRectMake(10, 6, 140, 24));
  label->setText("渡口 Shadow");
  label->setTextColor(UIColor::blackColor());
  label->setShadowColor(UIColor::redColor());
  label->setShadowOffset(CGSizeMake(0, 4));
  root->addSubview(label);
  auto picture = UIViewSnapshot(*root, 1);
  int red = 0, dark = 0;
  for (int y = 0; y < picture->pixelHeight(); ++y) {
    for (int x = 0; x < picture->pixelWidth(); ++x) {
      const auto p = picture->pixelAt(x, y);
      red += p.r > 200 && p.g < 90 && p.b < 90;
      dark += p.r < 60 && p.g < 60 && p.b < 60;
    }
  }
  EXPECT_GT(red, 20);
  EXPECT_GT(dark, 20);
}

TEST(Render, SampleScreen) {
  UIDriver driver;
  UIWindow& w = driver.window();
  w.setBackgroundColor(UIColor::colorWithRGB255(239, 239, 244));

  auto title = std::make_shared<UILabel>(CGRectMake(20, 30, 280, 30));
  title->setText("界面层示例 Sample screen");
  title->setFont(UIFont::fontWithName("PingFangSC-Light", 20));
  title->setTextAlignment(NSTextAlignmentCenter);
  title->setTextColor(UIColor::colorWithWhite(0.2));
  w.addSubview(title);

  auto card = std::make_shared<UIView>(CGRectMake(20, 80, 280, 150));
  card->setBackgroundColor(UIColor::whiteColor());
  card->layer().setCornerRadius(12);
  card->layer().setBorderWidth(1);
  card->layer().setBorderColor(UIColor::colorWithRGB255(204, 204, 204));
  card->layer().setShadowOpacity(0.3);
  card->layer().setShadowOffset({0, 3});
  card->layer().setShadowRadius(6);
  w.addSubview(card);

  auto body = std::make_shared<UILabel>(CGRectMake(14, 12, 252, 80));
  body->setNumberOfLines(0);
  body->setFont(UIFont::fontWithName("PingFangSC-Light", 14));
  body->setText("圆角、边框和阴影的方框里有一段会自动折行的中文文字，后面跟着 Latin text in Liberation Sans.");
  card->addSubview(body);
  auto latin = std::make_shared<UILabel>(CGRectMake(14, 100, 252, 36));
  latin->setFont(UIFont::fontWithName("HelveticaNeue-Bold", 15));
  latin->setTextColor(UIColor::colorWithRGB255(14, 111, 231));
  latin->setText("HelveticaNeue-Bold, truncated at the tail when too long");
  card->addSubview(latin);

  auto stretched = std::make_shared<UIImageView>(CGRectMake(20, 250, 280, 60));
  stretched->setImage(UIImage::imageNamed("ui_frame_sample")->resizableImageWithCapInsets({4, 4, 4, 4},
                                                                                          UIImageResizingModeStretch));
  w.addSubview(stretched);
  auto caption = std::make_shared<UILabel>(CGRectMake(0, 0, 280, 60));
  caption->setText("拉伸的图片 stretched image");
  caption->setTextAlignment(NSTextAlignmentCenter);
  caption->setFont(UIFont::systemFontOfSize(15));
  stretched->addSubview(caption);

  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(CGRectMake(60, 340, 200, 44));
  button->setBackgroundColor(UIColor::colorWithRGB255(0, 160, 222));
  button->layer().setCornerRadius(22);
  button->setTitle(std::string("确定 OK"), UIControlStateNormal);
  w.addSubview(button);

  std::string path = outputDir() + "/sample.png";
  ASSERT_TRUE(driver.screenshot(path));
  auto shot = UIImage::imageWithContentsOfFile(path);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->pixelWidth(), 640);
  EXPECT_EQ(shot->pixelHeight(), 1136);
  // The button's fill, away from its title.
  EXPECT_TRUE(near(shot->pixelAt(150, 700), {0, 160, 222, 255}));
  // The card is white inside and the shadow darkens below it.
  EXPECT_TRUE(near(shot->pixelAt(560, 440), {255, 255, 255, 255}));
  EXPECT_LT(shot->pixelAt(320, 466).r, 235);
  // The stretched image keeps its dark frame and light middle.
  EXPECT_TRUE(near(shot->pixelAt(44, 504), {20, 90, 200, 255}, 4));
  EXPECT_TRUE(near(shot->pixelAt(80, 540), {200, 225, 255, 255}, 4));
}

TEST(Render, CompositionScreenshot) {
  UIDriver driver;
  UIWindow& w = driver.window();
  auto a = box(CGRectMake(30, 40, 120, 120), UIColor::redColor());
  auto b = box(CGRectMake(90, 100, 120, 120), UIColor::blueColor());
  b->setAlpha(0.5);
  w.addSubview(a);
  w.addSubview(b);
  auto turned = std::make_shared<UILabel>(CGRectMake(170, 60, 140, 30));
  turned->setText("旋转 45° rotated");
  turned->setBackgroundColor(UIColor::yellowColor());
  turned->setTextAlignment(NSTextAlignmentCenter);
  turned->setTransform(CGAffineTransformMakeRotation(M_PI / 4));
  w.addSubview(turned);
  auto round = std::make_shared<UIImageView>(CGRectMake(40, 260, 100, 100));
  round->setImage(UIImage::imageNamed("ui_frame_sample"));
  round->layer().setCornerRadius(50);
  round->setClipsToBounds(true);
  w.addSubview(round);
  auto cross = std::make_shared<Cross>(CGRectMake(200, 280, 40, 40));
  cross->setTransform(CGAffineTransformMakeScale(2, 2));
  w.addSubview(cross);
  auto lines = std::make_shared<UILabel>(CGRectMake(20, 400, 280, 100));
  lines->setNumberOfLines(3);
  lines->setLineBreakMode(NSLineBreakByTruncatingTail);
  lines->setFont(UIFont::fontWithName("PingFangSC-Light", 14));
  lines->setText("三行以内的文字会在最后一行的末尾被截断，这一段文字足够长，一定需要超过三行才能全部显示出来，所以末尾会出现省略号，后面的这些字都不会被画出来。");
  lines->layer().setBorderWidth(1);
  lines->layer().setBorderColor(UIColor::grayColor());
  w.addSubview(lines);
  ASSERT_TRUE(driver.screenshot(outputDir() + "/composition.png"));
  EXPECT_EQ(lines->layoutForBounds(lines->bounds(), 3)->lineCount(), 3u);
  EXPECT_TRUE(lines->layoutForBounds(lines->bounds(), 3)->isTruncated());
}

// A view with alpha and subviews is drawn as one group, then painted with its alpha:
// the alphas of nested views multiply, and overlapping children do not show through
// each other.
TEST(Render, NestedAlphaComposesAsGroups) {
  UIDriver driver;
  auto root = box(CGRectMake(0, 0, 100, 100), UIColor::whiteColor());
  // A half-transparent black card holding a half-transparent black child.
  auto card = box(CGRectMake(0, 0, 50, 50), UIColor::clearColor());
  card->setAlpha(0.5);
  auto inner = box(CGRectMake(0, 0, 50, 50), UIColor::blackColor());
  inner->setAlpha(0.5);
  card->addSubview(inner);
  root->addSubview(card);
  // A half-transparent group of two overlapping opaque children: the overlap shows
  // only the upper child, at half strength.
  auto group = box(CGRectMake(50, 0, 50, 50), UIColor::clearColor());
  group->setAlpha(0.5);
  group->addSubview(box(CGRectMake(0, 0, 50, 50), UIColor::redColor()));
  group->addSubview(box(CGRectMake(0, 0, 25, 50), UIColor::blueColor()));
  root->addSubview(group);
  // A layer with opacity inside a view with alpha.
  auto host = box(CGRectMake(0, 50, 50, 50), UIColor::clearColor());
  host->setAlpha(0.5);
  auto sub = std::make_shared<CALayer>();
  sub->setFrame(CGRectMake(0, 0, 50, 50));
  sub->setBackgroundColor(UIColor::blackColor());
  sub->setOpacity(0.5);
  host->layer().addSublayer(sub);
  root->addSubview(host);

  auto image = UIViewSnapshot(*root, 1);
  EXPECT_TRUE(near(image->pixelAt(25, 25), {191, 191, 191, 255}, 2)) << int(image->pixelAt(25, 25).r);
  EXPECT_TRUE(near(image->pixelAt(85, 25), {255, 128, 128, 255}, 2));  // red at half
  EXPECT_TRUE(near(image->pixelAt(60, 25), {128, 128, 255, 255}, 2));  // blue at half, no red below
  EXPECT_TRUE(near(image->pixelAt(25, 75), {191, 191, 191, 255}, 2)) << int(image->pixelAt(25, 75).r);
}

// A landscape interface (the players turn the window across): the screen's picture
// is turned across too, so what lies at the window's right end is in it.
TEST(Render, TheScreenPictureOfALandscapeInterfaceLiesAcross) {
  UIDriver ui;
  ui.window().setInterfaceOrientation(UIInterfaceOrientationLandscapeRight, 0);
  const CGSize size = ui.window().bounds().size;
  ASSERT_GT(size.width, size.height);
  auto edge = std::make_shared<UIView>(CGRectMake(size.width - 20, 0, 20, size.height));
  edge->setBackgroundColor(UIColor::redColor());
  ui.window().addSubview(edge);
  const std::string path = (std::filesystem::path(::testing::TempDir()) / "landscape-screen.png").string();
  const bool written = UIScreenWriteSnapshotPNG(path);
  ui.window().setInterfaceOrientation(UIInterfaceOrientationPortrait, 0);
  ASSERT_TRUE(written);
  auto picture = UIImage::imageWithContentsOfFile(path);
  std::filesystem::remove(path);
  ASSERT_NE(picture, nullptr);
  const CGFloat scale = UIScreen::mainScreen().scale();
  EXPECT_EQ(picture->pixelWidth(), static_cast<int>(size.width * scale));
  EXPECT_EQ(picture->pixelHeight(), static_cast<int>(size.height * scale));
  EXPECT_EQ(picture->pixelAt(static_cast<int>((size.width - 10) * scale), static_cast<int>(size.height / 2 * scale)),
            (UIImage::RGBA{255, 0, 0, 255}))
      << "the window's right end is in the picture";
}
