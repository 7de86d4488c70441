#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/focus/screens/FriendActivityListCell.h"
#include "app/friendcircle/screens/ShareNoteCell.h"
#include "app/friendcircle/data/ShareNoteItems.h"
#include "app/group/screens/widgets/ChannelBarView.h"
#include "app/widgets/EndOfListFooter.h"
#include "app/widgets/SearchOverlayView.h"

class MessageCenterView;
class QMDiscoverySearchBar;
class QMPromptView;
class ShareNoteSearchView;
class ToolbarWithTitle;
class UIScrollView;
struct NSNotification;

// What the search hands to the list screen: every tap of its rows (the rows talk to
// it directly, as its own rows do) and the search's two reports.
class ShareNoteSearchViewDelegate : public ShareNoteCellDelegate, public FriendActivityListCellDelegate {
 public:
  virtual void searchViewDismissWithSearchWords(ShareNoteSearchView& view) = 0;
  virtual void searchViewDidSelectRowWithInfo(ShareNoteSearchView& view, const ShareNoteItem& item) = 0;
};

// The full-screen search over shared notes (or, for the feed, over the newest notes
// and topics): a title bar with the back button and the field "笔记", the panel of
// recent words ("最近搜索", channel 8 of the contacts store, ten per user) and the
// paged results with the word highlighted. Made with create.
class ShareNoteSearchView : public SearchOverlayView, public ChannelBarViewDelegate {
  struct Passkey {};

 public:
  static constexpr int64_t kWordsChannel = 8;
  static constexpr const char* kRecentTitle = "最近搜索";
  static constexpr const char* kNoRecordsText = "暂无搜索记录！";
  static constexpr const char* kInvalidWordText = kInvalidWordsText;
  static constexpr const char* kEndText = EndOfListFooter::kText;
  static constexpr const char* kPlaceholder = "笔记";

  static std::shared_ptr<ShareNoteSearchView> create(CGRect frame);
  ShareNoteSearchView(Passkey, CGRect frame);

  uint64_t type = 0;
  uint64_t selectType = 0;
  void setDelegate(std::weak_ptr<ShareNoteSearchViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::function<void(const std::shared_ptr<ShareNoteInfo>&)> ownerBtnActionBlock, notebooknameBtnActionBlock,
      praiseBtnActionBlock, replyBtnActionBlock;
  std::function<void(const Json& quote, int64_t type)> transmitContentWithQuote, transmitSourceWithQuote;

  // --- For the screen that holds the view ---
  void refreshSingleNewestTopicOrNote(const NSNotification& note);
  void refreshPraiseCountWithModel(const ShareNotePraiseModel& model);
  void refreshSomeData(const std::string& uid);
  void reloadDataAndDeleteNote(const std::string& id);
  void reloadSearchView();
  bool resignFirstResponder() override;

  // --- Steps ---
  void getDataWithPage(bool restart, const std::string& words);
  void saveSearchRecordWithWords(const std::string& words);
  void getLocalSearchHistory();
  void reloadSearchRecordView();
  void deleteAllRecord();
  void cancelSearch();
  void hideResultTable();
  void resignAllResponder();
  void textFieldChanged();
  // The view entered (true) or left a window.
  void didMoveToWindow() override;

  // For tests.
  const std::vector<ShareNoteItem>& searchDataSource() const { return results_; }
  const std::vector<std::string>& recentWords() const { return words_; }
  const std::string& keyword() const { return keyword_; }
  bool isLoading() const { return loading_; }
  int64_t currentPage() const { return currentShareNotePage_; }
  int64_t totalPage() const { return totalShareNotePage_; }
  QMDiscoverySearchBar& searchField() const { return *field_; }
  ChannelBarView& chipBar() const { return *chips_; }
  UIScrollView& recentPanel() const { return *wordsPanel_; }
  UIMyTableView& searchTableView() const { return *resultTable_; }
  MessageCenterView& hintBox() const { return *hint_; }
  QMPromptView& promptView() const { return *prompt_; }
  UIButton& backButton() const { return *back_; }
  UIButton& clearButton() const { return *clear_; }

  // Text field, chips, list.
  bool textFieldShouldBeginEditing(UITextField&) override;
  bool textFieldShouldReturn(UITextField&) override;
  void didChangeChannel(int64_t index, int64_t style) override;
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(results_.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  void TableViewDidScroll(UITableView&) override;
  bool DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView&) override;
  void DidPullDownTriggerRefreshInTableView(UITableView&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;

 private:
  std::weak_ptr<ShareNoteSearchView> weakView();
  void build();
  void pageReplied(ShareNotePage page, const std::string& words);
  void highlight(const ShareNoteItem& item, const std::string& words) const;
  void showResults();
  void showRecentWords();
  void showHint(const std::string& text);
  void keyboardWillChange(const NSNotification& note, double height) override;
  void overlayWillShowWords() override;
  static std::string userKey();

  std::weak_ptr<ShareNoteSearchViewDelegate> delegate_;
  std::vector<ShareNoteItem> results_;
  std::vector<std::string> words_;
  std::string keyword_;
  bool loading_ = false, watchingNotes_ = false;
  int64_t currentShareNotePage_ = 1, totalShareNotePage_ = 1;

  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIButton> back_, clear_;
  std::shared_ptr<ChannelBarView> chips_;
  std::shared_ptr<MessageCenterView> hint_;
  std::shared_ptr<QMPromptView> prompt_;
  std::shared_ptr<UIView> footer_;
};
