/*
 * Applies moves, deletes and renames to the user's subscriptions and reports moves and deletes to
 * the server. The usual path is store first, then a rebuild of the lists through the host, then a
 * request through ResSync for a logged-in user. What a refusal would have to restore waits in the
 * pending queues until ResSync answers; success drops the oldest entry of the matching queue, and
 * a refusal or failed request uses it to undo the change. Objects must come from create(), since
 * the constructor alone leaves no ResSync and the server steps are then skipped.
 */
#include "app/subscriptions/screens/mine/MySubscribedResChanges.h"

#include <algorithm>

#include "app/course/data/records/Clazz.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/resource/data/records/FolderInfor.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/subscriptions/data/MySubscribedResStore.h"
#include "app/subscriptions/screens/mine/MySubscriptionSync.h"
#include "platform/core/NSNotificationCenter.h"

std::shared_ptr<MySubscribedResChanges> MySubscribedResChanges::create(Host host) {
  // Two steps are needed because ResSync takes this object as its delegate, and a shared pointer
  // to it doesn't exist while the constructor runs.
  auto changes = std::make_shared<MySubscribedResChanges>(std::move(host));
  changes->resSync_ = ResSync::create(changes);
  return changes;
}

// Only user type code 1 counts as logged in; with another code the changes stay in the local
// store.
bool MySubscribedResChanges::loggedIn() { return BaseUserConfigInfo::getCurrUserTypeCode() == 1; }

void MySubscribedResChanges::reload() {
  if (host_.reload) host_.reload();
}

void MySubscribedResChanges::displayMessageAtBottom(const std::string& text) {
  if (host_.displayMessageAtBottom) host_.displayMessageAtBottom(text);
}

MySubscribedResLists::ResList MySubscribedResChanges::getResInFolderWithFolderID(int64_t folderID) const {
  // host_.lists must be set, as it is called without the check the other callbacks get. It may
  // return null once the screen is gone, and the result is then an empty list.
  const MySubscribedResLists* lists = host_.lists();
  return lists ? lists->getResInFolderWithFolderID(folderID) : MySubscribedResLists::ResList{};
}

MySubscribedResLists::ResList MySubscribedResChanges::getAllResToBeSearch() const {
  const MySubscribedResLists* lists = host_.lists();
  return lists ? lists->getAllResToBeSearch() : MySubscribedResLists::ResList{};
}

MySubscribedResLists::ResList MySubscribedResChanges::arrResDataInEditViewController() {
  const MySubscribedResLists* lists = host_.lists();
  return lists ? lists->arrCurResList() : MySubscribedResLists::ResList{};
}

void MySubscribedResChanges::moveResourceToFolder(const std::shared_ptr<QMResInfo>& res, int64_t folderID) {
  if (!res) return;
  // The old folder and order are copied before the store call, because the move changes where the
  // resource belongs and these are the values a refusal puts back.
  const PendingMove before{res, res->parentFid, res->resOrder};
  // If the store doesn't take the move, the user sees no success text and the server hears
  // nothing.
  if (!MySubscribedResStore::moveToFolder(*res, folderID, getResInFolderWithFolderID(folderID))) return;
  displayMessageAtBottom(kMovedText);
  reload();
  if (!loggedIn() || !resSync_) return;
  // The entry is queued before the request is sent, so that it is in place whenever the answer
  // comes.
  pendingMoves_.push_back(before);
  resSync_->changeFolderToCloud(ResModel(res));
}

void MySubscribedResChanges::changeParentFolderWithInfo(const std::shared_ptr<QMResInfo>& res) {
  reload();
  if (!res || !loggedIn() || !resSync_) return;
  // A refusal puts the row back where the folder screen left it: the server's list has the rest.
  pendingMoves_.push_back(PendingMove{res, res->parentFid, res->resOrder});
  resSync_->changeFolderToCloud(ResModel(res));
}

void MySubscribedResChanges::changeParentFolderWithArrInfo(const MySubscribedResLists::ResList& list) {
  reload();
  if (list.empty() || !loggedIn() || !resSync_) return;
  std::vector<ResModel> models;
  for (const auto& res : list) models.emplace_back(res);
  // Batches are counted, not listed: moving five rows adds one. The old positions aren't known
  // here, so a refused batch is repaired by a new sync rather than from saved values.
  ++pendingBatchMoves_;
  resSync_->changeFolderToCloudWithArrInfo(models);
}

bool MySubscribedResChanges::didTriggerUpdateNewFolderEventWithObject(const std::shared_ptr<QMResInfo>& folder) {
  if (!folder) return false;
  rssSqlite().updateResContentInfo(*folder);
  // Redrawing the rows is enough, since a rename moves nothing between folders.
  if (host_.reloadRows) host_.reloadRows();
  return true;
}

void MySubscribedResChanges::exchangeObjectInArrAllResWithObject(const std::shared_ptr<QMResInfo>& dragged,
                                                                 const std::shared_ptr<QMResInfo>& target) {
  // The order changes in the lists held in memory, and relayout shows them as they are. A reload
  // would replace them with the store's rows instead.
  if (MySubscribedResLists* lists = host_.lists()) lists->moveInAllResList(dragged, target);
  if (host_.relayout) host_.relayout();
}

void MySubscribedResChanges::removeFromCloudIfNeed(const ResModel& model, const std::shared_ptr<QMResInfo>& res) {
  if (!loggedIn() || !resSync_) return;
  NSNotificationCenter::defaultCenter().postNotificationName(kResRefreshNotification);
  if (res) clearCourseChats({res});
  // The row is kept so that a refusal can put it back into the store. With a null res the request
  // is still sent, but there is nothing to restore.
  if (res) pendingCancels_.push_back(res);
  resSync_->deleteResFromCloud(model);
}

void MySubscribedResChanges::addResLessonsToCLoudWithInfors(const std::vector<std::string>& classIDs) {
  if (classIDs.empty() || !resSync_) return;
  resSync_->addResLessonToCLoudWithArrClazzs(classIDs);
}

void MySubscribedResChanges::clearCourseChats(const MySubscribedResLists::ResList& list) {
  Json chats = Json::array();
  MySubscribedResLists* lists = host_.lists();
  for (const auto& res : list) {
    if (!res || res->cateIdStr != QMResInfo::kCateCourse) continue;
    // Two different identifiers are used: the chat ID goes into the notification and the class ID
    // finds the unread state to forget. A course without a chat ID can still have its state
    // forgotten, and no notification is posted when no chat ID was found.
    const auto clazz = resModelAs<Clazz>(QMResParser::realLessonInfoWithInfo(res.get()));
    if (!clazz) continue;
    if (!clazz->chatID.empty()) chats.push_back(clazz->chatID);
    if (!clazz->ID.empty() && lists) lists->forgetChatState(clazz->ID);
  }
  if (!chats.empty()) NSNotificationCenter::defaultCenter().postNotificationName(kChatClearNotification, nullptr, chats);
}

void MySubscribedResChanges::removeAllDataInArrInfo(const MySubscribedResLists::ResList& list) {
  if (list.empty()) return;
  MySubscribedResLists::ResList expanded;
  for (const auto& res : list) {
    // Nulls and repeats are dropped. The comparison is by pointer, so two objects describing the
    // same resource would both stay.
    if (res && std::find(expanded.begin(), expanded.end(), res) == expanded.end()) expanded.push_back(res);
  }
  // Folders at any depth; a folder met twice is walked once.
  for (size_t i = 0; i < expanded.size(); ++i) {
    if (expanded[i]->cateIdStr != QMResInfo::kCateUserFolder) continue;
    const auto folder = QMResParser::realUserFolderInfoWithInfo(*expanded[i]);
    if (!folder) continue;
    for (const auto& member : getResInFolderWithFolderID(folder->cfid)) {
      if (std::find(expanded.begin(), expanded.end(), member) == expanded.end()) expanded.push_back(member);
    }
  }
  clearCourseChats(expanded);
  // The walk above has to come first, because membership is read from the lists in memory, which
  // the closing reload() rebuilds without these rows.
  rssSqlite().deleteAllResSubscriptionInArrInfo(expanded);
  if (loggedIn() && resSync_) {
    NSNotificationCenter::defaultCenter().postNotificationName(kResRefreshNotification);
    std::vector<ResModel> chosen;
    for (const auto& res : list) {
      if (res) chosen.emplace_back(res);
    }
    // The expanded list is kept whole although the server is told of the chosen items alone: the
    // store lost the members too, so a refusal has to bring all of them back.
    pendingBatchCancels_.push_back(expanded);
    resSync_->deleteResFromCloudWithArrInfo(chosen);
  }
  reload();
}

void MySubscribedResChanges::ResSyncActionDidFinished(int32_t action, const std::string& result, const ResModel& rssSite) {
  // A reply that can't be parsed becomes an empty object and its code 0. For a cancel or move
  // anything but 1 counts as a refusal, so such a reply undoes the change.
  const Json reply = parseJsonLenient(result).value_or(Json::object());
  const int64_t code = reply.is_object() && reply.contains("result") && reply["result"].is_number()
                           ? reply["result"].get<int64_t>()
                           : 0;
  switch (action) {
    case ResSync::kDelCustomFolder:
      if (code == 1) {
        if (host_.dismissMessageView) host_.dismissMessageView();
      } else {
        const auto text = reply.is_object() && reply.contains("errorMsg") && reply["errorMsg"].is_string()
                              ? reply["errorMsg"].get<std::string>()
                              : std::string(kNetworkErrorText);
        displayMessageAtBottom(text);
      }
      return;
    case ResSync::kSubsStuCourseBatch:
      if (code != 1) return;
      // The raw text is parsed a second time, now for the course records it carries, which are
      // added to the store before the lists are rebuilt from it.
      for (const auto& res : QMResParser::parserResInfoInJsonString(result)) {
        if (res) MySubscribedResStore::addToResSubscription(*res);
      }
      reload();
      return;
    case ResSync::kCancelSubscribe:
    case ResSync::kMoveFolder:
      // An empty model marks the answer to a batch. Entries are matched by order, not by resource:
      // with two moves waiting, the first success drops the first entry, and a refusal after that
      // restores the second. The batch tests stand before the single ones so that a batch answer
      // doesn't use up a single entry while a batch is waiting.
      if (code != 1) {
        undoRefusedChange(action, rssSite, reply);
      } else if (action == ResSync::kMoveFolder && resModelIsEmpty(rssSite) && pendingBatchMoves_ > 0) {
        --pendingBatchMoves_;
      } else if (action == ResSync::kMoveFolder && !pendingMoves_.empty()) {
        pendingMoves_.erase(pendingMoves_.begin());
      } else if (resModelIsEmpty(rssSite) && !pendingBatchCancels_.empty()) {
        pendingBatchCancels_.erase(pendingBatchCancels_.begin());
      } else if (!pendingCancels_.empty()) {
        pendingCancels_.erase(pendingCancels_.begin());
      }
      return;
    default:
      return;
  }
}

// A refused cancel puts the row back; a refused move puts it back in its folder.
// Either way the server's text (or the network hint) is shown.
void MySubscribedResChanges::undoRefusedChange(int32_t action, const ResModel& model, const Json& reply) {
  if (action == ResSync::kCancelSubscribe && resModelIsEmpty(model) && !pendingBatchCancels_.empty()) {
    // A batch: every row it took out of the store comes back.
    const auto rows = pendingBatchCancels_.front();
    // The rows are copied out first, because erasing the front entry destroys the list it holds.
    pendingBatchCancels_.erase(pendingBatchCancels_.begin());
    rssSqlite store;
    for (const auto& res : rows) store.addToResSubscription(*res);
  } else if (action == ResSync::kMoveFolder && resModelIsEmpty(model) && pendingBatchMoves_ > 0) {
    // The editor has already written the moved rows: the server's list puts them back.
    --pendingBatchMoves_;
    MySubscriptionSync::shared()->sync();
  } else if (action == ResSync::kMoveFolder && !pendingMoves_.empty()) {
    const PendingMove move = pendingMoves_.front();
    pendingMoves_.erase(pendingMoves_.begin());
    // The record is set back in memory and then written, so the reload() below reads the old
    // folder and order from the store.
    move.res->parentFid = move.parentFid;
    move.res->resOrder = move.resOrder;
    rssSqlite().updateResContentInfo(*move.res);
  } else if (action == ResSync::kCancelSubscribe && !pendingCancels_.empty()) {
    const auto res = pendingCancels_.front();
    pendingCancels_.erase(pendingCancels_.begin());
    rssSqlite().addToResSubscription(*res);
  }
  // The first non-empty text wins, "msg" before "errorMsg". With an empty "msg" and a filled
  // "errorMsg" the second is shown; with neither, the network hint stays.
  std::string text = kNetworkErrorText;
  for (const char* key : {"msg", "errorMsg"}) {
    if (reply.is_object() && reply.contains(key) && reply[key].is_string() && !reply[key].get<std::string>().empty()) {
      text = reply[key].get<std::string>();
      break;
    }
  }
  // The lists are rebuilt only after the store has been repaired, otherwise the restored rows
  // would still be missing.
  reload();
  displayMessageAtBottom(text);
}

void MySubscribedResChanges::ResSyncActionDidFailed(int32_t action, const HttpResponse&, const ResModel& rssSite) {
  if (action == ResSync::kDelCustomFolder) {
    displayMessageAtBottom(kUnknownNetworkErrorText);
  } else if (action == ResSync::kCancelSubscribe || action == ResSync::kMoveFolder) {
    // A request that fails is undone just like a refusal. The empty reply carries no text, so the
    // network hint is shown.
    undoRefusedChange(action, rssSite, Json::object());
  }
}

bool MySubscribedResChanges::didTriggerDeleteEventInCellWithInfo(const SubscribedItem& item) {
  const auto* held = std::get_if<std::shared_ptr<QMResInfo>>(&item);
  if (!held || !*held) return false;
  // A folder goes with everything below it, as the batch delete does.
  MySubscribedResLists::ResList doomed{*held};
  // The list starts with the tapped item and grows as folders are met, hence the index. Members
  // are collected before the deletes and the reload below, while the lists still show what lies in
  // each folder.
  for (size_t i = 0; i < doomed.size(); ++i) {
    if (doomed[i]->cateIdStr != QMResInfo::kCateUserFolder) continue;
    const auto folder = QMResParser::realUserFolderInfoWithInfo(*doomed[i]);
    if (!folder) continue;
    for (const auto& member : getResInFolderWithFolderID(folder->cfid)) {
      if (std::find(doomed.begin(), doomed.end(), member) == doomed.end()) doomed.push_back(member);
    }
  }
  for (const auto& res : doomed) MySubscribedResStore::deleteResSubscription(*res);
  reload();
  const std::shared_ptr<QMResInfo>& res = *held;
  // The request depends on the category: a course is sent as its resource record, a folder as its
  // folder record, and other kinds as the item held inside the record. The folder branch queues
  // nothing for an undo.
  if (res->cateIdStr == QMResInfo::kCateCourse) {
    removeFromCloudIfNeed(ResModel(res), res);
  } else if (res->cateIdStr == QMResInfo::kCateUserFolder) {
    if (const auto folder = QMResParser::realUserFolderInfoWithInfo(*res); folder && loggedIn() && resSync_) {
      // The lasting message stays up until a kDelCustomFolder answer with code 1 dismisses it;
      // other answers show their own text.
      if (host_.showMessage) host_.showMessage(kWorkingText);
      resSync_->deleteFolderFromCloud(ResModel(folder));
    }
  } else {
    removeFromCloudIfNeed(QMResParser::getItemInfoInResInfo(ResModel(res)), res);
  }
  return true;
}
