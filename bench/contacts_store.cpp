// The contacts cache with a whole directory of 20,000 persons: saving it (one
// transaction, one prepared insert) and searching it by a word, against one plain
// SQLite connection running the same statements. The files live in $QM_BENCH_DIR
// (default /dev/shm, a tmpfs; point it at a disk folder to measure with real syncs).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "platform/core/AppHome.h"

namespace {

// The number of rows per round, also used to turn iterations into persons per second.
constexpr int kContactsBenchPersons = 20000;
// A word in about one name in ten.
constexpr const char* kContactsBenchWord = "an7";

// An empty variable counts as unset. The preferred default is in memory, which keeps disk speed
// out of the figures; /tmp serves where /dev/shm is missing.
std::string contactsBenchFolder() {
  const char* chosen = getenv("QM_BENCH_DIR");
  if (chosen && *chosen) return chosen;
  return std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
}

void useContactsBenchHome() {
  // Empty until the first call has made the folder and the table. Later calls reuse both, along
  // with whatever rows the previous benchmark left there.
  static std::string root;
  if (root.empty()) {
    std::string pattern = contactsBenchFolder() + "/qm-bench-contacts-XXXXXX";
    root = mkdtemp(pattern.data());
    // The home must be in place before the store folder is asked for and the store is made.
    AppHome::use(root);
    std::filesystem::create_directories(sqliteObject::storeFolder());
    ContactsSqlite store;
    store.createContactsSqlite();
    store.createPersonInfoTable();
  }
  // Selected again on each call, because another benchmark may have switched the home since.
  AppHome::use(root);
}

// Made once and shared by the saving and searching benchmarks, outside their timed loops. The ids
// run from 810000 to 829999 without a repeat.
const std::vector<std::shared_ptr<PersonInfo>>& directoryPersons() {
  static const auto persons = [] {
    std::vector<std::shared_ptr<PersonInfo>> list;
    for (int i = 0; i < kContactsBenchPersons; ++i) {
      auto person = std::make_shared<PersonInfo>();
      person->uid = std::to_string(810000 + i);
      person->im_username = "im" + person->uid;
      person->name = "person" + std::to_string(i);
      person->mphone = "139" + std::to_string(10000000 + i);
      person->email = "p" + person->uid + "@unit.test";
      // With the space removed, suffixes 7 and 70 to 79 contain "an7": 11 in 100, or 2,200 of the
      // 20,000 persons.
      person->pinyin = "zhang an" + std::to_string(i % 100);
      person->simPin = "za";
      person->fid = "20001";
      person->sex = "1";
      person->status = "1";
      // Must stay above zero, or the search's usersType > 0 would leave the person out.
      person->userType = i % 5 == 0 ? 2 : 1;
      person->schoolName = "青川大学";
      person->puid = "p" + person->uid;
      list.push_back(std::move(person));
    }
    return list;
  }();
  return persons;
}

// Worked out at each call, so call useContactsBenchHome() first.
std::string contactsBenchPath() { return sqliteObject::storeFolder() + "/" + ContactsSqlite::kFileName; }

void BM_SaveDirectory_ours(benchmark::State& state) {
  useContactsBenchHome();
  const auto& persons = directoryPersons();
  // Made after the home is set, and reused by all the rounds.
  ContactsSqlite store;
  for (auto _ : state) {
    // Emptying the table first gives each round the same work; otherwise it would grow by 20,000
    // rows a round. The delete is part of the measured time, here and in the reference.
    store.deletePersonInfoList();
    benchmark::DoNotOptimize(store.savePersonInfoListV2(persons));
  }
  // Makes the report show persons per second: ten iterations count as 200,000 items.
  state.SetItemsProcessed(state.iterations() * kContactsBenchPersons);
}
BENCHMARK(BM_SaveDirectory_ours)->Name("SaveDirectory/ours")->UseRealTime()->Unit(benchmark::kMillisecond);

// The plain program: one connection, the same delete, then the same insert in one transaction.
void BM_SaveDirectory_reference(benchmark::State& state) {
  useContactsBenchHome();
  const auto& persons = directoryPersons();
  sqlite3* db = nullptr;
  // Opened once, outside the loop, so the reference does not pay for opening a connection in each
  // round.
  sqlite3_open_v2(contactsBenchPath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_busy_timeout(db, sqliteObject::kBusyTimeoutMs);
  for (auto _ : state) {
    // Runs before BEGIN and so commits by itself: a round has two transactions, one for the delete
    // and one for the inserts.
    sqlite3_exec(db, "DELETE FROM personInfoTable", nullptr, nullptr, nullptr);
    // IMMEDIATE takes the write lock at the start, where the busy timeout can wait for it. Without
    // the transaction each insert would commit, and sync, on its own.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    // Compiled once per round and run for 20,000 persons. The 19 placeholders follow the column
    // list, and the bindings below must keep that order.
    sqlite3_prepare_v2(db,
                       "INSERT INTO personInfoTable(personId, personIm_username, personName, personMphone, "
                       "personEmail, personPinyin, personSimPin, personHeadUrl, personFid, personPpfid, personRzfid, "
                       "personSex, personRights,personType,personStatus,personNick,usersType,schoolName,puid) VALUES "
                       "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                       -1, &insert, nullptr);
    for (const auto& person : persons) {
      // A statement that has been stepped must be reset before SQLite accepts new bindings. Reset
      // keeps the old values, but all 19 are bound again for each person.
      sqlite3_reset(insert);
      const std::string* texts[] = {&person->uid,    &person->im_username, &person->name,   &person->mphone,
                                    &person->email,  &person->pinyin,      &person->simPin, &person->headUrl,
                                    &person->fid,    &person->ppfid,       &person->rzfid,  &person->sex,
                                    &person->rights, &person->type,        &person->status, &person->nick};
      // Parameters count from 1, while result columns count from 0. The 16 texts take 1 to 16,
      // which is why the next bindings start at 17.
      int index = 1;
      for (const std::string* text : texts) sqlite3_bind_text(insert, index++, text->c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int64(insert, 17, person->userType);
      sqlite3_bind_text(insert, 18, person->schoolName.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 19, person->puid.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * kContactsBenchPersons);
}
BENCHMARK(BM_SaveDirectory_reference)->Name("SaveDirectory/reference")->UseRealTime()->Unit(benchmark::kMillisecond);

// Saves the directory again before a search benchmark, so the search does not depend on which
// benchmarks ran earlier or were filtered out. The department list is empty because just persons
// are searched.
void fillContactsBenchDirectory() {
  useContactsBenchHome();
  ContactsSqlite store;
  store.saveDirectory(directoryPersons(), {});
}

void BM_SearchPerson_ours(benchmark::State& state) {
  fillContactsBenchDirectory();
  ContactsSqlite store;
  for (auto _ : state) {
    // The search leaves its result in the store, and arrayDataOf() on the next line reads it from
    // there.
    store.searchPerson(kContactsBenchWord);
    benchmark::DoNotOptimize(store.arrayDataOf<PersonInfo>().size());
  }
}
BENCHMARK(BM_SearchPerson_ours)->Name("SearchPerson/ours")->UseRealTime()->Unit(benchmark::kMillisecond);

// The same query on one connection, each row read into a person as the store does.
void BM_SearchPerson_reference(benchmark::State& state) {
  fillContactsBenchDirectory();
  sqlite3* db = nullptr;
  sqlite3_open_v2(contactsBenchPath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_busy_timeout(db, sqliteObject::kBusyTimeoutMs);
  // Prepared once, outside the loop; the word has no LIKE wildcard to escape.
  const std::string pattern = std::string("%") + kContactsBenchWord + "%";
  for (auto _ : state) {
    sqlite3_stmt* query = nullptr;
    // One row per personId, the one with the lowest matching ID. The pinyin is compared with its
    // spaces removed, so "zhang an7" is tested as "zhangan7".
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
      // Must keep the order of the first 16 selected columns.
      std::string* fields[] = {&person->uid,    &person->im_username, &person->name,   &person->mphone,
                               &person->email,  &person->pinyin,      &person->simPin, &person->headUrl,
                               &person->fid,    &person->ppfid,       &person->rzfid,  &person->sex,
                               &person->rights, &person->type,        &person->status, &person->nick};
      int column = 0;
      for (std::string* field : fields) {
        const auto* text = sqlite3_column_text(query, column++);
        // NULL and empty text both leave the new record's field untouched, which saves an
        // assignment. The bytes are copied before the next step makes the pointer invalid.
        if (text && *text) *field = reinterpret_cast<const char*>(text);
      }
      person->userType = sqlite3_column_int64(query, 16);
      if (const auto* text = sqlite3_column_text(query, 17)) person->schoolName = reinterpret_cast<const char*>(text);
      if (const auto* text = sqlite3_column_text(query, 18)) person->puid = reinterpret_cast<const char*>(text);
      persons.push_back(std::move(person));
    }
    // Finalized in each round because the statement is also prepared in each round; the connection
    // stays open until the loop ends.
    sqlite3_finalize(query);
    benchmark::DoNotOptimize(persons.size());
  }
  sqlite3_close(db);
}
BENCHMARK(BM_SearchPerson_reference)->Name("SearchPerson/reference")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
