// News cache tables and the favourites table of the subscription database.
#include "app/foundation/SqlText.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/data/records/rssNewsInfo.h"
#include "platform/crypto/Md5.h"

namespace {

// Columns later versions added to a news cache table, in the order they came.
const std::vector<sqliteObject::ColumnType> kLaterCacheColumns = {
    {"type", "INTEGER"},      {"interfaceFlag", "INTEGER DEFAULT 1"}, {"newsLink", "VARCHAR"},
    {"siteType", "INTEGER"},  {"revision", "VARCHAR"},
};

// Columns later versions added to the favourites table, in the order they came.
const std::vector<sqliteObject::ColumnType> kLaterFavoriteColumns = {
    {"type", "INTEGER"},          {"author", "VARCHAR"},     {"remoteUrl", "VARCHAR"},
    {"lauguageType", "INTEGER"},  {"ISBN", "VARCHAR"},       {"pages", "VARCHAR"},
    {"originateFrom", "VARCHAR"}, {"keyWords", "VARCHAR"},   {"year", "VARCHAR"},
    {"issue", "VARCHAR"},         {"interfaceFlag", "INTEGER DEFAULT 1"}, {"newsLink", "VARCHAR"},
    {"siteType", "INTEGER"},      {"revision", "VARCHAR"},
};

constexpr const char* kFavoriteColumns =
    "newsID, title, cover, pubDate, article, abstract, owner, favoriteOrder, type, author, remoteUrl, "
    "lauguageType, ISBN, pages, originateFrom, keyWords, year, issue, interfaceFlag, newsLink, siteType, "
    "revision";

void readFavorite(rssNewsInfo& news, const SqliteStatement& row) {
  RssStoreFile::readNewsHead(news, row);
  news.type = row.int64(8);
  news.author = row.text(9);
  news.detailUrl = row.text(10);
  news.languageType = row.int64(11);
  news.isbn = row.text(12);
  news.pages = row.text(13);
  news.originateFrom = row.text(14);
  news.keyWords = row.text(15);
  news.year = row.text(16);
  news.issue = row.text(17);
  news.interfaceFlag = row.int64(18);
  news.newsLink = row.text(19);
  news.siteType = row.int64(20);
  news.revision = row.text(21);
}

// The owner percent-escaped as for a URL, then stripped of every "%".
std::string escapedWithoutPercent(const std::string& text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

}  // namespace

bool rssSqlite::createRssSiteTable(const std::string& table) {
  const bool created = exec_sql(
      "CREATE TABLE IF NOT EXISTS " + SqlText::quotedIdentifier(table) +
      " (newsID VARCHAR PRIMARY KEY, title VARCHAR, cover VARCHAR, pubDate VARCHAR, article TEXT, "
      "abstract VARCHAR, insertTime VARCHAR, newsOrder INTEGER UNIQUE, alreadyReadedUsers TEXT DEFAULT '', "
      "type INTEGER, interfaceFlag INTEGER DEFAULT 0, newsLink VARCHAR, siteType INTEGER, revision VARCHAR)");
  addFieldsToTable(table, kLaterCacheColumns);
  return created;
}

bool rssSqlite::siteCacheExist(const std::string& newsID, const std::string& table) {
  return exist_in_sql("SELECT 1 FROM " + SqlText::quotedIdentifier(table) + " WHERE newsID = ?", {newsID});
}

std::string rssSqlite::favoriteTableNameOf(const std::string& owner) { return "favorite_" + Md5::hex(owner); }

std::string rssSqlite::favoriteTableNameOldOf(const std::string& owner) {
  return "favorite_" + escapedWithoutPercent(owner);
}

std::string rssSqlite::rssFavoriteTableName() const { return favoriteTableNameOf(currentUserUid()); }

std::string rssSqlite::rssFavoriteTableNameOld() const { return favoriteTableNameOldOf(currentUserUid()); }

bool rssSqlite::createRssFavoriteTable() {
  const std::string table = rssFavoriteTableName();
  const std::string older = rssFavoriteTableNameOld();
  bool takenOver = false;
  if (hasTable(older)) {
    takenOver = exec_sql("ALTER TABLE " + SqlText::quotedIdentifier(older) + " RENAME TO " + SqlText::quotedIdentifier(table));
  } else {
    exec_sql("CREATE TABLE IF NOT EXISTS " + SqlText::quotedIdentifier(table) +
             " (newsID VARCHAR PRIMARY KEY, title VARCHAR, cover VARCHAR, pubDate VARCHAR, article TEXT, "
             "abstract VARCHAR, insertTime VARCHAR, owner TEXT, favoriteOrder INTEGER)");
  }
  addFieldsToTable(table, kLaterFavoriteColumns);
  // After the columns: an older table may have had no `type` yet.
  if (takenOver) exec_sql("UPDATE " + SqlText::quotedIdentifier(table) + " SET type = 0");
  return true;
}

std::vector<std::shared_ptr<rssNewsInfo>> rssSqlite::favoriteInfoWithOwner(const std::string& owner) {
  createRssFavoriteTable();
  return readRecords<rssNewsInfo>(std::string("SELECT ") + kFavoriteColumns + " FROM " +
                                      SqlText::quotedIdentifier(rssFavoriteTableName()) + " WHERE owner = ? ORDER BY insertTime DESC, rowid DESC",
                                  {owner}, readFavorite);
}
