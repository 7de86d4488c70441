/*
 * Lists the destinations for a note and applies the one tapped. The rows are rebuilt from the
 * database when the view loads and again after the notebook editor saves, and table positions
 * index straight into that list. A tap moves the checkmark and goes on to `chooseRow`, which edits
 * the shared note record, stores it, queues the upload, informs the delegate and leaves the
 * screen.
 */
#include "app/notes/screens/list/MoveNoteToFolderViewController.h"

#include <algorithm>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/NoteSyncManage.h"
#include "app/notes/screens/list/NoteFileCell.h"
#include "app/notes/screens/list/NoteScreenChrome.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

// The empty client id is what marks the root: `rowIcon` tests for it, and `chooseRow` copies it
// into the note like that of any other row.
std::shared_ptr<NoteFileInfo> MoveNoteToFolderViewController::rootRow() {
  auto root = std::make_shared<NoteFileInfo>();
  root->fileName = kRootName;
  root->fileCid = "";
  return root;
}

// An `open` of 0 gives the private icon and 1 the shared one. The null for the root is handled in
// `showNotebook`.
const char* MoveNoteToFolderViewController::rowIcon(const NoteFileInfo& row) {
  if (row.fileCid.empty()) return nullptr;
  return row.open < 1 ? NoteFileCell::kPrivateIcon : NoteFileCell::kSharedIcon;
}

void MoveNoteToFolderViewController::reloadRows() {
  rows_.clear();
  rows_.push_back(rootRow());
  NoteSqlite store;
  store.selectNoteFileInfoList();
  std::vector<std::shared_ptr<NoteFileInfo>> notebooks = store.noteFileArray();
  // The root row is already in place and takes no part in the sort, so it stays at index 0.
  // Notebooks with equal `sort` keep the order the store gave them.
  std::stable_sort(notebooks.begin(), notebooks.end(), [](const auto& a, const auto& b) { return a->sort < b->sort; });
  rows_.insert(rows_.end(), notebooks.begin(), notebooks.end());
  // The rows can be rebuilt before the view has loaded, when there is no table yet.
  if (table_) table_->reloadData();
}

void MoveNoteToFolderViewController::didSaveBtnActionWithSaveData(const Json&) { reloadRows(); }

void MoveNoteToFolderViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect area = root.bounds();
  // The bar is owned by this screen and holds the button handlers, so they capture it weakly to
  // avoid an ownership cycle.
  std::weak_ptr<MoveNoteToFolderViewController> weak =
      std::static_pointer_cast<MoveNoteToFolderViewController>(sharedController());
  bar_ = NoteScreenChrome::titleBar(area.size.width, kTitle);
  bar_->addSubview(NoteScreenChrome::backButton([weak] {
    if (auto screen = weak.lock()) NoteScreenChrome::pop(*screen);
  }));
  bar_->addSubview(NoteScreenChrome::imageButton(kAddImage, area.size.width - 10, [weak] {
    if (auto screen = weak.lock()) screen->openNotebookEditor();
  }));
  root.addSubview(bar_);
  const double top = NoteScreenChrome::kBarHeight;
  table_ = std::make_shared<UITableView>(CGRectMake(0, top, area.size.width, area.size.height - top),
                                         UITableViewStylePlain);
  table_->setSeparatorInset(UIEdgeInsetsMake(0, 10, 0, 10));
  table_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table_->setTintColor(UIColor::colorWithRGB255(0, 153, 255));
  auto self = sharedController();
  table_->setDataSource(std::dynamic_pointer_cast<UITableViewDataSource>(self));
  table_->setDelegate(std::dynamic_pointer_cast<UITableViewDelegate>(self));
  root.addSubview(table_);
  // Comes last so that the table exists and is reloaded with the rows.
  reloadRows();
}

void MoveNoteToFolderViewController::openNotebookEditor() {
  auto editor = std::make_shared<AddFileViewController>();
  editor->setDelegate(std::dynamic_pointer_cast<AddFileViewControllerDelegate>(sharedController()));
  editor->setHidesBottomBarWhenPushed(true);
  // Without a navigation controller nothing is pushed, and the editor is released on return.
  if (UINavigationController* nav = navigationController()) nav->pushViewController(editor, true);
}

void MoveNoteToFolderViewController::showNotebook(UITableViewCell& cell, const NoteFileInfo& notebook) {
  cell.textLabel()->setText(notebook.fileName);
  cell.textLabel()->setFont(getDefaultFontWithSize(15));
  cell.textLabel()->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  const char* icon = rowIcon(notebook);
  // The image is set even when there is none; otherwise a recycled cell would show a notebook's
  // icon on the root row.
  cell.imageView()->setImage(icon ? UIImage::imageNamed(icon) : nullptr);
}

std::shared_ptr<UITableViewCell> MoveNoteToFolderViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                       const NSIndexPath& indexPath) {
  auto cell = table.dequeueReusableCellWithIdentifier(kCellId);
  if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, kCellId);
  const auto row = static_cast<size_t>(indexPath.row);
  if (row >= rows_.size()) return cell;
  showNotebook(*cell, *rows_[row]);
  // A recycled cell may still carry the checkmark from an earlier tap.
  cell->setAccessoryType(UITableViewCellAccessoryNone);
  return cell;
}

void MoveNoteToFolderViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  // Clears the earlier mark first, so that one checkmark remains among the visible rows.
  for (const auto& cell : table.visibleCells()) cell->setAccessoryType(UITableViewCellAccessoryNone);
  if (auto cell = table.cellForRowAtIndexPath(indexPath)) cell->setAccessoryType(UITableViewCellAccessoryCheckmark);
  // A negative row would turn into a huge `size_t`, and `chooseRow` would then close the screen
  // without a choice.
  if (indexPath.row >= 0) chooseRow(static_cast<size_t>(indexPath.row));
}

void MoveNoteToFolderViewController::chooseRow(size_t row) {
  // An index past the end, a missing note or the notebook the note is already in skips the whole
  // update and just closes. A note at the root has an empty client id, so choosing row 0 for it
  // writes and uploads nothing.
  if (row < rows_.size() && noteInfo_ && noteInfo_->fileCid != rows_[row]->fileCid) {
    noteInfo_->fileCid = rows_[row]->fileCid;
    // The service places a note by the notebook's id when no client id is sent: the
    // old notebook's id must not travel with a move to the root.
    noteInfo_->fileId = rows_[row]->fileId;
    noteInfo_->state = NoteInfo::kChanged;
    // The record is stored before the upload is queued, as that call passes on just the note's
    // client id. The delegate hears of the move after both, while this screen has not yet been
    // popped.
    NoteSqlite().updateNoteInfo(*noteInfo_);
    NoteSyncManage::sharedManage().async_uploadNote(noteInfo_->noteCid);
    if (auto delegate = delegate_.lock()) delegate->didMoveNoteToFolder();
  }
  NoteScreenChrome::pop(*this);
}
