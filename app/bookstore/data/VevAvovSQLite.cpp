#include "app/bookstore/data/VevAvovSQLite.h"

#include <cmath>
#include <string>

#include "app/foundation/SqliteLog.h"
#include "app/foundation/SqliteSession.h"
#include "app/foundation/SqliteTableBatch.h"
#include "platform/core/Clock.h"
#include "platform/crypto/Md5.h"

namespace vev_avov_store_detail {

constexpr const char* kCatalogueColumns = "ID, title, subTitle, content, linkUrl, searchUrl";

void readCatalogue(Opds_VevAvov& catalogue, const SqliteStatement& row) {
  catalogue.idInSql = row.int64(0);
  row.readText(1, catalogue.title);
  row.readText(2, catalogue.subTitle);
  row.readText(3, catalogue.content);
  row.readText(4, catalogue.linkUrl);
  row.readText(5, catalogue.searchUrl);
}

SqlArgs catalogueValues(const Opds_VevAvov& catalogue) {
  return {textOrNull(catalogue.title),   textOrNull(catalogue.subTitle),  textOrNull(catalogue.content),
          textOrNull(catalogue.linkUrl), textOrNull(catalogue.searchUrl), VevAvovSQLite::insertDateNow(),
          int64_t{catalogue.type}};
}

const std::string kInsertCatalogue = std::string("INSERT INTO ") + VevAvovSQLite::kUserOpdsTable +
                                     "(title,subTitle,content,linkUrl,searchUrl,insertDate,opdsType) "
                                     "VALUES (?,?,?,?,?,?,?)";

}  // namespace vev_avov_store_detail

VevAvovSQLite::VevAvovSQLite() : sqliteObject(kFileName) {}

int64_t VevAvovSQLite::insertDateNow() {
  return static_cast<int64_t>(std::trunc(Clock::nowSeconds() - Clock::kReferenceDateOffset));
}

bool VevAvovSQLite::createUserOpdsTable() {
  return execOpen(std::string("CREATE TABLE IF NOT EXISTS ") + kUserOpdsTable +
                  "(ID INTEGER PRIMARY KEY AUTOINCREMENT,title VARCHAR ,subTitle VARCHAR , content VARCHAR ,linkUrl "
                  "VARCHAR NOT NULL UNIQUE,searchUrl VARCHAR,insertDate INTEGER DEFAULT 0,opdsType INTEGER)");
}

bool VevAvovSQLite::createSearchTable() {
  return execOpen(std::string("CREATE TABLE IF NOT EXISTS ") + kSearchHistoryTable +
                  "(ID INTEGER PRIMARY KEY AUTOINCREMENT,sw_md5 VARCHAR NOT NULL UNIQUE,search_word VARCHAR "
                  ",user_uuid VARCHAR DEFAULT 'UNKNOWN',search_times INTEGER, sw_tag INTEGER DEFAULT 0)");
}

bool VevAvovSQLite::haveTable(const std::string& table) {
  SqliteStatement statement = prepare("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?");
  if (!statement) return false;
  statement.bind(1, table);
  return statement.next() && statement.int64(0) > 0;
}

VevAvovSQLite::Catalogues VevAvovSQLite::getUserOpdsFromOldTable() {
  Catalogues catalogues;
  SqliteStatement statement = prepare(std::string("SELECT ") + vev_avov_store_detail::kCatalogueColumns + " FROM " +
                                      kOldTable + " WHERE vevAvovType = 0 ORDER BY ID ASC");
  if (!statement) return catalogues;
  while (statement.next()) {
    auto catalogue = std::make_shared<Opds_VevAvov>();
    vev_avov_store_detail::readCatalogue(*catalogue, statement);
    catalogues.push_back(std::move(catalogue));
  }
  return catalogues;
}

bool VevAvovSQLite::dropOldTable(const std::string& table) { return execOpen("drop table " + table); }

bool VevAvovSQLite::saveMultiOpdsToLocalSQLite(const Catalogues& catalogues) {
  if (catalogues.empty()) return false;
  SqliteStatement statement = prepare(vev_avov_store_detail::kInsertCatalogue);
  if (!statement) return false;
  bool all = true;
  for (const auto& catalogue : catalogues) {
    if (!catalogue) continue;
    statement.reset();
    bindArgs(statement, vev_avov_store_detail::catalogueValues(*catalogue));
    if (!statement.run()) {
      SqliteLog::line("Error: insert into vevAvovList failed.");
      all = false;
    }
  }
  return all;
}

bool VevAvovSQLite::createSqlite() {
  if (!sqliteObject::createSqlite()) return false;
  const SqliteTableBatch tables(*this);
  const SqliteSession session(*this);
  if (!session) return false;
  if (!haveTable(kUserOpdsTable)) createUserOpdsTable();
  if (!haveTable(kSearchHistoryTable)) createSearchTable();
  return true;
}

// Catalogues.

VevAvovSQLite::Catalogues VevAvovSQLite::getUserOpds() { return getOpdsWithType(Opds_VevAvov::kTypeUser); }

VevAvovSQLite::Catalogues VevAvovSQLite::getSystemOpds() { return getOpdsWithType(Opds_VevAvov::kTypeBuiltIn); }

VevAvovSQLite::Catalogues VevAvovSQLite::getAllOpds() { return getUserOpds(); }

VevAvovSQLite::Catalogues VevAvovSQLite::getOpdsWithType(int64_t type) {
  std::string sql = std::string("SELECT ") + vev_avov_store_detail::kCatalogueColumns + ", opdsType FROM " +
                    kUserOpdsTable;
  SqlArgs args;
  if (type < 0) {
    sql += " ORDER BY ID ASC";
  } else {
    sql += type == Opds_VevAvov::kTypeBuiltIn ? " WHERE opdsType = ? ORDER BY subTitle ASC"
                                               : " WHERE opdsType = ? ORDER BY ID ASC";
    args.emplace_back(type);
  }
  return readRecords<Opds_VevAvov>(sql, args, [](Opds_VevAvov& catalogue, const SqliteStatement& row) {
    vev_avov_store_detail::readCatalogue(catalogue, row);
    catalogue.type = static_cast<int32_t>(row.int64(6));
  });
}

bool VevAvovSQLite::isExist(const Opds_VevAvov& catalogue) {
  const SqliteSession session(*this);
  if (!session) return false;
  bool found = false;
  {
    SqliteStatement statement = prepare(std::string("SELECT COUNT(*) FROM ") + kUserOpdsTable +
                                        " WHERE opdsType = ? AND linkUrl = ? AND searchUrl = ?");
    if (!statement) {
      SqliteLog::line("checked isExist in vevAvovList failed." + errorMessage());
    } else {
      bindArgs(statement, {int64_t{catalogue.type}, textOrNull(catalogue.linkUrl), textOrNull(catalogue.searchUrl)});
      found = statement.next() && statement.int64(0) > 0;
    }
  }
  return found;
}

bool VevAvovSQLite::insertOpdsToLocalSQLite(const Opds_VevAvov* catalogue) {
  if (!catalogue || isExist(*catalogue)) return false;
  const SqliteSession session(*this);
  if (!session) return false;
  bool inserted = false;
  {
    SqliteStatement statement = prepare(vev_avov_store_detail::kInsertCatalogue);
    if (statement) {
      bindArgs(statement, vev_avov_store_detail::catalogueValues(*catalogue));
      inserted = statement.run();
    }
    if (!inserted) SqliteLog::line("Error: insert into vevAvovList failed." + errorMessage());
  }
  return inserted;
}

bool VevAvovSQLite::deleteVevAvovInfor(const Opds_VevAvov& catalogue) {
  const SqliteSession session(*this);
  if (!session) return false;
  bool deleted = false;
  {
    SqliteStatement statement =
        prepare(std::string("delete from ") + kUserOpdsTable + " where linkUrl =? and opdsType =?");
    if (statement) {
      bindArgs(statement, {textOrNull(catalogue.linkUrl), int64_t{catalogue.type}});
      deleted = statement.run();
    }
    if (!deleted) SqliteLog::line("删除失败 in deleteVevAvovInfor.");
  }
  return deleted;
}

bool VevAvovSQLite::updateVevAvovInfor(const Opds_VevAvov& catalogue, const std::string& oldLinkUrl) {
  const SqliteSession session(*this);
  if (!session) return false;
  bool prepared = false;
  {
    SqliteStatement statement = prepare(std::string("update ") + kUserOpdsTable +
                                        " set title=? , subTitle=? , content=? , linkUrl=? , searchUrl=? where "
                                        "linkUrl =?");
    if (statement) {
      prepared = true;
      bindArgs(statement, {textOrNull(catalogue.title), textOrNull(catalogue.subTitle), textOrNull(catalogue.content),
                           textOrNull(catalogue.linkUrl), textOrNull(catalogue.searchUrl), oldLinkUrl});
      // The answer does not depend on the step: a clash with another row's
      // address leaves the row as it was.
      if (!statement.run()) QM_SQL_STATEMENT_ERROR(errorMessage());
    }
  }
  return prepared;
}

bool VevAvovSQLite::deleteAllVevAvovInfor() {
  return runOnce(std::string("DELETE FROM ") + kUserOpdsTable, {}).completed;
}

// Search words.

std::vector<std::string> VevAvovSQLite::getAllSearchHistory() {
  std::vector<std::string> words;
  forEachRow(std::string("SELECT search_word FROM ") + kSearchHistoryTable + " ORDER BY ID ASC", {},
             [&](const SqliteStatement& row) {
               std::string word = row.text(0);
               if (!word.empty()) words.push_back(std::move(word));
             });
  return words;
}

bool VevAvovSQLite::insertHistoryWithSearchWord(const std::string& word) {
  if (word.empty()) return false;
  const SqliteSession session(*this);
  if (!session) return false;
  bool inserted = false;
  {
    SqliteStatement statement =
        prepare(std::string("INSERT INTO ") + kSearchHistoryTable + "(search_word,sw_md5) VALUES (?,?)");
    if (statement) {
      statement.bindAll(word, Md5::hex(word));
      inserted = statement.run();
    }
    if (!inserted) SqliteLog::line("Error: insert into search_history failed.");
  }
  return inserted;
}

bool VevAvovSQLite::deleteHistoryWithSearchWord(const std::string& word, const std::string& userID, int64_t tag) {
  if (word.empty()) return false;
  const SqliteSession session(*this);
  if (!session) return false;
  bool prepared = false;
  {
    SqliteStatement statement = prepare(std::string("delete from ") + kSearchHistoryTable +
                                        " where search_word =? and user_uuid = ? and sw_tag = ?");
    if (statement) {
      prepared = true;
      statement.bindAll(word, userID.empty() ? std::string(kUnknownUser) : userID, tag);
      if (!statement.run()) SqliteLog::line("删除失败");
    }
  }
  return prepared;
}

bool VevAvovSQLite::deleteAllSearchHistory() {
  return runOnce(std::string("DELETE FROM ") + kSearchHistoryTable, {}).completed;
}
