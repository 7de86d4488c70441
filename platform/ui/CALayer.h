#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/CAAnimation.h"
#include "platform/ui/CGGeometry.h"
#include "platform/ui/UIBezierPath.h"
#include "platform/ui/UIColor.h"

class CGContext;
class UIImage;
class UIView;

// The visual state of one view: geometry, opacity, background, corners, border,
// shadow and contents, plus the animations running on them. Every view owns one.
// Setting a property changes the model value at once; inside an animation block
// (UIView::animateWithDuration, CATransaction) the change is also recorded as an
// animation, and the presentation follows the clock until it ends.
class CALayer : public std::enable_shared_from_this<CALayer> {
 public:
  struct Values {
    CGRect bounds;
    CGPoint position;
    CGPoint anchorPoint{0.5, 0.5};
    CGAffineTransform transform;
    double zPosition = 0;
    double opacity = 1;
    bool hidden = false;
    bool masksToBounds = false;
    std::optional<UIColor> backgroundColor;
    CGFloat cornerRadius = 0;
    CGFloat borderWidth = 0;
    UIColor borderColor = UIColor::blackColor();
    std::optional<UIColor> shadowColor = UIColor::blackColor();
    double shadowOpacity = 0;
    CGSize shadowOffset{0, -3};
    CGFloat shadowRadius = 3;
  };

  explicit CALayer(UIView* view = nullptr) : view_(view) {}
  ~CALayer();

  CGRect bounds() const { return model_.bounds; }
  void setBounds(CGRect bounds);
  CGPoint position() const { return model_.position; }
  void setPosition(CGPoint position);
  CGPoint anchorPoint() const { return model_.anchorPoint; }
  void setAnchorPoint(CGPoint anchor);
  CGAffineTransform affineTransform() const { return model_.transform; }
  void setAffineTransform(const CGAffineTransform& t);
  // The box of the transformed bounds in the superlayer.
  CGRect frame() const;
  void setFrame(CGRect frame);
  double zPosition() const { return model_.zPosition; }
  void setZPosition(double z);
  double opacity() const { return model_.opacity; }
  void setOpacity(double opacity);
  bool isHidden() const { return model_.hidden; }
  void setHidden(bool hidden);
  bool masksToBounds() const { return model_.masksToBounds; }
  void setMasksToBounds(bool masks);
  const std::optional<UIColor>& backgroundColor() const { return model_.backgroundColor; }
  void setBackgroundColor(std::optional<UIColor> color);
  CGFloat cornerRadius() const { return model_.cornerRadius; }
  void setCornerRadius(CGFloat radius);
  CGFloat borderWidth() const { return model_.borderWidth; }
  void setBorderWidth(CGFloat width);
  UIColor borderColor() const { return model_.borderColor; }
  void setBorderColor(const UIColor& color);
  const std::optional<UIColor>& shadowColor() const { return model_.shadowColor; }
  void setShadowColor(std::optional<UIColor> color);
  double shadowOpacity() const { return model_.shadowOpacity; }
  void setShadowOpacity(double opacity);
  CGSize shadowOffset() const { return model_.shadowOffset; }
  void setShadowOffset(CGSize offset);
  CGFloat shadowRadius() const { return model_.shadowRadius; }
  void setShadowRadius(CGFloat radius);
  // In the layer's own coordinates; without one the shadow follows the drawn content.
  const std::shared_ptr<UIBezierPath>& shadowPath() const { return shadowPath_; }
  void setShadowPath(std::shared_ptr<UIBezierPath> path) { shadowPath_ = std::move(path); }
  // A picture shown over the background, fitted by the view's content mode.
  const std::shared_ptr<UIImage>& contents() const { return contents_; }
  void setContents(std::shared_ptr<UIImage> image);

  // Any animatable value by key path ("position", "bounds", "transform",
  // "transform.rotation.z", "transform.scale", "opacity", "backgroundColor",
  // "cornerRadius", "borderWidth", "borderColor", "shadowOpacity", "shadowOffset",
  // "shadowRadius", "zPosition", "position.x", "position.y").
  std::optional<CAValue> valueForKeyPath(const std::string& keyPath) const;
  bool setValueForKeyPath(const std::string& keyPath, const CAValue& value);

  // Animations: a new one under a key replaces the old one, which stops unfinished.
  void addAnimation(std::shared_ptr<CAAnimation> animation, const std::string& key);
  std::shared_ptr<CAAnimation> animationForKey(const std::string& key) const;
  void removeAnimationForKey(const std::string& key);
  void removeAllAnimations();
  std::vector<std::string> animationKeys() const;
  // An animation without "allow user interaction" is under way.
  bool blocksUserInteraction() const;
  // Animations are running on some layer (the window redraws while they do).
  static bool anyAnimationRunning();

  const Values& model() const { return model_; }
  // The values as rendered now: the model with the running animations applied.
  Values presentation() const;
  Values presentationAt(double time) const;

  UIView* delegate() const { return view_; }
  void clearDelegate() { view_ = nullptr; }
  void setNeedsDisplay();
  // Draws the view this layer backs, with its subviews, at the context's transform.
  void renderInContext(CGContext& context);

 private:
  template <class F>
  void change(const char* key, F&& apply);
  void finishAnimation(const std::shared_ptr<CAAnimation>& animation);
  void stopAnimation(const std::shared_ptr<CAAnimation>& animation, bool finished);

  UIView* view_ = nullptr;
  Values model_;
  std::shared_ptr<UIBezierPath> shadowPath_;
  std::shared_ptr<UIImage> contents_;
  std::vector<std::pair<std::string, std::shared_ptr<CAAnimation>>> animations_;
};
