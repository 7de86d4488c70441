/*
 * Puts another controller's view into a bubble, finds a place and an arrow side for it, and takes
 * it down again. The bubble sits in a touch layer, which sits in the controller's own view. The
 * rectangle and view variants of presenting reduce their input to a point; presentPopoverFromPoint
 * then attaches the view, has setupView place the bubble, fades it in and posts a notification
 * that other popovers observe. Placement reads the stored point, in view, content size and style
 * flags, so these must be set before setupView runs. Dismissing detaches the view, tells the
 * delegate and releases the views used for presenting.
 */
#include "app/widgets/PopoverController.h"

#include <algorithm>

#include "app/widgets/PopoverTouchView.h"
#include "platform/core/AppHome.h"
#include "platform/core/DeviceProfile.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"

// The set-up can't move into the constructor: build() asks for the shared handle of this
// controller, which exists only once make_shared has returned.
std::shared_ptr<PopoverController> PopoverController::create(std::shared_ptr<UIViewController> contentViewController) {
  auto controller = std::make_shared<PopoverController>(Passkey{}, std::move(contentViewController));
  controller->build();
  return controller;
}

PopoverController::PopoverController(Passkey, std::shared_ptr<UIViewController> contentViewController)
    : contentViewController_(std::move(contentViewController)) {}

void PopoverController::build() {
  arrowDirection_ = PopoverArrowDirectionAny;
  UIView* own = view();
  touchView_ = std::make_shared<PopoverTouchView>(own->bounds());
  touchView_->setBackgroundColor(UIColor::clearColor());
  touchView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  touchView_->setClipsToBounds(false);
  own->addSubview(touchView_);
  // The touch layer stores this block and the controller owns the touch layer, so a strong capture
  // would be a cycle that keeps both alive.
  std::weak_ptr<PopoverController> weak = std::static_pointer_cast<PopoverController>(sharedController());
  touchView_->setTouchedOutsideBlock([weak] {
    if (auto self = weak.lock()) self->dismissPopoverAnimated(true);
  });

  UIView* content = contentViewController_ ? contentViewController_->view() : nullptr;
  // The size is read once, from the content's current bounds; later changes of the content view
  // don't reach the placement unless setPopoverContentSize is called.
  contentSize_ = content ? content->bounds().size : CGSizeZero;
  popoverView_ = std::make_shared<PopoverView>(CGRectMake(0, 0, contentSize_.width, contentSize_.height));
  touchView_->addSubview(popoverView_);
  if (content) {
    auto shared = contentViewController_->sharedViewHandle();
    shared->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    shared->setClipsToBounds(false);
    popoverView_->addContentView(shared);
  }
  // The bubble's constructor turns clipping on. It has to be off here, or the shadow, which falls
  // outside the bounds, would be cut away.
  own->setClipsToBounds(false);
  popoverView_->setClipsToBounds(false);
}

PopoverController::~PopoverController() {
  NSNotificationCenter::defaultCenter().removeObserver(this);
  // Asking isViewLoaded first keeps the destructor from loading a view merely to remove it.
  if (contentViewController_ && contentViewController_->isViewLoaded()) {
    contentViewController_->view()->removeFromSuperview();
  }
  if (popoverView_) popoverView_->removeFromSuperview();
  if (touchView_) touchView_->removeFromSuperview();
  if (isViewLoaded()) view()->removeFromSuperview();
  delegate_.reset();
}

void PopoverController::loadView() {
  // A clear layer over the whole screen: only the bubble shows.
  auto own = std::make_shared<UIView>(UIScreen::mainScreen().bounds());
  own->setBackgroundColor(UIColor::clearColor());
  setView(own);
}

void PopoverController::viewDidLoad() {
  view()->setUserInteractionEnabled(true);
  // The view is first requested in build(), before the bubble is made, so popoverView_ is still
  // null when that request loads it.
  if (popoverView_) popoverView_->setArrowDirection(PopoverArrowDirectionUp);
  addObservers();
}

void PopoverController::addObservers() {
  NSNotificationCenter::defaultCenter().addObserver(std::static_pointer_cast<PopoverController>(sharedController()),
                                                    &PopoverController::willPresentNewPopover,
                                                    PopoverPresentedNotification);
}

void PopoverController::removeObserverForContentViewContrller() {
  NSNotificationCenter::defaultCenter().removeObserver(this);
  // Besides ending the notifications this drops the outside block, so a touch outside no longer
  // closes the bubble.
  if (touchView_) touchView_->setTouchedOutsideBlock(nullptr);
}

int PopoverController::tint() const { return popoverView_ ? popoverView_->tint() : PopoverTintWhite; }

void PopoverController::setTint(int tint) {
  if (popoverView_) popoverView_->setTint(tint);
}

void PopoverController::setPopoverContentSize(CGSize size) {
  contentSize_ = size;
  if (popoverView_) setupView();
}

void PopoverController::setNoBorder(bool noBorder) {
  // The flag is kept twice: this copy feeds the size calculation in
  // bestArrowDirectionAndFrameFromView, the bubble's own copy feeds drawing and content insets.
  // The bubble's frame changes at the next setupView.
  noBorder_ = noBorder;
  if (popoverView_) popoverView_->setNoBorder(noBorder);
}

void PopoverController::setNoTriangle(bool noTriangle) {
  noTriangle_ = noTriangle;
  if (popoverView_) popoverView_->setNoTriangle(noTriangle);
}

void PopoverController::setPassthroughViews(std::vector<std::shared_ptr<UIView>> views) {
  passthroughViews_ = std::move(views);
  touchView_->setPassthroughViews(passthroughViews_);
}

void PopoverController::setContentView(std::shared_ptr<PopoverView> popoverView) {
  if (popoverView == popoverView_) return;
  if (popoverView_) popoverView_->removeFromSuperview();
  popoverView_ = std::move(popoverView);
  if (popoverView_) touchView_->addSubview(popoverView_);
}

// The order matters: the controller's view must cover the parent before the anchor is converted
// into its coordinates. Without a parent both sides are 0.
void PopoverController::setupView() {
  UIView* own = view();
  own->setFrame(CGRectMake(0, 0, parentWidth(), parentHeight()));
  touchView_->setFrame(own->bounds());
  bestArrowDirectionAndFrameFromView(nullptr);
  if (popoverView_) popoverView_->setNeedsDisplay();
  touchView_->setNeedsDisplay();
}

CGFloat PopoverController::parentWidth() const { return parentView_ ? parentView_->bounds().size.width : 0; }

CGFloat PopoverController::parentHeight() const { return parentView_ ? parentView_->bounds().size.height : 0; }

void PopoverController::presentPopoverFromRect(CGRect rect, const std::shared_ptr<UIView>& inView, int directions,
                                               bool animated) {
  inView_ = inView;
  fromRect_ = rect;
  // The point is the rectangle's centre; fromRect_ is kept so that placement can move the bubble
  // from the centre to the edge.
  presentPopoverFromPoint(CGPointMake(CGRectGetMidX(rect), CGRectGetMidY(rect)), inView, directions, animated);
}

std::string PopoverController::dataPathFile() { return AppHome::libraryPath() + "/private_document"; }

void PopoverController::presentPopoverFromPoint(CGPoint point, const std::shared_ptr<UIView>& inView, int directions,
                                                bool) {
  inView_ = inView;
  fromPoint_ = point;
  arrowDirection_ = directions;
  // A bubble already on screen is only moved and laid out again: no second fade and no new
  // notification.
  if (isPopoverVisible()) {
    setupView();
    if (contentViewController_) contentViewController_->viewWillLayoutSubviews();
    return;
  }
  UIView* own = view();
  own->removeFromSuperview();
  const auto& windows = UIApplication::sharedApplication().windows();
  if (!windows.empty()) {
    window_ = windows.front();
    if (!window_->subviews().empty()) {
      parentView_ = window_->subviews().front();
      parentView_->addSubview(sharedViewHandle());
    }
  } else {
    dismissPopover();
  }
  // If an earlier fade-out still has its completion to run, it finds the flag cleared and leaves
  // the new presentation alone.
  fading_ = false;
  // Placement comes before the content controller's callbacks, so the bubble already has its final
  // frame when they run.
  setupView();
  if (contentViewController_) {
    contentViewController_->viewWillAppear(true);
    contentViewController_->viewWillLayoutSubviews();
  }
  // Set outside the animation block, this is the value the fade starts from.
  own->setAlpha(0);
  UIView::animateWithDuration(kFadeDuration, [own] { own->setAlpha(1); });
  // willPresentNewPopover casts this address back to PopoverController*, so the pointer posted
  // must be of exactly that type, not one to a base class.
  NSNotificationCenter::defaultCenter().postNotificationName(PopoverPresentedNotification,
                                                             static_cast<const void*>(this));
}

// An upward arrow means the bubble hangs below the view, so the anchor is the bottom edge. A frame
// at (100, 50) sized 40 x 20 gives (120, 70) for up and (140, 60) for left. The result is in the
// coordinates of the view's superview, while presenting reads it as a point of inView.
CGPoint PopoverController::originFromView(const UIView& from) const {
  const CGRect f = from.frame();
  switch (popoverView_ ? popoverView_->arrowDirection() : 0) {
    case PopoverArrowDirectionUp: return CGPointMake(CGRectGetMidX(f), CGRectGetMaxY(f));
    case PopoverArrowDirectionDown: return CGPointMake(CGRectGetMidX(f), CGRectGetMinY(f));
    case PopoverArrowDirectionLeft: return CGPointMake(CGRectGetMaxX(f), CGRectGetMidY(f));
    case PopoverArrowDirectionRight: return CGPointMake(CGRectGetMinX(f), CGRectGetMidY(f));
    default: return CGPointMake(CGRectGetMidX(f), CGRectGetMidY(f));
  }
}

void PopoverController::presentPopoverFromView(const std::shared_ptr<UIView>& fromView,
                                               const std::shared_ptr<UIView>& inView, int directions, bool animated) {
  fromView_ = fromView;
  inView_ = inView;
  fromRect_ = fromView ? fromView->frame() : CGRectZero;
  if (!fromView) return;
  // Direction 0 means that no arrow has been chosen yet. Once this first call has attached the
  // view, the call below takes the already visible path and just moves the bubble, now from the
  // edge that fits its arrow.
  if (!popoverView_ || popoverView_->arrowDirection() == 0) {
    presentPopoverFromPoint(originFromView(*fromView), inView, directions, animated);
  }
  presentPopoverFromPoint(originFromView(*fromView), inView, directions, animated);
}

void PopoverController::dismissPopover() {
  fading_ = false;
  if (isViewLoaded()) view()->removeFromSuperview();
  // The delegate is told after the view has gone but before the members below are reset. It is
  // told on every call, even if nothing was showing.
  if (auto d = delegate()) d->popoverControllerDidDismissPopover(*this);
  window_.reset();
  parentView_.reset();
  // An owner often presents from one of its own views; holding it after the
  // bubble has gone would keep the owner alive for ever.
  inView_.reset();
  fromView_.reset();
}

void PopoverController::dismissPopoverAnimated(bool animated) {
  if (!animated) {
    dismissPopover();
    return;
  }
  if (fading_) return;  // already on its way out
  fading_ = true;
  UIView* own = view();
  std::weak_ptr<PopoverController> weak = std::static_pointer_cast<PopoverController>(sharedController());
  // The completion dismisses only while fading_ is still set. A direct dismissPopover during the
  // fade clears it, so the delegate isn't told twice; the weak handle covers a controller
  // destroyed meanwhile.
  UIView::animateWithDuration(kFadeDuration, [own] { own->setAlpha(0); },
                              [weak](bool) {
                                auto self = weak.lock();
                                if (self && self->fading_) self->dismissPopover();
                              });
}

void PopoverController::willPresentNewPopover(const NSNotification& notification) {
  // The controller observes its own notification too, so its own address is filtered out.
  if (notification.object == static_cast<const void*>(this) || !notification.object) return;
  auto* presented = static_cast<PopoverController*>(const_cast<void*>(notification.object));
  if (auto d = delegate()) d->presentedNewPopoverController(*presented, *this);
}

CGRect PopoverController::bestArrowDirectionAndFrameFromView(UIView*) {
  if (!inView_ || !popoverView_) return CGRectZero;
  const CGFloat W = parentWidth(), H = parentHeight();
  // fromPoint_ is in inView's coordinates; everything below works in those of the controller's
  // view, which setupView has laid over the parent from (0, 0).
  const CGPoint anchor = view()->convertPointFromView(fromPoint_, inView_.get());
  const CGFloat x = anchor.x, y = anchor.y;
  const CGFloat cw = contentSize_.width, ch = contentSize_.height;
  const CGRect r = fromRect_;
  const int dirs = arrowDirection_;

  // The roomier side of the anchor on each axis decides when any direction is allowed, with ties
  // going to vertical. In a 320 x 480 parent with the anchor at (160, 100), roomV is 380 and roomH
  // 160, so the bubble goes above or below; 100 is less than 380, so it goes below with its arrow
  // up.
  const CGFloat roomV = std::max(y, H - y), roomH = std::max(x, W - x);
  const bool vertical = dirs == PopoverArrowDirectionUp || dirs == PopoverArrowDirectionDown ||
                        dirs == (PopoverArrowDirectionUp | PopoverArrowDirectionDown) ||
                        (dirs == PopoverArrowDirectionAny && roomV >= roomH);
  int arrow;
  CGFloat x0, y0, w, h;
  if (vertical) {
    // The border takes 10 points on each side and the arrow 15 more along its axis, or 5 without a
    // border. Content of 200 x 100 with border and arrow gives 220 x 135.
    w = noBorder_ ? cw : cw + 20;
    h = noBorder_ ? ch : ch + 20;
    if (!noTriangle_) h += noBorder_ ? 5 : 15;
    const bool down = dirs == PopoverArrowDirectionDown || (dirs != PopoverArrowDirectionUp && y >= H - y);
    arrow = down ? PopoverArrowDirectionDown : PopoverArrowDirectionUp;
    x0 = x - w / 2;
    y0 = down ? y - h : y + r.size.height / 2;
  } else {
    w = noBorder_ ? cw + 5 : cw + 35;
    h = noBorder_ ? ch : ch + 20;
    const bool right = dirs == PopoverArrowDirectionRight || (dirs != PopoverArrowDirectionLeft && x >= W - x);
    arrow = right ? PopoverArrowDirectionRight : PopoverArrowDirectionLeft;
    y0 = y - h / 2 - r.size.height / 2;
    // Right: the bubble left of the anchor. Left: it starts at the anchor's right
    // edge (the point itself when there is no rectangle).
    x0 = right ? x - w + r.size.width / 2 : x + r.size.width / 2;
  }

  // Keep it on the screen.
  const CGFloat margin = kScreenMargin;
  // With W 320, w 220 and the anchor at x 300, x0 starts as 190 and would end at 410; it becomes
  // 90, which leaves the 10 point margin.
  if (x0 + w > W) x0 = W - w - margin;
  else if (x0 < 0) x0 = margin;
  if (y0 < 0) y0 = 0;
  // Moving x0 to the left margin can push the right edge out: x0 -5 and w 318 become x0 10, ending
  // at 328, so w shrinks to 300.
  if (x0 + w > W) w = W - x0 - margin;
  // Too tall a bubble is shortened, not moved up: y0 120 and h 400 in a height of 480 give h 350.
  if (y0 + h > H) h = H - y0 - margin;
  if (W - (x0 + w) < margin) x0 = W - w - margin;
  // A bubble wider than the parent ends here. For w 340 in 320, x0 is -30 by now; w loses 40 and
  // x0 becomes 10, so it spans 10 to 310.
  if (x0 < 0) {
    w -= margin - x0;
    x0 = margin;
  }
  if (!DeviceProfile::current().isPad()) h = std::min(h, kPhoneMaxHeight);

  // The arrow must be set before the frame, because setFrame lays out the content by the current
  // arrow while setArrowDirection only asks for a redraw.
  popoverView_->setArrowDirection(arrow);
  const CGRect frame = CGRectMake(x0, y0, w, h);
  popoverView_->setFrame(frame);
  origin_ = CGPointMake(x, y);
  // This needs the new frame, since it expresses the anchor in the bubble's own coordinates for
  // drawing the arrow. Both forms agree: anchor x 300 with x0 90 gives 210.
  popoverView_->setRelativeOrigin(parentView_ ? popoverView_->convertPointFromView(origin_, parentView_.get())
                                              : CGPointMake(x - x0, y - y0));
  return frame;
}

// Stays true during a fade-out, as the view is detached only when the fade completes.
bool PopoverController::isPopoverVisible() const {
  return isViewLoaded() && const_cast<PopoverController*>(this)->view()->superview() != nullptr;
}
