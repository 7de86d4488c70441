// The badge ball: its circles and breaking distance while it is pulled over the
// canvas, spring-back and burst, the badge's value and its enlarged touch area.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/Enlarge.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/UILabel.h"
#include "app/widgets/RedMetaBallCanvas.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

// Counts delegate calls so a test can tell a burst from a spring-back; the canvas reference is
// ignored because each test has a single canvas at a time.
class BurstRecorder : public RedMetaBallCanvasDelegate {
 public:
  void tabBar(RedMetaBallCanvas&) override { ++bursts; }
  int bursts = 0;
};

// A canvas under the top 64 points and a badge of `side` points at (100, 300) of the window.
class BadgeBallTest : public ::testing::Test {
 protected:
  // Can run more than once in a test, since it replaces `host`, `badge` and `canvas`. It leaves
  // `last` and the recorder's count alone, and the old views stay in the window until the caller
  // removes them.
  void place(CGFloat side) {
    host = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
    ui.window().addSubview(host);
    badge = std::make_shared<RedMetaBallBadgeView>(CGRectMake(100, 300, side, side));
    badge->layer().setCornerRadius(side / 2);
    badge->setBadgeValue("3");
    host->addSubview(badge);
    canvas = std::make_shared<RedMetaBallCanvas>(CGRectMake(0, 64, 320, 568 - 64));
    // The canvas lies above the host and covers the badge, so it must let touches through to the
    // badge beneath.
    canvas->setUserInteractionEnabled(false);
    canvas->setBackgroundColor(UIColor::clearColor());
    canvas->setDelegate(recorder);
    ui.window().addSubview(canvas);
    canvas->attach(*badge);
    ui.advance(0.1);
    // In window coordinates, like the injected touches: a side of 10 gives (105, 305).
    centre = CGPointMake(100 + side / 2, 300 + side / 2);
  }
  // Puts a finger on the badge and moves it right by each of `stretches`, one by one.
  int pull(const std::vector<CGFloat>& stretches) {
    auto& in = UITouchInjector::shared();
    const int id = in.touchDown(centre);
    ui.advance(0.02);
    for (CGFloat dx : stretches) {
      // Small steps, so the recogniser sees a path.
      for (int i = 1; i <= 4; ++i) {
        // Offsets run from the previous stretch to the next, measured from `centre`. For {60, 20}
        // they are 15, 30, 45, 60, then 50, 40, 30, 20, so a later, smaller stretch moves the
        // finger back.
        in.touchMove(id, CGPointMake(centre.x + last + (dx - last) * i / 4, centre.y));
        ui.advance(0.02);
      }
      last = dx;
    }
    return id;
  }
  // Lifts the finger where `pull` left it, using `last`. The short advance handles the touch but
  // doesn't wait for a spring-back to finish.
  void release(int id) {
    UITouchInjector::shared().touchUp(id, CGPointMake(centre.x + last, centre.y));
    ui.advance(0.05);
  }

  // Declared first, so it is destroyed last, after the fixture has dropped its view pointers.
  UIDriver ui;
  std::shared_ptr<UIView> host;
  std::shared_ptr<RedMetaBallBadgeView> badge;
  std::shared_ptr<RedMetaBallCanvas> canvas;
  std::shared_ptr<BurstRecorder> recorder = std::make_shared<BurstRecorder>();
  CGPoint centre;
  CGFloat last = 0;
};

}  // namespace

TEST_F(BadgeBallTest, ATenPointBadgeHasRadiiFiveAndBreaksAtFiftyFive) {
  place(10);
  const int id = pull({45});
  const auto& item = canvas->azMetaBallItem();
  ASSERT_NE(item, nullptr);
  EXPECT_FLOAT_EQ(item->centerCircle->orignRadius(), 5);
  EXPECT_FLOAT_EQ(item->maxDistance, 55);
  EXPECT_NEAR(canvas->distance(), 45, 0.01);
  // At 45 points the centre circle has shrunk by 3, from 5 to 2, and the circle under the finger
  // by half as much, to 3.5.
  EXPECT_NEAR(item->centerCircle->radius(), 2, 0.01);
  EXPECT_NEAR(item->touchCircle->radius(), 3.5, 0.01);
  EXPECT_TRUE(badge->isHidden()) << "the picture under the finger stands in for it";
  release(id);
  EXPECT_EQ(recorder->bursts, 0);
  EXPECT_FALSE(badge->isHidden());
  EXPECT_EQ(canvas->azMetaBallItem(), nullptr);
}

TEST_F(BadgeBallTest, BrokenItSpringsBackCloseByAndBurstsFartherOut) {
  // Both releases follow a pull to 60, past the limit of 55, and lie either side of the broken
  // limit of 35. The order matters: the recorder is shared by both passes, so the burst at 40 must
  // come after the pass that expects none.
  for (CGFloat releaseAt : {20.0, 40.0}) {
    place(10);
    // Without this the second pass would start its path from the first pass's release point.
    last = 0;
    const int id = pull({60, releaseAt});
    EXPECT_TRUE(canvas->breakFlag());
    EXPECT_FLOAT_EQ(canvas->azMetaBallItem()->maxDistance, 35) << "broken: the bridge never comes back";
    release(id);
    if (releaseAt < 35) {
      EXPECT_EQ(recorder->bursts, 0);
      EXPECT_EQ(badge->superview(), host.get());
      ui.advance(1.2);
      EXPECT_NEAR(badge->center().x, centre.x, 0.5) << "sprung back home";
    } else {
      EXPECT_EQ(recorder->bursts, 1);
      // The burst takes the badge out of its host; the fixture's pointer still keeps it alive for
      // this check.
      EXPECT_EQ(badge->superview(), nullptr);
      ASSERT_NE(canvas->burstView(), nullptr);
      EXPECT_EQ(canvas->burstView()->frame().size, CGSizeMake(34, 34));
    }
    EXPECT_FALSE(canvas->breakFlag());
    canvas->removeFromSuperview();
    host->removeFromSuperview();
  }
}

TEST_F(BadgeBallTest, ASixtyPointViewBreaksOnlyBeyondOneHundredTen) {
  place(60);
  const int id = pull({100});
  EXPECT_FLOAT_EQ(canvas->azMetaBallItem()->maxDistance, 110);
  // A pull of 100 would break the ten-point badge, whose limit is 55, so the limit grows with the
  // view's size.
  EXPECT_FALSE(canvas->breakFlag());
  release(id);
  EXPECT_EQ(recorder->bursts, 0);
}

TEST_F(BadgeBallTest, TheValueShowsOrHidesAndTheEnlargedAreaStartsADrag) {
  place(10);
  badge->setBadgeValue("0");
  EXPECT_TRUE(badge->isHidden());
  badge->setBadgeValue("");
  EXPECT_TRUE(badge->isHidden());
  badge->setBadgeValue("12");
  EXPECT_FALSE(badge->isHidden());
  EXPECT_EQ(badge->currentTitle(), "12");
  setEnlargedEdgeWithTop(*badge, 20, 20, 30, 10);
  // Points are in the badge's own coordinates. The left side reaches 20 out, so -15 hits; the
  // right edge moves from 10 to 20, so 25 misses.
  EXPECT_EQ(badge->hitTest(CGPointMake(-15, 5), nullptr), badge.get());
  EXPECT_EQ(badge->hitTest(CGPointMake(25, 5), nullptr), nullptr);
  centre = CGPointMake(100 - 12, 305);  // left of the badge, inside the area
  const int id = pull({30});
  EXPECT_NE(canvas->azMetaBallItem(), nullptr);
  release(id);
}

TEST_F(BadgeBallTest, Screenshot) {
  place(18);
  badge->setBadgeValue("5");
  // A screen with a title bar and a tab bar; the badge sits on the third tab.
  host->setBackgroundColor(UIColor::colorWithWhite(0.96));
  auto title = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, 320, 64));
  title->setTitle("消息");
  host->addSubview(title);
  auto bar = std::make_shared<UIView>(CGRectMake(0, 519, 320, 49));
  bar->setBackgroundColor(UIColor::whiteColor());
  const char* names[] = {"首页", "笔记", "消息", "我的"};
  for (int i = 0; i < 4; ++i) {
    auto label = std::make_shared<UILabel>(CGRectMake(i * 80, 14, 80, 24));
    label->setText(names[i]);
    label->setFont(getDefaultFontWithSize(13));
    label->setTextAlignment(NSTextAlignmentCenter);
    label->setTextColor(i == 2 ? UIColor::colorWithRed(0, 0.6, 1) : UIColor::colorWithWhite(0.45));
    bar->addSubview(label);
  }
  host->addSubview(bar);
  badge->removeFromSuperview();
  // Now relative to the bar, whose top is at 519, which puts the badge's centre at (197, 534) in
  // the window.
  badge->setFrame(CGRectMake(188, 6, 18, 18));
  bar->addSubview(badge);
  centre = CGPointMake(197, 519 + 15);
  const int id = pull({-20});
  auto& in = UITouchInjector::shared();
  // `pull` moves only sideways, so the upward part is driven by hand. It ends 28 left and 24 up,
  // about 37 points from the centre, with the bridge unbroken.
  for (int i = 1; i <= 4; ++i) {
    in.touchMove(id, CGPointMake(centre.x - 20 - 2 * i, centre.y - 6 * i));
    ui.advance(0.02);
  }
  ASSERT_NE(canvas->azMetaBallItem(), nullptr);
  EXPECT_FALSE(canvas->breakFlag());
  const std::string path = screenshotPath("text-widgets-badge-ball.png", "qm-widget-shots");
  EXPECT_TRUE(ui.screenshot(path));
  // `release` would lift at `last`, 20 to the left and level with the centre, so the finger is
  // lifted here at its true last position.
  in.touchUp(id, CGPointMake(centre.x - 28, centre.y - 24));
  ui.advance(1.2);
  EXPECT_EQ(recorder->bursts, 0) << "let go close by: it springs back";
  EXPECT_FALSE(badge->isHidden());
}
