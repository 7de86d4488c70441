/*
 * One class serves as the notes tab's root, the page of a single notebook and the search page;
 * myNotesType_, fileInfo and isSearch decide which, so they must be set before the view loads.
 * viewDidLoad lays out the bar, the table and the hint, and makes the parts that handle search,
 * segments, row drawing, menus, navigation and counts. These parts reach back through host
 * callbacks. Rows flow from the store through refreshDataSource into myDataSource_, which the
 * table's callbacks read; they reach the table by a full reload or as changes between the old and
 * the new list.
 */
#include "app/notes/screens/list/MyNotesViewController.h"

#include <algorithm>

#include "app/account/data/AccountNotifications.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/NoteSyncManage.h"
#include "app/notes/data/records/NoteScreenRequests.h"
#include "platform/ui/TableRowChanges.h"
#include "app/notes/screens/editor/AddFileViewController.h"
#include "app/notes/screens/editor/MyRichTextEditor.h"
#include "app/notes/screens/editor/NoteViewController.h"
#include "app/notes/screens/editor/ShareMemberViewController.h"
#include "app/notes/screens/page/NoteReplyViewController.h"  // the note page the rows open
#include "app/notes/screens/picker/NewNoteListViewController.h"
#include "app/notes/screens/praise/NotePraiseListViewController.h"
#include "app/notes/screens/list/FriendGroupListViewController.h"
#include "app/notes/screens/list/NoteScreenChrome.h"
#include "app/notes/screens/NoteTool.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"

namespace {

// Pinned first, each group in the order given.
template <class Record>
std::vector<std::shared_ptr<Record>> notesListPinnedFirst(const std::vector<std::shared_ptr<Record>>& records) {
  // Only the pointers are copied, so the caller's array keeps its order. Any top other than 0
  // counts as pinned, and its size does not rank: a, b, c, d with tops 0, 1, 0, 2 become b, d, a,
  // c.
  std::vector<std::shared_ptr<Record>> ordered = records;
  std::stable_partition(ordered.begin(), ordered.end(), [](const auto& record) { return record->top != 0; });
  return ordered;
}

// Null means that the row holds the other kind. A pointer that is not null can still lead to an
// empty shared_ptr, which is why several callers test both.
const std::shared_ptr<NoteFileInfo>* notesListNotebook(const MyNotesViewController::Row& row) {
  return std::get_if<std::shared_ptr<NoteFileInfo>>(&row);
}

const std::shared_ptr<NoteInfo>* notesListNote(const MyNotesViewController::Row& row) {
  return std::get_if<std::shared_ptr<NoteInfo>>(&row);
}

}  // namespace

std::shared_ptr<MyNotesViewController> MyNotesViewController::initWithMyNotesType(int64_t type) {
  return std::make_shared<MyNotesViewController>(type);
}

MyNotesViewController::MyNotesViewController(int64_t type) : myNotesType_(type), type_(type) {
  myDataSource_.reserve(10);
}

MyNotesViewController::~MyNotesViewController() { NSNotificationCenter::defaultCenter().removeObserver(this); }

// Sets up the notes screens and teaches ScreenMakers to turn a MyNotesRequest into this screen. It
// has to run before such a request is made.
void MyNotesViewController::install() {
  FriendGroupListViewController::install();
  MyRichTextEditor::install();
  NoteReplyViewController::install();
  NewNoteListViewController::install();
  NotePraiseListViewController::install();
  NoteViewController::install();
  AddFileViewController::install();
  ShareMemberViewController::install();
  NewNoteTool::setAttachmentMaker(
      [](NoteInfo& note) { return NoteTool::transmitSourceDictWithNoteInfo(note, std::string()).attachment; });
  ScreenMakers::registerRequest<MyNotesRequest>([](const MyNotesRequest& request) -> std::shared_ptr<UIViewController> {
    auto screen = initWithMyNotesType(request.myNotesType);
    // Set before the screen is handed out, because viewDidLoad reads it to choose what to build.
    screen->isSearch = request.isSearch;
    return screen;
  });
}

bool MyNotesViewController::signedIn() const { return BaseUserConfigInfo::getCurrUserTypeCode() != 0; }

void MyNotesViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRed(0.922, 0.925, 0.929, 1));
  const CGRect area = root.bounds();
  const std::weak_ptr<MyNotesViewController> weak = self();
  if (type_ == 1) {
    if (UINavigationController* nav = navigationController(); nav && nav->interactivePopGestureRecognizer())
      nav->interactivePopGestureRecognizer()->setEnabled(true);
  }

  // Only a screen of type 0 that was given a notebook is titled with the notebook's name. The
  // others get an empty title, since the segments or the search field go into their bar.
  const bool notebookPage = myNotesType_ == 0 && fileInfo;
  topToolbar_ = NoteScreenChrome::titleBar(area.size.width, notebookPage ? fileInfo->fileName : "");
  if (notebookPage) {
    topToolbar_->addSubview(NoteScreenChrome::backButton([weak] {
      if (auto screen = weak.lock(); screen && screen->navigationController())
        screen->navigationController()->popViewControllerAnimated(true);
    }));
    // openings_ is not made yet at this point. The closure looks it up when the button is tapped,
    // by which time makeRowParts has run.
    writeButton_ = NoteScreenChrome::imageButton("group_publish_btn.png", area.size.width, [weak] {
      if (auto screen = weak.lock()) screen->openings_->newNoteBtnAction();
    });
    memberButton_ = NoteScreenChrome::imageButton("groupChat_detail.png", area.size.width - 45, [weak] {
      if (auto screen = weak.lock()) screen->openings_->memberBtnAction();
    });
    memberButton_->setHidden(fileInfo->open != NoteFileInfo::kChosenFriends);
    topToolbar_->addSubview(memberButton_);
    topToolbar_->addSubview(writeButton_);
  } else if (!isSearch) {
    writeButton_ = NoteScreenChrome::imageButton("global_add_horizontal_new.png", area.size.width, [weak] {
      if (auto screen = weak.lock()) screen->showOrHideSheetView();
    });
    topToolbar_->addSubview(writeButton_);
  }
  root.addSubview(topToolbar_);
  // This comes after the write button, whose pointer is copied into the openings' host, and before
  // the table, whose callbacks use rows_ and rowMenu_ as soon as rows are drawn.
  makeRowParts();

  const double top = NoteScreenChrome::kBarHeight;
  // The search page runs down to the bottom edge; the other pages leave room for the tab bar.
  const double bottomRoom = isSearch ? 0 : kTabBarRoom;
  myTableView_ = UIMyTableView::create(CGRectMake(0, top, area.size.width, area.size.height - top - bottomRoom));
  myTableView_->setRefreshViewType(UIMyTableView::kPullDownOnly);
  myTableView_->setDataSource(std::dynamic_pointer_cast<UIMyTableViewDataSource>(sharedController()));
  myTableView_->setDelegate(std::dynamic_pointer_cast<UIMyTableViewDelegate>(sharedController()));
  // An empty footer keeps a plain table from drawing separators for the unused space below its
  // last row.
  myTableView_->tableView().setTableFooterView(std::make_shared<UIView>(CGRectZero));
  myTableView_->tableView().setSeparatorColor(UIColor::colorWithRGB255(217, 217, 217));
  // The table goes to the back, so the title bar and the views added later lie over it.
  root.insertSubview(myTableView_, 0);

  // The search page has no hint for an empty list, so tipLabel_ and tipImageView_ stay null there
  // and updateHint has to allow for that.
  if (!isSearch) {
    const UIImagePtr tip = UIImage::imageNamed("tip_session.png");
    const CGSize tipSize = tip ? tip->size() : CGSizeMake(60, 60);
    tipImageView_ = std::make_shared<UIImageView>(
        CGRectMake(area.size.width - tipSize.width - 10, top + 4, tipSize.width, tipSize.height));
    tipImageView_->setImage(tip);
    tipLabel_ = std::make_shared<UILabel>(CGRectMake(0, top + tipSize.height + 20, area.size.width, 24));
    tipLabel_->setFont(getDefaultFontWithSize(17));
    tipLabel_->setTextColor(UIColor::grayColor());
    tipLabel_->setTextAlignment(NSTextAlignmentCenter);
    tipLabel_->setText(isTabRoot() ? kRootEmptyText : kNotebookEmptyText);
    root.addSubview(tipImageView_);
    root.addSubview(tipLabel_);
    // The first rows come from what the store holds already; the observer added below brings in
    // the changes when the synchronisation ends.
    if (isTabRoot()) NoteSyncManage::sharedManage().async_synchronize();
  }

  messageView_ = std::make_shared<MessageCenterView>(
      CGRectMake((area.size.width - 200) / 2, area.size.height - 75 - 60, 200, 60));
  messageView_->setAlpha(0);
  root.addSubview(messageView_);

  cellNeedBottom = false;
  // The spinner is centred in the table's area, not in the whole view. With a height of 568, 64
  // points above and 50 below, y is 64 + 454 / 2 = 291.
  if (counts_) counts_->addSpinner(root, CGPointMake(area.size.width / 2, top + (area.size.height - top - bottomRoom) / 2));
  // The search page and the segments are built after the table and the message view, because both
  // hide the table and the search page brings the message view forward.
  if (isSearch) buildSearchPage();
  if (isTabRoot()) buildSegments();
  refreshMyTableView();
  // The stored rows are already on screen when the counts, which the store does not hold, are
  // asked for.
  if (counts_) counts_->getShareNote(true);
  auto self = std::static_pointer_cast<MyNotesViewController>(sharedController());
  NSNotificationCenter::defaultCenter().addObserver(
      self, NoteSyncManage::NOTIFICATION_SYNCHRONIZE_END, nullptr,
      [](MyNotesViewController& screen, const NSNotification&) { screen.refreshRowsInPlace(); });
  // Only a screen of type 1 follows a change of user. The handler is registered at the end, so it
  // can rely on the table being there.
  if (myNotesType_ == 1) {
    NSNotificationCenter::defaultCenter().addObserver(self, &MyNotesViewController::userDidChanged,
                                                      AccountNotifications::kUserDidChanged);
  }
}

void MyNotesViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  // The root reads its rows again on each appearance, as a page opened from it may have changed
  // them. The header depends on whether someone is signed in, so it is checked at the same time.
  if (isTabRoot()) {
    updateListHeader();
    refreshMyTableView();
  }
}

void MyNotesViewController::viewDidAppear(bool animated) {
  QMViewController::viewDidAppear(animated);
  // The search page's field takes the keyboard once it is on screen.
  if (search_) search_->takeKeyboard(myTableView_->isHidden());
}

void MyNotesViewController::buildSearchPage() {
  const std::weak_ptr<MyNotesViewController> weak = self();
  MyNotesSearch::Host host;
  host.screen = weak;
  host.showResults = guarded([](MyNotesViewController& screen, bool shown) { screen.myTableView_->setHidden(!shown); });
  host.refresh = guarded([](MyNotesViewController& screen) { screen.refreshMyTableView(); });
  host.clearRows = guarded([](MyNotesViewController& screen, bool toTop) {
    // The rows are emptied before the reload, because the reload makes the table ask for their
    // number.
    screen.myDataSource_.clear();
    if (toTop) screen.myTableView_->tableView().setContentOffset(CGPointZero, false);
    screen.myTableView_->reloadData();
  });
  host.message = guarded(&MyNotesViewController::showAndDismissMessage);
  search_ = std::make_shared<MyNotesSearch>(std::move(host));
  search_->build(*view(), *topToolbar_);
  // The search part has just laid its pane over the view, and without this call the pane would
  // cover the messages.
  view()->bringSubviewToFront(messageView_.get());
  // The recent words come first; the results list stays hidden until the search part asks for it
  // through showResults.
  myTableView_->setHidden(true);
}

void MyNotesViewController::buildSegments() {
  const std::weak_ptr<MyNotesViewController> weak = self();
  MyNotesSegments::Host host;
  host.screen = weak;
  host.showList = guarded([](MyNotesViewController& screen, bool shown) {
    screen.myTableView_->setHidden(!shown);
    // The hint lies in the same area as the feed and the groups home, so it goes together with the
    // list. When the list comes back, updateHint decides from the rows.
    if (screen.tipLabel_ && !shown) {
      screen.tipLabel_->setHidden(true);
      screen.tipImageView_->setHidden(true);
    } else {
      screen.updateHint();
    }
  });
  host.showWriteButton = guarded([](MyNotesViewController& screen, bool shown) { screen.writeButton_->setHidden(!shown); });
  segments_ = std::make_shared<MyNotesSegments>(std::move(host));
  // The feed is the first segment shown, so the personal list starts hidden.
  myTableView_->setHidden(true);
  // build ends by calling showWriteButton through the host, so writeButton_ must exist by now.
  segments_->build(*view(), *topToolbar_);
}

// The order matters: rowMenu_ and counts_ are made before rows_, whose host receives copies of
// both pointers. On a page without counts, counts_ is still null and the rows get a null delegate.
void MyNotesViewController::makeRowParts() {
  const std::weak_ptr<MyNotesViewController> weak = self();
  NoteRowMenu::Host host;
  host.rowAt = [weak](int64_t position) -> std::optional<Row> {
    auto screen = weak.lock();
    // The rows may have changed since a menu was opened on one, so a position out of range gives
    // no row. A valid one is copied out and stays usable after a rebuild of the list.
    if (!screen || position < 0 || position >= static_cast<int64_t>(screen->myDataSource_.size())) return std::nullopt;
    return screen->myDataSource_[static_cast<size_t>(position)];
  };
  host.notebookDeleted = guarded([](MyNotesViewController& screen, const std::shared_ptr<NoteFileInfo>& notebook) {
    // The old list is kept because showRowChangesFrom works out the table's changes by comparing
    // it with the new one.
    const std::vector<Row> before = screen.myDataSource_;
    // A notebook is matched by being the same record, not by its id, while noteDeleted below goes
    // by the note's id.
    std::erase_if(screen.myDataSource_, [&](const Row& row) {
      const auto* shown = notesListNotebook(row);
      return shown && *shown == notebook;
    });
    screen.showRowChangesFrom(before);
  });
  host.noteDeleted = guarded([](MyNotesViewController& screen, const std::string& noteCid) {
    auto& rows = screen.myDataSource_;
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const Row& row) {
      const auto* note = notesListNote(row);
      return note && (*note)->noteCid == noteCid;
    });
    // The note may already have left the list through a rebuild; then there is no row to remove
    // from the table.
    if (found == rows.end()) return;
    const auto position = static_cast<int64_t>(found - rows.begin());
    // The row leaves the list before the table is told, because the table then checks the new
    // number of rows. Deleting the third of five rows gives position 2, and the list must already
    // hold four.
    rows.erase(found);
    screen.myTableView_->deleteRowsAtIndexPaths({NSIndexPath::indexPathForRow(position, 0)}, UITableViewRowAnimationNone);
  });
  rowMenu_ = std::make_shared<NoteRowMenu>(std::move(host));
  if (countsPage()) makeCounts();

  NotesListRows::Host rows;
  rows.screen = weak;
  rows.noteDelegate = counts_;
  rows.menu = rowMenu_;
  rows.rename = guarded([](MyNotesViewController& screen, const std::shared_ptr<NoteFileInfo>& notebook) {
    screen.openings_->showAddFileViewController(notebook);
  });
  rows.sort = guarded([](MyNotesViewController& screen) { screen.openings_->showSortViewController(); });
  rows.refresh = guarded([](MyNotesViewController& screen) { screen.refreshRowsInPlace(); });
  rows.move = guarded([](MyNotesViewController& screen, const std::shared_ptr<NoteInfo>& note) {
    auto move = std::make_shared<MoveNoteToFolderViewController>();
    move->setNoteInfo(note);
    move->setDelegate(std::dynamic_pointer_cast<MoveNoteToFolderViewControllerDelegate>(screen.sharedController()));
    screen.openings_->customPushViewController(move, true);
  });
  rows.praise = guarded([](MyNotesViewController& screen, int64_t praise, const std::shared_ptr<NoteInfo>& note) {
    // The callback is set on pages without counts too, where counts_ is null and a praise has no
    // effect.
    if (screen.counts_) screen.counts_->praiseShareNote(praise, note);
  });
  rows.reply = guarded([](MyNotesViewController& screen, const std::shared_ptr<NoteInfo>& note) {
    screen.openings_->openNotePage(note, note->createrId);
  });
  rows_ = std::make_shared<NotesListRows>(std::move(rows));

  NotesListOpenings::Host openings;
  openings.screen = weak;
  openings.writeButton = writeButton_;
  openings.notebook = [weak] {
    auto screen = weak.lock();
    return screen ? screen->fileInfo : nullptr;
  };
  // Collects the notebooks in the order of the rows at the moment of the call; a screen that is
  // gone gives an empty list.
  openings.notebooks = [weak] {
    std::vector<std::shared_ptr<NoteFileInfo>> notebooks;
    if (auto screen = weak.lock())
      for (const Row& row : screen->myDataSource_)
        if (const auto* notebook = notesListNotebook(row)) notebooks.push_back(*notebook);
    return notebooks;
  };
  openings.rowNote = [weak](const std::string& noteCid) -> std::shared_ptr<NoteInfo> {
    if (auto screen = weak.lock())
      for (const Row& row : screen->myDataSource_)
        if (const auto* note = notesListNote(row); note && *note && (*note)->noteCid == noteCid) return *note;
    return nullptr;
  };
  openings.redrawNote = guarded([](MyNotesViewController& screen, const std::string& noteCid) {
    for (size_t n = 0; n < screen.myDataSource_.size(); ++n) {
      const auto* note = notesListNote(screen.myDataSource_[n]);
      // The loop runs by index because the table needs the position. It stops at the first note
      // with the id, and an id that is not in the list redraws nothing.
      if (!note || !*note || (*note)->noteCid != noteCid) continue;
      screen.myTableView_->tableView().reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(static_cast<int64_t>(n), 0)},
                                                             UITableViewRowAnimationNone);
      return;
    }
  });
  openings.deleteNote = guarded([](MyNotesViewController& screen, const std::string& noteCid) {
    screen.rowMenu_->confirmDeleteNoteWithCid(noteCid);
  });
  openings_ = std::make_shared<NotesListOpenings>(std::move(openings));
}

// A true result also guarantees that fileInfo is set, which makeCounts relies on when it reads the
// notebook's id.
bool MyNotesViewController::countsPage() const {
  return myNotesType_ == 0 && !isSearch && fileInfo && fileInfo->open != NoteFileInfo::kPrivate;
}

void MyNotesViewController::makeCounts() {
  SharedNoteCounts::Host host;
  host.screen = std::weak_ptr<MyNotesViewController>(self());
  // The part lives only as long as the screen that owns it.
  host.rows = [this]() -> std::vector<Row>& { return myDataSource_; };
  // The table does not exist yet when this host is filled in. The reference is formed only when
  // the part calls, so the part must not ask for it before viewDidLoad has made the table.
  host.table = [this]() -> UIMyTableView& { return *myTableView_; };
  host.message = guarded(&MyNotesViewController::showAndDismissMessage);
  host.refresh = guarded([](MyNotesViewController& screen) { screen.refreshMyTableView(); });
  host.showBars = guarded([](MyNotesViewController& screen, bool shown) { screen.cellNeedBottom = shown; });
  counts_ = std::make_shared<SharedNoteCounts>(std::move(host), fileInfo->fileCid);
}

void MyNotesViewController::updateListHeader() {
  if (!signedIn()) {
    // While nobody is signed in there is no search header. The view itself is kept in
    // tabHeaderView_ if it was made before.
    myTableView_->tableView().setTableHeaderView(nullptr);
    return;
  }
  const CGFloat width = myTableView_->bounds().size.width;
  // The header is built once, with the table's width at that time, and later appearances only put
  // it back.
  if (!tabHeaderView_) {
    tabHeaderView_ = std::make_shared<UIView>(CGRectMake(0, 0, width, kHeaderHeight));
    tabHeaderView_->setBackgroundColor(view()->backgroundColor().value_or(UIColor::whiteColor()));
    const CGRect field = CGRectMake(8, (kHeaderHeight - 30) / 2, width - 16, 30);
    tabHeaderView_->addSubview(std::make_shared<QMDiscoverySearchBar>(field, MyNotesSearch::kSearchPlaceholder));
    // The button lies exactly over the field and takes its taps, so a tap opens the search page
    // instead of starting to edit in the header.
    auto cover = UIButton::buttonWithType(UIButtonTypeCustom);
    cover->setFrame(field);
    const std::weak_ptr<MyNotesViewController> weak = self();
    NoteScreenChrome::onTap(*cover, [weak] {
      if (auto screen = weak.lock()) screen->openings_->searchBtnAction();
    });
    tabHeaderView_->addSubview(cover);
    // One pixel of the display: at a scale of 2 the line is half a point high and starts half a
    // point above the header's bottom edge.
    const CGFloat hairline = 1 / UIScreen::mainScreen().scale();
    auto line = std::make_shared<UIView>(CGRectMake(0, kHeaderHeight - hairline, width, hairline));
    line->setBackgroundColor(UIColor::colorWithRGB255(217, 217, 217));
    tabHeaderView_->addSubview(line);
  }
  myTableView_->tableView().setTableHeaderView(tabHeaderView_);
}

void MyNotesViewController::refreshDataSource() {
  // The counts are not stored: a shared notebook's rows keep theirs across a rebuild.
  std::vector<std::shared_ptr<NoteInfo>> counted;
  if (countsPage()) {
    // The pointers are gathered before the list is cleared, because the list may be the last owner
    // of these records.
    for (const Row& row : myDataSource_) {
      const auto* note = std::get_if<std::shared_ptr<NoteInfo>>(&row);
      if (note && *note && ((*note)->readCount > 0 || (*note)->praiseCount > 0 || (*note)->relplyCount > 0))
        counted.push_back(*note);
    }
  }
  myDataSource_.clear();
  if (isSearch) {
    // The search part supplies the whole list, so the store is not read here. Without that part
    // the list stays empty.
    if (search_) myDataSource_ = search_->searchDataSource();
    return;
  }
  NoteSqlite store;
  if (isTabRoot()) {
    store.selectNoteFileInfoList();
    std::vector<std::shared_ptr<NoteFileInfo>> pinned, others;
    // Pinned notebooks keep the store's order, while the others go by their sort value, so 3, 1, 2
    // become 1, 2, 3. The stable sort leaves equal values as the store gave them. Notebooks come
    // before the notes added below.
    for (const auto& notebook : store.noteFileArray()) (notebook->top != 0 ? pinned : others).push_back(notebook);
    std::stable_sort(others.begin(), others.end(), [](const auto& a, const auto& b) { return a->sort < b->sort; });
    for (auto& notebook : pinned) myDataSource_.emplace_back(notebook);
    for (auto& notebook : others) myDataSource_.emplace_back(notebook);
    store.selectNoteInfoList(std::string());
  } else if (fileInfo) {
    store.selectNoteInfoList(fileInfo->fileCid);
  } else {
    // A page that is neither a search, the root nor a notebook has nothing to read and is left
    // with the emptied list.
    return;
  }
  // The cells' pictures, looked up for the whole list at once.
  NoteTool::noteDictionariesWithNoteInfos(store.noteArray());
  for (auto& note : notesListPinnedFirst(store.noteArray())) {
    // The store gives new records, so the counts are carried over by note id. If the old record of
    // a note had been read 7 times, the new one with the same id gets 7 as well; a note without a
    // match keeps what the store gave it.
    for (const auto& kept : counted) {
      if (kept->noteCid != note->noteCid) continue;
      note->readCount = kept->readCount;
      note->praiseCount = kept->praiseCount;
      note->relplyCount = kept->relplyCount;
      note->isPraise = kept->isPraise;
      break;
    }
    myDataSource_.emplace_back(note);
  }
}

void MyNotesViewController::refreshMyTableView() {
  refreshDataSource();
  if (myTableView_) myTableView_->reloadData();
}

void MyNotesViewController::refreshRowsInPlace() {
  // The search page, and a screen whose table is not made yet, take the plain rebuild, which tests
  // the table itself.
  if (isSearch || !myTableView_) {
    refreshMyTableView();
    return;
  }
  // Copying the list copies pointers only. It has to happen first, because refreshDataSource
  // clears myDataSource_.
  const std::vector<Row> before = myDataSource_;
  refreshDataSource();
  showRowChangesFrom(before);
}

void MyNotesViewController::showRowChangesFrom(const std::vector<Row>& before) {
  if (!myTableView_) return;
  // Rows are notebooks and notes by their ids; every row that stays is drawn again in
  // its own cell (its record may come new from the store).
  auto keyOf = [](const Row& row) {
    if (const auto* notebook = std::get_if<std::shared_ptr<NoteFileInfo>>(&row)) {
      // The leading letter keeps the two kinds apart, so a notebook and a note that share the id
      // 12 become "f12" and "n12" and are not taken for the same row.
      return "f" + (*notebook ? (*notebook)->fileCid : std::string());
    }
    const auto& note = std::get<std::shared_ptr<NoteInfo>>(row);
    return "n" + (note ? note->noteCid : std::string());
  };
  // The last function answers false for every pair, so no row that stays passes as unchanged.
  // Comparing the records would not help, since both lists may hold the same record with its
  // fields changed in place.
  myTableView_->applyRowChanges(
      TableRowChanges::between(before, myDataSource_, keyOf, [](const Row&, const Row&) { return false; }));
}

void MyNotesViewController::updateHint() {
  if (!tipLabel_) return;
  // The hint is for an empty list, except on the root of a signed-in user, where it stays hidden
  // even without rows. An empty notebook page shows it, and so does the root while nobody is
  // signed in.
  const bool hidden = !myDataSource_.empty() || (isTabRoot() && signedIn());
  tipLabel_->setHidden(hidden);
  tipImageView_->setHidden(hidden);
}

int64_t MyNotesViewController::numberOfRowsInSection(UITableView&, int64_t) {
  // The table asks for the number of rows on each reload, so the hint follows the list without the
  // callers having to update it.
  updateHint();
  return static_cast<int64_t>(myDataSource_.size());
}

std::shared_ptr<UITableViewCell> MyNotesViewController::cellForRowAtIndexPath(UITableView& table,
                                                                              const NSIndexPath& indexPath) {
  rowMenu_->menuClosed();
  const auto row = static_cast<size_t>(indexPath.row);
  // A row beyond the list gets a blank cell here and a height of 0 in heightForRowAtIndexPath,
  // instead of a read past the end.
  if (row >= myDataSource_.size()) return std::make_shared<UITableViewCell>();
  if (const auto* notebook = notesListNotebook(myDataSource_[row])) return rows_->notebookRow(table, *notebook, indexPath);
  NotesListRows::NoteLook look;
  look.isShare = !isTabRoot() && fileInfo && fileInfo->open >= 1;
  look.needBottom = cellNeedBottom;
  // The word is passed along only on the search page; elsewhere the look keeps its default.
  if (search_) look.word = search_->searchWord();
  // Whatever is not a notebook is taken as a note, so the dereference relies on Row holding just
  // these two kinds.
  return rows_->noteRow(table, *notesListNote(myDataSource_[row]), indexPath, look);
}

CGFloat MyNotesViewController::heightForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  const auto row = static_cast<size_t>(indexPath.row);
  if (row >= myDataSource_.size()) return 0;
  if (notesListNotebook(myDataSource_[row])) return kNotebookRowHeight;
  // The height and the look built in cellForRowAtIndexPath both take cellNeedBottom and have to
  // agree. After a change of the flag the rows must be asked for again, or the heights would not
  // fit the cells.
  return NoteCell::heigthForCellWithInfo(**notesListNote(myDataSource_[row]), cellNeedBottom, table.bounds().size.width);
}

void MyNotesViewController::willDisplayCell(UITableView&, UITableViewCell& cell, const NSIndexPath& indexPath) {
  const auto row = static_cast<size_t>(indexPath.row);
  // Only the line between two notebooks is indented. For notebook, notebook, note the insets are
  // 48, 0 and 0; testing row + 1 first also keeps the last row from reading past the list.
  const bool betweenNotebooks = row + 1 < myDataSource_.size() && notesListNotebook(myDataSource_[row]) &&
                                notesListNotebook(myDataSource_[row + 1]);
  cell.setSeparatorInset(UIEdgeInsetsMake(0, betweenNotebooks ? 48 : 0, 0, 0));
}

void MyNotesViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  // While a row's menu is open, a tap only closes it; a second tap is needed to open the row.
  if (rowMenu_->activeMenu()) {
    rowMenu_->closeActiveMenu();
    return;
  }
  const auto row = static_cast<size_t>(indexPath.row);
  if (row >= myDataSource_.size()) return;
  if (const auto* notebook = notesListNotebook(myDataSource_[row])) {
    openings_->openNotebook(*notebook);
    return;
  }
  openings_->openNote(*notesListNote(myDataSource_[row]));
}

void MyNotesViewController::showOrHideSheetView() {
  // A page without segments counts as showing the personal list, so its button starts a new note.
  // With the feed selected neither branch applies; the segments hide the button there.
  const int64_t segment = segments_ ? segments_->segmentView()->selectedSegmentIndex() : 2;
  if (segment == 2) openings_->writeBtnAction();
  else if (segment == 1 && writeButton_) segments_->showGroupsMenu(*writeButton_);
}

void MyNotesViewController::showAndDismissMessage(const std::string& text) {
  // The view was made with alpha 0 and may lie under views added since, so it is made visible and
  // brought forward before the text is shown.
  messageView_->setAlpha(1);
  view()->bringSubviewToFront(messageView_.get());
  messageView_->showWithMessage(text, kToastSeconds);
}

void MyNotesViewController::TableViewDidScroll(UITableView& table) {
  rowMenu_->closeActiveMenu();
  if (search_) search_->dropKeyboard();
  // The footer is made once. Afterwards each scroll returns here, and an empty list gets none.
  if (myDataSource_.empty() || endFooter_) return;
  const CGFloat visible = table.bounds().size.height;
  // The footer comes once less than a full page is left below the offset. With a content height of
  // 1200 and a view of 500, an offset of 700 leaves exactly 500 and returns, while 701 adds it. A
  // list of 300 points gets it at the first scroll event, at offset 0.
  if (visible <= table.contentSize().height - table.contentOffset().y) return;
  const CGFloat width = table.bounds().size.width;
  endFooter_ = std::make_shared<UIView>(CGRectMake(0, 0, width, 40));
  auto label = std::make_shared<UILabel>(CGRectMake(0, 0, width, 40));
  label->setText(kEndOfList);
  label->setTextAlignment(NSTextAlignmentCenter);
  label->setTextColor(UIColor::grayColor());
  label->setFont(getDefaultFontWithSize(Device::isIphone6OrLater() ? 16 : 14));
  endFooter_->addSubview(label);
  table.setTableFooterView(endFooter_);
}

void MyNotesViewController::DidPullDownTriggerRefreshInTableView(UITableView&) {
  // Through the manager's own serial queue, so it never runs beside a queued
  // synchronisation or upload.
  MainQueueReply::run(
      NoteSyncManage::sharedManage().queue(), std::weak_ptr<MyNotesViewController>(self()),
      [] {
        // Duplicates are removed first, so the synchronisation starts from a store without them.
        // This closure runs away from the main thread and therefore captures nothing of the
        // screen; its result is passed to the closure below.
        NoteSqlite().deleteRepeatData();
        return NoteSyncManage::sharedManage().synchronize();
      },
      [weak = std::weak_ptr<MyNotesViewController>(self())](bool succeeded) {
        auto screen = weak.lock();
        // The synchronisation can outlast the page, and then there is no table to tell.
        if (!screen) return;
        if (succeeded && screen->counts_) {
          // Only the counts are asked again; a failed fetch rebuilds the rows.
          screen->myTableView_->loadDataSucceed();
          screen->counts_->getShareNote(true);
          return;
        }
        // The rows are rebuilt after a failure too, because the removal of duplicates may already
        // have changed the store.
        screen->refreshRowsInPlace();
        if (succeeded) {
          // The rows have just been brought up to date in place, so the table is given an empty
          // list here and only has to end the pull.
          screen->myTableView_->loadDataSucceed({});
        } else {
          screen->showAndDismissMessage(kSyncFailed);
          screen->myTableView_->loadDataFaild();
        }
      });
}

void MyNotesViewController::userDidChanged(const NSNotification&) {
  // The previous user's rows go in either case, before it is known whether the new one is
  // authorized.
  myDataSource_.clear();
  if (BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0)) {
    if (UINavigationController* nav = navigationController()) nav->popToRootViewControllerAnimated(false);
    // The new user's stored notes are shown at once, and the synchronisation started next
    // refreshes them again when it ends.
    refreshMyTableView();
    NoteSyncManage::sharedManage().async_synchronize();
  } else {
    // Without an authorized user the store is not read; the reload only makes the table show the
    // emptied list.
    myTableView_->reloadData();
  }
}
