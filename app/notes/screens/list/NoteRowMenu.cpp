#include "app/notes/screens/list/NoteRowMenu.h"

#include <utility>

#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/NoteSyncManage.h"
#include "app/notes/screens/list/NoteCell.h"
#include "app/notes/screens/list/NoteFileCell.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "platform/core/Format.h"

NoteRowMenu::NoteRowMenu(Host host) : host_(std::move(host)) {}

bool NoteRowMenu::allowMenu(const std::shared_ptr<UIView>& cell, const NoteFileInfo* notebook) {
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

void NoteRowMenu::closeActiveMenu() {
  auto open = activeMenu_.lock();
  activeMenu_.reset();
  if (auto* note = dynamic_cast<NoteCell*>(open.get())) note->closeOperateMenu();
  if (auto* notebook = dynamic_cast<NoteFileCell*>(open.get())) notebook->closeOperateMenu();
}

void NoteRowMenu::deleteFileOrNote(const NSIndexPath& indexPath) {
  if (const std::optional<Row> row = host_.rowAt(indexPath.row)) deleteRow(*row);
}

void NoteRowMenu::deleteRow(const Row& row) {
  deleteRow_ = row;
  std::string message = kDeleteNote;
  if (const auto* notebook = std::get_if<std::shared_ptr<NoteFileInfo>>(&row)) {
    const int64_t count = NoteSqlite().selectNoteInfoCount((*notebook)->fileCid);
    message = count < 1 ? kDeleteEmptyNotebook : stringWithFormat(kDeleteNotebookFormat, static_cast<long>(count));
  }
  deleteAlert_ = UIAlertView::create(kAlertTitle, message, std::static_pointer_cast<UIAlertViewDelegate>(shared_from_this()),
                                     std::string(kCancelTitle), {kConfirmTitle});
  deleteAlert_->show();
}

std::optional<NoteRowMenu::Row> NoteRowMenu::listedRow(const Row& row) const {
  const auto* notebook = std::get_if<std::shared_ptr<NoteFileInfo>>(&row);
  const auto* note = std::get_if<std::shared_ptr<NoteInfo>>(&row);
  for (int64_t position = 0;; ++position) {
    const std::optional<Row> listed = host_.rowAt(position);
    if (!listed) return std::nullopt;
    const auto* listedNotebook = std::get_if<std::shared_ptr<NoteFileInfo>>(&*listed);
    const auto* listedNote = std::get_if<std::shared_ptr<NoteInfo>>(&*listed);
    if (notebook && listedNotebook && *notebook && *listedNotebook && (*notebook)->fileCid == (*listedNotebook)->fileCid)
      return listed;
    if (note && listedNote && *note && *listedNote && (*note)->noteCid == (*listedNote)->noteCid) return listed;
  }
}

void NoteRowMenu::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  if (&alert != deleteAlert_.get()) return;
  deleteAlert_.reset();
  const std::optional<Row> asked = std::exchange(deleteRow_, std::nullopt);
  if (buttonIndex != alert.firstOtherButtonIndex() || !asked) return;
  // The list may have changed under the alert (a synchronisation): the asked record's
  // row as the list has it now.
  const std::optional<Row> row = listedRow(*asked);
  if (!row) return;
  if (const auto* notebook = std::get_if<std::shared_ptr<NoteFileInfo>>(&*row)) {
    confirmDeleteNoteFile(*notebook);
  } else {
    confirmDeleteNoteWithCid(std::get<std::shared_ptr<NoteInfo>>(*row)->noteCid);
  }
}

void NoteRowMenu::confirmDeleteNoteFile(const std::shared_ptr<NoteFileInfo>& notebook) {
  NoteSqlite store;
  notebook->state = 2;
  store.updateNoteFileInfo(*notebook);
  NoteSyncManage::sharedManage().async_uploadNoteBook(notebook->fileCid);
  store.selectNoteInfoList(notebook->fileCid);
  for (const auto& note : store.noteArray()) {
    note->state = NoteInfo::kDeleted;
    NoteSqlite().updateNoteInfo(*note);
    NoteSyncManage::sharedManage().async_uploadNote(note->noteCid);
  }
  host_.notebookDeleted(notebook);
}

void NoteRowMenu::confirmDeleteNoteWithCid(const std::string& noteCid) {
  NoteSqlite store;
  store.selectNoteInfoAtAll(noteCid);
  if (!store.noteArray().empty()) {
    auto note = store.noteArray().front();
    note->state = NoteInfo::kDeleted;
    store.updateNoteInfo(*note);
  }
  host_.noteDeleted(noteCid);
  NoteSyncManage::sharedManage().async_uploadNote(noteCid);
}
