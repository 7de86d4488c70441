#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UIViewController.h"

class CADisplayLink;
class UIGestureRecognizer;
class UIPageViewController;
class UIPanGestureRecognizer;
class UITapGestureRecognizer;
namespace ui_internal {
class PageCurlView;
}

enum UIPageViewControllerTransitionStyle {
  UIPageViewControllerTransitionStylePageCurl,
  UIPageViewControllerTransitionStyleScroll,
};
enum UIPageViewControllerNavigationOrientation {
  UIPageViewControllerNavigationOrientationHorizontal,
  UIPageViewControllerNavigationOrientationVertical,
};
enum UIPageViewControllerNavigationDirection {
  UIPageViewControllerNavigationDirectionForward,
  UIPageViewControllerNavigationDirectionReverse,
};
// Where the pages are bound: at the leading edge (one page, the spine at its left or
// top), in the middle (two pages side by side) or at the trailing edge.
enum UIPageViewControllerSpineLocation {
  UIPageViewControllerSpineLocationNone = 0,
  UIPageViewControllerSpineLocationMin = 1,
  UIPageViewControllerSpineLocationMid = 2,
  UIPageViewControllerSpineLocationMax = 3,
};

// Options at creation: the spine location (a UIPageViewControllerSpineLocation, page
// curl only) and the space between pages (points, scroll only).
inline constexpr const char* UIPageViewControllerOptionSpineLocationKey = "UIPageViewControllerOptionSpineLocationKey";
inline constexpr const char* UIPageViewControllerOptionInterPageSpacingKey =
    "UIPageViewControllerOptionInterPageSpacingKey";
using UIPageViewControllerOptions = std::map<std::string, double>;

// The pages around a page; nullptr: there is none (the turn does not start).
class UIPageViewControllerDataSource {
 public:
  virtual ~UIPageViewControllerDataSource() = default;
  virtual std::shared_ptr<UIViewController> viewControllerBeforeViewController(UIPageViewController&,
                                                                               UIViewController&) = 0;
  virtual std::shared_ptr<UIViewController> viewControllerAfterViewController(UIPageViewController&,
                                                                              UIViewController&) = 0;
};

// Every operation is optional.
class UIPageViewControllerDelegate {
 public:
  virtual ~UIPageViewControllerDelegate() = default;
  // A turn by the user's gesture starts towards these pages.
  virtual void willTransitionToViewControllers(UIPageViewController&,
                                               const std::vector<std::shared_ptr<UIViewController>>& pending) {
    (void)pending;
  }
  // A turn by the user's gesture has ended: `completed` when the new pages stay,
  // false when the pages fell back; `previousViewControllers` were shown before it.
  virtual void didFinishAnimating(UIPageViewController&, bool finished,
                                  const std::vector<std::shared_ptr<UIViewController>>& previousViewControllers,
                                  bool completed) {
    (void)finished;
    (void)previousViewControllers;
    (void)completed;
  }
  // Asked once the view is first laid out and whenever the interface turns; the
  // answer becomes the spine location (the middle makes the pages double-sided).
  // Controllers set from inside the answer are shown with the new spine, at once.
  virtual std::optional<UIPageViewControllerSpineLocation> spineLocationForInterfaceOrientation(
      UIPageViewController&, UIInterfaceOrientation) {
    return std::nullopt;
  }
};

// Pages of view controllers that the user turns one (or one spread) at a time, asking
// the data source for the page before or after. The page-curl style turns the page
// over its spine (a spread of two pages with the spine in the middle); the scroll style
// slides the pages along the navigation orientation.
//
// A pan along the navigation orientation turns with the finger: the progress is the
// finger's travel over the page's width, and on release the turn completes when it
// is past half way or flicked on (faster than kFlickVelocity), else falls back; a tap
// in the leading half turns back, in the trailing half forward, over kTurnDuration.
// Both recognizers are `gestureRecognizers()` (page curl): their owner may move them
// to another view and gate them as their delegate. Turns run on the clock frame by
// frame (a display link in the common run-loop modes), so every run shows the same
// pictures; the pages' views are told appearance as they come and go.
class UIPageViewController : public UIViewController {
 public:
  static constexpr double kTurnDuration = 0.4;
  static constexpr double kFlickVelocity = 300;  // points per second

  UIPageViewController(UIPageViewControllerTransitionStyle style, UIPageViewControllerNavigationOrientation orientation,
                       const UIPageViewControllerOptions& options = {});
  ~UIPageViewController() override;

  UIPageViewControllerTransitionStyle transitionStyle() const { return style_; }
  UIPageViewControllerNavigationOrientation navigationOrientation() const { return orientation_; }
  UIPageViewControllerSpineLocation spineLocation() const { return spine_; }
  // Page curl: the back of a turning page is the next page (the middle spine always).
  bool isDoubleSided() const { return doubleSided_; }
  void setDoubleSided(bool doubleSided);
  CGFloat interPageSpacing() const { return spacing_; }

  std::shared_ptr<UIPageViewControllerDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(std::weak_ptr<UIPageViewControllerDataSource> source) { dataSource_ = std::move(source); }
  std::shared_ptr<UIPageViewControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<UIPageViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }

  // The pages shown: two with the middle spine, else one.
  const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return controllers_; }
  // Shows these pages, turned to in the direction when animated; the completion runs
  // when they show (false when a later change cut the turn short). Too few pages for
  // the spine are refused with a warning.
  void setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers,
                          UIPageViewControllerNavigationDirection direction, bool animated,
                          std::function<void(bool)> completion = {});

  // The pan and the tap that turn the pages (page curl; none for the scroll style).
  std::vector<std::shared_ptr<UIGestureRecognizer>> gestureRecognizers() const;

  // A turn is under way (by a finger or on the clock), and how far it has come (0 to 1).
  bool isTurning() const { return turn_ != nullptr; }
  double turnProgress() const;

  void loadView() override;
  void viewDidLayoutSubviews() override;
  void willRotateToInterfaceOrientation(UIInterfaceOrientation orientation, double duration) override;

 private:
  struct Turn;
  using Pages = std::vector<std::shared_ptr<UIViewController>>;

  size_t pagesShown() const;
  CGRect pageFrame(size_t index) const;
  CGFloat pageExtent() const;  // of one page along the navigation orientation
  bool forwardIsPositive() const;
  void askSpineLocation(UIInterfaceOrientation orientation);
  void show(Pages pages);
  void place(UIViewController& page, size_t index);
  void adopt(const std::shared_ptr<UIViewController>& page);
  void release(const std::shared_ptr<UIViewController>& page);
  // Starts a turn (the data source gives the pages unless `to` is given, with `back`
  // on the back of the turning page); false when there is nothing to turn to.
  bool beginTurn(UIPageViewControllerNavigationDirection direction, bool byGesture, Pages to = {},
                 std::shared_ptr<UIViewController> back = nullptr);
  void setTurnProgress(double progress);
  void animateTurn(double to, double duration);
  void finishTurn(bool completed);
  void handlePan();
  void handleTap();

  UIPageViewControllerTransitionStyle style_;
  UIPageViewControllerNavigationOrientation orientation_;
  UIPageViewControllerSpineLocation spine_ = UIPageViewControllerSpineLocationMin;
  bool doubleSided_ = false;
  CGFloat spacing_ = 0;
  std::weak_ptr<UIPageViewControllerDataSource> dataSource_;
  std::weak_ptr<UIPageViewControllerDelegate> delegate_;
  Pages controllers_;
  std::shared_ptr<UIPanGestureRecognizer> pan_;
  std::shared_ptr<UITapGestureRecognizer> tap_;
  std::unique_ptr<Turn> turn_;
  bool askedSpine_ = false;
  bool askingSpine_ = false;
  // Pages set from inside the spine query, shown once the new spine applies.
  std::optional<Pages> deferredPages_;
  std::vector<std::function<void(bool)>> deferredCompletions_;
};
