/*
 * Declares the overlay that searches one notice's readers and lists them in a table. The host
 * picks the notice, tab and record type through public fields, and hears of a chosen reader or a
 * dismissal through a weakly held delegate. The view is at once the search bar's text field
 * handler, the channel bar's delegate, the table's source and the delegate of its cells, so
 * typing, paging and taps all arrive here. The current search, the readers found and the paging
 * marks are its shared state.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/widgets/ChannelBarView.h"
#include "app/notices/screens/list/SearchRecordWords.h"
#include "app/notices/screens/read/ReadCountTableCell.h"
#include "app/widgets/SearchOverlayView.h"

// Forward declarations are enough because the header needs neither the size nor the members of
// these types; code that calls into a reader or the search bar must include their headers.
class MessageCenterView;
class NoticeReaderInfo;
struct NSNotification;
class QMDiscoverySearchBar;
class ToolbarWithTitle;
class UIScrollView;

// What the receivers' search tells the screen under it.
class ReaderListSearchViewDelegate {
 public:
  virtual ~ReaderListSearchViewDelegate() = default;
  // The words come as a pointer, which can be null, so an implementation checks it before reading.
  virtual void dismissSectionSearchWithSearchWords(const std::string* words) = 0;
  virtual void didSelectInfoWith(const std::shared_ptr<NoticeReaderInfo>& reader) = 0;
  // Has an empty body, so a host that doesn't care about friend changes can leave it out; the two
  // above must be implemented.
  virtual void didSearchAddOrCancelFriend(const std::shared_ptr<NoticeReaderInfo>& reader) { (void)reader; }
};

// The search over a notice's receivers of one tab (read or not): the service
// searches, 40 a page; friends are marked; recent words per user under
// `searchType`. Made with create.
class ReaderListSearchView : public SearchOverlayView, public ChannelBarViewDelegate, public ReadCountTableCellDelegate {
  // Private, so outside code can't name it. The constructor is public but asks for one, which
  // leaves create as the way in.
  struct Passkey {};

 public:
  // The placeholder, the invalid-word texts and the fade time repeat constants defined outside
  // this class, so a change there shows here too.
  static constexpr const char* kPlaceholder = kSearchPlaceholder;
  static constexpr const char* kInvalidWord = kInvalidWordsText;
  static constexpr const char* kAlertButton = kInvalidWordsButton;
  static constexpr const char* kNothingFound = "抱歉，没有找到相应结果";
  static constexpr double kFadeSeconds = kCrossFadeSeconds;

  // A search: its word, the pages loaded and the page count of its first answer.
  struct CircleFlag {
    std::string name;
    int64_t pageNum = 0;
    int64_t totalPage = 0;
    // Page 2 of 3 gives false, page 3 of 3 true. A fresh value holds 0 and 0 and so also counts as
    // fully loaded until totalPage is set.
    bool hasLoadALL() const { return pageNum >= totalPage; }
  };

  static std::shared_ptr<ReaderListSearchView> create(CGRect frame, bool selectMode = false);
  ReaderListSearchView(Passkey, CGRect frame, bool selectMode);

  std::weak_ptr<ReaderListSearchViewDelegate> delegate;
  std::string noticeID;
  int32_t isread = 0;
  int64_t searchType = 1;
  bool isSelectMode() const { return isSelectMode_; }

  void showSearchBar();
  void dismissSearchBar();
  void cancelSearch();
  void getDataWithPage(const CircleFlag& search);
  void getDataWithPage(int64_t page, const std::string& key);
  void refreshTableView();
  void getLocalSearchHistory();
  void saveSearchRecordWithWords(const std::string& word);
  void deleteAllRecord();
  void reloadSearchRecordView();
  void resignAllResponder();
  void hideResultTable();
  void markMyFriend(const std::vector<std::string>& friendUids);
  static std::string currentUserUid();

  bool textFieldShouldBeginEditing(UITextField&) override;
  bool textFieldShouldReturn(UITextField&) override;
  void didChangeChannel(int64_t index, int64_t style) override;
  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return ReadCountTableCell::kRowHeight; }
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;
  void didAddOrCancelFriend(const std::shared_ptr<NoticeReaderInfo>& info) override;
  void didClickPital(const std::shared_ptr<NoticeReaderInfo>&) override {}

  const std::vector<std::shared_ptr<NoticeReaderInfo>>& results() const { return results_; }
  const CircleFlag& currentSearch() const { return current_; }
  bool allLoaded() const { return allLoaded_; }
  int64_t answeredPages() const { return answeredPages_; }
  const std::vector<std::string>& searchRecordArray() const { return words_.words(); }
  const std::string& lastHint() const { return lastHint_; }
  // field_ and resultTable_ come from a base class and are dereferenced unchecked, so both must
  // exist before these two accessors are called.
  QMDiscoverySearchBar& searchBar() const { return *field_; }
  UIMyTableView& tableView() const { return *resultTable_; }

 private:
  void build();
  std::shared_ptr<ReaderListSearchView> self();
  void keyboardWillChange(const NSNotification& note, double height) override;
  void overlayWillShowWords() override;
  void showAndDismissMessage(const std::string& text);
  void startSearch(const std::string& word);

  bool isSelectMode_ = false;
  bool allLoaded_ = false;
  int64_t answeredPages_ = 0;
  uint64_t generation_ = 0;
  CircleFlag current_;
  std::vector<std::shared_ptr<NoticeReaderInfo>> results_;
  std::string lastHint_;
  std::shared_ptr<ToolbarWithTitle> bar_;
  // The lambda reads searchType when it is called, so a host may set the type after creation. It
  // captures this, so the words must not outlive the view.
  SearchRecordWords words_{[this] { return searchType; }, &currentUserUid};
  std::shared_ptr<MessageCenterView> messageView_;
};
