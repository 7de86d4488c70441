/*
 * Keeps the user's friend groups in memory and refreshes them from the server. The cached list is
 * either empty or starts with the "all groups" entry, which has no ID, followed by the real
 * groups; the methods that change the list keep to this. A fetch runs on a background queue, where
 * it also makes notebooks private whose group has gone, and replaces the cache in its main-queue
 * reply. The cache has no lock of its own, so the other calls belong on the main queue too.
 */
#include "app/notes/data/FriendGroupManager.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <utility>

#include "app/contacts/ContactsAPI.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/NoteSyncManage.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"

namespace {

std::shared_ptr<FriendGroupModel> friendGroupFromJson(const Json& item) {
  auto group = std::make_shared<FriendGroupModel>();
  group->ID = item.value("ID", "");
  group->name = item.value("name", "");
  // The count and time are set just when present, so a missing one leaves the model's default.
  if (const Json* count = DictionaryValues::member(item, "memberCount")) group->memberCount = JsonValues::integer(*count);
  if (const Json* time = DictionaryValues::member(item, "insertTime")) group->insertTime = JsonValues::real(*time);
  return group;
}

}  // namespace

FriendGroupManager& FriendGroupManager::sharedManage() {
  // The manager is never deleted, so the `this` held by a running fetch stays valid.
  static FriendGroupManager* manager = new FriendGroupManager();
  return *manager;
}

std::shared_ptr<FriendGroupModel> FriendGroupManager::allGroupsEntry() const {
  auto all = std::make_shared<FriendGroupModel>();
  all->name = kAllGroupsName;
  return all;
}

// Two groups give three entries; no groups give an empty list, without a lone "all groups" entry.
// The argument must not be the cached list itself, because clear() runs before it is read.
void FriendGroupManager::restoreFriendGroups(const Groups& groups) {
  friendGroups_.clear();
  if (groups.empty()) return;
  friendGroups_.reserve(groups.size() + 1);
  friendGroups_.push_back(allGroupsEntry());
  friendGroups_.insert(friendGroups_.end(), groups.begin(), groups.end());
}

void FriendGroupManager::addFriendGroup(const std::shared_ptr<FriendGroupModel>& group) {
  if (!group) return;
  if (friendGroups_.empty()) friendGroups_.push_back(allGroupsEntry());
  // Position 1 is right behind the "all groups" entry, which fits the newest-first order of a
  // fetched list.
  friendGroups_.insert(friendGroups_.begin() + 1, group);
}

void FriendGroupManager::deleteFriendGroup(const std::shared_ptr<FriendGroupModel>& group) {
  if (!group) return;
  auto found = std::find_if(friendGroups_.begin(), friendGroups_.end(),
                            [&](const auto& cached) { return cached->ID == group->ID; });
  if (found == friendGroups_.end()) return;
  friendGroups_.erase(found);
  // Once the last real group is gone, the leading entry goes too, so an empty list still means "no
  // groups".
  if (friendGroups_.size() == 1 && friendGroups_.front()->ID.empty()) friendGroups_.clear();
}

void FriendGroupManager::updateFriendGroup(const std::shared_ptr<FriendGroupModel>& group) {
  if (!group) return;
  for (auto& cached : friendGroups_) {
    if (cached->ID != group->ID) continue;
    // The pointer is swapped, not the contents, so whoever holds the old model does not see the
    // change.
    cached = group;
    return;
  }
}

std::shared_ptr<FriendGroupModel> FriendGroupManager::friendGroupModelWithID(const std::string& ID) {
  for (const auto& cached : sharedManage().friendGroups_)
    if (cached->ID == ID) return cached;
  return nullptr;
}

void FriendGroupManager::fetchAllFriendGroupsWithCompletion(FetchCompletion completion) {
  MainQueueReply::run(
      DispatchQueue::global(),
      [] {
        const auto reply =
            ContactsAPI::getFriendGroupListWithUid(BaseUserConfigInfo::getUserUID(), "1", kFetchPageSize);
        // No value means the reply held no usable list, and the cache is left as it was. An empty
        // list is a real answer: it clears the cache and counts as success.
        std::optional<Groups> groups;
        std::string message;
        if (reply && reply->is_object()) {
          message = JsonValues::text(reply->value("msg", Json())).value_or("");
          if (const Json* list = DictionaryValues::member(*reply, "data"); list && list->is_array()) {
            groups.emplace();
            for (const Json& item : *list)
              if (item.is_object()) groups->push_back(friendGroupFromJson(item));
          }
        }
        if (groups) {
          std::stable_sort(groups->begin(), groups->end(),
                           [](const auto& a, const auto& b) { return a->insertTime > b->insertTime; });
          // Runs only with a list in hand; treating a failed request as "no groups" would turn the
          // chosen-friends notebooks private.
          updateNoteFilesWithFriendGroups(*groups);
        }
        return std::make_pair(groups, message);
      },
      [this, completion = std::move(completion)](auto answer) {
        const auto& [groups, message] = answer;
        if (groups) restoreFriendGroups(*groups);
        if (completion) completion(groups, groups.has_value(), message);
      });
}

// With groups a and b on the server, a chosen-friends notebook whose gid is c is handed on to be
// made private. Notebooks in state 2 are passed over.
void FriendGroupManager::updateNoteFilesWithFriendGroups(const Groups& groups) {
  std::set<std::string> ids;
  for (const auto& group : groups)
    if (group && !group->ID.empty()) ids.insert(group->ID);
  NoteSqlite store;
  store.enumNoteFileInfoList();
  for (const auto& notebook : store.noteFileArray()) {
    if (notebook->gid.empty() || notebook->state == 2 || notebook->open != NoteFileInfo::kChosenFriends) continue;
    if (!ids.count(notebook->gid)) updateNoteFileInfoWithGid(notebook->gid);
  }
}

void FriendGroupManager::updateNoteFileInfoWithGid(const std::string& gid) {
  NoteFileInfo probe;
  probe.gid = gid;
  // This store is separate from the caller's, so the select does not disturb the list being looped
  // over there.
  NoteSqlite store;
  if (!store.selectNoteFileInfo(probe) || store.noteFileArray().empty()) return;
  // The changes go into a copy, which is saved locally first and then uploaded.
  auto notebook = store.noteFileArray().front()->copy();
  notebook->open = NoteFileInfo::kPrivate;
  notebook->state = 1;
  store.updateNoteFileInfo(*notebook);
  NoteSyncManage::sharedManage().uploadNoteBook(*notebook);
}
