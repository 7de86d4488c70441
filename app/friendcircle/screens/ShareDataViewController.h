/*
 * Declares the screen listing what followed users shared, built on the common feed screen. Its
 * table callbacks are thin: the count comes from `rows_`, the height is fixed, and both pull
 * gestures go to `getShareData`. It is also the delegate of its cells and handles taps on a sharer
 * there.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/friendcircle/screens/FocusFeedScreen.h"
#include "app/friendcircle/screens/ShareDataTableViewCell.h"

class ShareDataInfo;

// "好友订阅": the resources that followed users shared, 20 a page, opened as books
// or hosted pages; the sharer's name opens that person's subscriptions. Registered
// by name (`kScreen`) with {"hideTopbar"} (embedded below the subscriptions bar).
class ShareDataViewController : public FocusFeedScreen, public ShareDataTableViewCellDelegate {
 public:
  static constexpr const char* kScreen = "ShareDataViewController";
  static constexpr const char* kTitle = "好友订阅";
  static constexpr const char* kCell = "shareDataCell";

  // Read once, in `viewDidLoad`, so it has to be set before the view loads; a later change does
  // not add or remove the bar.
  bool hideTopbar = false;

  void viewDidLoad() override;
  // True asks for a refresh, as a pull down does; false asks for further rows, as a pull up does.
  void getShareData(bool refresh);
  void userDidChanged();

  const std::vector<std::shared_ptr<ShareDataInfo>>& shareDataArray() const { return rows_; }
  bool isLoading() const { return paging_.loading; }
  int64_t currentPage() const { return paging_.currentPage; }

  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(rows_.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  // One height for all rows, so the table needs no record and no text measuring to lay itself out.
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return ShareDataTableViewCell::kHeight; }
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  void DidPullDownTriggerRefreshInTableView(UITableView&) override { getShareData(true); }
  void DidPullUpTriggerRefreshInTableView(UITableView&) override { getShareData(false); }

  void openUserInfoInShareDataTableViewCell(const Info& info) override;
  void openUserResInShareDataTableViewCell(const Info& info) override;

 private:
  // Passed to the inherited fetch as a pointer to member, so the paging code fills it directly;
  // the row callbacks check their index against its current size.
  std::vector<std::shared_ptr<ShareDataInfo>> rows_;
};
