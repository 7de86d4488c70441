#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/widgets/PopoverView.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIViewController.h"

class PopoverController;
class PopoverTouchView;
class UIWindow;

// Both operations are optional.
class PopoverControllerDelegate {
 public:
  virtual ~PopoverControllerDelegate() = default;
  // The bubble has been removed.
  virtual void popoverControllerDidDismissPopover(PopoverController&) {}
  // Another popover has just been presented while `visible` exists; the delegate
  // decides whether to dismiss it (the controller does nothing by itself).
  virtual void presentedNewPopoverController(PopoverController& newController, PopoverController& visible) {
    (void)newController;
    (void)visible;
  }
};

// A popover for phones: another controller's view in a bubble with a small arrow,
// next to a point or a rectangle of any view, over the whole screen (on the first
// subview of the application's first window); a touch outside the bubble closes it
// with a 0.2 s fade. Beyond the platform's popover it draws tints, has a
// borderless style with its own corner radius and a smaller arrow, a style without
// arrow, views through which touches pass, and a height limit of 345 points on
// phones. Made with create(); owners call removeObserverForContentViewContrller
// before they let it go.
class PopoverController : public UIViewController {
  struct Passkey {};

 public:
  static constexpr const char* PopoverPresentedNotification = "PopoverPresentedNotification";
  static constexpr double kFadeDuration = 0.2;
  static constexpr CGFloat kPhoneMaxHeight = 345;
  static constexpr CGFloat kScreenMargin = 10;

  // initWithContentViewController:
  static std::shared_ptr<PopoverController> create(std::shared_ptr<UIViewController> contentViewController);
  PopoverController(Passkey, std::shared_ptr<UIViewController> contentViewController);
  ~PopoverController() override;

  void addObservers();
  void removeObserverForContentViewContrller();

  int tint() const;
  void setTint(int tint);
  CGSize popoverContentSize() const { return contentSize_; }
  void setPopoverContentSize(CGSize size);
  bool noBorder() const { return noBorder_; }
  void setNoBorder(bool noBorder);
  bool noTriangle() const { return noTriangle_; }
  void setNoTriangle(bool noTriangle);
  const std::vector<std::shared_ptr<UIView>>& passthroughViews() const { return passthroughViews_; }
  void setPassthroughViews(std::vector<std::shared_ptr<UIView>> views);

  // Places the controller's view over the parent view and the bubble at its best place.
  void setupView();
  void loadView() override;
  void viewDidLoad() override;
  bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const override {
    return orientation == UIInterfaceOrientationPortrait;
  }
  bool shouldAutorotate() const override { return true; }
  unsigned supportedInterfaceOrientations() const override { return UIInterfaceOrientationMaskPortrait; }

  CGFloat parentWidth() const;
  CGFloat parentHeight() const;

  void presentPopoverFromRect(CGRect rect, const std::shared_ptr<UIView>& inView, int directions, bool animated);
  // Library/private_document of the app home.
  static std::string dataPathFile();
  // The bubble always fades in; `animated` is not consulted.
  void presentPopoverFromPoint(CGPoint point, const std::shared_ptr<UIView>& inView, int directions, bool animated);
  // The anchor on a view's frame for the bubble's current arrow: the middle of the
  // edge facing the bubble. Before the bubble has been placed once, the frame's centre.
  CGPoint originFromView(const UIView& view) const;
  // Before the bubble's first placement it is placed once from the view's centre
  // to find its arrow, then presented from that arrow's edge.
  void presentPopoverFromView(const std::shared_ptr<UIView>& fromView, const std::shared_ptr<UIView>& inView,
                              int directions, bool animated);
  void dismissPopover();
  void dismissPopoverAnimated(bool animated);
  void willPresentNewPopover(const NSNotification& notification);
  // The placement (the view is not consulted); the bubble's frame, or the zero
  // rectangle without an in view.
  CGRect bestArrowDirectionAndFrameFromView(UIView* view);
  bool isPopoverVisible() const;

  std::shared_ptr<PopoverControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<PopoverControllerDelegate> delegate) { delegate_ = std::move(delegate); }
  CGPoint origin() const { return origin_; }
  void setOrigin(CGPoint origin) { origin_ = origin; }
  int arrowDirection() const { return arrowDirection_; }
  const std::shared_ptr<UIViewController>& contentViewController() const { return contentViewController_; }
  const std::shared_ptr<PopoverView>& contentView() const { return popoverView_; }
  void setContentView(std::shared_ptr<PopoverView> view);
  PopoverTouchView& touchView() const { return *touchView_; }

 private:
  void build();

  std::shared_ptr<PopoverTouchView> touchView_;
  std::shared_ptr<PopoverView> popoverView_;
  std::shared_ptr<UIViewController> contentViewController_;
  std::shared_ptr<UIWindow> window_;
  std::shared_ptr<UIView> parentView_;
  std::shared_ptr<UIView> fromView_;
  std::shared_ptr<UIView> inView_;
  CGPoint fromPoint_;
  CGRect fromRect_;
  std::vector<std::shared_ptr<UIView>> passthroughViews_;
  bool noBorder_ = false;
  bool noTriangle_ = false;
  int arrowDirection_ = PopoverArrowDirectionAny;
  std::weak_ptr<PopoverControllerDelegate> delegate_;
  CGSize contentSize_;
  CGPoint origin_;
  bool fading_ = false;
};
