/*
 * Drives a toggle switch and a star rating row with simulated touches in a window and checks both
 * the state they report and the views they draw. For the switch, a helper puts the control on
 * screen and records two separate channels: the delegate's calls and the value-changed events,
 * which do not fire under the same conditions. Touches need the driver's clock to move on before
 * the result is read. The star tests work out their touch points from the star size the view
 * reports, so they hold for whatever size it picks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/widgets/CustomSwitch.h"
#include "app/widgets/StarRatingView.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

namespace {

class SwitchRecorder : public CustomSwitchDelegate {
 public:
  void didCustomSwitchChanged(bool on) override { states.push_back(on); }
  std::vector<bool> states;
};

// A 70 x 30 switch at (100, 100) of the window, counting its value-changed events.
struct SwitchOnScreen {
  // The member initialisers run before this body, so the recorder already exists when it is handed
  // over. The target captures this, so the object must stay where it was built; each test keeps it
  // as a local.
  SwitchOnScreen() {
    control = std::make_shared<CustomSwitch>(CGRectMake(100, 100, 70, 30));
    control->setDelegate(recorder);
    control->addTarget([this](UIControl&, UIEvent*) { ++valueChanges; }, UIControlEventValueChanged);
    ui.window().addSubview(control);
  }
  // A slow drag (longer than a tap) from x 110 to the given x inside the switch.
  void dragTo(CGFloat x) {
    // Window coordinates: the switch starts at x 100, so the drag begins 10 points inside it, on
    // the off half. The y of 115 is the middle of its 30 points of height.
    ui.drag(CGPointMake(110, 115), CGPointMake(100 + x, 115), 0.6, 6);
    ui.advance(0.4);
  }
  UIDriver ui;
  std::shared_ptr<SwitchRecorder> recorder = std::make_shared<SwitchRecorder>();
  std::shared_ptr<CustomSwitch> control;
  int valueChanges = 0;
};

}  // namespace

TEST(CustomSwitch, ATapToggles) {
  SwitchOnScreen s;
  EXPECT_FALSE(s.control->on());
  EXPECT_EQ(s.control->layer().cornerRadius(), 0);
  EXPECT_EQ(s.control->backgroundView().layer().cornerRadius(), 2);
  s.ui.tap(CGPointMake(110, 115));  // on the off side, but quick
  s.ui.advance(0.4);
  EXPECT_TRUE(s.control->on());
  EXPECT_EQ(s.valueChanges, 1);
  EXPECT_EQ(s.recorder->states, std::vector<bool>{true});
  // The track of 70 has two halves of 35. The on thumb starts at the middle and is 34 wide, which
  // leaves 1 point free at the right edge.
  EXPECT_DOUBLE_EQ(s.control->thumbView().frame().origin.x, 35);
  EXPECT_DOUBLE_EQ(s.control->thumbView().frame().size.width, 34);
  EXPECT_EQ(s.control->onImageView().alpha(), 1);
  EXPECT_EQ(s.control->backgroundView().backgroundColor(), UIColor::colorWithRGB255(14, 111, 231));
  // This point is 60 points into the switch, on the on side, and the tap still turns it off: a tap
  // flips the state wherever it lands.
  s.ui.tap(CGPointMake(160, 115));
  s.ui.advance(0.4);
  EXPECT_FALSE(s.control->on());
  EXPECT_EQ(s.valueChanges, 2);
}

TEST(CustomSwitch, ADragDecidesByTheSideWhereItEnds) {
  struct Case {
    CGFloat endX;
    bool on;
  };
  // The border is the middle of the 70 points, and the middle itself counts as off: 35 stays off,
  // 36 turns on.
  for (auto c : {Case{35, false}, Case{36, true}}) {
    SwitchOnScreen s;
    s.dragTo(c.endX);
    EXPECT_EQ(s.control->on(), c.on) << c.endX;
    // The value-changed event fires only when the state differs from before. The switch starts
    // off, so a drag that ends off gives none.
    EXPECT_EQ(s.valueChanges, c.on ? 1 : 0) << c.endX;
    EXPECT_EQ(s.recorder->states, std::vector<bool>{c.on}) << c.endX;  // the delegate hears it either way
  }
}

TEST(CustomSwitch, ProgramSettingsAndColours) {
  SwitchOnScreen s;
  s.control->setOn(false);
  // Setting the state from code tells the delegate each time, even with the same value, but sends
  // no value-changed event.
  s.control->setOn(false);
  EXPECT_EQ(s.recorder->states, (std::vector<bool>{false, false}));
  EXPECT_EQ(s.valueChanges, 0);
  const UIColor green = UIColor::colorWithRGB255(40, 180, 90);
  s.control->setOnColor(green);  // off: nothing on screen yet
  EXPECT_EQ(s.control->backgroundView().backgroundColor(), UIColor::colorWithRGB255(140, 140, 140));
  s.control->setOn(true, true);
  s.ui.advance(0.4);
  EXPECT_EQ(s.control->backgroundView().backgroundColor(), green);
  s.control->setIsRounded(true);
  // 15 is half the height of 30, so the ends become half circles.
  EXPECT_EQ(s.control->backgroundView().layer().cornerRadius(), 15);
  EXPECT_EQ(s.control->thumbView().layer().cornerRadius(), 14);
}

TEST(StarRatingView, WholeCutAndEmptyStars) {
  UIDriver ui;
  auto stars = std::make_shared<StarRatingView>(CGRectMake(20, 100, 100, 20));
  ui.window().addSubview(stars);
  ASSERT_NE(stars->selectedStar(), nullptr);
  const CGFloat side = stars->imageWidth();
  stars->setRating(2.5);
  const auto& views = stars->starViews();
  ASSERT_EQ(views.size(), 5u);
  EXPECT_EQ(views[0]->image(), stars->selectedStar());
  EXPECT_EQ(views[1]->image(), stars->selectedStar());
  EXPECT_EQ(views[2]->image(), stars->halfSelectedStar());
  // A rating of 2.5 fills stars 0 and 1, and star 2 is cut: its view shrinks to half the width and
  // clips the picture. A background star at the same origin shows the rest of the shape.
  EXPECT_DOUBLE_EQ(views[2]->frame().size.width, side / 2);
  EXPECT_TRUE(views[2]->clipsToBounds());
  EXPECT_FALSE(stars->halfSelectedStarBg().isHidden());
  EXPECT_DOUBLE_EQ(stars->halfSelectedStarBg().frame().origin.x, views[2]->frame().origin.x);
  EXPECT_EQ(views[3]->image(), stars->notSelectedStar());
  // Stars start 5 points in and stand 2 points apart. With a side of 16, star 4 would begin at 5 +
  // 4 * 18 = 77.
  EXPECT_DOUBLE_EQ(views[4]->frame().origin.x, 5 + 4 * (2 + side));

  stars->setShowNoSelectedStar(false);
  EXPECT_EQ(views[3]->image(), nullptr);
  EXPECT_EQ(views[4]->image(), nullptr);
  // Only the wholly empty stars lose their picture; the background of the cut star stays.
  EXPECT_FALSE(stars->halfSelectedStarBg().isHidden());

  stars->setRating(7);
  // The rating is kept as given, not cut to the five stars, while the drawing simply fills all of
  // them.
  EXPECT_EQ(stars->rating(), 7);
  for (const auto& v : views) EXPECT_EQ(v->image(), stars->selectedStar());
  stars->setRating(0);
  for (const auto& v : views) EXPECT_NE(v->image(), stars->selectedStar());
}

TEST(StarRatingView, TouchesWithinTheAllowedRange) {
  UIDriver ui;
  auto stars = std::make_shared<StarRatingView>(CGRectMake(20, 100, 100, 20));
  ui.window().addSubview(stars);
  const CGFloat side = stars->imageWidth();
  // The view's own x of 20 is added because the taps are given in window coordinates.
  const auto starX = [&](int i) { return 20 + 5 + i * (2 + side); };  // window x of star i's left edge
  struct Case {
    const char* where;
    CGFloat x;
    double rating;
  };
  // The gap is 2 points wide, so side + 1 is its middle, and it counts for the star before it. The
  // x of 21 is 1 point into the view, within the left margin of 5, and gives 0.
  const Case cases[] = {
      {"over the third star", starX(2) + side / 2, 3},
      {"in the gap after it", starX(2) + side + 1, 3},
      {"left of the first", 21, 0},
  };
  for (const auto& c : cases) {
    ui.tap(CGPointMake(c.x, 110));
    EXPECT_EQ(stars->rating(), c.rating) << c.where;
  }
  stars->setMinAllowedRating(1);
  // The same touch gave 0 above; the allowed minimum now raises it to 1.
  ui.tap(CGPointMake(21, 110));
  EXPECT_EQ(stars->rating(), 1);
  stars->setMaxAllowedRating(4);
  // The fifth star would mean 5, which the allowed maximum lowers to 4.
  ui.tap(CGPointMake(starX(4) + side / 2, 110));
  EXPECT_EQ(stars->rating(), 4);
  stars->setCanEdit(false);
  // A touch on the second star would give 2, so a rating still at 4 shows that the touch was
  // ignored.
  ui.tap(CGPointMake(starX(1) + 1, 110));
  EXPECT_EQ(stars->rating(), 4);
}

TEST(StarRatingView, MoreStarsMoveTheAllowedMaximumOnlyWhenItWasTheCount) {
  StarRatingView fresh(CGRectMake(0, 0, 200, 20));
  // The allowed maximum equalled the count of five, so it follows the count to 10. Below, it was
  // set to 3 first and no longer matches the count, so it stays.
  fresh.setMaxRating(10);
  EXPECT_EQ(fresh.maxAllowedRating(), 10);
  EXPECT_EQ(fresh.starViews().size(), 10u);
  StarRatingView capped(CGRectMake(0, 0, 200, 20));
  capped.setMaxAllowedRating(3);
  capped.setMaxRating(10);
  EXPECT_EQ(capped.maxAllowedRating(), 3);
}
