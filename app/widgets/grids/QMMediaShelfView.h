#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/widgets/grids/QMMediaShelfTypes.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIScrollView.h"

class QMMediaCellContainer;
class QMMediaItemContainer;
class QMMessageInterceptor;

// A vertically scrolling shelf: rows of equal height (boards) carrying a fixed number
// of equal item views. The data source gives counts, geometry and views; only the
// rows in and one row below the visible area exist, the rest lives in per-identifier
// pools. A header, a footer and a view pinned above the content sit around the grid;
// with a delegate that takes moves, a long press picks an item up and drags it.
//
// Its scroll-view delegate is always its interceptor: the shelf answers did-scroll
// itself (and passes it on), every other message goes to the outer delegate.
class QMMediaShelfView : public UIScrollView, public UIScrollViewDelegate {
 public:
  static constexpr CGFloat kMinimumAccessoryHeight = 22;
  static constexpr double kDeferredEditDelay = 1.0;  // a reload or edit during a reload

  explicit QMMediaShelfView(CGRect frame);
  ~QMMediaShelfView() override;

  QMMediaShelfViewDataSource* dataSource() const { return dataSource_; }
  // Not retained.
  void setDataSource(QMMediaShelfViewDataSource* dataSource) { dataSource_ = dataSource; }
  QMMediaShelfViewDelegate* interactionDelegate() const { return interactionDelegate_; }
  // Not retained. One that takes moves enables dragging (never switched off again).
  void setInteractionDelegate(QMMediaShelfViewDelegate* delegate);
  // The outer scroll-view delegate.
  std::shared_ptr<UIScrollViewDelegate> delegate() const;
  void setDelegate(std::weak_ptr<UIScrollViewDelegate> delegate);

  bool scrollWhileDragingEnabled() const { return scrollWhileDragingEnabled_; }
  bool dragAndDropEnabled() const { return dragAndDropEnabled_; }
  bool hasInitViewData() const { return hasInitViewData_; }

  // Throws every laid-out view into the pools, reads the geometry anew and lays
  // out afresh; one that comes while a reload runs is done 1.0 s later.
  virtual void reloadData();
  void scrollToTop();
  // The row (its absolute value, at most the last) at the top, or the content's
  // bottom at the view's bottom near the end.
  void scrollToRowAtIndex(int64_t row, bool animated);

  const std::vector<std::shared_ptr<UIView>>& visibleCellViews() const;
  const std::vector<std::shared_ptr<UIView>>& visibleItemViews() const;
  std::shared_ptr<UIView> cellViewAtRow(int64_t row) const;
  std::shared_ptr<UIView> itemViewAtIndex(int64_t index) const;

  // Heights are taken as absolute values, at least 22.
  void setMediaShelfHeardView(std::shared_ptr<UIView> view, CGFloat height);
  void setMediaShelfFooterView(std::shared_ptr<UIView> view, CGFloat height);
  void setMediaShelfAboveTopView(std::shared_ptr<UIView> view, CGFloat height);
  const std::shared_ptr<UIView>& headerView() const { return headerView_; }
  const std::shared_ptr<UIView>& footerView() const { return footerView_; }
  const std::shared_ptr<UIView>& aboveTopView() const { return aboveTopView_; }
  CGFloat headerViewHeight() const { return headerViewHeight_; }
  CGFloat footerViewHeight() const { return footerViewHeight_; }
  CGFloat aboveTopViewHeight() const { return aboveTopViewHeight_; }

  std::shared_ptr<UIView> dequeueReuseableCellViewWithIdentifier(const std::string& identifier) const;
  std::shared_ptr<UIView> dequeueReuseableItemViewWithIdentifier(const std::string& identifier) const;

  // The caller has already taken the items out of (put them into) what the data
  // source answers. During a reload they are gathered and carried out 1.0 s later.
  void removeItemViewsAtIndexs(const std::set<int64_t>& indexes, bool animate);
  void insertItemViewsAtIndexs(const std::set<int64_t>& indexes, bool animate);
  void delayRemoveItemViewsOperation();
  void delayInsertItemViewsOperation();

  void layoutSubviews() override;
  void didMoveToWindow() override;
  void deviceOrientationDidChange();
  void scrollViewDidScroll(UIScrollView& scrollView) override;
  // The visible part of the content: the offset's origin, the view's size less what
  // is pulled down past the top.
  CGRect getVisibleRect() const;
  // The visible rectangle and at most one row below it.
  CGRect availableRectFromVisibleRect(CGRect visible) const;
  void resetContentSize();
  void reLayoutSubViews();
  // A drag began: tells the interaction delegate.
  void mediaShelfViewComeToEdit();

  // Geometry of the last reload.
  CGFloat cellWidth() const { return cellWidth_; }
  CGFloat cellHeight() const { return cellHeight_; }
  CGFloat itemTopMargin() const { return itemTopMargin_; }
  CGFloat itemBottonMargin() const { return itemBottonMargin_; }
  CGFloat contentSizeHeight() const { return contentSizeHeight_; }
  int64_t numberOfCells() const { return numberOfCells_; }

  QMMediaItemContainer& itemContainerView() const { return *itemContainerView_; }
  QMMediaCellContainer& cellContainerView() const { return *cellContainerView_; }
  const std::set<int64_t>& itemIndexsToBeRemove() const { return itemIndexsToBeRemove_; }

 private:
  void placeAccessory(std::shared_ptr<UIView>& slot, std::shared_ptr<UIView> view);
  void updateTopInset();
  void observeOrientation(bool on);
  std::weak_ptr<QMMediaShelfView> weakSelf();

  QMMediaShelfViewDataSource* dataSource_ = nullptr;
  QMMediaShelfViewDelegate* interactionDelegate_ = nullptr;
  std::shared_ptr<QMMessageInterceptor> delegateInterceptor_;
  std::shared_ptr<QMMediaItemContainer> itemContainerView_;
  std::shared_ptr<QMMediaCellContainer> cellContainerView_;
  bool hasInitViewData_ = false;
  bool isReloadingDate_ = false;
  std::shared_ptr<UIView> headerView_, footerView_, aboveTopView_;
  CGFloat headerViewHeight_ = 0, footerViewHeight_ = 0, aboveTopViewHeight_ = 0;
  bool scrollWhileDragingEnabled_ = true;
  bool dragAndDropEnabled_ = false;
  bool autoRotateEnabled_ = false;
  CGFloat cellWidth_ = 0, cellHeight_ = 0;
  CGFloat itemTopMargin_ = 0, itemBottonMargin_ = 0, itemHorizontalMargin_ = 0;
  int64_t numberOfItemsInCell_ = 0;
  CGFloat contentSizeHeight_ = 0;
  int64_t numberOfCells_ = 0;
  bool removeAnimateEnabled_ = false;
  bool insertAnimateEnabled_ = false;
  std::set<int64_t> itemIndexsToBeRemove_;
  std::set<int64_t> itemIndexsToBeInsert_;
  NSNotificationCenter::ObserverToken orientationObserver_;
};
