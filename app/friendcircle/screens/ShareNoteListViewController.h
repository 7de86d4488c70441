#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/friendcircle/data/ShareNoteItems.h"
#include "app/friendcircle/data/records/FocusScreenRequests.h"
#include "app/friendcircle/screens/ShareNoteListUpdates.h"
#include "app/friendcircle/screens/ShareNotePrivateHint.h"
#include "app/friendcircle/screens/ShareNoteRowActions.h"
#include "app/friendcircle/screens/ShareNoteSearchView.h"
#include "app/widgets/EndOfListFooter.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/Json.h"

class MessageCenterView;
class QMPromptView;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;
class UILabel;
struct NSNotification;

// The one screen of shared notes: a person's (`fuid`) or a notebook's
// (`notebookCid`, type 1) shared notes, or the feed of the newest notes and topics
// (type 2, filtered by `selectType`), paged 20 at a time, kept current by the
// notes, topics and user broadcasts, with the search view over it. What the rows
// of the list and of the search do on a tap is `rows()`. Registered by name
// (`kScreen`) with the JSON form of its properties.
class ShareNoteListViewController : public QMViewController,
                                    public UIMyTableViewDataSource,
                                    public UIMyTableViewDelegate {
 public:
  static constexpr const char* kScreen = "ShareNoteListViewController";
  static constexpr const char* kNoteCell = "shareNoteCell";
  static constexpr const char* kFeedCell = "friendActivityListCell";
  static constexpr const char* kEndText = EndOfListFooter::kText;
  static constexpr const char* kPrivateHintFormat = ShareNotePrivateHint::kFormat;
  static constexpr const char* kPetalTitleFormat = "%@的共享笔记";
  static constexpr const char* kFriendsText = "我的好友";
  static constexpr const char* kDeleteMessage = "删除笔记后将无法恢复！确认删除？";
  static constexpr const char* kRefreshList = "NOTIFICATION_REFRESH_SHARENOTELIST";
  static constexpr const char* kRefreshSingleNote = "NOTIFICATION_REFRESH_SINGLE_NOTE";
  static constexpr const char* kRefreshSingleTopic = "NOTIFICATION_REFRESH_SINGLE_TOPIC";
  static constexpr const char* kCancelTopicFinished = "CancelTopicFinished";
  static constexpr const char* kUserDidChanged = "UserDidChanged";
  static constexpr size_t kNotebookTitleLimit = 20;

  static void install();
  static std::shared_ptr<ShareNoteListViewController> fromRequest(const ShareNoteListRequest& request);
  // "%@(%@)": the notebook name (its first `limit` characters and "..." when longer)
  // and the creator's name.
  static std::string notebookTitle(const std::string& notebook, const std::string& creator, size_t limit);

  ShareNoteListViewController();
  ~ShareNoteListViewController() override;

  // --- Configuration (before the view loads) ---
  uint64_t type = 0;
  uint64_t selectType = 0;
  std::string fuid, notebookCid, notebookId, gid, uid, userName, toolbarTitle;
  bool hideToolbar = false, showSearchBar = false, petalViewToThis = false, isMyNote = false;
  int64_t notePrivatyData = 0, sexInteger = 0, cellType = 0;
  std::function<void(const std::shared_ptr<ShareNoteSearchView>&)> searchBtnActionBlock;
  std::function<void(const ShareNotePraiseModel&)> refreshPraiseCount;

  // --- Loading and merging ---
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void refreshShareNoteListWithScrollToTop(bool scrollToTop);
  void getShareNote(bool first) { getShareNote(first, false); }
  void getShareNote(bool first, bool scrollToTop);
  std::vector<ShareNoteItem> filterDuplicateObject(const std::vector<ShareNoteItem>& page) const;
  void userDidChanged();
  void refreshTableView();
  void searchBtnAction();
  // What keeps the rows current: single items changed elsewhere, praises, cancelled
  // topics, petals (made as the view loads).
  ShareNoteListUpdates* updates() const { return updates_.get(); }

  // --- Actions: the taps of the rows and of the search view's rows ---
  ShareNoteRowActions& rows();

  // For tests.
  const std::vector<ShareNoteItem>& items() const { return items_; }
  int64_t currentPage() const { return currentPage_; }
  int64_t totalPage() const { return totalPage_; }
  bool isLoading() const { return loading_; }
  UIMyTableView& table() const { return *table_; }
  ToolbarWithTitle* titleBar() const { return bar_.get(); }
  MessageCenterView& hintBox() const { return *hint_; }
  QMPromptView& promptView() const { return *prompt_; }
  UILabel* privateHint() const { return privateHint_.get(); }
  UIView* searchHeader() const { return searchHeader_.get(); }
  UIButton& topButton() const { return *topButton_; }
  ShareNoteSearchView* searchView() const { return searchView_.get(); }
  UIView* footerView() const { return footer_.get(); }

  // --- List ---
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(items_.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  void TableViewDidScroll(UITableView&) override;
  bool DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView&) override;
  void DidPullDownTriggerRefreshInTableView(UITableView&) override { getShareNote(true); }
  void DidPullUpTriggerRefreshInTableView(UITableView&) override { getShareNote(false); }

 private:
  std::weak_ptr<ShareNoteListViewController> weakScreen();
  void buildTitleBar();
  void pageReplied(ShareNotePage page, bool scrollToTop);
  void showAndDismissMessage(const std::string& text);
  void showPromptView(const std::string& text);
  // The search view fades out and goes; the list takes touches again.
  void closeSearchView();
  void hidePromptView();
  void createLabelWithCount(int64_t count);

  std::vector<ShareNoteItem> items_;
  int64_t currentPage_ = 1, totalPage_ = 1, hiddenCount_ = 0;
  bool loading_ = false, firstLoad_ = true;
  std::shared_ptr<ShareNoteRowActions> rows_;
  std::shared_ptr<ShareNoteListUpdates> updates_;

  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIMyTableView> table_;
  std::shared_ptr<MessageCenterView> hint_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<QMPromptView> prompt_;
  std::shared_ptr<UILabel> privateHint_;
  std::shared_ptr<UIView> searchHeader_, footer_;
  std::shared_ptr<UIButton> topButton_;
  std::shared_ptr<ShareNoteSearchView> searchView_;
};
