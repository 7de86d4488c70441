/*
 * Checks which departments and persons a contacts list shows and when the stored directory is good
 * enough to show. checkDeptLevel and listedPersons are fed hand-made lists, and their results are
 * compared as id lists, so order and duplicates count too. The cache test works on a store inside
 * StoreTestHome: it saves, calls waitForCacheWrites so that the writes are finished, and only then
 * reads the cache back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/contacts/data/ContactsDirectory.h"
#include "app/contacts/data/ContactsDirectoryLoad.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "tests/app/foundation/StoreTestHome.h"

namespace contacts_directory_load_test {

// The default pid "0" stands for a department without a parent; a sub-department names its
// parent's id there.
std::shared_ptr<DepartmentInfo> loadDepartment(const std::string& id, const std::string& level, int64_t custom,
                                               const std::string& pid = "0") {
  auto department = std::make_shared<DepartmentInfo>();
  department->departmentId = id;
  department->departmentName = "部门" + id;
  department->level = level;
  department->custom = custom;
  department->pid = pid;
  return department;
}

std::shared_ptr<PersonInfo> loadPerson(const std::string& uid, int64_t userType) {
  auto person = std::make_shared<PersonInfo>();
  person->uid = uid;
  person->name = "name" + uid;
  person->userType = userType;
  person->puid = "p" + uid;
  return person;
}

// Putting the flag into the id lets a single comparison check the selection, the order and
// hasSubDept together.
std::vector<std::string> idsOf(const ContactsDirectoryLoad::Departments& departments) {
  std::vector<std::string> ids;
  for (const auto& department : departments) ids.push_back(department->departmentId + (department->hasSubDept ? "+" : ""));
  return ids;
}

TEST(ContactsDirectoryLoad, TheShownTopDepartmentsAreOfLevelOneAndKnowTheirSubDepartments) {
  // u1 has the child u1a, which has the child u1b; own has the child own-a; u2 has none. So u1a
  // has a sub-department as well, but at level 2 it must not be listed.
  const ContactsDirectoryLoad::Departments all = {
      loadDepartment("u1", "1", 0),       loadDepartment("u2", "1", 0), loadDepartment("u1a", "2", 0, "u1"),
      loadDepartment("own", "1", 1),      loadDepartment("own-a", "2", 1, "own"),
      loadDepartment("u1b", "3", 0, "u1a"),
  };
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    bool (*shown)(const DepartmentInfo&);
    std::vector<std::string> expected;  // "+": has a sub-department
  };
  const std::vector<Case> cases = {
      {"the unit's", [](const DepartmentInfo& d) { return d.custom == 0; }, {"u1+", "u2"}},
      {"the own-made", [](const DepartmentInfo& d) { return d.custom == 1; }, {"own+"}},
      {"all", [](const DepartmentInfo&) { return true; }, {"u1+", "u2", "own+"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(idsOf(ContactsDirectoryLoad::checkDeptLevel(all, c.shown)), c.expected);
  }
  EXPECT_TRUE(ContactsDirectoryLoad::checkDeptLevel({}, [](const DepartmentInfo&) { return true; }).empty());
}

TEST(ContactsDirectoryLoad, TheCacheCountsOnlyWithAPersonOfTheListsKind) {
  StoreTestHome home;
  ContactsSqlite store;
  ASSERT_TRUE(store.createContactsSqlite());
  ASSERT_TRUE(store.createPersonInfoTable());
  ASSERT_TRUE(store.createDepartmentInfoTable());
  EXPECT_FALSE(ContactsDirectoryLoad::readCache(ContactsSqlite::kUnitPersons)) << "nothing stored";

  // Stores one person of type 2 next to a department with custom 0. The unit list must still
  // report no cache, since the departments alone do not count and the person is of the other kind.
  ContactsDirectoryLoad::saveDataToSqlite({loadPerson("7", 2)}, {loadDepartment("u1", "1", 0)});
  ContactsDirectoryLoad::waitForCacheWrites();
  EXPECT_FALSE(ContactsDirectoryLoad::readCache(ContactsSqlite::kUnitPersons)) << "an own-made list's person only";
  const auto own = ContactsDirectoryLoad::readCache(ContactsSqlite::kOwnListPersons);
  ASSERT_TRUE(own);
  ASSERT_EQ(own->persons.size(), 1u);
  EXPECT_EQ(own->persons[0]->uid, "7");
  // Departments are not filtered by the kind asked for: u1 has custom 0 and still arrives with the
  // own-made list.
  EXPECT_EQ(idsOf(own->departments), std::vector<std::string>{"u1"}) << "the departments come along";

  // A later directory replaces the stored one.
  ContactsDirectoryLoad::saveDataToSqlite({loadPerson("1", 1)}, {});
  ContactsDirectoryLoad::waitForCacheWrites();
  const auto unit = ContactsDirectoryLoad::readCache(ContactsSqlite::kUnitPersons);
  ASSERT_TRUE(unit);
  EXPECT_EQ(unit->persons[0]->uid, "1");
  // An empty department list replaces the stored one too, so u1 is gone along with person 7.
  EXPECT_TRUE(unit->departments.empty());
  EXPECT_FALSE(ContactsDirectoryLoad::readCache(ContactsSqlite::kOwnListPersons));
}

// Keeps order and duplicates, so a person listed twice makes the comparison fail.
std::vector<std::string> uidsOf(const ContactsDirectory::Persons& persons) {
  std::vector<std::string> uids;
  for (const auto& person : persons) uids.push_back(person->uid);
  return uids;
}

// One uid in two categories: "2" is inner and owner, "3" owner and other, "4" inner
// and other; each list shows its own categories, the whole book each uid once.
TEST(ContactsDirectory, EachListKindShowsItsCategoriesAndTheWholeBookEachUidOnce) {
  ContactsDirectory load;
  load.inner = ContactsDirectory::Persons{loadPerson("1", 1), loadPerson("2", 1), loadPerson("4", 1)};
  load.owner = ContactsDirectory::Persons{loadPerson("2", 2), loadPerson("3", 2)};
  load.other = ContactsDirectory::Persons{loadPerson("3", 3), loadPerson("4", 3), loadPerson("5", 3)};
  // Kind 2 shows inner alone. Kind 3 joins owner (2, 3) and other (3, 4, 5) and drops the second
  // 3. Kind 100 takes inner (1, 2, 4), then only 3 from owner and only 5 from other, because the
  // first sighting of a uid decides its place.
  const struct {
    uint64_t kind;
    std::vector<std::string> uids;
  } cases[] = {
      {2, {"1", "2", "4"}},
      {3, {"2", "3", "4", "5"}},
      {100, {"1", "2", "4", "3", "5"}},
  };
  for (const auto& c : cases) {
    const auto persons = load.listedPersons(c.kind);
    ASSERT_TRUE(persons) << c.kind;
    EXPECT_EQ(uidsOf(*persons), c.uids) << c.kind;
  }
}

// Nothing to show keeps what the list shows; a list kind without members of its own
// shows none once another category brought some.
TEST(ContactsDirectory, NoMembersLeftToShowIsNothing) {
  // The categories are left unset here, which means no reply; that differs from the empty lists
  // set below, though both give no result.
  ContactsDirectory failed;
  EXPECT_FALSE(failed.listedPersons(100)) << "every request failed";
  ContactsDirectory empty;
  // All three categories answered, each with nobody in it.
  empty.inner = empty.owner = empty.other = ContactsDirectory::Persons{};
  EXPECT_FALSE(empty.listedPersons(3));
  ContactsDirectory ownOnly;
  ownOnly.owner = ContactsDirectory::Persons{loadPerson("7", 2)};
  // The result holds a value although its list is empty: owner has a person, so the directory did
  // load and the unit list has to be shown as empty. A caller must therefore tell no value from an
  // empty list.
  const auto unit = ownOnly.listedPersons(2);
  ASSERT_TRUE(unit);
  EXPECT_TRUE(unit->empty());
}

}  // namespace contacts_directory_load_test
