/*
 * Declares a table screen that is its own data source, table delegate and search delegate. The
 * base interfaces call in for rows, taps and search events, and those calls meet in groupArray_
 * and goGMemberList. The screen owns its bar, table and search overlay through shared pointers,
 * and the views refer back to it through the delegate interfaces.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/friends/screens/groups/GroupListSearchView.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"

class GroupInfo;
class ToolbarWithTitle;

// "小组列表": every group the user has joined, loaded once on a worker and swapped in
// on the main thread; a tap opens the group's member list for browsing, the search
// row the local group search. By name ("GroupListViewController").
class GroupListViewController : public QMViewController,
                                public UIMyTableViewDataSource,
                                public UIMyTableViewDelegate,
                                public GroupListSearchViewDelegate {
 public:
  static constexpr const char* kScreen = "GroupListViewController";
  static constexpr const char* kTitle = "小组列表";
  // Handed to the overlay as its searchType; recent words are kept per channel, so another number
  // would bring up another history.
  static constexpr int64_t kSearchHistoryChannel = 6;

  static void install();
  GroupListViewController();
  ~GroupListViewController() override;

  void viewDidLoad() override;
  // The argument is never read; each call starts a new request for the current user.
  void getGroupInfoFromServer(const void* ignored = nullptr);
  void goGMemberList(const std::shared_ptr<GroupInfo>& group);
  void showSectionSearchView();
  void goBack();

  // --- For tests ---
  const std::vector<std::shared_ptr<GroupInfo>>& groups() const { return groupArray_; }
  // Turns true with the first answer, even an empty or failed one.
  bool loaded() const { return loaded_; }
  UIMyTableView& table() const { return *tableView_; }
  // Null until the search has been opened once.
  GroupListSearchView* searchView() const { return sectionSearchView_.get(); }

  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(groupArray_.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  // Ends the search whatever the words are; they are not used.
  void dismissSectionSearchWithSearchWords(const std::optional<std::string>& words) override;
  void didSelectItem(const std::shared_ptr<GroupInfo>& group, bool memberSelectMode) override;

 private:
  std::shared_ptr<GroupListViewController> self();

  std::vector<std::shared_ptr<GroupInfo>> groupArray_;
  bool loaded_ = false;
  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UIMyTableView> tableView_;
  // Created on first use and kept after dismissal, so a non-null pointer does not mean the overlay
  // is visible.
  std::shared_ptr<GroupListSearchView> sectionSearchView_;
};
