#include "app/widgets/QMDiscoverySQLite.h"

#include "app/foundation/SqliteLog.h"
#include "app/foundation/SqliteSession.h"
#include "app/foundation/SqliteTransaction.h"
#include "platform/crypto/Md5.h"

QMDiscoverySQLite::QMDiscoverySQLite() : store_(kFileName) {}

bool QMDiscoverySQLite::createSqliteAndTable() {
  if (!store_.createSqlite()) return false;
  return store_.exec_sql(
      "CREATE TABLE IF NOT EXISTS search_history(ID INTEGER PRIMARY KEY AUTOINCREMENT,sw_md5 VARCHAR NOT NULL "
      "UNIQUE,search_word VARCHAR ,user_uuid VARCHAR DEFAULT 'UNKNOWN',search_times INTEGER, sw_tag INTEGER "
      "DEFAULT 0)");
}

std::vector<std::string> QMDiscoverySQLite::getAllSearchHistory() {
  std::vector<std::string> words;
  store_.forEachRow("SELECT search_word FROM search_history ORDER BY ID DESC", {},
                    [&](const SqliteStatement& row) {
                      std::string word = row.text(0);
                      if (!word.empty()) words.push_back(std::move(word));
                    });
  return words;
}

bool QMDiscoverySQLite::saveSearchRecord(const std::string& word) {
  if (word.empty()) return false;
  const SqliteSession session(store_);
  if (!session) return false;
  bool saved = false;
  {
    SqliteTransaction transaction(store_);
    int64_t count = 0;
    int64_t oldestID = 0;
    std::optional<int64_t> sameID;
    bool listed = false;
    {
      SqliteStatement rows = store_.prepare("SELECT ID,search_word From search_history ORDER BY ID ASC");
      listed = rows.ok();
      while (rows.next()) {
        if (count++ == 0) oldestID = rows.int64(0);
        if (rows.text(1) == word) sameID = rows.int64(0);
      }
    }
    if (listed) {
      const std::string remove = "delete from search_history where id = ?";
      if (sameID) {
        store_.runOnOpen(remove, {*sameID});
        --count;
      }
      if (count >= kMaxWords) store_.runOnOpen(remove, {oldestID});
      SqliteStatement insert = store_.prepare("INSERT INTO search_history(search_word,sw_md5) VALUES (?,?)");
      if (insert) {
        insert.bindAll(word, Md5::hex(word));
        if (!insert.run()) SqliteLog::line("Error: insert into search_history failed.");
        saved = true;
      }
      transaction.commit();
    }
  }
  return saved;
}

bool QMDiscoverySQLite::deleteHistoryWithSearchWord(const std::string& word,
                                                    const std::optional<std::string>& userID, int64_t tag) {
  if (word.empty()) return false;
  const std::string user = userID && !userID->empty() ? *userID : std::string(kUnknownUser);
  return store_
      .runOnce("delete from search_history where search_word =? and user_uuid = ? and sw_tag = ?", {word, user, tag})
      .prepared;
}

bool QMDiscoverySQLite::deleteAllSearchHistory() { return store_.exec_sql("delete from search_history"); }
