#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "app/widgets/grids/QMMediaShelfTypes.h"

class NSTimer;
class UIGestureRecognizer;
class UILongPressGestureRecognizer;

// The sizes of the items of a row: the rule the shelf lays out by. `valid` is false
// when the data source's geometry does not fit (then width and height may be 0).
struct QMMediaItemGeometry {
  int64_t itemsInCell = 1;
  CGFloat width = 0;
  CGFloat height = 0;
  CGFloat spacing = 0;
  bool valid = false;
};

// The shelf's layer of item views, above the boards: only items of the rows that meet
// the available rectangle exist. It also holds the editing: a long press picks an
// item up, the others make room slot by slot, the shelf scrolls at its edges, and
// removals and insertions animate in two phases.
class QMMediaItemContainer : public UIView {
 public:
  static constexpr double kGrowDuration = 0.15;
  static constexpr double kDropDuration = 0.3;
  static constexpr double kMoveDuration = 0.3;
  static constexpr CGFloat kPickUpScale = 1.2;
  static constexpr CGFloat kEdgeBand = 40;
  static constexpr double kMinimumScrollInterval = 0.0005;

  explicit QMMediaItemContainer(CGRect frame);
  ~QMMediaItemContainer() override;

  static QMMediaItemGeometry itemGeometry(int64_t itemsInCell, CGFloat cellWidth, CGFloat horizontalMargin,
                                          CGFloat itemWidth, CGFloat cellHeight, CGFloat topMargin,
                                          CGFloat bottomMargin);
  // The longest and shortest intervals of the edge scrolling for a centre `d` points
  // below the visible top of a rectangle `height` high; 0 when no scrolling.
  static double edgeScrollInterval(CGFloat d, CGFloat height, bool* up);

  QMMediaShelfView* parentMediaShelfView() const { return parent_; }
  void setParentMediaShelfView(QMMediaShelfView* shelf) { parent_ = shelf; }
  int64_t firstVisibleRow() const { return firstVisibleRow_; }
  int64_t lastVisibleRow() const { return lastVisibleRow_; }
  const std::vector<std::shared_ptr<UIView>>& visibleItemViews() const { return visibleItemViews_; }
  const QMMediaReusePool& reuseableItemViews() const { return pool_; }
  int64_t numOfItemsInCell() const { return numOfItemsInCell_; }

  // Editing state.
  const std::shared_ptr<UIView>& dragView() const { return dragView_; }
  ItemViewPostion pickUpPosition() const { return pickUpPosition_; }
  bool isDragViewPickedUp() const { return isDragViewPickedUp_; }
  bool isItemsMoving() const { return isItemsMoving_; }
  const std::shared_ptr<NSTimer>& scrollTimer() const { return scrollTimer_; }
  bool isRemoving() const { return isRemoving_; }

  std::shared_ptr<UIView> itemAtIndex(int64_t index) const;
  std::shared_ptr<UIView> dequeueReuseableItemViewWithIdentifier(const std::string& identifier) const;
  void resetContainerView();
  void layoutSubviewsWithAvailableRect(CGRect available, CGRect visible);
  void calculateLayout();
  CGRect itemViewRectAtItemViewPosition(ItemViewPostion position) const;
  ItemViewPostion convertToItemViewPositionFromIndex(int64_t index) const;
  int64_t convertToIndexFromVisibleItemViewIndex(int64_t listPosition) const;
  int64_t converToIndexOfVisibleItemViewsFromItemViewPosition(ItemViewPostion position) const;
  int64_t converToIndexOfVisibleItemViewsFromIndex(int64_t index) const;
  bool isItemViewPositionVisible(ItemViewPostion position) const;
  CGRect itemViewRectAtPoint(CGPoint point) const;
  std::shared_ptr<UIView> itemViewAtPoint(CGPoint point) const;

  // Editing.
  void removeItemsAtIndexs(const std::set<int64_t>& indexes, bool animate);
  void insertItemsAtIndexs(const std::set<int64_t>& indexes, bool animate);
  CGRect itemViewEffectiveRectAtItemViewPosition(ItemViewPostion position) const;
  ItemViewPostion itemViewPositionAtPoint(CGPoint point) const;
  void handleLongPressGesture(UIGestureRecognizer& recognizer);
  void stopScrollTimer();
  void scrollIfNecessary();
  bool canScroll(bool up) const;
  void dragScroll(bool up);
  void moveItemsIfNecessary();
  void moveItemView(UIView& view, int64_t steps);
  void animateItemViewToItemViewPostion(ItemViewPostion position, CGRect rect);

 private:
  enum AddType { kAppend = 0, kPrepend = 1 };
  enum RemoveType { kFirst = 0, kLast = 1 };
  void addItemViewAtItemViewPosition(ItemViewPostion position, AddType type);
  std::shared_ptr<UIView> addItemViewAsSubviewWithItemViewPostion(ItemViewPostion position);
  void removeItemViewWithType(RemoveType type);
  void addRow(int64_t row, bool prepend, int64_t itemCount);
  void removeRow(int64_t row, bool fromEnd, int64_t itemCount);
  std::set<int64_t> notEditableIndexes() const;
  int64_t itemCount() const;
  CGFloat horizontalMargin() const;
  CGFloat topMargin() const;
  CGFloat shelfCellHeight() const;
  void beginDrag(CGPoint point);
  void endDrag();

  QMMediaShelfView* parent_ = nullptr;
  CGRect visibleRect_;
  int64_t firstVisibleRow_ = -1;
  int64_t lastVisibleRow_ = -1;
  std::vector<std::shared_ptr<UIView>> visibleItemViews_;
  QMMediaReusePool pool_;
  int64_t numOfItemsInCell_ = 1;
  CGFloat itemViewWidth_ = 0, itemViewHeight_ = 0, itemViewSpacingWidth_ = 0;
  std::shared_ptr<UILongPressGestureRecognizer> longPress_;

  std::shared_ptr<UIView> dragView_;
  CGRect pickUpRect_;
  ItemViewPostion pickUpPosition_;
  bool isDragViewPickedUp_ = false;
  bool isDragViewRemovedFromVisibleItemViews_ = false;
  bool isItemsMoving_ = false;
  std::shared_ptr<NSTimer> scrollTimer_;
  std::set<int64_t> indexsOfItemViewToBeRemoved_;
  std::set<int64_t> indexsOfItemViewNotShown_;
  std::vector<std::shared_ptr<UIView>> tempVisibleItemViewCollector_;
  bool isRemoving_ = false;
};
