/*
 * Shows one page, or a spread of two, as child view controllers and turns between them by a curl
 * or a slide. Pans, taps and animated calls to setViewControllers all go through beginTurn, which
 * fills turn_; setTurnProgress then draws the state, driven by the finger or by a display link
 * from animateTurn, and finishTurn settles on the new or the old pages. A null turn_ means nothing
 * is turning, and work that changes the pages or the spine ends a running turn first. Unanimated
 * changes go through show.
 */
#include "platform/ui/UIPageViewController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/CADisplayLink.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UIViewRendering.h"
#include "platform/ui/internal/PageCurlView.h"

namespace page_view_detail {

// Compares by pointer identity. Callers use it to spare a page that stays on screen across a
// change from appearance calls and from being removed and added again.
bool holds(const std::vector<std::shared_ptr<UIViewController>>& pages, const std::shared_ptr<UIViewController>& page) {
  return std::find(pages.begin(), pages.end(), page) != pages.end();
}

// A picture of a page's view at a size, as it would show.
std::shared_ptr<UIImage> pagePicture(UIViewController& page, CGRect frame) {
  UIView* view = page.view();
  view->setFrame(frame);
  // A hidden view is unhidden just for the snapshot and then put back. The frame set above is not
  // restored.
  const bool hidden = view->isHidden();
  view->setHidden(false);
  view->layoutIfNeeded();
  auto picture = UIViewSnapshot(*view);
  view->setHidden(hidden);
  return picture;
}

// Eases 0..1 with no speed at either end: 0.25 gives about 0.156, 0.5 gives 0.5, 1 gives 1.
double smoothStep(double x) { return x * x * (3 - 2 * x); }

}  // namespace page_view_detail

// State of one turn, made by beginTurn and taken away by finishTurn. A page may stand in both from
// and to, so code that walks one list checks the other.
struct UIPageViewController::Turn {
  UIPageViewControllerNavigationDirection direction = UIPageViewControllerNavigationDirectionForward;
  // Decides whether the delegate hears of the turn's start and end; turns from setViewControllers
  // report through completions instead.
  bool byGesture = false;
  bool appearance = false;  // the pages were told they appear and disappear
  Pages from, to;
  double progress = 0;
  // Page curl: the picture of the turning page, and whether it lies turned at the start
  // (a turn back on one page brings the page before over the spine).
  std::shared_ptr<ui_internal::PageCurlView> curl;
  bool curlReversed = false;
  // On the clock: from one progress to another.
  std::shared_ptr<CADisplayLink> link;
  // Start and duration are in seconds on Clock; from and to are progress values, so a fall back
  // runs from, say, 0.3 to 0.
  double animationFrom = 0, animationTo = 0, animationStart = 0, animationDuration = 0;
  std::vector<std::function<void(bool)>> completions;
};

UIPageViewController::UIPageViewController(UIPageViewControllerTransitionStyle style,
                                           UIPageViewControllerNavigationOrientation orientation,
                                           const UIPageViewControllerOptions& options)
    : style_(style), orientation_(orientation) {
  if (style_ == UIPageViewControllerTransitionStyleScroll) {
    spine_ = UIPageViewControllerSpineLocationNone;
    if (auto it = options.find(UIPageViewControllerOptionInterPageSpacingKey); it != options.end()) {
      // A negative spacing becomes 0.
      spacing_ = std::max(0.0, it->second);
    }
  } else if (auto it = options.find(UIPageViewControllerOptionSpineLocationKey); it != options.end()) {
    const int location = static_cast<int>(it->second);
    // A location outside Min..Max is ignored and the spine stays at Min.
    if (location >= UIPageViewControllerSpineLocationMin && location <= UIPageViewControllerSpineLocationMax) {
      spine_ = static_cast<UIPageViewControllerSpineLocation>(location);
    }
  }
  doubleSided_ = spine_ == UIPageViewControllerSpineLocationMid;
  pan_ = std::make_shared<UIPanGestureRecognizer>();
  tap_ = std::make_shared<UITapGestureRecognizer>();
}

UIPageViewController::~UIPageViewController() {
  // Stops the frame callbacks of a turn that is still running.
  if (turn_ && turn_->link) turn_->link->invalidate();
}

void UIPageViewController::setDoubleSided(bool doubleSided) { doubleSided_ = doubleSided; }

std::vector<std::shared_ptr<UIGestureRecognizer>> UIPageViewController::gestureRecognizers() const {
  if (style_ != UIPageViewControllerTransitionStylePageCurl) return {};
  return {pan_, tap_};
}

double UIPageViewController::turnProgress() const { return turn_ ? turn_->progress : 0; }

// ---- Pages ----

size_t UIPageViewController::pagesShown() const {
  return style_ == UIPageViewControllerTransitionStylePageCurl && spine_ == UIPageViewControllerSpineLocationMid ? 2 : 1;
}

CGRect UIPageViewController::pageFrame(size_t index) const {
  // Checks for a loaded view first, so that asking for a frame does not itself load the view;
  // until then the frame is empty.
  const CGRect b = isViewLoaded() ? const_cast<UIPageViewController*>(this)->view()->bounds() : CGRectZero;
  if (pagesShown() == 1) return b;
  if (orientation_ == UIPageViewControllerNavigationOrientationHorizontal) {
    // With bounds 800 wide, page 0 covers 0 to 400 and page 1 covers 400 to 800.
    const CGFloat half = b.size.width / 2;
    return {{b.origin.x + (index == 0 ? 0 : half), b.origin.y}, {half, b.size.height}};
  }
  const CGFloat half = b.size.height / 2;
  return {{b.origin.x, b.origin.y + (index == 0 ? 0 : half)}, {b.size.width, half}};
}

CGFloat UIPageViewController::pageExtent() const {
  const CGRect page = pageFrame(0);
  return orientation_ == UIPageViewControllerNavigationOrientationHorizontal ? page.size.width : page.size.height;
}

// Tells which way the finger moves for a forward turn: false means towards the left or top.
// handlePan takes its sign from this, and handleTap its halves.
bool UIPageViewController::forwardIsPositive() const {
  // Pages bound at the trailing edge turn forward towards it.
  return style_ == UIPageViewControllerTransitionStylePageCurl && spine_ == UIPageViewControllerSpineLocationMax;
}

void UIPageViewController::adopt(const std::shared_ptr<UIViewController>& page) {
  // A page that is already a child is left alone, so adopting it twice does not repeat the
  // containment calls.
  if (page->parentViewController() != this) {
    addChildViewController(page);
    page->didMoveToParentViewController(this);
  }
}

void UIPageViewController::release(const std::shared_ptr<UIViewController>& page) {
  // Asks isViewLoaded first, since view() would load a view merely to remove it.
  if (page->isViewLoaded()) page->view()->removeFromSuperview();
  if (page->parentViewController() == this) {
    page->willMoveToParentViewController(nullptr);
    page->removeFromParentViewController();
  }
}

void UIPageViewController::place(UIViewController& page, size_t index) {
  UIView* container = view();
  UIView* v = page.view();
  // A view that is already in the container keeps its place in the order. A new one goes below the
  // curl, which must stay on top while it turns.
  if (v->superview() != container) {
    if (turn_ && turn_->curl) container->insertSubviewBelow(page.sharedViewHandle(), turn_->curl.get());
    else container->addSubview(page.sharedViewHandle());
  }
  UIView::performWithoutAnimation([&] {
    // The transform is reset before the frame is set, because a frame is not meaningful under
    // another transform. Running without animation keeps a caller's animation block from moving
    // the page.
    v->setTransform(CGAffineTransformIdentity);
    v->setFrame(pageFrame(index));
  });
  // Undoes the hiding done by beginTurn, so a page that should stay hidden must be hidden after
  // this call.
  v->setHidden(false);
}

void UIPageViewController::show(Pages pages) {
  // Appearance and containment calls run outside code that may drop the last owner; this reference
  // keeps the controller alive until the method returns.
  auto keep = sharedController();
  // Must come before controllers_ is read, as ending the turn resets controllers_ to the pages it
  // started from.
  if (turn_) finishTurn(false);
  const Pages old = controllers_;
  const bool visible = isVisible();
  // Pages in both lists get no appearance calls. For the others the begin calls come before the
  // views change and the end calls after, so each begin is matched by an end.
  for (const auto& p : pages) {
    if (page_view_detail::holds(old, p)) continue;
    adopt(p);
    if (visible) p->beginAppearanceTransition(true, false);
  }
  for (const auto& p : old) {
    if (!page_view_detail::holds(pages, p) && visible) p->beginAppearanceTransition(false, false);
  }
  controllers_ = pages;
  for (size_t i = 0; i < controllers_.size(); ++i) place(*controllers_[i], i);
  for (const auto& p : old) {
    if (page_view_detail::holds(pages, p)) continue;
    if (visible) p->endAppearanceTransition();
    release(p);
  }
  for (const auto& p : pages) {
    if (!page_view_detail::holds(old, p) && visible) p->endAppearanceTransition();
  }
}

void UIPageViewController::setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers,
                                              UIPageViewControllerNavigationDirection direction, bool animated,
                                              std::function<void(bool)> completion) {
  // Null entries go first, so the count checked below is of real pages.
  std::erase(controllers, nullptr);
  if (askingSpine_) {
    // Shown with the spine the answer brings.
    deferredPages_ = std::move(controllers);
    if (completion) deferredCompletions_.push_back(std::move(completion));
    return;
  }
  const size_t needed = pagesShown();
  if (controllers.size() < needed) {
    Log::warning("UIPageViewController: " + std::to_string(controllers.size()) + " pages given where the spine shows " +
                 std::to_string(needed));
    if (completion) completion(false);
    return;
  }
  std::shared_ptr<UIViewController> back;
  // With one page shown and double-sided pages, a second controller is only the back of the
  // turning page. It is picked out before the resize drops it from the list.
  if (needed == 1 && controllers.size() > 1 && doubleSided_) back = controllers[1];
  controllers.resize(needed);
  auto keep = sharedController();
  if (turn_) finishTurn(false);
  // beginTurn gets a copy of the list, so when it refuses, for example with no pages yet, the same
  // pages can still be shown at once below.
  if (animated && isViewLoaded() && !controllers_.empty() && beginTurn(direction, false, controllers, back)) {
    // Stored before the animation starts, since animateTurn may end the turn and destroy it.
    if (completion) turn_->completions.push_back(std::move(completion));
    animateTurn(1, kTurnDuration);
    return;
  }
  show(std::move(controllers));
  if (completion) completion(true);
}

// ---- View, layout and the spine ----

void UIPageViewController::loadView() {
  UIViewController::loadView();
  view()->setBackgroundColor(std::nullopt);
  // The controller owns the recognizers, so a strong reference in their actions would form a cycle
  // and keep it alive.
  std::weak_ptr<UIViewController> weak = sharedController();
  pan_->addTarget(
      [weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) static_cast<UIPageViewController&>(*self).handlePan();
      },
      this);
  tap_->addTarget(
      [weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) static_cast<UIPageViewController&>(*self).handleTap();
      },
      this);
  // In the scroll style only the pan turns pages.
  tap_->setEnabled(style_ == UIPageViewControllerTransitionStylePageCurl);
  view()->addGestureRecognizer(pan_);
  view()->addGestureRecognizer(tap_);
  // Pages may already be set here: show stores them before its place call first touches the view.
  for (size_t i = 0; i < controllers_.size(); ++i) place(*controllers_[i], i);
}

void UIPageViewController::viewDidLayoutSubviews() {
  if (!askedSpine_) {
    // Set before asking, because askSpineLocation requests another layout, which would otherwise
    // ask again without end.
    askedSpine_ = true;
    askSpineLocation(interfaceOrientation());
  }
  if (turn_) return;  // the turn keeps its pictures
  for (size_t i = 0; i < controllers_.size(); ++i) place(*controllers_[i], i);
}

void UIPageViewController::willRotateToInterfaceOrientation(UIInterfaceOrientation orientation, double duration) {
  UIViewController::willRotateToInterfaceOrientation(orientation, duration);
  // Falls back before the spine can change, since page count and frames in the turn depend on the
  // old spine.
  if (turn_) finishTurn(false);
  // An interface turn before the first layout counts as the query, so that layout does not ask
  // again.
  askedSpine_ = true;
  askSpineLocation(orientation);
}

void UIPageViewController::askSpineLocation(UIInterfaceOrientation orientation) {
  auto d = delegate();
  if (!d) return;
  auto keep = sharedController();
  // Raised only around the delegate call: setViewControllers stores its pages meanwhile, and works
  // as usual again by the time show or a completion runs.
  askingSpine_ = true;
  const auto answer = d->spineLocationForInterfaceOrientation(*this, orientation);
  askingSpine_ = false;
  // No answer, a location outside Min..Max or the scroll style leaves the spine as it was.
  if (answer && style_ == UIPageViewControllerTransitionStylePageCurl && *answer >= UIPageViewControllerSpineLocationMin &&
      *answer <= UIPageViewControllerSpineLocationMax) {
    spine_ = *answer;
    if (spine_ == UIPageViewControllerSpineLocationMid) doubleSided_ = true;
  }
  // Both are moved out and cleared before show and the completions call outside code, so nothing
  // stays behind for the next query.
  auto pages = std::move(deferredPages_);
  deferredPages_.reset();
  auto completions = std::move(deferredCompletions_);
  deferredCompletions_.clear();
  const size_t needed = pagesShown();
  bool shown = false;
  if (pages && pages->size() >= needed) {
    pages->resize(needed);
    show(std::move(*pages));
    shown = true;
  } else if (pages) {
    Log::warning("UIPageViewController: " + std::to_string(pages->size()) + " pages given where the spine shows " +
                 std::to_string(needed));
  } else if (controllers_.size() > needed) {
    // Going from a spread to one page keeps the first: [A, B] becomes [A].
    show(Pages(controllers_.begin(), controllers_.begin() + static_cast<std::ptrdiff_t>(needed)));
  }
  for (auto& done : completions) done(shown);
  if (isViewLoaded()) view()->setNeedsLayout();
}

// ---- Turning ----

bool UIPageViewController::beginTurn(UIPageViewControllerNavigationDirection direction, bool byGesture, Pages to,
                                     std::shared_ptr<UIViewController> back) {
  // Every refusal in this method comes before turn_ is created, so false leaves the shown pages
  // and their appearance untouched.
  if (turn_ || !isViewLoaded() || controllers_.empty()) return false;
  const bool forward = direction == UIPageViewControllerNavigationDirectionForward;
  const bool curl = style_ == UIPageViewControllerTransitionStylePageCurl;
  const bool spread = pagesShown() == 2;
  const bool twoSided = curl && (doubleSided_ || spread);
  if (to.empty()) {
    auto ds = dataSource();
    if (!ds) return false;
    auto next = [&](UIViewController& page) {
      return forward ? ds->viewControllerAfterViewController(*this, page)
                     : ds->viewControllerBeforeViewController(*this, page);
    };
    // The search starts from the outer page in the turn's direction, the last one going forward
    // and the first one going back.
    auto first = next(forward ? *controllers_.back() : *controllers_.front());
    if (!first) return false;
    // A two-sided turn uses up two pages, the nearer one being the back of the leaf. From the
    // spread [3, 4], forward gives [5, 6] with 5 on the back, and reverse gives [1, 2] with 2 on
    // the back. From the single page 1, forward puts 2 on the back and shows 3. If either page is
    // lacking, no turn starts.
    if (twoSided) {
      auto second = next(*first);
      if (!second) return false;
      back = first;
      if (!spread) to = {second};
      else to = forward ? Pages{first, second} : Pages{second, first};
    } else {
      to = {first};
    }
  } else if (spread) {
    // For given pages the same rule holds: the back is the new page that lands on the other side
    // of the spine.
    back = forward ? to[0] : to[1];
  }
  // A spine that moved to the middle without new pages can leave a single page showing; the spread
  // code below reads from[1].
  if (spread && controllers_.size() < 2) return false;

  auto keep = sharedController();
  turn_ = std::make_unique<Turn>();
  Turn& turn = *turn_;
  turn.direction = direction;
  turn.byGesture = byGesture;
  turn.from = controllers_;
  turn.to = to;
  if (byGesture) {
    if (auto d = delegate()) d->willTransitionToViewControllers(*this, to);
  }
  turn.appearance = isVisible();
  // These begin calls are closed by finishTurn, which is why the appearance flag is kept in the
  // turn rather than read again later.
  for (const auto& p : to) {
    if (page_view_detail::holds(turn.from, p)) continue;
    adopt(p);
    if (turn.appearance) p->beginAppearanceTransition(true, true);
  }
  for (const auto& p : turn.from) {
    if (!page_view_detail::holds(to, p) && turn.appearance) p->beginAppearanceTransition(false, true);
  }
  UIView* container = view();
  if (!curl) {
    // Puts the new pages at rest first; setTurnProgress(0) then shifts them one step away before
    // they are seen.
    for (size_t i = 0; i < to.size(); ++i) place(*to[i], i);
    setTurnProgress(0);
    return true;
  }

  // Which page turns, over which edge, and what lies beneath it.
  const bool horizontal = orientation_ == UIPageViewControllerNavigationOrientationHorizontal;
  const UIRectEdge leading = horizontal ? UIRectEdgeLeft : UIRectEdgeTop;
  const UIRectEdge trailing = horizontal ? UIRectEdgeRight : UIRectEdgeBottom;
  std::shared_ptr<UIViewController> turning;
  size_t slot = 0;
  UIRectEdge spine = spine_ == UIPageViewControllerSpineLocationMax ? trailing : leading;
  std::vector<std::shared_ptr<UIViewController>> beneath, covered;  // shown beneath; hidden until the end
  // In a forward spread the right or lower page turns over its inner edge. The new page of that
  // slot lies beneath it, while the other new page stays hidden, because the old page there is
  // visible until the leaf lands.
  if (spread) {
    turning = forward ? turn.from[1] : turn.from[0];
    slot = forward ? 1 : 0;
    spine = forward ? leading : trailing;
    beneath = {forward ? to[1] : to[0]};
    covered = {forward ? to[0] : to[1]};
  } else if (forward) {
    turning = turn.from[0];
    beneath = {to[0]};
  } else {
    // Going back on a single page, the new page is the one that moves. The old page stays in view
    // beneath, and the curl runs from turned to flat.
    turning = to[0];
    covered = {to[0]};
    turn.curlReversed = true;
  }
  const CGRect page = pageFrame(slot);
  // Pictures are taken before the pages are placed and hidden, since the curl shows these images
  // instead of the live views.
  auto front = page_view_detail::pagePicture(*turning, page);
  std::shared_ptr<UIImage> backPicture = twoSided && back ? page_view_detail::pagePicture(*back, page) : nullptr;
  turn.curl = std::make_shared<ui_internal::PageCurlView>(container->bounds());
  // The curl must be in the container before the place calls, which insert new page views below
  // it.
  container->addSubview(turn.curl);
  for (const auto& p : beneath) place(*p, p == to[0] ? 0 : 1);
  for (const auto& p : covered) {
    place(*p, p == to[0] ? 0 : 1);
    // Follows place because place unhides the view.
    p->view()->setHidden(true);
  }
  // Hides the live view of the leaf, so the page beneath shows where the curl lifts away.
  if (page_view_detail::holds(turn.from, turning)) turning->view()->setHidden(true);
  turn.curl->setPage(page, spine, front, backPicture);
  setTurnProgress(0);
  return true;
}

void UIPageViewController::setTurnProgress(double progress) {
  if (!turn_) return;
  Turn& turn = *turn_;
  // Clamping lets callers pass raw finger travel: dragging back past the start gives 0, and past a
  // full page gives 1.
  turn.progress = std::clamp(progress, 0.0, 1.0);
  if (turn.curl) {
    // For a reversed curl, a progress of 0.3 draws the leaf as 0.7 turned.
    turn.curl->setProgress(turn.curlReversed ? 1 - turn.progress : turn.progress);
    return;
  }
  // Scroll: the pages slide along by a page and the space between pages.
  const bool forward = turn.direction == UIPageViewControllerNavigationDirectionForward;
  // With pages 320 wide and a spacing of 20 the step is 340. Forward at progress 0.25, the old
  // page sits at -85 and the new one at 255, so the gap between them stays 20.
  const CGFloat step = (pageExtent() + spacing_) * (forward ? 1 : -1);
  const bool horizontal = orientation_ == UIPageViewControllerNavigationOrientationHorizontal;
  auto shift = [horizontal](CGRect r, CGFloat by) {
    return horizontal ? CGRectOffset(r, by, 0) : CGRectOffset(r, 0, by);
  };
  UIView::performWithoutAnimation([&] {
    for (size_t i = 0; i < turn.from.size(); ++i) {
      // A page in both lists is moved only by the second loop, as a new page.
      if (!page_view_detail::holds(turn.to, turn.from[i])) {
        turn.from[i]->view()->setFrame(shift(pageFrame(i), -step * turn.progress));
      }
    }
    for (size_t i = 0; i < turn.to.size(); ++i) turn.to[i]->view()->setFrame(shift(pageFrame(i), step * (1 - turn.progress)));
  });
}

void UIPageViewController::animateTurn(double to, double duration) {
  if (!turn_) return;
  Turn& turn = *turn_;
  // Starts from the present progress, so a released page goes on from where the finger left it.
  turn.animationFrom = turn.progress;
  turn.animationTo = to;
  turn.animationStart = Clock::nowSeconds();
  turn.animationDuration = std::max(0.0, duration);
  // With no time to run, the turn ends before this returns and turn_ is gone; this also keeps the
  // division by the duration below away from zero.
  if (turn.animationDuration <= 0) {
    setTurnProgress(to);
    finishTurn(to >= 1);
    return;
  }
  // A link that is already running reads the new values on its next frame.
  if (turn.link) return;
  // The link's callback holds the controller weakly, so a running turn does not keep it alive.
  std::weak_ptr<UIViewController> weak = sharedController();
  turn.link = CADisplayLink::displayLinkWithTarget([weak](CADisplayLink&) {
    auto self = weak.lock();
    if (!self) return;
    auto& pages = static_cast<UIPageViewController&>(*self);
    if (!pages.turn_) return;
    Turn& t = *pages.turn_;
    // Progress follows elapsed time, not a count of frames: 0.1 s into a 0.4 s turn x is 0.25, and
    // a late last frame is capped at 1.
    const double x = std::min(1.0, (Clock::nowSeconds() - t.animationStart) / t.animationDuration);
    pages.setTurnProgress(t.animationFrom + (t.animationTo - t.animationFrom) * page_view_detail::smoothStep(x));
    // Comes last, as finishTurn destroys the turn that t refers to.
    if (x >= 1) pages.finishTurn(t.animationTo >= 1);
  });
  turn.link->addToRunLoop(RunLoop::main(), NSRunLoopCommonModes);
}

void UIPageViewController::finishTurn(bool completed) {
  if (!turn_) return;
  auto keep = sharedController();
  // Taken out of the member first, so callbacks below see no turn under way and may start another,
  // and place no longer looks for a curl. The local keeps the page lists alive to the end.
  std::unique_ptr<Turn> turn = std::move(turn_);
  if (turn->link) turn->link->invalidate();
  if (turn->curl) turn->curl->removeFromSuperview();
  const Pages& shown = completed ? turn->to : turn->from;
  const Pages& gone = completed ? turn->from : turn->to;
  controllers_ = shown;
  // Brings the pages that stay back to their resting frames and shows those that were hidden for
  // the turn.
  for (size_t i = 0; i < shown.size(); ++i) place(*shown[i], i);
  if (turn->appearance) {
    for (const auto& p : gone) {
      if (page_view_detail::holds(shown, p)) continue;
      // A turn that fell back must reverse what beginTurn announced: a new page told it would
      // appear is now told it disappears, and the old page the opposite, before the transition
      // ends.
      if (!completed) p->beginAppearanceTransition(false, true);
      p->endAppearanceTransition();
    }
    for (const auto& p : shown) {
      if (page_view_detail::holds(gone, p)) continue;
      if (!completed) p->beginAppearanceTransition(true, true);
      p->endAppearanceTransition();
    }
  }
  // Pages leave only after their appearance calls have ended.
  for (const auto& p : gone) {
    if (!page_view_detail::holds(shown, p)) release(p);
  }
  if (turn->byGesture) {
    if (auto d = delegate()) d->didFinishAnimating(*this, true, turn->from, completed);
  }
  // Completions run last, when the pages, containment and delegate are already settled.
  for (auto& done : turn->completions) done(completed);
}

// ---- Gestures ----

void UIPageViewController::handlePan() {
  auto keep = sharedController();
  UIPanGestureRecognizer& pan = *pan_;
  const bool horizontal = orientation_ == UIPageViewControllerNavigationOrientationHorizontal;
  const CGPoint t = pan.translationInView(view());
  const CGPoint v = pan.velocityInView(view());
  const CGFloat along = horizontal ? t.x : t.y;
  const CGFloat across = horizontal ? t.y : t.x;
  // Distance and speed in the forward direction.
  const CGFloat sign = forwardIsPositive() ? 1 : -1;
  switch (pan.state()) {
    case UIGestureRecognizerStateBegan: {
      // A pan that starts mainly across the pages turns nothing. An exact diagonal counts as
      // along, and a travel of 0 has no direction to choose.
      if (turn_ || std::fabs(along) < std::fabs(across) || along == 0) return;
      const auto direction = along * sign > 0 ? UIPageViewControllerNavigationDirectionForward
                                              : UIPageViewControllerNavigationDirectionReverse;
      // Applies the travel made before the pan was recognized. The divisor is kept at 1 or more so
      // an empty view does not divide by zero.
      if (beginTurn(direction, true)) setTurnProgress(std::fabs(along) / std::max<CGFloat>(1, pageExtent()));
      return;
    }
    case UIGestureRecognizerStateChanged: {
      // Once a link runs the clock owns the progress, so finger events are ignored, as they are
      // for turns begun by setViewControllers.
      if (!turn_ || !turn_->byGesture || turn_->link) return;
      // Makes travel in the turn's own direction positive. Going forward with the spine at Min, a
      // drag of -80 on a page 320 wide gives 0.25.
      const CGFloat towards = turn_->direction == UIPageViewControllerNavigationDirectionForward ? sign : -sign;
      setTurnProgress(along * towards / std::max<CGFloat>(1, pageExtent()));
      return;
    }
    case UIGestureRecognizerStateEnded: {
      if (!turn_ || !turn_->byGesture || turn_->link) return;
      const CGFloat towards = turn_->direction == UIPageViewControllerNavigationDirectionForward ? sign : -sign;
      const CGFloat speed = (horizontal ? v.x : v.y) * towards;
      // A flick outweighs distance both ways: progress 0.2 at speed 400 completes, 0.7 at -400
      // falls back, and 0.7 at -100 completes.
      const bool complete = speed > kFlickVelocity || (turn_->progress >= 0.5 && speed >= -kFlickVelocity);
      const double target = complete ? 1 : 0;
      // Time is scaled to the way left: completing from 0.7 takes 0.4 * 0.3 = 0.12 s.
      animateTurn(target, kTurnDuration * std::fabs(target - turn_->progress));
      return;
    }
    case UIGestureRecognizerStateCancelled:
    case UIGestureRecognizerStateFailed:
      // An interrupted pan falls back however far it came, and a turn that the clock already
      // drives is left to run.
      if (turn_ && turn_->byGesture && !turn_->link) animateTurn(0, kTurnDuration * turn_->progress);
      return;
    default:
      return;
  }
}

void UIPageViewController::handleTap() {
  if (turn_ || tap_->state() != UIGestureRecognizerStateEnded) return;
  auto keep = sharedController();
  const CGPoint at = tap_->locationInView(view());
  const CGRect b = view()->bounds();
  const bool horizontal = orientation_ == UIPageViewControllerNavigationOrientationHorizontal;
  // A tap exactly on the middle counts as the trailing half.
  const bool trailingHalf = horizontal ? at.x >= CGRectGetMidX(b) : at.y >= CGRectGetMidY(b);
  // The halves swap when the spine is at Max: there a tap in the leading half goes forward.
  const bool forward = trailingHalf != forwardIsPositive();
  if (beginTurn(forward ? UIPageViewControllerNavigationDirectionForward : UIPageViewControllerNavigationDirectionReverse,
                true)) {
    animateTurn(1, kTurnDuration);
  }
}
