// The contacts search's two sources, as its worker runs them:
// - the cache: the persons and departments of a 20,000-person directory that hold a
//   word, against one plain SQLite connection running the same two statements;
// - a handed-over list of 20,000 persons matched with letter case and diacritics
//   ignored, against a plain ICU test (NFD, marks dropped, case folded, substring).
// The cache lives in $QM_BENCH_DIR (default /dev/shm, a tmpfs).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/addressbook/screens/SearchContactsViewController.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "platform/core/AppHome.h"

namespace {

// Both directory sizes are multiples of 100, the cycle of the i % 100 suffixes below, so the
// matching share is exact: 11 suffixes in 100 (7 and 70 to 79) contain the 7 right after "an".
// That gives 2,200 persons.
constexpr int kContactsSearchPersons = 20000;
// The same share of 400 gives 44 matching departments.
constexpr int kContactsSearchDepartments = 400;
// In about one name in ten, and in a tenth of the departments.
constexpr const char* kContactsSearchWord = "an7";
// The handed-over list's word: upper case against lower-case pinyin, an accent
// against plain letters in the e-mail addresses.
constexpr const char* kContactsSearchListWord = "ZHÁNG AN7";

// An unset and an empty variable both fall through to the default. A chosen folder must already
// exist, because mkdtemp() creates just the last path component.
std::string contactsSearchFolder() {
  const char* chosen = getenv("QM_BENCH_DIR");
  if (chosen && *chosen) return chosen;
  return std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
}

// The list is built on the first call and kept until the program ends. The benchmarks share the
// same records through it, so a change to one record would show in the later runs.
const std::vector<std::shared_ptr<PersonInfo>>& contactsSearchPersons() {
  static const auto persons = [] {
    std::vector<std::shared_ptr<PersonInfo>> list;
    for (int i = 0; i < kContactsSearchPersons; ++i) {
      auto person = std::make_shared<PersonInfo>();
      // The ids run from 910000 to 929999 without a repeat. The reference query groups by
      // personId, so repeated ids would shrink its result.
      person->uid = std::to_string(910000 + i);
      person->im_username = "im" + person->uid;
      // Neither form of name contains "an7" (i = 7 gives "person7"), so a person is matched
      // through the pinyin.
      person->name = (i % 3 == 0 ? "张安" : "person") + std::to_string(i);
      person->mphone = "139" + std::to_string(10000000 + i);
      person->email = "p" + person->uid + "@unit.test";
      // i = 7 gives "zhang an7" and i = 170 gives "zhang an70". The cache query removes the space
      // before comparing, while the list's word has the space in the same place.
      person->pinyin = "zhang an" + std::to_string(i % 100);
      person->simPin = "za";
      person->fid = "20001";
      // Both values are above zero, as the query's usersType > 0 demands; a zero would hide the
      // person from the cache search.
      person->userType = i % 5 == 0 ? 2 : 1;
      person->schoolName = "青川大学";
      person->puid = "p" + person->uid;
      list.push_back(std::move(person));
    }
    return list;
  }();
  return persons;
}

// Built once and shared, like the persons.
const std::vector<std::shared_ptr<DepartmentInfo>>& contactsSearchDepartments() {
  static const auto departments = [] {
    std::vector<std::shared_ptr<DepartmentInfo>> list;
    for (int i = 0; i < kContactsSearchDepartments; ++i) {
      auto department = std::make_shared<DepartmentInfo>();
      department->departmentId = std::to_string(30000 + i);
      // "学院an7" and "学院an70" to "学院an79" match, and each of these names comes four times under
      // different ids.
      department->departmentName = "学院an" + std::to_string(i % 100);
      department->level = "1";
      department->fid = "20001";
      list.push_back(std::move(department));
    }
    return list;
  }();
  return departments;
}

// One cache, filled once, for both sides.
void useContactsSearchCache() {
  // The library may call a benchmark function several times while it settles the iteration count.
  // The kept path makes later calls skip the filling.
  static std::string root;
  if (root.empty()) {
    // mkdtemp() writes the final name over the six X characters, so it needs a mutable buffer and
    // not a literal.
    std::string pattern = contactsSearchFolder() + "/qm-bench-contacts-search-XXXXXX";
    root = mkdtemp(pattern.data());
    // The home is set before storeFolder() is asked and before the store is made, and the tables
    // are created before the directory is saved into them. Keep this order.
    AppHome::use(root);
    std::filesystem::create_directories(sqliteObject::storeFolder());
    ContactsSqlite store;
    store.createContactsSqlite();
    store.createPersonInfoTable();
    store.createDepartmentInfoTable();
    store.saveDirectory(contactsSearchPersons(), contactsSearchDepartments());
  }
  // Repeated on each call, since other benchmarks in the same program can select a home of their
  // own in between.
  AppHome::use(root);
}

// The cache is filled before the loop, so the cost of building it stays out of the measured time.
void BM_ContactsSearchCache_ours(benchmark::State& state) {
  useContactsSearchCache();
  for (auto _ : state) {
    // Fresh containers in each round keep one search's results from adding to the next.
    SearchContactsViewController::Persons persons;
    SearchContactsViewController::Departments departments;
    SearchContactsViewController::searchCache(kContactsSearchWord, persons, departments);
    benchmark::DoNotOptimize(persons.size() + departments.size());
  }
}
// Real time counts waiting and work on other threads, which the CPU time of the calling thread
// would miss.
BENCHMARK(BM_ContactsSearchCache_ours)->Name("contacts_search/ours_cache")->UseRealTime()->Unit(benchmark::kMillisecond);

// A NULL column becomes an empty string. The text is copied because SQLite's pointer is valid just
// until the next step, conversion or finalize on that statement.
std::string contactsSearchColumnText(sqlite3_stmt* row, int column) {
  const auto* text = sqlite3_column_text(row, column);
  return text ? reinterpret_cast<const char*>(text) : std::string();
}

// The same two statements on one connection opened per search, as the screen's
// store does, each row read into a record.
void BM_ContactsSearchCache_reference(benchmark::State& state) {
  useContactsSearchCache();
  const std::string path = sqliteObject::storeFolder() + "/" + ContactsSqlite::kFileName;
  // The word has no %, _ or backslash, so it can go into the LIKE pattern "%an7%" without
  // escaping.
  const std::string pattern = std::string("%") + kContactsSearchWord + "%";
  for (auto _ : state) {
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a wrong path is an error and does not leave a new empty database
    // behind.
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, sqliteObject::kBusyTimeoutMs);
    sqlite3_stmt* query = nullptr;
    // The inner SELECT keeps the lowest matching ID for each personId, so a person stored twice
    // comes back once. ?1 stands in four places and is bound once. ORDER BY ID returns the rows in
    // table order.
    sqlite3_prepare_v2(
        db,
        "SELECT personId, personIm_username, personName, personMphone, personEmail, personPinyin, personSimPin, "
        "personHeadUrl, personFid, personPpfid, personRzfid, personSex, personRights, personType, personStatus, "
        "personNick, usersType, schoolName, puid FROM personInfoTable WHERE ID IN (SELECT MIN(ID) FROM "
        "personInfoTable WHERE usersType > 0 AND personId != '' AND (personName LIKE ?1 ESCAPE '\\' OR personMphone "
        "LIKE ?1 ESCAPE '\\' OR replace(personPinyin, ' ', '') LIKE ?1 ESCAPE '\\' OR personSimPin LIKE ?1 ESCAPE "
        "'\\') GROUP BY personId) ORDER BY ID",
        -1, &query, nullptr);
    sqlite3_bind_text(query, 1, pattern.c_str(), -1, SQLITE_TRANSIENT);
    std::vector<std::shared_ptr<PersonInfo>> persons;
    while (sqlite3_step(query) == SQLITE_ROW) {
      auto person = std::make_shared<PersonInfo>();
      // The order must follow the first 16 columns of the SELECT, 0 to 15; the three columns after
      // them are read by number below.
      std::string* fields[] = {&person->uid,    &person->im_username, &person->name,   &person->mphone,
                               &person->email,  &person->pinyin,      &person->simPin, &person->headUrl,
                               &person->fid,    &person->ppfid,       &person->rzfid,  &person->sex,
                               &person->rights, &person->type,        &person->status, &person->nick};
      int column = 0;
      for (std::string* field : fields) *field = contactsSearchColumnText(query, column++);
      person->userType = sqlite3_column_int64(query, 16);
      person->schoolName = contactsSearchColumnText(query, 17);
      person->puid = contactsSearchColumnText(query, 18);
      if (!person->uid.empty()) persons.push_back(std::move(person));
    }
    // The statement is finalized before its pointer is reused for the second query, which runs on
    // the same connection.
    sqlite3_finalize(query);
    sqlite3_prepare_v2(db,
                       "SELECT departmentId, departmentName, departmentCode, departmentLevel, departmentPid, "
                       "departmentFid, departmentCategory, departmentCustom, departmentCreatorId, hasSubDept, "
                       "memberCount FROM departmentInfoTable WHERE departmentName LIKE ? ESCAPE '\\' AND "
                       "departmentId != '' ORDER BY ID",
                       -1, &query, nullptr);
    sqlite3_bind_text(query, 1, pattern.c_str(), -1, SQLITE_TRANSIENT);
    std::vector<std::shared_ptr<DepartmentInfo>> departments;
    while (sqlite3_step(query) == SQLITE_ROW) {
      auto department = std::make_shared<DepartmentInfo>();
      // These seven take columns 0 to 6. The others need a conversion or a NULL check and are read
      // by number.
      std::string* fields[] = {&department->departmentId, &department->departmentName, &department->code,
                               &department->level,        &department->pid,            &department->fid,
                               &department->category};
      int column = 0;
      for (std::string* field : fields) *field = contactsSearchColumnText(query, column++);
      department->custom = sqlite3_column_int64(query, 7);
      department->creatorId = contactsSearchColumnText(query, 8);
      department->hasSubDept = sqlite3_column_int64(query, 9) != 0;
      // sqlite3_column_int64() turns NULL into 0, so the type is checked first and an unknown
      // count leaves the member at its initial value.
      if (sqlite3_column_type(query, 10) != SQLITE_NULL) department->memberCount = sqlite3_column_int64(query, 10);
      departments.push_back(std::move(department));
    }
    sqlite3_finalize(query);
    // Both statements are finalized by now; sqlite3_close() refuses to close a connection that
    // still has open ones.
    sqlite3_close(db);
    benchmark::DoNotOptimize(persons.size() + departments.size());
  }
}
BENCHMARK(BM_ContactsSearchCache_reference)
    ->Name("contacts_search/reference_cache")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_ContactsSearchList_ours(benchmark::State& state) {
  // Fetched ahead of the loop, so that building the list is not timed.
  const auto& persons = contactsSearchPersons();
  for (auto _ : state)
    benchmark::DoNotOptimize(SearchContactsViewController::matchesIn(persons, kContactsSearchListWord).size());
}
BENCHMARK(BM_ContactsSearchList_ours)->Name("contacts_search/ours_list")->UseRealTime()->Unit(benchmark::kMillisecond);

// The plain ICU form of the same test: decompose, drop the non-spacing marks, fold
// the case, then look for the folded word in each folded field.
icu::UnicodeString contactsSearchFolded(const std::string& text) {
  // ICU calls do nothing when the status they receive already holds a failure, so it has to start
  // as U_ZERO_ERROR.
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  // NFD splits "Á" into "A" and a combining acute accent, which makes the accent a character of
  // its own that the loop can drop.
  const icu::UnicodeString decomposed = nfd->normalize(icu::UnicodeString::fromUTF8(text), status);
  icu::UnicodeString stripped;
  // The index counts UTF-16 units but moves by whole code points: U16_LENGTH is 2 for a character
  // outside the basic plane and 1 otherwise.
  for (int32_t i = 0; i < decomposed.length();) {
    const UChar32 c = decomposed.char32At(i);
    if (u_charType(c) != U_NON_SPACING_MARK) stripped.append(c);
    i += U16_LENGTH(c);
  }
  // "ZHÁNG AN7" ends up as "zhang an7".
  return stripped.foldCase();
}

void BM_ContactsSearchList_reference(benchmark::State& state) {
  const auto& persons = contactsSearchPersons();
  for (auto _ : state) {
    // Folded inside the loop, as part of the cost of one search, but once for all the persons.
    const icu::UnicodeString word = contactsSearchFolded(kContactsSearchListWord);
    std::vector<std::shared_ptr<PersonInfo>> found;
    for (const auto& person : persons) {
      for (const std::string* field :
           {&person->name, &person->mphone, &person->email, &person->pinyin, &person->simPin}) {
        // indexOf() gives -1 when the word is absent and 0 for a match at the start, as in "zhang
        // an70", hence the test for >= 0.
        if (!field->empty() && contactsSearchFolded(*field).indexOf(word) >= 0) {
          found.push_back(person->copy());
          // Leaving at the first matching field keeps a person from being added twice.
          break;
        }
      }
    }
    benchmark::DoNotOptimize(found.size());
  }
}
BENCHMARK(BM_ContactsSearchList_reference)
    ->Name("contacts_search/reference_list")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
