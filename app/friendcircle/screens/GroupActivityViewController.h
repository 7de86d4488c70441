/*
 * Declares the friends' activity screen, which is at once the feed's controller, its table's data
 * source and the delegate of its cells. The rows live here while paging state such as the current
 * page and the loading flag sits in the base's paging_, so the accessors read from both.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/friendcircle/screens/FocusFeedScreen.h"
#include "app/friendcircle/screens/GroupActivityTableViewCell.h"

class GroupActivityInfo;

// "好友动态": what the user's friends do in groups, 20 a page, its rows' links to
// people, groups and topics. Registered by name (`kScreen`), no arguments.
class GroupActivityViewController : public FocusFeedScreen, public GroupActivityTableViewCellDelegate {
 public:
  static constexpr const char* kScreen = "GroupActivityViewController";
  static constexpr const char* kTitle = "好友动态";
  // Ties registering the cell maker to dequeuing; both must use this same identifier.
  static constexpr const char* kCell = "groupActivityCell";

  void viewDidLoad() override;
  void getGroupActivity(bool refresh);
  void userDidChanged();

  const std::vector<std::shared_ptr<GroupActivityInfo>>& groupActivityArray() const { return rows_; }
  int64_t currentPage() const { return paging_.currentPage; }
  int64_t totalPage() const { return paging_.totalPage; }
  bool isLoading() const { return paging_.loading; }
  UIView& timelineLine() const { return *timeline_; }

  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(rows_.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  // The row as a whole opens nothing; the links inside the cell do, so the selection is dropped at
  // once.
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override { table.deselectRowAtIndexPath(path, false); }
  // Pulling down asks for a refresh, pulling up for a further page.
  void DidPullDownTriggerRefreshInTableView(UITableView&) override { getGroupActivity(true); }
  void DidPullUpTriggerRefreshInTableView(UITableView&) override { getGroupActivity(false); }

  void openActionCreaterInfoInGroupActivityTableViewCell(const Info& info) override;
  void openGroupInGroupActivityTableViewCell(const Info& info) override;
  void openTopicCreaterInfoInGroupActivityTableViewCell(const Info& info) override;
  void openTopicInGroupActivityTableViewCell(const Info& info) override;
  void openReplyCreaterInfoInGroupActivityTableViewCell(const Info& info) override;
  void openReplyInGroupActivityTableViewCell(const Info& info) override;

 private:
  // Row i of the table is element i here, for count, cell and height alike, so a change to it has
  // to be followed by a table reload.
  std::vector<std::shared_ptr<GroupActivityInfo>> rows_;
};
