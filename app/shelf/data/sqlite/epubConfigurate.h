#pragma once

#include <optional>
#include <string>

#include "app/epub/data/records/epubConfigurationInfo.h"
#include "app/foundation/sqliteObject.h"

class book_info;

// The reader's settings in the table `epub_configuration_v2` of the shelf database.
// One row, keyed "global_configeration", holds them for every book. The store never
// creates the database file; without it every operation does nothing.
class epubConfigurate {
 public:
  static constexpr const char* kTableName = "epub_configuration_v2";
  static constexpr const char* kGlobalKey = "global_configeration";

  epubConfigurate();

  std::string dataPathFile() const { return m_store.databasePath(); }
  bool openSQLite();
  // Creates the table when the database has none of that name.
  void addConfiguration();
  // The shared row; nothing when there is none (the table is made first when missing).
  std::optional<epubConfigurationInfo> getConfiuration(const book_info* book);
  // Updates the shared row, or adds it.
  bool saveConfiuration(const epubConfigurationInfo& settings);
  // Deletes the row of the book's id (never the shared row unless that is its id).
  bool deleteConfiurationOfBook(const book_info& book);
  bool clearAllConfiguration();

 private:
  sqliteObject m_store;
};
