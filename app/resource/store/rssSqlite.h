#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/foundation/sqliteObject.h"

class rssSiteInfo;
class RssAppInfo;
class QMResInfo;
class ResControlInfo;
class FolderInfor;
class rssNewsInfo;

// The subscription database "rssCache.sqlite3": subscribed sources, bound web
// apps, reading settings, subscribed and home-page resources, control records,
// user folders, and (with the two subclasses) the news caches and favourites.
//
// Rows belong to an owner, the current user's uid or, when that is empty, the
// user name ("Guest" for nobody logged in), and most of them to the current
// unit. Writes stamp the record with both before binding them. Lists come back
// in ascending order; an empty list means nothing was read.
class rssSqlite : public sqliteObject {
 public:
  rssSqlite();
  explicit rssSqlite(std::string dbName);

  static constexpr const char* kFileName = "rssCache.sqlite3";
  static constexpr const char* kSourceTable = "subscription_rss";
  static constexpr const char* kBoundAppTable = "binded_app_new";
  static constexpr const char* kSettingsTable = "UserSettings";
  static constexpr const char* kResourceTable = "subscription_all";
  static constexpr const char* kHomepageTable = "subscription_homepage";
  static constexpr const char* kControlTable = "subscription_control";
  static constexpr const char* kFolderTable = "custom_user_folder";
  static constexpr const char* kCollectionsTable = "collections";
  static constexpr const char* kGuestOwner = "Guest";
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

  // Identity and tools.
  std::string currentUserUid() const;
  std::string currentPPFacility() const;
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

  // Reading settings of the owner.
  void createReadOfflineConfigTable();
  bool isReadOfflineWifiOnly();
  bool setReadOfflineWifiOnly(int64_t wifiOnly);
  bool setFontLevel(int64_t level);
  int64_t getFontLevel();
  bool setBookDownloadAlert(int64_t value);
  int64_t getBookDownloadAlert();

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

  // Control records (one set for the whole client).
  bool createResControlTable();
  std::vector<std::shared_ptr<ResControlInfo>> allResControlInfors();
  std::shared_ptr<ResControlInfo> resControlInforWithCataIDString(const std::string& cateIdStr);
  bool saveResControlInfoInArrInfo(const std::vector<std::shared_ptr<ResControlInfo>>& list);
  // Drops the control table, makes it anew and stores the list, in one
  // transaction: a reader sees the old records or the new ones, never none, and a
  // failure keeps the old ones. False when anything failed.
  bool replaceResControlInfos(const std::vector<std::shared_ptr<ResControlInfo>>& list);

  // User folders (the owner's, in every unit).
  bool createCustomFolderTable();
  std::vector<std::shared_ptr<FolderInfor>> allUserFolderInfors();
  int64_t getMinOrderInFolderInfoTable();
  bool addToFolderTable(FolderInfor& folder);
  bool deleteFolderInfo(const FolderInfor& folder);
  bool updateFolderContentInfo(FolderInfor& folder);
  std::shared_ptr<FolderInfor> getFolderInforWithFolderID(int64_t folderID);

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

 protected:
  // The order query: the smallest 64-bit integer when the file cannot be
  // opened, 0 without a row.
  int64_t orderQuery(const std::string& sql, const SqlArgs& args);
  bool ownerIsGuest() const { return currentUserUid() == kGuestOwner; }

 private:
  // Inserts the control records on the open connection; false at the first
  // statement that does not prepare.
  bool insertControls(const std::vector<std::shared_ptr<ResControlInfo>>& list, bool stopAtFailedStep);
  bool resourceBatch(const std::vector<std::shared_ptr<QMResInfo>>& list, bool update);
  bool addResource(const char* table, QMResInfo& res);
  void deleteResource(const char* table, const std::string& resUID);
  std::vector<std::shared_ptr<QMResInfo>> readResources(const std::string& sql, const SqlArgs& args);
};
