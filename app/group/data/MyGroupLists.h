#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/group/data/records/GroupOrFolder.h"

class GroupCheckInfo;
class GroupFolderInfo;
class GroupInfo;
struct GroupAPIResult;

// What the groups home lists, with no window: the user's folders and joined
// groups, the top-level groups in their shown order, the combined layout's rows
// (folders and groups in the user's order, one list object that the ordering
// screen reorders in place), the recommended groups with their total, and the
// join-request summary. The home and its parts change the lists through it and
// draw what it holds.
class MyGroupLists {
 public:
  using Entry = GroupOrFolder;
  // Where a deleted folder stood, to put it back when the service refuses.
  struct FolderPlace {
    size_t listIndex = 0;
    size_t folderIndex = 0;
    // The row that went: in the combined rows, or in the folders.
    size_t shownIndex = 0;
  };

  const std::vector<std::shared_ptr<GroupFolderInfo>>& folderArray() const { return folderArray_; }
  const std::vector<std::shared_ptr<GroupInfo>>& groupArray() const { return groupArray_; }
  const std::vector<std::shared_ptr<GroupInfo>>& groupCurArray() const { return groupCurArray_; }
  const std::vector<Entry>& listCurDataArray() const { return *listCurDataArray_; }
  // The list object itself, for the ordering screen, which reorders it in place.
  const std::shared_ptr<std::vector<Entry>>& sharedListCurDataArray() const { return listCurDataArray_; }
  const std::vector<std::shared_ptr<GroupInfo>>& recommendGroupArray() const { return recommendGroupArray_; }
  int64_t totalRecommendDataNum() const { return totalRecommendDataNum_; }
  const std::shared_ptr<GroupCheckInfo>& lastestGroupCheckInfo() const { return lastestGroupCheckInfo_; }
  bool needShowGroupCheckMaskCell() const { return needShowGroupCheckMaskCell_; }
  bool hasJoinedOrRecommended() const { return !groupArray_.empty() || !recommendGroupArray_.empty(); }
  // More recommended groups than are loaded.
  bool hasMoreRecommended() const { return totalRecommendDataNum_ > static_cast<int64_t>(recommendGroupArray_.size()); }

  // A logout: nothing of the last user's stays.
  void clear();
  // The join-request summary row: shown while the service tells of a request.
  void takeCheck(const std::shared_ptr<GroupCheckInfo>& info, bool waiting);
  // The joined folders and groups, their unread marks merged with the device store's
  // (with `writeBack` the store's rows become the list).
  void takeJoined(const GroupAPIResult& result, bool writeBack);
  // The combined layout's answer: its rows, folders and groups.
  void takeCombined(const GroupAPIResult& result, bool writeBack);
  // The first recommended page, or a later one: a group that moved between pages
  // is listed once, at its new place.
  void takeRecommendedTotal(int64_t total) { totalRecommendDataNum_ = total; }
  void takeFirstRecommendedPage(const std::vector<std::shared_ptr<GroupInfo>>& page) { recommendGroupArray_ = page; }
  void appendRecommendedPage(const std::vector<std::shared_ptr<GroupInfo>>& page);
  std::shared_ptr<GroupInfo> recommendedWithId(const std::string& groupId) const;
  // Rebuilds the top-level groups from the joined ones.
  void resetTopLevel();
  // For the folder screen.
  std::vector<std::shared_ptr<GroupInfo>> groupsInFolder(const std::string& folderId) const;
  // The order of folders the ordering screen chose; none when either list is empty.
  bool takeFolderOrder(const std::vector<std::shared_ptr<GroupFolderInfo>>& folders);
  bool renameFolder(const GroupFolderInfo& renamed);

  // The group a row shows: in the combined rows, or in the top-level groups.
  std::shared_ptr<GroupInfo> groupAt(size_t row, bool combined) const;
  // Pinning and unpinning among the top-level groups: a group goes before the first
  // group of its own kind whose latest activity is older, and the joined list keeps
  // the shown order. True when the group went to the end.
  bool pin(const std::shared_ptr<GroupInfo>& group);
  bool unpin(const std::shared_ptr<GroupInfo>& group);
  bool isTopLevel(const std::shared_ptr<GroupInfo>& group) const;

  // Leaving: the row goes at once; the joined record only on success, else the
  // combined row comes back at its index.
  std::shared_ptr<GroupInfo> takeOutGroupAt(size_t index, bool combined);
  void leftGroup(const std::shared_ptr<GroupInfo>& group);
  void putBackGroup(const std::shared_ptr<GroupInfo>& group, size_t index);
  // A group moved to another folder.
  void movedGroup(const std::shared_ptr<GroupInfo>& group, const std::string& folderId);
  // Deleting a folder: the row goes at once; once the service confirms, its groups
  // come back to the top level (the combined rows take them at the folder's place),
  // else the folder comes back where it stood.
  std::optional<FolderPlace> takeOutFolder(const std::shared_ptr<GroupFolderInfo>& folder, bool combined);
  void folderDeleted(const std::shared_ptr<GroupFolderInfo>& folder, const FolderPlace& place, bool combined);
  void putBackFolder(const std::shared_ptr<GroupFolderInfo>& folder, const FolderPlace& place, bool combined);

  // Joining a recommended group: it goes among the joined groups before the first
  // unpinned one whose latest activity is older, with its unread mark, and leaves
  // the recommendations; a refusal puts it back at their end.
  void joined(const std::shared_ptr<GroupInfo>& group, const std::string& uid, int64_t openStamp);
  void joinRefused(const std::shared_ptr<GroupInfo>& group);

 private:
  // Each true when the group went to the end.
  bool putPinned(const std::shared_ptr<GroupInfo>& group);
  bool putUnpinned(const std::shared_ptr<GroupInfo>& group);
  void syncTopLevelOrder();

  std::vector<std::shared_ptr<GroupFolderInfo>> folderArray_;
  std::vector<std::shared_ptr<GroupInfo>> groupArray_;
  std::vector<std::shared_ptr<GroupInfo>> groupCurArray_;
  std::shared_ptr<std::vector<Entry>> listCurDataArray_ = std::make_shared<std::vector<Entry>>();
  std::vector<std::shared_ptr<GroupInfo>> recommendGroupArray_;
  int64_t totalRecommendDataNum_ = 0;
  std::shared_ptr<GroupCheckInfo> lastestGroupCheckInfo_;
  bool needShowGroupCheckMaskCell_ = false;
};
