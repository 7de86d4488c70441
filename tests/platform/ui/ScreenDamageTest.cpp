#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIViewRendering.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/internal/ScreenCompositor.h"
#include "platform/ui/internal/ScreenDamage.h"
#include "tests/support/UIDriver.h"

namespace {

using ui_internal::ScreenCompositor;
using ui_internal::ScreenDamage;

std::shared_ptr<UIView> damageBox(CGRect frame, UIColor color) {
  auto v = std::make_shared<UIView>(frame);
  v->setBackgroundColor(color);
  return v;
}

// A screen with what the damage must follow: a list in a scroll view, a shadow, a
// half-transparent box, a layer without a view and a label.
class ScreenDamageFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ScreenDamage::shared().setEnabled(true);
    UIWindow& window = driver_.window();
    window.setBackgroundColor(UIColor::whiteColor());
    scroll_ = std::make_shared<UIScrollView>(CGRectMake(0, 64, 320, 400));
    scroll_->setContentSize(CGSizeMake(320, 3000));
    for (int i = 0; i < 60; ++i) {
      auto row = std::make_shared<UILabel>(CGRectMake(10, i * 50.0, 300, 44));
      row->setText("Row " + std::to_string(i));
      row->setBackgroundColor(i % 2 ? UIColor::lightGrayColor() : UIColor::whiteColor());
      scroll_->addSubview(row);
    }
    window.addSubview(scroll_);
    shadowed_ = damageBox(CGRectMake(200, 480, 80, 60), UIColor::blueColor());
    shadowed_->layer().setShadowOpacity(0.8);
    shadowed_->layer().setShadowRadius(6);
    window.addSubview(shadowed_);
    half_ = damageBox(CGRectMake(20, 480, 60, 60), UIColor::redColor());
    half_->setAlpha(0.5);
    window.addSubview(half_);
    plain_ = CALayer::layer();
    plain_->setFrame(CGRectMake(100, 500, 40, 40));
    plain_->setBackgroundColor(UIColor::greenColor());
    window.layer().addSublayer(plain_);
    masked_ = damageBox(CGRectMake(240, 400, 70, 60), UIColor::purpleColor());
    mask_ = CALayer::layer();
    mask_->setFrame(CGRectMake(0, 0, 30, 30));
    mask_->setBackgroundColor(UIColor::blackColor());
    masked_->layer().setMask(mask_);
    window.addSubview(masked_);
    title_ = std::make_shared<UILabel>(CGRectMake(0, 20, 320, 44));
    title_->setText("Title");
    window.addSubview(title_);
    driver_.advance(0.1);
    compositor_.update(kScale);
  }
  void TearDown() override { ScreenDamage::shared().setEnabled(false); }

  // The kept picture is the same, pixel for pixel, as a full drawing of the window.
  void expectPictureIsFullDrawing(const std::string& after) {
    auto kept = compositor_.pictureOf(driver_.window());
    auto full = UIViewSnapshot(driver_.window(), kScale);
    ASSERT_TRUE(kept && full);
    ASSERT_EQ(kept->pixelWidth(), full->pixelWidth());
    int differing = 0;
    for (int y = 0; y < full->pixelHeight(); ++y) {
      for (int x = 0; x < full->pixelWidth(); ++x) {
        const auto a = kept->pixelAt(x, y), b = full->pixelAt(x, y);
        if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) ++differing;
      }
    }
    EXPECT_EQ(differing, 0) << "after " << after;
  }

  UILabel& rowLabel(size_t index) { return dynamic_cast<UILabel&>(*scroll_->subviews().at(index)); }

  static CGFloat areaOf(const std::vector<CGRect>& rects) {
    CGFloat area = 0;
    for (const CGRect& r : rects) area += r.size.width * r.size.height;
    return area;
  }

  static constexpr CGFloat kScale = 2;
  UIDriver driver_;
  ScreenCompositor compositor_;
  std::shared_ptr<UIScrollView> scroll_;
  std::shared_ptr<UIView> shadowed_, half_, masked_;
  std::shared_ptr<CALayer> mask_;
  std::shared_ptr<CALayer> plain_;
  std::shared_ptr<UILabel> title_;
};

}  // namespace

TEST_F(ScreenDamageFixture, RedrawingOnlyTheDamageGivesTheFullPicture) {
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"a scroll", [&] { scroll_->setContentOffset(CGPointMake(0, 737)); }},
      // Short scrolls move the kept pixels and draw what comes into view, what lies
      // over the list (the masked box) and what changed in it, wherever it went.
      {"a short scroll down", [&] { scroll_->setContentOffset(CGPointMake(0, 760)); }},
      {"a scroll up as a row changes", [&] {
         scroll_->setContentOffset(CGPointMake(0, 700));
         rowLabel(15).setText("Row 15, changed");
       }},
      {"a row changed, then a scroll", [&] {
         rowLabel(16).setText("Row 16, changed");
         scroll_->setContentOffset(CGPointMake(0, 690));
       }},
      {"two scrolls in one frame", [&] {
         scroll_->setContentOffset(CGPointMake(0, 705.5));
         scroll_->setContentOffset(CGPointMake(0, 699));
       }},
      {"a scroll off the pixels", [&] { scroll_->setContentOffset(CGPointMake(0, 690.25)); }},
      {"a sideways scroll", [&] { scroll_->setContentOffset(CGPointMake(12, 650)); }},
      {"a moved box beside a shadow", [&] { half_->setFrame(CGRectMake(150, 470, 60, 60)); }},
      {"a shadowed box moved", [&] { shadowed_->setCenter(CGPointMake(230, 500)); }},
      {"new text", [&] { title_->setText("Another, longer title"); }},
      {"a hidden view", [&] { half_->setHidden(true); }},
      {"a layer's colour", [&] { plain_->setBackgroundColor(UIColor::orangeColor()); }},
      {"a mask moved", [&] { UIView::performWithoutAnimation([&] { mask_->setPosition(CGPointMake(50, 40)); }); }},
      {"a view gone", [&] { scroll_->subviews().front()->removeFromSuperview(); }},
      {"a view added", [&] { driver_.window().addSubview(damageBox(CGRectMake(5, 5, 30, 30), UIColor::magentaColor())); }},
  };
  for (const auto& [name, change] : changes) {
    change();
    compositor_.update(kScale);
    expectPictureIsFullDrawing(name);
  }
  // An animation, looked at part way and at its end.
  UIView::animateWithDuration(0.3, [&] {
    half_->setHidden(false);
    half_->setFrame(CGRectMake(20, 400, 100, 100));
    half_->setAlpha(1);
  });
  for (int frame = 0; frame < 25; ++frame) {
    driver_.advance(1.0 / 60);
    compositor_.update(kScale);
  }
  expectPictureIsFullDrawing("an animation part way and ended");
}

TEST_F(ScreenDamageFixture, OnlyWhatChangedIsRedrawnAndOnlyWhenItChanged) {
  EXPECT_TRUE(compositor_.update(kScale).changed.empty()) << "nothing changed";
  // The same value again changes nothing.
  half_->setFrame(half_->frame());
  plain_->setBackgroundColor(UIColor::greenColor());
  EXPECT_TRUE(compositor_.update(kScale).changed.empty());
  // A view outside every window is not on the screen.
  auto loose = damageBox(CGRectMake(0, 0, 50, 50), UIColor::redColor());
  loose->setFrame(CGRectMake(10, 10, 60, 60));
  EXPECT_TRUE(compositor_.update(kScale).changed.empty());

  // (Without its implicit action, which would animate the colour.)
  UIView::performWithoutAnimation([&] { plain_->setBackgroundColor(UIColor::orangeColor()); });
  auto changed = compositor_.update(kScale).changed;
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0], CGRectMake(100, 500, 40, 40));

  // A scroll changes the scroll view's part of the screen, not the rest, and draws
  // again only the rows coming into view and the box drawn over the list (where it is
  // and where its pixels went).
  scroll_->setContentOffset(CGPointMake(0, 20));
  const auto scrolled = compositor_.update(kScale);
  EXPECT_GE(areaOf(scrolled.changed), 320 * 400);
  for (const CGRect& r : scrolled.changed) EXPECT_TRUE(CGRectContainsRect(scroll_->frame(), r));
  EXPECT_EQ(areaOf(scrolled.redrawn), 320 * 20 + 2 * 70 * 60);
  expectPictureIsFullDrawing("a scroll under a box");
  // A scroll view drawn over a picture of its own cannot move its pixels: it is drawn again.
  scroll_->setBackgroundColor(UIColor::colorWithPatternImage(UIImage::imageWithPixelSize(4, 4, 1)));
  compositor_.update(kScale);
  scroll_->setContentOffset(CGPointMake(0, 40));
  EXPECT_EQ(areaOf(compositor_.update(kScale).redrawn), 320 * 400);
  expectPictureIsFullDrawing("a scroll over a pattern");

  // A part of a view redrawn is that part on the screen.
  title_->setNeedsDisplayInRect(CGRectMake(10, 10, 20, 10));
  changed = compositor_.update(kScale).changed;
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0], CGRectMake(10, 30, 20, 10));
}

TEST_F(ScreenDamageFixture, AnimationsAskForFramesUntilTheyEnd) {
  int wakes = 0;
  ScreenDamage::shared().setWakeHandler([&] { ++wakes; });
  EXPECT_FALSE(compositor_.update(kScale).animating);
  UIView::animateWithDuration(0.25, [&] { shadowed_->setCenter(CGPointMake(100, 300)); });
  EXPECT_GT(wakes, 0) << "the host is asked for a frame";
  driver_.advance(0.1);
  auto frame = compositor_.update(kScale);
  EXPECT_TRUE(frame.animating);
  EXPECT_FALSE(frame.changed.empty());
  driver_.advance(0.2);
  // The frame after the end draws the final place, then frames stop.
  frame = compositor_.update(kScale);
  EXPECT_FALSE(frame.animating);
  EXPECT_FALSE(frame.changed.empty());
  frame = compositor_.update(kScale);
  EXPECT_FALSE(frame.animating);
  EXPECT_TRUE(frame.changed.empty());
  expectPictureIsFullDrawing("the animation ended");
  ScreenDamage::shared().setWakeHandler(nullptr);
}

// A screen pushed in from beside its clipping container is out of sight when its
// animation starts; the frames keep coming until it has slid in.
TEST_F(ScreenDamageFixture, AViewSlidingInFromOutsideItsClipIsDrawnToItsEnd) {
  auto container = std::make_shared<UIView>(CGRectMake(0, 64, 320, 400));
  container->setClipsToBounds(true);
  driver_.window().addSubview(container);
  auto incoming = damageBox(CGRectMake(320, 0, 320, 400), UIColor::orangeColor());
  container->addSubview(incoming);
  driver_.advance(0.1);
  compositor_.update(kScale);
  UIView::animateWithDuration(0.35, [&] { incoming->setFrame(CGRectMake(0, 0, 320, 400)); });
  EXPECT_TRUE(compositor_.update(kScale).animating) << "clipped away now, in sight later";
  for (int frame = 0; frame < 30; ++frame) {
    driver_.advance(1.0 / 60);
    compositor_.update(kScale);
  }
  expectPictureIsFullDrawing("a view slid in from outside its clip");
  container->removeFromSuperview();
}

TEST_F(ScreenDamageFixture, AWindowFadingInOverAnotherIsDrawnToItsEnd) {
  auto panel = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 568));
  panel->setBackgroundColor(UIColor::colorWithWhite(0, 0.4));
  panel->addSubview(damageBox(CGRectMake(40, 200, 240, 120), UIColor::whiteColor()));
  panel->makeKeyAndVisible();
  panel->setAlpha(0);
  UIView::animateWithDuration(0.2, [&] { panel->setAlpha(1); });
  for (int frame = 0; frame < 20; ++frame) {
    driver_.advance(1.0 / 60);
    compositor_.update(kScale);
  }
  auto kept = compositor_.pictureOf(*panel);
  auto full = UIViewSnapshot(*panel, kScale);
  ASSERT_TRUE(kept && full);
  EXPECT_EQ(kept->pixelAt(320, 500), full->pixelAt(320, 500));
  EXPECT_EQ(kept->pixelAt(10, 10), full->pixelAt(10, 10));
  panel->setHidden(true);
}
