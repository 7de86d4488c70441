#pragma once

#include <string>
#include <vector>

#include "app/foundation/sqliteObject.h"

// The course store "VelDo.sqlite3": the chapter a user last had open in a class
// of a course, one row per unit, user, class and course (the store keeps that
// rule itself; the table has no unique index).
class VelDoSqlite : public sqliteObject {
 public:
  VelDoSqlite();
  explicit VelDoSqlite(std::string dbName);

  static constexpr const char* kFileName = "VelDo.sqlite3";
  static constexpr const char* kChapterTable = "chapterIDTable";

  bool createVelDoSqlite() { return createSqlite(); }
  bool createChapterIDTable();
  // Remembers the chapter for the four ids, replacing the one remembered before.
  // False when the file cannot be opened or the statement not prepared; a row the
  // table refuses is logged and still answers true.
  bool insertChapterIDWithSchoolID(const std::string& schoolID, const std::string& userID,
                                   const std::string& clazzID, const std::string& courseID,
                                   const std::string& chapterID);
  // Fills arrayData with the non-empty chapter ids remembered for the four ids,
  // newest first; true when there is one. A file that cannot be opened answers
  // false and leaves arrayData as it was.
  bool selectChapterIDWithSchoolID(const std::string& schoolID, const std::string& userID,
                                   const std::string& clazzID, const std::string& courseID);

  std::vector<std::string> arrayData;

 private:
  // The select on the open connection (`rowFound`: the key has a row, also one
  // without a chapter id); false when it did not prepare.
  bool selectOnOpen(const SqlArgs& key, bool& rowFound);
};
