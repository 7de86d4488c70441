// The rebuild of the "我的" lists: reading every stored subscription of the user
// (500 or 2,000 rows: apps, journals, courses and nested folders) through the
// subscription store and deriving the root rows, folder counts and chat courses,
// against one SQLite connection reading the same rows and parsing their JSON.
// The files live in $QM_BENCH_DIR (default /dev/shm, a tmpfs).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/subscriptions/data/MySubscribedResLists.h"
#include "platform/core/AppHome.h"
#include "platform/core/Json.h"

namespace {

std::string rebuildBenchFolder() {
  const char* chosen = getenv("QM_BENCH_DIR");
  if (chosen && *chosen) return chosen;
  return std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
}

// Row i of a user's list: every tenth a folder (each in the one before it, by
// tens), the rest apps, journals and courses spread over the root and the folders.
QMResInfo subscriptionRow(int64_t i) {
  QMResInfo res;
  res.resUID = "bench-" + std::to_string(i);
  res.resOrder = i;
  const int64_t folders = i / 10;
  // Folders are picked before the split by three, so row 30 is a folder although 30 % 3 is 0. Row
  // 0 gives cfid 1 with pid -1, row 10 cfid 2 with pid 1, row 90 cfid 10 with pid 9, and row 100
  // starts the next chain with cfid 11 and pid -1.
  if (i % 10 == 0) {
    res.cateIdStr = QMResInfo::kCateUserFolder;
    const int64_t parent = folders % 10 == 0 ? -1 : folders;  // chains of ten folders
    res.resJsonContent = Json{{"cfid", folders + 1}, {"pid", parent}, {"folderName", "文件夹 " + std::to_string(i)}}.dump();
    res.parentFid = parent;
    return res;
  }
  // -1 is the root. Any other row lies in the folder that opened its ten: row 14 gets 14 / 10 + 1
  // = 2, the cfid of row 10, which was stored earlier. Row 12 divides by three and stays at the
  // root.
  res.parentFid = i % 3 == 0 ? -1 : folders + 1;
  switch (i % 3) {
    case 0:
      res.cateIdStr = QMResInfo::kCateApp;
      res.resJsonContent = Json{{"aid", std::to_string(i)}, {"appid", "app" + std::to_string(i)},
                                {"appname", "应用 " + std::to_string(i)}, {"logopath", ""},
                                {"appurl", "http://127.0.0.1:1/app/" + std::to_string(i)}}
                               .dump();
      break;
    case 1:
      res.cateIdStr = "100000006";
      res.resJsonContent = Json{{"aid", std::to_string(i)}, {"appname", "期刊 " + std::to_string(i)}, {"logopath", ""},
                                {"appurl", "http://127.0.0.1:1/journal/" + std::to_string(i)}}
                               .dump();
      break;
    default:
      res.cateIdStr = "100000002";
      res.resJsonContent = Json{{"id", std::to_string(i)}, {"chatid", "chat" + std::to_string(i)},
                                {"course", {{"data", {{{"id", std::to_string(i)}, {"name", "课程 " + std::to_string(i)},
                                                        {"teacherfactor", "教师"}}}}}}}
                               .dump();
      break;
  }
  return res;
}

// An app home holding `rows` subscriptions of the logged-in bench user.
void useHomeWithSubscriptions(int64_t rows) {
  // One home per row count, kept for the whole process. Google Benchmark may call a benchmark
  // function several times while it settles the iteration count, and the reference needs the same
  // rows as ours, so a second call with 500 finds the filled store instead of writing it again.
  static std::map<int64_t, std::string> homes;
  auto found = homes.find(rows);
  if (found == homes.end()) {
    std::string pattern = rebuildBenchFolder() + "/qm-bench-subscriptions-XXXXXX";
    // mkdtemp writes the final name over the XXXXXX in the buffer it is given, hence the writable
    // data().
    const std::string root = mkdtemp(pattern.data());
    AppHome::use(root);
    std::filesystem::create_directories(sqliteObject::storeFolder());
    AppState::shared().updateUserInfor([](User_Infor& user) {
      user.bLogin = true;
      user.userTypeCode = 1;
      user.uuid = "bench-user";
      user.name = "bench";
    });
    rssSqlite store;
    store.createRssSqlite();
    store.createNewResSubscription();
    for (int64_t i = 0; i < rows; ++i) {
      QMResInfo res = subscriptionRow(i);
      store.addToResSubscription(res);
    }
    found = homes.emplace(rows, root).first;
  }
  // Needed for a home found in the map too: after the 2,000-row case that home is the current one,
  // and a later call with 500 must switch back.
  AppHome::use(found->second);
}

// Both benchmarks take their arguments from here, so their names end alike, as in
// Rebuild/ours/rows:500 and Rebuild/reference/rows:500, which is how the ratio table pairs them.
void rebuildCases(benchmark::internal::Benchmark* b) {
  b->Arg(500)->Arg(2000)->ArgName("rows")->Unit(benchmark::kMillisecond);
}

void BM_Rebuild_ours(benchmark::State& state) {
  useHomeWithSubscriptions(state.range(0));
  MySubscribedResLists lists;
  for (auto _ : state) {
    // A new store object, the query and the derived lists are all timed. The lists object outlives
    // the round, so from the second round on it starts out already filled.
    lists.setAllResList(rssSqlite().allResInforForCurrentUser(), true);
    lists.resetTableListData();
    lists.updateMsgCounts();
    benchmark::DoNotOptimize(lists.arrCurResList().size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Rebuild_ours)->Name("Rebuild/ours")->Apply(rebuildCases);

struct PlainRow {
  std::string key, owner, unit, category, categoryName, site, content, updated;
  int64_t type = 0, top = 0, order = 0, parent = -1;
  Json parsed;
};

// A NULL column yields a null pointer and becomes an empty string. The byte count is asked after
// the text, since SQLite may convert the value to produce it. The copy is needed because SQLite's
// buffer lasts no longer than the next step or finalize.
std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* text = sqlite3_column_text(statement, column);
  return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement, column)) : std::string();
}

// The plain program: one open connection, the same query, every row copied and its JSON parsed.
void BM_Rebuild_reference(benchmark::State& state) {
  useHomeWithSubscriptions(state.range(0));
  sqlite3* db = nullptr;
  // Opened after the home is switched, so storeFolder() names the database that ours reads.
  // Opening stays outside the timed loop; preparing the query is inside it.
  sqlite3_open_v2((sqliteObject::storeFolder() + "/" + rssSqlite().dbName()).c_str(), &db, SQLITE_OPEN_READONLY,
                  nullptr);
  const std::string uid = BaseUserConfigInfo::getUserUID(), unit = BaseUserConfigInfo::getppFidString();
  for (auto _ : state) {
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT resUID, resOwner, resFidStr, cateIdStr, cateName, resSiteUID, resContent, resType, "
                       "resTop, resOrder, parentFid, updateTime FROM subscription_all WHERE resOwner = ? AND "
                       "resFidStr = ? ORDER BY resOrder ASC",
                       -1, &query, nullptr);
    sqlite3_bind_text(query, 1, uid.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(query, 2, unit.c_str(), -1, SQLITE_TRANSIENT);
    std::vector<PlainRow> rows;
    while (sqlite3_step(query) == SQLITE_ROW) {
      PlainRow row;
      row.key = columnText(query, 0);
      row.owner = columnText(query, 1);
      row.unit = columnText(query, 2);
      row.category = columnText(query, 3);
      row.categoryName = columnText(query, 4);
      row.site = columnText(query, 5);
      row.content = columnText(query, 6);
      row.type = sqlite3_column_int64(query, 7);
      row.top = sqlite3_column_int64(query, 8);
      row.order = sqlite3_column_int64(query, 9);
      row.parent = sqlite3_column_int64(query, 10);
      row.updated = columnText(query, 11);
      // Content that does not parse leaves a null Json and the row is still kept, so the JSON does
      // not change the row count.
      row.parsed = parseJsonLenient(row.content).value_or(Json());
      rows.push_back(std::move(row));
    }
    // Finalized in every round: a statement left open would make sqlite3_close refuse to close the
    // connection.
    sqlite3_finalize(query);
    benchmark::DoNotOptimize(rows.size());
  }
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Rebuild_reference)->Name("Rebuild/reference")->Apply(rebuildCases);

}  // namespace
