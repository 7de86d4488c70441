/*
 * Declares the popular disks tab as a thin layer on the paged list view: the base keeps the pages
 * and runs the loads, while this class supplies the request, the rows and the report of a tap.
 */
#pragma once

#include <memory>
#include <optional>

#include "app/cloud/screens/CloudListView.h"
#include "app/cloud/data/records/CloudReply.h"

class CloudStorgeHotListViewDelegate {
 public:
  virtual ~CloudStorgeHotListViewDelegate() = default;
  // `disk` is the list's own shared record, not a copy, so a change to it shows in the list as
  // well.
  virtual void didselecteCSInforInHotView(const std::shared_ptr<CloudStorgeInfor>& disk) = 0;
};

// The "热门云盘" tab: popular public disks, 25 a page, each with cover, name and
// brief; a tapped disk goes to the owner, which opens its files.
class CloudStorgeHotListView : public CloudListView<std::shared_ptr<CloudStorgeInfor>> {
  // std::make_shared needs a public constructor; this private type in its signature steers outside
  // code to `create`, which also connects the table.
  struct Passkey {};

 public:
  static std::shared_ptr<CloudStorgeHotListView> create(CGRect frame);
  CloudStorgeHotListView(Passkey, CGRect frame);

  // Held weakly, so an owner that keeps this tab is not kept alive by it in turn.
  void setDelegate(std::weak_ptr<CloudStorgeHotListViewDelegate> delegate) { delegate_ = std::move(delegate); }

  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  void DidPullDownTriggerRefreshInTableView(UITableView&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;

  // A reference to the live list: a reload or a further page changes what it shows, so positions
  // taken from it do not outlast a load.
  const CloudReply::Disks& disks() const { return items(); }

 private:
  // Reached through the base's load methods, which first make sure that no other load is running.
  void requestPage(int64_t page) override;

  std::weak_ptr<CloudStorgeHotListViewDelegate> delegate_;
};
