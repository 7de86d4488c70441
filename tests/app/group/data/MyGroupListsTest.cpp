// The groups home's lists with no window: where pinning, joining and a refused
// change put a group, the recommended pages, and a folder's deletion.
#include "app/group/data/MyGroupLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/foundation/state/AppState.h"
#include "app/group/data/GroupAPIResult.h"
#include "app/group/data/GroupSqlite.h"
#include "app/group/data/records/GroupFolderInfo.h"
#include "app/group/data/records/GroupInfo.h"
#include "tests/app/foundation/StoreTestHome.h"

namespace {

// Takes MyGroupLists through pins, joins, pages and deletions and compares the resulting orders as
// plain ids. A test fills the lists with take or takeFirstRecommendedPage, makes a change, then
// reads the joined list (groupArray), the top level (groupCurArray), the combined rows
// (listCurDataArray) or the recommendations. Groups are held by shared pointer, so a test that
// keeps one also sees the fields a change wrote into it. Folder id "0" means the top level, and
// another id keeps a group out of the rows.
std::shared_ptr<GroupInfo> listsGroup(const std::string& id, bool top, int64_t updated, const std::string& folder = "0") {
  auto group = std::make_shared<GroupInfo>();
  group->groupId = id;
  group->isTop = top;
  group->groupLastUpdateTime = updated;
  group->groupFolderID = folder;
  return group;
}

std::shared_ptr<GroupFolderInfo> listsFolder(const std::string& id) {
  auto folder = std::make_shared<GroupFolderInfo>();
  folder->groupFolderId = id;
  folder->groupFolderName = "文件夹" + id;
  return folder;
}

std::vector<std::string> ids(const std::vector<std::shared_ptr<GroupInfo>>& groups) {
  std::vector<std::string> out;
  for (const auto& group : groups) out.push_back(group->groupId);
  return out;
}

// The combined rows as ids, a folder's as "F" and its id.
std::vector<std::string> rowIds(const MyGroupLists& lists) {
  std::vector<std::string> out;
  for (const auto& entry : lists.listCurDataArray()) {
    if (const auto* folder = std::get_if<std::shared_ptr<GroupFolderInfo>>(&entry)) {
      out.push_back("F" + (*folder)->groupFolderId);
    } else {
      // A row holds either a folder or a group; std::get would throw on anything else.
      out.push_back(std::get<std::shared_ptr<GroupInfo>>(entry)->groupId);
    }
  }
  return out;
}

class MyGroupListsTest : public ::testing::Test {
 protected:
  // A store that can't be created ends the set-up at the ASSERT, and gtest then skips the test
  // body.
  void SetUp() override {
    StoreTestHome::signIn("me", "");
    GroupSqlite store;
    ASSERT_TRUE(store.createGroupSqlite());
    store.createGroupTables();
  }
  // AppState is shared by the whole process, so the sign-in must not reach the next test.
  void TearDown() override { AppState::shared().resetState(); }
  // Joined groups (and folders), shown in the combined rows in this order too.
  void take(const std::vector<std::shared_ptr<GroupInfo>>& groups,
            const std::vector<std::shared_ptr<GroupFolderInfo>>& folders = {}) {
    GroupAPIResult result;
    result.groupList = groups;
    result.folderList = folders;
    // Folders go in before groups, so row indexes count them first: with one folder, the first
    // group is row 1.
    for (const auto& folder : folders) result.allDataList.emplace_back(folder);
    // A group inside a folder gets no row, but it is in groupList, which is how groupsInFolder can
    // still find it.
    for (const auto& group : groups)
      if (group->groupFolderID == "0") result.allDataList.emplace_back(group);
    lists.takeCombined(result, false);
    lists.resetTopLevel();
  }
  // Declared before lists, so it is built first and destroyed after them.
  StoreTestHome home_;
  MyGroupLists lists;
};

}  // namespace

// Pinning a (40) passes p1 (50) and stops before p2 (30), which gives p1, a, p2, b, c. Unpinning
// p2 at its own time, 30, puts it between a (40) and b (20); with the time set to 5 it is older
// than c (10) and goes last.
TEST_F(MyGroupListsTest, APinnedOrUnpinnedGroupGoesBeforeTheFirstOlderOfItsKind) {
  struct Case {
    const char* name;
    const char* group;
    bool pin;
    int64_t time;  // the group's latest activity first set to this; -1 keeps it
    std::vector<std::string> shown;
  };
  // Pinned p1 (time 50), p2 (30); unpinned a (40), b (20), c (10).
  const std::vector<Case> cases = {
      {"pinned between the pinned by time", "a", true, -1, {"p1", "a", "p2", "b", "c"}},
      {"pinned, older than every pinned: after them", "c", true, -1, {"p1", "p2", "c", "a", "b"}},
      {"unpinned among the unpinned by time", "p2", false, -1, {"p1", "a", "p2", "b", "c"}},
      {"unpinned, older than every unpinned: at the end", "p2", false, 5, {"p1", "a", "b", "c", "p2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // New groups for each case, because a case leaves its pin and its time on the objects it used.
    take({listsGroup("p1", true, 50), listsGroup("p2", true, 30), listsGroup("a", false, 40),
          listsGroup("b", false, 20), listsGroup("c", false, 10)});
    // Copies the shared pointer, since pin and unpin reorder the list it came from. The
    // dereference needs a match, so a case must name one of the five groups above.
    const auto group = *std::find_if(lists.groupCurArray().begin(), lists.groupCurArray().end(),
                                     [&](const auto& g) { return g->groupId == c.group; });
    // Has to come before the pin or unpin, which picks the place by this time.
    if (c.time >= 0) group->groupLastUpdateTime = c.time;
    const bool appended = c.pin ? lists.pin(group) : lists.unpin(group);
    EXPECT_EQ(ids(lists.groupCurArray()), c.shown);
    EXPECT_EQ(group->isTop, c.pin);
    // The returned flag tells whether the group landed last, which is so only in the fourth case,
    // with p2 behind c.
    EXPECT_EQ(appended, c.shown.back() == c.group);
    // A redisplay rebuilds the top level from the joined list: the same order.
    lists.resetTopLevel();
    EXPECT_EQ(ids(lists.groupCurArray()), c.shown);
  }
}

TEST_F(MyGroupListsTest, AGroupInAFolderKeepsItsPlaceInTheJoinedListWhenTheTopLevelIsReordered) {
  take({listsGroup("a", false, 40), listsGroup("f", false, 99, "12"), listsGroup("b", false, 60)});
  EXPECT_EQ(ids(lists.groupCurArray()), (std::vector<std::string>{"a", "b"}));
  // Index 1 is b, not f: the top level leaves out the group in folder 12.
  lists.pin(lists.groupCurArray()[1]);
  // The top level's order b, a fills slots 0 and 2 of the joined list, and f stays in slot 1
  // although its time, 99, is the latest.
  EXPECT_EQ(ids(lists.groupArray()), (std::vector<std::string>{"b", "f", "a"}));
  EXPECT_EQ(ids(lists.groupsInFolder("12")), (std::vector<std::string>{"f"}));
}

TEST_F(MyGroupListsTest, ARecommendedGroupThatMovedBetweenPagesIsListedOnceAtItsNewPlace) {
  lists.takeFirstRecommendedPage({listsGroup("a", false, 0), listsGroup("b", false, 0), listsGroup("c", false, 0)});
  lists.takeRecommendedTotal(5);
  EXPECT_TRUE(lists.hasMoreRecommended());
  // b is already listed, so its old entry goes and the page is added whole: a, c, then b, d. That
  // makes four groups, so a total of 5 still leaves more to load and a total of 4 does not.
  lists.appendRecommendedPage({listsGroup("b", false, 0), listsGroup("d", false, 0)});
  EXPECT_EQ(ids(lists.recommendGroupArray()), (std::vector<std::string>{"a", "c", "b", "d"}));
  EXPECT_TRUE(lists.hasMoreRecommended()) << "4 of 5";
  lists.takeRecommendedTotal(4);
  EXPECT_FALSE(lists.hasMoreRecommended());
  ASSERT_NE(lists.recommendedWithId("d"), nullptr);
  // An id that isn't listed gives a null pointer.
  EXPECT_EQ(lists.recommendedWithId("x"), nullptr);
}

TEST_F(MyGroupListsTest, AJoinedGroupLeavesTheRecommendationsAndARefusalPutsItBack) {
  take({listsGroup("p", true, 10), listsGroup("old", false, 20)});
  // Starts with folder "7" so that the move to "0" on joining can be seen.
  const auto fresh = listsGroup("new", false, 30, "7");
  lists.takeFirstRecommendedPage({listsGroup("x", false, 0), fresh});
  lists.takeRecommendedTotal(2);

  // new (30) goes before old (20), and p stays first although its time, 10, is the earliest.
  lists.joined(fresh, "me", 0);
  // Before the first unpinned group whose activity is older; a pinned one stays first.
  EXPECT_EQ(ids(lists.groupArray()), (std::vector<std::string>{"p", "new", "old"}));
  EXPECT_EQ(fresh->groupFolderID, "0");
  EXPECT_EQ(ids(lists.recommendGroupArray()), (std::vector<std::string>{"x"}));
  EXPECT_EQ(lists.totalRecommendDataNum(), 1);

  // Set by the test itself, so the check below shows that joinRefused clears it.
  fresh->hasJoin = true;
  lists.joinRefused(fresh);
  EXPECT_EQ(ids(lists.groupArray()), (std::vector<std::string>{"p", "old"}));
  EXPECT_FALSE(fresh->hasJoin);
  EXPECT_EQ(ids(lists.recommendGroupArray()), (std::vector<std::string>{"x", "new"}));
  EXPECT_EQ(lists.totalRecommendDataNum(), 2);

  // The total never goes below nothing.
  lists.takeRecommendedTotal(0);
  // Two groups are still listed although the total is now 0, so counting one down would give -1.
  lists.joined(lists.recommendGroupArray()[0], "me", 0);
  EXPECT_EQ(lists.totalRecommendDataNum(), 0);
}

TEST_F(MyGroupListsTest, ADeletedFolderGivesItsGroupsToTheTopLevelOrComesBackWhereItStood) {
  struct Case {
    const char* name;
    bool combined;
    bool accepted;
    size_t shownIndex;
    std::vector<std::string> rows;
    std::vector<std::string> folders;
    std::string inFolderAfter;
  };
  // Before the deletion the rows are F7, F12, a, so folder 12 stands at index 1. In the combined
  // list an accepted deletion puts its group g into that same row, and a refused one puts F12 back
  // there.
  const std::vector<Case> cases = {
      {"combined, accepted: its group at its place", true, true, 1, {"F7", "g", "a"}, {"7"}, "0"},
      {"combined, refused: back at its place", true, false, 1, {"F7", "F12", "a"}, {"7", "12"}, "12"},
      {"sectioned, accepted: the rows keep no groups", false, true, 1, {"F7", "a"}, {"7"}, "0"},
      {"sectioned, refused: back among the folders", false, false, 1, {"F7", "F12", "a"}, {"7", "12"}, "12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto inFolder = listsGroup("g", false, 0, "12");
    take({listsGroup("a", false, 0), inFolder}, {listsFolder("7"), listsFolder("12")});
    const auto folder = lists.folderArray()[1];
    // The folder leaves the list before the outcome is known; the place returned here is what both
    // folderDeleted and putBackFolder need afterwards.
    const auto place = lists.takeOutFolder(folder, c.combined);
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->shownIndex, c.shownIndex);
    EXPECT_EQ(rowIds(lists), (std::vector<std::string>{"F7", "a"})) << "the row goes at once";
    if (c.accepted) {
      lists.folderDeleted(folder, *place, c.combined);
    } else {
      lists.putBackFolder(folder, *place, c.combined);
    }
    if (c.combined) { EXPECT_EQ(rowIds(lists), c.rows); }
    std::vector<std::string> folders;
    for (const auto& f : lists.folderArray()) folders.push_back(f->groupFolderId);
    EXPECT_EQ(folders, c.folders);
    // The same object that went into take: acceptance rewrites its folder to "0", a refusal leaves
    // it at "12".
    EXPECT_EQ(inFolder->groupFolderID, c.inFolderAfter);
    EXPECT_FALSE(lists.takeOutFolder(listsFolder("99"), c.combined).has_value()) << "a folder not listed";
  }
}

TEST_F(MyGroupListsTest, ALeftGroupGoesAtOnceAndARefusalPutsTheCombinedRowBack) {
  take({listsGroup("a", false, 0), listsGroup("b", false, 0)}, {listsFolder("7")});
  EXPECT_EQ(lists.takeOutGroupAt(0, true), nullptr) << "a folder's row is no group";
  // The rows are F7, a, b, so with the flag true index 2 is b.
  const auto b = lists.takeOutGroupAt(2, true);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(rowIds(lists), (std::vector<std::string>{"F7", "a"}));
  EXPECT_EQ(ids(lists.groupCurArray()), (std::vector<std::string>{"a"}));
  // Only two rows are left, so index 9 is brought down to the end and b becomes row 2.
  lists.putBackGroup(b, 9);
  EXPECT_EQ(rowIds(lists), (std::vector<std::string>{"F7", "a", "b"})) << "at most at the end";
  // With the flag false the index counts top-level groups instead of rows, so 0 is a and not the
  // folder.
  const auto a = lists.takeOutGroupAt(0, false);
  ASSERT_NE(a, nullptr);
  lists.leftGroup(a);
  EXPECT_EQ(ids(lists.groupArray()), (std::vector<std::string>{"b"}));
  lists.movedGroup(b, "7");
  // a still has its row: taking it out with the flag false and then leaving it did not touch the
  // combined rows. The move removes only b's row.
  EXPECT_EQ(rowIds(lists), (std::vector<std::string>{"F7", "a"}));
  EXPECT_EQ(ids(lists.groupsInFolder("7")), (std::vector<std::string>{"b"}));
}
