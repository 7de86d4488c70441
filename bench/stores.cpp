// The news cache, the busiest store: caching a list of 15 or 100 new items, also in
// a file that already holds 1,000 tables, against one SQLite connection doing the
// same reads and inserts in one transaction; and reading one page of 15.
// The files live in $QM_BENCH_DIR (default /dev/shm, a tmpfs; point it at a disk
// folder to measure with real syncs).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/resource/data/store/rssSiteCacheSqlite.h"
#include "app/resource/data/records/rssNewsInfo.h"
#include "bench/support/ScratchFolders.h"
#include "platform/core/AppHome.h"

namespace {

// An app home whose news file holds `tables` tables besides the ones measured.
void useHomeWithTables(int64_t tables) {
  static std::map<int64_t, std::string> homes;
  auto found = homes.find(tables);
  if (found == homes.end()) {
    const std::string root = bench_support::ScratchFolders::make("qm-bench-stores");
    AppHome::use(root);
    std::filesystem::create_directories(sqliteObject::storeFolder());
    rssSqlite store;
    store.createRssSqlite();
    if (tables > 0 && store.openSQLite()) {
      store.execOpen("BEGIN");
      for (int64_t t = 0; t < tables; ++t) {
        store.execOpen("CREATE TABLE filler_" + std::to_string(t) +
                       " (newsID VARCHAR PRIMARY KEY, title VARCHAR, newsOrder INTEGER UNIQUE)");
      }
      store.execOpen("COMMIT");
      store.closeSQLite();
    }
    found = homes.emplace(tables, root).first;
  }
  AppHome::use(found->second);
}

std::vector<std::shared_ptr<rssNewsInfo>> newsItems(int64_t count, const std::string& prefix) {
  std::vector<std::shared_ptr<rssNewsInfo>> list;
  for (int64_t i = 0; i < count; ++i) {
    auto news = std::make_shared<rssNewsInfo>();
    news->newsID = prefix + std::to_string(i);
    news->newsTitle = "A headline of moderate length for item " + std::to_string(i);
    news->newsAbastract = std::string(200, 'x');
    news->newsPubDate = "2026-12-16 18:00:00";
    list.push_back(news);
  }
  return list;
}

// Every list goes to a source of its own, so that every item is new; the count
// goes on across repetitions and both sides.
std::string nextSite() {
  static int64_t sites = 0;
  return "bench-save-" + std::to_string(sites++);
}

// Drops the table a list went to (outside the timing), so that the number of
// tables in the file stays what the benchmark asked for.
void dropSite(const std::string& site) {
  rssSqlite store;
  store.exec_sql("DROP TABLE IF EXISTS " + rssSiteCacheSqlite::siteIDToTableName(site));
}

// The news cases both sides run: 15 and 100 items, and 15 items into a file that
// already holds 1,000 tables.
void newsCases(benchmark::internal::Benchmark* b) {
  b->Args({15, 0})
      ->Args({100, 0})
      ->Args({15, 1000})
      ->ArgNames({"items", "tables"})
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
}

void BM_SaveNews_ours(benchmark::State& state) {
  useHomeWithTables(state.range(1));
  rssSiteCacheSqlite cache;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string site = nextSite();
    const auto list = newsItems(state.range(0), site);
    state.ResumeTiming();
    benchmark::DoNotOptimize(cache.saveNewsIndex(list, site));
    state.PauseTiming();
    dropSite(site);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveNews_ours)
    ->Name("SaveNews/ours")
    ->Apply(newsCases);

class StatementText {
 public:
  StatementText(sqlite3* db, const std::string& sql) { sqlite3_prepare_v2(db, sql.c_str(), -1, &statement_, nullptr); }
  ~StatementText() { sqlite3_finalize(statement_); }
  sqlite3_stmt* get() const { return statement_; }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

// The plain program: one open connection, one transaction per list.
void BM_SaveNews_reference(benchmark::State& state) {
  useHomeWithTables(state.range(1));
  sqlite3* db = nullptr;
  sqlite3_open_v2((sqliteObject::storeFolder() + "/" + rssSqlite().dbName()).c_str(), &db, SQLITE_OPEN_READWRITE,
                  nullptr);
  sqlite3_busy_timeout(db, sqliteObject::kBusyTimeoutMs);
  for (auto _ : state) {
    state.PauseTiming();
    const std::string site = nextSite();
    const auto list = newsItems(state.range(0), site);
    std::string table = "site_" + site;
    std::erase(table, '-');
    state.ResumeTiming();
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 ("CREATE TABLE IF NOT EXISTS \"" + table +
                  "\" (newsID VARCHAR PRIMARY KEY, title VARCHAR, cover VARCHAR, pubDate VARCHAR, article TEXT, "
                  "abstract VARCHAR, insertTime VARCHAR, newsOrder INTEGER UNIQUE, alreadyReadedUsers TEXT DEFAULT '', "
                  "type INTEGER, interfaceFlag INTEGER DEFAULT 0, newsLink VARCHAR, siteType INTEGER, revision VARCHAR)")
                     .c_str(),
                 nullptr, nullptr, nullptr);
    int64_t order = 0;
    {
      StatementText highest(db, "SELECT ifnull(max(newsOrder), 0) FROM \"" + table + "\"");
      if (sqlite3_step(highest.get()) == SQLITE_ROW) order = sqlite3_column_int64(highest.get(), 0);
    }
    StatementText exists(db, "SELECT 1 FROM \"" + table + "\" WHERE newsID = ?");
    StatementText insert(db, "INSERT INTO \"" + table +
                                 "\" (newsID, title, cover, pubDate, article, abstract, insertTime, newsOrder, type, "
                                 "interfaceFlag, newsLink, siteType, revision) VALUES (?, ?, '', ?, '', ?, ?, ?, ?, ?, "
                                 "?, ?, ?)");
    for (auto item = list.rbegin(); item != list.rend(); ++item) {
      const rssNewsInfo& news = **item;
      sqlite3_reset(exists.get());
      sqlite3_bind_text(exists.get(), 1, news.newsID.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(exists.get()) == SQLITE_ROW) continue;
      sqlite3_stmt* s = insert.get();
      sqlite3_reset(s);
      sqlite3_bind_text(s, 1, news.newsID.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(s, 2, news.newsTitle.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(s, 3, news.newsPubDate.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(s, 4, news.newsAbastract.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(s, 5, "18:00:00", -1, SQLITE_STATIC);
      sqlite3_bind_int64(s, 6, ++order);
      sqlite3_bind_int64(s, 7, news.type);
      sqlite3_bind_int64(s, 8, news.interfaceFlag);
      sqlite3_bind_text(s, 9, news.newsLink.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int64(s, 10, news.siteType);
      sqlite3_bind_text(s, 11, news.revision.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(s);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    state.PauseTiming();
    sqlite3_exec(db, ("DROP TABLE \"" + table + "\"").c_str(), nullptr, nullptr, nullptr);
    state.ResumeTiming();
  }
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveNews_reference)
    ->Name("SaveNews/reference")
    ->Apply(newsCases);

void BM_ReadNewsPage(benchmark::State& state) {
  useHomeWithTables(0);
  rssSiteCacheSqlite cache;
  const std::string site = "bench-read";
  cache.saveNewsIndex(newsItems(100, "r"), site);
  for (auto _ : state) {
    auto page = cache.cacheByPage(1, site);
    benchmark::DoNotOptimize(page);
  }
}
BENCHMARK(BM_ReadNewsPage)->Unit(benchmark::kMicrosecond);

}  // namespace
