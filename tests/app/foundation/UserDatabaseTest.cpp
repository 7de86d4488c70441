/*
 * Checks the store that keeps the signed-in user, the units and the skipped app versions in one
 * SQLite file. Records are written through the store and read back through its Enum methods, which
 * fill arrayData for arrayDataOf to hand out by type. Where the stored form itself matters, as for
 * enciphered columns, NULLs and rows in an older layout, the tests go around the store with
 * StoreTestHome's execRaw and queryRaw.
 */
#include <gtest/gtest.h>

#include "app/account/data/records/User_Infor.h"
#include "app/account/data/records/facility_Infor.h"
#include "app/foundation/state/marrowLitSqlite.h"
#include "tests/app/foundation/StoreTestHome.h"

namespace {

constexpr const char* kUserFile = marrowLitSqlite::kFileName;

class UserDatabaseTest : public ::testing::Test {
 protected:
  // The file has to come first, as the table calls do not make it. ASSERT in SetUp keeps the test
  // body from running on a store that is only half made.
  void SetUp() override {
    ASSERT_TRUE(store.createSqlite());
    ASSERT_TRUE(store.createTable_User());
    ASSERT_TRUE(store.createTable_Facility());
    ASSERT_TRUE(store.createTable_AppVesion());
  }

  // Carries a boundId beyond 32 bits, a name in Chinese, one dictionary with content and one
  // without keys, so a single save covers the column forms that could be lost on the way.
  static User_Infor sampleUser() {
    User_Infor user;
    user.uuid = "20001";
    user.name = "reader@example.test";
    user.pswd = "secret pass";
    user.im_username = "im20001";
    user.im_password = "im secret";
    user.rzFidStr = "17";
    user.ppFidStr = "2300";
    user.realName = "李明";
    user.loginId = 3;
    user.boundId = (int64_t{1} << 31) + 5;
    user.rightId = 4;
    user.acType = 1;
    user.dictCodeInfo = Json{{"homeConfig", {{"hometype", 2}}}};
    user.dictUnitConfig = Json::object();
    return user;
  }

  // Expects exactly one stored user. With none it returns a blank record, so the callers, which
  // dereference the result directly, report a failed check rather than crash.
  std::shared_ptr<User_Infor> onlyUser() {
    EXPECT_TRUE(store.EnumInforOfUser());
    const auto users = store.arrayDataOf<User_Infor>();
    EXPECT_EQ(users.size(), 1u);
    return users.empty() ? std::make_shared<User_Infor>() : users.front();
  }

  StoreTestHome home;
  marrowLitSqlite store;
};

TEST_F(UserDatabaseTest, UserRoundTripsEnciphered) {
  const User_Infor user = sampleUser();
  ASSERT_TRUE(store.saveInforOfUser(user));

  // Joins four columns into one text. In SQLite a NULL in any of them would make the whole text
  // NULL, so the closing "|" checked below also shows that unitconfigJson_ holds an empty text.
  const auto stored = StoreTestHome::queryRaw(kUserFile, "SELECT name_ || '|' || pswd_ || '|' || im_password_ || '|' || "
                                                     "unitconfigJson_ FROM user_infor");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].find("reader@example.test"), std::string::npos);
  // The word occurs in both the login and the chat password, so this one search covers two
  // columns.
  EXPECT_EQ(stored[0].find("secret"), std::string::npos);
  EXPECT_EQ(stored[0].substr(stored[0].size() - 1), "|") << "a dictionary without keys is stored empty";

  const auto read = onlyUser();
  EXPECT_EQ(read->uuid, "20001");
  EXPECT_EQ(read->name, "reader@example.test");
  EXPECT_EQ(read->pswd, "secret pass");
  EXPECT_EQ(read->im_password, "im secret");
  EXPECT_EQ(read->realName, "李明");
  EXPECT_EQ(read->boundId, (int64_t{1} << 31) + 5) << "integers read whole";
  EXPECT_EQ(read->dictCodeInfo, user.dictCodeInfo);
  EXPECT_EQ(read->dictUnitConfig, Json::object());
}

TEST_F(UserDatabaseTest, StoredFormsOfEarlierVersionsAndOddRows) {
  User_Infor user = sampleUser();
  user.pswd.clear();
  ASSERT_TRUE(store.saveInforOfUser(user));
  // An empty password is stored as an empty text and not enciphered, so it can be told from a real
  // one in the file.
  EXPECT_EQ(StoreTestHome::queryRaw(kUserFile, "SELECT pswd_ FROM user_infor"), std::vector<std::string>{""});
  // A chat password in clear, as earlier versions wrote it; a NULL dictionary
  // and uid; a name enciphered under another key.
  ASSERT_TRUE(StoreTestHome::execRaw(kUserFile, "UPDATE user_infor SET im_password_ = 'plainChat1', "
                                            "codeInfoJson_ = NULL, userUID_ = NULL, name_ = '" +
                                                std::string(64, 'A') + "'"));
  const auto read = onlyUser();
  // A chat password that was not enciphered is handed back as it stands, while the undecipherable
  // name below comes back empty.
  EXPECT_EQ(read->im_password, "plainChat1");
  EXPECT_EQ(read->pswd, "");
  EXPECT_TRUE(read->dictCodeInfo.is_null()) << "NULL leaves the record's default";
  EXPECT_EQ(read->uuid, "");
  EXPECT_EQ(read->name, "") << "a name that does not decipher reads as nothing";
  EXPECT_EQ(read->rzFidStr, "17");
}

TEST_F(UserDatabaseTest, ReplacingTheUserKeepsTheOldRowWhenTheNewOneFails) {
  ASSERT_TRUE(store.saveInforOfUser(sampleUser()));
  // Makes SQLite refuse the insert for this one uid, so the replacement fails midway. The old user
  // is still there afterwards only if its removal is undone together with the failed insert.
  ASSERT_TRUE(StoreTestHome::execRaw(kUserFile, "CREATE TRIGGER refuse BEFORE INSERT ON user_infor "
                                            "WHEN NEW.userUID_ = 'broken' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  User_Infor broken = sampleUser();
  broken.uuid = "broken";
  EXPECT_FALSE(store.replaceInforOfUser(broken));
  EXPECT_EQ(onlyUser()->uuid, "20001");

  User_Infor next = sampleUser();
  next.uuid = "30003";
  // Another uid passes the trigger, and onlyUser also checks that the former row is gone.
  EXPECT_TRUE(store.replaceInforOfUser(next));
  EXPECT_EQ(onlyUser()->uuid, "30003");
}

TEST_F(UserDatabaseTest, OlderLayoutReader) {
  // The older reader asks for a column that the current table lacks, so the query fails and
  // arrayData stays empty.
  EXPECT_FALSE(store.EnumInforOfOldOpacUser()) << "a current file has no facilityID";
  EXPECT_TRUE(store.arrayData.empty());

  // The constructor takes another file name, so the older table sits in a file of its own beside
  // the fixture's.
  marrowLitSqlite older("older.sqlite3");
  ASSERT_TRUE(older.createSqlite());
  ASSERT_TRUE(StoreTestHome::execRaw("older.sqlite3",
                                     "CREATE TABLE user_infor (name_ VARCHAR, pswd_ VARCHAR, facilityID INTEGER, "
                                     "userUID_ VARCHAR); INSERT INTO user_infor VALUES ('" +
                                         older.infoEncode("opac") + "', '', 17, '')"));
  // The name was enciphered with the store's own infoEncode, so it must decipher to "opac". The
  // integer facilityID 17 arrives as the text rzFidStr.
  ASSERT_TRUE(older.EnumInforOfOldOpacUser());
  const auto users = older.arrayDataOf<User_Infor>();
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0]->name, "opac");
  EXPECT_EQ(users[0]->pswd, "");
  EXPECT_EQ(users[0]->rzFidStr, "17");
  EXPECT_EQ(users[0]->uuid, "");
}

TEST_F(UserDatabaseTest, UnitsAreAddedAndUpdatedByTheirFlag) {
  auto added = std::make_shared<facility_Infor>();
  added->nodeId = 9;
  added->ppFidStr = "2300";
  added->facilityName = "图书馆";
  added->facilitySystemType = 1;
  added->modifyFlag = "add";
  // The same unit without a flag. It is passed over without failing the save; if it were written,
  // three rows would be read below instead of two.
  auto unflagged = std::make_shared<facility_Infor>(*added);
  unflagged->modifyFlag.clear();
  ASSERT_TRUE(store.saveInforOfFacility({added, unflagged}));

  auto updated = std::make_shared<facility_Infor>(*added);
  updated->modifyFlag = "update";
  updated->facilityName = "新名";
  // "update" changes the row that "add" made, so node 9 still has a single row, now with the new
  // name.
  ASSERT_TRUE(store.saveInforOfFacility({updated}));
  ASSERT_TRUE(StoreTestHome::execRaw(kUserFile, "INSERT INTO facility_infor (nodeId, facilitySystemType) VALUES (10, 5)"));

  ASSERT_TRUE(store.EnumInforOfFacility());
  const auto units = store.arrayDataOf<facility_Infor>();
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(units[0]->facilityName, "新名");
  EXPECT_EQ(units[0]->facilitySystemType, 1);
  EXPECT_EQ(units[1]->facilitySystemType, 0) << "an unknown type keeps the default";
  // This store's countInTable takes a table name and counts rows: nodes 9 and 10 make 2. For a
  // table that is not its own it answers 0.
  EXPECT_EQ(store.countInTable(marrowLitSqlite::kFacilityTable), 2);
  EXPECT_EQ(store.countInTable("sqlite_master"), 0) << "only the store's own tables";
}

// Replacing leaves the one unit given, every column as it was handed over; a unit
// added and one replacing write the same columns.
TEST_F(UserDatabaseTest, ReplacingTheUnitKeepsOnlyItWithEveryColumn) {
  // Puts a row in place first, so the replacement has something to remove.
  auto added = std::make_shared<facility_Infor>();
  added->nodeId = 9;
  added->modifyFlag = "add";
  ASSERT_TRUE(store.saveInforOfFacility({added}));
  // modifyFlag is empty here: replacing writes the unit without one, whereas saveInforOfFacility
  // passes such a unit over.
  const facility_Infor unit{.nodeId = 12, .parentId = 3, .dateType = 1, .childCount = 0, .rzFidStr = "17",
                            .ppFidStr = "2300", .areaIdStr = "5", .facilityName = "图书馆", .pinYinName = "",
                            .suoXieName = "", .modifyFlag = "", .facilitySystemType = 2};
  ASSERT_TRUE(store.replaceInforOfFacility(unit));
  ASSERT_TRUE(store.EnumInforOfFacility());
  const auto units = store.arrayDataOf<facility_Infor>();
  ASSERT_EQ(units.size(), 1u);
  const facility_Infor& read = *units[0];
  // Packed into one Json array, the columns are compared in a single check and a failure prints
  // them side by side.
  EXPECT_EQ((Json{read.nodeId, read.parentId, read.dateType, read.rzFidStr, read.ppFidStr, read.areaIdStr,
                  read.facilityName, read.facilitySystemType}),
            (Json{12, 3, 1, "17", "2300", "5", "图书馆", 2}));
  EXPECT_EQ(StoreTestHome::queryRaw(kUserFile, "SELECT facilityName FROM facility_infor"),
            std::vector<std::string>{"图书馆"});
  facility_Infor unnamed = unit;
  unnamed.facilityName.clear();
  ASSERT_TRUE(store.replaceInforOfFacility(unnamed));
  // queryRaw gives "NULL" for a NULL column and an empty string for an empty text, so the two
  // stored forms can be told apart.
  EXPECT_EQ(StoreTestHome::queryRaw(kUserFile, "SELECT facilityName FROM facility_infor"),
            std::vector<std::string>{"NULL"})
      << "an empty name is stored as NULL";
}

TEST_F(UserDatabaseTest, TheNewestSkippedVersionCounts) {
  // With nothing saved the read still succeeds; nullopt in appversion, not a false result, means
  // that no version was skipped.
  ASSERT_TRUE(store.GetAppVesionFromTable());
  EXPECT_EQ(store.appversion, std::nullopt);
  ASSERT_TRUE(store.saveAppVersionNum("7.1"));
  ASSERT_TRUE(store.saveAppVersionNum("7.2"));
  ASSERT_TRUE(store.GetAppVesionFromTable());
  EXPECT_EQ(store.appversion, "7.2");
}

// No fixture here, since its SetUp would create the file. The calls must fail or count 0, and none
// of them may leave a file behind.
TEST(UserDatabaseWithoutFileTest, EveryOperationFails) {
  StoreTestHome home;
  marrowLitSqlite store;
  EXPECT_FALSE(store.saveInforOfUser(User_Infor()));
  EXPECT_FALSE(store.EnumInforOfUser());
  EXPECT_FALSE(store.GetAppVesionFromTable());
  EXPECT_EQ(store.countInTable(marrowLitSqlite::kUserTable), 0);
  EXPECT_FALSE(std::filesystem::exists(StoreTestHome::pathOf(kUserFile)));
}

}  // namespace
