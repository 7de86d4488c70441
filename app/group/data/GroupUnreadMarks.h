#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GroupFolderInfo;
class GroupInfo;

// The unread marks of the groups home. The service sends no read state: a group is
// marked when somebody other than the user was active in it since the list stored
// on the device, and never for activity at or before the first-open stamp (the
// user default below, set by the first successful group list after it was emptied).
class GroupUnreadMarks {
 public:
  static constexpr const char* kOpenStampKey = "currentUserGroupComponentSucceedOpenTimeStamp";

  // Sets the mark of every group of `fresh` (and, for groups found in `stored`, the
  // mute flag) for the user `uid` under the cut-off `stamp`; returns `fresh`.
  static const std::vector<std::shared_ptr<GroupInfo>>& compareOldAndNewGroup(
      const std::vector<std::shared_ptr<GroupInfo>>& fresh, const std::vector<std::shared_ptr<GroupInfo>>& stored,
      const std::string& uid, int64_t stamp);
  // The mark of a group that was just joined.
  static int64_t markForJoinedGroup(const GroupInfo& group, const std::string& uid, int64_t stamp);
  // The first marked group's mark among the groups of `folder`, in `groups` order; 0 when none.
  static int64_t getGroupUnReadMsgCountInFolder(const GroupFolderInfo& folder,
                                                const std::vector<std::shared_ptr<GroupInfo>>& groups);

  // The stored stamp (missing or empty: 0).
  static int64_t openStamp();
  // Stores the current time as the stamp when none is stored; returns the stamp.
  static int64_t fixOpenStamp();
  // Marks the current user's groups of `fresh` against the device store's rows,
  // fixing the stamp first; with `writeBack` the store's rows become `fresh`.
  static void mergeWithStore(const std::vector<std::shared_ptr<GroupInfo>>& fresh, bool writeBack);
};
