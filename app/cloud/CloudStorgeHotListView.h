/*
 * Declares a view that is both data source and delegate of its own table, so row counts, cells,
 * taps and pull gestures all come back to the object that holds the disks. Taps go out through a
 * one-method interface that is held weakly, so the owner has to stay alive by other means to hear
 * them.
 */
#pragma once

#include <memory>
#include <optional>

#include "app/cloud/records/CloudPaging.h"
#include "app/cloud/records/CloudReply.h"
#include "app/widgets/UIMyTableView.h"

class UIActivityIndicatorView;

class CloudStorgeHotListViewDelegate {
 public:
  virtual ~CloudStorgeHotListViewDelegate() = default;
  virtual void didselecteCSInforInHotView(const std::shared_ptr<CloudStorgeInfor>& disk) = 0;
};

// The "热门云盘" tab: popular public disks, 25 a page, each with cover, name and
// brief; a tapped disk goes to the owner, which opens its files.
class CloudStorgeHotListView : public UIView, public UIMyTableViewDataSource, public UIMyTableViewDelegate {
  // Private tag for the constructor, which has to be public for make_shared; it steers callers to
  // create().
  struct Passkey {};

 public:
  static std::shared_ptr<CloudStorgeHotListView> create(CGRect frame);
  CloudStorgeHotListView(Passkey, CGRect frame);

  void setDelegate(std::weak_ptr<CloudStorgeHotListViewDelegate> delegate) { delegate_ = std::move(delegate); }
  void getHotListData();

  void didMoveToWindow() override;
  void willMoveToSuperview(UIView* superview) override;

  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  void DidPullDownTriggerRefreshInTableView(UITableView&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;

  // Refers to the live list, which later answers change; copy it to keep a snapshot.
  const CloudReply::Disks& disks() const { return disks_; }
  const CloudPaging& paging() const { return paging_; }
  bool isLoading() const { return loading_; }
  // Dereferences list_ unchecked, so the list must exist before this is called.
  UIMyTableView& list() const { return *list_; }

 private:
  // `page` is the number that was requested, and an empty message means that the request brought
  // no list.
  void pageArrived(int64_t page, std::optional<CloudReply::ListMessage> message);

  std::shared_ptr<UIMyTableView> list_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  CloudReply::Disks disks_;
  CloudPaging paging_;
  bool loading_ = false;
  bool started_ = false;
  bool detached_ = false;
  std::weak_ptr<CloudStorgeHotListViewDelegate> delegate_;
};
