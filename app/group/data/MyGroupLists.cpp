/*
 * Holds the lists behind the groups home and edits them as answers arrive and the user acts. The
 * lists share the same group and folder records, so a changed record shows in each list that holds
 * it, and most removals compare pointers. `groupCurArray_` is derived from `groupArray_`: taking a
 * new answer leaves it as it was until `resetTopLevel` runs. Leaving a group and deleting a folder
 * take two steps: the row comes out first, and a later call either completes the act or puts the
 * row back.
 */
#include "app/group/data/MyGroupLists.h"

#include <algorithm>
#include <cstdint>

#include "app/group/data/GroupAPIResult.h"
#include "app/group/data/GroupUnreadMarks.h"
#include "app/group/data/records/GroupCheckInfo.h"
#include "app/group/data/records/GroupFolderInfo.h"
#include "app/group/data/records/GroupInfo.h"

void MyGroupLists::clear() {
  folderArray_.clear();
  groupCurArray_.clear();
  groupArray_.clear();
  recommendGroupArray_.clear();
  // The vector is emptied, not replaced, because the ordering screen may hold this same object.
  listCurDataArray_->clear();
  lastestGroupCheckInfo_.reset();
  needShowGroupCheckMaskCell_ = false;
}

void MyGroupLists::takeCheck(const std::shared_ptr<GroupCheckInfo>& info, bool waiting) {
  lastestGroupCheckInfo_ = info;
  // Both are needed: without a summary the row stays hidden even if `waiting` is true.
  needShowGroupCheckMaskCell_ = info && waiting;
}

void MyGroupLists::takeJoined(const GroupAPIResult& result, bool writeBack) {
  folderArray_ = result.folderList;
  GroupUnreadMarks::mergeWithStore(result.groupList, writeBack);
  groupArray_ = result.groupList;
}

void MyGroupLists::takeCombined(const GroupAPIResult& result, bool writeBack) {
  listCurDataArray_->clear();
  folderArray_ = result.folderList;
  groupArray_.clear();
  // An answer without groups leaves the joined list empty and skips the merge with the stored
  // marks, which `takeJoined` runs in either case.
  if (!result.groupList.empty()) {
    GroupUnreadMarks::mergeWithStore(result.groupList, writeBack);
    groupArray_ = result.groupList;
  }
  // Filled in place, so holders of the shared list see the new rows.
  listCurDataArray_->insert(listCurDataArray_->end(), result.allDataList.begin(), result.allDataList.end());
}

void MyGroupLists::appendRecommendedPage(const std::vector<std::shared_ptr<GroupInfo>>& page) {
  // The older copy goes and the page's copy stays: A, B, C loaded and a page of C, D give A, B, C,
  // D, with C being the fresh record.
  std::erase_if(recommendGroupArray_, [&page](const std::shared_ptr<GroupInfo>& loaded) {
    return std::any_of(page.begin(), page.end(), [&loaded](const auto& fresh) { return fresh->groupId == loaded->groupId; });
  });
  recommendGroupArray_.insert(recommendGroupArray_.end(), page.begin(), page.end());
}

std::shared_ptr<GroupInfo> MyGroupLists::recommendedWithId(const std::string& groupId) const {
  const auto found = std::find_if(recommendGroupArray_.begin(), recommendGroupArray_.end(),
                                  [&](const auto& group) { return group->groupId == groupId; });
  return found == recommendGroupArray_.end() ? nullptr : *found;
}

void MyGroupLists::resetTopLevel() {
  groupCurArray_.clear();
  for (const auto& group : groupArray_) {
    // Folder id "0" stands for the top level. The order of `groupArray_` carries over, which is
    // why pinning writes its order back there.
    if (group->groupFolderID == "0") groupCurArray_.push_back(group);
  }
}

std::vector<std::shared_ptr<GroupInfo>> MyGroupLists::groupsInFolder(const std::string& folderId) const {
  std::vector<std::shared_ptr<GroupInfo>> groups;
  for (const auto& group : groupArray_) {
    if (group->groupFolderID == folderId) groups.push_back(group);
  }
  return groups;
}

bool MyGroupLists::takeFolderOrder(const std::vector<std::shared_ptr<GroupFolderInfo>>& folders) {
  // False means that nothing was changed.
  if (folders.empty() || folderArray_.empty()) return false;
  folderArray_ = folders;
  return true;
}

bool MyGroupLists::renameFolder(const GroupFolderInfo& renamed) {
  for (const auto& folder : folderArray_) {
    if (folder->groupFolderId != renamed.groupFolderId) continue;
    // Changed on the shared record, so a combined row holding the same folder shows the new name
    // too.
    folder->groupFolderName = renamed.groupFolderName;
    return true;
  }
  return false;
}

std::shared_ptr<GroupInfo> MyGroupLists::groupAt(size_t row, bool combined) const {
  if (!combined) return row < groupCurArray_.size() ? groupCurArray_[row] : nullptr;
  if (row >= listCurDataArray_->size()) return nullptr;
  // A combined row may hold a folder; that gives null, as does a row past the end.
  const auto* entry = std::get_if<std::shared_ptr<GroupInfo>>(&(*listCurDataArray_)[row]);
  return entry ? *entry : nullptr;
}

// Takes the group out first, so that it is not compared with itself. With pinned rows at times 90
// and 50 and an unpinned one at 70, a group at 60 goes to index 1. A group at 40 finds no older
// pinned row and goes to index 2, right behind the pinned ones.
bool MyGroupLists::putPinned(const std::shared_ptr<GroupInfo>& group) {
  std::erase(groupCurArray_, group);
  size_t pinned = 0, position = SIZE_MAX;
  for (size_t i = 0; i < groupCurArray_.size(); ++i) {
    if (!groupCurArray_[i]->isTop) continue;
    if (position == SIZE_MAX && groupCurArray_[i]->groupLastUpdateTime < group->groupLastUpdateTime) position = i;
    ++pinned;
  }
  // The count of pinned rows serves as the index just past them, which holds only while pinned
  // groups stand together at the front.
  if (position == SIZE_MAX) position = pinned;
  group->isTop = true;
  if (position >= groupCurArray_.size()) {
    groupCurArray_.push_back(group);
    return true;
  }
  groupCurArray_.insert(groupCurArray_.begin() + static_cast<std::ptrdiff_t>(position), group);
  return false;
}

bool MyGroupLists::putUnpinned(const std::shared_ptr<GroupInfo>& group) {
  std::erase(groupCurArray_, group);
  group->isTop = false;
  // Pinned rows are passed over however old they are. With a pinned 90 and unpinned 80 and 30, a
  // group at 50 lands at index 2. On equal times it goes behind the groups already there.
  const auto before = std::find_if(groupCurArray_.begin(), groupCurArray_.end(), [&](const auto& other) {
    return !other->isTop && other->groupLastUpdateTime < group->groupLastUpdateTime;
  });
  if (before == groupCurArray_.end()) {
    groupCurArray_.push_back(group);
    return true;
  }
  groupCurArray_.insert(before, group);
  return false;
}

void MyGroupLists::syncTopLevelOrder() {
  // The joined list keeps the top-level groups in the shown order, so a redisplay keeps it.
  size_t next = 0;
  // Only the top-level slots are refilled; groups inside folders keep their places. Joined A, x,
  // B, C with x in a folder, and shown C, A, B, become C, x, A, B. Both lists must hold the same
  // top-level groups, or one would be dropped or repeated here.
  for (auto& group : groupArray_)
    if (group->groupFolderID == "0" && next < groupCurArray_.size()) group = groupCurArray_[next++];
}

bool MyGroupLists::pin(const std::shared_ptr<GroupInfo>& group) {
  const bool appended = putPinned(group);
  syncTopLevelOrder();
  return appended;
}

bool MyGroupLists::unpin(const std::shared_ptr<GroupInfo>& group) {
  const bool appended = putUnpinned(group);
  syncTopLevelOrder();
  return appended;
}

bool MyGroupLists::isTopLevel(const std::shared_ptr<GroupInfo>& group) const {
  return std::find(groupCurArray_.begin(), groupCurArray_.end(), group) != groupCurArray_.end();
}

std::shared_ptr<GroupInfo> MyGroupLists::takeOutGroupAt(size_t index, bool combined) {
  // This copy of the pointer keeps the record alive after its row is erased, so it can be handed
  // to `leftGroup` or `putBackGroup`.
  auto group = groupAt(index, combined);
  if (!group) return nullptr;
  if (combined) {
    listCurDataArray_->erase(listCurDataArray_->begin() + static_cast<std::ptrdiff_t>(index));
    // `index` counts combined rows, so the top-level copy has to be found by pointer.
    std::erase(groupCurArray_, group);
  } else {
    groupCurArray_.erase(groupCurArray_.begin() + static_cast<std::ptrdiff_t>(index));
  }
  return group;
}

void MyGroupLists::leftGroup(const std::shared_ptr<GroupInfo>& group) { std::erase(groupArray_, group); }

void MyGroupLists::putBackGroup(const std::shared_ptr<GroupInfo>& group, size_t index) {
  auto& list = *listCurDataArray_;
  // The list may have become shorter since the row went: index 7 with 5 rows left puts the group
  // at the end.
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), group);
}

void MyGroupLists::movedGroup(const std::shared_ptr<GroupInfo>& group, const std::string& folderId) {
  group->groupFolderID = folderId;
  // Only the combined row goes. The joined list keeps the record, where `groupsInFolder` finds it
  // under its new folder id.
  std::erase_if(*listCurDataArray_, [&](const Entry& entry) {
    const auto* shown = std::get_if<std::shared_ptr<GroupInfo>>(&entry);
    return shown && *shown == group;
  });
}

std::optional<MyGroupLists::FolderPlace> MyGroupLists::takeOutFolder(const std::shared_ptr<GroupFolderInfo>& folder,
                                                                     bool combined) {
  auto& list = *listCurDataArray_;
  const auto inList = std::find_if(list.begin(), list.end(), [&](const Entry& entry) {
    const auto* shown = std::get_if<std::shared_ptr<GroupFolderInfo>>(&entry);
    return shown && *shown == folder;
  });
  const auto inFolders = std::find(folderArray_.begin(), folderArray_.end(), folder);
  // The list of the current layout decides whether the folder is there; the other may lack it.
  if (combined ? inList == list.end() : inFolders == folderArray_.end()) return std::nullopt;
  FolderPlace place;
  // Both places are measured before anything is erased. A folder absent from one list gets that
  // list's size as its index there.
  place.listIndex = static_cast<size_t>(inList - list.begin());
  place.folderIndex = static_cast<size_t>(inFolders - folderArray_.begin());
  place.shownIndex = combined ? place.listIndex : place.folderIndex;
  // The iterators belong to two separate vectors, so the first erase leaves the second valid.
  if (inList != list.end()) list.erase(inList);
  if (inFolders != folderArray_.end()) folderArray_.erase(inFolders);
  return place;
}

void MyGroupLists::folderDeleted(const std::shared_ptr<GroupFolderInfo>& folder, const FolderPlace& place,
                                 bool combined) {
  auto& list = *listCurDataArray_;
  // Clamped because rows may have gone while the service was answering.
  size_t at = std::min(place.listIndex, list.size());
  for (const auto& group : groupArray_) {
    if (group->groupFolderID != folder->groupFolderId) continue;
    group->groupFolderID = "0";
    // `at` moves on with each insert, so the groups keep their joined order: from place 2, two
    // groups land at 2 and 3.
    if (combined) list.insert(list.begin() + static_cast<std::ptrdiff_t>(at++), group);
  }
}

void MyGroupLists::putBackFolder(const std::shared_ptr<GroupFolderInfo>& folder, const FolderPlace& place,
                                 bool combined) {
  auto& list = *listCurDataArray_;
  if (place.listIndex <= list.size() && combined)
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(place.listIndex), folder);
  // A place past the end is clamped, so the folder returns to `folderArray_` even if that list has
  // shrunk.
  folderArray_.insert(folderArray_.begin() + static_cast<std::ptrdiff_t>(std::min(place.folderIndex, folderArray_.size())),
                      folder);
}

void MyGroupLists::joined(const std::shared_ptr<GroupInfo>& group, const std::string& uid, int64_t openStamp) {
  group->groupFolderID = "0";
  const auto before = std::find_if(groupArray_.begin(), groupArray_.end(), [&](const auto& other) {
    return !other->isTop && other->groupLastUpdateTime < group->groupLastUpdateTime;
  });
  // When no unpinned group is older, `before` is the end and the group is appended.
  groupArray_.insert(before, group);
  group->groupUnReadMsgCount = GroupUnreadMarks::markForJoinedGroup(*group, uid, openStamp);
  std::erase(recommendGroupArray_, group);
  // The total falls along with the loaded list, so `hasMoreRecommended` keeps its answer: 12 in
  // total with 10 loaded become 11 and 9, still 2 to fetch. It stops at 0.
  totalRecommendDataNum_ = std::max<int64_t>(0, totalRecommendDataNum_ - 1);
}

void MyGroupLists::joinRefused(const std::shared_ptr<GroupInfo>& group) {
  // Matched by id, not by pointer, since a reload may have put another record of the same group in
  // the joined list.
  std::erase_if(groupArray_, [&](const auto& joined) { return joined->groupId == group->groupId; });
  group->hasJoin = false;
  recommendGroupArray_.push_back(group);
  // Raised together with the list, undoing the step down in `joined`.
  totalRecommendDataNum_ += 1;
}
