/*
 * Runs GroupSqlite against a real SQLite file in a test home and checks both what its methods
 * answer and which rows they leave behind. The fixture signs a user in, creates the file and then
 * its tables, and each test body starts from there. Queries such as selectGroupInfo answer true or
 * false and leave their result in members of the store (groupRows, draftRows), which the checks
 * read afterwards. Raw SQL goes round the store to see what the file really holds and to plant
 * triggers that make chosen inserts fail.
 */
#include "app/group/data/GroupSqlite.h"

#include <gtest/gtest.h>

#include <thread>

#include "app/foundation/state/AppState.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "tests/app/foundation/StoreTestHome.h"

namespace group_sqlite_test {

class GroupSqliteTest : public ::testing::Test {
 protected:
  // A failed assertion here ends SetUp before the tables are made, and gtest then skips the test
  // body.
  void SetUp() override {
    logIn("u1");
    ASSERT_TRUE(store.createGroupSqlite());
    store.createGroupTables();
  }
  // AppState is shared by the whole process and outlives the fixture, so the login has to be
  // cleared for the next test.
  void TearDown() override { AppState::shared().resetState(); }

  static void logIn(const std::string& uid) { StoreTestHome::signIn(uid, ""); }
  // The BBS id is derived from the id, so group("1") is found later under "b1".
  static GroupInfo group(const std::string& id) {
    GroupInfo info;
    info.groupId = id;
    info.groupName = "组" + id;
    info.groupBBSIdStr = "b" + id;
    return info;
  }
  // Reads the file without the store's own conversions. Values come back as text, so a count is
  // compared with "1" and not with 1.
  static std::vector<std::string> rows(const std::string& sql) {
    return StoreTestHome::queryRaw(GroupSqlite::kFileName, sql);
  }

  // Members are built in this order and destroyed in reverse: the home exists before the store and
  // outlives it.
  StoreTestHome home;
  GroupSqlite store;
};

TEST_F(GroupSqliteTest, SearchWordsKeepThirtyOneAndMoveRepeatsToTheFront) {
  // These are w0 to w29. Saving w30 on top of 30 rows drops nothing and gives 31; saving "new" on
  // top of 31 drops w0, which leaves w1 as the last word.
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(store.saveSearchRecordWithUUID("u1", "w" + std::to_string(i), 3));
  ASSERT_TRUE(store.saveSearchRecordWithUUID("u1", "w30", 3));
  EXPECT_EQ(store.getSearchRecordWithUUID("u1", 3).size(), 31u) << "30 grow to 31";
  ASSERT_TRUE(store.saveSearchRecordWithUUID("u1", "new", 3));
  auto words = store.getSearchRecordWithUUID("u1", 3);
  ASSERT_EQ(words.size(), 31u);
  EXPECT_EQ(words.front(), "new");
  EXPECT_EQ(words.back(), "w1") << "the oldest went";

  // Here the repeated word is also the oldest row, so both reasons for removing a row point at the
  // same one. Removing one for each reason would take w2 as well and leave 30.
  ASSERT_TRUE(store.saveSearchRecordWithUUID("u1", "w1", 3));
  words = store.getSearchRecordWithUUID("u1", 3);
  EXPECT_EQ(words.size(), 31u) << "a word equal to the oldest removes only that row";
  EXPECT_EQ(words.front(), "w1");
  EXPECT_EQ(words.back(), "w2");

  // A repeat from the middle frees its own place: 31 less the old w20 plus the new one is 31
  // again, so the oldest word, w2, stays.
  ASSERT_TRUE(store.saveSearchRecordWithUUID("u1", "w20", 3));
  words = store.getSearchRecordWithUUID("u1", 3);
  EXPECT_EQ(words.size(), 31u);
  EXPECT_EQ(words.front(), "w20");
  EXPECT_EQ(std::count(words.begin(), words.end(), "w20"), 1);

  // A save whose insert is refused keeps the old rows: the oldest is not dropped.
  ASSERT_TRUE(StoreTestHome::execRaw(GroupSqlite::kFileName,
                                     "CREATE TRIGGER refuse BEFORE INSERT ON search_record WHEN NEW.search_content = "
                                     "'refused' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  // The result is not checked, only the rows. The variable words still holds the list read after
  // w20 was saved, so the comparison covers order as well as content.
  store.saveSearchRecordWithUUID("u1", "refused", 3);
  EXPECT_EQ(store.getSearchRecordWithUUID("u1", 3), words) << "a failed save keeps the old rows";

  EXPECT_FALSE(store.saveSearchRecordWithUUID("", "x", 3));
  EXPECT_FALSE(store.saveSearchRecordWithUUID("u1", "", 3));
  EXPECT_TRUE(store.getSearchRecordWithUUID("", 3).empty());
  EXPECT_TRUE(store.getSearchRecordWithUUID("u1", 4).empty()) << "types never mix";
  EXPECT_TRUE(store.getSearchRecordWithUUID("u2", 3).empty()) << "users never mix";
  // A word of another user has to exist before the deletion, or the last check could not show that
  // u1's deletion spares it.
  ASSERT_TRUE(store.saveSearchRecordWithUUID("u2", "other", 3));
  EXPECT_FALSE(store.deleteAllSearchRecordWithUUID("", 3));
  ASSERT_TRUE(store.deleteAllSearchRecordWithUUID("u1", 3));
  EXPECT_TRUE(store.getSearchRecordWithUUID("u1", 3).empty());
  EXPECT_EQ(store.getSearchRecordWithUUID("u2", 3), std::vector<std::string>{"other"});
}

TEST_F(GroupSqliteTest, DraftsAreKeyedByGroupAndTopic) {
  ASSERT_TRUE(store.saveTopicCacheInfoTopicIdContentImageArray("g", "t1", "reply", {}));
  ASSERT_TRUE(store.saveTopicCacheInfoTitleContentImageArray("g", "标题", "正文", {"a.jpg", "b.jpg"}));
  // Without a topic the query finds the new-topic draft alone, whose topicID is the empty text;
  // the reply to t1 in the same group is not among the rows.
  ASSERT_TRUE(store.selectCacheTopicInfo("g"));
  ASSERT_EQ(store.draftRows.size(), 1u);
  EXPECT_EQ(store.draftRows[0]->title, "标题");
  EXPECT_EQ(*store.draftRows[0]->imgData, Json::parse(R"(["a.jpg","b.jpg"])"));
  ASSERT_TRUE(store.selectCacheTopicInfo("g", "t1")) << "the reply draft is untouched";
  EXPECT_EQ(store.draftRows[0]->textContent, "reply");
  EXPECT_FALSE(store.draftRows[0]->imgData) << "no images, no list";

  // The same group and topic again changes the row in place, so the count stays at two: the
  // new-topic draft and the reply to t1.
  ASSERT_TRUE(store.saveTopicCacheInfoTitleContentImageArray("g", "新", "改", {}));
  EXPECT_EQ(rows("SELECT count(*) FROM topicPublishCacheTable"), std::vector<std::string>{"2"});
  // GLOB gives 1 when the text begins with a digit, which checks the column without depending on
  // the clock.
  EXPECT_EQ(rows("SELECT updateTime GLOB '[0-9]*' FROM topicPublishCacheTable WHERE topicID = ''"),
            std::vector<std::string>{"1"})
      << "an update writes the time in milliseconds";
  ASSERT_TRUE(store.deleteTopicCacheInfo("g"));
  EXPECT_FALSE(store.selectCacheTopicInfo("g"));
  EXPECT_TRUE(store.existCacheTopicInfo("g", "t1"));
}

TEST_F(GroupSqliteTest, SeenGroupsMutedGroupsAndListSaves) {
  GroupInfo seen = group("1");
  // This value does not fit in 32 bits, so reading it back unchanged also shows that the time
  // stays 64 bits wide on its way through the file.
  seen.groupLastUpdateTime = 1450000000123;
  seen.groupUnReadMsgCount = 4;
  ASSERT_TRUE(store.updateGroupInfo(seen));
  seen.isIgnoreUnReadMsgCount = true;
  ASSERT_TRUE(store.updateGroupInfo(seen));
  EXPECT_EQ(rows("SELECT groupUnReadMsgCount FROM groupInfoTable"), std::vector<std::string>{"4"})
      << "one row, its count kept";
  // Muting hides the count when the row is read and does not erase it: the raw query above still
  // sees 4 while the store reports 0.
  ASSERT_TRUE(store.selectGroupInfo(seen));
  EXPECT_EQ(store.groupRows[0]->groupUnReadMsgCount, 0) << "a muted group reads unread 0";
  EXPECT_EQ(store.groupRows[0]->groupLastUpdateTime, 1450000000123);
  EXPECT_TRUE(store.getGroupInfoRedDotIgnoreState(seen));
  EXPECT_FALSE(store.getGroupInfoRedDotIgnoreState(group("2")));

  auto a = std::make_shared<GroupInfo>(group("a"));
  auto b = std::make_shared<GroupInfo>(group("b"));
  ASSERT_TRUE(store.deleteGroupInfoList());
  // Two rows come from this save and a third from the next call, which adds another row for a
  // instead of merging it with the one present.
  ASSERT_TRUE(store.saveGroupInfoList({a, b}));
  ASSERT_TRUE(store.metaBallGroupStatusInfoList({a}));
  ASSERT_TRUE(store.enumGroupInfoList());
  EXPECT_EQ(store.groupRows.size(), 3u);
  logIn("u2");
  // Finding no rows still counts as success here, whereas selectCacheTopicInfo answers false when
  // there is no draft.
  ASSERT_TRUE(store.enumGroupInfoList());
  EXPECT_TRUE(store.groupRows.empty()) << "another user's rows stay apart";

  // Two callers recording one group as seen at once leave one row.
  logIn("u1");
  // Each thread builds its own store, so they meet only in the file and the shared login. Looking
  // for the row and inserting it must act as one step; otherwise both could find nothing and both
  // insert.
  std::thread first([] { GroupSqlite().updateGroupInfo(group("race")); });
  std::thread second([] { GroupSqlite().updateGroupInfo(group("race")); });
  first.join();
  second.join();
  EXPECT_EQ(rows("SELECT count(*) FROM groupInfoTable WHERE groupID = 'race'"), std::vector<std::string>{"1"});
}

TEST_F(GroupSqliteTest, AListReplacementIsAllOrNothing) {
  auto a = std::make_shared<GroupInfo>(group("a"));
  auto b = std::make_shared<GroupInfo>(group("b"));
  ASSERT_TRUE(store.saveGroupInfoList({a, b}));
  logIn("u2");
  ASSERT_TRUE(store.saveGroupInfoList({a}));
  logIn("u1");
  // User and group are joined into one text and sorted, so the expected lists don't depend on the
  // order of insertion.
  const std::string ids = "SELECT userID || ':' || groupID FROM groupInfoTable ORDER BY userID, groupID";

  // The null entry is skipped without failing the call; a goes, b stays and c joins.
  ASSERT_TRUE(store.replaceGroupInfoList({std::make_shared<GroupInfo>(group("c")), nullptr, b}));
  EXPECT_EQ(rows(ids), (std::vector<std::string>{"u1:b", "u1:c", "u2:a"})) << "only this user's rows change";

  // A row the file refuses part-way through (here a trigger; a full disk or a kill alike):
  // nothing of the new list is written and the old one stays whole.
  ASSERT_TRUE(StoreTestHome::execRaw(GroupSqlite::kFileName,
                                     "CREATE TRIGGER refuse BEFORE INSERT ON groupInfoTable WHEN NEW.groupID = 'bad' "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  // d stands before bad, so its insert has already been accepted when the trigger refuses the
  // next. Its absence afterwards, with b and c still present, shows that the deletion and the
  // inserts are undone together.
  EXPECT_FALSE(store.replaceGroupInfoList({std::make_shared<GroupInfo>(group("d")), std::make_shared<GroupInfo>(group("bad"))}));
  EXPECT_EQ(rows(ids), (std::vector<std::string>{"u1:b", "u1:c", "u2:a"}));

  ASSERT_TRUE(store.replaceGroupInfoList({}));
  EXPECT_EQ(rows(ids), std::vector<std::string>{"u2:a"}) << "an empty list empties this user's rows";
}

TEST_F(GroupSqliteTest, StatusMemberSwitchAndUnsentReply) {
  auto joined = std::make_shared<GroupInfo>(group("1"));
  joined->hasJoin = true;
  ASSERT_TRUE(store.saveGroupStatusInfoList({joined}));
  // The lookup goes by BBS id and not by group id.
  auto status = store.queryGroupStatusInfoWithBbsid("b1");
  ASSERT_TRUE(status);
  EXPECT_TRUE(status->hasJoin);
  EXPECT_EQ(status->checkState, -2);
  joined->checkState = 1;
  ASSERT_TRUE(store.updateGroupStatusInfo(*joined));
  EXPECT_EQ(store.queryGroupStatusInfoWithBbsid("b1")->checkState, 1);
  EXPECT_FALSE(store.queryGroupStatusInfoWithBbsid("none"));

  // Switching on and then off for one group must reuse its row, hence the count of one at the end.
  GroupInfo qr = group("q");
  qr.QRCodeSwitchIsOn = true;
  ASSERT_TRUE(store.updateGroupMemberStateInfo(qr));
  EXPECT_TRUE(store.getGroupMemberQRSwitchState(qr));
  qr.QRCodeSwitchIsOn = false;
  ASSERT_TRUE(store.updateGroupMemberStateInfo(qr));
  EXPECT_FALSE(store.getGroupMemberQRSwitchState(qr));
  EXPECT_EQ(rows("SELECT count(*) FROM groupMemberStateTable"), std::vector<std::string>{"1"});

  // atToInfo goes in as the number 5 and comes back as the text "5".
  ASSERT_TRUE(store.saveInputInfoWithGroupId("g", Json{{"content", "草稿"}, {"atToInfo", 5}}));
  EXPECT_EQ(store.getInputRecordWithGroupId("g"), (Json{{"content", "草稿"}, {"atToInfo", "5"}}));
  EXPECT_TRUE(store.saveInputInfoWithGroupId("h", Json{{"content", "x"}})) << "a failed insert still answers true";
  EXPECT_FALSE(store.getInputRecordWithGroupId("h"));
  ASSERT_TRUE(store.deleteAllInputRecordWithGroupId("g"));
  EXPECT_FALSE(store.getInputRecordWithGroupId("g"));
}

// Does not use the fixture, whose SetUp would already have created the current tables and left
// nothing to upgrade.
TEST(GroupSqliteUpgradeTest, AnOlderFileGainsTheMuteColumnOnce) {
  StoreTestHome home;
  GroupSqlite store;
  ASSERT_TRUE(store.createGroupSqlite());
  ASSERT_TRUE(StoreTestHome::execRaw(
      GroupSqlite::kFileName,
      "CREATE TABLE groupInfoTable (ID INTEGER PRIMARY KEY AUTOINCREMENT, groupName VARCHAR NOT NULL, groupID "
      "VARCHAR NOT NULL, groupBBSID VARCHAR NOT NULL, groupLastTopicID VARCHAR, groupLastUpdateTime VARCHAR, "
      "groupUnReadMsgCount INTEGER DEFAULT 0, userID VARCHAR NOT NULL)"));
  store.createGroupTables();
  // The second run meets a file that already has the column. SQLite refuses to add a column twice,
  // so the upgrade has to look before it adds.
  store.createGroupTables();
  EXPECT_EQ(StoreTestHome::queryRaw(GroupSqlite::kFileName,
                                    "SELECT count(*) FROM pragma_table_info('groupInfoTable') WHERE name = "
                                    "'isIgnoreUnReadMsgCount'"),
            std::vector<std::string>{"1"});
  // SQLite's own tables are left out of the count, such as sqlite_sequence, which AUTOINCREMENT
  // brings in. The nine include the hand-made groupInfoTable; a new table in the store changes
  // this number.
  EXPECT_EQ(StoreTestHome::queryRaw(GroupSqlite::kFileName,
                                    "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                    "'sqlite_%'"),
            std::vector<std::string>{"9"});
}

}  // namespace group_sqlite_test
