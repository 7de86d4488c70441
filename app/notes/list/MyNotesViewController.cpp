/*
 * Shows notebooks and notes in one table whose make-up depends on myNotesType_, isSearch and
 * fileInfo: a root list, the inside of one notebook, or a search. refreshDataSource rebuilds
 * myDataSource_ from the local store, and the table callbacks read rows from it by position.
 * Actions on a row change the stored record and have NoteSyncManage upload it; the end of a
 * synchronisation triggers another rebuild. activeMenu_ tracks the open swipe menu for both cell
 * types. isSearch and fileInfo must be set before the view loads, because viewDidLoad builds the
 * page from them.
 */
#include "app/notes/list/MyNotesViewController.h"

#include <algorithm>

#include "app/account/AccountNotifications.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/notes/NoteSqlite.h"
#include "app/notes/NoteSyncManage.h"
#include "app/widgets/forwarded/TransmitRoutes.h"
#include "app/notes/editor/AddFileViewController.h"
#include "app/notes/editor/MyRichTextEditor.h"
#include "app/notes/editor/NoteViewController.h"
#include "app/notes/editor/ShareMemberViewController.h"
#include "app/notes/page/NoteReplyViewController.h"  // the note page the rows open
#include "app/notes/picker/NewNoteListViewController.h"
#include "app/notes/praise/NotePraiseListViewController.h"
#include "app/notes/list/FolderSortViewController.h"
#include "app/notes/list/FriendGroupListViewController.h"
#include "app/notes/list/NoteFileCell.h"
#include "app/notes/list/NoteScreenChrome.h"
#include "app/notes/NoteTool.h"
#include "app/notes/records/NoteFileInfo.h"
#include "app/notes/records/NoteInfo.h"
#include "app/notes/records/NoteSelectionRequest.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/PopMenuView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UILongPressGestureRecognizer.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIScreen.h"

namespace {

// Pinned first, each group in the order given.
template <class Record>
std::vector<std::shared_ptr<Record>> notesListPinnedFirst(const std::vector<std::shared_ptr<Record>>& records) {
  // Works on a copy, so the caller's list keeps its order. Any top other than 0 counts as pinned:
  // a, b, c, d with tops 0, 1, 0, 2 become b, d, a, c.
  std::vector<std::shared_ptr<Record>> ordered = records;
  std::stable_partition(ordered.begin(), ordered.end(), [](const auto& record) { return record->top != 0; });
  return ordered;
}

// Gives null when the row holds a note. The result points into the row itself, so it is good only
// while that row stays where it is in the list.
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

void MyNotesViewController::install() {
  FriendGroupListViewController::install();
  MyRichTextEditor::install();
  NoteReplyViewController::install();
  NewNoteListViewController::install();
  NotePraiseListViewController::install();
  NoteViewController::install();
  AddFileViewController::install();
  ShareMemberViewController::install();
  // NewNoteTool gets its attachments through this function, which takes the attachment part of
  // what NoteTool builds for transmitting a note.
  NewNoteTool::setAttachmentMaker(
      [](NoteInfo& note) { return NoteTool::transmitSourceDictWithNoteInfo(note, std::string()).attachment; });
  ScreenMakers::registerMaker(ScreenMakers::kMyNotes, [](const Json& arguments) -> std::shared_ptr<UIViewController> {
    // Without arguments the maker gives a screen of type 1 that is not a search. isSearch is set
    // here, before the view can load and read it.
    auto screen = initWithMyNotesType(arguments.value("myNotesType", int64_t{1}));
    screen->isSearch = arguments.value("isSearch", false);
    return screen;
  });
}

// For blocks kept by views and cells that this screen owns: a strong pointer in them would make a
// cycle and the screen would never be freed.
std::weak_ptr<MyNotesViewController> MyNotesViewController::weakSelf() {
  return std::static_pointer_cast<MyNotesViewController>(sharedController());
}

bool MyNotesViewController::signedIn() const { return BaseUserConfigInfo::getCurrUserTypeCode() != 0; }

void MyNotesViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRed(0.922, 0.925, 0.929, 1));
  const CGRect area = root.bounds();
  const auto weak = weakSelf();
  if (type_ == 1) {
    if (UINavigationController* nav = navigationController(); nav && nav->interactivePopGestureRecognizer())
      nav->interactivePopGestureRecognizer()->setEnabled(true);
  }

  // Type 0 alone is not enough: without a notebook the page gets an empty title and no back or
  // member button.
  const bool notebookPage = myNotesType_ == 0 && fileInfo;
  topToolbar_ = NoteScreenChrome::titleBar(area.size.width, notebookPage ? fileInfo->fileName : "");
  if (notebookPage) {
    topToolbar_->addSubview(NoteScreenChrome::backButton([weak] {
      if (auto screen = weak.lock(); screen && screen->navigationController())
        screen->navigationController()->popViewControllerAnimated(true);
    }));
    writeButton_ = NoteScreenChrome::imageButton("group_publish_btn.png", area.size.width, [weak] {
      if (auto screen = weak.lock()) screen->newNoteBtnAction();
    });
    // Sits 45 points further left than the write button, so the two stand side by side.
    memberButton_ = NoteScreenChrome::imageButton("groupChat_detail.png", area.size.width - 45, [weak] {
      if (auto screen = weak.lock()) screen->memberBtnAction();
    });
    // The member list is offered just for notebooks shared with chosen friends; the button is
    // still created, so it can be hidden or shown without a null check.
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

  const double top = NoteScreenChrome::kBarHeight;
  // The search page is pushed with the tab bar hidden and may use the full height. Root and
  // notebook pages keep the bar and leave room for it.
  const double bottomRoom = isSearch ? 0 : kTabBarRoom;
  myTableView_ = UIMyTableView::create(CGRectMake(0, top, area.size.width, area.size.height - top - bottomRoom));
  myTableView_->setRefreshViewType(UIMyTableView::kPullDownOnly);
  myTableView_->setDataSource(std::dynamic_pointer_cast<UIMyTableViewDataSource>(sharedController()));
  myTableView_->setDelegate(std::dynamic_pointer_cast<UIMyTableViewDelegate>(sharedController()));
  myTableView_->tableView().setTableFooterView(std::make_shared<UIView>(CGRectZero));
  myTableView_->tableView().setSeparatorColor(UIColor::colorWithRGB255(217, 217, 217));
  // Goes to the very back, so the toolbar added earlier stays above the table.
  root.insertSubview(myTableView_, 0);

  // The search page gets no empty-list hint, which is why updateHint must cope with a null
  // tipLabel_.
  if (!isSearch) {
    const UIImagePtr tip = UIImage::imageNamed("tip_session.png");
    // If the picture is missing, 60 by 60 stands in for its size, so the label below still lands
    // at top + 60 + 20.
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
    if (isTabRoot()) NoteSyncManage::sharedManage().async_synchronize();
  }

  // Created invisible; showAndDismissMessage raises its alpha when there is something to say.
  messageView_ = std::make_shared<MessageCenterView>(
      CGRectMake((area.size.width - 200) / 2, area.size.height - 75 - 60, 200, 60));
  messageView_->setAlpha(0);
  root.addSubview(messageView_);

  cellNeedBottom = false;
  shareNoteArray.reserve(10);
  if (countsPage()) {
    countSpinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
    // Centred in the table's area and not in the whole view: the bar's height and the bottom room
    // are left out of the halved height.
    countSpinner_->setCenter(CGPointMake(area.size.width / 2, top + (area.size.height - top - bottomRoom) / 2));
    countSpinner_->setHidesWhenStopped(true);
    countSpinner_->setHidden(true);
    root.addSubview(countSpinner_);
  }
  if (isSearch) buildSearchPage();
  if (isTabRoot()) buildSegments();
  refreshMyTableView();
  getShareNote(true);
  auto self = std::static_pointer_cast<MyNotesViewController>(sharedController());
  // Registered after the first load above. Rows brought in by a synchronisation appear through
  // this rebuild, including those from one started elsewhere.
  NSNotificationCenter::defaultCenter().addObserver(
      self, NoteSyncManage::NOTIFICATION_SYNCHRONIZE_END, nullptr,
      [](MyNotesViewController& screen, const NSNotification&) { screen.refreshMyTableView(); });
  // Notebook pages, of type 0, do not listen for an account change; they are popped when a type 1
  // screen in their stack handles it.
  if (myNotesType_ == 1) {
    NSNotificationCenter::defaultCenter().addObserver(self, &MyNotesViewController::userDidChanged,
                                                      AccountNotifications::kUserDidChanged);
  }
}

void MyNotesViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  if (isTabRoot()) {
    updateListHeader();
    // Read again on each appearance, so that changes made on screens pushed from here are shown on
    // return.
    refreshMyTableView();
  }
}

void MyNotesViewController::viewDidAppear(bool animated) {
  QMViewController::viewDidAppear(animated);
  // The search page's field takes the keyboard once it is on screen.
  if (searchField_ && !searchField_->isFirstResponder() && searchWord_.empty() && myTableView_->isHidden())
    searchField_->becomeFirstResponder();
}

void MyNotesViewController::updateListHeader() {
  // Signed out, the table has no search header. The header view itself is kept, so signing in
  // again puts the same one back.
  if (!signedIn()) {
    myTableView_->tableView().setTableHeaderView(nullptr);
    return;
  }
  const CGFloat width = myTableView_->bounds().size.width;
  if (!tabHeaderView_) {
    tabHeaderView_ = std::make_shared<UIView>(CGRectMake(0, 0, width, kHeaderHeight));
    tabHeaderView_->setBackgroundColor(view()->backgroundColor().value_or(UIColor::whiteColor()));
    const CGRect field = CGRectMake(8, (kHeaderHeight - 30) / 2, width - 16, 30);
    tabHeaderView_->addSubview(std::make_shared<QMDiscoverySearchBar>(field, kSearchPlaceholder));
    // The search bar is there for its looks: this button has the same frame, lies over it and
    // takes the tap, which opens a separate search screen.
    auto cover = UIButton::buttonWithType(UIButtonTypeCustom);
    cover->setFrame(field);
    const auto weak = weakSelf();
    NoteScreenChrome::onTap(*cover, [weak] {
      if (auto screen = weak.lock()) screen->searchBtnAction();
    });
    tabHeaderView_->addSubview(cover);
    // One physical pixel: at a screen scale of 2 it is 0.5 points, and the line starts 0.5 points
    // above the header's lower edge.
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
    for (const Row& row : myDataSource_) {
      const auto* note = std::get_if<std::shared_ptr<NoteInfo>>(&row);
      // Records whose three counts are all 0 are not worth keeping. This must run before the list
      // is cleared below, since these rows are the source of the counts.
      if (note && *note && ((*note)->readCount > 0 || (*note)->praiseCount > 0 || (*note)->relplyCount > 0))
        counted.push_back(*note);
    }
  }
  myDataSource_.clear();
  if (isSearch) {
    searchDataSource();
    return;
  }
  NoteSqlite store;
  if (isTabRoot()) {
    store.selectNoteFileInfoList();
    std::vector<std::shared_ptr<NoteFileInfo>> pinned, others;
    // Pinned notebooks keep the store's order, the others go by ascending sort. With A pinned, B
    // at sort 2 and C at sort 1, the rows read A, C, B, and the notes follow after them.
    for (const auto& notebook : store.noteFileArray()) (notebook->top != 0 ? pinned : others).push_back(notebook);
    std::stable_sort(others.begin(), others.end(), [](const auto& a, const auto& b) { return a->sort < b->sort; });
    for (auto& notebook : pinned) myDataSource_.emplace_back(notebook);
    for (auto& notebook : others) myDataSource_.emplace_back(notebook);
    store.selectNoteInfoList(std::string());
  } else if (fileInfo) {
    store.selectNoteInfoList(fileInfo->fileCid);
  } else {
    return;
  }
  // The cells' pictures, looked up for the whole list at once.
  NoteTool::noteDictionariesWithNoteInfos(store.noteArray());
  for (auto& note : notesListPinnedFirst(store.noteArray())) {
    for (const auto& kept : counted) {
      // The rebuilt records are new objects, so old and new are matched by noteCid. A note that
      // was not in the list before keeps what the store gave it.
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
  // A rebuild may be asked for before the table exists; the rows are then ready when it first
  // asks.
  if (myTableView_) myTableView_->reloadData();
}

void MyNotesViewController::updateHint() {
  if (!tipLabel_) return;
  // The hint shows on an empty list, except on the root page of a signed-in user, where it stays
  // hidden even without rows.
  const bool hidden = !myDataSource_.empty() || (isTabRoot() && signedIn());
  tipLabel_->setHidden(hidden);
  tipImageView_->setHidden(hidden);
}

int64_t MyNotesViewController::numberOfRowsInSection(UITableView&, int64_t) {
  // The table asks for the row count after each reload and row removal, so updating the hint here
  // keeps it in step without a call at each place that changes the list.
  updateHint();
  return static_cast<int64_t>(myDataSource_.size());
}

std::shared_ptr<UITableViewCell> MyNotesViewController::cellForRowAtIndexPath(UITableView& table,
                                                                              const NSIndexPath& indexPath) {
  activeMenu_.reset();
  const auto row = static_cast<size_t>(indexPath.row);
  // A position past the end gets a blank cell, so a table that is behind the list does not read
  // outside it.
  if (row >= myDataSource_.size()) return std::make_shared<UITableViewCell>();
  if (const auto* notebook = notesListNotebook(myDataSource_[row])) return notebookRow(table, *notebook, indexPath);
  // A row that is not a notebook is taken to be a note, hence no null check. A further row type
  // would need its own branch here, in heightForRowAtIndexPath and in didSelectRowAtIndexPath.
  return noteRow(table, *notesListNote(myDataSource_[row]), indexPath);
}

std::shared_ptr<UITableViewCell> MyNotesViewController::notebookRow(UITableView& table,
                                                                    const std::shared_ptr<NoteFileInfo>& notebook,
                                                                    const NSIndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<NoteFileCell>(table.dequeueReusableCellWithIdentifier(kNoteFileCellId));
  if (!cell) {
    cell = std::make_shared<NoteFileCell>(UITableViewCellStyleDefault, kNoteFileCellId);
    std::weak_ptr<NoteFileCell> weakCell = cell;
    const auto weak = weakSelf();
    // Added once, when the cell is created: a reused cell still has its recognizer, and adding one
    // per display would pile them up. For the same reason the notebook is asked of the cell at
    // press time and not captured, as the cell may show another by then.
    cell->addGestureRecognizer(std::make_shared<UILongPressGestureRecognizer>([weak, weakCell](UIGestureRecognizer& press) {
      auto screen = weak.lock();
      auto pressed = weakCell.lock();
      // A long press reports several states; acting on the first alone opens the sort screen once.
      if (screen && pressed && press.state() == UIGestureRecognizerStateBegan)
        screen->longPressAction(pressed->fileInfo());
    }));
  }
  cell->configureNoteFileCell(notebook);
  const auto weak = weakSelf();
  std::weak_ptr<NoteFileCell> weakCell = cell;
  // Unlike the recognizer, these blocks are replaced on each use, because they capture the
  // notebook now shown. The cell is captured weakly, as it holds the block itself.
  cell->showOperateMenu = [weak, weakCell, notebook] {
    auto screen = weak.lock();
    auto row = weakCell.lock();
    return screen && row && screen->allowMenu(row, notebook.get());
  };
  cell->hideOperateMenu = [weak] {
    if (auto screen = weak.lock()) screen->activeMenu_.reset();
  };
  cell->renameActionBlock = [weak, notebook] {
    if (auto screen = weak.lock()) {
      screen->closeActiveMenu();
      screen->showAddFileViewController(notebook);
    }
  };
  const int64_t position = indexPath.row;
  cell->deleteActionBlock = [weak, position] {
    if (auto screen = weak.lock()) {
      screen->closeActiveMenu();
      screen->deleteFileOrNote(NSIndexPath::indexPathForRow(position, 0));
    }
  };
  return cell;
}

std::shared_ptr<UITableViewCell> MyNotesViewController::noteRow(UITableView& table, const std::shared_ptr<NoteInfo>& note,
                                                                const NSIndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<NoteCell>(table.dequeueReusableCellWithIdentifier(kNoteCellId));
  if (!cell) cell = std::make_shared<NoteCell>(UITableViewCellStyleDefault, kNoteCellId);
  cell->delegate = std::dynamic_pointer_cast<NoteCellDelegate>(sharedController());
  cell->canShare = false;
  // True inside a notebook whose open value is 1 or more; never on the root page.
  cell->isShare = !isTabRoot() && fileInfo && fileInfo->open >= 1;
  const CGFloat width = table.bounds().size.width;
  if (isSearch) {
    cell->configureCell(note, cellNeedBottom, width, indexPath, searchWord_);
  } else {
    cell->configureCell(note, cellNeedBottom, width, indexPath);
  }
  const auto weak = weakSelf();
  std::weak_ptr<NoteCell> weakCell = cell;
  cell->showOperateMenu = [weak, weakCell] {
    auto screen = weak.lock();
    auto row = weakCell.lock();
    return screen && row && screen->allowMenu(row, nullptr);
  };
  cell->hideOperateMenu = [weak] {
    if (auto screen = weak.lock()) screen->activeMenu_.reset();
  };
  // The cell hands over the note with its pin setting. The record is marked changed and stored
  // before the upload is queued, because the upload is given just the noteCid. The rebuild then
  // moves the note to its place among the pinned or unpinned ones.
  cell->setTopActionBlock = [weak](const std::shared_ptr<NoteInfo>& pinned) {
    auto screen = weak.lock();
    if (!screen) return;
    screen->closeActiveMenu();
    pinned->state = NoteInfo::kChanged;
    NoteSqlite().updateNoteInfo(*pinned);
    NoteSyncManage::sharedManage().async_uploadNote(pinned->noteCid);
    screen->refreshMyTableView();
  };
  cell->moveActionBlock = [weak, note] {
    auto screen = weak.lock();
    if (!screen) return;
    screen->closeActiveMenu();
    auto move = std::make_shared<MoveNoteToFolderViewController>();
    move->setNoteInfo(note);
    // The move screen reports back to this screen as its delegate, so it must be set before the
    // push.
    move->setDelegate(std::dynamic_pointer_cast<MoveNoteToFolderViewControllerDelegate>(screen->sharedController()));
    screen->customPushViewController(move, true);
  };
  const int64_t position = indexPath.row;
  cell->deleteActionBlock = [weak, position] {
    if (auto screen = weak.lock()) {
      screen->closeActiveMenu();
      screen->deleteFileOrNote(NSIndexPath::indexPathForRow(position, 0));
    }
  };
  cell->praiseBtnActionBlock = [weak, note] {
    // Toggles: the current isPraise is read at the tap, so a praised note sends 0 and an unpraised
    // one sends 1.
    if (auto screen = weak.lock()) screen->praiseShareNote(note->isPraise ? 0 : 1, note);
  };
  cell->replyBtnActionBlock = [weak, note] {
    if (auto screen = weak.lock()) screen->replyBtnAction(note);
  };
  cell->transmitContentWithQuote = [weak](const Json& quote, int64_t type) {
    if (auto screen = weak.lock()) screen->didTopicDetailSelectTransmitContentWithQuote(quote, type);
  };
  cell->transmitSourceWithQuote = [weak](const Json& quote, int64_t type) {
    if (auto screen = weak.lock()) screen->didTopicDetailSelectTransmitSourceWithQuote(quote, type);
  };
  return cell;
}

void MyNotesViewController::didTopicDetailSelectTransmitContentWithQuote(const Json& quote, int64_t type) {
  TransmitRoutes::open(TransmitRoutes::contentRoute(quote, type), navigationController());
}

void MyNotesViewController::didTopicDetailSelectTransmitSourceWithQuote(const Json& quote, int64_t type) {
  TransmitRoutes::open(TransmitRoutes::sourceRoute(quote, type), navigationController());
}

CGFloat MyNotesViewController::heightForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  const auto row = static_cast<size_t>(indexPath.row);
  if (row >= myDataSource_.size()) return 0;
  if (notesListNotebook(myDataSource_[row])) return kNotebookRowHeight;
  // Must be given the same note, cellNeedBottom and table width as configureCell in noteRow, or
  // the height would not fit what the cell lays out.
  return NoteCell::heigthForCellWithInfo(**notesListNote(myDataSource_[row]), cellNeedBottom, table.bounds().size.width);
}

void MyNotesViewController::willDisplayCell(UITableView&, UITableViewCell& cell, const NSIndexPath& indexPath) {
  const auto row = static_cast<size_t>(indexPath.row);
  // The separator is indented between two notebooks and runs full width elsewhere. With notebooks
  // in rows 0 and 1 and a note in row 2, row 0 gets 48 and rows 1 and 2 get 0. The bounds check
  // comes first, so the last row never looks past the end.
  const bool betweenNotebooks = row + 1 < myDataSource_.size() && notesListNotebook(myDataSource_[row]) &&
                                notesListNotebook(myDataSource_[row + 1]);
  cell.setSeparatorInset(UIEdgeInsetsMake(0, betweenNotebooks ? 48 : 0, 0, 0));
}

// Decides whether a swiped row may open its menu, and records it if so. While another menu is
// open, the swipe just closes that one and is refused. Note rows pass null and have no further
// condition. Notebooks are refused when they belong to a group and are open to chosen friends,
// when they bear the friends notebook's name, or when they are open to friends and unit.
bool MyNotesViewController::allowMenu(const std::shared_ptr<UIView>& cell, const NoteFileInfo* notebook) {
  if (activeMenu_.lock()) {
    closeActiveMenu();
    return false;
  }
  if (notebook) {
    if (!notebook->gid.empty() && notebook->open == NoteFileInfo::kChosenFriends) return false;
    if (notebook->fileName == kFriendsNotebookName || notebook->open == NoteFileInfo::kFriendsAndUnit) return false;
  }
  activeMenu_ = cell;
  return true;
}

void MyNotesViewController::closeActiveMenu() {
  // The local pointer keeps the cell alive after activeMenu_ is cleared. With no menu open both
  // casts give null and nothing happens, so callers need not check first.
  auto open = activeMenu_.lock();
  activeMenu_.reset();
  if (auto* note = dynamic_cast<NoteCell*>(open.get())) note->closeOperateMenu();
  if (auto* notebook = dynamic_cast<NoteFileCell*>(open.get())) notebook->closeOperateMenu();
}

void MyNotesViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  // A tap while a menu is open closes the menu and opens nothing.
  if (activeMenu_.lock()) {
    closeActiveMenu();
    return;
  }
  const auto row = static_cast<size_t>(indexPath.row);
  if (row >= myDataSource_.size()) return;
  if (const auto* notebook = notesListNotebook(myDataSource_[row])) {
    auto page = initWithMyNotesType(0);
    // Set before the push: the new page reads its title, buttons and notes from fileInfo once its
    // view loads.
    page->fileInfo = *notebook;
    if (UINavigationController* nav = navigationController()) nav->pushViewController(page, true);
    return;
  }
  openNote(*notesListNote(myDataSource_[row]));
}

// Chooses between two screens for a note. The note page is used when the note's notebook is found
// and shared, the network is reachable and the note has a noteCid; otherwise the editor opens. So
// a note in a shared notebook opens in the editor while offline, and so does a note without a
// notebook.
void MyNotesViewController::openNote(const std::shared_ptr<NoteInfo>& note) {
  std::shared_ptr<NoteFileInfo> notebook;
  if (!note->fileCid.empty()) {
    NoteFileInfo key;
    key.fileCid = note->fileCid;
    NoteSqlite store;
    store.selectNoteFileInfo(key);
    if (!store.noteFileArray().empty()) notebook = store.noteFileArray().front();
  }
  UINavigationController* nav = navigationController();
  if (!nav) return;
  if (notebook && notebook->open != 0 && BaseAppConfigInfo::getCurrentReachabilityStatus() != 0 &&
      !note->noteCid.empty()) {
    auto page = ScreenMakers::make(kNotePage, Json{{"uid", BaseUserConfigInfo::getUserUID()}, {"noteCid", note->noteCid}});
    page->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(page, true);
    return;
  }
  nav->pushViewController(ScreenMakers::make(kNoteEditor, Json{{"noteType", 0}, {"noteCid", note->noteCid}}), true);
}

void MyNotesViewController::longPressAction(const std::shared_ptr<NoteFileInfo>& notebook) {
  // The pressed notebook is just a condition: the sort screen takes the whole set of notebooks and
  // not this one.
  if (notebook) showSortViewController();
}

void MyNotesViewController::showSortViewController() {
  std::vector<std::shared_ptr<NoteFileInfo>> notebooks;
  // Notebooks are passed in the order shown, notes left out. They are the same objects as in this
  // list, not copies.
  for (const Row& row : myDataSource_)
    if (const auto* notebook = notesListNotebook(row)) notebooks.push_back(*notebook);
  auto sort = std::make_shared<FolderSortViewController>();
  sort->configDataSource(std::move(notebooks));
  customPushViewController(sort, true);
}

void MyNotesViewController::writeBtnAction() {
  // A second tap on the button closes the menu instead of opening another.
  if (popMenuView_ && popMenuView_->isShowing()) {
    popMenuView_->hidden();
    return;
  }
  const CGRect anchor = writeButton_->convertRectToView(writeButton_->bounds(), view());
  const auto weak = weakSelf();
  // The index follows the order of the titles here, so a title added or moved needs the checks
  // below changed with it.
  popMenuView_ = PopMenuView::create({kMenuNewNotebook, kMenuNewNote, kMenuSort}, anchor, [weak](int64_t index) {
    auto screen = weak.lock();
    if (!screen) return;
    if (index == 0) screen->newNotebookBtnAction();
    if (index == 1) screen->newNoteBtnAction();
    if (index == 2) screen->showSortViewController();
  });
  popMenuView_->show();
}

void MyNotesViewController::deleteFileOrNote(const NSIndexPath& indexPath) {
  const auto row = static_cast<size_t>(indexPath.row);
  if (row >= myDataSource_.size()) return;
  deleteIndexPath_ = indexPath;
  std::string message = kDeleteNote;
  if (const auto* notebook = notesListNotebook(myDataSource_[row])) {
    // The count is read from the store when asked. 0 gives the text for an empty notebook; 5 gives
    // the format text with 5 in it.
    const int64_t count = NoteSqlite().selectNoteInfoCount((*notebook)->fileCid);
    message = count < 1 ? kDeleteEmptyNotebook : stringWithFormat(kDeleteNotebookFormat, static_cast<long>(count));
  }
  deleteAlert_ = UIAlertView::create(kAlertTitle, message, std::dynamic_pointer_cast<UIAlertViewDelegate>(sharedController()),
                                     std::string(kCancelTitle), {kConfirmTitle});
  deleteAlert_->show();
}

void MyNotesViewController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  if (&alert != deleteAlert_.get()) return;
  deleteAlert_.reset();
  // Emptied whichever button was pressed, so a cancelled question leaves no position behind.
  const std::optional<NSIndexPath> pending = std::exchange(deleteIndexPath_, std::nullopt);
  if (buttonIndex != alert.firstOtherButtonIndex() || !pending) return;
  const auto row = static_cast<size_t>(pending->row);
  if (row >= myDataSource_.size()) return;
  if (const auto* notebook = notesListNotebook(myDataSource_[row])) {
    confirmDeleteNoteFile(*notebook);
  } else {
    confirmDeleteNoteWithCid((*notesListNote(myDataSource_[row]))->noteCid);
  }
}

void MyNotesViewController::confirmDeleteNoteFile(const std::shared_ptr<NoteFileInfo>& notebook) {
  NoteSqlite store;
  // Deleting marks the record instead of removing it, so that the upload can tell the service. The
  // mark is stored before the upload is queued, as that gets just the fileCid.
  notebook->state = 2;
  store.updateNoteFileInfo(*notebook);
  NoteSyncManage::sharedManage().async_uploadNoteBook(notebook->fileCid);
  store.selectNoteInfoList(notebook->fileCid);
  // The notebook's notes are marked and uploaded one by one as well. Writing goes through a
  // separate NoteSqlite while the array of store is being walked.
  for (const auto& note : store.noteArray()) {
    note->state = NoteInfo::kDeleted;
    NoteSqlite().updateNoteInfo(*note);
    NoteSyncManage::sharedManage().async_uploadNote(note->noteCid);
  }
  std::erase_if(myDataSource_, [&](const Row& row) {
    const auto* shown = notesListNotebook(row);
    return shown && *shown == notebook;
  });
  myTableView_->reloadData();
}

void MyNotesViewController::confirmDeleteNoteWithCid(const std::string& noteCid) {
  NoteSqlite store;
  store.selectNoteInfoAtAll(noteCid);
  if (!store.noteArray().empty()) {
    // Marked as deleted in the store and not erased; the upload at the end passes on the noteCid.
    auto note = store.noteArray().front();
    note->state = NoteInfo::kDeleted;
    store.updateNoteInfo(*note);
  }
  const auto found = std::find_if(myDataSource_.begin(), myDataSource_.end(), [&](const Row& row) {
    const auto* note = notesListNote(row);
    return note && (*note)->noteCid == noteCid;
  });
  if (found != myDataSource_.end()) {
    const auto position = static_cast<int64_t>(found - myDataSource_.begin());
    // The list must shrink before the table is told: the table asks for the row count during the
    // removal and expects one fewer.
    myDataSource_.erase(found);
    myTableView_->deleteRowsAtIndexPaths({NSIndexPath::indexPathForRow(position, 0)}, UITableViewRowAnimationNone);
  }
  NoteSyncManage::sharedManage().async_uploadNote(noteCid);
}

void MyNotesViewController::customPushViewController(const std::shared_ptr<UIViewController>& screen, bool animated) {
  screen->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(screen, animated);
}

void MyNotesViewController::showAndDismissMessage(const std::string& text) {
  messageView_->setAlpha(1);
  // Views such as the spinner are added after the message view and could cover it, so it is raised
  // each time.
  view()->bringSubviewToFront(messageView_.get());
  messageView_->showWithMessage(text, kToastSeconds);
}

void MyNotesViewController::showAddFileViewController(const std::shared_ptr<NoteFileInfo>& notebook) {
  auto editor = std::make_shared<AddFileViewController>();
  // With a notebook the screen edits it; with null it starts empty, which is how a new notebook is
  // made.
  if (notebook) editor->configureFileViewController(notebook);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(editor, true);
}

void MyNotesViewController::newNotebookBtnAction() { showAddFileViewController(nullptr); }

void MyNotesViewController::newNoteBtnAction() {
  // Inside a notebook the new note is created in it; elsewhere both ids go out as empty strings.
  Json arguments{{"noteType", 1}, {"fileCid", fileInfo ? fileInfo->fileCid : ""},
                 {"fileId", fileInfo ? fileInfo->fileId : ""}};
  if (UINavigationController* nav = navigationController())
    nav->pushViewController(ScreenMakers::make(kNoteEditor, arguments), true);
}

void MyNotesViewController::memberBtnAction() {
  if (!fileInfo) return;
  customPushViewController(ScreenMakers::make(kShareMembers, Json{{"fileCid", fileInfo->fileCid}}), true);
}

void MyNotesViewController::searchBtnAction() {
  auto search = initWithMyNotesType(1);
  search->isSearch = true;
  customPushViewController(search, true);
}

// Scrolling closes an open menu and puts the keyboard away, then adds the end-of-list line the
// first time the end is passed. endFooter_ is kept, so this happens once per screen.
void MyNotesViewController::TableViewDidScroll(UITableView& table) {
  closeActiveMenu();
  if (searchField_ && searchField_->isFirstResponder()) searchField_->resignFirstResponder();
  if (myDataSource_.empty() || endFooter_) return;
  const CGFloat visible = table.bounds().size.height;
  // Tests whether the view reaches past the content. With 1000 points of content and 500 visible,
  // an offset of 500 still returns and 501 adds the line; a list shorter than the view gets it on
  // the first scroll.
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
      NoteSyncManage::sharedManage().queue(), weakSelf(),
      [] {
        // Duplicates are removed before synchronising, in the same block, so no other job on this
        // queue comes between the two steps.
        NoteSqlite().deleteRepeatData();
        return NoteSyncManage::sharedManage().synchronize();
      },
      [weak = weakSelf()](bool succeeded) {
        auto screen = weak.lock();
        if (!screen) return;
        if (succeeded && screen->countsPage()) {
          // Only the counts are asked again; a failed fetch rebuilds the rows.
          screen->myTableView_->loadDataSucceed();
          screen->getShareNote(true);
          return;
        }
        // The rows are rebuilt after a failure too, since the removal of duplicates may already
        // have changed the store.
        screen->refreshMyTableView();
        if (succeeded) {
          screen->myTableView_->loadDataSucceed();
        } else {
          screen->showAndDismissMessage(kSyncFailed);
          screen->myTableView_->loadDataFaild();
        }
      });
}

void MyNotesViewController::userDidChanged(const NSNotification&) {
  // Emptied at once, so the previous account's rows are not left in the list whichever branch
  // follows.
  myDataSource_.clear();
  if (BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0)) {
    // Pages above the root may show the previous account's notes, so they are closed without
    // animation before the list is read again. The synchronisation then rebuilds it once more when
    // it ends.
    if (UINavigationController* nav = navigationController()) nav->popToRootViewControllerAnimated(false);
    refreshMyTableView();
    NoteSyncManage::sharedManage().async_synchronize();
  } else {
    // Without an authorised user nothing is read from the store; the reload just shows the emptied
    // list.
    myTableView_->reloadData();
  }
}
