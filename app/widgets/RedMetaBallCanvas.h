#pragma once

#include <memory>
#include <string>

#include "app/widgets/RedMetaBallCircle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIView.h"

class RedMetaBallCanvas;
class UIBezierPath;
class UIGestureRecognizer;

// Window positions of views, moved into the canvas, which lies kCanvasTop points
// below the window's top.
namespace RedMetaBallPoint {
constexpr CGFloat kCanvasTop = 64;
// The origin of the view's bounds in the application's window.
CGPoint getGlobalPositionOf(const UIView& view);
// That point plus half the view's size, less kCanvasTop in the vertical.
CGPoint getGlobalCenterPositionOf(const UIView& view);
}  // namespace RedMetaBallPoint

// The ball of a drag: a picture of the dragged view under the finger, the circle left
// at the view's place and the circle under the finger.
class RedMetaBallItem {
 public:
  static constexpr float kMaxDistance = 55;
  static constexpr float kLargeMaxDistance = 110;  // views whose smaller side exceeds 50
  static UIColor ballColor();                      // (255, 126, 0)

  explicit RedMetaBallItem(UIView& view);
  // A still picture of the view, as large as it.
  static std::shared_ptr<UIView> duplicate(UIView& view);

  float maxDistance = kMaxDistance;
  std::shared_ptr<UIView> view;
  std::shared_ptr<RedMetaBallCircle> centerCircle;
  std::shared_ptr<RedMetaBallCircle> touchCircle;
  UIColor color = ballColor();
};

class RedMetaBallCanvasDelegate {
 public:
  virtual ~RedMetaBallCanvasDelegate() = default;
  // After a burst.
  virtual void tabBar(RedMetaBallCanvas& canvas) = 0;
};

// The transparent layer over the screen on which a badge is pulled: an elastic blob
// between the badge's place and the finger, shrinking as it stretches; let go close
// by and the badge springs back, past the breaking distance and it bursts.
class RedMetaBallCanvas : public UIView {
 public:
  static constexpr float kBrokenMaxDistance = 35;
  static constexpr CGFloat kBurstSide = 34;
  static constexpr double kBurstDuration = 0.5;
  static constexpr double kSpringDuration = 1.0;

  RedMetaBallCanvas() : RedMetaBallCanvas(CGRectZero) {}
  explicit RedMetaBallCanvas(CGRect frame);
  ~RedMetaBallCanvas() override;

  // Makes the view draggable over this canvas.
  void attach(UIView& view);
  void drag(UIGestureRecognizer& recognizer);

  void setDelegate(std::weak_ptr<RedMetaBallCanvasDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::shared_ptr<RedMetaBallItem>& azMetaBallItem() const { return item_; }
  bool isTouch() const { return isTouch_; }
  bool breakFlag() const { return breakFlag_; }
  float distance() const { return distance_; }
  CGPoint touchPoint() const { return touchPoint_; }
  // The burst's image view, while it is on the canvas.
  UIView* burstView() const { return burst_.get(); }

  void drawRect(CGRect rect) override;

 private:
  void reset();
  void addAzMetaBallItem(const std::shared_ptr<RedMetaBallItem>& item);
  void resetTouchCenter(CGPoint point);
  // Distance, break state and radii for the present positions; what a draw shows.
  void stretch();
  float caculateDistance(const RedMetaBallCircle& a, const RedMetaBallCircle& b) const;
  std::shared_ptr<UIBezierPath> bridgePath(const RedMetaBallCircle& c1, const RedMetaBallCircle& c2) const;
  void explosion();
  void springBack(UIView& view, CGPoint from, CGPoint to);

  CGPoint touchPoint_ = CGPointZero;
  bool isTouch_ = false;
  float distance_ = 0;
  bool breakFlag_ = false;
  bool drawsBridge_ = false;
  float bridgeRadius1_ = 0, bridgeRadius2_ = 0;  // the radii of the previous step
  std::shared_ptr<UIView> touchView_;
  std::shared_ptr<RedMetaBallItem> item_;
  std::shared_ptr<UIView> burst_;
  std::weak_ptr<RedMetaBallCanvasDelegate> delegate_;
};

// The badge on a tab: a small orange button with the count; it hides for no count
// and "0", and answers touches in its enlarged area only.
class RedMetaBallBadgeView : public UIButton {
 public:
  static constexpr CGFloat kFontSize = 11;
  explicit RedMetaBallBadgeView(CGRect frame);

  const std::string& badgeValue() const { return badgeValue_; }
  void setBadgeValue(const std::string& value);
  UIView* hitTest(CGPoint point, UIEvent* event) override;

 private:
  std::string badgeValue_;
};
