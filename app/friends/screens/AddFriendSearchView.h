#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/friends/screens/FriendsTableViewCell.h"
#include "app/friends/screens/RecentWordsSearchOverlay.h"

class MessageCenterView;
class PersonInfo;
class UIScrollView;

// What the user search hands to the screen it lies over; every call is optional.
class AddFriendSearchViewDelegate {
 public:
  virtual ~AddFriendSearchViewDelegate() = default;
  // The user leaves the search (no words from this view).
  virtual void dismissSectionSearchWithSearchWords(const std::optional<std::string>& words) { (void)words; }
  virtual void didSelectInfoWith(const std::shared_ptr<PersonInfo>& person) { (void)person; }
  virtual void didCheckInfo(const std::string& friendUid) { (void)friendUid; }
};

// The search among all users of the service, a view its host lays over its screen:
// the title bar with the way out and the field, the recent words of channel
// `searchType` (a word bar) and the results, 20 a page, the user's friends marked.
// With `searchType` 5 the friends that match come first, found locally.
class AddFriendSearchView : public RecentWordsSearchOverlay, public FriendsTableViewCellDelegate {
  struct Passkey {};

 public:
  using Persons = std::vector<std::shared_ptr<PersonInfo>>;
  static constexpr int64_t kPageSize = 20;
  static constexpr CGFloat kRowHeight = 60;
  static constexpr double kSlideDuration = kFieldSlideSeconds;
  static constexpr double kSwitchDuration = kCrossFadeSeconds;

  static std::shared_ptr<AddFriendSearchView> create(CGRect frame);
  AddFriendSearchView(Passkey, CGRect frame);

  std::weak_ptr<AddFriendSearchViewDelegate> delegate;
  Persons friendListArray;
  void setBackInLeft(bool on);
  bool backInLeft() const { return backInLeft_; }

  // Resets the search and slides the field into the bar with the keyboard.
  void showSearchBar();
  // Asks for page `currPage` of `words` (dropped while a request runs).
  void getDataWithPage(const std::string& words);
  using RecentWordsSearchOverlay::resignAllResponder;

  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(data_.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;

  // --- state, for the host and tests ---
  const Persons& data() const { return data_; }
  const std::vector<std::string>& searchRecordArray() const { return searchRecords(); }
  int64_t currPage() const { return currPage_; }
  int64_t totalPage() const { return totalPage_; }
  bool isUpdating() const { return isUpdating_; }
  int64_t answersApplied() const { return answersApplied_; }
  QMDiscoverySearchBar& searchBar() const { return searchField(); }
  ChannelBarView& channelBarView() const { return *channelBarView_; }
  UIScrollView& searchRecordContentView() const { return *wordsPanel_; }
  UIMyTableView& tableView() const { return table(); }
  MessageCenterView& messageView() const { return *messageView_; }
  UIButton& backButton() const { return *back_; }

 private:
  std::weak_ptr<AddFriendSearchView> weakView();
  void reset();
  // A new search of `words` from its first page.
  void runSearch(const std::string& words) override;
  void cancelled() override;
  void submitted() override {}
  void pageArrived(const std::string& words, std::optional<std::vector<std::shared_ptr<PersonInfo>>> members,
                   int64_t totalPage);

  bool backInLeft_ = true;
  Persons data_;
  int64_t currPage_ = 1;
  int64_t totalPage_ = 1;
  bool isUpdating_ = false;
  int64_t answersApplied_ = 0;
  int64_t selectedIndex_ = -1;
  std::shared_ptr<MessageCenterView> messageView_;
};
