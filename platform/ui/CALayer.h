#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/CAAnimation.h"
#include "platform/core/CGGeometry.h"
#include "platform/ui/UIBezierPath.h"
#include "platform/ui/UIColor.h"

class CATransition;
class CGContext;
class UIImage;
class UIView;

// The visual state of one view: geometry, opacity, background, corners, border,
// shadow and contents, plus the animations running on them. Every view owns one, and
// layers without a view are made on their own (CALayer::layer()) and added to a layer
// tree; they are drawn like a view's layer but take no touches.
//
// Setting a property changes the model value at once; inside an animation block
// (UIView::animateWithDuration, CATransaction) the change is also recorded as an
// animation, and the presentation follows the clock until it ends. A layer without a
// view also animates a change made outside a block (an implicit action over
// CATransaction::animationDuration(), 0.25 s) once it has been in a layer tree for a
// turn of the run loop, unless CATransaction::setDisableActions is on or animations
// are disabled (UIView::performWithoutAnimation).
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

  static std::shared_ptr<CALayer> layer() { return std::make_shared<CALayer>(); }
  explicit CALayer(UIView* view = nullptr) : view_(view) {}
  CALayer(const CALayer&) = delete;
  CALayer& operator=(const CALayer&) = delete;
  virtual ~CALayer();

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
  void setShadowPath(std::shared_ptr<UIBezierPath> path);
  // A picture shown over the background, fitted by the view's content mode (a layer
  // without a view stretches it over its bounds).
  const std::shared_ptr<UIImage>& contents() const { return contents_; }
  void setContents(std::shared_ptr<UIImage> image);
  // A new picture of the shown one's size whose pixels differ from it only inside
  // `changed` (rectangles in the picture's points): only where they show is the
  // screen drawn again. Another picture (or none shown) is set as setContents does.
  void replaceContents(std::shared_ptr<UIImage> image, const std::vector<CGRect>& changed);

  // The layer tree. A view's layer holds the layers of its subviews, in their order;
  // layers without a view go in among them. Sublayers are drawn by zPosition, then by
  // their place in the list (later on top), in the superlayer's bounds coordinates, and
  // clipped by its masksToBounds. The superlayer owns its sublayers.
  CALayer* superlayer() const { return superlayer_; }
  const std::vector<std::shared_ptr<CALayer>>& sublayers() const { return sublayers_; }
  // At the top; a layer that is already a sublayer moves.
  void addSublayer(const std::shared_ptr<CALayer>& layer);
  void insertSublayer(const std::shared_ptr<CALayer>& layer, size_t index);
  // Just below or above a sublayer (the bottom or the top when it is not one).
  void insertSublayerBelow(const std::shared_ptr<CALayer>& layer, const CALayer* sibling);
  void insertSublayerAbove(const std::shared_ptr<CALayer>& layer, const CALayer* sibling);
  void removeFromSuperlayer();
  // The sublayers as they are drawn, bottom first.
  std::vector<CALayer*> sublayersInDrawingOrder() const;

  // A layer whose alpha decides what of this layer (its content, sublayers, border and
  // shadow) shows; it is placed in this layer's coordinates like a sublayer and is not
  // part of the tree. nullptr: everything shows.
  const std::shared_ptr<CALayer>& mask() const { return mask_; }
  void setMask(std::shared_ptr<CALayer> mask);
  // The layer this one is the mask of, or nullptr.
  CALayer* maskedLayer() const { return maskOwner_; }

  // A layer class's own drawing (gradients, shapes) in the layer's coordinates, over
  // the background and under the contents, the view's drawing and the sublayers.
  virtual void drawInContext(CGContext& context);

  // Any animatable value by key path ("position", "bounds", "transform",
  // "transform.rotation.z", "transform.scale", "opacity", "backgroundColor",
  // "cornerRadius", "borderWidth", "borderColor", "shadowOpacity", "shadowOffset",
  // "shadowRadius", "zPosition", "position.x", "position.y").
  // Layer classes add their own keys ("fillColor", "lineWidth", ...).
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
  // Some layer in a window has an animation that has not ended by the clock (one that
  // repeats forever never ends). Layers in no window do not count, nor do animations
  // whose time is past but whose end was never handled (a run loop reset between two
  // runs drops the timers that end them). Main thread only.
  static bool anyAnimationRunning();

  const Values& model() const { return model_; }
  // The values as rendered now: the model with the running animations applied.
  Values presentation() const;
  Values presentationAt(double time) const;
  // One value as rendered at a time, any key of valueForKeyPath.
  std::optional<CAValue> presentationValueForKeyPath(const std::string& keyPath, double time) const;
  // The transition under way at a time and its progress (0 to 1), or nullptr.
  const CATransition* transitionAt(double time, double* progress) const;

  UIView* delegate() const { return view_; }
  void clearDelegate() { view_ = nullptr; }
  void setNeedsDisplay();
  // Draws the layer with its sublayers at the context's transform, at its bounds'
  // origin (a view's layer: the view and its subviews, after their pending passes).
  void renderInContext(CGContext& context);

 protected:
  // Layer classes' own animatable values by key.
  virtual std::optional<CAValue> ownValueForKey(const std::string& key) const;
  virtual bool setOwnValueForKey(const std::string& key, const CAValue& value);
  // Makes a change of `key` through `apply`, recorded for an animation block or as an
  // implicit action like the layer's own properties.
  void changeValue(const std::string& key, const std::function<void()>& apply);

 private:
  std::optional<CAValue> modelValue(const std::string& key) const;
  // Runs `apply` and records, when the value of `key` changed, where the layer
  // showed before and shows after.
  void applyAndDamage(const std::string& key, const std::function<void()>& apply);
  void presentAnimations(double time, const CAAnimation::Present& present) const;
  bool takesImplicitActions() const;
  void addImplicitAction(const std::string& key, const CAValue& from, const CAValue& to);
  void attach(const std::shared_ptr<CALayer>& layer, size_t index);
  void detachFromParent();
  void markCommittedAfterThisTurn();
  void finishAnimation(const std::shared_ptr<CAAnimation>& animation);
  void stopAnimation(const std::shared_ptr<CAAnimation>& animation, bool finished);

  UIView* view_ = nullptr;
  Values model_;
  std::shared_ptr<UIBezierPath> shadowPath_;
  std::shared_ptr<UIImage> contents_;
  std::vector<std::pair<std::string, std::shared_ptr<CAAnimation>>> animations_;
  CALayer* superlayer_ = nullptr;  // the owner; cleared when it goes
  CALayer* maskOwner_ = nullptr;   // the layer this one masks
  std::vector<std::shared_ptr<CALayer>> sublayers_;
  std::shared_ptr<CALayer> mask_;
  bool committed_ = false;  // has been in a tree for a turn: implicit actions apply
};
