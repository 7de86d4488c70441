/*
 * Carries out the taps on the rows of the shared-note list and of its search view: opening pages,
 * praising, deleting and asking for friendship. The bind methods hang handlers on a cell or on the
 * search view, and those handlers reach the screen, its items, table and search through `host_`.
 * Both kinds of record end in shared methods, such as praiseShareNote for praises and
 * confirmDeleteNoteWithCid for deletions. Records are held by shared pointer, so a change made
 * here reaches every holder of the same object, but a row shows it only once redrawn. The object
 * itself must be owned by a shared_ptr, because the handlers rely on weak_from_this and
 * shared_from_this.
 */
#include "app/friendcircle/screens/ShareNoteRowActions.h"

#include <algorithm>

#include "app/contacts/data/ContactsAPI.h"
#include "app/focus/data/records/FriendActivityViewModel.h"
#include "app/focus/data/records/ShareNoteInfo.h"
#include "app/friendcircle/screens/ShareNoteCell.h"
#include "app/friendcircle/screens/ShareNoteListViewController.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/friends/data/records/FriendScreenRequests.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/EnterSectionRequest.h"
#include "app/group/data/records/GroupScreenRequests.h"
#include "app/notes/data/NoteApi.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/NoteSyncManage.h"
#include "app/notes/data/records/NoteScreenRequests.h"
#include "app/userinfo/data/records/UserInforRequest.h"
#include "app/widgets/forwarded/TransmitRoutes.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/petal/screens/PetalButtonHelper.h"
#include "app/petal/screens/PetalResultView.h"
#include "app/widgets/UIMyTableView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/ui/UINavigationController.h"

namespace {


}  // namespace

// --- The rows' blocks ---

void ShareNoteRowActions::bindCell(ShareNoteCell& cell, const std::shared_ptr<ShareNoteInfo>& note, bool notebookTaps) {
  // The blocks stored in the cell hold this object weakly, so a cell that outlives it does nothing
  // on a tap instead of calling into a destroyed object.
  const std::weak_ptr<ShareNoteRowActions> weak = weak_from_this();
  using Handler = void (ShareNoteRowActions::*)(const std::shared_ptr<ShareNoteInfo>&);
  // The note is captured by value as a shared pointer: the cell's blocks act on this very record
  // until the cell is bound again, even if the list has changed meanwhile.
  const auto bind = [weak, note](Handler handler) {
    return [weak, note, handler] {
      if (auto rows = weak.lock()) (rows.get()->*handler)(note);
    };
  };
  cell.setDelegate(std::static_pointer_cast<ShareNoteCellDelegate>(shared_from_this()));
  cell.ownerBtnActionBlock = bind(&ShareNoteRowActions::cellOfOwnerBtnAction);
  // An empty function is assigned rather than the block being left alone, so a cell bound earlier
  // with notebook taps loses its old handler.
  cell.notebooknameBtnActionBlock = notebookTaps ? bind(&ShareNoteRowActions::cellOfNotebooknameBtnAction) : std::function<void()>();
  cell.praiseBtnActionBlock = bind(&ShareNoteRowActions::cellOfPraiseBtnAction);
  cell.replyBtnActionBlock = bind(&ShareNoteRowActions::cellOfReplyBtnAction);
  cell.transmitContentWithQuote = [weak](const Json& quote, int64_t kind) {
    if (auto rows = weak.lock()) rows->cellOfTransmitContentWithQuote(quote, kind);
  };
  cell.transmitSourceWithQuote = [weak](const Json& quote, int64_t kind) {
    if (auto rows = weak.lock()) rows->cellOfTransmitSourceWithQuote(quote, kind);
  };
}

void ShareNoteRowActions::bindSearchView(ShareNoteSearchView& view) {
  const std::weak_ptr<ShareNoteRowActions> weak = weak_from_this();
  using Handler = void (ShareNoteRowActions::*)(const std::shared_ptr<ShareNoteInfo>&);
  // Unlike in bindCell, no record is captured here: one view serves many rows, so it hands over
  // the record of the tapped row with each call.
  const auto bind = [weak](Handler handler) {
    return [weak, handler](const std::shared_ptr<ShareNoteInfo>& info) {
      if (auto rows = weak.lock()) (rows.get()->*handler)(info);
    };
  };
  view.setDelegate(std::static_pointer_cast<ShareNoteSearchViewDelegate>(shared_from_this()));
  view.ownerBtnActionBlock = bind(&ShareNoteRowActions::cellOfOwnerBtnAction);
  view.notebooknameBtnActionBlock = bind(&ShareNoteRowActions::cellOfNotebooknameBtnAction);
  view.praiseBtnActionBlock = bind(&ShareNoteRowActions::cellOfPraiseBtnAction);
  view.replyBtnActionBlock = bind(&ShareNoteRowActions::cellOfReplyBtnAction);
  view.transmitContentWithQuote = [weak](const Json& quote, int64_t kind) {
    if (auto rows = weak.lock()) rows->cellOfTransmitContentWithQuote(quote, kind);
  };
  view.transmitSourceWithQuote = [weak](const Json& quote, int64_t kind) {
    if (auto rows = weak.lock()) rows->cellOfTransmitSourceWithQuote(quote, kind);
  };
}

void ShareNoteRowActions::searchViewDismissWithSearchWords(ShareNoteSearchView&) {
  // `closeSearch`, `showMessage`, `praised` and `notebookPraised` may be left unset in `host_` and
  // are tested before each call. `items`, `table` and `searchView` are called without a test and
  // must be set, though what they return may be null.
  if (host_.closeSearch) host_.closeSearch();
}

void ShareNoteRowActions::searchViewDidSelectRowWithInfo(ShareNoteSearchView&, const ShareNoteItem& item) {
  didSelectRowWithInfo(item);
}

void ShareNoteRowActions::showMessage(const std::string& text) {
  if (host_.showMessage) host_.showMessage(text);
}

void ShareNoteRowActions::reloadList() {
  if (UIMyTableView* table = host_.table()) table->reloadData();
}

// Pushes a page from the host screen. A null screen is ignored, and the page is simply not shown
// when the host screen is gone or has no navigation controller. The tab bar is hidden for every
// page pushed here; pushRoute is the way for pages that decide this themselves.
void ShareNoteRowActions::customPushViewController(const std::shared_ptr<UIViewController>& screen, bool animated) {
  if (!screen) return;
  if (ShareNoteSearchView* search = host_.searchView()) search->resignFirstResponder();
  screen->setHidesBottomBarWhenPushed(true);
  const auto owner = host_.screen.lock();
  if (UINavigationController* nav = owner ? owner->navigationController() : nullptr) nav->pushViewController(screen, animated);
}

// --- Pages ---

void ShareNoteRowActions::openFeedItem(const std::shared_ptr<FriendActivityViewModel>& item, bool isReply) {
  if (!item) return;
  // For a note, `upper` and `upperId` are the notebook's name and cid; for a topic they are the
  // group's. The same two fields therefore fill different members of the two requests.
  if (!item->isTopic) {
    NoteReplyRequest note{.noteCid = item->viewModelId,
                          .uid = item->createrId,
                          .noteBookName = item->upper,
                          .isFromNewNoteAndTopic = true,
                          .noteBookCid = item->upperId,
                          .createrId = item->createrId,
                          .createrName = item->name};
    // With `isReply` the page is also given the id of the reply shown in the row, so it opens for
    // that reply and not just for the note.
    if (isReply) {
      note.showOrderReply = true;
      note.orderReplyId = item->replyId;
      note.orderReplyFloor = "-100";
    }
    // The callbacks have to be set before the request is handed to ScreenMakers::make, since the
    // page is built from that request.
    followNotePage(note, item);
    customPushViewController(ScreenMakers::make(note), true);
    return;
  }
  TopicReplyListRequest page = TopicReplyListRequest::ofList(item->viewModelId, item->upperId);
  page.isFromNewNoteAndTopic = true;
  page.groupName = item->upper;
  page.isReply = isReply;
  page.needGetUserAuthority = true;
  if (isReply) {
    page.showOrderReply = true;
    page.orderReplyId = item->replyId;
    page.orderReplyFloor = "-100";
  }
  customPushViewController(ScreenMakers::make(page), true);
}
void ShareNoteRowActions::openRecord(const std::shared_ptr<ShareNoteInfo>& info, bool isReply) {
  if (!info) return;
  // For a topic record `notebookCid` holds the group's id, which is why it goes into `groupID`
  // here and into openGroup in cellOfNotebooknameBtnAction.
  if (info->isTopic) {
    TopicReplyListRequest page;
    page.toolbarTitle = "小组笔记";
    page.topicId = info->cid;
    page.groupID = info->notebookCid;
    page.isReply = isReply;
    customPushViewController(ScreenMakers::make(page), true);
    return;
  }
  NoteReplyRequest note{.noteCid = info->cid, .uid = info->createrId, .noteBookName = info->notebookName, .toolbarTitle = "共享笔记"};
  followNotePage(note, info);
  customPushViewController(ScreenMakers::make(note), true);
}

// Fills in the callbacks by which an opened note page reports back: a new read count, a praise and
// a deletion. All of them hold this object weakly, so a page that outlives the list can still call
// them without effect.
void ShareNoteRowActions::followNotePage(NoteReplyRequest& page, const ShareNoteItem& item) {
  const std::weak_ptr<ShareNoteRowActions> weak = weak_from_this();
  const std::string cid = ShareNoteItems::idOf(item);
  // The read count goes to the opened item and to the list's item of the same note
  // (the search keeps items of its own).
  page.refreshReadCount = [weak, item, cid](int64_t readCount) {
    auto rows = weak.lock();
    if (!rows) return;
    // The variant is const but the record it points to is not, so the count is written straight
    // into the shared record.
    std::visit([readCount](const auto& record) { record->readCount = readCount; }, item);
    std::vector<NSIndexPath> redrawn;
    if (std::vector<ShareNoteItem>* items = rows->host_.items())
      for (size_t n = 0; n < items->size(); ++n) {
        // Every row is checked, without stopping at the first match, because the list may hold
        // several records of one note. Topics are skipped since their ids are of another kind:
        // with a topic "a" in row 0 and a note "a" in row 1, only row 1 is updated and redrawn.
        const ShareNoteItem& listed = (*items)[n];
        if (ShareNoteItems::isTopic(listed) || ShareNoteItems::idOf(listed) != cid) continue;
        std::visit([readCount](const auto& record) { record->readCount = readCount; }, listed);
        redrawn.push_back(NSIndexPath::indexPathForRow(static_cast<int64_t>(n), 0));
      }
    // The table is left alone when the note is not in the list, for example when it was opened
    // from a search result.
    if (UIMyTableView* table = rows->host_.table(); table && !redrawn.empty())
      table->tableView().reloadRowsAtIndexPaths(redrawn, UITableViewRowAnimationNone);
    if (ShareNoteSearchView* search = rows->host_.searchView()) search->reloadSearchView();
  };
  // The praise is passed on to the host as it is; no record is changed here.
  page.refreshPraiseCount = [weak](const std::shared_ptr<NoteInfo>& shown) {
    auto rows = weak.lock();
    if (rows && shown && rows->host_.notebookPraised) rows->host_.notebookPraised(shown);
  };
  // No alert is raised here, unlike for a delete tap in a row: the note is deleted as soon as the
  // page calls this.
  page.deleteItem = [weak](const std::string& deleted) {
    if (auto rows = weak.lock()) rows->confirmDeleteNoteWithCid(deleted);
  };
}

// The variant holds either a feed item or a shared-note record, so whatever is not the first must
// be the second. The `false` opens the page itself and not a single reply.
void ShareNoteRowActions::didSelectRowWithInfo(const ShareNoteItem& item) {
  if (const auto* feed = std::get_if<std::shared_ptr<FriendActivityViewModel>>(&item)) openFeedItem(*feed, false);
  else openRecord(std::get<std::shared_ptr<ShareNoteInfo>>(item), false);
}

// Opens another instance of the list screen for one notebook. The properties are set before the
// push, because the screen reads its configuration when its view loads.
void ShareNoteRowActions::openNotebook(const std::string& cid, const std::string& id, const std::string& name,
                                               const std::string& creatorId, const std::string& creatorName) {
  auto list = std::make_shared<ShareNoteListViewController>();
  list->fuid = creatorId;
  list->notebookCid = cid;
  list->notebookId = id;
  list->type = 1;
  list->cellType = 1;
  // The limit of 20 applies to the notebook name alone: a name of 25 characters is cut to its
  // first 20 and "...", then followed by the creator's name in brackets.
  list->toolbarTitle =
      ShareNoteListViewController::notebookTitle(name, creatorName, ShareNoteListViewController::kNotebookTitleLimit);
  // Praises made in the opened notebook travel back to this list's host, and through several
  // notebooks opened from one another they pass up one list at a time.
  list->refreshPraiseCount = [weak = weak_from_this()](const ShareNotePraiseModel& model) {
    auto rows = weak.lock();
    if (rows && rows->host_.notebookPraised) rows->host_.notebookPraised(model);
  };
  customPushViewController(list, true);
}

void ShareNoteRowActions::openGroup(const std::string& groupId) {
  if (groupId.empty()) return;
  customPushViewController(ScreenMakers::make(EnterSectionRequest::byId(groupId)), true);
}

void ShareNoteRowActions::gotoUserInforViewControllerWithUid(const std::string& person, const std::string& name) {
  // An empty id opens nothing. The reply-person tap of a feed row relies on this, as it passes its
  // id on unchecked.
  if (person.empty()) return;
  customPushViewController(ScreenMakers::make(UserInforRequest::person(person, BaseUserConfigInfo::getUserUID(), "", name)),
                           true);
}

// One page serves the readers of topics and of notes. Exactly one of the two flags is set,
// together with the id that belongs to it.
void ShareNoteRowActions::openReaders(bool topic, const std::string& id, const std::string& createrId) {
  NotePraiseListRequest readers{.type = 0, .createrId = createrId, .toolbarTitle = "阅读详情"};
  if (topic) {
    readers.toShowTopicReadMemberList = true;
    readers.topicId = id;
  } else {
    readers.toShowNoteReadMemberList = true;
    readers.noteCid = id;
  }
  customPushViewController(ScreenMakers::make(readers), true);
}

void ShareNoteRowActions::didSelectedReadCountWithTopicId(const std::string& topicId, const std::string& createrId) {
  openReaders(true, topicId, createrId);
}

void ShareNoteRowActions::openPetal(std::shared_ptr<PetalInfo> info, const Json& dictionary) {
  const auto owner = host_.screen.lock();
  // The popup is placed in the host screen's view, so nothing can be shown once that screen is
  // gone.
  if (!owner) return;
  auto popup = PetalButtonHelper::showPetalResultView(std::move(info), dictionary, owner->view(), owner);
  uint32_t random = 0;
  SecureRandom::fill(reinterpret_cast<uint8_t*>(&random), sizeof random);
  // The remainder lies between 0 and 999998, so the tag lies between 100000 and 1099998; a random
  // value of 1000000 leaves 1 and gives 100001. The remainder is taken while the value is still
  // unsigned, so the tag cannot turn negative.
  petalTag_ = 100000 + static_cast<int32_t>(random % 999999);
  if (popup) popup->setTag(petalTag_);
}

// --- Shared-note row ---

void ShareNoteRowActions::cellOfOwnerBtnAction(const std::shared_ptr<ShareNoteInfo>& info) {
  if (info) gotoUserInforViewControllerWithUid(info->createrId);
}

void ShareNoteRowActions::cellOfNotebooknameBtnAction(const std::shared_ptr<ShareNoteInfo>& info) {
  if (!info) return;
  if (info->isTopic) {
    openGroup(info->notebookCid);
    return;
  }
  openNotebook(info->notebookCid, info->notebookId, info->notebookName, info->createrId, info->createrName);
}

void ShareNoteRowActions::cellOfPraiseBtnAction(const std::shared_ptr<ShareNoteInfo>& info) {
  // The tap is a toggle: the state asked for is the opposite of the one the record holds now.
  if (info) praiseShareNote(info, !info->isPraise);
}

void ShareNoteRowActions::cellOfReplyBtnAction(const std::shared_ptr<ShareNoteInfo>& info) { openRecord(info, false); }

void ShareNoteRowActions::didSelectedReadCountWithNoteCid(const std::string& noteCid, const std::string& createrId) {
  openReaders(false, noteCid, createrId);
}

void ShareNoteRowActions::didDeleteNoteWithNoteCid(const std::string& noteCid) {
  // The alert reports only which button was pressed, so the cid waits in `pendingDelete_` until
  // clickedButtonAtIndex picks it up.
  pendingDelete_ = noteCid;
  deleteNoteAlert();
}

void ShareNoteRowActions::didPetalButtonPressed(const std::shared_ptr<ShareNoteInfo>& info) {
  if (info) openPetal(info->petalInfo, info->dictionary());
}

// --- Feed row ---

void ShareNoteRowActions::didSelectedAvatarLabelWithInfo(const Item& info) {
  if (info) gotoUserInforViewControllerWithUid(info->createrId);
}

void ShareNoteRowActions::didSelectedNameLabelWithInfo(const Item& info) {
  if (info) gotoUserInforViewControllerWithUid(info->createrId);
}

void ShareNoteRowActions::didSelectedAddFriendLabelWithInfo(const Item& info) {
  if (info) addFriendWithUid(info->createrId);
}

void ShareNoteRowActions::didSelectedPetalStarViewWithInfo(const Item& info) {
  if (info) openPetal(info->petalInfo, info->dictionary());
}

void ShareNoteRowActions::didSelectedUpperLabelWithInfo(const Item& info) {
  if (!info) return;
  if (info->isTopic) openGroup(info->upperId);
  else openNotebook(info->upperId, "", info->upper, info->createrId, info->name);
}

void ShareNoteRowActions::didSelectedReplyPersonNameLabelWithInfo(const Item& info) {
  if (info) gotoUserInforViewControllerWithUid(info->replyPersonId);
}

void ShareNoteRowActions::didSelectedReplyAreaWithInfo(const Item& info) { openFeedItem(info, true); }

void ShareNoteRowActions::didSelectedReaderCountLabelWithInfo(const Item& info) {
  if (info) openReaders(info->isTopic, info->viewModelId, info->createrId);
}

void ShareNoteRowActions::didSelectedDeleteLabelWithInfo(const Item& info) {
  // Topics cannot be deleted from a feed row; only a note's id gets as far as the alert.
  if (!info || info->isTopic) return;
  pendingDelete_ = info->viewModelId;
  deleteNoteAlert();
}

void ShareNoteRowActions::didSelectedPraiseCountViewWithInfo(const Item& info) {
  if (info) praiseShareNote(info, !info->isPraise);
}

void ShareNoteRowActions::didSelectedReplyCountViewWithInfo(const Item& info) { openFeedItem(info, false); }

void ShareNoteRowActions::didTransmitInfoTapContentWithQuoteInfo(const Json& quote, int64_t kind) {
  cellOfTransmitContentWithQuote(quote, kind);
}

void ShareNoteRowActions::didTransmitInfoTapSourceWithQuoteInfo(const Json& quote, int64_t kind) {
  cellOfTransmitSourceWithQuote(quote, kind);
}

// --- Praise ---

void ShareNoteRowActions::reloadRowOf(const ShareNoteItem& item, UITableViewRowAnimation animation) {
  std::vector<ShareNoteItem>* items = host_.items();
  UIMyTableView* table = host_.table();
  if (!items || !table) return;
  // Variants of shared pointers compare by object, not by note id. A record that only the search
  // view holds is therefore not found, and no row is redrawn. The position is looked up afresh
  // because rows may have moved while a request was under way.
  const auto at = std::find(items->begin(), items->end(), item);
  if (at == items->end()) return;
  table->tableView().reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(static_cast<int64_t>(at - items->begin()), 0)},
                                            animation);
}

// Asks the server to set or cancel a praise and changes the record only after it agrees. The
// pointer in `item` must not be null; the tap handlers check it before calling.
void ShareNoteRowActions::praiseShareNote(const ShareNoteItem& item, bool praise) {
  // One flag covers all rows, so while a request is pending every further praise tap is dropped,
  // also on other notes. This keeps a quick double tap from counting twice.
  if (praising_) return;
  praising_ = true;
  std::string id;
  // A note without a cid is identified by its `ID` instead.
  if (const auto* note = std::get_if<std::shared_ptr<ShareNoteInfo>>(&item)) id = (*note)->cid.empty() ? (*note)->ID : (*note)->cid;
  else id = std::get<std::shared_ptr<FriendActivityViewModel>>(item)->viewModelId;
  const bool topic = ShareNoteItems::isTopic(item);
  const std::string me = BaseUserConfigInfo::getUserUID();
  // The request block captures only copied values and not this object, so it can finish after the
  // screen has closed. The reply block takes the weak pointer and then does nothing.
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak_from_this(),
      [me, id, topic, praise]() -> std::optional<Json> {
        if (topic) return praise ? GroupAPI::praiseTopic(me, id) : GroupAPI::cancelPraiseTopic(me, id);
        return praise ? NoteApi::praiseNote(me, id) : NoteApi::cancelPraiseNote(me, id);
      },
      [weak = weak_from_this(), item, praise](std::optional<Json> reply) {
        auto rows = weak.lock();
        if (!rows) return;
        // The flag is cleared before the result is examined; otherwise one failed request would
        // block all later praises.
        rows->praising_ = false;
        const Json* result = reply && reply->is_object() ? DictionaryValues::member(*reply, "result") : nullptr;
        if (!result || !JsonValues::flag(*result)) {
          rows->showMessage(reply && reply->is_object() ? DictionaryValues::text(*reply, "errorMsg") : "");
          return;
        }
        // The count moves by one together with the flag: 4 becomes 5 on a praise, and 5 becomes 4
        // when it is cancelled. This has to come before the reloads below, which draw from the
        // record.
        std::visit([praise](const auto& record) {
          record->praiseCount += praise ? 1 : -1;
          record->isPraise = praise;
        }, item);
        if (ShareNoteSearchView* search = rows->host_.searchView()) search->reloadSearchView();
        rows->reloadRowOf(item, UITableViewRowAnimationAutomatic);
        // The host is told last, when the record already carries the new count and flag.
        if (rows->host_.praised) {
          if (const auto* note = std::get_if<std::shared_ptr<ShareNoteInfo>>(&item)) rows->host_.praised(*note);
          else rows->host_.praised(std::get<std::shared_ptr<FriendActivityViewModel>>(item));
        }
      });
}

// --- Deleting one's own note ---

void ShareNoteRowActions::deleteNoteAlert() {
  // The alert is kept in `deleteAlert_` so that clickedButtonAtIndex can tell it from other
  // alerts.
  deleteAlert_ = UIAlertView::create("", ShareNoteListViewController::kDeleteMessage,
                                     std::static_pointer_cast<UIAlertViewDelegate>(shared_from_this()),
                                     std::string("取消"), {"确定"});
  deleteAlert_->show();
}

void ShareNoteRowActions::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  if (&alert != deleteAlert_.get()) return;
  // `alert` must not be used after this line, since the reset may release its last owner. Button 0
  // is cancel and button 1 confirms.
  deleteAlert_.reset();
  if (buttonIndex == 1) confirmDeleteNoteWithCid(pendingDelete_);
}

// Deletes a note in four places: the local store, the list, the server by way of the upload, and
// the search view. Each step stands alone, so a note missing from one place is still handled in
// the others.
void ShareNoteRowActions::confirmDeleteNoteWithCid(const std::string& cid) {
  if (cid.empty()) return;
  NoteSqlite store;
  store.selectnoteInfo(cid);
  if (!store.noteArray().empty()) {
    auto note = store.noteArray().front();
    // The stored note is marked as deleted and not removed, and the mark is written before the
    // upload is asked for the same cid.
    note->state = NoteInfo::kDeleted;
    store.updateNoteInfo(*note);
  }
  std::vector<ShareNoteItem>* items = host_.items();
  const auto matches = [&](const ShareNoteItem& item) {
    if (const auto* note = std::get_if<std::shared_ptr<ShareNoteInfo>>(&item)) return (*note)->cid == cid;
    const auto& feed = std::get<std::shared_ptr<FriendActivityViewModel>>(item);
    // A topic whose id happens to equal the cid must stay, hence the test for the kind of feed
    // item.
    return !feed->isTopic && feed->viewModelId == cid;
  };
  if (items) {
    const auto at = std::find_if(items->begin(), items->end(), matches);
    if (at != items->end()) {
      // The item leaves the vector before the table reloads, because the row count comes from that
      // vector. Only the first match is removed.
      items->erase(at);
      reloadList();
    }
  }
  // The upload is asked also for a note found only in the search: the local store
  // may hold it, and a note it lacks is simply not sent.
  NoteSyncManage::sharedManage().async_uploadNote(cid);
  if (ShareNoteSearchView* search = host_.searchView()) search->reloadDataAndDeleteNote(cid);
}

// --- Friend requests ---

void ShareNoteRowActions::addFriendWithUid(const std::string& person) {
  if (person.empty()) return;
  const std::string me = BaseUserConfigInfo::getUserUID();
  std::weak_ptr<ShareNoteRowActions> weak = weak_from_this();
  MainQueueReply::run(
      DispatchQueue::global(), [me, person] { return ContactsAPI::addUserFriendNeedValidate(me, person, "", ""); },
      [weak, person](std::optional<Json> reply) {
        auto rows = weak.lock();
        if (!rows || !reply || !reply->is_object()) return;
        const int64_t result = DictionaryValues::integer(*reply, "result");
        // Result 0 shows the server's error text, 2 opens the page for sending a request message,
        // and 1 means the person is now a friend. Any other value is ignored.
        if (result == 0) {
          rows->showMessage(DictionaryValues::text(*reply, "errorMsg"));
        } else if (result == 2) {
          const Json data = reply->value("data", Json::object());
          const Json* id = DictionaryValues::member(data, "friendid");
          const std::string friendid = id ? JsonValues::text(*id).value_or("") : "";
          rows->customPushViewController(ScreenMakers::make(SendCheckMessageRequest::to(friendid)), true);
        } else if (result == 1) {
          // All records made by that person are marked, not just the tapped one: with three rows
          // by the same author, all three change. The whole list is then reloaded instead of
          // single rows.
          if (const std::vector<ShareNoteItem>* items = rows->host_.items())
            for (const ShareNoteItem& item : *items)
              if (ShareNoteItems::createrOf(item) == person) ShareNoteItems::setMyFriend(item);
          rows->reloadList();
          if (ShareNoteSearchView* search = rows->host_.searchView()) search->refreshSomeData(person);
          rows->showMessage(DictionaryValues::text(*reply, "msg"));
        }
      });
}

// --- Forwarded cards ---

void ShareNoteRowActions::cellOfTransmitContentWithQuote(const Json& quote, int64_t kind) {
  // A forwarded notebook opens this screen again by its name (its notebook list).
  TransmitRoutes::Route route = TransmitRoutes::contentRoute(quote, kind);
  // A quote without a page gives a null screen, which pushRoute ignores.
  pushRoute(std::move(route.screen), route.hidesTabBar);
}

void ShareNoteRowActions::cellOfTransmitSourceWithQuote(const Json& quote, int64_t kind) {
  TransmitRoutes::Route route = TransmitRoutes::sourceRoute(quote, kind);
  pushRoute(std::move(route.screen), route.hidesTabBar);
}

// Differs from customPushViewController in that the route decides whether the tab bar is hidden.
void ShareNoteRowActions::pushRoute(std::shared_ptr<UIViewController> screen, bool hidesTabBar) {
  if (!screen) return;
  screen->setHidesBottomBarWhenPushed(hidesTabBar);
  const auto owner = host_.screen.lock();
  if (UINavigationController* nav = owner ? owner->navigationController() : nullptr) nav->pushViewController(screen, true);
  if (ShareNoteSearchView* search = host_.searchView()) search->resignFirstResponder();
}
