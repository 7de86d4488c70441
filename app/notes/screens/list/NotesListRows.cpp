#include "app/notes/screens/list/NotesListRows.h"

#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/NoteSyncManage.h"
#include "app/notes/data/records/NoteScreenRequests.h"
#include "app/notes/screens/list/NoteCell.h"
#include "app/notes/screens/list/NoteFileCell.h"
#include "app/notes/screens/list/NoteRowMenu.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/forwarded/TransmitRoutes.h"
#include "platform/ui/UILongPressGestureRecognizer.h"
#include "platform/ui/UINavigationController.h"

NotesListRows::NotesListRows(Host host) : host_(std::move(host)) {}

std::shared_ptr<UITableViewCell> NotesListRows::notebookRow(UITableView& table,
                                                            const std::shared_ptr<NoteFileInfo>& notebook,
                                                            const NSIndexPath&) {
  auto cell = std::dynamic_pointer_cast<NoteFileCell>(table.dequeueReusableCellWithIdentifier(kNoteFileCellId));
  if (!cell) {
    cell = std::make_shared<NoteFileCell>(UITableViewCellStyleDefault, kNoteFileCellId);
    std::weak_ptr<NoteFileCell> weakCell = cell;
    cell->addGestureRecognizer(std::make_shared<UILongPressGestureRecognizer>(
        [sort = host_.sort, weakCell](UIGestureRecognizer& press) {
          auto pressed = weakCell.lock();
          if (pressed && press.state() == UIGestureRecognizerStateBegan && pressed->fileInfo()) sort();
        }));
  }
  cell->configureNoteFileCell(notebook);
  const std::weak_ptr<NoteRowMenu> menu = host_.menu;
  std::weak_ptr<NoteFileCell> weakCell = cell;
  cell->showOperateMenu = [menu, weakCell, notebook] {
    auto rows = menu.lock();
    auto row = weakCell.lock();
    return rows && row && rows->allowMenu(row, notebook.get());
  };
  cell->hideOperateMenu = [menu] {
    if (auto rows = menu.lock()) rows->menuClosed();
  };
  cell->renameActionBlock = [menu, rename = host_.rename, notebook] {
    if (auto rows = menu.lock()) {
      rows->closeActiveMenu();
      rename(notebook);
    }
  };
  // By the notebook, not its place: the rows may have changed since the row was drawn.
  cell->deleteActionBlock = [menu, notebook] {
    if (auto rows = menu.lock()) {
      rows->closeActiveMenu();
      rows->deleteRow(notebook);
    }
  };
  return cell;
}

std::shared_ptr<UITableViewCell> NotesListRows::noteRow(UITableView& table, const std::shared_ptr<NoteInfo>& note,
                                                        const NSIndexPath& indexPath, const NoteLook& look) {
  auto cell = std::dynamic_pointer_cast<NoteCell>(table.dequeueReusableCellWithIdentifier(kNoteCellId));
  if (!cell) cell = std::make_shared<NoteCell>(UITableViewCellStyleDefault, kNoteCellId);
  cell->delegate = host_.noteDelegate;
  cell->canShare = false;
  cell->isShare = look.isShare;
  cell->configureCell(note, look.needBottom, table.bounds().size.width, indexPath, look.word);
  const std::weak_ptr<NoteRowMenu> menu = host_.menu;
  std::weak_ptr<NoteCell> weakCell = cell;
  cell->showOperateMenu = [menu, weakCell] {
    auto rows = menu.lock();
    auto row = weakCell.lock();
    return rows && row && rows->allowMenu(row, nullptr);
  };
  cell->hideOperateMenu = [menu] {
    if (auto rows = menu.lock()) rows->menuClosed();
  };
  cell->setTopActionBlock = [menu, refresh = host_.refresh](const std::shared_ptr<NoteInfo>& pinned) {
    auto rows = menu.lock();
    if (!rows) return;
    rows->closeActiveMenu();
    pinned->state = NoteInfo::kChanged;
    NoteSqlite().updateNoteInfo(*pinned);
    NoteSyncManage::sharedManage().async_uploadNote(pinned->noteCid);
    refresh();
  };
  cell->moveActionBlock = [menu, move = host_.move, note] {
    auto rows = menu.lock();
    if (!rows) return;
    rows->closeActiveMenu();
    move(note);
  };
  cell->deleteActionBlock = [menu, note] {
    if (auto rows = menu.lock()) {
      rows->closeActiveMenu();
      rows->deleteRow(note);
    }
  };
  cell->praiseBtnActionBlock = [praise = host_.praise, note] { praise(note->isPraise ? 0 : 1, note); };
  const std::weak_ptr<NotesListRows> weak = weak_from_this();
  cell->replyBtnActionBlock = [weak, note] {
    if (auto rows = weak.lock()) rows->replyBtnAction(note);
  };
  cell->transmitContentWithQuote = [weak](const Json& quote, int64_t type) {
    if (auto rows = weak.lock()) rows->didTopicDetailSelectTransmitContentWithQuote(quote, type);
  };
  cell->transmitSourceWithQuote = [weak](const Json& quote, int64_t type) {
    if (auto rows = weak.lock()) rows->didTopicDetailSelectTransmitSourceWithQuote(quote, type);
  };
  return cell;
}

void NotesListRows::didTopicDetailSelectTransmitContentWithQuote(const Json& quote, int64_t type) {
  const auto screen = host_.screen.lock();
  if (screen) TransmitRoutes::open(TransmitRoutes::contentRoute(quote, type), screen->navigationController());
}

void NotesListRows::didTopicDetailSelectTransmitSourceWithQuote(const Json& quote, int64_t type) {
  const auto screen = host_.screen.lock();
  if (screen) TransmitRoutes::open(TransmitRoutes::sourceRoute(quote, type), screen->navigationController());
}

void NotesListRows::replyBtnAction(const std::shared_ptr<NoteInfo>& note) {
  if (note && host_.reply) host_.reply(note);
}
