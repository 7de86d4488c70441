#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/friends/FriendsTableViewCell.h"
#include "app/group/widgets/ChannelBarView.h"
#include "app/widgets/SearchOverlayView.h"

class MessageCenterView;
class PersonInfo;
class QMDiscoverySearchBar;
class ToolbarWithTitle;
class UIButton;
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
class AddFriendSearchView : public SearchOverlayView, public ChannelBarViewDelegate, public FriendsTableViewCellDelegate {
  struct Passkey {};

 public:
  using Persons = std::vector<std::shared_ptr<PersonInfo>>;
  static constexpr const char* kPlaceholder = kSearchPlaceholder;
  static constexpr const char* kRecentTitle = "最近搜索";
  static constexpr const char* kNoRecordsText = "暂无搜索记录！";
  static constexpr const char* kNothingFoundText = "抱歉，没有找到相应结果";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr int64_t kPageSize = 20;
  static constexpr CGFloat kRowHeight = 60;
  static constexpr double kSlideDuration = kFieldSlideSeconds;
  static constexpr double kSwitchDuration = kCrossFadeSeconds;

  static std::shared_ptr<AddFriendSearchView> create(CGRect frame);
  AddFriendSearchView(Passkey, CGRect frame);

  std::weak_ptr<AddFriendSearchViewDelegate> delegate;
  int64_t searchType = 4;
  Persons friendListArray;
  void setBackInLeft(bool on);
  bool backInLeft() const { return backInLeft_; }

  // Resets the search and slides the field into the bar with the keyboard.
  void showSearchBar();
  void dismissSearchBar();
  void cancelSearch();

  bool textFieldShouldReturn(UITextField&) override;
  bool textFieldShouldBeginEditing(UITextField&) override;
  void didChangeChannel(int64_t index, int64_t style) override;
  // Asks for page `currPage` of `words` (dropped while a request runs).
  void getDataWithPage(const std::string& words);
  void resignAllResponder();

  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(data_.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;

  // --- state, for the host and tests ---
  const Persons& data() const { return data_; }
  const std::vector<std::string>& searchRecordArray() const { return searchRecordArray_; }
  int64_t currPage() const { return currPage_; }
  int64_t totalPage() const { return totalPage_; }
  bool isUpdating() const { return isUpdating_; }
  int64_t answersApplied() const { return answersApplied_; }
  QMDiscoverySearchBar& searchBar() const { return *field_; }
  ChannelBarView& channelBarView() const { return *channelBarView_; }
  UIScrollView& searchRecordContentView() const { return *wordsPanel_; }
  UIMyTableView& tableView() const { return *resultTable_; }
  MessageCenterView& messageView() const { return *messageView_; }
  UIButton& backButton() const { return *back_; }

 private:
  std::weak_ptr<AddFriendSearchView> weakView();
  void build();
  void reset();
  void readWords();
  void clearWords();
  void startSearch(const std::string& words);
  std::string fieldWords() const override;
  void keyboardWillChange(const NSNotification& note, double height) override;
  void overlayWillShowWords() override { readWords(); }
  void showHistory();
  void pageArrived(const std::string& words, std::optional<std::vector<std::shared_ptr<PersonInfo>>> members,
                   int64_t totalPage);

  bool backInLeft_ = true;
  Persons data_;
  std::vector<std::string> searchRecordArray_;
  int64_t currPage_ = 1;
  int64_t totalPage_ = 1;
  bool isUpdating_ = false;
  int64_t answersApplied_ = 0;
  int64_t selectedIndex_ = -1;

  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIButton> back_;
  std::shared_ptr<ChannelBarView> channelBarView_;
  std::shared_ptr<MessageCenterView> messageView_;
};
