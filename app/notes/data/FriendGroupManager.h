#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/notes/data/records/FriendGroupModel.h"

// The user's friend groups in memory (nothing is stored): empty, or the
// all-groups entry "全部" first and then the groups. The list operations run on
// the main thread; the notebook reconciliation runs on background threads and
// touches only the notes database (and the synchronisation's uploads).
class FriendGroupManager {
 public:
  static constexpr const char* kAllGroupsName = "全部";
  static constexpr const char* kFetchPageSize = "9999";

  using Groups = std::vector<std::shared_ptr<FriendGroupModel>>;
  // The groups (none on failure), whether the fetch succeeded, the service's text.
  using FetchCompletion = std::function<void(std::optional<Groups>, bool, std::string)>;

  static FriendGroupManager& sharedManage();

  const Groups& friendGroups() const { return friendGroups_; }
  void restoreFriendGroups(const Groups& groups);
  void addFriendGroup(const std::shared_ptr<FriendGroupModel>& group);
  void deleteFriendGroup(const std::shared_ptr<FriendGroupModel>& group);
  void updateFriendGroup(const std::shared_ptr<FriendGroupModel>& group);
  static std::shared_ptr<FriendGroupModel> friendGroupModelWithID(const std::string& ID);

  // Page 1 of the groups (size 9999) on a background queue, newest first; on
  // success the notebooks of vanished groups become private, then the cache is
  // replaced on the main thread before the completion runs there.
  void fetchAllFriendGroupsWithCompletion(FetchCompletion completion);
  // Every live notebook shared with a group that is not in the list becomes private.
  static void updateNoteFilesWithFriendGroups(const Groups& groups);
  // The notebook shared with that group becomes private and is uploaded at once.
  static void updateNoteFileInfoWithGid(const std::string& gid);

 private:
  std::shared_ptr<FriendGroupModel> allGroupsEntry() const;

  Groups friendGroups_;
};
