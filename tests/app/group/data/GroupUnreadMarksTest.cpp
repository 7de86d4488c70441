// The unread marks of the groups home: the merge rule, the stamp and folders.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/foundation/state/AppState.h"
#include "app/group/data/GroupSqlite.h"
#include "app/group/data/GroupUnreadMarks.h"
#include "app/group/data/records/GroupFolderInfo.h"
#include "app/group/data/records/GroupInfo.h"
#include "platform/core/NSUserDefaults.h"
#include "tests/app/foundation/StoreTestHome.h"

namespace {

// The creation time defaults to 1 so that it differs from the update time; a case that wants a
// group nobody has used passes the same value for both.
std::shared_ptr<GroupInfo> markedGroup(const std::string& id, int64_t updated, const std::string& updater,
                                       int64_t created = 1) {
  auto group = std::make_shared<GroupInfo>();
  group->groupId = id;
  group->groupBBSIdStr = "b" + id;
  group->groupName = "组" + id;
  group->groupFolderID = "0";
  group->groupLastUpdateTime = updated;
  group->groupLastUpdateUid = updater;
  group->groupCreateTime = created;
  return group;
}

}  // namespace

TEST(GroupUnreadMarksTest, TheMergeMarksActivityBySomebodyElseAfterTheStampOnly) {
  // What the store remembers of the group: the update time it last saw, the mark it had then and
  // whether it was muted.
  struct Row {
    int64_t time, mark;
    bool muted;
  };
  struct Case {
    const char* what;
    int64_t updated;
    std::string updater;
    int64_t created;
    std::vector<Row> stored;  // none or one row for the group
    int64_t stamp;
    int64_t expected;
  };
  // With a row, 5000 by u2 against a stored 4000 and a stamp of 1000 is newer than both, so the
  // mark becomes 1; at an equal stored time the old mark is carried over. A missing updater is
  // treated differently on the two paths: it raises a mark when there is no row, but not when
  // there is one. The case with last update 0 uses stamp -1, so that 0 does lie after the stamp
  // and only the zero time can keep the mark at 0.
  const std::vector<Case> cases = {
      {"no row, somebody else after the stamp", 5000, "u2", 1, {}, 1000, 1},
      {"no row, no updater counts as somebody else", 5000, "", 1, {}, 1000, 1},
      {"no row, by the user", 5000, "me", 1, {}, 1000, 0},
      {"no row, created and never used", 5000, "u2", 5000, {}, 1000, 0},
      {"no row, last update 0", 0, "u2", 1, {}, -1, 0},
      {"row, newer activity by somebody else", 5000, "u2", 1, {{4000, 0, false}}, 1000, 1},
      {"row, newer activity but muted", 5000, "u2", 1, {{4000, 0, true}}, 1000, 0},
      {"row, unchanged time keeps the stored mark 1", 5000, "u2", 1, {{5000, 1, false}}, 1000, 1},
      {"row, unchanged time keeps the stored mark 0", 5000, "u2", 1, {{5000, 0, false}}, 1000, 0},
      {"row, newer activity without an updater keeps the mark", 5000, "", 1, {{4000, 0, false}}, 1000, 0},
      {"row, stored mark but the user was last", 5000, "me", 1, {{5000, 1, false}}, 1000, 0},
      {"activity at the stamp", 5000, "u2", 1, {}, 5000, 0},
      {"one millisecond after the stamp", 5001, "u2", 1, {}, 5000, 1},
  };
  for (const Case& c : cases) {
    // Built anew for each case, because the merge writes the mark and the mute flag into the
    // record itself.
    auto fresh = markedGroup("g1", c.updated, c.updater, c.created);
    std::vector<std::shared_ptr<GroupInfo>> stored;
    for (const Row& r : c.stored) {
      auto row = markedGroup("g1", r.time, "");
      row->groupUnReadMsgCount = r.mark;
      row->isIgnoreUnReadMsgCount = r.muted;
      stored.push_back(row);
    }
    // A later row of another group, which must not be taken for g1's: rows are matched by group id
    // and not by position.
    stored.push_back(markedGroup("other", 9999, "u2"));
    // The merge returns a reference to this very list, so it has to be a named variable; a
    // temporary would be gone before the address is compared.
    const std::vector<std::shared_ptr<GroupInfo>> list = {fresh};
    const auto& merged = GroupUnreadMarks::compareOldAndNewGroup(list, stored, "me", c.stamp);
    EXPECT_EQ(&merged, &list);
    EXPECT_EQ(fresh->groupUnReadMsgCount, c.expected) << c.what;
    if (!c.stored.empty()) {
      // The fresh record was built without a mute flag, so a muted case passes only if the flag is
      // copied from the stored row.
      EXPECT_EQ(fresh->isIgnoreUnReadMsgCount, c.stored.front().muted) << c.what;
    }
  }
}

TEST(GroupUnreadMarksTest, AJoinedGroupAndAFolderTakeTheirMarks) {
  // The second call differs from the merge without a row: here a missing updater gives 0. The last
  // one has its activity exactly at the stamp, which is not yet after it.
  EXPECT_EQ(GroupUnreadMarks::markForJoinedGroup(*markedGroup("g", 5000, "u2"), "me", 1000), 1);
  EXPECT_EQ(GroupUnreadMarks::markForJoinedGroup(*markedGroup("g", 5000, ""), "me", 1000), 0);
  EXPECT_EQ(GroupUnreadMarks::markForJoinedGroup(*markedGroup("g", 5000, "me"), "me", 1000), 0);
  EXPECT_EQ(GroupUnreadMarks::markForJoinedGroup(*markedGroup("g", 1000, "u2"), "me", 1000), 0);

  GroupFolderInfo folder;
  folder.groupFolderId = "12";
  auto a = markedGroup("a", 1, "u2");
  auto b = markedGroup("b", 1, "u2");
  auto outside = markedGroup("c", 1, "u2");
  a->groupFolderID = b->groupFolderID = "12";
  // This group is marked but lies in folder "0". The result of 0 for folder "12" shows that only
  // groups whose groupFolderID matches are looked at.
  outside->groupUnReadMsgCount = 1;
  const std::vector<std::shared_ptr<GroupInfo>> groups = {outside, a, b};
  EXPECT_EQ(GroupUnreadMarks::getGroupUnReadMsgCountInFolder(folder, groups), 0) << "all unmarked";
  b->groupUnReadMsgCount = 1;
  EXPECT_EQ(GroupUnreadMarks::getGroupUnReadMsgCountInFolder(folder, groups), 1) << "one marked group is enough";
  GroupFolderInfo empty;
  empty.groupFolderId = "30";
  EXPECT_EQ(GroupUnreadMarks::getGroupUnReadMsgCountInFolder(empty, groups), 0);
}

TEST(GroupUnreadMarksTest, ANewLoginLoadsEverythingUnmarkedOnceThenMarksNewActivity) {
  StoreTestHome home;
  StoreTestHome::signIn("me", "");
  GroupSqlite store;
  ASSERT_TRUE(store.createGroupSqlite());
  store.createGroupTables();
  // The stamp lives in the standard user defaults and not in the store's file, so a new home does
  // not clear it; the test sets it itself at the start and again at the end.
  auto& defaults = NSUserDefaults::standardUserDefaults();
  defaults.setString("", GroupUnreadMarks::kOpenStampKey);

  // Taken before the merge, so the order is fixed: both groups were updated earlier than this
  // moment, and the stamp is set at it or later. Neither update can then count as new.
  const int64_t before = std::stoll(GroupSqlite::getSystemTimeStamp());
  std::vector<std::shared_ptr<GroupInfo>> first = {markedGroup("g1", before - 10, "u2"),
                                                   markedGroup("g2", before - 5, "u3")};
  GroupUnreadMarks::mergeWithStore(first, true);
  const int64_t stamp = GroupUnreadMarks::openStamp();
  EXPECT_GE(stamp, before);
  for (const auto& group : first) EXPECT_EQ(group->groupUnReadMsgCount, 0) << group->groupId;
  // Asking for the stamp again must return the one already set. Moving it forward would hide
  // activity that came in between.
  EXPECT_EQ(GroupUnreadMarks::fixOpenStamp(), stamp) << "the stamp is not moved forward";

  // The stored rows carry the first list; new activity by somebody else marks g1.
  std::vector<std::shared_ptr<GroupInfo>> second = {markedGroup("g1", stamp + 1, "u2"),
                                                    markedGroup("g2", before - 5, "u3")};
  // g1 at stamp + 1 is later than both its stored time and the stamp, and u2 is not the user, so
  // it gets 1. g2 has the same time as its stored row and keeps that row's 0.
  GroupUnreadMarks::mergeWithStore(second, false);
  EXPECT_EQ(second[0]->groupUnReadMsgCount, 1);
  EXPECT_EQ(second[1]->groupUnReadMsgCount, 0);
  defaults.setString("", GroupUnreadMarks::kOpenStampKey);
  AppState::shared().resetState();
}

TEST(GroupUnreadMarksTest, AWriteBackThatFailsPartWayKeepsTheStoredList) {
  StoreTestHome home;
  StoreTestHome::signIn("me", "");
  GroupSqlite store;
  ASSERT_TRUE(store.createGroupSqlite());
  store.createGroupTables();
  const int64_t now = std::stoll(GroupSqlite::getSystemTimeStamp());
  // Fills the table with g1 and g2 while inserts still work; this is the list that has to survive.
  GroupUnreadMarks::mergeWithStore({markedGroup("g1", now, "u2"), markedGroup("g2", now, "u3")}, true);
  ASSERT_TRUE(StoreTestHome::execRaw(GroupSqlite::kFileName,
                                     "CREATE TRIGGER refuse BEFORE INSERT ON groupInfoTable WHEN NEW.groupID = 'bad' "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));

  // g3 stands before the refused group, so a write that kept partial results would leave g3 behind
  // or lose g1 and g2. The outcome is read from the table, as the merge's result is not used.
  GroupUnreadMarks::mergeWithStore({markedGroup("g3", now, "u2"), markedGroup("bad", now, "u3")}, true);
  EXPECT_EQ(StoreTestHome::queryRaw(GroupSqlite::kFileName, "SELECT groupID FROM groupInfoTable ORDER BY groupID"),
            (std::vector<std::string>{"g1", "g2"}))
      << "the list is written whole or not at all";
  NSUserDefaults::standardUserDefaults().setString("", GroupUnreadMarks::kOpenStampKey);
  AppState::shared().resetState();
}
