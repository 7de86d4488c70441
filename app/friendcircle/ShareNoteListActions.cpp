// What the taps of the shared-note list and its search view do: pages of notes,
// topics, persons, notebooks and groups, praise, deleting one's own note, reader
// lists, friend requests, petal pop-ups and the links of forwarded cards.
#include <algorithm>

#include "app/contacts/ContactsAPI.h"
#include "app/focus/records/FriendActivityViewModel.h"
#include "app/focus/records/ShareNoteInfo.h"
#include "app/friendcircle/ShareNoteListViewController.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/GroupAPI.h"
#include "app/notes/NoteApi.h"
#include "app/notes/NoteSqlite.h"
#include "app/notes/NoteSyncManage.h"
#include "app/widgets/forwarded/TransmitRoutes.h"
#include "app/notes/records/NoteInfo.h"
#include "app/petal/PetalButtonHelper.h"
#include "app/petal/PetalResultView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/ui/UINavigationController.h"

namespace {

// Names handed to ScreenMakers::make to choose the screen to build; the Json passed beside them
// carries that screen's arguments.
constexpr const char* kShareNoteTopicScreen = "TopicReplyListViewController";
constexpr const char* kShareNoteNoteScreen = "NoteReplyViewController";
constexpr const char* kShareNotePersonScreen = "UserInforViewController";
constexpr const char* kShareNoteReadersScreen = "NotePraiseListViewController";
constexpr const char* kShareNoteCheckScreen = "SendCheckMessageViewController";

}  // namespace

// The common way out of this list. A null screen is ignored before anything changes, so callers
// can pass the result of ScreenMakers::make directly. The search keyboard is dismissed first, and
// the tab bar flag is set before the push because UIKit reads it while pushing.
void ShareNoteListViewController::customPushViewController(const std::shared_ptr<UIViewController>& screen,
                                                           bool animated) {
  if (!screen) return;
  if (searchView_) searchView_->resignFirstResponder();
  screen->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(screen, animated);
}

// --- Pages ---

void ShareNoteListViewController::openFeedItem(const std::shared_ptr<FriendActivityViewModel>& item, bool isReply) {
  // Turns a feed item into the arguments of the topic or the note screen. The item's upper fields
  // mean the group for a topic and the notebook for a note, which is why the same two values go
  // out under different keys.
  if (!item) return;
  Json arguments;
  if (item->isTopic) {
    arguments = Json{{"isFromNewNoteAndTopic", true}, {"groupName", item->upper}, {"topicId", item->viewModelId},
                     {"groupID", item->upperId}, {"isReply", isReply}, {"needGetUserAuthority", true},
                     {"canOperateTopicTopState", true}};
  } else {
    arguments = Json{{"isFromNewNoteAndTopic", true}, {"noteBookName", item->upper}, {"noteBookCid", item->upperId},
                     {"createrId", item->createrId}, {"createrName", item->name}, {"uid", item->createrId},
                     {"noteCid", item->viewModelId}};
  }
  // These keys are added only when a reply was tapped, so that the opened screen knows which one
  // is meant. The floor is sent as text, not as a number.
  if (isReply) {
    arguments["showOrderReply"] = true;
    arguments["orderReplyId"] = item->replyId;
    arguments["orderReplyFloor"] = "-100";
  }
  customPushViewController(ScreenMakers::make(item->isTopic ? kShareNoteTopicScreen : kShareNoteNoteScreen, arguments),
                           true);
}

// The counterpart of openFeedItem for shared-note records. For a topic, notebookCid holds the
// group's id, so it is sent as groupID.
void ShareNoteListViewController::openRecord(const std::shared_ptr<ShareNoteInfo>& info, bool isReply) {
  if (!info) return;
  if (info->isTopic) {
    customPushViewController(ScreenMakers::make(kShareNoteTopicScreen, Json{{"toolbarTitle", "小组笔记"},
                                                                           {"topicId", info->cid},
                                                                           {"groupID", info->notebookCid},
                                                                           {"isReply", isReply}}),
                             true);
    return;
  }
  customPushViewController(ScreenMakers::make(kShareNoteNoteScreen, Json{{"toolbarTitle", "共享笔记"},
                                                                        {"noteBookName", info->notebookName},
                                                                        {"uid", info->createrId},
                                                                        {"noteCid", info->cid}}),
                           true);
}

void ShareNoteListViewController::didSelectRowWithInfo(const ShareNoteItem& item) {
  // The variant has just two alternatives, so an item that is not a feed item must be a shared
  // note and std::get can take it.
  if (const auto* feed = std::get_if<std::shared_ptr<FriendActivityViewModel>>(&item)) openFeedItem(*feed, false);
  else openRecord(std::get<std::shared_ptr<ShareNoteInfo>>(item), false);
}

// Pushes a second instance of this same class, set up to list one notebook. The fields are filled
// in before the push, so they are ready when the new screen loads its view. The id may be empty: a
// feed item knows only the notebook's cid.
void ShareNoteListViewController::openNotebook(const std::string& cid, const std::string& id, const std::string& name,
                                               const std::string& creatorId, const std::string& creatorName) {
  auto list = std::make_shared<ShareNoteListViewController>();
  list->fuid = creatorId;
  list->notebookCid = cid;
  list->notebookId = id;
  list->type = 1;
  list->cellType = 1;
  list->toolbarTitle = notebookTitle(name, creatorName, kNotebookTitleLimit);
  // Praise given in the pushed list is reported back here so that both lists agree. The weak
  // reference keeps the pushed screen from holding this one alive.
  list->refreshPraiseCount = [weak = weakScreen()](const ShareNotePraiseModel& model) {
    if (auto screen = weak.lock()) screen->refreshPraiseCountWithModel(model);
  };
  customPushViewController(list, true);
}

void ShareNoteListViewController::openGroup(const std::string& groupId) {
  if (groupId.empty()) return;
  customPushViewController(ScreenMakers::make(ScreenMakers::kEnterSection, Json{{"groupId", groupId}}), true);
}

// The person is compared with the signed-in user to tell the screen whether it shows one's own
// page. An empty id opens nothing, and a name is sent only when the caller has one.
void ShareNoteListViewController::gotoUserInforViewControllerWithUid(const std::string& person, const std::string& name) {
  if (person.empty()) return;
  Json arguments{{"isSelfInfo", person == BaseUserConfigInfo::getUserUID()},
                 {"editBtnHidden", true},
                 {"quiteBtnHidden", true},
                 {"userUUID", person}};
  if (!name.empty()) arguments["userName"] = name;
  customPushViewController(ScreenMakers::make(kShareNotePersonScreen, arguments), true);
}

// Topics and notes share one reader screen. What differs is the flag and the id key, and exactly
// one such pair is set: toShowTopicReadMemberList with topicId, or toShowNoteReadMemberList with
// noteCid.
void ShareNoteListViewController::openReaders(bool topic, const std::string& id, const std::string& createrId) {
  Json arguments{{"createrId", createrId}, {"toolbarTitle", "阅读详情"}, {"type", 0}};
  if (topic) {
    arguments["toShowTopicReadMemberList"] = true;
    arguments["topicId"] = id;
  } else {
    arguments["toShowNoteReadMemberList"] = true;
    arguments["noteCid"] = id;
  }
  customPushViewController(ScreenMakers::make(kShareNoteReadersScreen, arguments), true);
}

void ShareNoteListViewController::didSelectedReadCountWithTopicId(const std::string& topicId, const std::string& createrId) {
  openReaders(true, topicId, createrId);
}

void ShareNoteListViewController::openPetal(std::shared_ptr<PetalInfo> info, const Json& dictionary) {
  auto popup = PetalButtonHelper::showPetalResultView(std::move(info), dictionary, view(), sharedController());
  uint32_t random = 0;
  SecureRandom::fill(reinterpret_cast<uint8_t*>(&random), sizeof random);
  // The remainder lies between 0 and 999998, so the tag falls between 100000 and 1099998 and fits
  // an int32_t. A random value of 1000000 leaves 1 and gives the tag 100001.
  petalTag_ = 100000 + static_cast<int32_t>(random % 999999);
  // The tag is remembered in petalTag_ even when no pop-up came back, but it can only be put on a
  // pop-up that exists.
  if (popup) popup->setTag(petalTag_);
}

// --- Shared-note row ---

void ShareNoteListViewController::cellOfOwnerBtnAction(const std::shared_ptr<ShareNoteInfo>& info) {
  if (info) gotoUserInforViewControllerWithUid(info->createrId);
}

void ShareNoteListViewController::cellOfNotebooknameBtnAction(const std::shared_ptr<ShareNoteInfo>& info) {
  if (!info) return;
  // On a topic record the notebook fields describe its group, so the same tap leads to the group
  // instead of a notebook list.
  if (info->isTopic) {
    openGroup(info->notebookCid);
    return;
  }
  openNotebook(info->notebookCid, info->notebookId, info->notebookName, info->createrId, info->createrName);
}

void ShareNoteListViewController::cellOfPraiseBtnAction(const std::shared_ptr<ShareNoteInfo>& info) {
  // The button is a toggle: the state asked for is the opposite of the one the record holds now.
  if (info) praiseShareNote(info, !info->isPraise);
}

void ShareNoteListViewController::cellOfReplyBtnAction(const std::shared_ptr<ShareNoteInfo>& info) { openRecord(info, false); }

void ShareNoteListViewController::didSelectedReadCountWithNoteCid(const std::string& noteCid, const std::string& createrId) {
  openReaders(false, noteCid, createrId);
}

void ShareNoteListViewController::didDeleteNoteWithNoteCid(const std::string& noteCid) {
  // The alert's callback brings only a button index, so the note is remembered here until the user
  // has answered.
  pendingDelete_ = noteCid;
  deleteNoteAlert();
}

void ShareNoteListViewController::didPetalButtonPressed(const std::shared_ptr<ShareNoteInfo>& info) {
  if (info) openPetal(info->petalInfo, info->dictionary());
}

// --- Feed row ---

void ShareNoteListViewController::didSelectedAvatarLabelWithInfo(const Item& info) {
  if (info) gotoUserInforViewControllerWithUid(info->createrId);
}

void ShareNoteListViewController::didSelectedNameLabelWithInfo(const Item& info) {
  if (info) gotoUserInforViewControllerWithUid(info->createrId);
}

void ShareNoteListViewController::didSelectedAddFriendLabelWithInfo(const Item& info) {
  if (info) addFriendWithUid(info->createrId);
}

void ShareNoteListViewController::didSelectedPetalStarViewWithInfo(const Item& info) {
  if (info) openPetal(info->petalInfo, info->dictionary());
}

void ShareNoteListViewController::didSelectedUpperLabelWithInfo(const Item& info) {
  if (!info) return;
  if (info->isTopic) openGroup(info->upperId);
  else openNotebook(info->upperId, "", info->upper, info->createrId, info->name);
}

void ShareNoteListViewController::didSelectedReplyPersonNameLabelWithInfo(const Item& info) {
  if (info) gotoUserInforViewControllerWithUid(info->replyPersonId);
}

// Passing true adds the reply's id to the arguments; didSelectedReplyCountViewWithInfo opens the
// same screen without it. openFeedItem does the null check for both.
void ShareNoteListViewController::didSelectedReplyAreaWithInfo(const Item& info) { openFeedItem(info, true); }

void ShareNoteListViewController::didSelectedReaderCountLabelWithInfo(const Item& info) {
  if (info) openReaders(info->isTopic, info->viewModelId, info->createrId);
}

void ShareNoteListViewController::didSelectedDeleteLabelWithInfo(const Item& info) {
  // Topics are left alone because the steps that follow work on notes: the local note store, the
  // note upload and a search by note cid.
  if (!info || info->isTopic) return;
  pendingDelete_ = info->viewModelId;
  deleteNoteAlert();
}

void ShareNoteListViewController::didSelectedPraiseCountViewWithInfo(const Item& info) {
  if (info) praiseShareNote(info, !info->isPraise);
}

void ShareNoteListViewController::didSelectedReplyCountViewWithInfo(const Item& info) { openFeedItem(info, false); }

void ShareNoteListViewController::didTransmitInfoTapContentWithQuoteInfo(const Json& quote, int64_t kind) {
  cellOfTransmitContentWithQuote(quote, kind);
}

void ShareNoteListViewController::didTransmitInfoTapSourceWithQuoteInfo(const Json& quote, int64_t kind) {
  cellOfTransmitSourceWithQuote(quote, kind);
}

// --- Praise ---

void ShareNoteListViewController::reloadRowOf(const ShareNoteItem& item, UITableViewRowAnimation animation) {
  // Comparing the variants compares the shared pointers, so the very same record object is looked
  // for, not one with an equal id. An item that is not in this list simply reloads no row.
  const auto at = std::find(items_.begin(), items_.end(), item);
  if (at == items_.end() || !table_) return;
  // The list has a single section, 0, so the distance from the beginning of items_ is the row
  // number.
  table_->tableView().reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(static_cast<int64_t>(at - items_.begin()), 0)},
                                             animation);
}

// Sends the praise or its withdrawal in the background and changes the record only once the server
// has agreed. The item must hold a non-null record; the tap handlers check that before calling.
void ShareNoteListViewController::praiseShareNote(const ShareNoteItem& item, bool praise) {
  // One request at a time for the whole screen: taps on this or another row are dropped until the
  // reply arrives. This also keeps a quick double tap from counting twice.
  if (praising_) return;
  praising_ = true;
  std::string id;
  // A shared note without a cid is addressed by its ID instead; a feed item has just viewModelId.
  if (const auto* note = std::get_if<std::shared_ptr<ShareNoteInfo>>(&item)) id = (*note)->cid.empty() ? (*note)->ID : (*note)->cid;
  else id = std::get<std::shared_ptr<FriendActivityViewModel>>(item)->viewModelId;
  const bool topic = ShareNoteItems::isTopic(item);
  const std::string me = BaseUserConfigInfo::getUserUID();
  // The job captures plain copies and the reply a weak reference, so a screen closed meanwhile is
  // neither used nor kept alive.
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakScreen(),
      [me, id, topic, praise]() -> std::optional<Json> {
        if (topic) return praise ? GroupAPI::praiseTopic(me, id) : GroupAPI::cancelPraiseTopic(me, id);
        return praise ? NoteApi::praiseNote(me, id) : NoteApi::cancelPraiseNote(me, id);
      },
      [weak = weakScreen(), item, praise](std::optional<Json> reply) {
        auto screen = weak.lock();
        if (!screen) return;
        // Cleared before the result is looked at, so that a failed request does not block later
        // praise.
        screen->praising_ = false;
        const Json* result = reply && reply->is_object() ? DictionaryValues::member(*reply, "result") : nullptr;
        // A missing reply, a reply that is no object and a false result all end here with the
        // record untouched. The server's errorMsg is shown when there is an object to read it
        // from.
        if (!result || !JsonValues::flag(*result)) {
          screen->showAndDismissMessage(reply && reply->is_object() ? DictionaryValues::text(*reply, "errorMsg") : "");
          return;
        }
        // The records are shared objects, so a holder of the same pointer sees the change too.
        // With a count of 4, praising gives 5, and withdrawing it afterwards returns to 4.
        std::visit([praise](const auto& record) {
          record->praiseCount += praise ? 1 : -1;
          record->isPraise = praise;
        }, item);
        if (screen->searchView_) screen->searchView_->reloadSearchView();
        screen->reloadRowOf(item, UITableViewRowAnimationAutomatic);
        // Called after the record has changed, so the listener receives the new count and state.
        // Each branch unwraps the item because the callback takes a different variant type.
        if (screen->refreshPraiseCount) {
          if (const auto* note = std::get_if<std::shared_ptr<ShareNoteInfo>>(&item)) screen->refreshPraiseCount(*note);
          else screen->refreshPraiseCount(std::get<std::shared_ptr<FriendActivityViewModel>>(item));
        }
      });
}

// --- Deleting one's own note ---

void ShareNoteListViewController::deleteNoteAlert() {
  // The alert is kept in deleteAlert_ so that the delegate method can recognise it. Its cancel
  // button has index 0 and the confirming one index 1.
  deleteAlert_ = UIAlertView::create("", kDeleteMessage,
                                     std::dynamic_pointer_cast<UIAlertViewDelegate>(sharedController()),
                                     std::string("取消"), {"确定"});
  deleteAlert_->show();
}

void ShareNoteListViewController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  if (&alert != deleteAlert_.get()) return;
  // The parameter alert is not touched after this line, since the reset may release the last owner
  // of that object.
  deleteAlert_.reset();
  if (buttonIndex == 1) confirmDeleteNoteWithCid(pendingDelete_);
}

// Marks the note as deleted in the local store, takes it out of the list, asks for the upload and
// finally updates the search view. The store comes before the upload, so that the upload can find
// the deleted state.
void ShareNoteListViewController::confirmDeleteNoteWithCid(const std::string& cid) {
  if (cid.empty()) return;
  NoteSqlite store;
  store.selectnoteInfo(cid);
  if (!store.noteArray().empty()) {
    auto note = store.noteArray().front();
    // The row stays in the store with a changed state instead of being removed, so that the
    // deletion can still be passed on to the server.
    note->state = NoteInfo::kDeleted;
    store.updateNoteInfo(*note);
  }
  const auto at = std::find_if(items_.begin(), items_.end(), [&](const ShareNoteItem& item) {
    if (const auto* note = std::get_if<std::shared_ptr<ShareNoteInfo>>(&item)) return (*note)->cid == cid;
    const auto& feed = std::get<std::shared_ptr<FriendActivityViewModel>>(item);
    // Topics are excluded because a topic's id could equal a note's cid, and the wrong row would
    // then disappear.
    return !feed->isTopic && feed->viewModelId == cid;
  });
  if (at != items_.end()) {
    items_.erase(at);
    if (table_) table_->reloadData();
  }
  // The upload is asked also for a note found only in the search: the local store
  // may hold it, and a note it lacks is simply not sent.
  NoteSyncManage::sharedManage().async_uploadNote(cid);
  // The search view is told separately because its results may include a note that items_ does not
  // hold.
  if (searchView_) searchView_->reloadDataAndDeleteNote(cid);
}

// --- Friend requests ---

void ShareNoteListViewController::addFriendWithUid(const std::string& person) {
  if (person.empty()) return;
  const std::string me = BaseUserConfigInfo::getUserUID();
  std::weak_ptr<ShareNoteListViewController> weak = weakScreen();
  MainQueueReply::run(
      DispatchQueue::global(), [me, person] { return ContactsAPI::addUserFriendNeedValidate(me, person, "", ""); },
      [weak, person](std::optional<Json> reply) {
        auto screen = weak.lock();
        // Without a usable reply there is no message to show, so the request ends silently.
        if (!screen || !reply || !reply->is_object()) return;
        const int64_t result = DictionaryValues::integer(*reply, "result");
        if (result == 0) {
          screen->showAndDismissMessage(DictionaryValues::text(*reply, "errorMsg"));
        } else if (result == 2) {
          const Json data = reply->value("data", Json::object());
          const Json* id = DictionaryValues::member(data, "friendid");
          // A missing friendid, or one that cannot be read as text, becomes an empty string and
          // the check screen still opens.
          const std::string friendid = id ? JsonValues::text(*id).value_or("") : "";
          screen->customPushViewController(ScreenMakers::make(kShareNoteCheckScreen, Json{{"friendid", friendid}}), true);
        } else if (result == 1) {
          // One person may have created several items, so the loop does not stop at the first
          // match, and the whole table is reloaded instead of a single row. The mark lands on feed
          // items only; setMyFriend passes over shared notes.
          for (const ShareNoteItem& item : screen->items_)
            if (ShareNoteItems::createrOf(item) == person) ShareNoteItems::setMyFriend(item);
          screen->table_->reloadData();
          if (screen->searchView_) screen->searchView_->refreshSomeData(person);
          screen->showAndDismissMessage(DictionaryValues::text(*reply, "msg"));
        }
      });
}

// --- Forwarded cards ---

void ShareNoteListViewController::cellOfTransmitContentWithQuote(const Json& quote, int64_t kind) {
  // A forwarded notebook opens this screen again by its name (its notebook list).
  TransmitRoutes::Route route = TransmitRoutes::contentRoute(quote, kind);
  if (!route.screen) return;
  route.screen->setHidesBottomBarWhenPushed(route.hidesTabBar);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(route.screen, true);
  if (searchView_) searchView_->resignFirstResponder();
}

// Works like cellOfTransmitContentWithQuote but follows the route to where the card came from. A
// quote that yields no screen leaves everything as it is, including the search keyboard.
void ShareNoteListViewController::cellOfTransmitSourceWithQuote(const Json& quote, int64_t kind) {
  TransmitRoutes::Route route = TransmitRoutes::sourceRoute(quote, kind);
  if (!route.screen) return;
  route.screen->setHidesBottomBarWhenPushed(route.hidesTabBar);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(route.screen, true);
  if (searchView_) searchView_->resignFirstResponder();
}
