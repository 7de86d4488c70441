/*
 * Loads pages for the shared-note lists and holds the rules for comparing and changing their
 * items. load picks the request, shareNotePageOf brings either kind of reply into one page shape,
 * and feed items then get their friend marks. The remaining functions hide which of the two record
 * types an item holds. They write through shared pointers, so a change reaches whoever holds the
 * same record.
 */
#include "app/friendcircle/data/ShareNoteItems.h"

#include "app/focus/data/FocusAPI.h"
#include "app/focus/data/records/FriendActivityViewModel.h"
#include "app/focus/data/records/ShareNoteInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/GroupAPI.h"
#include "app/notes/data/records/NoteInfo.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"

namespace ShareNoteItems {

namespace {

// Without a reply the page gets an empty list, not a missing one, so it reads as a page with no
// items. Only a reply that came without data leaves page.data unset.
template <class Record>
ShareNotePage shareNotePageOf(const std::optional<FocusReply<Record>>& reply) {
  ShareNotePage page;
  if (!reply) {
    page.data = std::vector<ShareNoteItem>{};
    return page;
  }
  page.msg = reply->msg;
  // A page count below 1 is raised to 1; when the reply gives no number, totalPage stays unset.
  if (reply->totalPage.is_number()) page.totalPage = std::max<int64_t>(1, reply->pageCount());
  if (reply->totalCount.is_number()) page.totalCount = JsonValues::integer(reply->totalCount);
  if (reply->data) {
    std::vector<ShareNoteItem> items;
    for (const auto& record : *reply->data)
      if (record) items.emplace_back(record);
    page.data = std::move(items);
  }
  return page;
}

}  // namespace

int64_t feedKindForSelectType(int64_t selectType) {
  switch (selectType) {
    case 1: return FocusAPI::kGroupsChannel;
    case 2: return FocusAPI::kFriendsChannel;
    case 3: return FocusAPI::kFollowedChannel;
    default: return FocusAPI::kAllChannel;
  }
}

ShareNotePage load(const Query& q) {
  if (q.type != 2)
    return shareNotePageOf(FocusAPI::getFocusShareNote(q.uid, q.fuid, q.notebookId, q.notebookCid, "150", q.page,
                                                       FocusAPI::kPageSize, q.maxW, q.keywords, q.gid));
  ShareNotePage page = shareNotePageOf(FocusAPI::getNewShareNotesAndCircles(
      q.uid, q.uids, q.page, FocusAPI::kPageSize, feedKindForSelectType(q.selectType), q.keywords));
  if (page.data) {
    // The friend list is a second blocking request, made only for the feed. If it brings no
    // object, an empty array is used and just the user's own items are marked.
    const Json ids = GroupAPI::getFriendIdsListWithUUID(q.uid);
    markFriends(*page.data, ids.is_object() ? ids.value("msg", Json::array()) : Json::array(), q.uid);
  }
  return page;
}

void markFriends(std::vector<ShareNoteItem>& items, const Json& friendIds, const std::string& uid) {
  std::vector<std::string> ids;
  // Ids go through an integer into text because createrId is a string: the number 42 becomes "42"
  // and can then be compared.
  if (friendIds.is_array())
    for (const Json& id : friendIds) ids.push_back(std::to_string(JsonValues::integer(id)));
  for (const ShareNoteItem& item : items) {
    const std::string creater = createrOf(item);
    // The check for an empty uid keeps items without a creator from being taken for the user's
    // own.
    if ((!uid.empty() && creater == uid) || std::find(ids.begin(), ids.end(), creater) != ids.end()) setMyFriend(item);
  }
}

std::vector<ShareNoteItem> filterDuplicateObject(const std::vector<ShareNoteItem>& list,
                                                 const std::vector<ShareNoteItem>& page) {
  std::vector<ShareNoteItem> kept;
  for (const ShareNoteItem& item : page) {
    const bool listed = std::any_of(list.begin(), list.end(), [&](const ShareNoteItem& old) {
      // A shared note and a feed item never count as duplicates of each other. Among feed items
      // the kind must agree as well: a topic with id 7 does not displace a note with id 7.
      if (old.index() != item.index()) return false;
      if (std::holds_alternative<std::shared_ptr<ShareNoteInfo>>(item)) return idOf(old) == idOf(item);
      return isTopic(old) == isTopic(item) && idOf(old) == idOf(item);
    });
    if (!listed) kept.push_back(item);
  }
  return kept;
}

bool praiseMatches(const ShareNoteItem& item, const ShareNotePraiseModel& model) {
  if (const auto* feed = std::get_if<std::shared_ptr<FriendActivityViewModel>>(&item)) {
    const FriendActivityViewModel& f = **feed;
    if (const auto* m = std::get_if<std::shared_ptr<FriendActivityViewModel>>(&model))
      return *m && (*m)->isTopic == f.isTopic && (*m)->viewModelId == f.viewModelId;
    // The two models left are compared by note cid, so a topic must not get that far.
    if (f.isTopic) return false;
    if (const auto* m = std::get_if<std::shared_ptr<ShareNoteInfo>>(&model)) return *m && (*m)->cid == f.viewModelId;
    if (const auto* m = std::get_if<std::shared_ptr<NoteInfo>>(&model)) return *m && (*m)->noteCid == f.viewModelId;
    return false;
  }
  const ShareNoteInfo& note = *std::get<std::shared_ptr<ShareNoteInfo>>(item);
  if (const auto* m = std::get_if<std::shared_ptr<ShareNoteInfo>>(&model)) return *m && (*m)->cid == note.cid;
  if (const auto* m = std::get_if<std::shared_ptr<NoteInfo>>(&model)) return *m && (*m)->noteCid == note.cid;
  return false;
}

// Copies absolute values, so repeating the call changes nothing. A null model would write "not
// praised" and 0 into the item; praiseMatches returns false for one, so ask it first.
void copyPraise(const ShareNoteItem& item, const ShareNotePraiseModel& model) {
  bool praised = false;
  int64_t count = 0;
  std::visit([&](const auto& m) {
    if (!m) return;
    praised = m->isPraise;
    count = m->praiseCount;
  }, model);
  std::visit([&](const auto& target) {
    target->isPraise = praised;
    target->praiseCount = count;
  }, item);
}

void updateNewestTopicOrNote(const std::string& id, int64_t kind,
                             std::function<void(std::shared_ptr<FriendActivityViewModel>)> completion) {
  const std::string uid = BaseUserConfigInfo::getUserUID();
  auto queue = DispatchQueue::serial("updateNewestTopicOrNote");
  // The job captures the queue itself, which keeps it alive after this function has returned. The
  // completion must hold a callable, and it is skipped when no item came back.
  MainQueueReply::run(*queue, [queue, uid, id, kind] { return FocusAPI::updateNewNote(uid, id, kind, 0); },
                      [completion = std::move(completion)](std::shared_ptr<FriendActivityViewModel> item) {
                        if (item) completion(std::move(item));
                      });
}

bool isTopic(const ShareNoteItem& item) {
  return std::visit([](const auto& record) { return record->isTopic; }, item);
}

std::string idOf(const ShareNoteItem& item) {
  if (const auto* note = std::get_if<std::shared_ptr<ShareNoteInfo>>(&item)) return (*note)->cid;
  return std::get<std::shared_ptr<FriendActivityViewModel>>(item)->viewModelId;
}

std::string createrOf(const ShareNoteItem& item) {
  return std::visit([](const auto& record) { return record->createrId; }, item);
}

void setMyFriend(const ShareNoteItem& item) {
  // Only feed records are marked; for a shared note the call does nothing, so callers need not
  // tell the kinds apart.
  if (const auto* feed = std::get_if<std::shared_ptr<FriendActivityViewModel>>(&item)) (*feed)->isMyFriend = true;
}

void setReadCount(const ShareNoteItem& item, int64_t count) {
  std::visit([count](const auto& record) { record->readCount = count; }, item);
}

}  // namespace ShareNoteItems
