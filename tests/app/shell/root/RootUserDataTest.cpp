/*
 * Covers the user data handled around the root screen: refreshing joined groups and contacts,
 * placing a book's note file, and moving an older account's favourites and notes to a new user id.
 * Refreshes run against a fake service and need settle() before their results can be read. The
 * move is started by a notification and checked with no wait, so it has to be finished when the
 * post returns. Results are read from the stored defaults, database tables, files and recorded
 * requests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/account/screens/UserLogout.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/resource/data/store/rssFavoriteSqilite.h"
#include "app/group/data/GroupAPI.h"
#include "app/pagebook/data/records/BookFolders.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/shell/root/RootUserData.h"
#include "platform/core/NSFileManager.h"
#include "tests/app/shell/root/RootTabbarFixture.h"

namespace {

// Entries that share a uid but differ in name let a test see which of them was kept.
std::shared_ptr<PersonInfo> rootUserDataPerson(const std::string& uid, const std::string& name) {
  auto person = std::make_shared<PersonInfo>();
  person->uid = uid;
  person->name = name;
  return person;
}

// Keeps the order, so a comparison checks the sequence as well as the choice among duplicates.
std::vector<std::string> rootUserDataNames(const std::vector<std::shared_ptr<PersonInfo>>& persons) {
  std::vector<std::string> names;
  for (const auto& person : persons) names.push_back(person->name);
  return names;
}

class RootUserDataTest : public RootTabbarFixture {
 protected:
  // A missing stamp and an empty one both read as "".
  static std::string groupStamp() {
    return defaults().stringForKey(UserLogout::kGroupOpenTimeKey).value_or("");
  }
  // Replaces the earlier answer, so a test can change the user's groups between two refreshes.
  void serveGroups(const Json& list) {
    service->onJson(GroupAPI::kMyJoinCircles, Json{{"result", true}, {"data", {{"list", list}}}});
  }
  // A shelf book with its note file for `uid` in its folder.
  static book_info shelvedBookWithNotes(const std::string& fvid, int32_t status, const std::string& uid) {
    book_info book;
    book.m_fvid = fvid;
    book.m_file_dir = fvid;  // the shelf keeps a book in the folder of its id
    book.m_n_status = status;
    fvBookSQLite().addBookWithInfor(book);
    // Without a valid path no file is written. The folder is created first because an ofstream
    // does not create missing directories.
    if (const auto path = RootUserData::noteFilePathWithInfo(book, uid)) {
      std::filesystem::create_directories(std::filesystem::path(*path).parent_path());
      std::ofstream(*path) << "<notes/>";
    }
    return book;
  }
  // A book that yields no path counts as having no file.
  static bool exists(const std::optional<std::string>& path) { return path && std::filesystem::exists(*path); }
};

// Lists are taken in the order inner, owner, other, and the first entry of a uid stays. In the
// third case owner b shuts out other b and inner a shuts out other a, which leaves inner-a,
// owner-b and other-c.
TEST_F(RootUserDataTest, EachPersonIsStoredOnceAndTheInnerEntryWins) {
  struct Case {
    const char* what;
    std::vector<std::shared_ptr<PersonInfo>> inner, owner, other;
    std::vector<std::string> stored;
  };
  const std::vector<Case> cases = {
      {"an owner entry of an inner person", {rootUserDataPerson("a", "inner-a")},
       {rootUserDataPerson("a", "owner-a"), rootUserDataPerson("b", "owner-b")}, {}, {"inner-a", "owner-b"}},
      {"two owner entries of one inner person", {rootUserDataPerson("a", "inner-a")},
       {rootUserDataPerson("a", "owner-a1"), rootUserDataPerson("a", "owner-a2")}, {}, {"inner-a"}},
      {"other entries of inner and owner persons", {rootUserDataPerson("a", "inner-a")},
       {rootUserDataPerson("b", "owner-b")},
       {rootUserDataPerson("b", "other-b"), rootUserDataPerson("a", "other-a"), rootUserDataPerson("c", "other-c")},
       {"inner-a", "owner-b", "other-c"}},
      {"nothing at all", {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rootUserDataNames(RootUserData::personsStoredOnce(c.inner, c.owner, c.other)), c.stored) << c.what;
  }
}

TEST_F(RootUserDataTest, TheFirstFoundGroupsAreStampedOnceAndAnEmptyListLeavesNoStamp) {
  start();
  signIn();
  serveGroups(Json::array());
  RootUserData::toRefreshGroupTabImage();
  settle();
  // Shows that the refresh did ask; otherwise the missing stamp would say nothing about empty
  // lists.
  ASSERT_FALSE(service->requestsTo(GroupAPI::kMyJoinCircles).empty());
  EXPECT_EQ(groupStamp(), "") << "no groups, no time stamp";

  serveGroups(Json::array({{{"id", 5}, {"name", "读书会"}}}));
  RootUserData::toRefreshGroupTabImage();
  settle();
  const std::string first = groupStamp();
  EXPECT_FALSE(first.empty());
  // A value no clock would give replaces the real stamp, since two stamps taken close together
  // might not be told apart.
  defaults().setString("123", UserLogout::kGroupOpenTimeKey);
  RootUserData::toRefreshGroupTabImage();
  settle();
  EXPECT_EQ(groupStamp(), "123") << "a stamp stays until a logout clears it";
}

// The user set here is not logged in, so the refresh must ask for neither groups nor contacts.
TEST_F(RootUserDataTest, AGuestAsksForNothing) {
  start();
  becomeUser([](User_Infor&) {});
  RootUserData::toRefreshGroupTabImage();
  // Time passes although nothing is expected, so that a late request would still be caught.
  settle();
  EXPECT_TRUE(service->requestsTo(GroupAPI::kMyJoinCircles).empty());
  EXPECT_TRUE(service->requestsTo("/apis/roster/getUsers").empty());
}

// The three lists name p1 and p2 twice each, and the cache must end with 2 persons. The second
// refresh finds those rows and sends no further request for persons.
TEST_F(RootUserDataTest, AnEmptyContactsCacheIsFilledOnceWithEachPersonOnce) {
  start();
  signIn();
  serveGroups(Json::array());
  service->onJson("/apis/roster/getUsers",
                  Json{{"result", true},
                       {"msg",
                        {{"innerUsers", Json::array({{{"uid", "p1"}, {"name", "内部"}}})},
                         {"ownerUsers", Json::array({{{"uid", "p1"}, {"name", "自建"}}, {{"uid", "p2"}, {"name", "乙"}}})},
                         {"otherUsers", Json::array({{{"uid", "p2"}, {"name", "其他"}}})}}}});
  service->onJson("/apis/roster/getDepts",
                  Json{{"result", 1}, {"msg", Json::array({{{"id", "d1"}, {"name", "教务处"}}})}});
  // Only an empty cache is filled, so it is emptied right before the refresh under test.
  ContactsSqlite().deleteAllContactsData();
  RootUserData::toRefreshGroupTabImage();
  settle();
  // Kept for the comparison at the end, where a second refresh must leave the number unchanged.
  const auto askedForPersons = service->requestsTo("/apis/roster/getUsers").size();
  ASSERT_EQ(askedForPersons, 1u);
  EXPECT_EQ(ContactsSqlite().selectPersonInfoCount(), 2);
  EXPECT_EQ(service->requestsTo("/apis/roster/getDepts").size(), 2u) << "the unit's and the own-made lists";

  RootUserData::toRefreshGroupTabImage();
  settle();
  EXPECT_EQ(service->requestsTo("/apis/roster/getUsers").size(), askedForPersons) << "a filled cache is kept";
}

// Only m_n_status separates the two books: -1 is an imported one, 1 a downloaded one. The file
// name joins book id and user id, so b1 and 9_li in folder dir give dir/b1_9_li.ann under either
// working folder.
TEST_F(RootUserDataTest, AnImportedBooksNotesLieInDocumentsAndOthersInThePrivateFolder) {
  book_info imported;
  imported.m_fvid = "b1";
  imported.m_file_dir = "dir";
  imported.m_n_status = -1;
  book_info downloaded = imported;
  downloaded.m_n_status = 1;
  const auto importedPath = RootUserData::noteFilePathWithInfo(imported, "9_li");
  const auto downloadedPath = RootUserData::noteFilePathWithInfo(downloaded, "9_li");
  ASSERT_TRUE(importedPath && downloadedPath);
  EXPECT_EQ(*importedPath, BookFolders::workingFolder(imported) + "/dir/b1_9_li.ann");
  EXPECT_NE(downloadedPath->find("/private_document/dir/b1_9_li.ann"), std::string::npos);
  EXPECT_NE(BookFolders::workingFolder(imported), BookFolders::workingFolder(downloaded));

  // Each bad value is tried as id and as folder while the other field stays valid, so a check on
  // one field cannot hide a missing check on the other.
  for (const char* bad : {"..", "", "a/b"}) {
    book_info book = downloaded;
    book.m_fvid = bad;
    EXPECT_FALSE(RootUserData::noteFilePathWithInfo(book, "u")) << "id " << bad;
    // Starts again from the valid book, or the bad id would cause this refusal too.
    book = downloaded;
    book.m_file_dir = bad;
    EXPECT_FALSE(RootUserData::noteFilePathWithInfo(book, "u")) << "folder " << bad;
  }
}

// The older account goes by two names: its favourites table is named after "li", its note files
// after "9_li". Both end up under "u-new".
TEST_F(RootUserDataTest, AnOlderAccountsFavouritesAndNotesMoveOnce) {
  start();
  rssFavoriteSqilite favourites;
  favourites.createRssSqlite();
  const std::string older = rssSqlite::favoriteTableNameOf("li");
  ASSERT_TRUE(favourites.exec_sql("CREATE TABLE \"" + older + "\" (newsID VARCHAR PRIMARY KEY, owner TEXT)"));
  ASSERT_TRUE(favourites.exec_sql("INSERT INTO \"" + older + "\" VALUES ('n1', 'li'), ('n2', 'li')"));
  const book_info moved = shelvedBookWithNotes("b1", 1, "9_li");
  const book_info imported = shelvedBookWithNotes("b2", -1, "9_li");
  // This book's id gives no note path. It stands on the shelf beside the other two and must not
  // keep their notes from moving.
  book_info climbing;
  climbing.m_fvid = "..";
  climbing.m_file_dir = "dir-b3";
  fvBookSQLite().addBookWithInfor(climbing);

  const Json carryOver{{"oldUID", "9_li"}, {"newUID", "u-new"}, {"opacAccount", "li"}, {"description", "旧账号"}};
  center().postNotificationName(RootTabbarViewController::kUpdateUserDataWhenAppGetToVersion7, nullptr, carryOver);
  const std::string newer = rssSqlite::favoriteTableNameOf("u-new");
  EXPECT_FALSE(favourites.hasTable(older));
  ASSERT_TRUE(favourites.hasTable(newer));
  // Renaming the table is not enough: the owner column of n1 and n2 has to change as well, which
  // gives the 2.
  EXPECT_EQ(favourites.countInTable("SELECT COUNT(*) FROM \"" + newer + "\" WHERE owner = ?", {std::string("u-new")}), 2);
  // Both places for notes are covered, and the old file has to be gone, so a copy would not do.
  for (const book_info& book : {moved, imported}) {
    EXPECT_FALSE(exists(RootUserData::noteFilePathWithInfo(book, "9_li"))) << book.m_fvid;
    EXPECT_TRUE(exists(RootUserData::noteFilePathWithInfo(book, "u-new"))) << book.m_fvid;
  }

  // A second notice finds nothing to move and changes nothing.
  ASSERT_TRUE(favourites.exec_sql("INSERT INTO \"" + newer + "\" VALUES ('n3', 'u-new')"));
  // n3 was added to the new table after the move, so a count of 3 shows that the repeated notice
  // neither replaced the table nor dropped a row.
  center().postNotificationName(RootTabbarViewController::kUpdateUserDataWhenAppGetToVersion7, nullptr, carryOver);
  EXPECT_EQ(favourites.countInTable("SELECT COUNT(*) FROM \"" + newer + "\""), 3);
  EXPECT_TRUE(exists(RootUserData::noteFilePathWithInfo(moved, "u-new")));
}

// The three payloads have an empty new id, no account name, and a plain string instead of an
// object.
TEST_F(RootUserDataTest, AnIncompleteCarryOverDoesNothing) {
  start();
  rssFavoriteSqilite favourites;
  favourites.createRssSqlite();
  const std::string older = rssSqlite::favoriteTableNameOf("li");
  ASSERT_TRUE(favourites.exec_sql("CREATE TABLE \"" + older + "\" (newsID VARCHAR PRIMARY KEY, owner TEXT)"));
  for (const Json& info : {Json{{"oldUID", "9_li"}, {"newUID", ""}, {"opacAccount", "li"}},
                           Json{{"oldUID", "9_li"}, {"newUID", "u-new"}}, Json("9_li")}) {
    // The posts share one older table; as long as it is still there, nothing has been moved.
    center().postNotificationName(RootTabbarViewController::kUpdateUserDataWhenAppGetToVersion7, nullptr, info);
    EXPECT_TRUE(favourites.hasTable(older)) << info.dump();
  }
}

}  // namespace
