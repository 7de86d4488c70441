#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/CALayer.h"
#include "platform/core/CGGeometry.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIResponder.h"

class UIGestureRecognizer;
class UIImage;
class UIView;
class UIWindow;

enum UIViewAutoresizing {
  UIViewAutoresizingNone = 0,
  UIViewAutoresizingFlexibleLeftMargin = 1 << 0,
  UIViewAutoresizingFlexibleWidth = 1 << 1,
  UIViewAutoresizingFlexibleRightMargin = 1 << 2,
  UIViewAutoresizingFlexibleTopMargin = 1 << 3,
  UIViewAutoresizingFlexibleHeight = 1 << 4,
  UIViewAutoresizingFlexibleBottomMargin = 1 << 5,
};

enum UIViewContentMode : int {
  UIViewContentModeScaleToFill, UIViewContentModeScaleAspectFit, UIViewContentModeScaleAspectFill,
  UIViewContentModeRedraw, UIViewContentModeCenter, UIViewContentModeTop, UIViewContentModeBottom,
  UIViewContentModeLeft, UIViewContentModeRight, UIViewContentModeTopLeft, UIViewContentModeTopRight,
  UIViewContentModeBottomLeft, UIViewContentModeBottomRight,
};

enum UIViewAnimationOptions {
  UIViewAnimationOptionLayoutSubviews = 1 << 0,
  UIViewAnimationOptionAllowUserInteraction = 1 << 1,
  UIViewAnimationOptionBeginFromCurrentState = 1 << 2,
  UIViewAnimationOptionRepeat = 1 << 3,
  UIViewAnimationOptionAutoreverse = 1 << 4,
  // Transitions: the block's changes animate too (else they are made at once).
  UIViewAnimationOptionAllowAnimatedContent = 1 << 7,
  // transitionFromView: the views are hidden and shown instead of removed and added.
  UIViewAnimationOptionShowHideTransitionViews = 1 << 8,
  UIViewAnimationOptionCurveEaseInOut = 0 << 16,
  UIViewAnimationOptionCurveEaseIn = 1 << 16,
  UIViewAnimationOptionCurveEaseOut = 2 << 16,
  UIViewAnimationOptionCurveLinear = 3 << 16,
  UIViewAnimationOptionTransitionNone = 0 << 20,
  UIViewAnimationOptionTransitionFlipFromLeft = 1 << 20,
  UIViewAnimationOptionTransitionFlipFromRight = 2 << 20,
  // A curl up lifts the old content away upwards; a curl down brings the new one
  // down over it.
  UIViewAnimationOptionTransitionCurlUp = 3 << 20,
  UIViewAnimationOptionTransitionCurlDown = 4 << 20,
  UIViewAnimationOptionTransitionCrossDissolve = 5 << 20,
  UIViewAnimationOptionTransitionFlipFromTop = 6 << 20,
  UIViewAnimationOptionTransitionFlipFromBottom = 7 << 20,
};

enum UIViewAnimationCurve {
  UIViewAnimationCurveEaseInOut, UIViewAnimationCurveEaseIn, UIViewAnimationCurveEaseOut, UIViewAnimationCurveLinear,
};

// A change of a view's geometry as its frame hook tells it: which property was set
// ("frame", "bounds" or "center") and the three values before and after.
struct UIViewFrameChange {
  std::string key;
  CGRect oldFrame, newFrame;
  CGRect oldBounds, newBounds;
  CGPoint oldCenter, newCenter;
};
using UIViewFrameObserver = std::function<void(UIView& view, const UIViewFrameChange& change)>;

// Told around the layout pass of a view it owns (the view controller of a root view).
class UIViewLayoutOwner {
 public:
  virtual ~UIViewLayoutOwner() = default;
  virtual void ownedViewWillLayoutSubviews() = 0;
  virtual void ownedViewDidLayoutSubviews() = 0;
};

// A rectangle of the retained view tree. Views are made with std::make_shared and
// owned by their superview (a view may build its subviews in its constructor); the
// superview and window are back references that the owner clears when it goes.
//
// Geometry, alpha, colours, corners, border and shadow live in the view's layer; the
// view's setters forward to it, so they animate inside animation blocks. A change of
// size applies the subviews' autoresizing masks at once and asks for a layout pass;
// layout and drawing passes run together on the main run loop (and before a render).
class UIView : public UIResponder {
 public:
  // What a view's own layer is made of (the platform's `layerClass`): a view class whose
  // layer is a gradient or a shape passes `layerClass<CAGradientLayer>()` to the base
  // constructor and finds the layer again with `layerAs<CAGradientLayer>()`.
  using LayerFactory = std::shared_ptr<CALayer> (*)(UIView* view);
  template <class Layer>
  static LayerFactory layerClass() {
    return [](UIView* view) -> std::shared_ptr<CALayer> { return std::make_shared<Layer>(view); };
  }

  UIView();
  explicit UIView(CGRect frame);
  UIView(CGRect frame, LayerFactory layerClass);
  ~UIView() override;

  // The owning pointer (nullptr while the view is being constructed).
  std::shared_ptr<UIView> sharedView() { return std::static_pointer_cast<UIView>(weak_from_this().lock()); }

  // Geometry.
  CGRect frame() const;
  virtual void setFrame(CGRect frame);
  CGRect bounds() const;
  virtual void setBounds(CGRect bounds);
  CGPoint center() const;
  virtual void setCenter(CGPoint center);
  CGAffineTransform transform() const;
  virtual void setTransform(const CGAffineTransform& transform);

  // Appearance.
  CGFloat alpha() const;
  virtual void setAlpha(CGFloat alpha);
  bool isHidden() const;
  virtual void setHidden(bool hidden);
  bool isOpaque() const { return opaque_; }
  void setOpaque(bool opaque) { opaque_ = opaque; }
  std::optional<UIColor> backgroundColor() const;
  virtual void setBackgroundColor(std::optional<UIColor> color);
  bool clipsToBounds() const;
  void setClipsToBounds(bool clips);
  UIViewContentMode contentMode() const { return contentMode_; }
  void setContentMode(UIViewContentMode mode);
  std::optional<UIColor> tintColor() const;  // own or inherited; nullopt: the system blue
  void setTintColor(std::optional<UIColor> color);
  virtual void tintColorDidChange() {}
  CALayer& layer() const { return *layer_; }
  std::shared_ptr<CALayer> sharedLayer() const { return layer_; }
  template <class Layer>
  Layer* layerAs() const { return dynamic_cast<Layer*>(layer_.get()); }

  // The frame hook: observers are told after every change of the frame, bounds or
  // centre (setFrame, setBounds, setCenter, autoresizing), with the old and new values.
  // The number returned removes the observer; observers go with the view.
  uint64_t addFrameObserver(UIViewFrameObserver observer);
  void removeFrameObserver(uint64_t id);

  // Identity and interaction.
  long tag() const { return tag_; }
  // Virtual: a view that wraps another passes its tag on.
  virtual void setTag(long tag) { tag_ = tag; }
  // This view or the first descendant (depth first) with the tag.
  UIView* viewWithTag(long tag);
  bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
  void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
  bool isMultipleTouchEnabled() const { return multipleTouchEnabled_; }
  void setMultipleTouchEnabled(bool enabled) { multipleTouchEnabled_ = enabled; }
  bool isExclusiveTouch() const { return exclusiveTouch_; }
  void setExclusiveTouch(bool exclusive) { exclusiveTouch_ = exclusive; }

  // The tree.
  UIView* superview() const { return superview_; }
  const std::vector<std::shared_ptr<UIView>>& subviews() const { return subviews_; }
  // The window at the root of the tree, or nullptr.
  virtual UIWindow* window() const;
  // In a view tree: it has a superview (or is itself a window).
  bool isInViewTree() const;
  void addSubview(const std::shared_ptr<UIView>& view);
  void insertSubview(const std::shared_ptr<UIView>& view, size_t index);
  void insertSubviewAbove(const std::shared_ptr<UIView>& view, const UIView* sibling);
  void insertSubviewBelow(const std::shared_ptr<UIView>& view, const UIView* sibling);
  void bringSubviewToFront(const UIView* view);
  void sendSubviewToBack(const UIView* view);
  void exchangeSubviewAtIndex(size_t a, size_t b);
  void removeFromSuperview();
  bool isDescendantOfView(const UIView* view) const;
  virtual void willMoveToSuperview(UIView*) {}
  virtual void didMoveToSuperview() {}
  virtual void willMoveToWindow(UIWindow*) {}
  virtual void didMoveToWindow() {}
  virtual void didAddSubview(UIView*) {}
  virtual void willRemoveSubview(UIView*) {}

  // Resizing and layout.
  int autoresizingMask() const { return autoresizingMask_; }
  void setAutoresizingMask(int mask) { autoresizingMask_ = mask; }
  bool autoresizesSubviews() const { return autoresizesSubviews_; }
  void setAutoresizesSubviews(bool on) { autoresizesSubviews_ = on; }
  virtual void layoutSubviews() {}
  void setNeedsLayout();
  bool needsLayout() const { return needsLayout_; }
  // Lays out this view and its subviews, where asked, now.
  void layoutIfNeeded();
  virtual CGSize sizeThatFits(CGSize size) const;
  void sizeToFit();

  // Drawing. drawRect draws into UIGraphicsGetCurrentContext(); its result is kept
  // until setNeedsDisplay (or a size change with UIViewContentModeRedraw).
  // setNeedsDisplayInRect redraws a part (in bounds coordinates; requests add up): the
  // kept drawing is cleared and drawn again only there, whole pixels, and drawRect
  // gets that rectangle with the context clipped to it.
  virtual void drawRect(CGRect rect);
  void setNeedsDisplay();
  void setNeedsDisplayInRect(CGRect rect);
  bool needsDisplay() const { return needsDisplay_; }
  // Runs a pending drawRect (the display pass calls it; tests may too).
  void displayIfNeeded();
  // The kept drawing of drawRect, if the view draws one.
  const std::shared_ptr<UIImage>& backingImage() const { return backing_; }
  // A view whose drawRect draws only inside its bounds and over what lies beneath
  // (text, say) may keep no drawing: the renderer calls drawRect straight into the
  // picture it makes wherever the view lands on whole pixels at the screen's scale
  // (the same pixels a kept drawing gives), else it keeps one as other views do.
  virtual bool drawsIntoTarget() const { return false; }
  // The renderer's two ways for such a view: drawRect into `context` (at the view's
  // bounds, clipped to them), or the kept drawing, made now when there is none.
  void drawIntoTarget(CGContext& context);
  const std::shared_ptr<UIImage>& keptDrawing();

  // Coordinates. nullptr stands for the window (the root of the tree).
  CGPoint convertPointToView(CGPoint point, const UIView* view) const;
  CGPoint convertPointFromView(CGPoint point, const UIView* view) const;
  CGRect convertRectToView(CGRect rect, const UIView* view) const;
  CGRect convertRectFromView(CGRect rect, const UIView* view) const;

  // Hit testing: hidden views, views with alpha below 0.01 and views that take no
  // user interaction answer nothing.
  virtual UIView* hitTest(CGPoint point, UIEvent* event);
  virtual bool pointInside(CGPoint point, UIEvent* event) const;

  // Gesture recognizers attached to this view.
  void addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer);
  void removeGestureRecognizer(const UIGestureRecognizer* recognizer);
  const std::vector<std::shared_ptr<UIGestureRecognizer>>& gestureRecognizers() const { return recognizers_; }
  virtual bool gestureRecognizerShouldBegin(UIGestureRecognizer&) { return true; }
  // Controls keep single taps for themselves: a tap recognizer of an ancestor fails.
  virtual bool isPreventingAncestorTaps() const { return false; }

  // Responder chain: the owning controller (set by the controller layer), else the superview.
  UIResponder* nextResponder() const override;
  void setOwningResponder(std::weak_ptr<UIResponder> owner) { owner_ = std::move(owner); }
  UIResponder* owningResponder() const { return owner_.lock().get(); }
  bool becomeFirstResponder() override;
  // Resigns the first responder when it is this view or inside it; with `force`
  // text inputs resign without asking their delegates.
  bool endEditing(bool force);
  static bool isForcingEndEditing();

  // Values that extensions of the view classes attach to a view (margins of an
  // enlarged hit area and the like).
  void setAssociatedValue(const std::string& key, std::any value);
  const std::any* associatedValue(const std::string& key) const;

  // What the view shows as text (labels, buttons, fields), for drivers and dumps.
  virtual std::string displayedText() const { return ""; }
  // The dynamic class name ("UILabel").
  std::string className() const;
  // "<UILabel; frame = (0 0; 100 20)>"
  std::string description() const;

  // Block animations on the clock; model values change at once.
  static void animateWithDuration(double duration, const std::function<void()>& animations);
  static void animateWithDuration(double duration, const std::function<void()>& animations,
                                  std::function<void(bool)> completion);
  static void animateWithDuration(double duration, double delay, int options, const std::function<void()>& animations,
                                  std::function<void(bool)> completion);
  static void animateWithDuration(double duration, double delay, CGFloat dampingRatio, CGFloat velocity, int options,
                                  const std::function<void()>& animations, std::function<void(bool)> completion);
  static void animateKeyframesWithDuration(double duration, double delay, int options,
                                           const std::function<void()>& animations,
                                           std::function<void(bool)> completion);
  // Inside animateKeyframesWithDuration: the changes of `animations` run over the span.
  static void addKeyframeWithRelativeStartTime(double start, double relativeDuration,
                                               const std::function<void()>& animations);
  static void setAnimationsEnabled(bool enabled);
  static bool areAnimationsEnabled();
  static void performWithoutAnimation(const std::function<void()>& actions);
  // The older begin/commit form.
  static void beginAnimations(const std::string& name);
  static void setAnimationDuration(double seconds);
  static void setAnimationDelay(double seconds);
  static void setAnimationCurve(UIViewAnimationCurve curve);
  static void setAnimationBeginsFromCurrentState(bool on);
  static void setAnimationRepeatCount(float count);
  static void setAnimationRepeatAutoreverses(bool on);
  static void setAnimationDidStopBlock(std::function<void(bool)> block);
  // With the name given to beginAnimations.
  static void setAnimationDidStopBlock(std::function<void(const std::string& animationID, bool finished)> block);
  static void commitAnimations();

  // Transitions of a view's content (UIViewAnimationOptionTransition… in `options`,
  // with a curve): what the view shows now gives way to what it shows after
  // `animations` (made at once unless UIViewAnimationOptionAllowAnimatedContent).
  // The completion runs at the end, never inside the call.
  static void transitionWithView(UIView& view, double duration, int options, const std::function<void()>& animations,
                                 std::function<void(bool)> completion);
  // `to` takes the place of `from` in from's superview (from is removed), or, with
  // UIViewAnimationOptionShowHideTransitionViews, `from` is hidden and `to` shown; the
  // superview's content transitions.
  static void transitionFromView(UIView& from, const std::shared_ptr<UIView>& to, double duration, int options,
                                 std::function<void(bool)> completion);

 protected:
  // The display pass of a whole tree (layout, then drawing), before rendering.
  friend class UIWindow;
  friend struct ViewTreePass;

 private:
  void applyAutoresizing(CGSize oldSize);
  void sizeChanged(CGSize oldSize);
  void moveToWindow(UIWindow* newWindow);
  void notifyWillMoveToWindow(UIWindow* newWindow);
  void detachSubview(const UIView* view);
  // Inserts at `index` of the subviews; the layer goes above `aboveLayer` when given,
  // else just below the next subview's layer (or on top).
  void attachSubview(const std::shared_ptr<UIView>& view, size_t index, const CALayer* aboveLayer = nullptr);
  void insertLayerAt(const UIView& view, size_t index, const CALayer* aboveLayer);
  void redrawPart(CGRect dirty);
  void drawBacking();
  struct Geometry {
    CGRect frame, bounds;
    CGPoint center;
  };
  Geometry geometry() const;
  void tellFrameObservers(const char* key, const Geometry& old);
  CGAffineTransform transformToSuperview() const;
  CGAffineTransform transformToRoot() const;

  std::shared_ptr<CALayer> layer_;
  UIView* superview_ = nullptr;  // the owner; cleared when it goes
  std::vector<std::shared_ptr<UIView>> subviews_;
  std::vector<std::shared_ptr<UIGestureRecognizer>> recognizers_;
  std::weak_ptr<UIResponder> owner_;
  std::map<std::string, std::any> associated_;
  std::shared_ptr<UIImage> backing_;
  std::optional<CGRect> dirtyRect_;  // with needsDisplay_: only this part is to be drawn
  std::vector<std::pair<uint64_t, std::shared_ptr<UIViewFrameObserver>>> frameObservers_;
  uint64_t nextFrameObserver_ = 1;
  std::optional<UIColor> tintColor_;
  long tag_ = 0;
  int autoresizingMask_ = UIViewAutoresizingNone;
  UIViewContentMode contentMode_ = UIViewContentModeScaleToFill;
  bool opaque_ = true;
  bool userInteractionEnabled_ = true;
  bool multipleTouchEnabled_ = false;
  bool exclusiveTouch_ = false;
  bool autoresizesSubviews_ = true;
  bool needsLayout_ = true;
  bool needsDisplay_ = true;
  bool drawsContent_ = true;  // until drawRect turns out not to be overridden
  CGSize blankSize_{};        // the size of the last drawing when it drew nothing
  bool inDrawRect_ = false;
};

// Schedules the combined layout and display pass on the main run loop.
void UIViewScheduleDisplayPass();
// Runs it now for every window (tests and the renderer call it).
void UIViewRunDisplayPass();
