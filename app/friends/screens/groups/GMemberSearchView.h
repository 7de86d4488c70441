#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/contacts/screens/PersonTableViewCell.h"
#include "app/friends/screens/RecentWordsSearchOverlay.h"

class MessageCenterView;
class PersonInfo;

// What the member search overlay asks of its picker, which owns the selection.
class GMemberSearchViewDelegate {
 public:
  virtual ~GMemberSearchViewDelegate() = default;
  virtual void dismissSectionSearchWithSearchWords(const std::optional<std::string>& words) = 0;
  virtual void didSelectInfoWith(const PersonRowRecord& record, bool selectMode) = 0;
  virtual void didOperation(const std::shared_ptr<PersonInfo>&) {}
  virtual void didSubmit() {}
  // Whether the picker's working selection holds the person of `uid`.
  virtual bool searchHasSelected(const std::string& uid) const = 0;
};

// The search over one group's members on the group service, laid over the member
// list: the title bar with the field (and "确定" in select mode), the recent words of
// its channel, and the first 20 matches in person rows. Searches run on a worker;
// only the newest search's answer is shown.
class GMemberSearchView : public RecentWordsSearchOverlay, public PersonTableViewCellDelegate {
 public:
  static constexpr size_t kMaxResults = 20;

  static std::shared_ptr<GMemberSearchView> create(CGRect frame, bool isSelectMode);
  GMemberSearchView(CGRect frame, bool isSelectMode);  // use create

  std::weak_ptr<GMemberSearchViewDelegate> delegate;
  std::string groupID;

  // The result of that person loses its friend mark.
  void refreshUI(const std::shared_ptr<PersonInfo>& person);
  // Searches the word (blank: nothing), as the return key does but without saving it.
  void search(const std::string& words);

  // --- For tests ---
  const std::vector<std::shared_ptr<PersonInfo>>& results() const { return data_; }
  int64_t answersApplied() const { return answersApplied_; }
  MessageCenterView& messageView() const { return *messageView_; }

  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(data_.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 60; }
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  void didAddOrCancelFriend(const PersonRowRecord& record) override;

 private:
  std::weak_ptr<GMemberSearchView> weakView();
  void runSearch(const std::string& words) override { search(words); }
  void cancelled() override;
  void submitted() override;
  void applyResults(uint64_t generation, std::optional<std::vector<std::shared_ptr<PersonInfo>>> results);

  uint64_t searchGeneration_ = 0;
  int64_t answersApplied_ = 0;
  std::vector<std::shared_ptr<PersonInfo>> data_;
  std::shared_ptr<MessageCenterView> messageView_;
};
