#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/resource/data/store/RssStoreFile.h"

class rssSiteInfo;
class RssAppInfo;
class QMResInfo;
class rssNewsInfo;

// The subscription database "rssCache.sqlite3": subscribed sources, bound web
// apps, subscribed and home-page resources, and (with the two subclasses) the news
// caches and favourites. The reading settings, the control records and the user
// folders of the same file have their own stores (RssReadingSettings,
// RssControlRecords, RssUserFolders).
//
// Rows belong to an owner (RssStoreFile), and most of them to the current unit.
// Writes stamp the record with both before binding them. Lists come back in
// ascending order; an empty list means nothing was read.
class rssSqlite : public RssStoreFile {
 public:
  rssSqlite() = default;
  explicit rssSqlite(std::string dbName) : RssStoreFile(std::move(dbName)) {}

  static constexpr const char* kSourceTable = "subscription_rss";
  static constexpr const char* kBoundAppTable = "binded_app_new";
  static constexpr const char* kResourceTable = "subscription_all";
  static constexpr const char* kHomepageTable = "subscription_homepage";
  static constexpr const char* kCollectionsTable = "collections";
  static constexpr const char* kUserFolderCategory = "100000017";

  // One new position of a row, as the shelves send it after a drag or an edit.
  // Rows of `subscription_all` are named by resUID and category, rows of the
  // source and web-app tables by their siteUUID (in `uid`).
  struct OrderChange {
    std::string table;
    std::string uid;
    std::string cateIdStr;
    int64_t order = 0;
  };

  // Tools.
  std::string GetRssDatabasePath() const { return databasePath(); }
  bool createRssSqlite() { return createSqlite(); }
  bool dropTable(const std::string& table);
  virtual bool rssExecSql(const std::string& text) { return exec_sql(text); }
  // Whether the current owner and unit have a row whose `column` (siteUUID or
  // siteAppID) equals `value`.
  bool rssExist(const std::string& value, const std::string& table, const std::string& column);

  // Sources.
  bool createRssSiteSubscription();
  bool addToRssSiteSubscription(rssSiteInfo& site);
  int64_t getMaxOrderInAllRssInfoInTable(const std::string& table);
  int64_t getMinOrderInAllRssInfoInTable(const std::string& table);
  std::vector<std::shared_ptr<rssSiteInfo>> allRssInforForCurrentUser();
  bool updateRssSiteInTableCollections(rssSiteInfo& site);
  bool updateSiteChildCountInTableCollections(const rssSiteInfo& site);
  void deleteRssSiteSubscription(const rssSiteInfo& site);
  void deleteRssSiteSubscriptionWithSiteUUID(const std::string& siteUUID);
  bool deleteRssSiteWithArrSiteID(const std::vector<std::string>& siteIDs, const std::string& table);
  bool updateOrder(const std::vector<OrderChange>& changes);

  // Offline reading: the owner's sources in every unit.
  std::vector<std::shared_ptr<rssSiteInfo>> getAllRssInfoWithoutShelf();
  std::vector<std::shared_ptr<rssSiteInfo>> getAllOfflineRssInfo();
  bool setReadOfflineStatus(int64_t mark, const std::string& siteID);
  bool setReadOfflineStatusAll(int64_t mark);

  // Web apps, in a table named by the caller (the client uses binded_app_new).
  bool createRssAppSubscriptionTable(const std::string& table);
  bool addToRssAppSubscription(RssAppInfo& app, const std::string& table);
  std::vector<std::shared_ptr<RssAppInfo>> allWebAppInforInTableName(const std::string& table);
  bool updateWebAppSiteInfo(RssAppInfo& app, const std::string& table);

  // Home page resources.
  bool createNewResHomepage();
  std::vector<std::shared_ptr<QMResInfo>> allHomepageResInforForCurrentUser();
  int64_t getMinOrderInHomepageTable();
  bool addToResHomepage(QMResInfo& res);
  void deleteResHomepage(const QMResInfo& res);
  bool updateResHomepage(QMResInfo& res);

  // Subscribed resources.
  bool createNewResSubscription();
  std::vector<std::shared_ptr<QMResInfo>> allResInforForCurrentUser();
  std::vector<std::shared_ptr<QMResInfo>> allFolderInforForCurrentUser();
  std::vector<std::shared_ptr<QMResInfo>> allResInforForCurrentUserWithTopSignFlag(int32_t topSign,
                                                                                   int64_t folderID);
  bool addToResSubscription(QMResInfo& res);
  void deleteResSubscription(const QMResInfo& res);
  void deleteResSubscriptionWithResUId(const std::string& resUID);
  bool deleteAllResSubscriptionInArrInfo(const std::vector<std::shared_ptr<QMResInfo>>& list);
  bool updateResContentInfo(QMResInfo& res);
  bool updateArrResContentInfos(const std::vector<std::shared_ptr<QMResInfo>>& list);
  bool updateResTopSignInfo(QMResInfo& res);
  bool updateResFolderSignInfo(QMResInfo& res);
  int64_t getMaxOrderInResInfoTable();
  int64_t getMinOrderInResInfoTable();
  bool resExistInTableWithResUID(const std::string& resUID, const std::string& cateIdStr);

  // News cache tables and favourites.
  bool createRssSiteTable(const std::string& table);
  bool siteCacheExist(const std::string& newsID, const std::string& table);
  std::string rssFavoriteTableName() const;
  std::string rssFavoriteTableNameOld() const;
  // The favourites table of an owner (a uid, else a user name): "favorite_" and the
  // lower-case MD5 of it; and the older client's name, the owner without "%".
  static std::string favoriteTableNameOf(const std::string& owner);
  static std::string favoriteTableNameOldOf(const std::string& owner);
  bool createRssFavoriteTable();
  std::vector<std::shared_ptr<rssNewsInfo>> favoriteInfoWithOwner(const std::string& owner);

 private:
  bool resourceBatch(const std::vector<std::shared_ptr<QMResInfo>>& list, bool update);
  bool addResource(const char* table, QMResInfo& res);
  void deleteResource(const char* table, const std::string& resUID);
  std::vector<std::shared_ptr<QMResInfo>> readResources(const std::string& sql, const SqlArgs& args);
};
