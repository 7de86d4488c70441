/*
 * Checks the view tree: geometry, subview order, layout requests, coordinate conversion, hit
 * testing and the responder chain. Many tests use bare views that belong to no window, since
 * geometry and hit testing work without one. Those about layout passes, touches, focus or window
 * changes create a UIDriver and add their views to its window. Small view subclasses count
 * callbacks or change one answer, so that a test can see how often the framework called them. The
 * button hit test override is shared by all buttons and has to be put back after use.
 */
#include <gtest/gtest.h>

#include <any>

#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

namespace {

// The counters go up once per callback. A view's own copy of these methods runs in place of the
// base version, so tests can compare exact numbers of calls.
class RecordingView : public UIView {
 public:
  using UIView::UIView;
  int layouts = 0;
  int windowMoves = 0;
  int superviewMoves = 0;
  void layoutSubviews() override { ++layouts; }
  void didMoveToWindow() override { ++windowMoves; }
  void didMoveToSuperview() override { ++superviewMoves; }
};

}  // namespace

TEST(View, FlexibleMarginsKeepABoxCentred) {
  auto parent = std::make_shared<UIView>(CGRectMake(0, 0, 320, 480));
  // The margins start out equal: 60 on the left and right, 210 above and below.
  auto box = std::make_shared<UIView>(CGRectMake(60, 210, 200, 60));
  box->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                           UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  parent->addSubview(box);
  // Each size starts from the frame the previous one left. Going from 320 to 375 adds 55 points,
  // 27.5 to each side margin, so the box moves to x = 87.5 and its centre to 187.5. The last size
  // shrinks the parent, which must share out a negative change in the same way.
  for (CGSize size : {CGSize{375, 667}, CGSize{414, 736}, CGSize{320, 568}}) {
    parent->setFrame({{0, 0}, size});
    EXPECT_EQ(box->frame().size, CGSizeMake(200, 60));
    EXPECT_DOUBLE_EQ(box->center().x, size.width / 2);
    EXPECT_DOUBLE_EQ(box->center().y, size.height / 2);
  }
}

TEST(View, AutoresizingSharesTheChangeAmongFlexibleParts) {
  auto parent = std::make_shared<UIView>(CGRectMake(0, 0, 100, 100));
  auto fill = std::make_shared<UIView>(CGRectMake(10, 10, 80, 80));
  fill->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  auto pinnedRight = std::make_shared<UIView>(CGRectMake(70, 0, 20, 20));
  pinnedRight->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  auto fixed = std::make_shared<UIView>(CGRectMake(5, 5, 10, 10));
  parent->addSubview(fill);
  parent->addSubview(pinnedRight);
  parent->addSubview(fixed);
  // The parent grows by 100 across and 50 down. fill takes all of it in its size, 80 + 100 and 80
  // + 50. pinnedRight takes the 100 in its left margin and ignores the 50, as none of its vertical
  // parts is flexible. fixed has no mask and stays put.
  parent->setBounds(CGRectMake(0, 0, 200, 150));
  EXPECT_EQ(fill->frame(), CGRectMake(10, 10, 180, 130));
  EXPECT_EQ(pinnedRight->frame(), CGRectMake(170, 0, 20, 20));
  EXPECT_EQ(fixed->frame(), CGRectMake(5, 5, 10, 10));
  // With resizing off, shrinking the parent leaves fill at 180 by 130, now larger than its parent.
  parent->setAutoresizesSubviews(false);
  parent->setBounds(CGRectMake(0, 0, 100, 100));
  EXPECT_EQ(fill->frame(), CGRectMake(10, 10, 180, 130));
}

TEST(View, SubviewOrderTagsAndTreeNotifications) {
  UIDriver driver;
  auto a = std::make_shared<RecordingView>(CGRectMake(0, 0, 10, 10));
  auto b = std::make_shared<UIView>();
  auto c = std::make_shared<UIView>();
  b->setTag(7);
  a->addSubview(b);
  // Index 0 is the back, so c goes behind b although it was added later. The front view is the
  // last in the list.
  a->insertSubview(c, 0);
  ASSERT_EQ(a->subviews().size(), 2u);
  EXPECT_EQ(a->subviews()[0], c);
  a->bringSubviewToFront(c.get());
  EXPECT_EQ(a->subviews()[1], c);
  a->sendSubviewToBack(c.get());
  EXPECT_EQ(a->subviews()[0], c);
  auto d = std::make_shared<UIView>();
  // The order becomes c, d, b: directly in front of c, not at the very front.
  a->insertSubviewAbove(d, c.get());
  EXPECT_EQ(a->subviews()[1], d);
  // d is already a subview, so it is moved rather than added twice, giving d, c, b.
  a->insertSubviewBelow(d, c.get());
  EXPECT_EQ(a->subviews()[0], d);
  EXPECT_EQ(a->viewWithTag(7), b.get());
  EXPECT_EQ(a->viewWithTag(99), nullptr);
  EXPECT_FALSE(a->isInViewTree());
  EXPECT_EQ(a->window(), nullptr);

  driver.window().addSubview(a);
  EXPECT_TRUE(a->isInViewTree());
  EXPECT_EQ(b->window(), &driver.window());
  // The subviews were added while a was outside any window, and that counted nothing for a.
  // Entering the window is its first window move.
  EXPECT_EQ(a->windowMoves, 1);
  EXPECT_EQ(a->superviewMoves, 1);
  a->removeFromSuperview();
  // Leaving a window is reported as well. b loses its window together with a but stays a's
  // subview, because just the top of the branch was detached.
  EXPECT_EQ(a->windowMoves, 2);
  EXPECT_EQ(b->window(), nullptr);
  EXPECT_EQ(b->superview(), a.get());
}

TEST(View, BuildsItsSubviewsInItsConstructor) {
  class Card : public UIView {
   public:
    explicit Card(CGRect frame) : UIView(frame), title(std::make_shared<UILabel>(CGRectMake(0, 0, 50, 20))) {
      addSubview(title);
      // The constructor keeps no reference to the button, so from here on the card's list of
      // subviews keeps it alive. Setting the title afterwards still works on the same object.
      auto button = UIButton::buttonWithType(UIButtonTypeCustom);
      addSubview(button);
      button->setTitle(std::string("OK"), UIControlStateNormal);
    }
    std::shared_ptr<UILabel> title;
  };
  auto card = std::make_shared<Card>(CGRectMake(0, 0, 100, 100));
  EXPECT_EQ(card->title->superview(), card.get());
  EXPECT_EQ(card->subviews().size(), 2u);
  // Holds the label beyond the life of the card, so that its superview can be checked once the
  // card is destroyed.
  auto keep = card->title;
  card.reset();
  EXPECT_EQ(keep->superview(), nullptr);  // the owner cleared the back reference
}

TEST(View, LayoutRunsOncePerRequest) {
  UIDriver driver;
  auto v = std::make_shared<RecordingView>(CGRectMake(0, 0, 10, 10));
  driver.window().addSubview(v);
  driver.advance(0.01);
  // The number of passes made so far is not fixed, so later counts are compared with this one.
  int after = v->layouts;
  EXPECT_GE(after, 1);
  // Two requests before a pass merge into one. The first layoutIfNeeded does the work and clears
  // the request, and the second finds nothing to do.
  v->setNeedsLayout();
  v->setNeedsLayout();
  v->layoutIfNeeded();
  v->layoutIfNeeded();
  EXPECT_EQ(v->layouts, after + 1);
  v->setFrame(CGRectMake(0, 0, 20, 10));  // a size change asks for layout
  driver.advance(0.01);
  EXPECT_EQ(v->layouts, after + 2);
  v->setFrame(CGRectMake(5, 5, 20, 10));  // a move does not
  driver.advance(0.01);
  EXPECT_EQ(v->layouts, after + 2);
}

// A view that adds its own subviews again while it lays them out (a common way of
// making sure they are there) settles: adding a view that is already a subview only
// orders it, so the layout pass does not ask for another.
TEST(View, AddingAnExistingSubviewOnlyOrdersIt) {
  class Rebuilding : public RecordingView {
   public:
    using RecordingView::RecordingView;
    std::shared_ptr<RecordingView> first = std::make_shared<RecordingView>(), second = std::make_shared<RecordingView>();
    void layoutSubviews() override {
      // Keeps the count of passes going, since this override replaces the counting one.
      RecordingView::layoutSubviews();
      addSubview(second);
      addSubview(first);
      // In the second pass the order goes from second, first to first, second, then back to
      // second, first, and this insert changes nothing more. The result is the same after each
      // pass, which is what lets the layout settle.
      insertSubview(second, 0);
    }
  };
  UIDriver driver;
  auto v = std::make_shared<Rebuilding>(CGRectMake(0, 0, 10, 10));
  driver.window().addSubview(v);
  // Passes one at a time (the display pass would run such a loop for ever).
  v->layoutIfNeeded();  // adds them, which asks for one more pass
  v->layoutIfNeeded();  // adds them again: only their order is touched
  EXPECT_FALSE(v->needsLayout());
  EXPECT_EQ(v->layouts, 2);
  ASSERT_EQ(v->subviews().size(), 2u);
  EXPECT_EQ(v->subviews()[0], v->second);
  EXPECT_EQ(v->subviews()[1], v->first);
  // The layers have an order of their own, and it must match that of the subviews or the views
  // would be drawn in a different order than they are listed.
  ASSERT_EQ(v->layer().sublayers().size(), 2u);
  EXPECT_EQ(v->layer().sublayers()[0].get(), &v->second->layer());
  EXPECT_EQ(v->layer().sublayers()[1].get(), &v->first->layer());
  // Neither moved: no move notifications beyond the first.
  EXPECT_EQ(v->first->superviewMoves, 1);
  EXPECT_EQ(v->first->windowMoves, 1);
  EXPECT_EQ(v->first->window(), &driver.window());
  v->removeFromSuperview();
}

TEST(View, ConvertsBetweenViewsThroughTransforms) {
  auto root = std::make_shared<UIView>(CGRectMake(0, 0, 320, 480));
  auto a = std::make_shared<UIView>(CGRectMake(10, 20, 100, 100));
  auto b = std::make_shared<UIView>(CGRectMake(5, 5, 50, 50));
  root->addSubview(a);
  a->addSubview(b);
  // Without a target view the point goes to the top of the tree: (0, 0) in b is (5, 5) in a and
  // (15, 25) in root.
  EXPECT_EQ(b->convertPointToView({0, 0}, nullptr), CGPointMake(15, 25));
  EXPECT_EQ(root->convertPointToView({15, 25}, b.get()), CGPointMake(0, 0));
  // Moving the bounds origin down by 50 shifts the content up by 50, so y goes from 25 to -25. The
  // frame of a is not affected.
  a->setBounds(CGRectMake(0, 50, 100, 100));  // scrolled content
  EXPECT_EQ(b->convertPointToView({0, 0}, nullptr), CGPointMake(15, -25));
  a->setTransform(CGAffineTransformMakeScale(2, 2));
  // Scaled about its centre (60, 70).
  CGPoint p = a->convertPointToView({50, 100}, nullptr);
  EXPECT_DOUBLE_EQ(p.x, 60);
  EXPECT_DOUBLE_EQ(p.y, 70);
  // The corner sits on that fixed point and the sides double from 10 to 20.
  CGRect r = a->convertRectToView(CGRectMake(50, 100, 10, 10), root.get());
  EXPECT_EQ(r, CGRectMake(60, 70, 20, 20));
  // The frame is the box around the scaled view: 200 by 200 about (60, 70), so it starts at 60 -
  // 100 = -40 and 70 - 100 = -30.
  EXPECT_EQ(a->frame(), CGRectMake(-40, -30, 200, 200));
}

TEST(View, HitTestSkipsHiddenTransparentAndInertViews) {
  auto root = std::make_shared<UIView>(CGRectMake(0, 0, 100, 100));
  auto child = std::make_shared<UIView>(CGRectMake(10, 10, 50, 50));
  root->addSubview(child);
  EXPECT_EQ(root->hitTest({20, 20}, nullptr), child.get());
  // The child covers 10 to 60 both ways. A point beyond it but inside root hits root itself, and a
  // point outside root hits nothing.
  EXPECT_EQ(root->hitTest({80, 80}, nullptr), root.get());
  EXPECT_EQ(root->hitTest({200, 20}, nullptr), nullptr);
  // Each state that shuts out touches is undone before the next is tried, so just one is at work
  // at a time. In all of them the touch falls through to the view behind.
  child->setHidden(true);
  EXPECT_EQ(root->hitTest({20, 20}, nullptr), root.get());
  child->setHidden(false);
  child->setAlpha(0.005);
  EXPECT_EQ(root->hitTest({20, 20}, nullptr), root.get());
  child->setAlpha(1);
  child->setUserInteractionEnabled(false);
  EXPECT_EQ(root->hitTest({20, 20}, nullptr), root.get());
}

namespace {

// The application's enlarged-edge button extension, as a client would install it:
// margins in a view's associated values and one hit test for every button.
struct Margins {
  double top, left, bottom, right;
};

// Takes the point in the button's coordinates and returns either the button or null. It does not
// look at subviews, so a touch on one of them counts for the button.
UIView* enlargedHitTest(UIButton& b, CGPoint p, UIEvent*) {
  // The override replaces the normal test, so it has to turn away invisible, hidden and disabled
  // buttons itself.
  if (b.alpha() <= 0.01 || !b.isUserInteractionEnabled() || b.isHidden()) return nullptr;
  CGRect area = b.bounds();
  if (auto* any = b.associatedValue("enlarge")) {
    // The cast throws if the stored value is of another type, so it must be set as a Margins.
    auto m = std::any_cast<Margins>(*any);
    // Moves the corner up and left, then adds the margins of both sides to the size. For a 10 by
    // 10 button with margins 20, 20, 30 and 10 the area starts at (-20, -20) and is 40 wide and 60
    // high.
    area = {{area.origin.x - m.left, area.origin.y - m.top},
            {b.frame().size.width + m.left + m.right, b.frame().size.height + m.top + m.bottom}};
  }
  return CGRectContainsPoint(area, p) ? &b : nullptr;
}

}  // namespace

TEST(View, AnApplicationWideButtonHitTestIsExpressible) {
  UIButton::setHitTestOverride(enlargedHitTest);
  auto root = std::make_shared<UIView>(CGRectMake(0, 0, 200, 200));
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(CGRectMake(100, 100, 10, 10));
  root->addSubview(button);
  auto inner = std::make_shared<UIView>(CGRectMake(0, 0, 10, 10));
  button->addSubview(inner);

  EXPECT_EQ(root->hitTest({105, 105}, nullptr), button.get());  // never the subview
  EXPECT_EQ(root->hitTest({85, 105}, nullptr), root.get());     // no margins yet
  // The order is top, left, bottom, right. In root's coordinates the button now answers from 80 to
  // 120 across and 80 to 140 down, outside its own frame, so root has to offer it points that lie
  // beyond its bounds.
  button->setAssociatedValue("enlarge", Margins{20, 20, 30, 10});
  EXPECT_EQ(root->hitTest({85, 135}, nullptr), button.get());   // 15 left, 25 below
  EXPECT_EQ(root->hitTest({125, 105}, nullptr), root.get());    // beyond the right margin

  struct Case {
    double alpha;
    bool hit;
  };
  // 0.01 is the limit itself and still counts as invisible; 0.02 is the first value here that is
  // hit.
  for (auto c : {Case{0.01, false}, Case{0.02, true}, Case{0.0, false}, Case{1.0, true}}) {
    button->setAlpha(c.alpha);
    EXPECT_EQ(root->hitTest({105, 105}, nullptr) == button.get(), c.hit) << c.alpha;
  }
  // The override is shared by all buttons in the process and would otherwise stay in force for
  // later tests.
  UIButton::setHitTestOverride(nullptr);
}

TEST(Responder, ChainAndFirstResponder) {
  UIDriver driver;
  class Focusable : public UIView {
   public:
    using UIView::UIView;
    bool canBecomeFirstResponder() const override { return true; }
  };
  auto a = std::make_shared<Focusable>(CGRectMake(0, 0, 10, 10));
  auto b = std::make_shared<Focusable>(CGRectMake(0, 0, 10, 10));
  EXPECT_FALSE(a->becomeFirstResponder());  // not in a window
  driver.window().addSubview(a);
  driver.window().addSubview(b);
  // The chain runs from a view to its superview, here the window, and from the window to the
  // application.
  EXPECT_EQ(a->nextResponder(), &driver.window());
  EXPECT_EQ(driver.window().nextResponder(), &UIApplication::sharedApplication());
  EXPECT_TRUE(a->becomeFirstResponder());
  EXPECT_TRUE(a->isFirstResponder());
  // There is one first responder at a time, so when b takes over, a loses the role without being
  // asked here.
  EXPECT_TRUE(b->becomeFirstResponder());
  EXPECT_FALSE(a->isFirstResponder());
  // Removing the focused view from the window must clear the role, or the shared pointer to it
  // would name a view that has left the tree.
  b->removeFromSuperview();
  EXPECT_EQ(UIResponder::currentFirstResponder(), nullptr);
}

TEST(Responder, UnhandledTouchesGoUpTheChain) {
  UIDriver driver;
  class Catcher : public UIView {
   public:
    using UIView::UIView;
    int began = 0, ended = 0;
    // Neither method passes the touch on, so the chain ends at this view.
    void touchesBegan(const UITouchSet&, UIEvent*) override { ++began; }
    void touchesEnded(const UITouchSet&, UIEvent*) override { ++ended; }
  };
  auto outer = std::make_shared<Catcher>(CGRectMake(0, 0, 100, 100));
  auto inner = std::make_shared<UIView>(CGRectMake(10, 10, 50, 50));
  outer->addSubview(inner);
  driver.window().addSubview(outer);
  driver.tap({20, 20});  // lands on the inner view, which does not handle touches
  EXPECT_EQ(outer->began, 1);
  EXPECT_EQ(outer->ended, 1);
}

TEST(Driver, DumpsTheTreeAndFindsViews) {
  UIDriver driver;
  auto label = std::make_shared<UILabel>(CGRectMake(10, 20, 100, 30));
  label->setText("你好");
  label->setTag(3);
  driver.window().addSubview(label);
  auto hidden = std::make_shared<UIView>(CGRectMake(0, 0, 5, 5));
  hidden->setHidden(true);
  driver.window().addSubview(hidden);
  // The label is found by the text it shows, not by a name.
  EXPECT_EQ(driver.findView("你好"), label.get());
  EXPECT_EQ(driver.findViewsByClass("UILabel").size(), 1u);
  EXPECT_EQ(driver.findViewsByTag(3).front(), label.get());
  // Each level is indented by two spaces, and tag, text and hidden are printed just for views that
  // have them. The comparison is exact, so a change in the dump's format has to be made here too.
  EXPECT_EQ(driver.dumpTree(),
            "UIWindow (0 0; 320 568)\n"
            "  UILabel (10 20; 100 30) tag=3 text=\"你好\"\n"
            "  UIView (0 0; 5 5) hidden\n");
}
