#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/group/data/TopicListPaging.h"
#include "platform/core/Json.h"
#include "platform/ui/NSIndexPath.h"

class TopicInfo;
class UserAuthority;
struct GroupAPIResult;

// What a group's page lists, with no window: the pinned topics (section 0) and the
// paged topics (section 1) with their paging (one load at a time) and the total, the rights the
// lists came with, the user's friends (a row's friend mark), the row a topic page
// was opened from, and the changes other screens tell of, each made on the row it
// concerns. The page renders what it holds.
class SectionTopicLists {
 public:
  // What a deletion took out: the places, -1 for none.
  struct Removal {
    int64_t pinnedAt = -1;
    int64_t listedAt = -1;
  };
  // What a pin change touched: the listed row's place (-1 for none) and whether the
  // pinned rows changed.
  struct PinChange {
    int64_t listedAt = -1;
    bool pinnedChanged = false;
  };

  const std::vector<std::shared_ptr<TopicInfo>>& topTopicList() const { return topTopicList_; }
  const std::vector<std::shared_ptr<TopicInfo>>& topicList() const { return data_; }
  int64_t currentResultPageIndex() const { return paging_.page(); }
  bool isLoading() const { return paging_.loading(); }
  int64_t totalResultPages() const { return totalResultPages_; }
  bool isEmpty() const { return topTopicList_.empty() && data_.empty(); }
  bool hasAll() const { return static_cast<int64_t>(data_.size()) >= totalResultPages_; }
  // The rights of the paged list, else of the pinned one.
  std::shared_ptr<UserAuthority> currentAuthority() const;

  // The pinned topics as they came, and their rights.
  void takePinned(const std::vector<std::shared_ptr<TopicInfo>>& topics, std::shared_ptr<UserAuthority> rights);
  // The page to ask for next; it becomes the current one while it loads. Nothing while
  // a page loads.
  std::optional<int64_t> askPage(bool refresh);
  // A page that came (the first replaces the list), or failed (the current page rolls back).
  void takePage(const GroupAPIResult& result, int64_t page);
  void pageFailed();
  // The user's friends from the service's answer; false when it has none to give.
  bool takeFriendIds(const Json& reply);
  // A friend just added: its rows show it as one.
  void addToMyFriend(const std::string& uid);
  // A row's friend mark: -1 unknown, 1 the user or a friend, 0 anybody else.
  void setFriendState(TopicInfo& topic) const;

  std::shared_ptr<TopicInfo> topicAt(const NSIndexPath& path) const;
  // The row a topic page was opened from, while it still stands.
  std::optional<NSIndexPath> selectedIndexPath() const { return selectedIndexPath_; }
  std::optional<NSIndexPath> validSelectedPath() const;
  void select(const NSIndexPath& path) { selectedIndexPath_ = path; }
  // The topic's row: the pinned one first; by record or by ID.
  void selectTopic(const std::shared_ptr<TopicInfo>& topic);
  void selectTopicWithId(const std::string& id);

  // The topic page's changes to the row it was opened from; true when the row changed.
  bool pageChanged(const Json& info);
  bool replyAdded(const Json& info);
  bool replyWithdrawn();
  // A read count another screen changed: the listed row's place, -1 for none.
  int64_t readCountChanged(const TopicInfo& changed);
  PinChange topStateChanged(const TopicInfo& changed);
  Removal removeTopic(const std::string& id);
  // The search praised (1) or withdrew a praise (0) of its own copy of a topic: the
  // page's copies follow. True when one did.
  bool searchPraised(const TopicInfo& topic, int64_t action);

 private:
  std::vector<std::shared_ptr<TopicInfo>> topTopicList_;
  std::vector<std::shared_ptr<TopicInfo>> data_;
  TopicListPaging paging_;
  int64_t totalResultPages_ = 0;
  std::shared_ptr<UserAuthority> topicUserAuth_;
  std::shared_ptr<UserAuthority> topTopicUserAuth_;
  std::vector<int64_t> myFriendIdsList_;
  std::optional<NSIndexPath> selectedIndexPath_;
};
