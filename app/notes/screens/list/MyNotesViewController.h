#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/notes/screens/list/MoveNoteToFolderViewController.h"
#include "app/notes/screens/list/MyNotesSearch.h"
#include "app/notes/screens/list/MyNotesSegments.h"
#include "app/notes/screens/list/NoteCell.h"
#include "app/notes/screens/list/NoteRowMenu.h"
#include "app/notes/screens/list/NotesListOpenings.h"
#include "app/notes/screens/list/NotesListRows.h"
#include "app/notes/screens/list/SharedNoteCounts.h"
#include "app/notes/screens/list/NotesListRow.h"
#include "app/widgets/Screen.h"
#include "app/widgets/UIMyTableView.h"

class MessageCenterView;
class NoteFileCell;
class NoteFileInfo;
class NoteInfo;
class ShareNoteInfo;
class UIActivityIndicatorView;
class ToolbarWithTitle;
class UIButton;
class UIImageView;
class UILabel;
struct NSNotification;

// The notes tab's screen. Page type 1 is the tab root (the user's notebooks, then
// the notes outside any notebook), 0 a notebook's page (its notes); the search
// page is type 1 with `isSearch`. Rows are rebuilt from the notes database; every
// change is written there first and queued for upload. At most one row's swipe
// menu is open (`NoteRowMenu`). A pull-down runs a full synchronisation on the
// manager's queue. The search page is `MyNotesSearch`, the tab root's segments
// `MyNotesSegments`.
class MyNotesViewController : public Screen<MyNotesViewController>,
                              public UIMyTableViewDataSource,
                              public UIMyTableViewDelegate,
                              public MoveNoteToFolderViewControllerDelegate {
 public:
  using Row = NotesListRow;

  static constexpr const char* kRootEmptyText = "没有笔记文件夹，新建一个吧";
  static constexpr const char* kNotebookEmptyText = "没有笔记，写一个吧";
  static constexpr const char* kEndOfList = "亲，已经到底啦~(>_<)~~";
  static constexpr const char* kSyncFailed = "同步失败";
  static constexpr CGFloat kNotebookRowHeight = 55;
  static constexpr CGFloat kHeaderHeight = 44;
  static constexpr CGFloat kTabBarRoom = 49;
  static constexpr double kToastSeconds = 3;

  static std::shared_ptr<MyNotesViewController> initWithMyNotesType(int64_t type);
  explicit MyNotesViewController(int64_t type);
  ~MyNotesViewController() override;
  // The screen maker for `MyNotesRequest` (myNotesType, isSearch).
  static void install();

  int64_t myNotesType() const { return myNotesType_; }
  bool isSearch = false;
  bool backInLeft = true;
  std::shared_ptr<NoteFileInfo> fileInfo;
  bool cellNeedBottom = false;
  // The counts of a shared notebook's notes (on such a notebook's page only).
  SharedNoteCounts* counts() const { return counts_.get(); }

  void refreshDataSource();
  void refreshMyTableView();
  // The end of a synchronisation, a pin or a move: the rows change in place (a whole
  // reload for the search).
  void refreshRowsInPlace();
  // The rows `before` became the data source's rows: the table changes in place.
  void showRowChangesFrom(const std::vector<Row>& before);
  void showAndDismissMessage(const std::string& text);
  void userDidChanged(const NSNotification&);
  // The tab root's write button: the personal list's menu (the groups segment's
  // own menu is the groups home's; the feed shows no write button).
  void showOrHideSheetView();
  // The tab root's segments (the tab root only).
  MyNotesSegments* segments() const { return segments_.get(); }
  // The search page (the search page only).
  MyNotesSearch* search() const { return search_.get(); }
  // The rows' menus and the deletions they start.
  NoteRowMenu& rowMenu() const { return *rowMenu_; }
  // The screens the list opens, the write button's menu among them.
  NotesListOpenings& openings() const { return *openings_; }

  const std::vector<Row>& myDataSource() const { return myDataSource_; }
  UIMyTableView& myTableView() const { return *myTableView_; }
  ToolbarWithTitle& topToolbar() const { return *topToolbar_; }
  UILabel& tipLabel() const { return *tipLabel_; }
  UIImageView& tipImageView() const { return *tipImageView_; }
  MessageCenterView& messageView() const { return *messageView_; }
  UIButton* writeButton() const { return writeButton_.get(); }
  UIButton* memberButton() const { return memberButton_.get(); }
  UIView* endFooter() const { return endFooter_.get(); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void willDisplayCell(UITableView&, UITableViewCell&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void TableViewDidScroll(UITableView&) override;
  void TableViewWillBeginDragging(UITableView&) override { rowMenu_->closeActiveMenu(); }
  bool DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView&) override { return true; }
  void DidPullDownTriggerRefreshInTableView(UITableView&) override;

  void didMoveNoteToFolder() override { refreshRowsInPlace(); }

 private:
  void buildSearchPage();
  void buildSegments();
  void makeRowParts();
  bool isTabRoot() const { return myNotesType_ == 1 && !isSearch; }
  bool signedIn() const;
  void updateHint();
  void updateListHeader();

  int64_t myNotesType_;
  int64_t type_;
  std::vector<Row> myDataSource_;
  std::shared_ptr<ToolbarWithTitle> topToolbar_;
  std::shared_ptr<UIMyTableView> myTableView_;
  std::shared_ptr<UIView> tabHeaderView_, endFooter_;
  std::shared_ptr<UIImageView> tipImageView_;
  std::shared_ptr<UILabel> tipLabel_;
  std::shared_ptr<MessageCenterView> messageView_;
  std::shared_ptr<UIButton> writeButton_, memberButton_;
  std::shared_ptr<MyNotesSearch> search_;
  std::shared_ptr<MyNotesSegments> segments_;
  std::shared_ptr<NoteRowMenu> rowMenu_;
  std::shared_ptr<NotesListRows> rows_;
  std::shared_ptr<NotesListOpenings> openings_;
  std::shared_ptr<SharedNoteCounts> counts_;
  bool countsPage() const;
  void makeCounts();
};
