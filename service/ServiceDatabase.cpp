/*
 * Keeps the service's state in one SQLite file and answers queries on it as JSON or small structs.
 * open() makes the folder and the connection, then prepare() compares a digest of the fixture
 * files with the one in meta and, when they differ, fills the fixture tables anew in one
 * transaction. The tables of kServiceSchema hold what arrives at run time and outlive a rebuild;
 * those of kServiceFixtureTables do not. Queries share one connection under mutex_, which the push
 * waits use too. The methods that store fixtures take no lock, because they run before open()
 * hands the object out.
 */
#include "service/ServiceDatabase.h"

#include <openssl/evp.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/DictionaryValues.h"
#include "platform/crypto/Hex.h"
#include "platform/crypto/Md5.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/sqlite/SqliteConnection.h"

namespace {

// A column of JSON text, an empty object when it holds none.
Json columnJson(const SqliteStatement& query, int column) {
  // Callers get an object even when the column's text does not parse, so they can read members
  // with defaults and need no error path.
  return parseJsonLenient(query.text(column)).value_or(Json::object());
}

// Fills in a general text when SQLite gives none, so a false result comes with a message that can
// be shown.
bool serviceExec(SqliteConnection& db, const char* sql, std::string& error) {
  if (db.exec(sql, &error)) return true;
  if (error.empty()) error = "SQLite error";
  return false;
}

// Binary mode keeps the bytes as they are on disk, which the fixture digest relies on. A file that
// cannot be opened gives nullopt, while an empty one gives an empty text.
std::optional<std::string> serviceReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Sessions are found by the SHA-256 of their token, so the database holds no token.
std::string tokenDigest(const std::string& token) {
  // The buffer has room for the largest digest OpenSSL knows; `length` then says how much SHA-256
  // filled, which is 32 bytes, so the key in the table has 64 hex digits.
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(token.data(), token.size(), digest, &length, EVP_sha256(), nullptr);
  return Hex::encode(ByteView(digest, length));
}

// Reads a member as text whether the JSON holds it as a string or as an integer: "42" and 42 both
// give "42". A missing member, a fraction, a boolean or null gives "", so the NOT NULL columns
// filled from it can still be bound.
std::string textMember(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer()) return std::to_string(it->get<long long>());
  return {};
}

// Run at each start, hence IF NOT EXISTS. No foreign keys tie these rows to the fixture tables, so
// a session or an accepted code stays when the user or code it names is dropped and made again by
// a rebuild. Codes compare without regard to ASCII case.
const char* kServiceSchema = R"sql(
CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS sessions (token_digest TEXT PRIMARY KEY, uid TEXT NOT NULL, expires REAL NOT NULL);
CREATE TABLE IF NOT EXISTS accepted_codes (uid TEXT NOT NULL, code TEXT NOT NULL COLLATE NOCASE, accepted REAL NOT NULL,
                                           PRIMARY KEY (uid, code));
CREATE TABLE IF NOT EXISTS push_devices (token TEXT PRIMARY KEY, uid TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS delivered_pushes (token TEXT NOT NULL, message TEXT NOT NULL, PRIMARY KEY (token, message));
CREATE TABLE IF NOT EXISTS reading_records (id INTEGER PRIMARY KEY AUTOINCREMENT, uid TEXT NOT NULL, key TEXT NOT NULL,
                                            src TEXT NOT NULL, op TEXT NOT NULL, content TEXT NOT NULL, received REAL NOT NULL);
)sql";

// Run only by rebuild(), inside its transaction. Whatever was written to these tables at run time,
// such as subscriptions, folders, note files or contact lists, lasts over restarts but is lost
// once a fixture file changes. The ord columns keep the order of the JSON files, since SQL
// promises none without ORDER BY. A new table needs both its DROP and its CREATE here.
const char* kServiceFixtureTables = R"sql(
DROP TABLE IF EXISTS cities;
DROP TABLE IF EXISTS units;
DROP TABLE IF EXISTS users;
DROP TABLE IF EXISTS home_items;
DROP TABLE IF EXISTS controls;
DROP TABLE IF EXISTS subscriptions;
DROP TABLE IF EXISTS books;
DROP TABLE IF EXISTS user_books;
DROP TABLE IF EXISTS updates;
DROP TABLE IF EXISTS page_books;
DROP TABLE IF EXISTS petal_documents;
DROP TABLE IF EXISTS user_counts;
DROP TABLE IF EXISTS invite_codes;
DROP TABLE IF EXISTS user_codes;
DROP TABLE IF EXISTS documents;
DROP TABLE IF EXISTS account_keys;
DROP TABLE IF EXISTS library_accounts;
DROP TABLE IF EXISTS privacy_items;
DROP TABLE IF EXISTS user_privacy;
DROP TABLE IF EXISTS shielded_users;
DROP TABLE IF EXISTS web_apps;
DROP TABLE IF EXISTS bound_apps;
DROP TABLE IF EXISTS custom_folders;
DROP TABLE IF EXISTS messages;
DROP TABLE IF EXISTS user_pushes;
DROP TABLE IF EXISTS note_files;
DROP TABLE IF EXISTS fixture_documents;
DROP TABLE IF EXISTS contacts_list_members;
DROP TABLE IF EXISTS contacts_lists;
DROP TABLE IF EXISTS bookstore_documents;
CREATE TABLE cities (id INTEGER PRIMARY KEY, name TEXT NOT NULL, ord INTEGER NOT NULL);
CREATE TABLE units (id TEXT PRIMARY KEY, rzfid TEXT NOT NULL, city INTEGER NOT NULL, name TEXT NOT NULL,
                    record TEXT NOT NULL, ord INTEGER NOT NULL);
CREATE TABLE users (uid TEXT PRIMARY KEY, unit TEXT NOT NULL, username TEXT NOT NULL UNIQUE COLLATE NOCASE,
                    password_hash TEXT NOT NULL, profile TEXT NOT NULL);
CREATE TABLE home_items (unit TEXT NOT NULL, ord INTEGER NOT NULL, item TEXT NOT NULL);
CREATE TABLE controls (cataid TEXT PRIMARY KEY, item TEXT NOT NULL, ord INTEGER NOT NULL);
CREATE TABLE subscriptions (uid TEXT NOT NULL, ord INTEGER NOT NULL, item TEXT NOT NULL);
CREATE TABLE books (id TEXT PRIMARY KEY, file TEXT NOT NULL, format TEXT NOT NULL, record TEXT NOT NULL);
CREATE TABLE user_books (uid TEXT NOT NULL, ord INTEGER NOT NULL, book TEXT NOT NULL);
CREATE TABLE updates (apkid TEXT PRIMARY KEY, info TEXT NOT NULL);
CREATE TABLE page_books (fvid TEXT PRIMARY KEY, rzid TEXT NOT NULL, record TEXT NOT NULL);
CREATE TABLE petal_documents (name TEXT PRIMARY KEY, document TEXT NOT NULL);
CREATE TABLE user_counts (uid TEXT PRIMARY KEY, counts TEXT NOT NULL);
CREATE TABLE invite_codes (code TEXT PRIMARY KEY COLLATE NOCASE, unit TEXT NOT NULL, displayname TEXT NOT NULL,
                           msg TEXT NOT NULL, loginid INTEGER NOT NULL);
CREATE TABLE user_codes (uid TEXT NOT NULL, ord INTEGER NOT NULL, code TEXT NOT NULL COLLATE NOCASE,
                         can_delete INTEGER NOT NULL, active INTEGER NOT NULL);
CREATE TABLE documents (id TEXT PRIMARY KEY, file TEXT NOT NULL, ord INTEGER NOT NULL, record TEXT NOT NULL);
CREATE TABLE account_keys (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE library_accounts (unit TEXT NOT NULL, card TEXT NOT NULL COLLATE NOCASE, password_hash TEXT NOT NULL,
                               name TEXT NOT NULL, PRIMARY KEY (unit, card));
CREATE TABLE privacy_items (ord INTEGER NOT NULL, type INTEGER NOT NULL, code INTEGER NOT NULL,
                            status INTEGER NOT NULL, type_name TEXT NOT NULL, PRIMARY KEY (type, code));
CREATE TABLE user_privacy (uid TEXT NOT NULL, type INTEGER NOT NULL, code INTEGER NOT NULL, status INTEGER NOT NULL,
                           PRIMARY KEY (uid, type, code));
CREATE TABLE shielded_users (uid TEXT NOT NULL, suid TEXT NOT NULL, PRIMARY KEY (uid, suid));
CREATE TABLE web_apps (aid TEXT PRIMARY KEY, cataid TEXT NOT NULL, ord INTEGER NOT NULL, record TEXT NOT NULL);
CREATE TABLE bound_apps (uid TEXT NOT NULL, aid TEXT NOT NULL, ord INTEGER NOT NULL, PRIMARY KEY (uid, aid));
CREATE TABLE custom_folders (cfid INTEGER PRIMARY KEY, uid TEXT NOT NULL, pid INTEGER NOT NULL, name TEXT NOT NULL);
CREATE TABLE messages (id TEXT PRIMARY KEY, record TEXT NOT NULL);
CREATE TABLE user_pushes (uid TEXT NOT NULL, ord INTEGER NOT NULL, message TEXT NOT NULL);
CREATE TABLE note_files (fvid TEXT NOT NULL, name TEXT NOT NULL, revision INTEGER NOT NULL, content TEXT NOT NULL,
                         PRIMARY KEY (fvid, name));
CREATE TABLE fixture_documents (name TEXT PRIMARY KEY, document TEXT NOT NULL);
CREATE TABLE contacts_list_members (ord INTEGER PRIMARY KEY AUTOINCREMENT, deptid TEXT NOT NULL, person TEXT NOT NULL);
CREATE TABLE contacts_lists (ord INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL UNIQUE, list TEXT NOT NULL);
CREATE TABLE bookstore_documents (name TEXT PRIMARY KEY, document TEXT NOT NULL);
)sql";

// The fixture tables of a new state folder as the last rebuild made them. A process
// that starts many services on new state folders (a test program) builds them once
// and copies the pages into each new database, which then holds just what a rebuild
// would have written.
class ServiceDatabaseTemplate {
 public:
  // A function's static is made once, at the first call and safely among threads, so all services
  // of the process share one copy.
  static ServiceDatabaseTemplate& shared() {
    static ServiceDatabaseTemplate copy;
    return copy;
  }

  // Gives false when no copy is held or it came from other fixtures, and the caller then rebuilds.
  // It replaces the whole content of `db`, so it suits only a database that holds nothing yet.
  bool restore(SqliteConnection& db, const std::string& digest) {
    std::lock_guard lock(mutex_);
    if (digest != digest_ || pages_.empty()) return false;
    return db.copyFrom(pages_);
  }

  // Holds one set of pages, so keeping a second fixture set pushes out the first. The pages
  // include the meta row with the digest; a database copied from them therefore passes the check
  // in prepare() at its next start.
  void keep(const SqliteConnection& db, const std::string& digest) {
    // Serialized before the lock is taken, so other threads wait only for the move.
    std::vector<unsigned char> pages = db.serialize();
    // An empty result means there was nothing to copy; the former pages stay usable with their own
    // digest.
    if (pages.empty()) return;
    std::lock_guard lock(mutex_);
    digest_ = digest;
    pages_ = std::move(pages);
  }

 private:
  // Guards digest_ and pages_ together, since the digest must name the fixtures the pages were
  // made from.
  std::mutex mutex_;
  std::string digest_;
  std::vector<unsigned char> pages_;
};

}  // namespace

// The order counts, as prepare() digests the files in this order. Adding a name changes the digest
// and so rebuilds existing databases, and it makes the file required: a start fails when one of
// them cannot be read. rebuild() names each file again where it stores it.
const std::vector<std::string>& ServiceDatabase::fixtureFiles() {
  static const std::vector<std::string> files = {"areas.json",    "units.json",         "users.json", "home.json",
                                                 "controls.json", "subscriptions.json", "books.json", "update.json",
                                                 "pagebooks.json", "petals.json",       "invitecodes.json",
                                                 "documents.json", "accounts.json", "webapps.json",
                                                 "messages.json", "notesync.json", "contacts.json",
                                                 "bookstore.json"};
  return files;
}

// Takes ownership of an open connection. The tables are not there yet; prepare() must succeed
// before any query is run.
ServiceDatabase::ServiceDatabase(std::unique_ptr<SqliteConnection> db) : db_(std::move(db)) {}

// Defined here because deleting the connection through its unique_ptr needs the complete type,
// which this file includes.
ServiceDatabase::~ServiceDatabase() = default;

// Every failure gives nullptr with `error` set by the step that failed. The object is returned
// only after prepare(), so no other thread can use it while the tables are being filled.
std::unique_ptr<ServiceDatabase> ServiceDatabase::open(const std::string& dataFolder, const std::string& stateFolder,
                                                       std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(stateFolder, ec);
  if (ec) {
    error = "cannot create " + stateFolder + ": " + ec.message();
    return nullptr;
  }
  const std::string path = stateFolder + "/service.sqlite3";
  // Asked before the connection is opened, because opening creates the file and the answer would
  // then be false every time.
  const bool fresh = !std::filesystem::exists(path, ec);
  // Several threads of the service use this one connection.
  auto db = SqliteConnection::open(path, {.create = true, .serialized = true});
  if (!db) {
    error = "cannot open " + path;
    return nullptr;
  }
  // Lets a statement wait for a lock held by another connection to the same file instead of
  // failing at once.
  db->setBusyTimeout(5000);
  std::unique_ptr<ServiceDatabase> database(new ServiceDatabase(std::move(db)));
  if (!database->prepare(dataFolder, fresh, error)) return nullptr;
  return database;
}

// Brings the tables in line with the fixture files. If the stored digest matches, nothing is
// written and the changes of earlier runs stay. Otherwise a new database may take the process's
// kept copy, and any other is rebuilt from the files. rebuilt_ becomes true on both of these ways.
bool ServiceDatabase::prepare(const std::string& dataFolder, bool fresh, std::string& error) {
  // Comes first because the digest is read from the meta table, which a new file does not have
  // yet.
  if (!serviceExec(*db_, kServiceSchema, error)) return false;
  Md5 digest;
  for (const std::string& name : fixtureFiles()) {
    const auto text = serviceReadFile(dataFolder + "/" + name);
    if (!text) {
      error = "cannot read the fixture " + dataFolder + "/" + name;
      return false;
    }
    digest.update(name);
    // The zero byte marks where the name ends and the content begins, so the digest depends on
    // that boundary as well as on the bytes.
    digest.update(std::string_view("\0", 1));
    digest.update(*text);
  }
  // MD5 serves here only to notice a change. The digest covers the files' names and contents, not
  // the SQL that makes the tables.
  const std::string fixtures = digest.finishHex();
  {
    // The block ends this statement before the pages are replaced or the tables dropped on the
    // same connection. A new database has no such row, so next() is false and the work below goes
    // on.
    SqliteStatement stored = db_->reused("SELECT value FROM meta WHERE key = 'fixtures'");
    if (stored.next() && stored.text(0) == fixtures) return true;
  }
  // A new database holds nothing but what the rebuild writes, so a copy of the
  // last one made from the same fixtures serves as well.
  if (fresh && ServiceDatabaseTemplate::shared().restore(*db_, fixtures)) return rebuilt_ = true;
  // Reached by an existing database whose fixtures changed, and by a new one when the kept copy
  // did not fit or could not be restored.
  if (!rebuild(dataFolder, fixtures, error)) return false;
  // Only a new database is kept. The pages of an older one would carry its sessions, push devices
  // and reading records into the next state folder.
  if (fresh) ServiceDatabaseTemplate::shared().keep(*db_, fixtures);
  return true;
}

// Reads the fixtures again and writes all of them in one transaction, with the new digest as the
// last row. SQLite rolls back DROP and CREATE too, so after any failure that goes through fail()
// the old tables and the old digest are both still there, and the next start tries again.
bool ServiceDatabase::rebuild(const std::string& dataFolder, const std::string& digest, std::string& error) {
  // The parsed trees belong to the old fixture rows. Readers that still hold one keep it alive
  // through their shared_ptr.
  parsedFixtures_.clear();
  // Gives nullopt both for a file that cannot be read and for one that does not parse, with the
  // same message. When several fail, `error` names the last of them, because all are loaded before
  // any is tested.
  auto fixture = [&](const std::string& name) -> std::optional<Json> {
    const auto text = serviceReadFile(dataFolder + "/" + name);
    auto json = text ? parseJsonLenient(*text) : std::nullopt;
    if (!json) error = "the fixture " + name + " is not JSON";
    return json;
  };
  // IMMEDIATE takes the write lock now, so a wait for another writer happens here and not in the
  // middle of the inserts.
  if (!serviceExec(*db_, "BEGIN IMMEDIATE", error)) return false;
  // Returns false so that callers can write `return fail()`. The message of the ROLLBACK goes to a
  // string of its own, which leaves the first error for the caller.
  auto fail = [&] {
    std::string ignored;
    serviceExec(*db_, "ROLLBACK", ignored);
    return false;
  };
  if (!serviceExec(*db_, kServiceFixtureTables, error)) return fail();

  const auto areas = fixture("areas.json");
  const auto units = fixture("units.json");
  const auto users = fixture("users.json");
  const auto home = fixture("home.json");
  const auto controls = fixture("controls.json");
  const auto subscriptions = fixture("subscriptions.json");
  const auto books = fixture("books.json");
  const auto updates = fixture("update.json");
  const auto pageBooks = fixture("pagebooks.json");
  const auto petals = fixture("petals.json");
  const auto inviteCodes = fixture("invitecodes.json");
  const auto documents = fixture("documents.json");
  const auto accounts = fixture("accounts.json");
  const auto webApps = fixture("webapps.json");
  const auto messages = fixture("messages.json");
  const auto noteSync = fixture("notesync.json");
  const auto contacts = fixture("contacts.json");
  const auto bookStore = fixture("bookstore.json");
  // Tested before the first row is stored, so the code below can dereference each of them.
  if (!webApps || !areas || !units || !users || !home || !controls || !subscriptions || !books || !updates || !pageBooks ||
      !petals || !inviteCodes || !documents || !accounts || !messages || !noteSync || !contacts ||
      !bookStore) {
    return fail();
  }
  // These helpers run inside the open transaction and only report a failure; rolling back stays
  // with this method.
  if (!storeMessages(*messages, error)) return fail();
  if (!storeAccounts(*accounts, error)) return fail();

  long long order = 0;
  for (const Json& area : *areas) {
    SqliteStatement insert = db_->reused("INSERT INTO cities (id, name, ord) VALUES (?, ?, ?)");
    // The leading "0" lets std::stoll take an empty text: a missing id gives "0" and so 0, while
    // "12" gives "012", read in base ten as 12. In the failure branch the comma sets `error` first
    // and then returns the false of fail().
    if (!insert.bind(1, std::stoll("0" + textMember(area, "id"))).bind(2, textMember(area, "name")).bind(3, order++).run())
      return error = "areas.json: a city twice", fail();
  }
  order = 0;
  for (const Json& unit : *units) {
    SqliteStatement insert = db_->reused("INSERT INTO units (id, rzfid, city, name, record, ord) VALUES (?, ?, ?, ?, ?, ?)");
    insert.bind(1, textMember(unit, "id")).bind(2, textMember(unit, "rzfid"));
    insert.bind(3, std::stoll("0" + textMember(unit, "city"))).bind(4, textMember(unit, "name"));
    // The whole record is kept as JSON beside the columns used for searching, so unit() can return
    // members that have no column.
    if (!insert.bind(5, jsonCompact(unit)).bind(6, order++).run()) return error = "units.json: a unit twice", fail();
  }
  for (const Json& user : *users) {
    const std::string hash = textMember(user, "passwordHash");
    // Only the prefix is tested, which keeps a clear password in the fixture from being stored as
    // if it were a hash. A damaged hash with the right prefix is stored, and verify() refuses it
    // at login.
    if (hash.rfind("pbkdf2-sha256$", 0) != 0) return error = "users.json: every user needs a passwordHash", fail();
    SqliteStatement insert = db_->reused("INSERT INTO users (uid, unit, username, password_hash, profile) VALUES (?, ?, ?, ?, ?)");
    insert.bind(1, textMember(user, "uid")).bind(2, textMember(user, "unit")).bind(3, textMember(user, "username"));
    // A user without a profile gets an empty object, so the JSON functions in userByAccount() have
    // valid text to read.
    const Json profile = user.contains("profile") ? user["profile"] : Json::object();
    if (!insert.bind(4, hash).bind(5, jsonCompact(profile)).run()) return error = "users.json: a user twice", fail();
  }
  // Stores an object of lists, such as {"u1": [a, b]}, as the rows (u1, 0, a) and (u1, 1, b). The
  // count starts again for each owner. A member that is not an array is passed over, so the file
  // may hold other entries beside the lists. The statement must take owner, position and item in
  // that order.
  auto insertLists = [&](const Json& lists, const char* sql) {
    for (const auto& [owner, items] : lists.items()) {
      if (!items.is_array()) continue;
      long long position = 0;
      for (const Json& item : items) {
        SqliteStatement insert = db_->reused(sql);
        if (!insert.bind(1, owner).bind(2, position++).bind(3, jsonCompact(item)).run()) return false;
      }
    }
    return true;
  };
  if (!insertLists(*home, "INSERT INTO home_items (unit, ord, item) VALUES (?, ?, ?)") ||
      !insertLists(*subscriptions, "INSERT INTO subscriptions (uid, ord, item) VALUES (?, ?, ?)")) {
    return error = "cannot store the home items or subscriptions", fail();
  }
  order = 0;
  for (const Json& control : *controls) {
    SqliteStatement insert = db_->reused("INSERT INTO controls (cataid, item, ord) VALUES (?, ?, ?)");
    if (!insert.bind(1, textMember(control, "cataid")).bind(2, jsonCompact(control)).bind(3, order++).run())
      return error = "controls.json: a category twice", fail();
  }
  if (books->contains("books")) {
    for (const Json& book : (*books)["books"]) {
      SqliteStatement insert = db_->reused("INSERT INTO books (id, file, format, record) VALUES (?, ?, ?, ?)");
      insert.bind(1, textMember(book, "id")).bind(2, textMember(book, "file")).bind(3, textMember(book, "format"));
      if (!insert.bind(4, jsonCompact(book)).run()) return error = "books.json: a book twice", fail();
    }
  }
  if (books->contains("userBooks") && (*books)["userBooks"].is_object()) {
    for (const auto& [uid, ids] : (*books)["userBooks"].items()) {
      long long position = 0;
      for (const Json& id : ids) {
        SqliteStatement insert = db_->reused("INSERT INTO user_books (uid, ord, book) VALUES (?, ?, ?)");
        // An id that is not a string is stored as "". The position is used up all the same, and
        // booksOfUser() leaves the row out unless a book has that id.
        if (!insert.bind(1, uid).bind(2, position++).bind(3, id.is_string() ? id.get<std::string>() : "").run())
          return error = "books.json: cannot store a user's books", fail();
      }
    }
  }
  for (const auto& [apkid, info] : updates->items()) {
    // Entries that are not objects are passed over, so update() answers nullopt for them.
    if (!info.is_object()) continue;
    SqliteStatement insert = db_->reused("INSERT INTO updates (apkid, info) VALUES (?, ?)");
    if (!insert.bind(1, apkid).bind(2, jsonCompact(info)).run()) return error = "cannot store update.json", fail();
  }
  // The book-path answers of pagebooks.json and those of the documents' book links.
  for (const auto& [name, list] : {std::pair{"pagebooks.json", pageBooks->value("books", Json::array())},
                                   std::pair{"documents.json", documents->value("pagebooks", Json::array())}}) {
    // Both lists go into one table with fvid as its key, so an fvid used in both files is refused
    // as well. The message names the file in which the second one stood.
    for (const Json& book : list) {
      SqliteStatement insert = db_->reused("INSERT INTO page_books (fvid, rzid, record) VALUES (?, ?, ?)");
      insert.bind(1, textMember(book, "fvid")).bind(2, textMember(book, "rzid"));
      if (!insert.bind(3, jsonCompact(book)).run()) return error = std::string(name) + ": a book twice", fail();
    }
  }
  long long documentOrder = 0;
  for (const Json& document : documents->value("documents", Json::array())) {
    SqliteStatement insert = db_->reused("INSERT INTO documents (id, file, ord, record) VALUES (?, ?, ?, ?)");
    insert.bind(1, textMember(document, "id")).bind(2, textMember(document, "file")).bind(3, documentOrder++);
    if (!insert.bind(4, jsonCompact(document)).run()) return error = "documents.json: a document twice", fail();
  }
  for (const Json& note : noteSync->value("notes", Json::array())) {
    SqliteStatement insert = db_->reused("INSERT INTO note_files (fvid, name, revision, content) VALUES (?, ?, ?, ?)");
    insert.bind(1, textMember(note, "fvid")).bind(2, textMember(note, "name"));
    // A note without a revision starts at 1, the same number storeNoteFile() gives to a new file.
    insert.bind(3, note.value("revision", 1LL)).bind(4, textMember(note, "content"));
    if (!insert.run()) return error = "notesync.json: a note file twice", fail();
  }
  if (!storePetals(*petals, error) || !storeInviteCodes(*inviteCodes, error)) return fail();
  if (!storeWebApps(*webApps, error)) return fail();
  {
    // The contact directory is kept as one document, not as rows. fixture() parses it at first
    // use, and directoryPerson() searches the parsed tree.
    SqliteStatement insert = db_->reused("INSERT INTO fixture_documents (name, document) VALUES ('contacts.json', ?)");
    if (!insert.bind(1, jsonCompact(*contacts)).run()) return error = "cannot store contacts.json", fail();
  }
  if (!bookStore->is_object()) return error = "bookstore.json is no object", fail();
  for (const auto& [name, document] : bookStore->items()) {
    // This member is not stored, so asking bookStoreDocument() for it gives nullopt.
    if (name == "comment") continue;
    SqliteStatement insert = db_->reused("INSERT INTO bookstore_documents (name, document) VALUES (?, ?)");
    if (!insert.bind(1, name).bind(2, jsonCompact(document)).run()) return error = "cannot store bookstore.json", fail();
  }
  // REPLACE because a database from an earlier start already has this row. Written in the same
  // transaction as the tables, it can never name fixtures that were not stored completely.
  SqliteStatement mark = db_->reused("INSERT OR REPLACE INTO meta (key, value) VALUES ('fixtures', ?)");
  if (!mark.bind(1, digest).run() || !serviceExec(*db_, "COMMIT", error)) return fail();
  // Set only after the COMMIT has succeeded.
  rebuilt_ = true;
  return true;
}

// Listed in the order of areas.json, not by id or name.
Json ServiceDatabase::cities() {
  std::lock_guard lock(mutex_);
  Json list = Json::array();
  SqliteStatement query = db_->reused("SELECT id, name FROM cities ORDER BY ord");
  while (query.next()) list.push_back({{"id", query.int64(0)}, {"name", query.text(1)}});
  return list;
}

// A city without units and an unknown city both give an empty array.
Json ServiceDatabase::unitsOfCity(long long cityId) {
  std::lock_guard lock(mutex_);
  Json list = Json::array();
  SqliteStatement query = db_->reused("SELECT rzfid, id, name FROM units WHERE city = ? ORDER BY ord");
  query.bind(1, cityId);
  while (query.next()) list.push_back({{"rzfid", query.text(0)}, {"id", query.text(1)}, {"name", query.text(2)}});
  return list;
}

// nullopt means there is no such unit. A unit whose record does not parse still comes back, as an
// empty object.
std::optional<Json> ServiceDatabase::unit(const std::string& id) {
  std::lock_guard lock(mutex_);
  SqliteStatement query = db_->reused("SELECT record FROM units WHERE id = ?");
  query.bind(1, id);
  if (!query.next()) return std::nullopt;
  return columnJson(query, 0);
}

namespace {

// Steps the query once and reads the row by position, so each SELECT given to it must name uid,
// unit, username, password_hash and profile in this order. A change here has to be made in all
// three user queries.
std::optional<ServiceDatabase::User> readServiceUser(SqliteStatement& query) {
  if (!query.next()) return std::nullopt;
  ServiceDatabase::User user;
  user.uid = query.text(0);
  user.unitId = query.text(1);
  user.username = query.text(2);
  user.passwordHash = query.text(3);
  user.profile = columnJson(query, 4);
  return user;
}

// Also reads by position: id, file, format, record. As it takes one row a call, a single lookup
// calls it once and booksOfUser() calls it until it gives nullopt.
std::optional<ServiceDatabase::Book> readServiceBook(SqliteStatement& query) {
  if (!query.next()) return std::nullopt;
  return ServiceDatabase::Book{query.text(0), query.text(1), query.text(2), columnJson(query, 3)};
}

}  // namespace

// The username column is declared NOCASE, so "Anna" finds "anna"; SQLite folds only ASCII letters
// this way. The UNIQUE on the column keeps two users from differing in case alone.
std::optional<ServiceDatabase::User> ServiceDatabase::userByName(const std::string& username) {
  std::lock_guard lock(mutex_);
  SqliteStatement query = db_->reused("SELECT uid, unit, username, password_hash, profile FROM users WHERE username = ?");
  query.bind(1, username);
  return readServiceUser(query);
}

std::optional<ServiceDatabase::User> ServiceDatabase::userById(const std::string& uid) {
  std::lock_guard lock(mutex_);
  SqliteStatement query = db_->reused("SELECT uid, unit, username, password_hash, profile FROM users WHERE uid = ?");
  query.bind(1, uid);
  return readServiceUser(query);
}

// One bound value is compared with both members. The phone must match exactly, the email without
// regard to ASCII case. A phone written as a JSON number does not match, because json_extract then
// gives an integer and the bound value is text. When two users fit, the row SQLite finds first is
// returned.
std::optional<ServiceDatabase::User> ServiceDatabase::userByAccount(const std::string& phoneOrEmail) {
  std::lock_guard lock(mutex_);
  SqliteStatement query = db_->reused("SELECT uid, unit, username, password_hash, profile FROM users "
                         "WHERE json_extract(profile, '$.phone') = ?1 OR lower(json_extract(profile, '$.email')) = lower(?1)");
  query.bind(1, phoneOrEmail);
  return readServiceUser(query);
}

// Items come back as the objects the fixture held, in its order; a unit without items gives an
// empty array.
Json ServiceDatabase::homeItems(const std::string& unitId) {
  std::lock_guard lock(mutex_);
  Json list = Json::array();
  SqliteStatement query = db_->reused("SELECT item FROM home_items WHERE unit = ? ORDER BY ord");
  query.bind(1, unitId);
  while (query.next()) list.push_back(columnJson(query, 0));
  return list;
}

Json ServiceDatabase::controls() {
  std::lock_guard lock(mutex_);
  Json list = Json::array();
  SqliteStatement query = db_->reused("SELECT item FROM controls ORDER BY ord");
  while (query.next()) list.push_back(columnJson(query, 0));
  return list;
}

Json ServiceDatabase::subscriptions(const std::string& uid) {
  std::lock_guard lock(mutex_);
  Json list = Json::array();
  SqliteStatement query = db_->reused("SELECT item FROM subscriptions WHERE uid = ? ORDER BY ord");
  query.bind(1, uid);
  while (query.next()) list.push_back(columnJson(query, 0));
  return list;
}

// Adds the item at the end of the user's list and gives false when the user already has the same
// key and cataid. If the key is also the aid of a web app, the app is bound to the user too, so
// that boundApps() shows it; removeSubscription() undoes both.
bool ServiceDatabase::addSubscription(const std::string& uid, const Json& item) {
  std::lock_guard lock(mutex_);
  // value() gives "" for a missing member, but the stored item then lacks it. json_extract gives
  // NULL for such an item, which equals nothing, so the test for a double does not find it.
  const std::string key = item.value("key", "");
  const std::string cataid = item.value("cataid", "");
  SqliteStatement known = db_->reused("SELECT 1 FROM subscriptions WHERE uid = ? AND json_extract(item, '$.key') = ? "
                         "AND json_extract(item, '$.cataid') = ?");
  known.bind(1, uid).bind(2, key).bind(3, cataid);
  if (known.next()) return false;
  // The next position is one past the highest: with 0, 1 and 4 in use it is 5, and for a first
  // item COALESCE turns the NULL of MAX into -1 and so gives 0. Gaps left by removals do no harm,
  // as only the order counts.
  SqliteStatement insert = db_->reused("INSERT INTO subscriptions (uid, ord, item) "
                          "VALUES (?1, (SELECT COALESCE(MAX(ord), -1) + 1 FROM subscriptions WHERE uid = ?1), ?2)");
  if (!insert.bind(1, uid).bind(2, jsonCompact(item)).run()) return false;
  // The SELECT gives no row when the key is not the aid of a web app, and IGNORE passes over an
  // app that is already bound. Neither case changes the answer.
  SqliteStatement bind = db_->reused("INSERT OR IGNORE INTO bound_apps (uid, aid, ord) SELECT ?1, aid, "
                        "(SELECT COALESCE(MAX(ord), -1) + 1 FROM bound_apps WHERE uid = ?1) FROM web_apps WHERE aid = ?2");
  bind.bind(1, uid).bind(2, key).run();
  return true;
}

// Removes the subscription and the binding that addSubscription() may have made. It is true when
// either was there, so an app bound only through bindApp() can be removed this way as well.
bool ServiceDatabase::removeSubscription(const std::string& uid, const std::string& key, const std::string& cataid) {
  std::lock_guard lock(mutex_);
  SqliteStatement drop = db_->reused("DELETE FROM subscriptions WHERE uid = ? AND json_extract(item, '$.key') = ? "
                        "AND json_extract(item, '$.cataid') = ?");
  drop.bind(1, uid).bind(2, key).bind(3, cataid).run();
  // changes() speaks of the latest statement, so it has to be read before the second DELETE runs.
  // A subscription with its binding gives 1 + 1 = 2, an unknown key 0.
  int removed = db_->changes();
  SqliteStatement unbind = db_->reused("DELETE FROM bound_apps WHERE uid = ? AND aid = ?");
  unbind.bind(1, uid).bind(2, key).run();
  removed += db_->changes();
  return removed > 0;
}

// Reads the item, lets `edit` change it and writes it back under one hold of the lock, so two
// edits cannot overwrite each other. The callback must therefore not call other methods of this
// object. False means no such subscription or a failed write.
bool ServiceDatabase::editSubscription(const std::string& uid, const std::string& key, const std::string& cataid,
                                       const std::function<void(Json&)>& edit) {
  std::lock_guard lock(mutex_);
  SqliteStatement query = db_->reused("SELECT rowid, item FROM subscriptions WHERE uid = ? AND json_extract(item, '$.key') = ? "
                         "AND json_extract(item, '$.cataid') = ?");
  query.bind(1, uid).bind(2, key).bind(3, cataid);
  if (!query.next()) return false;
  // The row number is remembered because `edit` may change key or cataid, after which the first
  // search would no longer find the row.
  const long long row = query.int64(0);
  Json item = columnJson(query, 1);
  edit(item);
  SqliteStatement update = db_->reused("UPDATE subscriptions SET item = ? WHERE rowid = ?");
  return update.bind(1, jsonCompact(item)).bind(2, row).run();
}

// Shapes folders like subscription items, so both can stand in one list. The outer cfid is the
// folder this one lies in, the inner one its own number: folder 7 inside folder 3 gives key "7",
// cfid 3 and content.cfid 7.
Json ServiceDatabase::customFolderResources(const std::string& uid) {
  std::lock_guard lock(mutex_);
  Json list = Json::array();
  SqliteStatement query = db_->reused("SELECT cfid, pid, name FROM custom_folders WHERE uid = ? ORDER BY cfid");
  query.bind(1, uid);
  while (query.next()) {
    const Json folder{{"cfid", query.int64(0)}, {"pid", query.int64(1)}, {"folderName", query.text(2)}};
    list.push_back({{"key", std::to_string(query.int64(0))},
                    {"cataid", "100000017"},
                    {"cataName", "文件夹"},
                    {"cfid", query.int64(1)},
                    {"content", folder}});
  }
  return list;
}

// Removes the folder with everything below it, and the subscriptions lying in any of these
// folders. If 6 lies in 5 and 7 in 6, removing 5 drops all three. A number unknown to this user
// gives false, even if another user has it.
bool ServiceDatabase::removeCustomFolder(const std::string& uid, long long cfid) {
  std::lock_guard lock(mutex_);
  // UNION, unlike UNION ALL, drops rows already found, so the recursion ends even if folders name
  // each other as parent.
  SqliteStatement tree = db_->reused(R"sql(
    WITH RECURSIVE below(cfid) AS (
      SELECT cfid FROM custom_folders WHERE uid = ?1 AND cfid = ?2
      UNION SELECT f.cfid FROM custom_folders f JOIN below ON f.pid = below.cfid WHERE f.uid = ?1)
    SELECT cfid FROM below)sql");
  tree.bind(1, uid).bind(2, cfid);
  // Collected before anything is deleted, because the query reads the table the loop changes.
  std::vector<long long> folders;
  while (tree.next()) folders.push_back(tree.int64(0));
  if (folders.empty()) return false;
  for (const long long folder : folders) {
    // The number is bound as an integer, so it matches items whose cfid is a JSON number; a cfid
    // held as text does not match.
    SqliteStatement members = db_->reused("DELETE FROM subscriptions WHERE uid = ? AND json_extract(item, '$.cfid') = ?");
    members.bind(1, uid).bind(2, folder).run();
    SqliteStatement drop = db_->reused("DELETE FROM custom_folders WHERE uid = ? AND cfid = ?");
    drop.bind(1, uid).bind(2, folder).run();
  }
  return true;
}

std::optional<ServiceDatabase::Book> ServiceDatabase::book(const std::string& id) {
  std::lock_guard lock(mutex_);
  SqliteStatement query = db_->reused("SELECT id, file, format, record FROM books WHERE id = ?");
  query.bind(1, id);
  return readServiceBook(query);
}

// The file column is not unique in the table; when two books share a file, one of them is
// returned.
std::optional<ServiceDatabase::Book> ServiceDatabase::bookByFile(const std::string& file) {
  std::lock_guard lock(mutex_);
  SqliteStatement query = db_->reused("SELECT id, file, format, record FROM books WHERE file = ?");
  query.bind(1, file);
  return readServiceBook(query);
}

std::optional<Json> ServiceDatabase::pageBook(const std::string& fvid) {
  std::lock_guard lock(mutex_);
  SqliteStatement query = db_->reused("SELECT record FROM page_books WHERE fvid = ?");
  query.bind(1, fvid);
  if (!query.next()) return std::nullopt;
  return columnJson(query, 0);
}

// The test against '' matters because entries without an rzid are stored with an empty one.
// Without it an empty question would match the first of them.
std::optional<Json> ServiceDatabase::pageBookByRzid(const std::string& rzid) {
  std::lock_guard lock(mutex_);
  SqliteStatement query = db_->reused("SELECT record FROM page_books WHERE rzid = ? AND rzid != ''");
  query.bind(1, rzid);
  if (!query.next()) return std::nullopt;
  return columnJson(query, 0);
}

Json ServiceDatabase::documents() {
  std::lock_guard lock(mutex_);
  SqliteStatement query = db_->reused("SELECT record FROM documents ORDER BY ord");
  Json list = Json::array();
  while (query.next()) list.push_back(columnJson(query, 0));
  return list;
}

// As with rzid in pageBookByRzid(), documents without a file are stored with "", and an empty name
// must not find one of these.
std::optional<Json> ServiceDatabase::documentByFile(const std::string& file) {
  std::lock_guard lock(mutex_);
  SqliteStatement query = db_->reused("SELECT record FROM documents WHERE file = ? AND file != ''");
  query.bind(1, file);
  if (!query.next()) return std::nullopt;
  return columnJson(query, 0);
}

// The join leaves out ids for which books.json has no book, so the result can be shorter than the
// user's list. The order is that of the list.
std::vector<ServiceDatabase::Book> ServiceDatabase::booksOfUser(const std::string& uid) {
  std::lock_guard lock(mutex_);
  std::vector<Book> books;
  SqliteStatement query = db_->reused("SELECT books.id, books.file, books.format, books.record FROM user_books "
                         "JOIN books ON books.id = user_books.book WHERE user_books.uid = ? ORDER BY user_books.ord");
  query.bind(1, uid);
  while (auto book = readServiceBook(query)) books.push_back(std::move(*book));
  return books;
}

std::optional<Json> ServiceDatabase::update(const std::string& apkid) {
  std::lock_guard lock(mutex_);
  SqliteStatement query = db_->reused("SELECT info FROM updates WHERE apkid = ?");
  query.bind(1, apkid);
  if (!query.next()) return std::nullopt;
  return columnJson(query, 0);
}

// The token is 24 random bytes written as 48 hex digits. The caller gets the only copy: the table
// keeps its digest, so a lost token cannot be read back. It is made before the lock, which the
// random source does not need.
std::string ServiceDatabase::createSession(const std::string& uid, double expiresSeconds) {
  const std::string token = Hex::encode(SecureRandom::bytes(24));
  std::lock_guard lock(mutex_);
  SqliteStatement insert = db_->reused("INSERT OR REPLACE INTO sessions (token_digest, uid, expires) VALUES (?, ?, ?)");
  insert.bind(1, tokenDigest(token)).bind(2, uid).bind(3, expiresSeconds).run();
  return token;
}

// Looks the session up by the digest of the token. It still holds at the very second it expires:
// with expires 1000 a call at 1000 succeeds and one at 1000.5 gives nullopt. The expired row is
// left in the table.
std::optional<std::string> ServiceDatabase::sessionUser(const std::string& token, double nowSeconds) {
  if (token.empty()) return std::nullopt;
  std::lock_guard lock(mutex_);
  SqliteStatement query = db_->reused("SELECT uid, expires FROM sessions WHERE token_digest = ?");
  query.bind(1, tokenDigest(token));
  if (!query.next() || query.real(1) < nowSeconds) return std::nullopt;
  return query.text(0);
}

// Dropping an unknown or already dropped token deletes nothing and is no error.
void ServiceDatabase::dropSession(const std::string& token) {
  std::lock_guard lock(mutex_);
  SqliteStatement drop = db_->reused("DELETE FROM sessions WHERE token_digest = ?");
  drop.bind(1, tokenDigest(token)).run();
}

// Stores the named parts that are present as one document each; a missing part is no error, and
// petalDocument() then gives nullopt for it. The userCounts go into a table of their own, one row
// a user, and may be missing as well.
bool ServiceDatabase::storePetals(const Json& petals, std::string& error) {
  if (!petals.is_object()) return error = "petals.json is no object", false;
  // A new part of petals.json has to be added to this list, otherwise it is read and silently left
  // out.
  for (const char* name : {"flowerConfig", "scoreVersion", "scoreStatus", "resourceCounts", "courseScores", "courseClasses"}) {
    const auto it = petals.find(name);
    if (it == petals.end()) continue;
    SqliteStatement insert = db_->reused("INSERT INTO petal_documents (name, document) VALUES (?, ?)");
    if (!insert.bind(1, std::string(name)).bind(2, jsonCompact(*it)).run()) return error = "cannot store petals.json", false;
  }
  const auto counts = petals.find("userCounts");
  if (counts == petals.end() || !counts->is_object()) return true;
  for (const auto& [uid, count] : counts->items()) {
    SqliteStatement insert = db_->reused("INSERT INTO user_counts (uid, counts) VALUES (?, ?)");
    if (!insert.bind(1, uid).bind(2, jsonCompact(count)).run()) return error = "petals.json: a user twice", false;
  }
  return true;
}

// Stores the codes that exist and then the ones each user holds from the start. Both lists may be
// missing, but an entry that is no object fails the rebuild.
bool ServiceDatabase::storeInviteCodes(const Json& codes, std::string& error) {
  if (!codes.is_object()) return error = "invitecodes.json is no object", false;
  for (const Json& code : codes.value("codes", Json::array())) {
    if (!code.is_object()) return error = "invitecodes.json: a code is no object", false;
    SqliteStatement insert = db_->reused("INSERT INTO invite_codes (code, unit, displayname, msg, loginid) VALUES (?, ?, ?, ?, ?)");
    insert.bind(1, textMember(code, "code")).bind(2, textMember(code, "unit"));
    insert.bind(3, textMember(code, "displayname")).bind(4, textMember(code, "msg"));
    if (!insert.bind(5, static_cast<long long>(code.value("loginid", 0))).run()) {
      return error = "invitecodes.json: a code twice", false;
    }
  }
  // Held in a variable because items() only refers to its object; called on the temporary that
  // value() returns, it would be left without one while the loop runs.
  const Json lists = codes.value("userCodes", Json::object());
  for (const auto& [uid, entries] : lists.items()) {
    long long position = 0;
    for (const Json& entry : entries) {
      if (!entry.is_object()) return error = "invitecodes.json: a user's code is no object", false;
      SqliteStatement insert = db_->reused("INSERT INTO user_codes (uid, ord, code, can_delete, active) VALUES (?, ?, ?, ?, ?)");
      insert.bind(1, uid).bind(2, position++).bind(3, textMember(entry, "code"));
      insert.bind(4, static_cast<long long>(entry.value("canDel", 0))).bind(5, static_cast<long long>(entry.value("isActive", 0)));
      if (!insert.run()) return error = "invitecodes.json: cannot store a user's codes", false;
    }
    }
  return true;
}

// --- Accounts: invitation codes, library cards, privacy items, shielded notes ---

bool ServiceDatabase::storeAccounts(const Json& accounts, std::string& error) {
  // A missing list, or a member that is not an array, counts as empty, so only the entries that
  // are there are checked.
  auto list = [&](const char* key) { return accounts.contains(key) && accounts[key].is_array() ? accounts[key] : Json::array(); };
  // A missing text member is stored as "", not refused. accountKey() therefore gives "" both for a
  // key stored empty and for a name that is not there.
  SqliteStatement key = db_->reused("INSERT INTO account_keys (key, value) VALUES ('renewPasswordKey', ?)");
  if (!key.bind(1, textMember(accounts, "renewPasswordKey")).run()) return error = "accounts.json: no key", false;
  SqliteStatement salt = db_->reused("INSERT INTO account_keys (key, value) VALUES ('passwordCheckSalt', ?)");
  if (!salt.bind(1, textMember(accounts, "passwordCheckSalt")).run()) return error = "accounts.json: no salt", false;
  SqliteStatement tips = db_->reused("INSERT INTO account_keys (key, value) VALUES ('libraryAccountTips', ?)");
  if (!tips.bind(1, jsonCompact(accounts.value("libraryAccountTips", Json::object()))).run()) return false;
  for (const Json& card : list("libraryAccounts")) {
    const std::string hash = textMember(card, "passwordHash");
    // The same test as for users: without the prefix the text is taken for a clear password and
    // the rebuild stops.
    if (hash.rfind("pbkdf2-sha256$", 0) != 0) return error = "accounts.json: every card needs a passwordHash", false;
    SqliteStatement insert = db_->reused("INSERT INTO library_accounts (unit, card, password_hash, name) VALUES (?, ?, ?, ?)");
    insert.bind(1, textMember(card, "unit")).bind(2, textMember(card, "card")).bind(3, hash);
    if (!insert.bind(4, textMember(card, "name")).run()) return error = "accounts.json: a library card twice", false;
  }
  long long order = 0;
  // The position decides the order in which privacyItems() lists them, and the pair of type and
  // code must be unique.
  for (const Json& item : list("privacyItems")) {
    SqliteStatement insert = db_->reused("INSERT INTO privacy_items (ord, type, code, status, type_name) VALUES (?, ?, ?, ?, ?)");
    insert.bind(1, order++).bind(2, std::stoll("0" + textMember(item, "type")));
    insert.bind(3, std::stoll("0" + textMember(item, "code"))).bind(4, std::stoll("0" + textMember(item, "status")));
    if (!insert.bind(5, textMember(item, "typeName")).run()) return error = "accounts.json: a privacy item twice", false;
  }
  // The sample users' own choices.
  for (const Json& choice : list("userPrivacy")) {
    SqliteStatement insert = db_->reused("INSERT INTO user_privacy (uid, type, code, status) VALUES (?, ?, ?, ?)");
    insert.bind(1, textMember(choice, "uid")).bind(2, std::stoll("0" + textMember(choice, "type")));
    insert.bind(3, std::stoll("0" + textMember(choice, "code")));
    if (!insert.bind(4, std::stoll("0" + textMember(choice, "status"))).run())
      return error = "accounts.json: a user's privacy choice twice", false;
  }
  return true;
}

// A document that does not parse gives nullopt here, not the empty object of columnJson, so for
// the caller it is the same as a missing one.
std::optional<Json> ServiceDatabase::bookStoreDocument(const std::string& name) {
  std::lock_guard lock(mutex_);
  SqliteStatement query = db_->reused("SELECT document FROM bookstore_documents WHERE name = ?");
  query.bind(1, name);
  if (!query.next()) return std::nullopt;
  return parseJsonLenient(query.text(0));
}

std::optional<Json> ServiceDatabase::petalDocument(const std::string& name) {
  std::lock_guard lock(mutex_);
  SqliteStatement query = db_->reused("SELECT document FROM petal_documents WHERE name = ?");
  query.bind(1, name);
  if (!query.next()) return std::nullopt;
  return parseJsonLenient(query.text(0));
}

std::optional<Json> ServiceDatabase::userCounts(const std::string& uid) {
  std::lock_guard lock(mutex_);
  SqliteStatement query = db_->reused("SELECT counts FROM user_counts WHERE uid = ?");
  query.bind(1, uid);
  if (!query.next()) return std::nullopt;
  return columnJson(query, 0);
}

// Finds the code whatever the case it is typed in and returns it as the fixture spells it, so
// callers should go on with the returned text. nullopt means there is no such code.
std::optional<ServiceDatabase::InviteCode> ServiceDatabase::inviteCode(const std::string& code) {
  std::lock_guard lock(mutex_);
  SqliteStatement query = db_->reused("SELECT code, unit, displayname, msg, loginid FROM invite_codes WHERE code = ?");
  query.bind(1, code);
  if (!query.next()) return std::nullopt;
  return InviteCode{query.text(0), query.text(1), query.text(2), query.text(3), query.int64(4)};
}

// With A active in the fixture, B accepted at 100 and C at 200, the list is A, B, C and only C is
// active; with nothing accepted, A keeps its flag. The 1000000 serves as a position behind the
// fixture's entries. Accepted codes can be deleted, so they carry 1 for canDel. The last join
// drops codes that invite_codes no longer has, as can happen after a rebuild.
Json ServiceDatabase::userInviteCodes(const std::string& uid) {
  std::lock_guard lock(mutex_);
  // The fixture's entries first, then the accepted ones that are not among them;
  // the newest acceptance is the active code.
  SqliteStatement query = db_->reused(R"sql(
    WITH held AS (
      SELECT code, can_delete, active, ord, NULL AS accepted FROM user_codes WHERE uid = ?1
      UNION ALL
      SELECT code, 1, 0, 1000000, accepted FROM accepted_codes
       WHERE uid = ?1 AND code NOT IN (SELECT code FROM user_codes WHERE uid = ?1)),
    newest AS (SELECT code FROM accepted_codes WHERE uid = ?1 ORDER BY accepted DESC LIMIT 1)
    SELECT invite_codes.displayname, invite_codes.code, held.can_delete,
           CASE WHEN (SELECT count(*) FROM newest) = 0 THEN held.active
                WHEN held.code = (SELECT code FROM newest) THEN 1 ELSE 0 END
      FROM held JOIN invite_codes ON invite_codes.code = held.code
     ORDER BY held.ord, held.accepted)sql");
  query.bind(1, uid);
  Json list = Json::array();
  while (query.next()) {
    list.push_back({{"displayname", query.text(0)}, {"dwcode", query.text(1)}, {"canDel", query.int64(2)},
                    {"isActive", query.int64(3)}});
    }
  return list;
}

// The names are those storeAccounts() writes; libraryAccountTips holds JSON text, which the caller
// has to parse.
std::string ServiceDatabase::accountKey(const std::string& name) {
  std::lock_guard lock(mutex_);
  SqliteStatement query = db_->reused("SELECT value FROM account_keys WHERE key = ?");
  query.bind(1, name);
  return query.next() ? query.text(0) : std::string();
}

// The card number matches without regard to ASCII case, the unit exactly. The same card number may
// exist in several units, hence both are needed. The password is not checked here; the hash is
// returned for that.
std::optional<ServiceDatabase::LibraryAccount> ServiceDatabase::libraryAccount(const std::string& unitId,
                                                                              const std::string& card) {
  std::lock_guard lock(mutex_);
  SqliteStatement query = db_->reused("SELECT card, password_hash, name FROM library_accounts WHERE unit = ? AND card = ?");
  query.bind(1, unitId).bind(2, card);
  if (!query.next()) return std::nullopt;
  return LibraryAccount{query.text(0), query.text(1), query.text(2)};
}

// A user's own choice wins over the item's default through COALESCE. The uid is tested in the ON
// clause on purpose: in a WHERE clause it would drop the items for which the user has made no
// choice.
Json ServiceDatabase::privacyItems(const std::string& uid) {
  std::lock_guard lock(mutex_);
  Json list = Json::array();
  SqliteStatement query = db_->reused("SELECT p.type, p.code, COALESCE(u.status, p.status), p.type_name FROM privacy_items p "
                         "LEFT JOIN user_privacy u ON u.uid = ? AND u.type = p.type AND u.code = p.code ORDER BY p.ord");
  query.bind(1, uid);
  while (query.next()) {
    list.push_back({{"type", query.int64(0)}, {"code", query.int64(1)}, {"status", query.int64(2)},
                    {"typeName", query.text(3)}});
  }
  return list;
}

// Accepting a code again replaces its row with the new time. As the newest acceptance is the
// active one in userInviteCodes(), this is also how a user goes back to an earlier code.
void ServiceDatabase::acceptInviteCode(const std::string& uid, const std::string& code, double nowSeconds) {
  std::lock_guard lock(mutex_);
  SqliteStatement insert = db_->reused("INSERT OR REPLACE INTO accepted_codes (uid, code, accepted) VALUES (?, ?, ?)");
  insert.bind(1, uid).bind(2, code).bind(3, nowSeconds).run();
}

// Gives "" on success and otherwise the reason as a Chinese text. A code the fixture marks as
// fixed is refused even if the user also accepted it. Removing the newest accepted code makes the
// next newest active, and when none is left the fixture's flags count again.
std::string ServiceDatabase::removeInviteCode(const std::string& uid, const std::string& code) {
  std::lock_guard lock(mutex_);
  SqliteStatement fixed = db_->reused("SELECT can_delete FROM user_codes WHERE uid = ? AND code = ?");
  fixed.bind(1, uid).bind(2, code);
  const bool inFixture = fixed.next();
  if (inFixture && fixed.int64(0) != 1) return "该邀请码不能删除";
  SqliteStatement accepted = db_->reused("SELECT 1 FROM accepted_codes WHERE uid = ? AND code = ?");
  accepted.bind(1, uid).bind(2, code);
  if (!inFixture && !accepted.next()) return "您没有这个邀请码";
  SqliteStatement dropFixed = db_->reused("DELETE FROM user_codes WHERE uid = ? AND code = ?");
  SqliteStatement dropAccepted = db_->reused("DELETE FROM accepted_codes WHERE uid = ? AND code = ?");
  // The code can stand in both tables. Deleting it from one only would leave it in the user's
  // list, and a DELETE that finds no row still counts as run.
  if (!dropFixed.bind(1, uid).bind(2, code).run() || !dropAccepted.bind(1, uid).bind(2, code).run()) return "删除失败";
  return "";
}

// nullopt means that the pair of type and code is not among the privacy items, which differs from
// a status of 0.
std::optional<long long> ServiceDatabase::privacyStatus(const std::string& uid, long long type, long long code) {
  std::lock_guard lock(mutex_);
  SqliteStatement query = db_->reused("SELECT COALESCE(u.status, p.status) FROM privacy_items p LEFT JOIN user_privacy u "
                         "ON u.uid = ? AND u.type = p.type AND u.code = p.code WHERE p.type = ? AND p.code = ?");
  query.bind(1, uid).bind(2, type).bind(3, code);
  if (!query.next()) return std::nullopt;
  return query.int64(0);
}

// Turns the status in force and stores the result as the user's own choice, leaving the default
// for others. With a default of 1 and no choice yet, the first call stores 0 and the second 1.
// Reading and writing under one lock keeps two calls from both starting at the same value.
std::optional<long long> ServiceDatabase::flipPrivacy(const std::string& uid, long long type, long long code) {
  std::lock_guard lock(mutex_);
  SqliteStatement query = db_->reused("SELECT COALESCE(u.status, p.status) FROM privacy_items p LEFT JOIN user_privacy u "
                         "ON u.uid = ? AND u.type = p.type AND u.code = p.code WHERE p.type = ? AND p.code = ?");
  query.bind(1, uid).bind(2, type).bind(3, code);
  if (!query.next()) return std::nullopt;
  // Any status other than 0 counts as on and turns to 0.
  const long long flipped = query.int64(0) == 0 ? 1 : 0;
  SqliteStatement store = db_->reused("INSERT OR REPLACE INTO user_privacy (uid, type, code, status) VALUES (?, ?, ?, ?)");
  if (!store.bind(1, uid).bind(2, type).bind(3, code).bind(4, flipped).run()) return std::nullopt;
  return flipped;
}

// Setting a state that is already there is a success: IGNORE passes over the double row and the
// DELETE may find none. The result only tells whether the statement ran.
bool ServiceDatabase::setShielded(const std::string& uid, const std::string& suid, bool shielded) {
  std::lock_guard lock(mutex_);
  SqliteStatement change = db_->reused(shielded ? "INSERT OR IGNORE INTO shielded_users (uid, suid) VALUES (?, ?)"
                                        : "DELETE FROM shielded_users WHERE uid = ? AND suid = ?");
  return change.bind(1, uid).bind(2, suid).run();
}

bool ServiceDatabase::isShielded(const std::string& uid, const std::string& suid) {
  std::lock_guard lock(mutex_);
  SqliteStatement query = db_->reused("SELECT 1 FROM shielded_users WHERE uid = ? AND suid = ?");
  query.bind(1, uid).bind(2, suid);
  return query.next();
}

// Writes unit, password hash and profile; the uid selects the row and a changed username is not
// stored. The whole profile is replaced, so the caller should start from a User it has just read.
// An unknown uid changes no row and gives false.
bool ServiceDatabase::updateUser(const User& user) {
  std::lock_guard lock(mutex_);
  SqliteStatement change = db_->reused("UPDATE users SET unit = ?, password_hash = ?, profile = ? WHERE uid = ?");
  change.bind(1, user.unitId).bind(2, user.passwordHash).bind(3, jsonCompact(user.profile)).bind(4, user.uid);
  return change.run() && db_->changes() == 1;
}

// --- web apps and subscription folders ---

bool ServiceDatabase::storeWebApps(const Json& webApps, std::string& error) {
  if (!webApps.is_object()) return error = "webapps.json is no object", false;
  long long order = 0;
  const Json apps = webApps.value("apps", Json::array());
  for (const Json& app : apps) {
    SqliteStatement insert = db_->reused("INSERT INTO web_apps (aid, cataid, ord, record) VALUES (?, ?, ?, ?)");
    insert.bind(1, textMember(app, "aid")).bind(2, textMember(app, "cataid")).bind(3, order++);
    if (!insert.bind(4, jsonCompact(app)).run()) return error = "webapps.json: an app twice", false;
  }
  const Json bound = webApps.value("bound", Json::object());
  for (const auto& [uid, aids] : bound.items()) {
    long long position = 0;
    for (const Json& aid : aids) {
      SqliteStatement insert = db_->reused("INSERT INTO bound_apps (uid, aid, ord) VALUES (?, ?, ?)");
      // The test for a string comes first, as get<std::string>() would throw on another type. Such
      // an entry fails the rebuild, as does the same app twice for one user.
      if (!aid.is_string() || !insert.bind(1, uid).bind(2, aid.get<std::string>()).bind(3, position++).run())
        return error = "webapps.json: a bound app twice", false;
    }
  }
  const Json folders = webApps.value("folders", Json::object());
  for (const auto& [uid, list] : folders.items()) {
    for (const Json& folder : list) {
      SqliteStatement insert = db_->reused("INSERT INTO custom_folders (cfid, uid, pid, name) VALUES (?, ?, ?, ?)");
      // cfid is the key of the whole table, so two users cannot have the same folder number in the
      // fixture.
      insert.bind(1, static_cast<long long>(folder.value("cfid", 0))).bind(2, uid);
      // A folder without a pid gets -1, the value addCustomFolder() takes for a folder that lies
      // in no other.
      insert.bind(3, static_cast<long long>(folder.value("pid", -1))).bind(4, textMember(folder, "folderName"));
      if (!insert.run()) return error = "webapps.json: a folder twice", false;
    }
  }
  return true;
}

// Stores the messages and, for each user, which of them wait as pushes. A push naming an unknown
// message is stored but never delivered while the message is missing, because takePushesLocked()
// joins the two tables.
bool ServiceDatabase::storeMessages(const Json& messages, std::string& error) {
  const Json list = messages.value("messages", Json::array());
  const Json pushes = messages.value("pushes", Json::object());
  for (const Json& message : list) {
    SqliteStatement insert = db_->reused("INSERT INTO messages (id, record) VALUES (?, ?)");
    if (!insert.bind(1, textMember(message, "id")).bind(2, jsonCompact(message)).run()) {
      return error = "messages.json: a message twice", false;
    }
  }
  for (const auto& [uid, ids] : pushes.items()) {
    long long position = 0;
    // A value that is not a list counts as an empty one, so the user simply has no pushes.
    for (const Json& id : ids.is_array() ? ids : Json::array()) {
      SqliteStatement insert = db_->reused("INSERT INTO user_pushes (uid, ord, message) VALUES (?, ?, ?)");
      if (!insert.bind(1, uid).bind(2, position++).bind(3, id.is_string() ? id.get<std::string>() : "").run()) {
        return error = "messages.json: cannot store the pushes", false;
      }
    }
  }
  return true;
}

// The category "0" stands for all of them; any other value must equal the app's cataid. An unknown
// category gives an empty array.
Json ServiceDatabase::webApps(const std::string& cataid) {
  std::lock_guard lock(mutex_);
  SqliteStatement query = db_->reused("SELECT record FROM web_apps WHERE ?1 = '0' OR cataid = ?1 ORDER BY ord");
  query.bind(1, cataid);
  Json list = Json::array();
  while (query.next()) list.push_back(columnJson(query, 0));
  return list;
}

// Takes "0" for all categories like webApps(), but lists in the order in which the user bound the
// apps.
Json ServiceDatabase::boundApps(const std::string& uid, const std::string& cataid) {
  std::lock_guard lock(mutex_);
  SqliteStatement query = db_->reused("SELECT a.record FROM bound_apps b JOIN web_apps a ON a.aid = b.aid "
                         "WHERE b.uid = ?1 AND (?2 = '0' OR a.cataid = ?2) ORDER BY b.ord");
  query.bind(1, uid).bind(2, cataid);
  Json list = Json::array();
  while (query.next()) list.push_back(columnJson(query, 0));
  return list;
}

// True only when a new binding was made. An unknown app gives the SELECT no row and a bound one is
// ignored; in both cases changes() is 0 and the result false.
bool ServiceDatabase::bindApp(const std::string& uid, const std::string& aid) {
  std::lock_guard lock(mutex_);
  SqliteStatement bind = db_->reused("INSERT OR IGNORE INTO bound_apps (uid, aid, ord) SELECT ?1, aid, "
                        "(SELECT COALESCE(MAX(ord), -1) + 1 FROM bound_apps WHERE uid = ?1) FROM web_apps WHERE aid = ?2");
  return bind.bind(1, uid).bind(2, aid).run() && db_->changes() == 1;
}

// Takes away the binding alone; a subscription with the same key stays, unlike in
// removeSubscription().
bool ServiceDatabase::unbindApp(const std::string& uid, const std::string& aid) {
  std::lock_guard lock(mutex_);
  SqliteStatement unbind = db_->reused("DELETE FROM bound_apps WHERE uid = ? AND aid = ?");
  return unbind.bind(1, uid).bind(2, aid).run() && db_->changes() == 1;
}

// The uid is part of the search, so another user's folder looks the same as one that does not
// exist.
std::optional<Json> ServiceDatabase::customFolder(const std::string& uid, long long cfid) {
  std::lock_guard lock(mutex_);
  SqliteStatement query = db_->reused("SELECT pid, name FROM custom_folders WHERE uid = ? AND cfid = ?");
  query.bind(1, uid).bind(2, cfid);
  if (!query.next()) return std::nullopt;
  return Json{{"cfid", cfid}, {"pid", query.int64(0)}, {"folderName", query.text(1)}};
}

// Gives the new folder's number, or nullopt when the parent is not a folder of this user or the
// insert fails. Names are not checked, so two folders may have the same one.
std::optional<long long> ServiceDatabase::addCustomFolder(const std::string& uid, long long pid,
                                                          const std::string& name) {
  std::lock_guard lock(mutex_);
  // -1 means that the folder lies in no other, so there is no parent to look for.
  if (pid != -1) {
    SqliteStatement parent = db_->reused("SELECT 1 FROM custom_folders WHERE uid = ? AND cfid = ?");
    parent.bind(1, uid).bind(2, pid);
    if (!parent.next()) return std::nullopt;
  }
  SqliteStatement insert = db_->reused("INSERT INTO custom_folders (uid, pid, name) VALUES (?, ?, ?)");
  insert.bind(1, uid).bind(2, pid).bind(3, name);
  if (!insert.run()) return std::nullopt;
  // cfid is the INTEGER PRIMARY KEY and so the row number itself. The lock is still held, so no
  // other insert on this connection can come between.
  return static_cast<long long>(db_->lastInsertRowId());
}

// An unknown folder, or one of another user, changes no row and gives false; storing the same name
// again still counts as a change.
bool ServiceDatabase::renameCustomFolder(const std::string& uid, long long cfid, const std::string& name) {
  std::lock_guard lock(mutex_);
  SqliteStatement update = db_->reused("UPDATE custom_folders SET name = ? WHERE uid = ? AND cfid = ?");
  update.bind(1, name).bind(2, uid).bind(3, cfid);
  return update.run() && db_->changes() == 1;
}

std::optional<Json> ServiceDatabase::message(const std::string& id) {
  std::lock_guard lock(mutex_);
  SqliteStatement query = db_->reused("SELECT record FROM messages WHERE id = ?");
  query.bind(1, id);
  if (!query.next()) return std::nullopt;
  return columnJson(query, 0);
}

// The token is the key, so a device belongs to one user at a time and binding it again moves it to
// the new one. What it was already given stays noted in delivered_pushes.
void ServiceDatabase::bindPushDevice(const std::string& token, const std::string& uid) {
  std::lock_guard lock(mutex_);
  SqliteStatement insert = db_->reused("INSERT OR REPLACE INTO push_devices (token, uid) VALUES (?, ?)");
  insert.bind(1, token).bind(2, uid).run();
}

// Pushes stay queued for the user. If the device is bound again later, it gets the ones it has not
// had.
void ServiceDatabase::unbindPushDevice(const std::string& token) {
  std::lock_guard lock(mutex_);
  SqliteStatement drop = db_->reused("DELETE FROM push_devices WHERE token = ?");
  drop.bind(1, token).run();
}

// Stores the message under its id, replacing an older record, and puts it at the end of the user's
// queue. The queue belongs to the user, not to a device, so each device bound to that user gets
// it.
void ServiceDatabase::queuePush(const std::string& uid, const Json& message) {
  std::lock_guard lock(mutex_);
  const std::string id = textMember(message, "id");
  SqliteStatement store = db_->reused("INSERT OR REPLACE INTO messages (id, record) VALUES (?, ?)");
  store.bind(1, id).bind(2, jsonCompact(message)).run();
  // MAX without GROUP BY gives one row even for an empty queue, so the first push is inserted too,
  // at position -1 + 1 = 0.
  SqliteStatement queue = db_->reused("INSERT INTO user_pushes (uid, ord, message) "
                         "SELECT ?1, COALESCE(MAX(ord), -1) + 1, ?2 FROM user_pushes WHERE uid = ?1");
  queue.bind(1, uid).bind(2, id).run();
  // Wakes all waiters, since they share one condition whatever their device; waking a single one
  // could reach a device of another user and leave the right one asleep.
  pushQueued_.notify_all();
}

// Returns at once, with an empty list when nothing is waiting. The pushes it returns count as
// delivered from then on.
std::vector<Json> ServiceDatabase::takePushesForDevice(const std::string& token) {
  std::lock_guard lock(mutex_);
  return takePushesLocked(token);
}

// Returns as soon as there is a push for the device, at the latest after `seconds` with an empty
// list. The wait lets go of the mutex, so queuePush() and all other methods can go on meanwhile.
std::vector<Json> ServiceDatabase::awaitPushesForDevice(const std::string& token, double seconds) {
  std::unique_lock lock(mutex_);
  // The end is fixed once on a clock that cannot be set back. If a push for somebody else wakes a
  // 30 second wait after 10, the wait goes on for the other 20 and does not start again.
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                            std::chrono::duration<double>(seconds));
  // Looks before waiting, because a push queued earlier has already sent its signal and would
  // otherwise be noticed only at the next one.
  std::vector<Json> payloads = takePushesLocked(token);
  // The order of the tests matters: pushes in hand are returned without a wait, and the flag is
  // read before sleeping, since its signal may already have passed.
  while (payloads.empty() && !pushWaitsEnded_ &&
         pushQueued_.wait_until(lock, until) == std::cv_status::no_timeout)
    payloads = takePushesLocked(token);
  return payloads;
}

// Makes waiting calls return now and later ones return without waiting, which lets the service's
// threads finish. The flag is set under the lock, so a waiter cannot miss it between its test and
// its sleep.
void ServiceDatabase::endPushWaits() {
  std::lock_guard lock(mutex_);
  pushWaitsEnded_ = true;
  pushQueued_.notify_all();
}

// The caller must hold mutex_. Picks the queued messages of the device's user that this device has
// not had, marks them and returns them in queue order. A token bound to no user finds nothing.
std::vector<Json> ServiceDatabase::takePushesLocked(const std::string& token) {
  // All rows are read first and the statement ended, because marking writes to delivered_pushes,
  // which the query reads.
  std::vector<std::pair<std::string, Json>> pending;
  {
    SqliteStatement query = db_->reused("SELECT messages.id, messages.record FROM push_devices "
                           "JOIN user_pushes ON user_pushes.uid = push_devices.uid "
                           "JOIN messages ON messages.id = user_pushes.message "
                           "WHERE push_devices.token = ?1 AND NOT EXISTS (SELECT 1 FROM delivered_pushes "
                           "WHERE delivered_pushes.token = ?1 AND delivered_pushes.message = messages.id) "
                           "ORDER BY user_pushes.ord");
    query.bind(1, token);
    while (query.next()) pending.emplace_back(query.text(0), columnJson(query, 1));
  }
  std::vector<Json> payloads;
  for (const auto& [id, record] : pending) {
    // Marked by device and message id, so a second device of the same user still gets the message,
    // while queuing the same id again does not bring it back to a device that had it. The marks
    // outlive a rebuild.
    SqliteStatement mark = db_->reused("INSERT OR IGNORE INTO delivered_pushes (token, message) VALUES (?, ?)");
    mark.bind(1, token).bind(2, id).run();
    // The number typeid is written as text: 3 becomes "3", and a record without it gives "0".
    payloads.push_back(Json{{"aps", {{"alert", textMember(record, "alert")}}},
                            {"typeid", std::to_string(record.value("typeid", 0))},
                            {"messageID", id},
                            {"cataname", textMember(record, "cataname")}});
  }
  return payloads;
}

// Appends each record as it comes, without looking for doubles. Members that are neither text nor
// integers are kept as "". All records of one call get the same time.
void ServiceDatabase::keepReadingRecords(const std::string& uid, const Json& records, double nowSeconds) {
  std::lock_guard lock(mutex_);
  for (const Json& record : records) {
    SqliteStatement insert = db_->reused("INSERT INTO reading_records (uid, key, src, op, content, received) VALUES (?, ?, ?, ?, ?, ?)");
    insert.bind(1, uid).bind(2, textMember(record, "key")).bind(3, textMember(record, "src"));
    insert.bind(4, textMember(record, "op")).bind(5, textMember(record, "content")).bind(6, nowSeconds).run();
  }
}

// Ordered by the growing id, which is the order of arrival even among records received at the same
// second. The time itself is not returned.
Json ServiceDatabase::readingRecords(const std::string& uid) {
  std::lock_guard lock(mutex_);
  Json list = Json::array();
  SqliteStatement query = db_->reused("SELECT key, src, op, content FROM reading_records WHERE uid = ? ORDER BY id");
  query.bind(1, uid);
  while (query.next()) {
    list.push_back({{"key", query.text(0)}, {"src", query.text(1)}, {"op", query.text(2)}, {"content", query.text(3)}});
  }
  return list;
}

std::optional<ServiceDatabase::NoteFile> ServiceDatabase::noteFile(const std::string& fvid, const std::string& name) {
  std::lock_guard lock(mutex_);
  SqliteStatement query = db_->reused("SELECT content, revision FROM note_files WHERE fvid = ? AND name = ?");
  query.bind(1, fvid).bind(2, name);
  if (!query.next()) return std::nullopt;
  return NoteFile{query.text(0), query.int64(1)};
}

// Writes the content whatever revision the caller had and returns the new one: 1 for a new file, 5
// where 4 was stored. 0 means that the write failed, which no stored file of this method can have.
long long ServiceDatabase::storeNoteFile(const std::string& fvid, const std::string& name, const std::string& content) {
  std::lock_guard lock(mutex_);
  SqliteStatement store = db_->reused("INSERT INTO note_files (fvid, name, revision, content) VALUES (?, ?, 1, ?) "
                         "ON CONFLICT (fvid, name) DO UPDATE SET revision = revision + 1, content = excluded.content "
                         "RETURNING revision");
  store.bind(1, fvid).bind(2, name).bind(3, content);
  // The statement writes and gives a row back, so it is stepped with next() and not run().
  return store.next() ? store.int64(0) : 0;
}

// Parses a stored document once and shares the tree with all callers. It is const and held by
// shared_ptr, so it can be read without the lock. An unknown name or a text that does not parse
// gives nullptr and is not remembered, so the next call looks again.
std::shared_ptr<const Json> ServiceDatabase::fixture(const std::string& name) {
  std::lock_guard lock(mutex_);
  if (auto parsed = parsedFixtures_.find(name); parsed != parsedFixtures_.end()) return parsed->second;
  SqliteStatement query = db_->reused("SELECT document FROM fixture_documents WHERE name = ?");
  query.bind(1, name);
  if (!query.next()) return nullptr;
  auto json = parseJsonLenient(query.text(0));
  if (!json) return nullptr;
  auto parsed = std::make_shared<const Json>(std::move(*json));
  parsedFixtures_.emplace(name, parsed);
  return parsed;
}

// Makes a full copy the caller may change. For reading alone, fixture() avoids copying a large
// document.
std::optional<Json> ServiceDatabase::fixtureDocument(const std::string& name) {
  auto parsed = fixture(name);
  if (!parsed) return std::nullopt;
  return *parsed;
}

// Goes through the units in turn and returns the first person with this uid, so somebody listed in
// two units is found in the first. It takes no lock itself, because fixture() does so and the tree
// never changes.
std::optional<ServiceDatabase::DirectoryPerson> ServiceDatabase::directoryPerson(const std::string& uid) {
  DirectoryPerson found;
  // The result's unit and person point into this tree. Holding the shared_ptr in the same struct
  // keeps them valid, so a caller must not keep the pointers longer than the struct or a copy of
  // it.
  found.directory = fixture("contacts.json");
  const Json* units = found.directory ? DictionaryValues::member(*found.directory, "units") : nullptr;
  if (!units) return std::nullopt;
  for (const auto& [unitId, unit] : units->items()) {
    const Json* persons = DictionaryValues::member(unit, "persons");
    if (!persons) continue;
    for (const Json& person : *persons) {
      const Json* id = DictionaryValues::member(person, "uid");
      // The uid may be a number or a text in the file: 1001 and "1001" both match "1001".
      const std::string text = !id                ? ""
                               : id->is_number() ? std::to_string(id->get<int64_t>())
                               : id->is_string() ? id->get<std::string>()
                                                 : "";
      if (text != uid) continue;
      found.unitId = unitId;
      found.unit = &unit;
      found.person = &person;
      return found;
    }
  }
  return std::nullopt;
}

// Appends the persons without looking for doubles or asking whether the list exists; adding
// somebody twice stores two rows.
void ServiceDatabase::addContactsListMembers(const std::string& deptid, const Json& persons) {
  std::lock_guard lock(mutex_);
  for (const Json& person : persons) {
    SqliteStatement insert = db_->reused("INSERT INTO contacts_list_members (deptid, person) VALUES (?, ?)");
    insert.bind(1, deptid).bind(2, jsonCompact(person)).run();
  }
}

// Gives the list its id, writes it into the JSON as well and returns it, or "" when the insert
// fails. Ids come from the number of stored lists: the first is "n1", and with three stored the
// next is "n4".
std::string ServiceDatabase::addContactsList(Json list) {
  std::lock_guard lock(mutex_);
  SqliteStatement count = db_->reused("SELECT COUNT(*) FROM contacts_lists");
  const long long made = count.next() ? count.int64(0) : 0;
  const std::string id = "n" + std::to_string(made + 1);
  list["id"] = id;
  SqliteStatement insert = db_->reused("INSERT INTO contacts_lists (id, list) VALUES (?, ?)");
  // The id column is UNIQUE, so an id already in use makes the insert fail and never leaves two
  // lists under one id.
  return insert.bind(1, id).bind(2, jsonCompact(list)).run() ? id : "";
}

// Updates the list with the same id or adds it when there is none. An update keeps the row and its
// ord, so the list stays in its place in contactsLists(); INSERT OR REPLACE would move it to the
// end.
bool ServiceDatabase::replaceContactsList(const Json& list) {
  std::lock_guard lock(mutex_);
  SqliteStatement update = db_->reused("UPDATE contacts_lists SET list = ? WHERE id = ?");
  const std::string id = list.value("id", "");
  if (!update.bind(1, jsonCompact(list)).bind(2, id).run()) return false;
  // Tells a list that was updated from one that is not stored yet, as an UPDATE that finds no row
  // still succeeds.
  if (db_->changes() > 0) return true;
  SqliteStatement insert = db_->reused("INSERT INTO contacts_lists (id, list) VALUES (?, ?)");
  return insert.bind(1, id).bind(2, jsonCompact(list)).run();
}

// In the order in which the lists were first stored. A text that does not parse becomes an empty
// object, so the number of entries stays that of the rows.
Json ServiceDatabase::contactsLists() {
  std::lock_guard lock(mutex_);
  Json lists = Json::array();
  SqliteStatement query = db_->reused("SELECT list FROM contacts_lists ORDER BY ord");
  while (query.next()) lists.push_back(parseJsonLenient(query.text(0)).value_or(Json::object()));
  return lists;
}

// In the order of adding. A list without members and an unknown one both give an empty array.
Json ServiceDatabase::contactsListMembers(const std::string& deptid) {
  std::lock_guard lock(mutex_);
  Json persons = Json::array();
  SqliteStatement query = db_->reused("SELECT person FROM contacts_list_members WHERE deptid = ? ORDER BY ord");
  query.bind(1, deptid);
  while (query.next()) persons.push_back(parseJsonLenient(query.text(0)).value_or(Json::object()));
  return persons;
}
