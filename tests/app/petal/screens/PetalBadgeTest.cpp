/*
 * Checks the flower badge and the helpers around it by building real views, feeding them counts,
 * and reading back frames, transforms, picture names and hidden flags. A count passes through a
 * petal's size ranges to give a ratio, which scales the petal, and a grade, which chooses its
 * colour. The ranges come either as plain lists per petal (the resource form) or as numbered petal
 * records (the personal form), and the two treat a range's begin differently. The flower
 * configuration is shared static state, so the fixture clears it before and after a test and
 * counts the notifications that ask for it. The last test draws badges of both kinds into a
 * screenshot.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/petal/screens/FlowerReluTool.h"
#include "app/petal/screens/PetalButtonHelper.h"
#include "app/petal/screens/PetalImageButton.h"
#include "app/petal/screens/PetalStarView.h"
#include "app/petal/data/records/PetalConfigInfo.h"
#include "app/petal/data/records/PetalSizeRange.h"
#include "app/widgets/StarRatingView.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace petal_badge_test {

using Ranges = std::vector<std::shared_ptr<PetalSizeRange>>;

// Bounds are whole counts and the ratio scales the petal's full size. The grade is the stage that
// picks a colour; tests that look only at sizes leave it at 0.
std::shared_ptr<PetalSizeRange> range(int64_t begin, int64_t end, double ratio, int64_t grade = 0) {
  auto r = PetalSizeRange::rangeBegin(begin, end, ratio);
  r->grade = grade;
  return r;
}

// The index matters beyond identity: the petal numbered 5 treats the begin of a range as outside
// it, so tests of the personal form number their petals from 1.
std::shared_ptr<PetalConfigInfo> petal(int64_t index, Ranges ranges) {
  auto p = std::make_shared<PetalConfigInfo>();
  p->index = index;
  p->rangeArray = std::move(ranges);
  return p;
}

// The tolerance absorbs rounding from the sines and cosines of the petal turns; exact comparison
// would fail on frames that are right.
void expectRect(CGRect r, CGFloat x, CGFloat y, CGFloat w, CGFloat h) {
  EXPECT_NEAR(r.origin.x, x, 1e-9);
  EXPECT_NEAR(r.origin.y, y, 1e-9);
  EXPECT_NEAR(r.size.width, w, 1e-9);
  EXPECT_NEAR(r.size.height, h, 1e-9);
}

// The point a petal view turns about, in the badge's coordinates: the one point of
// the view's plane that its transform leaves in place.
CGPoint pivotOf(const UIView& view) {
  // The transform acts about the view's centre, and the centre does not move when the transform
  // changes, so the fixed point is found relative to it and the centre is added back at the end.
  const CGAffineTransform t = view.transform();
  const CGPoint centre = view.center();
  // Solve (I - M) p = t for p relative to the view's centre.
  const double a = 1 - t.a, b = -t.c, c = -t.b, d = 1 - t.d;
  // Cramer's rule. For a petal centred at (11.25, 11.25) with a quarter turn and a translation of
  // (8.5, 0), det is 2 and p is (4.25, 4.25), which gives the pivot (15.5, 15.5). An identity
  // transform makes det 0 and has no single fixed point, so callers must pass a turned view.
  const double det = a * d - b * c;
  return CGPointMake(centre.x + (d * t.tx - b * t.ty) / det, centre.y + (a * t.ty - c * t.tx) / det);
}

class PetalBadgeTest : public ::testing::Test {
 protected:
  // The configuration is cleared before the observer is added, so asked_ starts from a known
  // state: no flower loaded and no request counted.
  void SetUp() override {
    BaseAppConfigInfo::setFlowerConfig(nullptr);
    token_ = NSNotificationCenter::defaultCenter().addObserverForName(
        FlowerConfigInfo::kUpdateLocalFlowerConfigInfoIfNeed, nullptr, [this](const NSNotification&) { ++asked_; });
  }
  void TearDown() override {
    // The observer's block captures this, so it must be gone before the fixture is destroyed;
    // otherwise a later notification would write into a dead object.
    NSNotificationCenter::defaultCenter().removeObserver(token_);
    BaseAppConfigInfo::setFlowerConfig(nullptr);
  }
  NSNotificationCenter::ObserverToken token_;
  // Requests for the flower configuration seen so far in the current test. A test that cares about
  // one phase sets it back to 0 itself.
  int asked_ = 0;
};

TEST_F(PetalBadgeTest, FourPetalsOfFullSizeTurnQuarterByQuarterAboutTheCentre) {
  PetalImageButton badge(CGRectMake(0, 0, 31, 31));
  EXPECT_EQ(asked_, 1);  // no resource flower yet
  badge.setSplitLineWidth(0.5);
  badge.setPetalImgFillArray({"a", "b", "c", "d"});
  // One list per petal, holding a single range with ratio 1, so any count from 0 to 100 gives the
  // full size and the geometry below does not depend on the count.
  badge.setPetalSizeRangeArray(FlowerConfigInfo::RangeLists(4, Ranges{range(0, 100, 1)}));
  badge.setPetalSizeWithBlue(1, 1, 1, 1);

  UIImageView* first = badge.fillPetal(0);
  ASSERT_NE(first, nullptr);
  const CGAffineTransform kept = first->transform();
  // A frame read under a rotation is the bounding box of the turned view, so the transform is
  // taken off to read the laid-out rectangle and then put back.
  first->setTransform(CGAffineTransformIdentity);
  // The badge's centre is 15.5. Half of the 0.5 split line leaves the petal's far corner at 15.25,
  // and 8 points back from there is 7.25.
  expectRect(first->frame(), 7.25, 7.25, 8, 8);
  first->setTransform(kept);
  // Petal 0 is not turned; the others turn about the badge's centre.
  for (size_t i = 1; i < 4; ++i) {
    // The loop starts at 1 because petal 0 has the identity transform, for which pivotOf would
    // divide by zero.
    const CGPoint pivot = pivotOf(*badge.fillPetal(i));
    EXPECT_NEAR(pivot.x, 15.5, 1e-9) << i;
    EXPECT_NEAR(pivot.y, 15.5, 1e-9) << i;
  }
  EXPECT_TRUE(CGAffineTransformIsIdentity(badge.fillPetal(0)->transform()));
  // A quarter turn clockwise takes the upper-left petal to the upper right.
  expectRect(badge.fillPetal(1)->frame(), 15.75, 7.25, 8, 8);
  // The frames mirror each other about 15.5: 7.25 to 15.25 on one side and 15.75 to 23.75 on the
  // other, which leaves the 0.5 split line between them. Quarter turns keep the bounding box at 8
  // by 8, so these frames can be read without removing the transform.
  expectRect(badge.fillPetal(2)->frame(), 15.75, 15.75, 8, 8);
  expectRect(badge.fillPetal(3)->frame(), 7.25, 15.75, 8, 8);
  EXPECT_EQ(badge.viewWithTag(PetalImageButton::kCenterPointTag)->frame().size.width, 2);
}

TEST_F(PetalBadgeTest, FivePetalsAtRatioPointFiftyEightHaveTheirCornerAtTheCentre) {
  FlowerConfigInfo::PetalList petals;
  for (int64_t i = 1; i <= 5; ++i) petals.push_back(petal(i, {range(0, 0, 0), range(1, 10, 0.58, 6)}));
  PetalImageButton badge(CGRectMake(0, 0, 31, 31));
  badge.setPetalImageWidth(12);
  badge.setPetalImageHeight(12);
  badge.setSplitLineWidth(0);
  badge.setPetalImgFillArray({"g", "p", "o", "b", "r"});
  badge.setPetalSizeRangeArray(petals);
  // The fifth value is given in minutes and kept in hours, so 300 becomes 5 and falls in the range
  // 1 to 10 like the 3 of the other petals.
  badge.setPetalSizeArray({3, 3, 3, 3, 300});
  for (size_t i = 0; i < 5; ++i) {
    UIImageView* fill = badge.fillPetal(i);
    const CGAffineTransform kept = fill->transform();
    // atan2 answers between -180 and 180 degrees, so the turns of 216 and 288 come back as -144
    // and -72.
    EXPECT_NEAR(std::atan2(kept.b, kept.a) * 180 / M_PI, i <= 2 ? 72.0 * i : 72.0 * i - 360, 1e-9) << i;
    fill->setTransform(CGAffineTransformIdentity);
    // The side is 12 × 0.58 = 6.96. With no split line the lower right corner of the unturned
    // petal lies exactly on the centre, 15.5.
    expectRect(fill->frame(), 15.5 - 6.96, 15.5 - 6.96, 6.96, 6.96);
    fill->setTransform(kept);
  }
  // Stage 6 or less takes the first fill name.
  EXPECT_EQ(badge.fillImageNames(), (std::vector<std::string>{"g", "g", "g", "g", "g"}));
}

TEST_F(PetalBadgeTest, RatiosFollowEachFormsBounds) {
  PetalImageButton badge(CGRectMake(0, 0, 31, 31));
  // Resource form: both bounds count; the colour follows the stage.
  badge.setPetalImgFillArray({"a", "b", "c", "d"});
  // The ranges meet without a gap for whole counts: 3330 is the last count of the second range and
  // 3331 the first of the third, so the lookups below test both sides of that border.
  badge.setPetalSizeRangeArray(
      FlowerConfigInfo::RangeLists(4, Ranges{range(0, 0, 0), range(1, 3330, 0.5, 6), range(3331, 6660, 0.8, 8)}));
  EXPECT_DOUBLE_EQ(badge.getPetalRatioWith(0, 3331), 0.8);
  EXPECT_DOUBLE_EQ(badge.getPetalRatioWith(0, 3330), 0.5);
  EXPECT_DOUBLE_EQ(badge.getPetalRatioWith(0, 0), 0);
  EXPECT_DOUBLE_EQ(badge.getPetalRatioWith(0, -4), 0);  // a negative count lies in no range
  badge.setPetalSizeWithSubscribe(3331, 1, 0, 7000);
  // The names a to d given above fix the number of petals; in this form the pictures shown come
  // from the stage. 3331 lies in the third range, whose grade 8 is yellow, and 1 in the second,
  // whose grade 6 is green.
  EXPECT_EQ(badge.fillImageNames()[0], "petal_yellow_fill.png");
  EXPECT_EQ(badge.fillImageNames()[1], "petal_green_fill.png");
  EXPECT_EQ(badge.fillImageNames()[2], "petal_green_fill.png");  // the zero range, grade 0
  EXPECT_EQ(badge.fillImageNames()[3], "");                      // above every range

  // Personal form: the petal numbered 5 leaves out a range's begin.
  FlowerConfigInfo::PetalList petals;
  for (int64_t i = 1; i <= 5; ++i) petals.push_back(petal(i, {range(0, 0, 0), range(1, 10, 0.58)}));
  badge.setPetalSizeRangeArray(petals);
  EXPECT_DOUBLE_EQ(badge.getPetalRatioWith(0, 1), 0.58);
  // A count of 1 equals the begin, so petal 5 stays at ratio 0 where petal 1 already has 0.58. Its
  // value is reading time in hours and can be fractional, which is why 1.5 is tried next.
  EXPECT_DOUBLE_EQ(badge.getPetalRatioWith(4, 1), 0);
  EXPECT_DOUBLE_EQ(badge.getPetalRatioWith(4, 1.5), 0.58);

  // The five default lists size nothing, and neither do ranges that are missing.
  badge.setPetalSizeRangeArray(PetalButtonHelper::getDefaultPetalSizeRange());
  for (size_t i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(badge.getPetalRatioWith(i, 50), 0) << i;
  // The five entries point to one shared petal with an empty range list; a lookup that finds no
  // range must give 0 and not fail.
  FlowerConfigInfo::PetalList withoutRanges(5, petal(1, {}));
  badge.setPetalSizeRangeArray(withoutRanges);
  EXPECT_DOUBLE_EQ(badge.getPetalRatioWith(0, 3), 0);
}

TEST_F(PetalBadgeTest, BlankModesShowBlanksOnlyWhereNothingGrew) {
  FlowerConfigInfo::PetalList petals;
  for (int64_t i = 1; i <= 5; ++i) petals.push_back(petal(i, {range(0, 0, 0), range(1, 10, 0.58)}));
  PetalImageButton badge(CGRectMake(0, 0, 31, 31));
  badge.setPetalBackgroudImageName("blank");
  badge.setPetalImgFillArray({"g", "p", "o", "b", "r"});
  badge.setPetalSizeRangeArray(petals);

  // Mode 3 decides petal by petal: the petal with a count of 4 hides its blank while a petal at 0
  // keeps its own.
  badge.setBlankShowMode(3);
  badge.setPetalSizeArray({0, 4, 0, 0, 0});
  EXPECT_FALSE(badge.blankPetal(0)->isHidden());
  EXPECT_TRUE(badge.blankPetal(1)->isHidden());

  // 30 minutes read is 0.5 hours: the integer parts add up to 0.
  badge.setBlankShowMode(2);
  badge.setPetalSizeArray({0, 0, 0, 0, 30});
  EXPECT_DOUBLE_EQ(badge.petalSizeArray()[4], 0.5);
  for (size_t i = 0; i < 5; ++i) EXPECT_FALSE(badge.blankPetal(i)->isHidden()) << i;
  // Mode 2 decides for the whole flower. The sum is now 2, so the blanks go away even under the
  // four petals that are still at 0.
  badge.setPetalSizeArray({0, 2, 0, 0, 0});
  for (size_t i = 0; i < 5; ++i) EXPECT_TRUE(badge.blankPetal(i)->isHidden()) << i;

  // Mode 1 is tried with every count at 0, the case in which modes 2 and 3 would show blanks, so
  // hidden blanks here are the mode's own doing.
  badge.setBlankShowMode(1);
  badge.setPetalSizeArray({0, 0, 0, 0, 0});
  for (size_t i = 0; i < 5; ++i) EXPECT_TRUE(badge.blankPetal(i)->isHidden()) << i;
}

TEST_F(PetalBadgeTest, ANewNumberOfFillNamesRebuildsThePetalsAndZeroesTheValues) {
  PetalImageButton badge(CGRectMake(0, 0, 31, 31));
  badge.setPetalImgFillArray({"a", "b", "c", "d"});
  badge.setPetalSizeWithBlue(1, 2, 3, 4);
  UIImageView* kept = badge.fillPetal(0);
  badge.setPetalImgFillArray({"e", "f", "g", "h"});
  // Comparing pointers shows that four names replacing four names reuse the same image view, and
  // the values survive with it. The pointer is not used again after the rebuild below.
  EXPECT_EQ(badge.fillPetal(0), kept);
  EXPECT_EQ(badge.petalSizeArray(), (std::vector<double>{1, 2, 3, 4}));

  badge.setPetalImgFillArray({"a", "b", "c", "d", "e"});
  EXPECT_EQ(badge.petalSizeArray(), std::vector<double>(5, 0));
  EXPECT_EQ(badge.subviews().size(), 1u + 2 * 5);  // the dot, a blank and a fill per petal
  ASSERT_NE(badge.fillPetal(4), nullptr);
  // An index past the last petal gives null, so callers can probe for a petal without knowing the
  // count.
  EXPECT_EQ(badge.fillPetal(5), nullptr);
}

TEST_F(PetalBadgeTest, WithoutConfigurationThePersonBadgeAsksTwiceAndShowsItsBlanks) {
  auto badge = PetalButtonHelper::getDefaultPetalImageButton();
  // Constructing a badge with no flower loaded asks once, as the four-petal test counts; building
  // the person badge through the helper brings it to two.
  EXPECT_EQ(asked_, 2);
  badge->layoutIfNeeded();
  for (size_t i = 0; i < 5; ++i) {
    UIImageView* blank = badge->blankPetal(i);
    ASSERT_NE(blank, nullptr);
    EXPECT_FALSE(blank->isHidden());
    // Bounds are read because the blanks are turned: the frame of a 2 by 2 view turned by 72
    // degrees is about 2.52 wide.
    EXPECT_EQ(blank->bounds().size.width, 2);
    EXPECT_EQ(blank->bounds().size.height, 2);
    EXPECT_EQ(badge->fillPetal(i)->frame().size.width, 0);
  }
  EXPECT_EQ(badge->viewWithTag(PetalImageButton::kCenterPointTag)->backgroundColor(),
            UIColor::colorWithRGB255(177, 27, 27));

  // With a personal flower loaded, its petals are the ranges and nothing is asked.
  FlowerConfigInfo::PetalList petals;
  for (int64_t i = 1; i <= 5; ++i) petals.push_back(petal(i, {range(0, 0, 0), range(1, 10, 1)}));
  auto config = std::make_shared<FlowerConfigInfo>();
  // Both flower types are loaded, so neither the resource lookup nor the personal one has a reason
  // to ask for the configuration.
  for (int type = 1; type <= 2; ++type) {
    auto flower = std::make_shared<FlowerConfigInfo>();
    flower->flowerType = type;
    flower->petalArray = petals;
    config->flowerArray.push_back(flower);
  }
  BaseAppConfigInfo::setFlowerConfig(config);
  asked_ = 0;
  auto loaded = PetalButtonHelper::getDefaultPetalImageButton();
  EXPECT_EQ(asked_, 0);
  // std::get throws if the badge holds the resource form, so this line checks the form as well as
  // the number of petals.
  EXPECT_EQ(std::get<FlowerConfigInfo::PetalList>(loaded->petalSizeRangeArray()).size(), 5u);
}

TEST_F(PetalBadgeTest, StarsWidenTheStarBadgeAndItsTapArea) {
  PetalStarView view(CGRectMake(0, 0, 100, 31));
  int taps = 0;
  view.setPetalStarViewBack([&] { ++taps; });
  view.setStarViewOfCount(2.5);
  view.layoutIfNeeded();
  // The view was created 100 wide, so 68.5 comes from the star count and not from the frame passed
  // in. The cover button has to follow it, or taps on the stars would miss.
  EXPECT_EQ(view.frame().size.width, 68.5);
  EXPECT_EQ(view.coverBtn().frame().size.width, 68.5);
  EXPECT_FALSE(view.starRatView().isHidden());
  EXPECT_EQ(view.starRatView().rating(), 2.5);
  view.setStarViewOfCount(0);
  // The width is read with no layout pass in between: setting the count resizes the view at once,
  // while the petal view's place is read only after layout.
  EXPECT_EQ(view.frame().size.width, 31);
  EXPECT_TRUE(view.starRatView().isHidden());
  view.coverBtn().sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(taps, 1);
  view.layoutIfNeeded();
  expectRect(view.petalView().frame(), -3, 0, 31, 31);
}

TEST_F(PetalBadgeTest, PopUpRowPicturesFollowTheConfiguredStages) {
  NSIndexPath row0 = NSIndexPath::indexPathForRow(0, 1);
  EXPECT_EQ(FlowerReluTool::showPetalResultViewCellImageView(row0, 5), "person_petal_green_fill.png");
  EXPECT_EQ(FlowerReluTool::showonfigSubscribePetalResultViewCellImageView(row0, 5), "petal_green_fill.png");

  auto config = std::make_shared<FlowerConfigInfo>();
  auto personal = std::make_shared<FlowerConfigInfo>();
  // Two ranges cover the same counts, with stages 12 and 8. A count of 5 matches both, stage 12 is
  // skipped, and stage 8 gives orange.
  personal->petalArray = {petal(1, {range(0, 0, 0), range(1, 9, 0.5, 12), range(1, 9, 0.5, 8)})};
  auto resource = std::make_shared<FlowerConfigInfo>();
  resource->flowerType = 2;
  resource->petalArray = {petal(1, {range(0, 0, 0), range(1, 9, 0.5, 7), range(9, 20, 0.5, 9)})};
  config->flowerArray = {personal, resource};
  BaseAppConfigInfo::setFlowerConfig(config);
  // A stage above 9 is passed over.
  EXPECT_EQ(FlowerReluTool::showPetalResultViewCellImageView(row0, 5), "person_petal_orange_fill.png");
  EXPECT_EQ(FlowerReluTool::getUserCenterpetalCount(5, 0), "person_petal_orange_fill.png");
  // Only one petal is configured, so position 3 finds none and gets the same green picture as with
  // no configuration.
  EXPECT_EQ(FlowerReluTool::getUserCenterpetalCount(5, 3), "person_petal_green_fill.png");
  // A count at a begin lies below that range here; the last match wins.
  EXPECT_EQ(FlowerReluTool::showonfigSubscribePetalResultViewCellImageView(row0, 1), "petal_green_fill.png");
  // 9 ends the range of stage 7 and begins that of stage 9. Because the begin is left out it stays
  // blue, and 10 is the first red count. The badge's ratio lookup for the resource form differs:
  // there a begin belongs to its range.
  EXPECT_EQ(FlowerReluTool::showonfigSubscribePetalResultViewCellImageView(row0, 9), "petal_blue_fill.png");
  EXPECT_EQ(FlowerReluTool::showonfigSubscribePetalResultViewCellImageView(row0, 10), "petal_red_fill.png");
}

TEST_F(PetalBadgeTest, BadgesDrawTheirStagesAndStars) {
  // Declared before the driver so that the picture settings outlive the window that draws with
  // them.
  SettingsOverride pictures{Json::object(), {"images"}};
  UIDriver ui;
  // Stage 6 green, 7 blue, 8 orange, 9 red; the resource flower the same four.
  auto stages = [](int64_t index) {
    return petal(index, {range(0, 0, 0), range(1, 9, 0.58, 6), range(10, 99, 0.72, 7), range(100, 999, 0.86, 8),
                         range(1000, 99999, 1, 9)});
  };
  auto config = std::make_shared<FlowerConfigInfo>();
  for (int type = 1; type <= 2; ++type) {
    auto flower = std::make_shared<FlowerConfigInfo>();
    flower->flowerType = type;
    for (int64_t i = 1; i <= (type == 1 ? 5 : 4); ++i) flower->petalArray.push_back(stages(i));
    config->flowerArray.push_back(flower);
  }
  // Installed before the badges are built: neither is handed any ranges below, so their stages can
  // come only from here.
  BaseAppConfigInfo::setFlowerConfig(config);

  auto canvas = std::make_shared<UIView>(CGRectMake(0, 0, 160, 90));
  canvas->setBackgroundColor(UIColor::whiteColor());
  ui.window().addSubview(canvas);
  auto person = std::make_shared<PetalStarView>(CGRectMake(10, 10, 31, 31));
  person->setPetalShowArray(std::vector<double>{5, 50, 500, 5000, 0});
  person->setStarViewOfCount(2.5);
  canvas->addSubview(person);
  auto resource = std::make_shared<PetalImageButton>(CGRectMake(10, 50, 31, 31));
  resource->setSplitLineWidth(0.5);
  resource->setPetalImgFillArray({"a", "b", "c", "d"});
  // The counts fall in stages 6, 7, 8 and 9 in turn. Stage 8 is yellow for a resource and orange
  // for a person, which the two name lists below keep apart.
  resource->setPetalSizeWithSubscribe(3, 40, 400, 4000);
  canvas->addSubview(resource);
  canvas->layoutIfNeeded();
  EXPECT_EQ(resource->fillImageNames(), (std::vector<std::string>{"petal_green_fill.png", "petal_blue_fill.png",
                                                                  "petal_yellow_fill.png", "petal_red_fill.png"}));
  EXPECT_EQ(person->petalView().fillImageNames(),
            (std::vector<std::string>{"person_petal_green.png", "person_petal_blue.png", "person_petal_orange.png",
                                      "person_petal_red.png", ""}));
  // The fifth petal has a count of 0 and no fill picture, so its blank must be the one that shows.
  EXPECT_TRUE(person->petalView().blankPetal(4)->isHidden() == false);
  canvas->setTransform(CGAffineTransformMakeScale(2, 2));
  // Doubling the 160 by 90 canvas about (160, 120) makes it cover x from 0 to 320 and y from 30 to
  // 210.
  canvas->setCenter(CGPointMake(160, 120));
  EXPECT_TRUE(ui.screenshot(screenshotPath("petal-badges.png")));
}

}  // namespace petal_badge_test
