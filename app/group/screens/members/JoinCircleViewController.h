/*
 * Declares a screen that is at once the list, the delegate of its cells and of the check dialog,
 * and the host of the join logic. Taps on a join button are forwarded to joining_, which changes
 * rows, shows hints and opens the dialog through the host methods.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/members/CircleTableCell.h"
#include "app/group/screens/members/JoinGroupCheckView.h"
#include "app/group/data/MarketJoining.h"
#include "app/group/screens/members/MarketListScreen.h"

class GroupInfo;

// The groups of one market category, most active first, 20 a page: a row opens the
// group's page, its join button joins (at once, or through the verification dialog).
class JoinCircleViewController : public MarketListScreen<std::shared_ptr<GroupInfo>>,
                                 public CircleTableCellDelegate,
                                 public JoinGroupCheckViewDelegate,
                                 public MarketJoinHost {
 public:
  static constexpr const char* kCellIdentifier = "circleCellIdentifier";
  static constexpr const char* kEmptyText = "亲，此分类还没有小组";
  static constexpr const char* kEndText = "亲，已经到底啦~(>_<)~~";
  static constexpr const char* kNoReplyText = "解析返回状态码失败!";
  // Sent with every page request, so that successive pages are cut from the same order.
  static constexpr int64_t kSortOrder = 4;

  const std::string& categoryId() const { return categoryId_; }
  // Only stores the id and starts no reload, so it belongs before the view loads.
  void setCategoryId(const std::string& id) { categoryId_ = id; }
  const std::vector<std::shared_ptr<GroupInfo>>& groups() const { return model().items(); }
  // Null until the dialog has been shown for the first time.
  JoinGroupCheckView* checkView() const { return checkView_.get(); }
  // Valid only after viewDidLoad, which creates the object.
  MarketJoining& joining() const { return *joining_; }

  void viewDidLoad() override;

  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  bool DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView&) override;

  // The index is a row position in groups(), the list that marketGroups() exposes for editing.
  void didJoinCircleSelected(int64_t index) override { joining_->didJoinCircleSelected(index); }
  void cancelJoinGroupCheck(const std::string&, const std::string&) override;
  void confirmJoinGroupCheck(const std::string& message, const std::string& groupId) override;

  // Hands out the list itself rather than a copy. Changes made through it appear in groups() at
  // once, but the table shows them only after reloadMarketRows().
  std::vector<std::shared_ptr<GroupInfo>>& marketGroups() override { return editableModel().items(); }
  void reloadMarketRows() override { tableView().reloadData(); }
  void showMarketHint(const std::string& text) override { showHint(text); }
  void setMarketBusy(bool busy) override;
  // Has two callers' paths: the host interface, and didSelectRowAtIndexPath for a group that needs
  // a message.
  void showJoinCheck(const std::string& groupId) override;

 protected:
  std::optional<GroupAPIResult> fetchPage(int64_t page) const override;
  Reply readPage(const std::optional<GroupAPIResult>& result, int64_t page) const override;
  const char* emptyText() const override { return kEmptyText; }

 private:
  void closeCheckView();

  std::string categoryId_;
  // Shared because it is passed to MarketScreens::showCheckView and replaced by what that returns.
  std::shared_ptr<JoinGroupCheckView> checkView_;
  // Owned by this screen alone, while the object gets the screen as its host.
  std::unique_ptr<MarketJoining> joining_;
};
