/*
 * Checks the contacts cache in its SQLite file: list persons, departments, chat persons and search
 * words. A query method answers true or false and leaves its rows in the store, where arrayDataOf
 * reads them. StoreTestHome works beside the store on the same file: queryRaw shows rows that the
 * listings hide, and execRaw plants triggers that refuse chosen inserts. With these the tests pin
 * down which saves are all or nothing, which skip bad rows, and what each method answers when its
 * statement fails.
 */
#include <gtest/gtest.h>

#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "tests/app/foundation/StoreTestHome.h"

namespace contacts_sqlite_test {

// Pinyin is the same for every person made here, so a pinyin word finds them all, while the phone,
// "139" plus the uid, and the default name tell them apart. The search tests count on both.
std::shared_ptr<PersonInfo> listPerson(const std::string& uid, int64_t userType, const std::string& name = "") {
  auto person = std::make_shared<PersonInfo>();
  person->uid = uid;
  person->name = name.empty() ? "name" + uid : name;
  person->userType = userType;
  person->pinyin = "zhang san";
  person->simPin = "zs";
  person->mphone = "139" + uid;
  person->puid = "p" + uid;
  return person;
}

// Leaves memberCount alone, so a stored department reads back with the default of 1.
std::shared_ptr<DepartmentInfo> department(const std::string& id, const std::string& name, const std::string& pid) {
  auto info = std::make_shared<DepartmentInfo>();
  info->departmentId = id;
  info->departmentName = name;
  info->pid = pid;
  return info;
}

std::vector<std::string> uidsOf(const std::vector<std::shared_ptr<PersonInfo>>& persons) {
  std::vector<std::string> uids;
  for (const auto& person : persons) uids.push_back(person->uid);
  return uids;
}

// Gives each test its own home and a store with the person table. A test that plants a trigger on
// the department table first creates that table itself. The home is declared before the store, so
// it is in place when the store is built.
class ContactsSqliteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(store.createContactsSqlite());
    ASSERT_TRUE(store.createPersonInfoTable());
  }
  // Returns the first value as text, which is why the tests compare it with strings such as "8";
  // at(0) throws if the query gives no row.
  std::string count(const std::string& sql) { return StoreTestHome::queryRaw(ContactsSqlite::kFileName, sql).at(0); }

  StoreTestHome home;
  ContactsSqlite store;
};

TEST_F(ContactsSqliteTest, SavingTwiceDoublesTheRowsButEachPersonIsListedOnce) {
  // One person each of types 1, 2 and 4, and one without a uid. Saved twice they make 4 + 4 = 8
  // rows, as the batch save does not look for rows already there; the listings are what remove the
  // repeats.
  const std::vector<std::shared_ptr<PersonInfo>> persons{listPerson("1", 1), listPerson("2", 2), listPerson("3", 4),
                                                         listPerson("", 1)};
  ASSERT_TRUE(store.savePersonInfoListV2(persons));
  ASSERT_TRUE(store.savePersonInfoListV2(persons));
  EXPECT_EQ(count("SELECT count(*) FROM personInfoTable"), "8");
  ASSERT_TRUE(store.enumPersonInfoList(ContactsSqlite::kUnitPersons));
  EXPECT_EQ(uidsOf(store.arrayDataOf<PersonInfo>()), std::vector<std::string>{"1"});
  // The own-made lists cover type 2 and type 4 together.
  ASSERT_TRUE(store.enumPersonInfoList(ContactsSqlite::kOwnListPersons));
  EXPECT_EQ(uidsOf(store.arrayDataOf<PersonInfo>()), (std::vector<std::string>{"2", "3"}));
  // Kind 0 lists persons of all three types.
  ASSERT_TRUE(store.enumPersonInfoList(0));
  EXPECT_EQ(uidsOf(store.arrayDataOf<PersonInfo>()), (std::vector<std::string>{"1", "2", "3"})) << "no empty personId";
  EXPECT_EQ(store.arrayDataOf<PersonInfo>()[1]->userType, 2);
  EXPECT_EQ(store.arrayDataOf<PersonInfo>()[1]->puid, "p2");
  // Counts rows and not people: the repeats and the rows without a uid are in the 8.
  EXPECT_EQ(store.selectPersonInfoCount(), 8);
}

TEST_F(ContactsSqliteTest, ADirectorySaveThatFailsKeepsTheOldRows) {
  ASSERT_TRUE(store.saveDirectory({listPerson("old", 1)}, {department("d0", "旧", "0")}));
  std::vector<std::shared_ptr<PersonInfo>> persons;
  for (int i = 0; i < 20000; ++i) persons.push_back(listPerson(std::to_string(i), 1));
  // The refused person is the last of 20000, so 19999 inserts succeed first. A save that committed
  // in portions, or that removed the old rows outside the transaction, would be caught by the
  // checks below.
  persons[19999]->uid = "poison";
  // In SQLite, RAISE(ABORT) undoes only the statement that failed; the rows inserted before it
  // stay in the open transaction. The old directory survives only because saveDirectory rolls
  // back.
  ASSERT_TRUE(StoreTestHome::execRaw(ContactsSqlite::kFileName,
                                     "CREATE TRIGGER refuse_poison BEFORE INSERT ON personInfoTable "
                                     "WHEN NEW.personId = 'poison' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  EXPECT_FALSE(store.saveDirectory(persons, {department("d1", "新", "0")}));
  ASSERT_TRUE(store.enumPersonInfoList(0));
  EXPECT_EQ(uidsOf(store.arrayDataOf<PersonInfo>()), std::vector<std::string>{"old"});
  ASSERT_TRUE(store.enumDepartmentInfoList());
  ASSERT_EQ(store.arrayDataOf<DepartmentInfo>().size(), 1u);
  EXPECT_EQ(store.arrayDataOf<DepartmentInfo>()[0]->departmentId, "d0");

  // Without the refused person the same save goes through, though the trigger is still there. The
  // count of 19999 shows that "old" was replaced and not added to.
  persons.pop_back();
  EXPECT_TRUE(store.saveDirectory(persons, {department("d1", "新", "0")}));
  EXPECT_EQ(store.selectPersonInfoCount(), 19999);
  // The word may match anywhere in the name: name1999 itself and the nine names from name19990 to
  // name19998 make 10.
  ASSERT_TRUE(store.searchPerson("name1999"));
  EXPECT_EQ(store.arrayDataOf<PersonInfo>().size(), 10u) << "name1999 and name19990 ... name19998";
}

// The first fill after sign-in races the contacts screens' cache reads: a screen that
// finds persons shows the cache without asking the service, so persons stored ahead
// of their departments would show an own-lists screen without its lists.
TEST_F(ContactsSqliteTest, TheFirstFillStoresPersonsAndDepartmentsTogetherOrNotAtAll) {
  // The trigger below needs the table to exist.
  ASSERT_TRUE(store.createDepartmentInfoTable());
  ASSERT_TRUE(store.saveDepartmentInfoList({department("d0", "旧", "0")}));
  ASSERT_TRUE(StoreTestHome::execRaw(ContactsSqlite::kFileName,
                                     "CREATE TRIGGER refuse_poison_dept BEFORE INSERT ON departmentInfoTable "
                                     "WHEN NEW.departmentId = 'poison' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  // The refused department comes second, after both persons and c1 were handed over. None of them
  // may stay, and d0 must still be there although new departments were meant to take its place.
  EXPECT_FALSE(store.addDirectory({listPerson("1", 1), listPerson("2", 2)}, {department("c1", "读书会", "0"),
                                                                              department("poison", "坏", "0")}));
  EXPECT_EQ(store.selectPersonInfoCount(), 0) << "no persons without their departments";
  ASSERT_TRUE(store.enumDepartmentInfoList());
  ASSERT_EQ(store.arrayDataOf<DepartmentInfo>().size(), 1u);
  EXPECT_EQ(store.arrayDataOf<DepartmentInfo>()[0]->departmentId, "d0") << "the old departments stay";

  // Departments are replaced, so d0 gives way to c1, while persons are only added. This is how
  // addDirectory differs from saveDirectory, which replaces both.
  ASSERT_TRUE(store.addDirectory({listPerson("1", 1), listPerson("2", 2)}, {department("c1", "读书会", "0")}));
  ASSERT_TRUE(store.enumPersonInfoList(ContactsSqlite::kOwnListPersons));
  EXPECT_EQ(uidsOf(store.arrayDataOf<PersonInfo>()), std::vector<std::string>{"2"});
  ASSERT_TRUE(store.enumDepartmentInfoList());
  ASSERT_EQ(store.arrayDataOf<DepartmentInfo>().size(), 1u);
  EXPECT_EQ(store.arrayDataOf<DepartmentInfo>()[0]->departmentId, "c1") << "in place of the old";

  // Two stored persons and one new one make 3. The empty department list leaves c1 alone, whereas
  // saveDirectory would be given the complete new state.
  ASSERT_TRUE(store.addDirectory({listPerson("3", 1)}, {}));
  EXPECT_EQ(store.selectPersonInfoCount(), 3) << "persons are added to the stored ones";
  ASSERT_TRUE(store.enumDepartmentInfoList());
  EXPECT_EQ(store.arrayDataOf<DepartmentInfo>().size(), 1u) << "no departments downloaded keeps the stored ones";
}

TEST_F(ContactsSqliteTest, TheBatchSaveSkipsAFailedRowAndStillAnswersTrue) {
  ASSERT_TRUE(StoreTestHome::execRaw(ContactsSqlite::kFileName,
                                     "CREATE TRIGGER refuse_bad BEFORE INSERT ON personInfoTable "
                                     "WHEN NEW.personId = 'bad' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  // True does not mean that each row was written: "bad" is lost without a sign, and the row after
  // it is still saved. Code that must know about a loss needs one of the directory saves.
  EXPECT_TRUE(store.savePersonInfoListV2({listPerson("1", 1), listPerson("bad", 1), listPerson("2", 1)}));
  EXPECT_EQ(count("SELECT count(*) FROM personInfoTable"), "2");
}

TEST_F(ContactsSqliteTest, DepartmentsAlreadyStoredAreSkippedAndChildrenFoundByParent) {
  // A department with an empty id is stored and listed, so three rows come back; only the search
  // leaves it out.
  ASSERT_TRUE(store.saveDepartmentInfoList(
      {department("1", "文学院", "0"), department("2", "中文系", "1"), department("", "无名", "0")}));
  ASSERT_TRUE(store.saveDepartmentInfoList({department("1", "改名", "0")}));
  ASSERT_TRUE(store.enumDepartmentInfoList());
  ASSERT_EQ(store.arrayDataOf<DepartmentInfo>().size(), 3u);
  EXPECT_EQ(store.arrayDataOf<DepartmentInfo>()[0]->departmentName, "文学院")
      << "a stored id is skipped even if renamed";
  EXPECT_EQ(store.arrayDataOf<DepartmentInfo>()[0]->memberCount, 1);
  // Looks up by parent: "1" gives the department whose pid is 1, not department 1 itself.
  ASSERT_TRUE(store.getDepartmentInfoListById("1"));
  ASSERT_EQ(store.arrayDataOf<DepartmentInfo>().size(), 1u);
  EXPECT_EQ(store.arrayDataOf<DepartmentInfo>()[0]->departmentName, "中文系");
  // The only name with this character belongs to the row without an id, so the result is empty
  // while the query itself still answers true.
  ASSERT_TRUE(store.searchDepartment("无"));
  EXPECT_TRUE(store.arrayDataOf<DepartmentInfo>().empty()) << "an empty id is left out";
  // Taken as a wildcard, "%" would return the named departments.
  ASSERT_TRUE(store.searchDepartment("%"));
  EXPECT_TRUE(store.arrayDataOf<DepartmentInfo>().empty()) << "a LIKE character is a plain character";
  ASSERT_TRUE(store.deleteDepartmentInfo("2"));
  ASSERT_TRUE(store.enumDepartmentInfoList());
  EXPECT_EQ(store.arrayDataOf<DepartmentInfo>().size(), 2u);
}

TEST_F(ContactsSqliteTest, TheSearchFindsListRowsByNamePhoneOrPinyinButNeverChatRows) {
  ASSERT_TRUE(store.savePersonInfoListV2({listPerson("1", 1, "张三"), listPerson("2", 2, "李四")}));
  // Writes a chat person whose name also begins with 张三; it must stay out of the results below.
  ASSERT_TRUE(store.insertIm_name("im9", "张三丰", "h", "n", "1", "1399", "e"));
  struct Case {
    const char* word;
    std::vector<std::string> uids;
  };
  // 张 is in the chat person's name too, yet only uid 1 comes back, and 丰, found in the chat row
  // alone, gives nothing. "1391" is the phone of uid 1. "angsan" matches the stored "zhang san",
  // so the blank in the pinyin is ignored and a match may start inside a syllable.
  for (const Case& c :
       {Case{"张", {"1"}}, Case{"1391", {"1"}}, Case{"angsan", {"1", "2"}}, Case{"zs", {"1", "2"}}, Case{"丰", {}}}) {
    ASSERT_TRUE(store.searchPerson(c.word));
    EXPECT_EQ(uidsOf(store.arrayDataOf<PersonInfo>()), c.uids) << c.word;
  }
  ASSERT_TRUE(store.searchPerson(""));
  EXPECT_EQ(store.arrayDataOf<PersonInfo>().size(), 2u) << "an empty word matches every list row";
  ASSERT_TRUE(store.searchPerson("李"));
  EXPECT_EQ(uidsOf(store.arrayDataOf<PersonInfo>()), std::vector<std::string>{"2"});
}

TEST_F(ContactsSqliteTest, AChatPersonWhoIsAListRowUpdatesItAndKeepsItsType) {
  ASSERT_TRUE(store.savePersonInfoListV2({listPerson("5", 2, "旧名")}));
  auto chat = std::make_shared<PersonInfo>();
  chat->uid = "5";
  chat->name = "新名";
  chat->headUrl = "h.png";
  chat->status = "1";
  auto fresh = std::make_shared<PersonInfo>();
  fresh->uid = "6";
  fresh->name = "聊天";
  // Uid 5 is already a list row and is updated; uid 6 is new and is inserted.
  ASSERT_TRUE(store.insertPersonInfos_chat({chat, fresh}));
  // Row 5 takes the new name and picture but keeps type 2; otherwise it would drop out of the
  // contacts lists. The new row gets type 0. In SQL, joining with NULL gives NULL, so "聊天//0" also
  // shows that the missing picture is stored as empty text.
  EXPECT_EQ(
      StoreTestHome::queryRaw(ContactsSqlite::kFileName,
                              "SELECT personName || '/' || personHeadUrl || '/' || usersType FROM personInfoTable "
                              "ORDER BY ID"),
      (std::vector<std::string>{"新名/h.png/2", "聊天//0"}));
  // Only the list row counts; the chat row of type 0 does not.
  EXPECT_EQ(store.selectPersonInfoCount(), 1);

  EXPECT_TRUE(store.insertIm_name("im7", "王五", "", "", "", "", ""));
  EXPECT_FALSE(store.insertIm_name("im7", "又一个", "", "", "", "", "")) << "a stored chat id writes nothing";
  ASSERT_TRUE(store.selectPersonInfo("im7"));
  EXPECT_EQ(store.arrayDataOf<PersonInfo>().front()->name, "王五");
  // Unlike searchPerson, which answers true with an empty result, this lookup answers false when
  // no row is found.
  EXPECT_FALSE(store.selectPersonInfo("nobody"));
  EXPECT_EQ(store.selectIm_userNameWithName("王五"), "im7");
  EXPECT_FALSE(store.selectIm_userNameWithName("无人"));
}

TEST_F(ContactsSqliteTest, SearchWordsKeepTenPerUserAndChannel) {
  // Words w1 to w11 are saved in order, so w1 is the one that falls out.
  for (int i = 1; i <= 11; ++i) ASSERT_TRUE(store.saveSearchRecord("w" + std::to_string(i), "u", 2));
  auto words = store.getSearchRecordWithChannelType(2, "u");
  ASSERT_EQ(words.size(), 10u);
  EXPECT_EQ(words.front(), "w11");
  EXPECT_EQ(words.back(), "w2") << "the 11th word drops the oldest";
  // w5 is still among the ten, so it moves to the front and no other word is dropped.
  ASSERT_TRUE(store.saveSearchRecord("w5", "u", 2));
  words = store.getSearchRecordWithChannelType(2, "u");
  EXPECT_EQ(words.size(), 10u);
  EXPECT_EQ(words.front(), "w5") << "a word again moves to the front";
  EXPECT_TRUE(store.getSearchRecordWithChannelType(2, "other").empty());

  // Channels 0 and 101 are refused both when saving and when reading.
  for (int64_t channel : {0, 101}) {
    EXPECT_FALSE(store.saveSearchRecord("x", "u", channel)) << channel;
    EXPECT_TRUE(store.getSearchRecordWithChannelType(channel, "u").empty()) << channel;
  }
  // An empty word and an empty user are refused as well.
  EXPECT_FALSE(store.saveSearchRecord("", "u", 2));
  EXPECT_FALSE(store.saveSearchRecord("x", "", 2));

  ASSERT_TRUE(store.saveSearchRecord("keep", "u", 13));
  EXPECT_TRUE(store.deleteSearchRecordWithChannelType(13, "u", "keep")) << "answers true ...";
  EXPECT_EQ(store.getSearchRecordWithChannelType(13, "u"), std::vector<std::string>{"keep"}) << "... and does nothing";
  // With a word given only that word goes, leaving 9 of the 10; without one, the call below clears
  // the channel for this user.
  EXPECT_TRUE(store.deleteSearchRecordWithChannelType(2, "u", "w5"));
  EXPECT_EQ(store.getSearchRecordWithChannelType(2, "u").size(), 9u);
  EXPECT_TRUE(store.deleteSearchRecordWithChannelType(2, "u"));
  EXPECT_TRUE(store.getSearchRecordWithChannelType(2, "u").empty());

  ASSERT_TRUE(store.savePersonInfoListV2({listPerson("1", 1)}));
  // Removes the stored person, but not the word saved for channel 13 above.
  ASSERT_TRUE(store.deleteAllContactsData());
  EXPECT_EQ(store.selectPersonInfoCount(), 0) << "an empty directory counts 0";
  EXPECT_EQ(store.getSearchRecordWithChannelType(13, "u"), std::vector<std::string>{"keep"})
      << "a logout keeps the search words";
}

TEST_F(ContactsSqliteTest, FailedStatementsKeepTheirAnswers) {
  // The file stays and only the person table goes, so the statements below fail while the database
  // still opens.
  ASSERT_TRUE(store.dropPersonInfoTable());
  // The fallback of 10 looks like a real count, so a caller cannot tell a failed statement from
  // ten stored persons by this number.
  EXPECT_EQ(store.selectPersonInfoCount(), ContactsSqlite::kCountWhenUnprepared) << "a failed count answers 10";
  // The batch save answers true even now, as it does for a single refused row, while the chat
  // insert below reports the failure.
  EXPECT_TRUE(store.savePersonInfoListV2({listPerson("1", 1)}));
  EXPECT_FALSE(store.insertPersonInfos_chat({listPerson("1", 0)}));

  // No file is created for this store. The count is 0 here and not the 10 of a failed statement,
  // and the writing calls answer false.
  ContactsSqlite missing("Missing.sqlite3");
  EXPECT_EQ(missing.selectPersonInfoCount(), 0) << "no file counts 0";
  EXPECT_FALSE(missing.saveDepartmentInfoList({department("1", "a", "0")}));
  EXPECT_FALSE(missing.deleteSearchRecordWithChannelType(2, "u"));
  EXPECT_TRUE(missing.getSearchRecordWithChannelType(2, "u").empty());
  EXPECT_FALSE(missing.insertIm_name("im", "", "", "", "", "", ""));
}

}  // namespace contacts_sqlite_test
