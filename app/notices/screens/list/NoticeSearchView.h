/*
 * Declares a search overlay that works on notices already in memory, and the delegate through
 * which it reports to its owner. The owner makes the view with create, sets the delegate, and
 * assigns mixData and searchType before showing it. After that the view runs on its own input
 * callbacks until it reports a chosen notice or a cancel.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/widgets/ChannelBarView.h"
#include "app/notices/screens/list/SearchRecordWords.h"
#include "app/widgets/SearchOverlayView.h"

class MessageCenterView;
class NoticeInfo;
struct NSNotification;
class QMDiscoverySearchBar;
class ToolbarWithTitle;
class UIScrollView;

// What the notice search tells the list under it.
class NoticeSearchViewDelegate {
 public:
  virtual ~NoticeSearchViewDelegate() = default;
  // Hands over the same object that stands in mixData, so changes the receiver makes to it are
  // seen by both.
  virtual void didSelectInfoWith(const std::shared_ptr<NoticeInfo>& notice) = 0;
  // The search passes null here when it is cancelled.
  virtual void dismissSectionSearchWithSearchWords(const std::string* words) = 0;
};

// The search over the notices a list has loaded (no request): a title holding the
// word (any case) or else a text holding it lists the notice, its title coloured
// where the word stands exactly. Recent words per user under `searchType` in the
// contacts store. Made with create.
class NoticeSearchView : public SearchOverlayView, public ChannelBarViewDelegate {
  // make_shared needs a public constructor; the private key type keeps outside code from naming
  // its first argument and so leads callers to create, which also runs build.
  struct Passkey {};

 public:
  static constexpr const char* kPlaceholder = kSearchPlaceholder;
  static constexpr const char* kInvalidWord = kInvalidWordsText;
  static constexpr const char* kAlertButton = kInvalidWordsButton;
  static constexpr const char* kCancelTitle = "取消";
  static constexpr const char* kNothingFound = "抱歉，没有找到相应结果";
  static constexpr long kFieldTag = 2015073002;
  static constexpr double kFadeSeconds = kCrossFadeSeconds;

  static std::shared_ptr<NoticeSearchView> create(CGRect frame, bool backInLeft = true);
  NoticeSearchView(Passkey, CGRect frame, bool backInLeft);

  // Weak because the owner holds the view; a strong pointer back would keep both alive.
  std::weak_ptr<NoticeSearchViewDelegate> delegate;
  // A list of its own with shared notices: rows the owner loads later are missing until it assigns
  // again, while the attributedTitle set by a search changes the owner's notices too.
  std::vector<std::shared_ptr<NoticeInfo>> mixData;
  int64_t searchType = 1;
  bool backInLeft() const { return backInLeft_; }

  void showSearchBar();
  void dismissSearchBar();
  // The filter (`page` and `needGetPic` play no part).
  void getDataWithPage(int64_t page, const std::string& key, bool needGetPic);
  void saveSearchRecordWithWords(const std::string& word);
  void getLocalSearchHistory();
  void deleteAllRecord();
  void reloadSearchRecordView();
  void resignAllResponder();
  void hideResultTable();
  void cancelSearch();
  void textFieldChanged();
  // Static, so its address can be given to words_ as a plain function.
  static std::string currentUserUid();

  bool textFieldShouldBeginEditing(UITextField&) override;
  bool textFieldShouldReturn(UITextField&) override;
  void didChangeChannel(int64_t index, int64_t style) override;
  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void TableViewWillBeginDragging(UITableView&) override;

  const std::vector<std::shared_ptr<NoticeInfo>>& data() const { return data_; }
  const std::vector<std::string>& searchRecordArray() const { return words_.words(); }
  QMDiscoverySearchBar& searchBar() const { return *field_; }
  UIMyTableView& tableView() const { return *resultTable_; }
  UIScrollView& searchRecordContentView() const { return *wordsPanel_; }
  MessageCenterView& messageView() const { return *messageView_; }
  const std::string& lastHint() const { return lastHint_; }

 private:
  void build();
  std::shared_ptr<NoticeSearchView> self();
  void keyboardWillChange(const NSNotification& note, double height) override;
  void overlayWillShowWords() override;
  void showAndDismissMessage(const std::string& text);

  bool backInLeft_ = true;
  // The hits of the last filter; a table row is an index into this list.
  std::vector<std::shared_ptr<NoticeInfo>> data_;
  std::string lastHint_;
  std::shared_ptr<ToolbarWithTitle> bar_;
  // Receives functions instead of values, so a searchType assigned after construction still
  // counts. The first one captures this, which ties words_ to this very object.
  SearchRecordWords words_{[this] { return searchType; }, &currentUserUid};
  std::shared_ptr<MessageCenterView> messageView_;
};
