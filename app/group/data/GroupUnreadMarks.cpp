/*
 * Decides which groups show an unread mark by comparing a fresh group list with the rows stored on
 * the device. mergeWithStore first makes sure a cut-off stamp exists, then loads the stored rows,
 * compares, and may finally overwrite them. The groups are changed through their shared pointers,
 * so the caller's list carries the marks even though the vector is const.
 */
#include "app/group/data/GroupUnreadMarks.h"

#include <charconv>

#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/GroupSqlite.h"
#include "app/group/data/records/GroupFolderInfo.h"
#include "app/group/data/records/GroupInfo.h"
#include "platform/core/NSUserDefaults.h"

namespace {

// Text that does not start with a number, or one too large for 64 bits, gives 0. Characters after
// the digits are ignored, so "12ab" gives 12.
int64_t unreadStampValue(const std::string& text) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)end;
  return error == std::errc() ? value : 0;
}

}  // namespace

const std::vector<std::shared_ptr<GroupInfo>>& GroupUnreadMarks::compareOldAndNewGroup(
    const std::vector<std::shared_ptr<GroupInfo>>& fresh, const std::vector<std::shared_ptr<GroupInfo>>& stored,
    const std::string& uid, int64_t stamp) {
  for (const auto& group : fresh) {
    if (!group) continue;
    GroupInfo& n = *group;
    const bool bySomebodyElse = n.groupLastUpdateUid != uid;
    // An empty updater differs from uid and so counts as somebody else, but it cannot raise a new
    // mark on a stored group.
    const bool hasOtherUpdater = !n.groupLastUpdateUid.empty() && bySomebodyElse;
    const GroupInfo* o = nullptr;
    for (const auto& row : stored) {
      if (row && row->groupId == n.groupId) {
        o = row.get();
        break;
      }
    }
    if (!o) {
      n.groupUnReadMsgCount =
          n.groupLastUpdateTime != 0 && bySomebodyElse && n.groupCreateTime != n.groupLastUpdateTime ? 1 : 0;
    } else {
      if (n.groupLastUpdateTime > o->groupLastUpdateTime && hasOtherUpdater) {
        n.groupUnReadMsgCount = 1;
      } else {
        // Without newer activity by others the stored mark carries over, unless the user was the
        // last updater, which clears it.
        n.groupUnReadMsgCount = bySomebodyElse ? o->groupUnReadMsgCount : 0;
      }
      if (o->isIgnoreUnReadMsgCount) n.groupUnReadMsgCount = 0;
      n.isIgnoreUnReadMsgCount = o->isIgnoreUnReadMsgCount;
    }
    // Runs last so that it overrides every branch above. With a stamp of 1000, an update at 1000
    // is unmarked and one at 1001 keeps its mark.
    if (n.groupLastUpdateTime <= stamp) n.groupUnReadMsgCount = 0;
  }
  return fresh;
}

int64_t GroupUnreadMarks::markForJoinedGroup(const GroupInfo& group, const std::string& uid, int64_t stamp) {
  if (group.groupLastUpdateTime <= stamp) return 0;
  return !group.groupLastUpdateUid.empty() && group.groupLastUpdateUid != uid ? 1 : 0;
}

int64_t GroupUnreadMarks::getGroupUnReadMsgCountInFolder(const GroupFolderInfo& folder,
                                                         const std::vector<std::shared_ptr<GroupInfo>>& groups) {
  for (const auto& group : groups) {
    if (group && group->groupFolderID == folder.groupFolderId && group->groupUnReadMsgCount > 0)
      return group->groupUnReadMsgCount;
  }
  return 0;
}

int64_t GroupUnreadMarks::openStamp() {
  return unreadStampValue(NSUserDefaults::standardUserDefaults().stringForKey(kOpenStampKey).value_or(""));
}

int64_t GroupUnreadMarks::fixOpenStamp() {
  auto& defaults = NSUserDefaults::standardUserDefaults();
  const std::string stored = defaults.stringForKey(kOpenStampKey).value_or("");
  // Any non-empty text counts as stored and is not replaced, even when it reads as 0.
  if (!stored.empty()) return unreadStampValue(stored);
  const std::string now = BaseApi::getSystemTimeStamp();
  defaults.setString(now, kOpenStampKey);
  return unreadStampValue(now);
}

void GroupUnreadMarks::mergeWithStore(const std::vector<std::shared_ptr<GroupInfo>>& fresh, bool writeBack) {
  const int64_t stamp = fixOpenStamp();
  GroupSqlite store;
  store.enumGroupInfoList();
  // Must come before the write-back, since afterwards the old times and mute flags would be gone.
  compareOldAndNewGroup(fresh, store.groupRows, BaseUserConfigInfo::getUserUID(), stamp);
  if (writeBack) store.replaceGroupInfoList(fresh);
}
