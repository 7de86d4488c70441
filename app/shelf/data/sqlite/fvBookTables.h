#pragma once

#include <string>
#include <vector>

// The tables of the shelf database as it ships (Folivant.bundle/fvBook.sqlite3,
// also inside fvRes.zip): the first 16 columns of `local_book` (start-up appends
// the rest), `recent_book`, `book_classification` and the bookmark table, each
// with its columns in the order the readers rely on. The build-time bundle
// program makes the shipped file from these statements.
class fvBookTables {
 public:
  // CREATE TABLE statements, one per table.
  static const std::vector<std::string>& shippedTableStatements();
  // The column names of a shipped table in order (empty for another name).
  static std::vector<std::string> shippedColumns(const std::string& table);
};
