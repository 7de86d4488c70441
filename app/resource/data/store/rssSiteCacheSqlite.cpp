#include "app/resource/data/store/rssSiteCacheSqlite.h"

#include <algorithm>
#include <optional>

#include "app/foundation/SqlText.h"
#include "app/foundation/SqliteSession.h"
#include "app/foundation/SqliteTableBatch.h"
#include "app/foundation/SqliteTransaction.h"
#include "app/foundation/StoreTimeText.h"
#include "app/resource/data/records/rssNewsInfo.h"

namespace {

std::string withoutDashes(std::string id) {
  id.erase(std::remove(id.begin(), id.end(), '-'), id.end());
  return id;
}

// Readers are stored as ",a,b"; framed as ",,a,b," each reader stands between
// two commas.
constexpr const char* kReadersFramed = "(',' || ifnull(alreadyReadedUsers, '') || ',')";

}  // namespace

rssSiteCacheSqlite::rssSiteCacheSqlite() = default;

std::string rssSiteCacheSqlite::siteIDToTableName(const std::string& siteID) {
  if (!SqlText::isNameSafeId(siteID)) return std::string();
  const std::string stripped = withoutDashes(siteID);
  return stripped.empty() ? std::string() : "site_" + stripped;
}

std::string rssSiteCacheSqlite::readerPattern() const {
  return "%," + SqlText::likeEscaped(currentUserUid()) + ",%";
}

int64_t rssSiteCacheSqlite::allCacheCountInTableWithSiteID(const std::string& siteID) {
  const std::string table = siteIDToTableName(siteID);
  return table.empty() ? 0 : allCacheCountInTable(table);
}

int64_t rssSiteCacheSqlite::allCacheCountInTable(const std::string& table) {
  if (!hasTable(table)) return 0;
  return countInTable("SELECT COUNT(*) FROM " + SqlText::quotedIdentifier(table));
}

int64_t rssSiteCacheSqlite::highestOrderOnOpen(const std::string& table) {
  SqliteStatement statement = prepare("SELECT ifnull(max(newsOrder), 0) FROM " + SqlText::quotedIdentifier(table));
  return statement && statement.next() ? statement.int64(0) : 0;
}

bool rssSiteCacheSqlite::saveNewsIndex(const std::vector<std::shared_ptr<rssNewsInfo>>& list,
                                       const std::string& siteID) {
  if (list.empty()) return false;
  const std::string table = siteIDToTableName(siteID);
  if (table.empty()) return false;
  // The source's table and the whole list in one transaction on one connection: a
  // new source costs one commit. A failed insert is logged and skipped and the
  // others stay; a second writer of the same source waits for the first and then
  // finds its items cached.
  const SqliteTableBatch together(*this);
  if (!createRssSiteTable(table)) return false;
  const SqliteSession session(*this);
  if (!session) return true;
  {
    std::optional<SqliteTransaction> own;
    if (!together.together()) own.emplace(*this);
    // New orders start above the highest stored one (not the row count), so a gap
    // left by a failed insert never makes later items collide with stored ones.
    int64_t order = highestOrderOnOpen(table);
    SqliteStatement exists = prepare("SELECT 1 FROM " + SqlText::quotedIdentifier(table) + " WHERE newsID = ?");
    SqliteStatement insert = prepare("INSERT INTO " + SqlText::quotedIdentifier(table) +
                                     " (newsID, title, cover, pubDate, article, abstract, insertTime, newsOrder, "
                                     "type, interfaceFlag, newsLink, siteType, revision) "
                                     "VALUES (?, ?, '', ?, '', ?, ?, ?, ?, ?, ?, ?, ?)");
    // One saving time for the whole list, as it is cached at once.
    const std::string insertTime = StoreTimeText::clockTime();
    for (auto item = list.rbegin(); item != list.rend(); ++item) {
      const rssNewsInfo* news = item->get();
      if (!news) continue;
      exists.reset();
      exists.bind(1, news->newsID);
      if (exists.next()) continue;
      ++order;
      runPrepared(insert, {news->newsID, news->newsTitle, news->newsPubDate, news->newsAbastract,
                           insertTime, order, news->type, news->interfaceFlag, news->newsLink,
                           news->siteType, news->revision});
    }
    exists.reset();
    insert.reset();
    if (own) own->commit();
  }
  return true;
}

std::vector<std::shared_ptr<rssNewsInfo>> rssSiteCacheSqlite::readNews(const std::string& table,
                                                                      const std::string& siteID,
                                                                      const std::string& condition,
                                                                      const SqlArgs& args) {
  SqlArgs all{readerPattern()};
  all.insert(all.end(), args.begin(), args.end());
  const std::string siteIDWithoutDashes = withoutDashes(siteID);
  return readRecords<rssNewsInfo>(
      std::string("SELECT newsID, title, cover, pubDate, article, abstract, insertTime, newsOrder, ") +
          kReadersFramed + " LIKE ? ESCAPE '\\', type, interfaceFlag, newsLink, siteType, revision FROM " +
          SqlText::quotedIdentifier(table) + " " + condition,
      all, [&](rssNewsInfo& news, const SqliteStatement& row) {
        readNewsHead(news, row);
        news.alreadyReaded = row.int64(8) != 0 ? 1 : 0;
        news.type = row.int64(9);
        news.interfaceFlag = row.int64(10);
        news.newsLink = row.text(11);
        news.siteType = row.int64(12);
        news.revision = row.text(13);
        news.siteID = siteIDWithoutDashes;
      });
}

std::vector<std::shared_ptr<rssNewsInfo>> rssSiteCacheSqlite::cacheByPage(int64_t page, const std::string& siteID) {
  const std::string table = siteIDToTableName(siteID);
  if (table.empty() || !createRssSiteTable(table) || page < 1) return {};
  // Paged along the order column itself: a gap in the orders hides nothing.
  return readNews(table, siteID, "ORDER BY newsOrder DESC LIMIT ? OFFSET ?",
                  {int64_t{kPageSize}, (page - 1) * kPageSize});
}

std::shared_ptr<rssNewsInfo> rssSiteCacheSqlite::newsInforWihtNewsID(const std::string& newsID,
                                                                     const std::string& siteID) {
  const std::string table = siteIDToTableName(siteID);
  if (table.empty() || !hasTable(table)) return nullptr;
  auto list = readNews(table, siteID, "WHERE newsID = ?", {newsID});
  return list.empty() ? nullptr : list.front();
}

bool rssSiteCacheSqlite::saveNewsFullText(const std::string& fullText, const std::string& siteID,
                                          const std::string& newsID) {
  const std::string table = siteIDToTableName(siteID);
  if (fullText.empty() || table.empty()) return false;
  return runOnce("UPDATE " + SqlText::quotedIdentifier(table) + " SET article = ? WHERE newsID = ?", {fullText, newsID}).completed;
}

bool rssSiteCacheSqlite::hasFullText(const std::string& newsID, const std::string& siteID) {
  const std::string table = siteIDToTableName(siteID);
  if (newsID.empty() || table.empty()) return false;
  return exist_in_sql("SELECT 1 FROM " + SqlText::quotedIdentifier(table) + " WHERE newsID = ? AND length(article) > 1", {newsID});
}

bool rssSiteCacheSqlite::updateReadState(const std::string& newsID, const std::string& siteID) {
  const std::string table = siteIDToTableName(siteID);
  if (newsID.empty() || table.empty()) return false;
  return runOnce("UPDATE " + SqlText::quotedIdentifier(table) +
                     " SET alreadyReadedUsers = ifnull(alreadyReadedUsers, '') || ',' || ? WHERE newsID = ?",
                 {currentUserUid(), newsID})
      .completed;
}

bool rssSiteCacheSqlite::getReadState(const std::string& newsID, const std::string& siteID) {
  const std::string table = siteIDToTableName(siteID);
  if (table.empty()) return false;
  return exist_in_sql("SELECT 1 FROM " + SqlText::quotedIdentifier(table) + " WHERE newsID = ? AND " + kReadersFramed +
                          " LIKE ? ESCAPE '\\'",
                      {newsID, readerPattern()});
}

bool rssSiteCacheSqlite::clearAllCachedNewsOfSite(const std::string& siteID) {
  const std::string table = siteIDToTableName(siteID);
  return !table.empty() && exec_sql("DROP TABLE " + SqlText::quotedIdentifier(table));
}

bool rssSiteCacheSqlite::clearAllCachedNewsOfSites(const std::vector<std::string>& siteIDs) {
  const SqliteSession session(*this);
  if (!session) return false;
  {
    SqliteTransaction transaction(*this);
    if (transaction.began()) {
      for (const auto& id : siteIDs) {
        const std::string table = siteIDToTableName(id);
        if (!table.empty()) execOpen("DROP TABLE " + SqlText::quotedIdentifier(table));
      }
      transaction.commit();
    }
  }
  return true;
}
