// A first synchronisation of 1,000 notes in 100 notebooks from the local service
// on 127.0.0.1 (the notebook list, the version list, one request per note, every
// row written to "Note.sqlite3"), against plain libcurl GETs of the same signed
// pages on one connection, parsed and stored by a bare SQLite loop, in one run.
// The files live in a folder of $QM_BENCH_DIR (default /dev/shm, a tmpfs),
// removed at the end.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/account/data/records/User_Infor.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/sqliteObject.h"
#include "app/notes/data/NoteApi.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/NoteSyncManage.h"
#include "bench/support/ScratchFolders.h"
#include "platform/core/AppHome.h"
#include "platform/core/Json.h"
#include "platform/core/NSBundle.h"
#include "platform/crypto/Des.h"
#include "platform/crypto/Hex.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpConnectTo.h"
#include "service/LocalService.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSyncBenchBooks = 100;
constexpr int kSyncBenchNotesPerBook = 10;
constexpr const char* kSyncBenchUser = "80001";

std::string syncBenchCid(char kind, int n) {
  char text[40];
  std::snprintf(text, sizeof text, "%c0000000-0000-4000-8000-%012d", kind, n);
  return text;
}

// The service's state: 100 notebooks of the demo account, ten notes each.
Json syncBenchState() {
  Json books = Json::array();
  Json notes = Json::array();
  for (int b = 0; b < kSyncBenchBooks; ++b) {
    books.push_back(Json{{"owner", kSyncBenchUser}, {"id", std::to_string(1000 + b)}, {"cid", syncBenchCid('B', b)},
                         {"name", "笔记本 " + std::to_string(b)}, {"introduce", "读书和课堂"}, {"version", 1},
                         {"openedState", b % 2}, {"top", 0}, {"updateTime", 1766000000000}, {"sort", b + 1},
                         {"friendsGroupId", ""}});
    for (int n = 0; n < kSyncBenchNotesPerBook; ++n) {
      const int id = b * kSyncBenchNotesPerBook + n;
      std::string content;
      for (int line = 0; line < 6; ++line) content += "第" + std::to_string(line) + "行：今天读到的一段话，记下来。\n";
      notes.push_back(Json{{"owner", kSyncBenchUser}, {"id", std::to_string(5000 + id)}, {"cid", syncBenchCid('N', id)},
                           {"title", "笔记 " + std::to_string(id)}, {"content", content},
                           {"notebookCid", syncBenchCid('B', b)}, {"version", 1}, {"top", 0},
                           {"createTime", 1766000000000}, {"updateTime", 1766000000000 + id}, {"imgs", Json::array()},
                           {"readers", Json::array()}, {"praisedBy", Json::array()}, {"replies", Json::array()}});
    }
  }
  return Json{{"notebooks", books}, {"notes", notes}, {"nextId", 90000}};
}

struct SyncBenchWorld {
  std::string root;
  std::unique_ptr<LocalService> service;
  std::string loginUrl;
};

// Made once and kept to the end of the process: the service's threads and the
// client's connections outlive the benchmarks.
SyncBenchWorld& syncBenchWorld() {
  static SyncBenchWorld& world = *new SyncBenchWorld;
  if (world.service) return world;
  // Removed when the program ends, after the service has stopped.
  world.root = bench_support::ScratchFolders::make("qm-bench-notesync");
  const char* source = std::getenv("QM_SOURCE_DIR");
  const std::string sourceDir = source ? source : QM_BENCH_SOURCE_DIR;
  NSBundle::setMainBundlePath(sourceDir + "/resources");
  fs::create_directories(world.root + "/state");
  std::ofstream(world.root + "/state/notes-service.json") << syncBenchState().dump();
  LocalService::Options options;
  options.dataFolder = sourceDir + "/service/data";
  options.stateFolder = world.root + "/state";
  options.log = [](const std::string&) {};
  std::string error;
  world.service = LocalService::start(options, error);
  if (!world.service) return world;
  HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(world.service->port()));

  std::ifstream in(options.dataFolder + "/service.json", std::ios::binary);
  const std::string settings((std::istreambuf_iterator<char>(in)), {});
  const std::string loginKey = parseJsonLenient(settings).value_or(Json::object()).value("loginKey", "");
  const auto cipher = Des::encryptEcb(asBytes(std::string("read2026")), asBytes(loginKey.substr(0, 8)));
  world.loginUrl = "http://sso.client.test/apis/login/userLogin.do?username=demo&password=" + Hex::encode(*cipher) +
                   "&encrypted=0";
  HttpClient::shared().send(HttpRequest(world.loginUrl));
  // The service stops before the statics it and the client use go away.
  std::atexit([] {
    HttpClient::closeIdleConnections();
    syncBenchWorld().service.reset();
  });

  AppHome::use(world.root + "/home");
  fs::create_directories(sqliteObject::storeFolder());
  auto user = std::make_shared<User_Infor>();
  user->uuid = kSyncBenchUser;
  user->name = "demo";
  AppState::shared().setUserInfor(user);
  return world;
}

int64_t syncBenchCount(const std::string& path, const char* table) {
  sqlite3* db = nullptr;
  int64_t count = -1;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, (std::string("SELECT COUNT(*) FROM ") + table).c_str(), -1, &statement, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      count = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return count;
}

void BM_NoteSync_ours(benchmark::State& state) {
  SyncBenchWorld& world = syncBenchWorld();
  if (!world.service) return state.SkipWithError("the local service did not start");
  const std::string path = sqliteObject::storeFolder() + "/" + NoteSqlite::kFileName;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(path);
    NoteSqlite store;
    store.createNoteSqlite();
    store.createNoteTables();
    state.ResumeTiming();
    if (!NoteSyncManage::sharedManage().synchronize()) return state.SkipWithError("the synchronisation failed");
  }
  if (syncBenchCount(path, NoteSqlite::kNoteTable) != kSyncBenchBooks * kSyncBenchNotesPerBook ||
      syncBenchCount(path, NoteSqlite::kNoteFileTable) != kSyncBenchBooks)
    state.SkipWithError("rows missing");
  state.SetItemsProcessed(state.iterations() * kSyncBenchBooks * kSyncBenchNotesPerBook);
}
BENCHMARK(BM_NoteSync_ours)->Name("NoteSync/ours")->UseRealTime()->Unit(benchmark::kMillisecond);

size_t syncBenchCollect(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

struct SyncBenchKeys {
  std::string token = BaseApi::requestToken();
  std::string key = BaseApi::requestKey();
};

// One signed GET on the kept connection; the reply's object, or null.
Json syncBenchGet(CURL* curl, const SyncBenchKeys& keys, const std::string& path, const Json& params) {
  const std::string url =
      "http://group.client.test" + path + "?" + NoteApi::signedQuery(params, keys.token, keys.key);
  std::string body;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  // The service may close a kept connection between two requests: one more try.
  CURLcode code = curl_easy_perform(curl);
  if (code != CURLE_OK) {
    body.clear();
    code = curl_easy_perform(curl);
  }
  auto reply = code == CURLE_OK ? parseJsonLenient(body).value_or(Json::object()) : Json::object();
  if (!reply.is_object() || !reply.contains(path == NoteApi::kGetNote ? "msg" : "data")) {
    std::fprintf(stderr, "unexpected reply to %s: %s\n", path.c_str(), body.substr(0, 200).c_str());
    return Json{{"data", {{"list", Json::array()}}}, {"msg", Json::object()}};
  }
  return reply;
}

void BM_NoteSync_reference(benchmark::State& state) {
  SyncBenchWorld& world = syncBenchWorld();
  if (!world.service) return state.SkipWithError("the local service did not start");
  const std::string path = world.root + "/reference.sqlite3";
  const std::string connectTo = "::127.0.0.1:" + std::to_string(world.service->port());
  curl_slist* connect = curl_slist_append(nullptr, connectTo.c_str());
  CURL* curl = curl_easy_init();
  curl_easy_setopt(curl, CURLOPT_CONNECT_TO, connect);
  curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, syncBenchCollect);
  std::string ignored;
  curl_easy_setopt(curl, CURLOPT_URL, world.loginUrl.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &ignored);
  curl_easy_perform(curl);
  const auto text = [](const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) return std::string();
    return found->is_string() ? found->get<std::string>() : found->dump();
  };
  const SyncBenchKeys keys;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE books (cid TEXT, id TEXT, name TEXT, introduce TEXT, version TEXT, open INTEGER, "
                 "sort REAL); CREATE TABLE notes (cid TEXT, id TEXT, bookCid TEXT, title TEXT, content TEXT, "
                 "version TEXT, updateTime INTEGER)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* addBook = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO books VALUES (?, ?, ?, ?, ?, ?, ?)", -1, &addBook, nullptr);
    sqlite3_stmt* addNote = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO notes VALUES (?, ?, ?, ?, ?, ?, ?)", -1, &addNote, nullptr);
    state.ResumeTiming();
    const auto bind = [](sqlite3_stmt* statement, int column, const std::string& value) {
      sqlite3_bind_text(statement, column, value.c_str(), -1, SQLITE_TRANSIENT);
    };
    const Json books = syncBenchGet(curl, keys, NoteApi::kGetNotebookList,
                                    Json{{"uid", kSyncBenchUser}, {"kw", ""}, {"order", 1}, {"page", 1},
                                         {"pageSize", 10000}, {"_time", BaseApi::getSystemTimeStamp()}});
    for (const Json& book : books["data"]["list"]) {
      sqlite3_reset(addBook);
      bind(addBook, 1, text(book, "cid"));
      bind(addBook, 2, text(book, "id"));
      bind(addBook, 3, text(book, "name"));
      bind(addBook, 4, text(book, "introduce"));
      bind(addBook, 5, text(book, "version"));
      sqlite3_bind_int(addBook, 6, book.value("openedState", 0));
      sqlite3_bind_double(addBook, 7, book.value("sort", 0.0));
      sqlite3_step(addBook);
    }
    const Json versions = syncBenchGet(curl, keys, NoteApi::kGetNotesVersion,
                                       Json{{"uid", kSyncBenchUser}, {"_time", BaseApi::getSystemTimeStamp()}});
    for (const Json& version : versions["data"]["list"]) {
      const Json reply = syncBenchGet(curl, keys, NoteApi::kGetNote,
                                      Json{{"uid", kSyncBenchUser}, {"cid", text(version, "noteCid")},
                                           {"_time", BaseApi::getSystemTimeStamp()}});
      const Json& note = reply["msg"];
      sqlite3_reset(addNote);
      bind(addNote, 1, text(note, "cid"));
      bind(addNote, 2, text(version, "noteId"));
      bind(addNote, 3, text(note, "notebookCid"));
      bind(addNote, 4, text(note, "title"));
      bind(addNote, 5, text(note, "content"));
      bind(addNote, 6, text(note, "version"));
      sqlite3_bind_int64(addNote, 7, note.value("updateTime", int64_t{0}));
      sqlite3_step(addNote);
    }
    state.PauseTiming();
    sqlite3_finalize(addBook);
    sqlite3_finalize(addNote);
    sqlite3_close(db);
    state.ResumeTiming();
  }
  curl_easy_cleanup(curl);
  curl_slist_free_all(connect);
  if (syncBenchCount(path, "notes") != kSyncBenchBooks * kSyncBenchNotesPerBook ||
      syncBenchCount(path, "books") != kSyncBenchBooks)
    state.SkipWithError("rows missing");
  state.SetItemsProcessed(state.iterations() * kSyncBenchBooks * kSyncBenchNotesPerBook);
}
BENCHMARK(BM_NoteSync_reference)->Name("NoteSync/reference")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
