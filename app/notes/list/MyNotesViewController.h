/*
 * Keeps a list of notebooks and notes, one entry per table row, and lets a single class act as tab
 * root, notebook page and search page, told apart by myNotesType_ and isSearch. Events from the
 * table, cells, alerts, sheet and text field arrive as delegate calls on the screen. On a shared
 * notebook's page getShareNote fetches counts in the background and writes them into the NoteInfo
 * objects the rows already hold; praiseShareNote changes the same kind of object and reloads one
 * row. Each raises a busy flag before its request starts and lowers it in the reply.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/group/widgets/ChannelBarView.h"
#include "app/notes/list/FriendGroupSheetView.h"
#include "app/notes/list/MoveNoteToFolderViewController.h"
#include "app/notes/list/NoteCell.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITextField.h"

// Forward declarations are enough for types that appear below only as pointers, references or
// shared_ptr targets. The base classes and delegate interfaces need their full headers above,
// since a class cannot derive from an incomplete type.
class MessageCenterView;
class NoteFileCell;
class NoteFileInfo;
class NoteInfo;
class ShareNoteInfo;
class UIActivityIndicatorView;
class PopMenuView;
class QMDiscoverySearchBar;
class UIScrollView;
class UISegmentedControl;
class ToolbarWithTitle;
class UIButton;
class UIImageView;
class UILabel;
struct NSNotification;

// The notes tab's screen. Page type 1 is the tab root (the user's notebooks, then
// the notes outside any notebook), 0 a notebook's page (its notes); the search
// page is type 1 with `isSearch`. Rows are rebuilt from the notes database; every
// change is written there first and queued for upload. At most one row's swipe
// menu is open. A pull-down runs a full synchronisation on the manager's queue.
class MyNotesViewController : public QMViewController,
                              public UIMyTableViewDataSource,
                              public UIMyTableViewDelegate,
                              public NoteCellDelegate,
                              public MoveNoteToFolderViewControllerDelegate,
                              public UIAlertViewDelegate,
                              public UITextFieldDelegate,
                              public ChannelBarViewDelegate,
                              public FriendGroupSheetViewDelegate {
 public:
  using Row = std::variant<std::shared_ptr<NoteFileInfo>, std::shared_ptr<NoteInfo>>;

  static constexpr const char* kRootEmptyText = "没有笔记文件夹，新建一个吧";
  static constexpr const char* kNotebookEmptyText = "没有笔记，写一个吧";
  static constexpr const char* kDeleteEmptyNotebook = "真的要删除笔记文件夹吗？";
  // The %ld expects a long, so a count held as int64_t needs a cast: the two types differ on some
  // platforms. With a count of 3 the text starts 该笔记本有3篇笔记 and goes on to warn that all the notes
  // will be deleted too.
  static constexpr const char* kDeleteNotebookFormat = "该笔记本有%ld篇笔记，删除后所有笔记将会被删除";
  static constexpr const char* kDeleteNote = "删除笔记后将无法恢复！确认删除？";
  static constexpr const char* kAlertTitle = "提示";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr const char* kConfirmTitle = "确定";
  static constexpr const char* kEndOfList = "亲，已经到底啦~(>_<)~~";
  static constexpr const char* kSyncFailed = "同步失败";
  static constexpr const char* kSearchPlaceholder = "笔记";
  static constexpr const char* kFriendsNotebookName = "共享给好友";
  static constexpr const char* kMenuNewNotebook = "新建文件夹";
  static constexpr const char* kMenuNewNote = "新建笔记";
  static constexpr const char* kMenuSort = "排序";
  // A table view recycles cells by identifier, so the two row kinds need different strings; with a
  // shared one, a recycled note cell could come back for a notebook row.
  static constexpr const char* kNoteCellId = "noteCell";
  static constexpr const char* kNoteFileCellId = "noteFileCell";
  // The note page, opened by name (another subsystem's), and the note editor and
  // the members, by name as the note page opens them too.
  static constexpr const char* kNotePage = "NoteReplyViewController";
  static constexpr const char* kNoteEditor = "NoteViewController";
  static constexpr const char* kShareMembers = "ShareMemberViewController";
  static constexpr CGFloat kNotebookRowHeight = 55;
  static constexpr CGFloat kHeaderHeight = 44;
  static constexpr CGFloat kTabBarRoom = 49;
  static constexpr double kToastSeconds = 3;
  // The search page.
  static constexpr const char* kRecentTitle = "最近搜索";
  static constexpr const char* kNoRecords = "暂无搜索记录！";
  static constexpr const char* kEmptyWord = "亲，请输入搜索内容哦";
  static constexpr const char* kNothingFound = "抱歉，没有找到相应的结果";
  static constexpr const char* kTestPageCode = "406392";
  static constexpr const char* kTestPage = "MyRichTextEditor";
  static constexpr int32_t kSearchChannel = 4;
  // The tab root's segments and the feed's filter.
  static constexpr const char* kShareNotebookName = "共享";
  static constexpr const char* kArrowImage = "indicator_arrow_down.png";
  static constexpr const char* kBlueArrowImage = "indicator_arrow_down_blue.png";
  static constexpr const char* kFeedScreen = "ShareNoteListViewController";
  static constexpr double kSegmentWidth = 212;
  static constexpr double kSheetHeight = 164;

  // Hands the screen out in a shared_ptr. The fetch and praise code makes weak pointers from
  // self(), which needs the screen to be owned that way; an instance on the stack would not do.
  static std::shared_ptr<MyNotesViewController> initWithMyNotesType(int64_t type);
  explicit MyNotesViewController(int64_t type);
  ~MyNotesViewController() override;
  // The screen maker by name ("MyNotesViewController" with "myNotesType").
  static void install();

  int64_t myNotesType() const { return myNotesType_; }
  // The constructor takes only the page type, so this is set afterwards. isTabRoot() and
  // countsPage() read it on each call, and both answer false while it is true.
  bool isSearch = false;
  bool backInLeft = true;
  // The notebook the page belongs to. It may be null: countsPage() tests for that before reading
  // its open value, and getShareNote relies on that test when it takes fileCid.
  std::shared_ptr<NoteFileInfo> fileInfo;
  // Set by the reply to getShareNote: false when a reply comes without data, true when it has data
  // or when no reply comes at all.
  bool cellNeedBottom = false;
  // --- The counts of a shared notebook's notes ---
  // The records of the last successful fetch.
  std::vector<std::shared_ptr<ShareNoteInfo>> shareNoteArray;
  // Busy flags, raised when a request is queued and lowered in its reply. A getShareNote call
  // returns at once while the first is up, and so does praiseShareNote while the second is up,
  // whichever note it is for. They are independent, so a fetch and a praise can overlap.
  bool loadingShareNote = false;
  bool isPraisingNote = false;
  // A screen name is resolved at run time through ScreenMakers, so a misspelling still compiles.
  // didSelectedReadCountWithNoteCid opens nothing when it gets null back.
  static constexpr const char* kReadListScreen = "NotePraiseListViewController";
  static constexpr const char* kReadListTitle = "阅读详情";
  // Fetches the read, praise and reply counts of the notebook's notes (the flag is unused).
  void getShareNote(bool unused);
  // 1 praises the note, 0 withdraws the praise.
  void praiseShareNote(int64_t praise, const std::shared_ptr<NoteInfo>& note);
  UIActivityIndicatorView* countSpinner() const { return countSpinner_.get(); }

  void refreshDataSource();
  void refreshMyTableView();
  void deleteFileOrNote(const NSIndexPath& indexPath);
  void confirmDeleteNoteFile(const std::shared_ptr<NoteFileInfo>& notebook);
  void confirmDeleteNoteWithCid(const std::string& noteCid);
  void customPushViewController(const std::shared_ptr<UIViewController>& screen, bool animated);
  void showAndDismissMessage(const std::string& text);
  void showAddFileViewController(const std::shared_ptr<NoteFileInfo>& notebook);
  void newNotebookBtnAction();
  void newNoteBtnAction();
  void memberBtnAction();
  void searchBtnAction();
  void writeBtnAction();
  void showSortViewController();
  void userDidChanged(const NSNotification&);
  // --- The tab root's segments ---
  void segmentedControlDidChange();
  void resetSegmentIndexZeroWithType(int64_t type, bool showIndicator);
  void resetToolbarBtns();
  void indicatorBtnAction();
  void closeFriendGroupSheetView();
  void didSelectedWithIndexPath(const NSIndexPath& indexPath) override;
  void didClose() override;
  void showOrHideSheetView();
  void friendBtnAction();
  // The client id of the share notebook "共享" (made, or set to scope 3, on the way).
  std::optional<std::string> defaultShareNoteFileCid();
  // The title of the feed's segment for a filter type.
  static std::string segmentZeroTitle(int64_t type);
  // This getter and the similar ones lend a pointer without giving up ownership: it is good only
  // as long as the screen keeps the view, and null when the member holds nothing.
  UISegmentedControl* segmentView() const { return segmentView_.get(); }
  UIButton* indicatorButton() const { return indicatorButton_.get(); }
  UIImageView* indicatorImage() const { return indicatorImage_.get(); }
  UIButton* friendButton() const { return friendButton_.get(); }
  FriendGroupSheetView* sheetView() const { return fgSheetView_.get(); }
  UIViewController* shareListViewController() const { return shareList_.get(); }
  UIViewController* groupViewController() const { return groupHome_.get(); }
  int64_t selectType() const { return selectType_; }

  // --- The search page ---
  void goSearchNote(const std::string& word);
  void textFieldChanged();
  bool textFieldShouldReturn(UITextField& field) override;
  bool textFieldShouldBeginEditing(UITextField& field) override;
  void didChangeChannel(int64_t index, int64_t style) override;
  void hideResultTable();
  void resignAllResponder();
  bool saveSearchRecord(const std::string& word);
  void getSearchRecord(bool keep);
  bool deleteSearchRecordAll();
  static std::string currentUserUid();
  void btnBackPressed();
  const std::string& searchWord() const { return searchWord_; }
  const std::vector<std::string>& arrFlagKey() const { return arrFlagKey_; }
  QMDiscoverySearchBar* searchField() const { return searchField_.get(); }
  UIScrollView* recentPane() const { return contentView_.get(); }
  ChannelBarView* wordBar() const { return wordBar_.get(); }
  // A note row's forwarded item: its content, or its source (group, author, subject).
  void didTopicDetailSelectTransmitContentWithQuote(const Json& quote, int64_t type);
  void didTopicDetailSelectTransmitSourceWithQuote(const Json& quote, int64_t type);

  // These are the live rows. A rebuild of the vector invalidates references and iterators into it,
  // so copy the shared_ptr out of a Row before calling anything that may refresh the list.
  const std::vector<Row>& myDataSource() const { return myDataSource_; }
  // This and the next four getters dereference their member without a check, so they may be called
  // only once the view exists. The pointer getters after them can be tested for null instead.
  UIMyTableView& myTableView() const { return *myTableView_; }
  ToolbarWithTitle& topToolbar() const { return *topToolbar_; }
  UILabel& tipLabel() const { return *tipLabel_; }
  UIImageView& tipImageView() const { return *tipImageView_; }
  MessageCenterView& messageView() const { return *messageView_; }
  UIButton* writeButton() const { return writeButton_.get(); }
  UIButton* memberButton() const { return memberButton_.get(); }
  PopMenuView* popMenuView() const { return popMenuView_.get(); }
  UIView* endFooter() const { return endFooter_.get(); }
  // The shared_ptr made by lock() is gone when the function returns, so the raw pointer is good
  // only while something else, such as the table, holds the view. Use it at once and do not store
  // it. It is null when no menu is remembered or its view has been destroyed.
  UIView* activeMenu() const { return activeMenu_.lock().get(); }
  // The alert that waits for a deletion's confirmation, while it shows.
  UIAlertView* deleteAlert() const { return deleteAlert_.get(); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void willDisplayCell(UITableView&, UITableViewCell&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void TableViewDidScroll(UITableView&) override;
  // Runs as the drag starts, so an open swipe menu does not travel along with its row.
  void TableViewWillBeginDragging(UITableView&) override { closeActiveMenu(); }
  bool DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView&) override { return true; }
  void DidPullDownTriggerRefreshInTableView(UITableView&) override;

  void didSelectedReadCountWithNoteCid(const std::string& noteCid, const std::string& createrId) override;
  // A moved note may no longer belong to the notebook on show, so the list is refreshed rather
  // than one row redrawn.
  void didMoveNoteToFolder() override { refreshMyTableView(); }
  void clickedButtonAtIndex(UIAlertView&, long buttonIndex) override;

 private:
  std::weak_ptr<MyNotesViewController> weakSelf();
  void buildSearchPage();
  void buildSegments();
  void showFeed();
  void searchDataSource();
  void searchKeyboardWillChange(const NSNotification& note, bool showing);
  // Type 1 alone does not mean the tab root, because the search page has it too. Type 1 with
  // isSearch false gives true; type 1 with isSearch true, or type 0, gives false.
  bool isTabRoot() const { return myNotesType_ == 1 && !isSearch; }
  bool signedIn() const;
  void updateHint();
  void updateListHeader();
  void closeActiveMenu();
  // Whether a row may open its menu now (and remembers it when it may).
  bool allowMenu(const std::shared_ptr<UIView>& cell, const NoteFileInfo* notebook);
  void openNote(const std::shared_ptr<NoteInfo>& note);
  void longPressAction(const std::shared_ptr<NoteFileInfo>& notebook);
  std::shared_ptr<UITableViewCell> notebookRow(UITableView& table, const std::shared_ptr<NoteFileInfo>& notebook,
                                               const NSIndexPath& indexPath);
  std::shared_ptr<UITableViewCell> noteRow(UITableView& table, const std::shared_ptr<NoteInfo>& note,
                                           const NSIndexPath& indexPath);

  // Has a getter but no setter. countsPage() needs 0 here and isTabRoot() needs 1.
  int64_t myNotesType_;
  int64_t type_;
  // The index in this vector is the row number in section 0; praiseShareNote depends on that when
  // it turns a position into an index path. Rows hold shared pointers, so a count written to a
  // NoteInfo is seen by everyone who holds that note, without replacing the row.
  std::vector<Row> myDataSource_;
  std::string searchWord_;
  // Weak, so that remembering the open menu does not keep a row's view alive after the table has
  // let it go.
  std::weak_ptr<UIView> activeMenu_;
  // An index path is a position and not an identity: it points at the same item only until
  // myDataSource_ is rebuilt or reordered. Empty means that no position is remembered.
  std::optional<NSIndexPath> deleteIndexPath_;
  std::shared_ptr<UIAlertView> deleteAlert_;
  std::shared_ptr<ToolbarWithTitle> topToolbar_;
  // The reply to getShareNote uses the table without a null check, so the table must exist before
  // that method is called.
  std::shared_ptr<UIMyTableView> myTableView_;
  std::shared_ptr<UIView> tabHeaderView_, endFooter_;
  std::shared_ptr<UIImageView> tipImageView_;
  std::shared_ptr<UILabel> tipLabel_;
  std::shared_ptr<PopMenuView> popMenuView_;
  std::shared_ptr<MessageCenterView> messageView_;
  std::shared_ptr<UIButton> writeButton_, memberButton_;
  std::vector<std::string> arrFlagKey_;
  std::shared_ptr<QMDiscoverySearchBar> searchField_;
  std::shared_ptr<UIScrollView> contentView_;
  std::shared_ptr<ChannelBarView> wordBar_;
  std::shared_ptr<UISegmentedControl> segmentView_;
  std::shared_ptr<UIButton> indicatorButton_, friendButton_;
  std::shared_ptr<UIImageView> indicatorImage_;
  std::shared_ptr<FriendGroupSheetView> fgSheetView_;
  // Held as plain UIViewController, so this header does not need their concrete classes.
  std::shared_ptr<UIViewController> shareList_, groupHome_;
  int64_t selectType_ = 0;
  // May be null; getShareNote then fetches without showing a spinner.
  std::shared_ptr<UIActivityIndicatorView> countSpinner_;
  bool countsPage() const;
  void replyBtnAction(const std::shared_ptr<NoteInfo>& note);
};
