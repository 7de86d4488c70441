#include "app/notes/screens/list/NotesListOpenings.h"

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/records/NoteScreenRequests.h"
#include "app/notes/screens/editor/AddFileViewController.h"
#include "app/notes/screens/list/FolderSortViewController.h"
#include "app/notes/screens/list/MyNotesViewController.h"
#include "app/notes/screens/list/NotesListRows.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/widgets/PopMenuView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"

void NotesListOpenings::push(const std::shared_ptr<UIViewController>& screen) {
  const auto owner = host_.screen.lock();
  if (UINavigationController* nav = owner ? owner->navigationController() : nullptr) nav->pushViewController(screen, true);
}

void NotesListOpenings::customPushViewController(const std::shared_ptr<UIViewController>& screen, bool animated) {
  screen->setHidesBottomBarWhenPushed(true);
  const auto owner = host_.screen.lock();
  if (UINavigationController* nav = owner ? owner->navigationController() : nullptr)
    nav->pushViewController(screen, animated);
}

void NotesListOpenings::writeBtnAction() {
  if (popMenuView_ && popMenuView_->isShowing()) {
    popMenuView_->hidden();
    return;
  }
  const auto owner = host_.screen.lock();
  const auto button = host_.writeButton.lock();
  if (!owner || !button) return;
  const CGRect anchor = button->convertRectToView(button->bounds(), owner->view());
  const std::weak_ptr<NotesListOpenings> weak = weak_from_this();
  popMenuView_ = PopMenuView::create({kMenuNewNotebook, kMenuNewNote, kMenuSort}, anchor, [weak](int64_t index) {
    auto openings = weak.lock();
    if (!openings) return;
    if (index == 0) openings->newNotebookBtnAction();
    if (index == 1) openings->newNoteBtnAction();
    if (index == 2) openings->showSortViewController();
  });
  popMenuView_->show();
}

void NotesListOpenings::showSortViewController() {
  auto sort = std::make_shared<FolderSortViewController>();
  sort->configDataSource(host_.notebooks());
  customPushViewController(sort, true);
}

void NotesListOpenings::showAddFileViewController(const std::shared_ptr<NoteFileInfo>& notebook) {
  auto editor = std::make_shared<AddFileViewController>();
  if (notebook) editor->configureFileViewController(notebook);
  push(editor);
}

void NotesListOpenings::newNotebookBtnAction() { showAddFileViewController(nullptr); }

void NotesListOpenings::newNoteBtnAction() {
  const auto notebook = host_.notebook();
  push(ScreenMakers::make(NoteEditorRequest{.noteType = 1,
                                            .fileCid = notebook ? notebook->fileCid : "",
                                            .fileId = notebook ? notebook->fileId : ""}));
}

void NotesListOpenings::memberBtnAction() {
  const auto notebook = host_.notebook();
  if (!notebook) return;
  customPushViewController(ScreenMakers::make(ShareMembersRequest{.fileCid = notebook->fileCid}), true);
}

void NotesListOpenings::searchBtnAction() {
  auto search = MyNotesViewController::initWithMyNotesType(1);
  search->isSearch = true;
  customPushViewController(search, true);
}

void NotesListOpenings::openNotebook(const std::shared_ptr<NoteFileInfo>& notebook) {
  auto page = MyNotesViewController::initWithMyNotesType(0);
  page->fileInfo = notebook;
  push(page);
}

void NotesListOpenings::openNote(const std::shared_ptr<NoteInfo>& note) {
  std::shared_ptr<NoteFileInfo> notebook;
  if (!note->fileCid.empty()) {
    NoteFileInfo key;
    key.fileCid = note->fileCid;
    NoteSqlite store;
    store.selectNoteFileInfo(key);
    if (!store.noteFileArray().empty()) notebook = store.noteFileArray().front();
  }
  const auto owner = host_.screen.lock();
  UINavigationController* nav = owner ? owner->navigationController() : nullptr;
  if (!nav) return;
  if (notebook && notebook->open != 0 && BaseAppConfigInfo::getCurrentReachabilityStatus() != 0 &&
      !note->noteCid.empty()) {
    openNotePage(note, BaseUserConfigInfo::getUserUID());
    return;
  }
  nav->pushViewController(ScreenMakers::make(NoteEditorRequest{.noteType = 0, .noteCid = note->noteCid}), true);
}

void NotesListOpenings::openNotePage(const std::shared_ptr<NoteInfo>& note, const std::string& uid) {
  const auto owner = host_.screen.lock();
  UINavigationController* nav = owner ? owner->navigationController() : nullptr;
  if (!note || !nav) return;
  NoteReplyRequest request{.noteCid = note->noteCid, .uid = uid};
  const std::weak_ptr<NotesListOpenings> weak = weak_from_this();
  const std::string noteCid = note->noteCid;
  // Each answer goes to the row that shows the note then (the rows may have been rebuilt).
  request.refreshPraiseCount = [weak, noteCid](const std::shared_ptr<NoteInfo>& shown) {
    auto openings = weak.lock();
    if (!openings || !shown || !openings->host_.rowNote) return;
    if (auto row = openings->host_.rowNote(noteCid)) {
      row->isPraise = shown->isPraise;
      row->praiseCount = shown->praiseCount;
    }
    if (openings->host_.redrawNote) openings->host_.redrawNote(noteCid);
  };
  request.refreshReadCount = [weak, noteCid](int64_t readCount) {
    auto openings = weak.lock();
    if (!openings || !openings->host_.rowNote) return;
    if (auto row = openings->host_.rowNote(noteCid)) row->readCount = readCount;
    if (openings->host_.redrawNote) openings->host_.redrawNote(noteCid);
  };
  request.deleteItem = [weak](const std::string& cid) {
    auto openings = weak.lock();
    if (openings && openings->host_.deleteNote) openings->host_.deleteNote(cid);
  };
  auto page = ScreenMakers::make(request);
  if (!page) return;
  page->setHidesBottomBarWhenPushed(true);
  nav->pushViewController(page, true);
}
