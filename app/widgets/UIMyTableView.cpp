#include "app/widgets/UIMyTableView.h"

#include <algorithm>

#include "app/widgets/MyTableRefreshView.h"
#include "app/widgets/UIMyTableViewRelay.h"
#include "platform/ui/TableRowChanges.h"
#include "platform/core/DeviceProfile.h"

std::shared_ptr<UIMyTableView> UIMyTableView::create(CGRect frame) { return create(frame, 0); }

std::shared_ptr<UIMyTableView> UIMyTableView::create(CGRect frame, int64_t tableViewStyle) {
  auto view = std::make_shared<UIMyTableView>(Passkey{}, frame, tableViewStyle);
  view->createTable();
  return view;
}

UIMyTableView::UIMyTableView(Passkey, CGRect frame, int64_t tableViewStyle)
    : UIView(frame), relay_(std::make_shared<UIMyTableViewRelay>(*this)), tableViewStyle_(tableViewStyle) {
  setBackgroundColor(UIColor::clearColor());
}

UIMyTableView::~UIMyTableView() {
  if (tableView_) {
    tableView_->setDataSource({});
    tableView_->setDelegate({});
  }
}

void UIMyTableView::createTable() {
  if (tableView_) return;
  tableView_ = std::make_shared<UITableView>(bounds(),
                                             tableViewStyle_ == 1 ? UITableViewStyleGrouped : UITableViewStylePlain);
  tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  tableView_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(relay_));
  tableView_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(relay_));
  setExtraCellLineHidden(*tableView_);
  tableView_->setBackgroundColor(UIColor::clearColor());
  addSubview(tableView_);
}

void UIMyTableView::setExtraCellLineHidden(UITableView& table) {
  auto header = std::make_shared<UIView>();
  header->setBackgroundColor(UIColor::clearColor());
  auto footer = std::make_shared<UIView>();
  footer->setBackgroundColor(UIColor::clearColor());
  table.setTableHeaderView(header);
  table.setTableFooterView(footer);
}

void UIMyTableView::layoutSubviews() { initReshView(); }

void UIMyTableView::initReshView() {
  const CGFloat width = tableView_->bounds().size.width;
  const bool wantsDown = refreshViewType_ == kPullDownOnly || refreshViewType_ == kBoth;
  const bool wantsUp = refreshViewType_ == kPullUpOnly || refreshViewType_ == kBoth;
  if (wantsDown && !pushDownRefreshView_) {
    pushDownRefreshView_ = std::make_shared<MyTableRefreshView>(CGRectMake(0, -refreshViewHeight_, width,
                                                                           refreshViewHeight_));
    pushDownRefreshView_->setDelegate(std::static_pointer_cast<MyTableRefreshViewDelegate>(relay_));
    pushDownRefreshView_->setPullType(PullRefreshView::kPullDown);
    if (tableHeardView_ && tableHeardView_->superview() == tableView_.get())
      tableView_->insertSubviewBelow(pushDownRefreshView_, tableHeardView_.get());
    else
      tableView_->addSubview(pushDownRefreshView_);
    pushDownRefreshView_->setAutotriggerRefresh(false);
    pushDownRefreshView_->setShowLastUpdateTime(false);
    pushDownRefreshView_->setTopInset(topInsetHeight_);
    pushDownRefreshView_->setHidden(true);
  }
  if (wantsUp && !pushUpRefreshView_) {
    pushUpRefreshView_ = std::make_shared<MyTableRefreshView>(CGRectMake(0, tableView_->bounds().size.height, width,
                                                                         refreshViewHeight_));
    pushUpRefreshView_->setDelegate(std::static_pointer_cast<MyTableRefreshViewDelegate>(relay_));
    pushUpRefreshView_->setPullType(PullRefreshView::kPullUp);
    pushUpRefreshView_->setShowLastUpdateTime(false);
    pushUpRefreshView_->setTopInset(topInsetHeight_);
    tableView_->addSubview(pushUpRefreshView_);
    pushUpRefreshView_->setHidden(true);
  }
}

void UIMyTableView::layoutReshView() {
  if ((refreshViewType_ != kPullUpOnly && refreshViewType_ != kBoth) || !pushUpRefreshView_) return;
  const CGFloat y = std::max(tableView_->contentSize().height, tableView_->bounds().size.height);
  pushUpRefreshView_->setFrame(CGRectMake(0, y, tableView_->bounds().size.width, refreshViewHeight_));
}

void UIMyTableView::reloadData() {
  tableView_->reloadData();
  layoutReshView();
  doneLoadingTableViewData();
}

void UIMyTableView::loadDataSucceedInSection(int64_t section) {
  if (section < 0 || section >= tableView_->numberOfSections()) return;
  tableView_->reloadSections({section}, UITableViewRowAnimationNone);
}

void UIMyTableView::reSetRefreshViewStateAfterLoadData() { loadDataFaild(); }

void UIMyTableView::loadDataSucceed() {
  tableView_->reloadData();
  layoutReshView();
  isUpdating_ = false;
  hasLoadAllData_ = false;
  doneLoadingTableViewData();
}

void UIMyTableView::loadDataSucceed(const std::vector<NSIndexPath>& redrawn) {
  if (!redrawn.empty()) tableView_->reloadRowsAtIndexPaths(redrawn, UITableViewRowAnimationNone);
  layoutReshView();
  isUpdating_ = false;
  hasLoadAllData_ = false;
  doneLoadingTableViewData();
}

void UIMyTableView::applyRowChanges(const TableRowChanges& changes) {
  changes.applyTo(*tableView_);
  layoutReshView();
  doneLoadingTableViewData();
}

void UIMyTableView::loadDataFaild() {
  isUpdating_ = false;
  hasLoadAllData_ = false;
  layoutReshView();
  doneLoadingTableViewData();
}

void UIMyTableView::doneLoadingTableViewData() {
  if (pushDownRefreshView_) pushDownRefreshView_->refreshScrollViewDataSourceDidFinishedLoading(*tableView_);
  if (pushUpRefreshView_) pushUpRefreshView_->refreshScrollViewDataSourceDidFinishedLoading(*tableView_);
  if (pullDownRefreshAutomatic_) {
    pullDownRefreshAutomatic_ = false;
    if (pushDownRefreshEnabled_ && pushDownRefreshView_) pushDownRefreshView_->setAutoDraggingRefresh(false);
  }
}

void UIMyTableView::setBothHidden(bool hidden) {
  if (pushDownRefreshView_) pushDownRefreshView_->setHidden(hidden);
  if (pushUpRefreshView_) pushUpRefreshView_->setHidden(hidden);
}

void UIMyTableView::hasLoadAll() {
  hasLoadAllData_ = true;
  setBothHidden(true);
}

void UIMyTableView::pullDownRefreshAutomatic(bool animated) {
  if (hasLoadAllData_ || !pushDownRefreshEnabled_ || (refreshViewType_ == kBoth && isUpdating_)) return;
  if (!pushDownRefreshView_) return;  // no pull-down strip to start
  pushDownRefreshView_->setAutoDraggingRefresh(true);
  pushDownRefreshView_->setHidden(false);
  pullDownRefreshAutomatic_ = true;
  tableView_->setContentOffset(CGPointMake(0, -(refreshViewHeight_ + 10 + heardViewHeight_)), animated);
}

void UIMyTableView::setEditing(bool editing, bool animated) {
  editingStatus_ = editing;
  tableView_->setEditing(editing, animated);
}

void UIMyTableView::setTableHeardView(std::shared_ptr<UIView> view, double height) {
  tableHeardView_ = std::move(view);
  heardViewHeight_ = height;
  topInsetHeight_ = inforViewHeight_ + heardViewHeight_;
  if (tableHeardView_) {
    tableHeardView_->setFrame(CGRectMake(0, -topInsetHeight_, tableView_->bounds().size.width, height));
    tableHeardView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    if (!tableHeardView_->superview()) tableView_->addSubview(tableHeardView_);
  }
  tableView_->setContentInset(UIEdgeInsetsMake(topInsetHeight_, 0, 0, 0));
  tableView_->setScrollIndicatorInsets(UIEdgeInsetsMake(topInsetHeight_, 0, 0, 0));
  tableView_->setContentOffset(CGPointMake(0, -topInsetHeight_));
  if (pushDownRefreshView_) pushDownRefreshView_->setTopInset(topInsetHeight_);
  if (pushUpRefreshView_) pushUpRefreshView_->setTopInset(topInsetHeight_);
}

void UIMyTableView::setTableInforView(std::shared_ptr<UIView> view, double height) {
  if (!view || (tableInforView_ && tableInforView_->isInViewTree())) return;
  tableInforView_ = std::move(view);
  inforViewHeight_ = height;
  topInsetHeight_ = inforViewHeight_ + heardViewHeight_;
  const CGFloat width = tableView_->bounds().size.width;
  tableInforView_->setFrame(CGRectMake(0, -height, width, height));
  tableInforView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  tableView_->addSubview(tableInforView_);
  if (tableHeardView_) tableHeardView_->setFrame(CGRectMake(0, -topInsetHeight_, width, heardViewHeight_));
  tableView_->setContentInset(UIEdgeInsetsMake(topInsetHeight_, 0, 0, 0));
  tableView_->setContentOffset(CGPointMake(0, -topInsetHeight_));
}

void UIMyTableView::scrollToTopWithAnimationSet(bool animated) {
  tableView_->setContentOffset(CGPointMake(0, -topInsetHeight_), animated);
}

std::vector<std::shared_ptr<UITableViewCell>> UIMyTableView::visibleCells() { return tableView_->visibleCells(); }

void UIMyTableView::setTag(long tag) {
  UIView::setTag(tag);
  tableView_->setTag(tag);
}

void UIMyTableView::deleteRowsAtIndexPaths(const std::vector<NSIndexPath>& paths, UITableViewRowAnimation animation) {
  tableView_->beginUpdates();
  tableView_->deleteRowsAtIndexPaths(paths, animation);
  tableView_->endUpdates();
  tableView_->reloadData();
}

void UIMyTableView::didSelectedAccessoryButtonInCellAtIndexPath(const NSIndexPath& indexPath) {
  if (auto d = delegate()) d->didSelectedAccessoryButtonInCellAtIndexPath(*tableView_, indexPath);
}

// --- Scrolling --------------------------------------------------------------------

void UIMyTableView::scrollViewWillBeginDragging(UIScrollView&) {
  if (!hasLoadAllData_ && !(refreshViewType_ == kBoth && isUpdating_)) {
    if (pushDownRefreshEnabled_ && pushDownRefreshView_) pushDownRefreshView_->setHidden(false);
    if (pushUpRefreshEnabled_ && pushUpRefreshView_) pushUpRefreshView_->setHidden(false);
  }
  if (auto d = delegate()) d->TableViewWillBeginDragging(*tableView_);
}

void UIMyTableView::pinHeaderViews(double y) {
  if (tableHeardView_ && y <= -topInsetHeight_) {
    CGRect f = tableHeardView_->frame();
    f.origin.y = y;
    tableHeardView_->setFrame(f);
  }
  if (y >= -(inforViewHeight_ + heardViewHeight_)) {
    if (tableHeardView_) {
      CGRect f = tableHeardView_->frame();
      f.origin.y = y;
      tableHeardView_->setFrame(f);
    }
    if (tableInforView_) {
      CGRect f = tableInforView_->frame();
      f.origin.y = y + (tableHeardView_ ? tableHeardView_->frame().size.height : 0);
      tableInforView_->setFrame(f);
    }
  } else if (tableInforView_ && tableInforView_->frame().origin.y != -inforViewHeight_) {
    CGRect f = tableInforView_->frame();
    f.origin.y = -inforViewHeight_;
    tableInforView_->setFrame(f);
  }
}

MyTableRefreshView* UIMyTableView::stripFor(double y) {
  if (y <= -topInsetHeight_) return pushDownRefreshEnabled_ ? pushDownRefreshView_.get() : nullptr;
  auto d = delegate();
  if (d && d->DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(*tableView_)) return nullptr;
  return pushUpRefreshEnabled_ ? pushUpRefreshView_.get() : nullptr;
}

void UIMyTableView::scrollViewDidScroll(UIScrollView& s) {
  if (auto d = delegate()) d->TableViewDidScroll(*tableView_);
  const CGPoint offset = s.contentOffset();
  if (DeviceProfile::current().systemMajorVersion() >= 7 && !s.isDragging() && !s.isDecelerating() &&
      !pullDownRefreshAutomatic_ && offset.y < -topInsetHeight_) {
    s.setContentOffset(CGPointMake(offset.x, -topInsetHeight_));
    return;
  }
  pinHeaderViews(offset.y);
  if (hasLoadAllData_) return;
  if (MyTableRefreshView* strip = stripFor(offset.y)) strip->refreshScrollViewDidScroll(s);
}

void UIMyTableView::scrollViewDidEndDragging(UIScrollView& s, bool) {
  if (hasLoadAllData_) return;
  if (MyTableRefreshView* strip = stripFor(s.contentOffset().y)) strip->refreshScrollViewDidEndDragging(s);
}

void UIMyTableView::scrollViewDidEndDecelerating(UIScrollView&) {
  if (!isUpdating_) setBothHidden(true);
}
