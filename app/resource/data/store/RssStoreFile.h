#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/foundation/sqliteObject.h"
#include "platform/core/Json.h"

class SqliteStatement;
class rssNewsInfo;

// The subscription database's file, "rssCache.sqlite3", and whose rows a store of it
// reads and writes: the current user's uid or, when that is empty, the user name
// ("Guest" for nobody logged in), and the current unit. The file's tables each have
// their store on this: rssSqlite (sources, web apps, resources, news caches and
// favourites), RssReadingSettings, RssControlRecords and RssUserFolders.
class RssStoreFile : public sqliteObject {
 public:
  static constexpr const char* kFileName = "rssCache.sqlite3";
  static constexpr const char* kGuestOwner = "Guest";

  RssStoreFile() : RssStoreFile(kFileName) {}
  explicit RssStoreFile(std::string dbName) : sqliteObject(std::move(dbName)) {}

  std::string currentUserUid() const;
  std::string currentPPFacility() const;

  // The first eight columns of a row of news, in the order the news caches and the
  // favourites share: id, title, cover, date, full text, abstract, owner, order.
  static void readNewsHead(rssNewsInfo& news, const SqliteStatement& row);

  // The login columns a web app's row and a category's control row share, in this
  // order from `first`: loginId, loginFlag, loginKey, loginURL, usableURL and
  // otherConfig, the configuration object as compact JSON (anything but an object
  // is stored as the empty text; a stored text that is no object leaves the
  // record's configuration as it was).
  template <class Record>
  static void readLoginColumns(Record& record, const SqliteStatement& row, int first) {
    record.loginId = row.int64(first);
    record.loginFlag = row.int64(first + 1);
    record.loginKey = row.text(first + 2);
    record.loginURL = row.text(first + 3);
    record.usableURL = row.text(first + 4);
    readLoginConfig(record.otherConfig, row.text(first + 5));
  }
  static std::string loginConfigText(const Json& config);
  static void readLoginConfig(Json& config, const std::string& stored);

 protected:
  // The order query: the smallest 64-bit integer when the file cannot be
  // opened, 0 without a row.
  int64_t orderQuery(const std::string& sql, const SqlArgs& args);
  bool ownerIsGuest() const { return currentUserUid() == kGuestOwner; }
  // `work(owner, unit)` with the current owner and unit, in one transaction of an open
  // file; false when the file cannot be opened (a transaction that does not begin runs
  // nothing and still answers true).
  bool inOwnTransaction(const std::function<void(const std::string& owner, const std::string& unit)>& work);
};
