#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/widgets/PopoverController.h"
#include "app/widgets/PopoverTouchView.h"
#include "app/widgets/PopoverView.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

namespace popover_test {

// A content screen of a given size that counts the appearance calls it gets.
class Content : public UIViewController {
 public:
  explicit Content(CGSize size) : size_(size) {}
  void loadView() override {
    auto v = std::make_shared<UIView>(CGRectMake(0, 0, size_.width, size_.height));
    v->setBackgroundColor(UIColor::clearColor());
    setView(v);
  }
  void viewWillAppear(bool) override { ++appearances; }
  int appearances = 0;

 private:
  CGSize size_;
};

class Recorder : public PopoverControllerDelegate {
 public:
  void popoverControllerDidDismissPopover(PopoverController& c) override { dismissed.push_back(&c); }
  void presentedNewPopoverController(PopoverController& presented, PopoverController& visible) override {
    asked.push_back({&presented, &visible});
    if (dismissOnNew) visible.dismissPopoverAnimated(false);
  }
  std::vector<PopoverController*> dismissed;
  std::vector<std::pair<PopoverController*, PopoverController*>> asked;
  bool dismissOnNew = false;
};

// The screen the popover lies over: the window's first subview.
std::shared_ptr<UIView> addScreen(UIDriver& ui) {
  auto screen = std::make_shared<UIView>(ui.window().bounds());
  screen->setBackgroundColor(UIColor::whiteColor());
  ui.window().addSubview(screen);
  return screen;
}

std::shared_ptr<PopoverController> makePopover(CGSize content) {
  return PopoverController::create(std::make_shared<Content>(content));
}

void expectRect(CGRect actual, CGRect expected) {
  EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-9);
  EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-9);
  EXPECT_NEAR(actual.size.width, expected.size.width, 1e-9);
  EXPECT_NEAR(actual.size.height, expected.size.height, 1e-9);
}

}  // namespace popover_test

using popover_test::addScreen;
using popover_test::expectRect;
using popover_test::makePopover;

TEST(Popover, PlacesTheBubbleByDirectionRoomAndScreenEdges) {
  struct Case {
    const char* what;
    int directions;
    bool fromRect;
    CGRect anchor;  // a rectangle, or a point at its origin
    CGSize content;
    int arrow;
    CGRect frame;
  };
  const Case cases[] = {
      // More room above: the arrow points down and the bubble's bottom is the point.
      {"any, room above", 15, false, {{160, 400}, {}}, {200, 100}, PopoverArrowDirectionDown, {{50, 265}, {220, 135}}},
      // Up from a rectangle: the top is its bottom edge, whatever the room; cut 10 above the bottom.
      {"up from a rectangle", 1, true, {{100, 400}, {80, 40}}, {200, 100}, PopoverArrowDirectionUp,
       {{30, 440}, {220, 118}}},
      // Wider than the screen: 10 from the left, the screen's width less 20.
      {"too wide", 15, false, {{160, 300}, {}}, {400, 100}, PopoverArrowDirectionDown, {{10, 165}, {300, 135}}},
      // Side arrows: right puts the bubble left of the point, left right of it.
      {"right", 8, false, {{250, 300}, {}}, {100, 60}, PopoverArrowDirectionRight, {{115, 260}, {135, 80}}},
      {"left", 4, false, {{70, 300}, {}}, {100, 60}, PopoverArrowDirectionLeft, {{70, 260}, {135, 80}}},
      // Room below wins with any direction.
      {"any, room below", 15, false, {{160, 100}, {}}, {200, 100}, PopoverArrowDirectionUp, {{50, 100}, {220, 135}}},
      // Down is kept even with more room below; the top is held at 0.
      {"down near the top", 2, false, {{160, 100}, {}}, {200, 100}, PopoverArrowDirectionDown, {{50, 0}, {220, 135}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UIDriver ui;
    auto screen = addScreen(ui);
    auto popover = makePopover(c.content);
    if (c.fromRect) popover->presentPopoverFromRect(c.anchor, screen, c.directions, true);
    else popover->presentPopoverFromPoint(c.anchor.origin, screen, c.directions, true);
    EXPECT_EQ(popover->contentView()->arrowDirection(), c.arrow);
    expectRect(popover->contentView()->frame(), c.frame);
    EXPECT_EQ(popover->arrowDirection(), c.directions);
  }
}

TEST(Popover, LaysTheContentOutInsideTheBodyForEachArrow) {
  UIDriver ui;
  auto screen = addScreen(ui);
  auto popover = makePopover({100, 60});
  PopoverView& bubble = *popover->contentView();
  // Bordered: arrow allowance a = 10, margin m = 10.
  popover->presentPopoverFromPoint({70, 300}, screen, PopoverArrowDirectionLeft, true);
  expectRect(bubble.contentView()->frame(), {{20, 10}, {105, 60}});
  popover->presentPopoverFromPoint({250, 300}, screen, PopoverArrowDirectionRight, true);
  expectRect(bubble.contentView()->frame(), {{10, 10}, {105, 60}});
  popover->presentPopoverFromPoint({160, 100}, screen, PopoverArrowDirectionUp, true);
  expectRect(bubble.contentView()->frame(), {{10, 20}, {100, 65}});
  popover->presentPopoverFromPoint({160, 400}, screen, PopoverArrowDirectionDown, true);
  expectRect(bubble.contentView()->frame(), {{10, 10}, {100, 65}});
  // Borderless: a = 5, m = 0; the bubble is the content plus the arrow.
  popover->setNoBorder(true);
  popover->presentPopoverFromPoint({160, 100}, screen, PopoverArrowDirectionUp, true);
  expectRect(bubble.frame(), {{110, 100}, {100, 65}});
  expectRect(bubble.contentView()->frame(), {{0, 5}, {100, 60}});
}

TEST(Popover, PhonesCapTheHeightAt345TabletsOnlyByTheScreen) {
  {
    UIDriver ui;
    auto popover = makePopover({200, 600});
    popover->presentPopoverFromPoint({160, 10}, addScreen(ui), PopoverArrowDirectionAny, true);
    EXPECT_EQ(popover->contentView()->arrowDirection(), PopoverArrowDirectionUp);
    EXPECT_DOUBLE_EQ(popover->contentView()->frame().size.height, 345);
  }
  {
    UIDriver ui(DeviceProfile::iPad());
    auto popover = makePopover({200, 600});
    popover->presentPopoverFromPoint({384, 10}, addScreen(ui), PopoverArrowDirectionAny, true);
    EXPECT_DOUBLE_EQ(popover->contentView()->frame().size.height, 635);
  }
}

TEST(Popover, OutlineOfTheBorderedBorderlessAndArrowlessStyles) {
  UIDriver ui;
  auto screen = addScreen(ui);
  auto popover = makePopover({150, 40});
  popover->setNoBorder(true);
  popover->contentView()->setNoBorderCornerRadius(3);
  popover->presentPopoverFromPoint({160, 100}, screen, PopoverArrowDirectionUp, true);
  const PopoverView& bubble = *popover->contentView();
  PopoverView::Outline o = bubble.outlineWithBorderWidth(0, PopoverArrowDirectionUp);
  EXPECT_TRUE(o.hasArrow);
  EXPECT_DOUBLE_EQ(o.cornerRadius, 3);
  EXPECT_DOUBLE_EQ(o.baseEnd.x - o.baseStart.x, 10);  // 10 wide
  EXPECT_DOUBLE_EQ(o.baseStart.y - o.tip.y, 5);       // 5 deep
  EXPECT_DOUBLE_EQ(o.tip.x, 75);                      // under the anchor, the bubble's middle
  EXPECT_DOUBLE_EQ(o.body.origin.y, 5);

  // The base keeps off the corners when the anchor lies near an edge.
  popover->contentView()->setRelativeOrigin({0, 0});
  o = bubble.outlineWithBorderWidth(2, PopoverArrowDirectionUp);
  EXPECT_DOUBLE_EQ(o.baseStart.x, 5 + 2);

  popover->setNoTriangle(true);
  o = bubble.outlineWithBorderWidth(0, PopoverArrowDirectionUp);
  EXPECT_FALSE(o.hasArrow);
  EXPECT_DOUBLE_EQ(o.cornerRadius, 5);

  auto bordered = makePopover({150, 40});
  bordered->presentPopoverFromPoint({160, 100}, screen, PopoverArrowDirectionUp, true);
  o = bordered->contentView()->outlineWithBorderWidth(1, PopoverArrowDirectionUp);
  EXPECT_DOUBLE_EQ(o.cornerRadius, 5);
  EXPECT_DOUBLE_EQ(o.baseEnd.x - o.baseStart.x, 20);
  EXPECT_DOUBLE_EQ(o.baseStart.y - o.tip.y, 10);
  bordered->removeObserverForContentViewContrller();
  popover->removeObserverForContentViewContrller();
}

TEST(Popover, FadesInOverTheFirstWindowAndTellsTheContentItAppears) {
  UIDriver ui;
  auto screen = addScreen(ui);
  auto content = std::make_shared<popover_test::Content>(CGSize{120, 80});
  auto popover = PopoverController::create(content);
  EXPECT_FALSE(popover->isPopoverVisible());
  popover->presentPopoverFromPoint({160, 300}, screen, PopoverArrowDirectionAny, false);
  ASSERT_TRUE(popover->isPopoverVisible());
  EXPECT_EQ(popover->view()->superview(), screen.get());
  EXPECT_EQ(content->appearances, 1);
  EXPECT_EQ(popover->view()->alpha(), 1);
  ui.advance(0.1);
  EXPECT_GT(popover->view()->layer().presentation().opacity, 0.2);
  EXPECT_LT(popover->view()->layer().presentation().opacity, 0.8);
  ui.advance(0.2);
  EXPECT_DOUBLE_EQ(popover->view()->layer().presentation().opacity, 1);
  expectRect(popover->view()->frame(), screen->bounds());

  // Presented again while visible: only placed again.
  int posted = 0;
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      PopoverController::PopoverPresentedNotification, nullptr, [&](const NSNotification&) { ++posted; });
  popover->presentPopoverFromPoint({160, 100}, screen, PopoverArrowDirectionAny, true);
  EXPECT_EQ(posted, 0);
  EXPECT_EQ(content->appearances, 1);
  EXPECT_EQ(popover->contentView()->arrowDirection(), PopoverArrowDirectionUp);
  NSNotificationCenter::defaultCenter().removeObserver(token);
}

TEST(Popover, ATouchOutsideFadesItOutAndTellsTheDelegate) {
  UIDriver ui;
  auto screen = addScreen(ui);
  auto tapped = std::make_shared<int>(0);
  auto below = std::make_shared<UIButton>(CGRectMake(20, 500, 100, 40));
  below->addTarget([tapped](UIControl&, UIEvent*) { ++*tapped; }, UIControlEventTouchUpInside);
  screen->addSubview(below);
  auto delegate = std::make_shared<popover_test::Recorder>();
  auto popover = makePopover({120, 80});
  popover->setDelegate(delegate);
  popover->presentPopoverFromPoint({160, 200}, screen, PopoverArrowDirectionAny, true);
  ui.advance(0.3);

  ui.tap(*below);  // outside the bubble: the screen below does not get it
  EXPECT_TRUE(popover->isPopoverVisible());
  EXPECT_TRUE(delegate->dismissed.empty());
  ui.advance(0.1);
  EXPECT_TRUE(popover->isPopoverVisible());  // still fading
  ui.advance(0.1);
  EXPECT_FALSE(popover->isPopoverVisible());
  ASSERT_EQ(delegate->dismissed.size(), 1u);
  EXPECT_EQ(delegate->dismissed[0], popover.get());
  EXPECT_EQ(*tapped, 0);
  ui.advance(1);
  EXPECT_EQ(delegate->dismissed.size(), 1u);
}

TEST(Popover, APassthroughViewGetsItsTouchAndTheBubbleAnswersItsOwn) {
  UIDriver ui;
  auto screen = addScreen(ui);
  auto passed = std::make_shared<int>(0);
  auto slider = std::make_shared<UIButton>(CGRectMake(20, 500, 100, 40));
  slider->addTarget([passed](UIControl&, UIEvent*) { ++*passed; }, UIControlEventTouchUpInside);
  screen->addSubview(slider);
  auto content = std::make_shared<popover_test::Content>(CGSize{120, 80});
  auto inside = std::make_shared<int>(0);
  auto choice = std::make_shared<UIButton>(CGRectMake(10, 10, 100, 60));
  choice->addTarget([inside](UIControl&, UIEvent*) { ++*inside; }, UIControlEventTouchUpInside);
  content->view()->addSubview(choice);
  auto delegate = std::make_shared<popover_test::Recorder>();
  auto popover = PopoverController::create(content);
  popover->setDelegate(delegate);
  popover->setPassthroughViews({slider});
  int insideBlock = 0;
  popover->touchView().setTouchedInsideBlock([&] { ++insideBlock; });
  popover->presentPopoverFromPoint({160, 200}, screen, PopoverArrowDirectionAny, true);
  ui.advance(0.3);

  ui.tap(*slider);
  ui.advance(0.5);
  EXPECT_EQ(*passed, 1);
  EXPECT_TRUE(popover->isPopoverVisible());
  EXPECT_TRUE(delegate->dismissed.empty());

  ui.tap(*choice);
  ui.advance(0.5);
  EXPECT_EQ(*inside, 1);
  EXPECT_EQ(insideBlock, 1);
  EXPECT_TRUE(popover->isPopoverVisible());

  // Without its outside block (owners call this before letting it go) nothing closes it.
  popover->removeObserverForContentViewContrller();
  ui.tap({300, 20});
  ui.advance(0.5);
  EXPECT_TRUE(popover->isPopoverVisible());
  popover->dismissPopoverAnimated(false);
  EXPECT_FALSE(popover->isPopoverVisible());
  EXPECT_EQ(delegate->dismissed.size(), 1u);
}

TEST(Popover, ASecondPopoverAsksTheFirstOnesDelegate) {
  UIDriver ui;
  auto screen = addScreen(ui);
  auto firstDelegate = std::make_shared<popover_test::Recorder>();
  auto first = makePopover({120, 80});
  first->setDelegate(firstDelegate);
  first->presentPopoverFromPoint({160, 200}, screen, PopoverArrowDirectionAny, true);
  EXPECT_TRUE(firstDelegate->asked.empty()) << "not asked about itself";

  std::vector<const void*> posted;
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      PopoverController::PopoverPresentedNotification, nullptr,
      [&](const NSNotification& n) { posted.push_back(n.object); });
  auto second = makePopover({100, 50});
  second->presentPopoverFromPoint({160, 400}, screen, PopoverArrowDirectionAny, true);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0], second.get());
  ASSERT_EQ(firstDelegate->asked.size(), 1u);
  EXPECT_EQ(firstDelegate->asked[0].first, second.get());
  EXPECT_EQ(firstDelegate->asked[0].second, first.get());
  EXPECT_TRUE(first->isPopoverVisible()) << "the first stays unless its delegate dismisses it";

  // A delegate that answers by dismissing.
  second->dismissPopoverAnimated(false);
  firstDelegate->dismissOnNew = true;
  second->presentPopoverFromPoint({160, 400}, screen, PopoverArrowDirectionAny, true);
  EXPECT_FALSE(first->isPopoverVisible());
  EXPECT_TRUE(second->isPopoverVisible());
  NSNotificationCenter::defaultCenter().removeObserver(token);
}

TEST(Popover, PresentedFromAViewAnchorsOnTheEdgeFacingTheBubble) {
  UIDriver ui;
  auto screen = addScreen(ui);
  auto button = std::make_shared<UIButton>(CGRectMake(200, 450, 60, 30));
  screen->addSubview(button);
  auto popover = makePopover({120, 80});
  popover->presentPopoverFromView(button, screen, PopoverArrowDirectionAny, true);
  // Room above: the arrow points down at the middle of the button's top edge.
  EXPECT_EQ(popover->contentView()->arrowDirection(), PopoverArrowDirectionDown);
  EXPECT_DOUBLE_EQ(popover->origin().x, 230);
  EXPECT_DOUBLE_EQ(popover->origin().y, 450);
  EXPECT_DOUBLE_EQ(CGRectGetMaxY(popover->contentView()->frame()), 450);
  EXPECT_DOUBLE_EQ(popover->contentView()->relativeOrigin().y, popover->contentView()->frame().size.height);
}
