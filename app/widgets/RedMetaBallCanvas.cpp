/*
 * Lets a badge be dragged off its place with a rubbery bridge behind it. A pan recogniser feeds
 * drag, which builds an item at the start, moves its picture and touch circle with the finger, and
 * has stretch work out the distance, the break state and the radii that drawRect then paints. On
 * release the distance against the item's limit chooses between explosion and springBack, and
 * reset drops the item afterwards. Positions are in canvas coordinates, except in springBack,
 * which moves the badge within its own parent.
 */
#include "app/widgets/RedMetaBallCanvas.h"

#include <algorithm>
#include <cmath>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/Enlarge.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBezierPath.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIViewRendering.h"
#include "platform/ui/UIWindow.h"

namespace {

// The delegate's window comes first because the key window can change, for example to one showing
// an alert.
UIWindow* metaBallWindow() {
  UIApplication& app = UIApplication::sharedApplication();
  if (auto delegate = app.delegate())
    if (UIWindow* window = delegate->window()) return window;
  return app.keyWindow();
}

}  // namespace

// --- RedMetaBallPoint ---

CGPoint RedMetaBallPoint::getGlobalPositionOf(const UIView& view) {
  return view.convertPointToView(view.bounds().origin, metaBallWindow());
}

CGPoint RedMetaBallPoint::getGlobalCenterPositionOf(const UIView& view) {
  const CGPoint origin = getGlobalPositionOf(view);
  const CGSize size = view.frame().size;
  // A 20 x 20 view at (300, 600) in the window has its centre at (310, 546) on the canvas.
  return CGPointMake(origin.x + size.width / 2, origin.y + size.height / 2 - kCanvasTop);
}

// --- RedMetaBallItem ---

UIColor RedMetaBallItem::ballColor() { return UIColor::colorWithRed(1, 126.0 / 255, 0); }

RedMetaBallItem::RedMetaBallItem(UIView& source) {
  view = duplicate(source);
  const CGSize size = source.frame().size;
  view->layer().setCornerRadius(size.height / 2);
  const CGPoint c = RedMetaBallPoint::getGlobalCenterPositionOf(source);
  // The smaller side sets both radius and limit: a 60 x 20 badge gets radius 10 and limit 55, a 60
  // x 60 one radius 30 and limit 110.
  const CGFloat side = std::min(size.width, size.height);
  const float r = static_cast<float>(side / 2);
  centerCircle = RedMetaBallCircle::initWithcenterPoint(c, r, color);
  touchCircle = RedMetaBallCircle::initWithcenterPoint(c, r, color);
  maxDistance = side > 50 ? kLargeMaxDistance : kMaxDistance;
}

std::shared_ptr<UIView> RedMetaBallItem::duplicate(UIView& source) {
  auto copy = std::make_shared<UIImageView>(CGRectMake(0, 0, source.bounds().size.width, source.bounds().size.height));
  copy->setImage(UIViewSnapshot(source));
  copy->setClipsToBounds(true);
  return copy;
}

// --- RedMetaBallCanvas ---

RedMetaBallCanvas::RedMetaBallCanvas(CGRect frame) : UIView(frame) {}
RedMetaBallCanvas::~RedMetaBallCanvas() = default;

void RedMetaBallCanvas::attach(UIView& view) {
  view.setUserInteractionEnabled(true);
  // The dragged view owns the recogniser and its block, so the weak pointer keeps a badge from
  // prolonging the canvas's life.
  std::weak_ptr<RedMetaBallCanvas> weak = std::static_pointer_cast<RedMetaBallCanvas>(sharedView());
  view.addGestureRecognizer(std::make_shared<UIPanGestureRecognizer>([weak](UIGestureRecognizer& recognizer) {
    if (auto self = weak.lock()) self->drag(recognizer);
  }));
}

void RedMetaBallCanvas::drag(UIGestureRecognizer& recognizer) {
  touchPoint_ = recognizer.locationInView(this);
  UIView* view = recognizer.view();
  touchView_ = view ? view->sharedView() : nullptr;
  switch (recognizer.state()) {
    case UIGestureRecognizerStateBegan:
      if (!touchView_) break;
      addAzMetaBallItem(std::make_shared<RedMetaBallItem>(*touchView_));
      resetTouchCenter(touchPoint_);
      // Set before stretch, which leaves early without a touch and would give the first frame no
      // bridge.
      isTouch_ = true;
      stretch();
      break;
    case UIGestureRecognizerStateChanged:
      // From the first move on, the item's picture stands in for the badge. The badge itself is
      // not moved, so its centre is still the home position at release.
      if (touchView_) touchView_->setHidden(true);
      resetTouchCenter(touchPoint_);
      stretch();
      break;
    case UIGestureRecognizerStateEnded:
    case UIGestureRecognizerStateCancelled:
    case UIGestureRecognizerStateFailed:
      // Uses the distance of the last stretch, so it has to be read before reset sets it to 0 and
      // drops the item. A cancelled or failed gesture is treated like a release.
      if (item_ && distance_ > item_->maxDistance) {
        explosion();
      } else if (touchView_) {
        touchView_->setHidden(false);
        springBack(*touchView_, touchPoint_, touchView_->center());
      }
      breakFlag_ = false;
      reset();
      break;
    default:
      break;
  }
  setNeedsDisplay();
}

void RedMetaBallCanvas::reset() {
  isTouch_ = false;
  drawsBridge_ = false;
  if (item_ && item_->view) item_->view->removeFromSuperview();
  item_.reset();
  distance_ = 0;
}

void RedMetaBallCanvas::addAzMetaBallItem(const std::shared_ptr<RedMetaBallItem>& item) {
  item_ = item;
  addSubview(item->view);
}

void RedMetaBallCanvas::resetTouchCenter(CGPoint point) {
  if (!item_) return;
  item_->touchCircle->setCenterPoint(point);
  item_->view->setCenter(point);
}

float RedMetaBallCanvas::caculateDistance(const RedMetaBallCircle& a, const RedMetaBallCircle& b) const {
  const CGFloat dx = a.centerPoint().x - b.centerPoint().x;
  const CGFloat dy = a.centerPoint().y - b.centerPoint().y;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

void RedMetaBallCanvas::stretch() {
  // Cleared first so that each early return below leaves nothing to draw.
  drawsBridge_ = false;
  distance_ = item_ ? caculateDistance(*item_->centerCircle, *item_->touchCircle) : 0;
  if (!isTouch_ || !item_) return;
  if (distance_ > item_->maxDistance) {
    breakFlag_ = true;
    return;
  }
  // With a limit of 55, a pull to 60 breaks the bridge; coming back to 40 lowers the limit to 35.
  // Letting go at 40 therefore still bursts the badge, and only within 35 does it spring back.
  if (breakFlag_) {
    // Once broken the bridge never comes back in this drag.
    item_->maxDistance = kBrokenMaxDistance;
    return;
  }
  drawsBridge_ = true;
  // Saved before the radii change, so the bridge is drawn with the previous step's sizes and the
  // circles with the new ones.
  bridgeRadius1_ = item_->centerCircle->radius();
  bridgeRadius2_ = item_->touchCircle->radius();
  // Computed from the original radius, not the present one, so the circles grow again when the
  // finger returns. For radius 10 and distance 30 they become 8 and 9.
  item_->centerCircle->setRadius(item_->centerCircle->orignRadius() - distance_ / 15);
  item_->touchCircle->setRadius(item_->touchCircle->orignRadius() - distance_ / 30);
}

// Joins the circles by two curves that bend towards the middle. For centres (0, 0) and (30, 0)
// with radii 10, A is (0, -10), B (30, -10), C (0, 10) and D (30, 10); both control points are
// (15, 0), so the bridge narrows from 20 to 10 at its waist.
std::shared_ptr<UIBezierPath> RedMetaBallCanvas::bridgePath(const RedMetaBallCircle& c1,
                                                           const RedMetaBallCircle& c2) const {
  const double x1 = c1.centerPoint().x, y1 = c1.centerPoint().y, r1 = bridgeRadius1_;
  const double x2 = c2.centerPoint().x, y2 = c2.centerPoint().y, r2 = bridgeRadius2_;
  const double d = distance_;
  auto path = std::make_shared<UIBezierPath>();
  if (d <= 0) return path;
  // With equal x the division gives an infinity and atan a quarter turn; 0/0 is kept out by the
  // return above.
  const double theta = std::atan((y2 - y1) / (x1 - x2));
  // When the circles nearly coincide, the radii can differ by more than d; unclamped, asin would
  // then give NaN.
  const double beta = std::asin(std::clamp((r1 - r2) / d, -1.0, 1.0));
  const double alpha = M_PI / 2 - theta;
  const double a = alpha - beta, b = alpha + beta;
  const CGPoint A = CGPointMake(x1 - r1 * std::cos(a), y1 - r1 * std::sin(a));
  const CGPoint B = CGPointMake(x2 - r2 * std::cos(a), y2 - r2 * std::sin(a));
  const CGPoint C = CGPointMake(x1 + r1 * std::cos(b), y1 + r1 * std::sin(b));
  const CGPoint D = CGPointMake(x2 + r2 * std::cos(b), y2 + r2 * std::sin(b));
  auto mid = [](CGPoint p, CGPoint q) { return CGPointMake((p.x + q.x) / 2, (p.y + q.y) / 2); };
  path->moveToPoint(A);
  path->addQuadCurveToPoint(B, mid(B, C));
  path->addLineToPoint(D);
  // Filling closes the first half along the line from D to A, and this second half covers the
  // other side of that line.
  path->moveToPoint(D);
  path->addQuadCurveToPoint(C, mid(A, D));
  path->addLineToPoint(A);
  path->moveToPoint(A);
  path->closePath();
  return path;
}

void RedMetaBallCanvas::drawRect(CGRect) {
  CGContext* c = UIGraphicsGetCurrentContext();
  if (!c || !drawsBridge_ || !item_ || std::isnan(distance_)) return;
  // The bridge takes the ball's colour too.
  c->setFillColor(item_->color);
  c->addPath(*bridgePath(*item_->centerCircle, *item_->touchCircle));
  c->fillPath();
  for (const auto& circle : {item_->centerCircle, item_->touchCircle}) {
    const CGPoint p = circle->centerPoint();
    // A small circle can shrink below 0: radius 3 at distance 55 gives about -0.67.
    const CGFloat r = std::max<CGFloat>(0, circle->radius());
    c->setFillColor(circle->color());
    c->fillEllipseInRect(CGRectMake(p.x - r, p.y - r, 2 * r, 2 * r));
  }
}

void RedMetaBallCanvas::explosion() {
  if (touchView_) touchView_->removeFromSuperview();
  // Keeps the canvas alive to the end of the method, even if the delegate lets go of it in the
  // call below.
  auto self = std::static_pointer_cast<RedMetaBallCanvas>(sharedView());
  // At this point the badge has left its parent, but the burst's images have not started.
  if (auto delegate = delegate_.lock()) delegate->tabBar(*this);
  std::vector<UIImagePtr> frames;
  for (int i = 1; i <= 5; ++i)
    if (UIImagePtr image = UIImage::imageNamed("id_" + std::to_string(i) + ".png")) frames.push_back(image);
  auto burst = std::make_shared<UIImageView>(
      CGRectMake(touchPoint_.x - kBurstSide / 2, touchPoint_.y - kBurstSide / 2, kBurstSide, kBurstSide));
  burst->setAnimationImages(frames);
  burst->setAnimationDuration(kBurstDuration);
  burst->setAnimationRepeatCount(1);
  addSubview(burst);
  burst->startAnimating();
  burst_ = burst;
}

void RedMetaBallCanvas::springBack(UIView& view, CGPoint from, CGPoint to) {
  // Taken before the badge moves, since it depends on its position. The finger's offset from it
  // carries over to the parent's coordinates: home (20, 10), seen at (310, 546) on the canvas,
  // with the finger at (320, 516), starts the badge at (30, -20).
  const CGPoint global = RedMetaBallPoint::getGlobalCenterPositionOf(view);
  view.setCenter(CGPointMake(to.x + (from.x - global.x), to.y + (from.y - global.y)));
  std::weak_ptr<UIView> weak = view.sharedView();
  UIView::animateWithDuration(kSpringDuration, 0, 0.5, 0, 0, [weak, to] {
    if (auto v = weak.lock()) v->setCenter(to);
  }, nullptr);
}

// --- RedMetaBallBadgeView ---

RedMetaBallBadgeView::RedMetaBallBadgeView(CGRect frame) : UIButton(frame) {
  titleLabel()->setFont(getDefaultFontWithSize(kFontSize));
  setBackgroundColor(RedMetaBallItem::ballColor());
  setAdjustsImageWhenHighlighted(true);
}

void RedMetaBallBadgeView::setBadgeValue(const std::string& value) {
  // Stored even when the badge hides, so badgeValue() returns "0" while the button keeps its
  // former title.
  badgeValue_ = value;
  if (value.empty() || value == "0") {
    setHidden(true);
    return;
  }
  setHidden(false);
  setTitle(value, UIControlStateNormal);
}

UIView* RedMetaBallBadgeView::hitTest(CGPoint point, UIEvent* event) {
  const CGRect area = enlargedRect(*this);
  if (area == bounds()) return UIButton::hitTest(point, event);
  // The base class is bypassed for an enlarged area, so its refusals for hidden, disabled and
  // nearly transparent views are repeated here.
  if (isHidden() || !isUserInteractionEnabled() || alpha() <= 0.01) return nullptr;
  return CGRectContainsPoint(area, point) ? this : nullptr;
}
