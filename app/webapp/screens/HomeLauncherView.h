#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <optional>

#include "app/webapp/screens/HomeLauncherGrid.h"
#include "app/widgets/View.h"
#include "platform/core/Json.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIScrollView.h"

class BadgeView;
class HomeLauncherItem;
class HomeLauncherView;
class NSTimer;
class UIButton;
class UIImageView;
class UILabel;

// Told by a tile that its close button was tapped.
class HomeLauncherItemDelegate {
 public:
  virtual ~HomeLauncherItemDelegate() = default;
  virtual void didDeleteItem(HomeLauncherItem& item) = 0;
};

// What the launcher's owner hears. The removal and the page count are optional.
class HomeLauncherViewDelegate {
 public:
  virtual ~HomeLauncherViewDelegate() = default;
  virtual void launcherViewItemSelected(HomeLauncherItem& item) = 0;
  virtual void launcherViewDidRemoveItem(HomeLauncherItem&) {}
  virtual void launcherViewPageDidChange(long page) = 0;
  virtual void launcherViewNumberOfPagesDidChange(long) {}
  virtual void launcherViewDidBeginEditing(HomeLauncherView& launcher) = 0;
  virtual void launcherViewDidEndEditing(HomeLauncherView& launcher) = 0;
};

// One tile of the launcher: a 40 × 40 picture (a resource name or a "file://"
// address), a title of up to two lines under it, a badge on the picture's corner,
// a close button in edit mode for a deletable tile, and thin separators on its
// right and bottom edges. It passes its touches on to the scroll view and so to
// the launcher. The owner keys it by `uniqueID` and hangs its data on `userInfo`.
class HomeLauncherItem : public UIControl {
 public:
  static constexpr const char* kCloseImageName = "closeButton.png";
  static constexpr CGFloat kIconSide = 40;
  static constexpr CGFloat kTitleHeight = 34;
  static constexpr CGFloat kCloseSide = 30;

  HomeLauncherItem(const std::string& title, const std::string& image, const std::string& iPadImage,
                   const std::string& target, const std::string& targetTitle, bool deletable);
  static HomeLauncherItemPtr create(const std::string& title, const std::string& image, const std::string& target,
                                    bool deletable);

  const std::string& title() const { return title_; }
  void setTitle(const std::string& title) { title_ = title; }
  const std::string& image() const { return image_; }
  void setImage(const std::string& image) { image_ = image; }
  bool deletable() const { return deletable_; }
  bool canEdit() const { return canEdit_; }
  void setCanEdit(bool on) { canEdit_ = on; }
  bool dragging() const { return dragging_; }
  void setDragging(bool on);
  bool titleBoundToBottom() const { return titleBoundToBottom_; }
  void setTitleBoundToBottom(bool on);
  bool isRetinaWithSingleImage() const { return retinaSingleImage_; }
  void setIsRetinaWithSingleImage(bool on) { retinaSingleImage_ = on; }
  const std::string& uniqueID() const { return uniqueID_; }
  void setUniqueID(const std::string& id) { uniqueID_ = id; }
  const Json& userInfo() const { return userInfo_; }
  void setUserInfo(Json info) { userInfo_ = std::move(info); }
  const std::string& controllerStr() const { return controllerStr_; }
  const std::string& controllerTitle() const { return controllerTitle_; }

  BadgeView* badge() const { return badge_.get(); }
  std::string badgeText() const;
  // A non-empty text shows a badge; an empty one removes it.
  void setBadgeText(const std::string& text);
  void setCustomBadge(std::shared_ptr<BadgeView> badge);
  UIButton* closeButton() const { return closeButton_.get(); }
  UIImageView* iconView() const { return iconView_.get(); }
  UILabel* titleLabel() const { return titleLabel_.get(); }
  std::shared_ptr<HomeLauncherItemDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<HomeLauncherItemDelegate> delegate) { delegate_ = std::move(delegate); }

  void layoutItem();
  void setCustomBackgroundColor(const UIColor& color);
  // The close button: the tile shrinks away and its delegate is told at once.
  void closeItem();

  void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
  void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
  void touchesEnded(const UITouchSet& touches, UIEvent* event) override;

 private:
  void setSplitLine();

  std::string title_;
  std::string image_;
  std::string iPadImage_;
  std::string controllerStr_;
  std::string controllerTitle_;
  bool deletable_ = false;
  bool canEdit_ = true;
  bool dragging_ = false;
  bool titleBoundToBottom_ = false;
  bool retinaSingleImage_ = false;
  std::string uniqueID_;
  Json userInfo_;
  std::shared_ptr<BadgeView> badge_;
  std::shared_ptr<UIButton> closeButton_;
  std::shared_ptr<UIView> pressMask_;
  std::shared_ptr<UIImageView> iconView_;
  std::shared_ptr<UILabel> titleLabel_;
  std::weak_ptr<HomeLauncherItemDelegate> delegate_;
};

// The launcher's scroll view: the tiles and the header; it passes every touch on
// to the launcher after its own handling.
class HomeLauncherScrollView : public UIScrollView {
 public:
  using UIScrollView::UIScrollView;
};

// The launcher's page dots, drawn by themselves: 7-point dots 17 points apart,
// centred; a tap in the left half goes one page back, elsewhere one on.
class HomeLauncherPageControl : public UIControl {
 public:
  static constexpr CGFloat kDotSide = 7;
  static constexpr CGFloat kDotPitch = 17;

  explicit HomeLauncherPageControl(CGRect frame);

  long numberOfPages() const { return numberOfPages_; }
  // Hidden below two pages; a current page past the last becomes the last.
  void setNumberOfPages(long pages);
  long currentPage() const { return currentPage_; }
  void setCurrentPage(long page);
  long maxNumberOfPages() const { return maxNumberOfPages_; }
  void setMaxNumberOfPages(long pages) { maxNumberOfPages_ = pages; }
  bool hidesForSinglePage() const { return hidesForSinglePage_; }
  void setHidesForSinglePage(bool on);
  void setInactivePageColor(const UIColor& color);
  void setActivePageColor(const UIColor& color);
  // The left edges of the dots for the control's width.
  std::vector<CGFloat> dotLefts() const;

  void drawRect(CGRect rect) override;
  void endTrackingWithTouch(UITouch* touch, UIEvent* event) override;

 private:
  long numberOfPages_ = 1;
  long currentPage_ = 0;
  long maxNumberOfPages_ = 20;
  bool hidesForSinglePage_ = false;
  UIColor inactiveColor_ = UIColor::grayColor();
  std::optional<UIColor> activeColor_;
};

// A grid of icon tiles (its settings and order in `grid()`): all in one long
// vertical page (`scrollDirection` 0) or in pages of rows × columns with page dots (1). A tap
// selects a tile (0.2 s later, the first of quick taps only); a long press on an
// editable tile enters edit mode, in which tiles show their close buttons and can
// be dragged to another slot, the grid scrolling by itself near the edges (or
// flipping pages). The owner sets the grid up, fills it (`addItem` and `reload`, or
// `setPages` in `layoutMode` 1) and keeps the order. Made with create(frame,
// showPageController); main thread.
class HomeLauncherView : public View<HomeLauncherView>,
                         public HomeLauncherItemDelegate,
                         public UIScrollViewDelegate {
 public:
  static constexpr double kSelectionDelay = 0.2;
  static constexpr double kHoldInterval = 0.3;
  static constexpr double kPageFlipInterval = 0.7;
  static constexpr double kAutoscrollInterval = 1.0 / 60;
  static constexpr CGFloat kEdgeZone = 50;
  static constexpr CGFloat kAutoscrollStep = 20;
  static constexpr long kMaxPagesForNewPage = 6;

  explicit HomeLauncherView(CGRect frame, bool showPageController = false);
  ~HomeLauncherView() override;

  // --- filling ---
  void addItem(const HomeLauncherItemPtr& item);
  void removeItem(const HomeLauncherItemPtr& item);
  void removeAllItems();
  void reload() { layoutItems(); }
  void reloadItemWithUniqueID(const std::string& uniqueID);
  void setPages(std::vector<HomeLauncherPage> pages, bool animated = false);
  void setPages(std::vector<HomeLauncherPage> pages, long immovableItems, bool animated = false);
  void layoutLauncher(bool animated = false);
  void setHeardView(const std::shared_ptr<UIView>& view, CGFloat height);
  void beginEditing();
  void endEditing();
  void scrollToPage(long page);
  void resetButtonBackGroundColor();

  // --- settings and state ---
  HomeLauncherGrid& grid() { return grid_; }
  const HomeLauncherGrid& grid() const { return grid_; }
  // Paging and sideways bounce follow the direction.
  void setScrollDirection(int64_t direction);
  bool editingAllowed() const { return editingAllowed_; }
  void setEditingAllowed(bool on) { editingAllowed_ = on; }
  bool showPageController() const { return showPageController_; }
  bool editing() const { return editing_; }
  bool isDragging() const { return dragging_; }
  const HomeLauncherItemPtr& draggingItem() const { return draggingItem_; }
  HomeLauncherScrollView* scrollView() const { return scrollView_.get(); }
  HomeLauncherPageControl* pageControl() const { return pageControl_.get(); }
  std::shared_ptr<HomeLauncherViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<HomeLauncherViewDelegate> delegate) { delegate_ = std::move(delegate); }
  bool autoscrolling() const { return autoscrollTimer_ != nullptr; }

  // --- tile events and touches ---
  void itemTouchedDown(HomeLauncherItem& item);
  void itemTouchedUpInside(HomeLauncherItem& item);
  void itemTouchedUpOutside(HomeLauncherItem& item);
  void itemTouchCancelled(HomeLauncherItem& item);
  void didDeleteItem(HomeLauncherItem& item) override;
  void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
  void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
  void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
  void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;
  void scrollViewDidEndDragging(UIScrollView& scrollView, bool decelerate) override;
  void scrollViewDidScroll(UIScrollView& scrollView) override;
  void layoutSubviews() override;

  // One drag step to `point` (scroll-view coordinates) with the finger at `inLauncher`.
  void dragTo(CGPoint point, CGPoint inLauncher);
  // The touch that started at `point` (scroll-view coordinates).
  void beginTouchAt(CGPoint point);
  void endDrag();
  void itemHoldTimerFired(const HomeLauncherItemPtr& item);

 private:
  void layoutItems();
  void placeChrome();
  void maybeAutoscroll(CGPoint inLauncher);
  void autoscrollTimerFired();
  void stopAutoscroll();
  void maybeFlipPage(CGFloat centreX);
  void movePages(bool right);
  void stopTimers();
  void deliverSelection(const HomeLauncherItemPtr& item, NSTimer* timer);
  void sendPageCount();
  HomeLauncherItemPtr shared(HomeLauncherItem& item) const;
  void didCreate() override;

  HomeLauncherGrid grid_;
  bool editingAllowed_ = true;
  bool showPageController_ = false;
  bool editing_ = false;
  bool dragging_ = false;
  bool itemsAdded_ = false;
  CGFloat headerHeight_ = 0;
  HomeLauncherItemPtr draggingItem_;
  std::shared_ptr<NSTimer> itemHoldTimer_;
  std::shared_ptr<NSTimer> movePagesTimer_;
  std::shared_ptr<NSTimer> autoscrollTimer_;
  std::vector<std::shared_ptr<NSTimer>> pendingSelections_;
  CGPoint touchStart_{};
  CGPoint dragStartCentre_{};
  long touchStartPage_ = 0;
  float autoscrollStep_ = 0;
  std::shared_ptr<HomeLauncherScrollView> scrollView_;
  std::shared_ptr<HomeLauncherPageControl> pageControl_;
  std::shared_ptr<UIView> headerView_;
  std::weak_ptr<HomeLauncherViewDelegate> delegate_;
};
