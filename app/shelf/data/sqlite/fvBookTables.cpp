/*
 * Holds one static description of the shipped tables and derives both public answers from it, the
 * CREATE TABLE statements and the column names, so the two agree on names and order. The
 * description is built on first use and then shared for the life of the process. Nothing here
 * opens a database; the results are plain text for the callers.
 */
#include "app/shelf/data/sqlite/fvBookTables.h"

#include "app/shelf/data/bookmark/bookMark.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"

namespace fv_book_tables_detail {

struct Table {
  const char* name;
  std::vector<std::pair<const char*, const char*>> columns;  // name, declared type
};

// Entry order becomes column order, and `local_book` rows are read by position, so inserting or
// moving an entry shifts what the readers get. For example, "fvid" is at position 6 and
// "order_tag" at 15, and start-up's own columns follow from 16.
const std::vector<Table>& tables() {
  static const std::vector<Table> shipped = {
      {fvBookSQLite::kLocalBookTable,
       {{"title", "VARCHAR"}, {"author", "VARCHAR"}, {"subject", "VARCHAR"}, {"cover", "VARCHAR"},
        {"file_name", "VARCHAR"}, {"page_num", "INTEGER"}, {"fvid", "VARCHAR"}, {"current_page", "INTEGER"},
        {"status", "INTEGER"}, {"startPage", "VARCHAR"}, {"booktype", "INTEGER"}, {"downloadMode", "INTEGER"},
        {"pathUrl", "VARCHAR"}, {"download_progress", "REAL"}, {"class_id", "INTEGER DEFAULT 0"},
        {"order_tag", "INTEGER DEFAULT 0"}}},
      {fvBookSQLite::kRecentBookTable,
       {{"title", "VARCHAR"}, {"author", "VARCHAR"}, {"subject", "VARCHAR"}, {"cover", "VARCHAR"},
        {"file_name", "VARCHAR"}, {"page_num", "INTEGER"}, {"booktype", "INTEGER"}, {"book_source", "INTEGER"},
        {"path_url", "VARCHAR"}}},
      {fvBookSQLite::kClassificationTable, {{"class_id", "INTEGER PRIMARY KEY"}, {"class_name", "VARCHAR"}}},
      {bookMark::kTableName,
       {{"bk_id", "INTEGER PRIMARY KEY AUTOINCREMENT"}, {"bk_name", "VARCHAR"}, {"bk_title", "VARCHAR"},
        {"bk_content", "VARCHAR"}, {"bk_order", "INTEGER"}, {"bk_isdefault", "INTEGER"}, {"bk_pages", "VARCHAR"},
        {"bk_time", "VARCHAR"}, {"bk_date", "VARCHAR"}, {"bk_fvid", "INTEGER"}, {"bk_type", "INTEGER"},
        {"bk_pagenum", "INTEGER"}}},
  };
  return shipped;
}

}  // namespace fv_book_tables_detail

const std::vector<std::string>& fvBookTables::shippedTableStatements() {
  static const std::vector<std::string> statements = [] {
    std::vector<std::string> all;
    for (const auto& table : fv_book_tables_detail::tables()) {
      // Names and types are joined unquoted, so both must be valid SQL as written: the
      // classification entry gives `CREATE TABLE book_classification (class_id INTEGER PRIMARY
      // KEY, class_name VARCHAR)`.
      std::string sql = std::string("CREATE TABLE ") + table.name + " (";
      for (size_t i = 0; i < table.columns.size(); ++i) {
        if (i > 0) sql += ", ";
        sql += std::string(table.columns[i].first) + " " + table.columns[i].second;
      }
      all.push_back(sql + ")");
    }
    return all;
  }();
  return statements;
}

std::vector<std::string> fvBookTables::shippedColumns(const std::string& table) {
  std::vector<std::string> names;
  for (const auto& shipped : fv_book_tables_detail::tables()) {
    if (table != shipped.name) continue;
    for (const auto& column : shipped.columns) names.push_back(column.first);
  }
  return names;
}
