#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/friends/screens/groups/GroupCellSelect.h"
#include "app/friends/screens/RecentWordsSearchOverlay.h"

class GroupInfo;

class GroupListSearchViewDelegate {
 public:
  virtual ~GroupListSearchViewDelegate() = default;
  virtual void dismissSectionSearchWithSearchWords(const std::optional<std::string>& words) = 0;
  virtual void didSelectItem(const std::shared_ptr<GroupInfo>& group, bool memberSelectMode) = 0;
  virtual void didSubmit() {}
  virtual void selectedGroup(const std::shared_ptr<GroupInfo>&) {}
};

// The search over the groups an opener hands over (no request): names that hold
// the word, letter case and accents aside, filtered on a worker, the newest search
// applied; nothing while an input method is composing. Recent words per user and
// channel; in select mode choosable rows and "确定".
class GroupListSearchView : public RecentWordsSearchOverlay, public GroupCellSelectDelegate {
 public:
  using Groups = std::vector<std::shared_ptr<GroupInfo>>;

  static std::shared_ptr<GroupListSearchView> create(CGRect frame, bool isSelectMode);
  GroupListSearchView(CGRect frame, bool isSelectMode);  // use create

  std::weak_ptr<GroupListSearchViewDelegate> delegate;
  bool memberIsSelectMode = false;
  void setGroupArray(Groups groups) { groupArray_ = std::move(groups); }
  // The groups whose names hold `words`, letter case and accents aside, in order.
  static Groups matching(const Groups& groups, const std::string& words);

  // --- For tests ---
  const Groups& results() const { return data_; }
  int64_t answersApplied() const { return answersApplied_; }

  void textFieldChanged();
  void didSelectedGroup(const GroupCellRecord& record) override;
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(data_.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;

 private:
  std::weak_ptr<GroupListSearchView> weakView();
  void runSearch(const std::string& words) override;
  void cancelled() override;
  void submitted() override;
  void getDataWithPage(const std::string& words);

  uint64_t searchGeneration_ = 0;
  int64_t answersApplied_ = 0;
  Groups groupArray_;
  Groups data_;
};
