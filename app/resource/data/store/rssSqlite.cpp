#include "app/resource/data/store/rssSqlite.h"

#include "app/foundation/SqlText.h"
#include "app/foundation/SqliteLog.h"
#include "app/foundation/SqliteSession.h"
#include "app/foundation/SqliteTransaction.h"
#include "app/foundation/StoreTimeText.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "platform/core/Json.h"

namespace {

constexpr const char* kSourceColumns =
    "siteUUID, siteType, siteName, siteOwner, ppFidStr, cateIdStr, cateName, siteLogoURL, "
    "siteListLogoURL, siteChildCount, siteAbstract, siteOrder, siteState, readOffline, updateTime";

constexpr const char* kAppColumns =
    "siteUUID, siteAppID, siteName, siteOwner, ppFidStr, cateIdStr, cateName, siteAppUrl, siteLogoURL, "
    "siteListLogoURL, siteAbstract, siteType, availableType, toolbarType, focusState, siteOrder, "
    "siteState, loginId, loginFlag, loginKey, loginURL, usableURL, otherConfig, updateTime";

void readSource(rssSiteInfo& site, const SqliteStatement& row) {
  site.siteUUID = row.text(0);
  site.siteType = row.int64(1);
  site.siteName = row.text(2);
  site.siteOwner = row.text(3);
  site.ppFidStr = row.text(4);
  site.cateIdStr = row.text(5);
  site.cateName = row.text(6);
  site.siteLogoURL = row.text(7);
  site.siteListLogoURL = row.text(8);
  site.siteChildCount = row.int64(9);
  site.siteAbstract = row.text(10);
  site.siteOrder = row.int64(11);
  site.siteState = row.int64(12);
  site.readOffline = row.int64(13);
  site.updateTime = row.text(14);
}

void readApp(RssAppInfo& app, const SqliteStatement& row) {
  app.siteUUID = row.text(0);
  app.siteAppID = row.text(1);
  app.siteName = row.text(2);
  app.siteOwner = row.text(3);
  app.ppFidStr = row.text(4);
  app.cateIdStr = row.text(5);
  app.cateName = row.text(6);
  app.siteAppUrl = row.text(7);
  app.siteLogoURL = row.text(8);
  app.siteListLogoURL = row.text(9);
  app.siteAbstract = row.text(10);
  app.siteType = row.int64(11);
  app.availableType = row.int64(12);
  app.toolbarType = row.int64(13);
  app.focusState = row.int64(14);
  app.siteOrder = row.int64(15);
  app.siteState = row.int64(16);
  RssStoreFile::readLoginColumns(app, row, 17);
  app.updateTime = row.text(23);
}

}  // namespace

bool rssSqlite::dropTable(const std::string& table) {
  const SqliteSession session(*this);
  if (!session) return false;
  const bool dropped = execOpen("DROP TABLE " + SqlText::quotedIdentifier(table) + " ");
  if (!dropped) SqliteLog::line("Error: " + errorMessage());
  return dropped;
}

bool rssSqlite::rssExist(const std::string& value, const std::string& table, const std::string& column) {
  return exist_in_sql("SELECT 1 FROM " + SqlText::quotedIdentifier(table) + " WHERE " + SqlText::quotedIdentifier(column) +
                          " = ? AND siteOwner = ? AND ppFidStr = ?",
                      {value, currentUserUid(), currentPPFacility()});
}

// Sources.

bool rssSqlite::createRssSiteSubscription() {
  return exec_sql(
      "CREATE TABLE IF NOT EXISTS subscription_rss (siteUUID VARCHAR NOT NULL, siteType INTEGER, "
      "siteName VARCHAR, siteOwner VARCHAR, ppFidStr VARCHAR, cateIdStr VARCHAR, cateName VARCHAR, "
      "siteLogoURL VARCHAR, siteListLogoURL VARCHAR, siteChildCount INTEGER DEFAULT 0, "
      "siteAbstract VARCHAR, siteOrder INTEGER DEFAULT 0, siteState INTEGER DEFAULT 1, "
      "readOffline INTEGER DEFAULT 0, updateTime DATETIME, PRIMARY KEY (siteUUID, ppFidStr, siteOwner))");
}

bool rssSqlite::addToRssSiteSubscription(rssSiteInfo& site) {
  site.siteOwner = currentUserUid();
  site.ppFidStr = currentPPFacility();
  site.updateTime = StoreTimeText::updateTime();
  site.siteState = 1;
  return runOnce(std::string("INSERT INTO subscription_rss (") + kSourceColumns +
                     ") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                 {site.siteUUID, site.siteType, site.siteName, site.siteOwner, site.ppFidStr,
                  site.cateIdStr, site.cateName, site.siteLogoURL, site.siteListLogoURL,
                  site.siteChildCount, site.siteAbstract, site.siteOrder, site.siteState,
                  site.readOffline, site.updateTime})
      .prepared;
}

int64_t rssSqlite::getMaxOrderInAllRssInfoInTable(const std::string& table) {
  return orderQuery("SELECT siteOrder FROM " + SqlText::quotedIdentifier(table) +
                        " WHERE siteOwner = ? AND ppFidStr = ? ORDER BY siteOrder DESC LIMIT 1",
                    {currentUserUid(), currentPPFacility()});
}

int64_t rssSqlite::getMinOrderInAllRssInfoInTable(const std::string& table) {
  return orderQuery("SELECT siteOrder FROM " + SqlText::quotedIdentifier(table) +
                        " WHERE siteOwner = ? AND ppFidStr = ? ORDER BY siteOrder ASC LIMIT 1",
                    {currentUserUid(), currentPPFacility()});
}

std::vector<std::shared_ptr<rssSiteInfo>> rssSqlite::allRssInforForCurrentUser() {
  return readRecords<rssSiteInfo>(std::string("SELECT ") + kSourceColumns +
                                      " FROM subscription_rss WHERE siteOwner = ? AND ppFidStr = ? "
                                      "ORDER BY siteOrder ASC",
                                  {currentUserUid(), currentPPFacility()}, readSource);
}

bool rssSqlite::updateRssSiteInTableCollections(rssSiteInfo& site) {
  site.siteOwner = currentUserUid();
  site.ppFidStr = currentPPFacility();
  site.updateTime = StoreTimeText::updateTime();
  return runOnce(
             "UPDATE subscription_rss SET siteName = ?, cateIdStr = ?, cateName = ?, siteLogoURL = ?, "
             "siteListLogoURL = ?, siteChildCount = ?, siteAbstract = ?, updateTime = ? "
             "WHERE siteUUID = ? AND siteOwner = ? AND ppFidStr = ?",
             {site.siteName, site.cateIdStr, site.cateName, site.siteLogoURL, site.siteListLogoURL,
              site.siteChildCount, site.siteAbstract, site.updateTime, site.siteUUID, site.siteOwner,
              site.ppFidStr})
      .prepared;
}

bool rssSqlite::updateSiteChildCountInTableCollections(const rssSiteInfo& site) {
  return runOnce("UPDATE subscription_rss SET siteChildCount = ? WHERE siteUUID = ? AND siteType = ?",
                 {site.siteChildCount, site.siteUUID, site.siteType})
      .prepared;
}

void rssSqlite::deleteRssSiteSubscription(const rssSiteInfo& site) {
  deleteRssSiteSubscriptionWithSiteUUID(site.siteUUID);
}

void rssSqlite::deleteRssSiteSubscriptionWithSiteUUID(const std::string& siteUUID) {
  // A guest's sources are removed in every unit.
  if (ownerIsGuest()) {
    runOnce("DELETE FROM subscription_rss WHERE siteUUID = ? AND siteOwner = ?", {siteUUID, currentUserUid()});
  } else {
    runOnce("DELETE FROM subscription_rss WHERE siteUUID = ? AND siteOwner = ? AND ppFidStr = ?",
            {siteUUID, currentUserUid(), currentPPFacility()});
  }
}

bool rssSqlite::deleteRssSiteWithArrSiteID(const std::vector<std::string>& siteIDs, const std::string& table) {
  return inOwnTransaction([&](const std::string& owner, const std::string& unit) {
    const std::string sql = "DELETE FROM " + SqlText::quotedIdentifier(table) + " WHERE siteUUID = ? AND siteOwner = ? AND ppFidStr = ?";
    for (const auto& id : siteIDs) runOnOpen(sql, {id, owner, unit});
  });
}

bool rssSqlite::updateOrder(const std::vector<OrderChange>& changes) {
  return inOwnTransaction([&](const std::string& owner, const std::string& unit) {
    for (const auto& change : changes) {
      if (change.table == kResourceTable) {
        runOnOpen("UPDATE subscription_all SET resOrder = ? WHERE resUID = ? AND cateIdStr = ? "
                  "AND resOwner = ? AND resFidStr = ?",
                  {change.order, change.uid, change.cateIdStr, owner, unit});
      } else {
        runOnOpen("UPDATE " + SqlText::quotedIdentifier(change.table) +
                      " SET siteOrder = ? WHERE siteUUID = ? AND siteOwner = ? AND ppFidStr = ?",
                  {change.order, change.uid, owner, unit});
      }
    }
  });
}

// Offline reading.

std::vector<std::shared_ptr<rssSiteInfo>> rssSqlite::getAllRssInfoWithoutShelf() {
  return readRecords<rssSiteInfo>(std::string("SELECT ") + kSourceColumns +
                                      " FROM subscription_rss WHERE siteOwner = ? AND ifnull(siteType, 0) < 2 "
                                      "ORDER BY siteOrder ASC",
                                  {currentUserUid()}, readSource);
}

std::vector<std::shared_ptr<rssSiteInfo>> rssSqlite::getAllOfflineRssInfo() {
  return readRecords<rssSiteInfo>(std::string("SELECT ") + kSourceColumns +
                                      " FROM subscription_rss WHERE siteOwner = ? AND ifnull(siteType, 0) < 2 "
                                      "AND readOffline = 1 ORDER BY siteOrder ASC",
                                  {currentUserUid()}, readSource);
}

bool rssSqlite::setReadOfflineStatus(int64_t mark, const std::string& siteID) {
  return runOnce("UPDATE subscription_rss SET readOffline = ? WHERE siteUUID = ? AND siteOwner = ?",
                 {mark, siteID, currentUserUid()})
      .completed;
}

bool rssSqlite::setReadOfflineStatusAll(int64_t mark) {
  return runOnce("UPDATE subscription_rss SET readOffline = ? WHERE siteOwner = ?", {mark, currentUserUid()})
      .completed;
}

// Web apps.

bool rssSqlite::createRssAppSubscriptionTable(const std::string& table) {
  return exec_sql("CREATE TABLE IF NOT EXISTS " + SqlText::quotedIdentifier(table) +
                  " (siteUUID VARCHAR NOT NULL, siteAppID VARCHAR, siteName VARCHAR, siteOwner VARCHAR, "
                  "ppFidStr VARCHAR, cateIdStr VARCHAR, cateName VARCHAR, siteAppUrl VARCHAR, "
                  "siteLogoURL VARCHAR, siteListLogoURL VARCHAR, siteAbstract VARCHAR, siteType INTEGER, "
                  "availableType INTEGER, toolbarType INTEGER DEFAULT 0, focusState INTEGER DEFAULT 0, "
                  "siteOrder INTEGER DEFAULT 0, siteState INTEGER DEFAULT 1, loginId INTEGER DEFAULT 0, "
                  "loginFlag INTEGER DEFAULT 0, loginKey VARCHAR, loginURL VARCHAR, usableURL VARCHAR, "
                  "otherConfig VARCHAR, updateTime DATETIME, PRIMARY KEY (siteUUID, ppFidStr, siteOwner))");
}

bool rssSqlite::addToRssAppSubscription(RssAppInfo& app, const std::string& table) {
  app.siteOwner = currentUserUid();
  app.ppFidStr = currentPPFacility();
  app.updateTime = StoreTimeText::updateTime();
  app.siteState = 1;
  return runOnce("INSERT INTO " + SqlText::quotedIdentifier(table) + " (" + kAppColumns +
                     ") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                 {app.siteUUID, app.siteAppID, app.siteName, app.siteOwner, app.ppFidStr, app.cateIdStr,
                  app.cateName, app.siteAppUrl, app.siteLogoURL, app.siteListLogoURL, app.siteAbstract,
                  app.siteType, app.availableType, app.toolbarType, app.focusState, app.siteOrder,
                  app.siteState, app.loginId, app.loginFlag, app.loginKey, app.loginURL, app.usableURL,
                  loginConfigText(app.otherConfig), app.updateTime})
      .prepared;
}

std::vector<std::shared_ptr<RssAppInfo>> rssSqlite::allWebAppInforInTableName(const std::string& table) {
  return readRecords<RssAppInfo>(std::string("SELECT ") + kAppColumns + " FROM " + SqlText::quotedIdentifier(table) +
                                     " WHERE siteOwner = ? AND ppFidStr = ? ORDER BY siteOrder ASC",
                                 {currentUserUid(), currentPPFacility()}, readApp);
}

bool rssSqlite::updateWebAppSiteInfo(RssAppInfo& app, const std::string& table) {
  app.siteOwner = currentUserUid();
  app.ppFidStr = currentPPFacility();
  app.updateTime = StoreTimeText::updateTime();
  return runOnce("UPDATE " + SqlText::quotedIdentifier(table) +
                     " SET siteAppID = ?, siteName = ?, cateIdStr = ?, cateName = ?, siteAppUrl = ?, "
                     "siteLogoURL = ?, siteListLogoURL = ?, siteAbstract = ?, availableType = ?, "
                     "toolbarType = ?, focusState = ?, loginId = ?, loginFlag = ?, loginKey = ?, "
                     "loginURL = ?, usableURL = ?, otherConfig = ?, updateTime = ? "
                     "WHERE siteUUID = ? AND siteOwner = ? AND ppFidStr = ?",
                 {app.siteAppID, app.siteName, app.cateIdStr, app.cateName, app.siteAppUrl, app.siteLogoURL,
                  app.siteListLogoURL, app.siteAbstract, app.availableType, app.toolbarType, app.focusState,
                  app.loginId, app.loginFlag, app.loginKey, app.loginURL, app.usableURL,
                  loginConfigText(app.otherConfig), app.updateTime, app.siteUUID, app.siteOwner, app.ppFidStr})
      .prepared;
}
