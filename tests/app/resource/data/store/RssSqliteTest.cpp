#include <gtest/gtest.h>

#include <thread>

#include "app/resource/data/store/RssControlRecords.h"
#include "app/resource/data/store/RssReadingSettings.h"
#include "app/resource/data/store/RssUserFolders.h"
#include "app/resource/data/store/rssFavoriteSqilite.h"
#include "app/resource/data/store/rssSiteCacheSqlite.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/data/records/FolderInfor.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/ResControlInfo.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/resource/data/records/rssNewsInfo.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "tests/app/foundation/StoreTestHome.h"

namespace {

constexpr const char* kRssFile = rssSqlite::kFileName;

// The subscription database as start-up prepares it.
class RssSqliteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rssSqlite store;
    ASSERT_TRUE(store.createRssSqlite());
    ASSERT_TRUE(store.createRssSiteSubscription());
    ASSERT_TRUE(store.createNewResSubscription());
    ASSERT_TRUE(store.createNewResHomepage());
    ASSERT_TRUE(store.createRssAppSubscriptionTable(rssSqlite::kBoundAppTable));
    ASSERT_TRUE(RssUserFolders().createCustomFolderTable());
  }

  static rssSiteInfo source(const std::string& id, int64_t type = rssSiteInfo::kWebReading) {
    rssSiteInfo site;
    site.siteUUID = id;
    site.siteType = type;
    site.siteName = "name of " + id;
    return site;
  }

  static std::vector<std::string> idsOf(const std::vector<std::shared_ptr<rssSiteInfo>>& list) {
    std::vector<std::string> ids;
    for (const auto& site : list) ids.push_back(site->siteUUID);
    return ids;
  }

  StoreTestHome home;
  rssSqlite store;
};

TEST_F(RssSqliteTest, OlderTablesUpgradeToTheColumnsOfNewOnes) {
  // Each older table as earlier versions made it, and the operation that
  // brings it up to date.
  struct Case {
    std::string table;
    std::string olderSchema;
    std::function<void(const std::string& file, const std::string& table)> upgrade;
  };
  StoreTestHome::signIn("42", "7");
  const std::string favorites = rssSqlite().rssFavoriteTableName();
  const std::vector<Case> cases = {
      {"site_old",
       "CREATE TABLE site_old (newsID VARCHAR PRIMARY KEY, title VARCHAR, cover VARCHAR, pubDate VARCHAR, "
       "article TEXT, abstract VARCHAR, insertTime VARCHAR, newsOrder INTEGER UNIQUE, alreadyReadedUsers TEXT "
       "DEFAULT '')",
       [](const std::string& f, const std::string& t) { rssSqlite(f).createRssSiteTable(t); }},
      {favorites,
       "CREATE TABLE " + favorites +
           " (newsID VARCHAR PRIMARY KEY, title VARCHAR, cover VARCHAR, pubDate VARCHAR, article TEXT, abstract "
           "VARCHAR, insertTime VARCHAR, owner TEXT, favoriteOrder INTEGER, type INTEGER, author VARCHAR)",
       [](const std::string& f, const std::string&) { rssSqlite(f).createRssFavoriteTable(); }},
      {"custom_user_folder",
       "CREATE TABLE custom_user_folder (ID INTEGER PRIMARY KEY AUTOINCREMENT, cfOwner VARCHAR, cfName VARCHAR, "
       "cfid INTEGER DEFAULT -1, parentFid INTEGER DEFAULT -1, cfSubCount INTEGER DEFAULT 0, updateTime DATETIME)",
       [](const std::string& f, const std::string& t) { RssUserFolders(f).addFieldToTable(t, "cfOrder", "INTEGER DEFAULT 0 "); }},
      {"UserSettings", "CREATE TABLE UserSettings (user VARCHAR PRIMARY KEY, Wifi_Only INTEGER)",
       [](const std::string& f, const std::string&) { RssReadingSettings(f).createReadOfflineConfigTable(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    rssSqlite older("older.sqlite3");
    ASSERT_TRUE(older.createSqlite());
    ASSERT_TRUE(StoreTestHome::execRaw("older.sqlite3", c.olderSchema));
    c.upgrade("older.sqlite3", c.table);

    RssUserFolders newer("newer.sqlite3");
    ASSERT_TRUE(newer.createSqlite());
    newer.createCustomFolderTable();
    c.upgrade("newer.sqlite3", c.table);

    const auto columns = StoreTestHome::columnsOf("newer.sqlite3", c.table);
    EXPECT_FALSE(columns.empty());
    EXPECT_EQ(StoreTestHome::columnsOf("older.sqlite3", c.table), columns);
    std::filesystem::remove(StoreTestHome::pathOf("older.sqlite3"));
    std::filesystem::remove(StoreTestHome::pathOf("newer.sqlite3"));
  }
}

// A file an earlier client wrote (its settings row from before the font level and
// the download alert, its folders from before their order): the rows read back
// through the stores of their tables.
TEST_F(RssSqliteTest, AnOlderFilesSettingsControlsAndFoldersReadBack) {
  StoreTestHome::signIn("1001", "7");
  const std::string file = "older.sqlite3";
  ASSERT_TRUE(RssStoreFile(file).createSqlite());
  ASSERT_TRUE(StoreTestHome::execRaw(
      file,
      "CREATE TABLE UserSettings (user VARCHAR PRIMARY KEY, Wifi_Only INTEGER);"
      "INSERT INTO UserSettings VALUES ('1001', 1), ('2002', 0);"
      "CREATE TABLE subscription_control (ID INTEGER PRIMARY KEY AUTOINCREMENT, cateIdStr VARCHAR, "
      "cateName VARCHAR, availableType INTEGER DEFAULT 1, loginId INTEGER DEFAULT 0, loginFlag INTEGER DEFAULT 0, "
      "loginKey VARCHAR, loginURL VARCHAR, usableURL VARCHAR, otherConfig VARCHAR, updateTime DATETIME);"
      "INSERT INTO subscription_control (cateIdStr, cateName, loginKey, otherConfig) VALUES "
      "('100000001', 'apps', 'k', '{\"wide\":1}'), ('100000002', 'books', '', '[1]');"
      "CREATE TABLE custom_user_folder (ID INTEGER PRIMARY KEY AUTOINCREMENT, cfOwner VARCHAR, cfName VARCHAR, "
      "cfid INTEGER DEFAULT -1, parentFid INTEGER DEFAULT -1, cfSubCount INTEGER DEFAULT 0, updateTime DATETIME);"
      "INSERT INTO custom_user_folder (cfOwner, cfName, cfid) VALUES ('1001', '我的', 3), ('2002', 'other', 4);"));

  RssReadingSettings settings(file);
  EXPECT_TRUE(settings.isReadOfflineWifiOnly()) << "the stored row is kept";
  EXPECT_EQ(settings.getFontLevel(), 1) << "the later columns' defaults";
  EXPECT_EQ(settings.getBookDownloadAlert(), 1);

  RssControlRecords controls(file);
  const auto records = controls.allResControlInfors();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]->cateName, "apps");
  EXPECT_EQ(records[0]->loginKey, "k");
  EXPECT_EQ(records[0]->availableType, 1);
  EXPECT_EQ(records[0]->otherConfig, parseJsonLenient(R"({"wide":1})").value_or(Json()));
  EXPECT_TRUE(records[1]->otherConfig.is_null()) << "a list is no configuration";
  ASSERT_NE(controls.resControlInforWithCataIDString("100000002"), nullptr);
  EXPECT_EQ(controls.resControlInforWithCataIDString("100000002")->cateName, "books");

  RssUserFolders folders(file);
  folders.addFieldToTable(RssUserFolders::kFolderTable, "cfOrder", "INTEGER DEFAULT 0 ");  // as the start does
  const auto mine = folders.allUserFolderInfors();
  ASSERT_EQ(mine.size(), 1u) << "the owner's folders only";
  EXPECT_EQ(mine[0]->cfName, "我的");
  EXPECT_EQ(mine[0]->cfid, 3);
  EXPECT_EQ(mine[0]->cfOrder, 0);
  std::filesystem::remove(StoreTestHome::pathOf(file));
}

TEST_F(RssSqliteTest, GuestRowsStayApartFromAUsersRows) {
  StoreTestHome::signOut("7");
  auto guestSource = source("g-1");
  ASSERT_TRUE(store.addToRssSiteSubscription(guestSource));
  EXPECT_EQ(guestSource.siteOwner, "Guest");
  EXPECT_EQ(guestSource.siteState, 1);

  StoreTestHome::signIn("1001", "7");
  EXPECT_TRUE(store.allRssInforForCurrentUser().empty());
  auto own = source("u-1");
  ASSERT_TRUE(store.addToRssSiteSubscription(own));
  EXPECT_EQ(idsOf(store.allRssInforForCurrentUser()), std::vector<std::string>{"u-1"});

  StoreTestHome::signOut("7");
  EXPECT_EQ(idsOf(store.allRssInforForCurrentUser()), std::vector<std::string>{"g-1"});
}

TEST_F(RssSqliteTest, SourcesOrderFromTheFrontAndDeletesByOwner) {
  StoreTestHome::signIn("1001", "7");
  EXPECT_EQ(store.getMinOrderInAllRssInfoInTable(rssSqlite::kSourceTable), 0);
  auto first = source("a");
  first.siteOrder = store.getMinOrderInAllRssInfoInTable(rssSqlite::kSourceTable) - 1;
  ASSERT_TRUE(store.addToRssSiteSubscription(first));
  EXPECT_EQ(store.allRssInforForCurrentUser().front()->siteOrder, -1);

  auto second = source("b");
  second.siteOrder = store.getMinOrderInAllRssInfoInTable(rssSqlite::kSourceTable) - 1;
  ASSERT_TRUE(store.addToRssSiteSubscription(second));
  EXPECT_EQ(idsOf(store.allRssInforForCurrentUser()), (std::vector<std::string>{"b", "a"}));

  // A second add of a stored source answers true and keeps the first row.
  auto again = source("a");
  again.siteName = "changed";
  EXPECT_TRUE(store.addToRssSiteSubscription(again));
  EXPECT_EQ(store.allRssInforForCurrentUser().back()->siteName, "name of a");

  // The same user in another unit has a row of its own; a user's delete stays
  // in the current unit.
  StoreTestHome::signIn("1001", "8");
  auto otherUnit = source("a");
  ASSERT_TRUE(store.addToRssSiteSubscription(otherUnit));
  store.deleteRssSiteSubscriptionWithSiteUUID("a");
  StoreTestHome::signIn("1001", "7");
  EXPECT_EQ(idsOf(store.allRssInforForCurrentUser()), (std::vector<std::string>{"b", "a"}));

  // A guest's delete removes the source in every unit.
  StoreTestHome::signOut("7");
  auto guest7 = source("g");
  store.addToRssSiteSubscription(guest7);
  StoreTestHome::signOut("8");
  auto guest8 = source("g");
  store.addToRssSiteSubscription(guest8);
  store.deleteRssSiteSubscriptionWithSiteUUID("g");
  EXPECT_TRUE(store.allRssInforForCurrentUser().empty());
  StoreTestHome::signOut("7");
  EXPECT_TRUE(store.allRssInforForCurrentUser().empty());
}

TEST_F(RssSqliteTest, ValuesWithQuotesStayBoundValues) {
  StoreTestHome::signIn("1001", "7");
  const std::string quoted = "x' OR '1'='1\"; DROP TABLE subscription_rss;--";
  auto site = source(quoted);
  ASSERT_TRUE(store.addToRssSiteSubscription(site));
  auto plain = source("plain");
  ASSERT_TRUE(store.addToRssSiteSubscription(plain));
  EXPECT_TRUE(store.rssExist(quoted, rssSqlite::kSourceTable, "siteUUID"));

  store.deleteRssSiteSubscriptionWithSiteUUID("nothing' OR '1'='1");
  EXPECT_EQ(store.allRssInforForCurrentUser().size(), 2u);
  store.deleteRssSiteSubscriptionWithSiteUUID(quoted);
  EXPECT_EQ(idsOf(store.allRssInforForCurrentUser()), std::vector<std::string>{"plain"});
}

TEST_F(RssSqliteTest, BatchesAndOfflineSelection) {
  StoreTestHome::signIn("1001", "7");
  for (auto [id, type] : std::vector<std::pair<std::string, int64_t>>{{"n", 0}, {"p", 1}, {"v", 2}, {"au", 3}}) {
    auto site = source(id, type);
    store.addToRssSiteSubscription(site);
  }
  ASSERT_TRUE(store.updateOrder({{rssSqlite::kSourceTable, "au", "", 1},
                                 {rssSqlite::kSourceTable, "v", "", 2},
                                 {"no_such_table", "x", "", 3},
                                 {rssSqlite::kSourceTable, "p", "", 3},
                                 {rssSqlite::kSourceTable, "n", "", int64_t{1} << 40}}));
  EXPECT_EQ(idsOf(store.allRssInforForCurrentUser()), (std::vector<std::string>{"au", "v", "p", "n"}));
  EXPECT_EQ(store.getMaxOrderInAllRssInfoInTable(rssSqlite::kSourceTable), int64_t{1} << 40);

  EXPECT_TRUE(store.setReadOfflineStatusAll(1));
  EXPECT_EQ(idsOf(store.getAllOfflineRssInfo()), (std::vector<std::string>{"p", "n"}));
  EXPECT_TRUE(store.setReadOfflineStatus(0, "p"));
  EXPECT_EQ(idsOf(store.getAllOfflineRssInfo()), std::vector<std::string>{"n"});

  ASSERT_TRUE(store.deleteRssSiteWithArrSiteID({"v", "au", "missing"}, rssSqlite::kSourceTable));
  EXPECT_EQ(idsOf(store.allRssInforForCurrentUser()), (std::vector<std::string>{"p", "n"}));
}

TEST_F(RssSqliteTest, WebAppsKeepTheirConfigurationObject) {
  StoreTestHome::signIn("1001", "7");
  RssAppInfo app;
  app.siteUUID = "app-1";
  app.otherConfig = Json{{"author", "王"}, {"appmsg", "x"}};
  ASSERT_TRUE(store.addToRssAppSubscription(app, rssSqlite::kBoundAppTable));
  ASSERT_TRUE(StoreTestHome::execRaw(kRssFile, "INSERT INTO binded_app_new (siteUUID, siteOwner, ppFidStr, "
                                            "otherConfig) VALUES ('app-2', '1001', '7', '[1,2]')"));
  const auto apps = store.allWebAppInforInTableName(rssSqlite::kBoundAppTable);
  ASSERT_EQ(apps.size(), 2u);
  EXPECT_EQ(apps[0]->otherConfig, app.otherConfig);
  EXPECT_TRUE(apps[1]->otherConfig.is_null()) << "a list is no configuration";
  EXPECT_EQ(apps[1]->siteAppID, "");
}

// The login values of a web app or a category's control, in column order.
template <class Record>
void setRssLoginValues(Record& record, int64_t id, int64_t flag, const char* key, const char* loginURL,
                       const char* usableURL, Json config) {
  record.loginId = id;
  record.loginFlag = flag;
  record.loginKey = key;
  record.loginURL = loginURL;
  record.usableURL = usableURL;
  record.otherConfig = std::move(config);
}

template <class Record>
Json rssLoginValuesOf(const Record& record) {
  return Json{record.loginId, record.loginFlag, record.loginKey, record.loginURL, record.usableURL, record.otherConfig};
}

// A web app and a category's control keep their login columns alike: each value
// in its own column, the configuration only when it is an object.
TEST_F(RssSqliteTest, WebAppsAndControlsKeepEveryLoginColumn) {
  StoreTestHome::signIn("1001", "7");
  RssAppInfo app;
  app.siteUUID = "app-1";
  setRssLoginValues(app, 3, 2, "key", "http://login", "http://usable", Json{{"author", "王"}});
  ASSERT_TRUE(store.addToRssAppSubscription(app, rssSqlite::kBoundAppTable));
  RssAppInfo unconfigured;
  unconfigured.siteUUID = "app-2";
  unconfigured.otherConfig = Json::array({1});
  ASSERT_TRUE(store.addToRssAppSubscription(unconfigured, rssSqlite::kBoundAppTable));
  const auto apps = store.allWebAppInforInTableName(rssSqlite::kBoundAppTable);
  ASSERT_EQ(apps.size(), 2u);
  EXPECT_EQ(rssLoginValuesOf(*apps[0]), (Json{3, 2, "key", "http://login", "http://usable", {{"author", "王"}}}));
  EXPECT_TRUE(apps[1]->otherConfig.is_null());
  EXPECT_EQ(StoreTestHome::queryRaw(kRssFile, "SELECT otherConfig FROM binded_app_new WHERE siteUUID = 'app-2'"),
            std::vector<std::string>{""})
      << "a configuration that is no object is stored as the empty text";

  RssControlRecords controls;
  ASSERT_TRUE(controls.createResControlTable());
  auto control = std::make_shared<ResControlInfo>();
  control->cateIdStr = "100000001";
  setRssLoginValues(*control, 4, 1, "k2", "http://login2", "http://usable2", Json{{"authorPuid", "p"}});
  ASSERT_TRUE(controls.saveResControlInfoInArrInfo({control}));
  const auto read = controls.resControlInforWithCataIDString("100000001");
  ASSERT_TRUE(read);
  EXPECT_EQ(rssLoginValuesOf(*read), (Json{4, 1, "k2", "http://login2", "http://usable2", {{"authorPuid", "p"}}}));
}

TEST_F(RssSqliteTest, ReadingSettingsStartWithTheDefaultRow) {
  StoreTestHome::signIn("1001", "7");
  RssReadingSettings settings;
  EXPECT_EQ(settings.getFontLevel(), 1);
  EXPECT_EQ(settings.getBookDownloadAlert(), 1);
  EXPECT_FALSE(settings.isReadOfflineWifiOnly());
  EXPECT_TRUE(settings.setFontLevel(3));
  EXPECT_TRUE(settings.setReadOfflineWifiOnly(1));
  EXPECT_EQ(settings.getFontLevel(), 3);
  EXPECT_TRUE(settings.isReadOfflineWifiOnly());
  StoreTestHome::signOut();
  EXPECT_EQ(settings.getFontLevel(), 1);
}

TEST_F(RssSqliteTest, ResourcesReadBackWithTheirSearchText) {
  StoreTestHome::signIn("1001", "7");
  const auto add = [&](const std::string& key, const std::string& code, const Json& item) {
    QMResInfo res;
    res.resUID = key;
    res.cateIdStr = code;
    res.resJsonContent = item.dump();
    res.resOrder = static_cast<int64_t>(store.allResInforForCurrentUser().size());
    EXPECT_TRUE(store.addToResSubscription(res));
  };
  add("t1", QMResInfo::kCateSpecialTopic, {{"appname", "Topic"}});
  add("t2", QMResInfo::kCateSpecialTopic, {{"appname", "Topic"}, {"otherConfig", {{"author", "Li"}}}});
  add("s1", QMResInfo::kCateVideoSeries, {{"title", "Series"}, {"seriesid", 55}});
  add("c-tea", QMResInfo::kCateCourse, {{"name", "Maths"}, {"teacherfactor", "Zhang"}});
  add("s2", QMResInfo::kCateVideoSeries, {{"title", "Other"}});

  const auto list = store.allResInforForCurrentUser();
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[0]->searchContent, "Topic ");
  EXPECT_EQ(list[1]->searchContent, "Topic Li");
  EXPECT_EQ(list[2]->resUID, "55");
  EXPECT_EQ(list[2]->cateName, "Series");
  EXPECT_EQ(list[2]->searchContent, "Series 55 Series");
  EXPECT_EQ(list[3]->searchContent, "Maths Zhang");
  EXPECT_EQ(list[3]->parentFid, -1);

  // One key under two categories is two resources; an update writes both.
  add("t1", QMResInfo::kCateJournal, {{"appname", "J"}});
  EXPECT_TRUE(store.resExistInTableWithResUID("t1", QMResInfo::kCateJournal));
  EXPECT_FALSE(store.resExistInTableWithResUID("t1", QMResInfo::kCateCourse));
  QMResInfo pinned;
  pinned.resUID = "t1";
  pinned.resTop = 1;
  pinned.resJsonContent = "{}";
  EXPECT_TRUE(store.updateResContentInfo(pinned));
  EXPECT_EQ(StoreTestHome::queryRaw(kRssFile, "SELECT resTop FROM subscription_all WHERE resUID = 't1'"),
            (std::vector<std::string>{"1", "1"}));
}

TEST_F(RssSqliteTest, ResourceBatchesCommitTogether) {
  StoreTestHome::signIn("1001", "7");
  std::vector<std::shared_ptr<QMResInfo>> list;
  for (const char* key : {"a", "b", "c"}) {
    auto res = std::make_shared<QMResInfo>();
    res->resUID = key;
    res->cateIdStr = QMResInfo::kCateApp;
    store.addToResSubscription(*res);
    list.push_back(res);
  }
  for (auto& res : list) res->resOrder = 9;
  EXPECT_TRUE(store.updateArrResContentInfos(list));
  EXPECT_EQ(list[0]->updateTime, list[2]->updateTime);
  EXPECT_EQ(StoreTestHome::queryRaw(kRssFile, "SELECT DISTINCT resOrder FROM subscription_all"),
            std::vector<std::string>{"9"});
  EXPECT_TRUE(store.deleteAllResSubscriptionInArrInfo({}));
  EXPECT_TRUE(store.deleteAllResSubscriptionInArrInfo({list[0], list[1]}));
  ASSERT_EQ(store.allResInforForCurrentUser().size(), 1u);
  EXPECT_EQ(store.allResInforForCurrentUser()[0]->resUID, "c");
}

TEST_F(RssSqliteTest, ControlRecordsAndFolders) {
  RssControlRecords controls;
  RssUserFolders folders;
  ASSERT_TRUE(controls.createResControlTable());
  auto first = std::make_shared<ResControlInfo>();
  first->cateIdStr = "100000001";
  first->cateName = "first";
  auto second = std::make_shared<ResControlInfo>(*first);
  second->cateName = "second";
  ASSERT_TRUE(controls.saveResControlInfoInArrInfo({first, nullptr, second}));
  EXPECT_EQ(controls.allResControlInfors().size(), 2u);
  EXPECT_EQ(controls.resControlInforWithCataIDString("100000001")->cateName, "first");
  EXPECT_EQ(controls.resControlInforWithCataIDString("9"), nullptr);

  StoreTestHome::signIn("1001", "7");
  FolderInfor early;
  early.cfid = 1;
  early.cfOrder = 5;
  FolderInfor later;
  later.cfid = 2;
  later.cfOrder = 2;
  ASSERT_TRUE(folders.addToFolderTable(early));
  ASSERT_TRUE(folders.addToFolderTable(later));
  EXPECT_EQ(folders.getMinOrderInFolderInfoTable(), 5) << "the earliest stored folder's order";
  EXPECT_EQ(folders.allUserFolderInfors().front()->cfid, 2);
  EXPECT_EQ(folders.getFolderInforWithFolderID(1)->cfOrder, 5);
  EXPECT_TRUE(folders.deleteFolderInfo(early));
  EXPECT_EQ(folders.getFolderInforWithFolderID(1), nullptr);
}

TEST_F(RssSqliteTest, TwoThreadsWritingAtOnceBothSucceed) {
  StoreTestHome::signIn("1001", "7");
  // Few enough rows that the whole run stays well inside the 2,000 ms busy
  // time-out on a loaded machine (SQLite's waiting is not fair to the waiter);
  // with a shared cache a good part of them fails at once.
  constexpr int kRows = 40;
  const auto writer = [](const std::string& prefix) {
    rssSqlite own;
    for (int i = 0; i < kRows; ++i) {
      auto site = source(prefix + std::to_string(i));
      own.addToRssSiteSubscription(site);
      if (i % 10 == 9) own.updateOrder({{rssSqlite::kSourceTable, site.siteUUID, "", i}});
    }
  };
  std::thread a(writer, "a");
  std::thread b(writer, "b");
  a.join();
  b.join();
  EXPECT_EQ(store.allRssInforForCurrentUser().size(), 2u * kRows);
}

// News caches.

class NewsCacheTest : public RssSqliteTest {
 protected:
  static std::vector<std::shared_ptr<rssNewsInfo>> items(const std::vector<std::string>& ids) {
    std::vector<std::shared_ptr<rssNewsInfo>> list;
    for (const auto& id : ids) {
      auto news = std::make_shared<rssNewsInfo>();
      news->newsID = id;
      news->newsTitle = "title " + id;
      news->newsCover = "ignored";
      list.push_back(news);
    }
    return list;
  }
  static std::vector<int64_t> ordersOf(const std::vector<std::shared_ptr<rssNewsInfo>>& list) {
    std::vector<int64_t> orders;
    for (const auto& news : list) orders.push_back(news->newsOrder);
    return orders;
  }
  static std::vector<int64_t> range(int64_t from, int64_t downTo) {
    std::vector<int64_t> orders;
    for (int64_t o = from; o >= downTo; --o) orders.push_back(o);
    return orders;
  }

  rssSiteCacheSqlite cache;
};

TEST_F(NewsCacheTest, ItemsGetOrdersInArrivalOrder) {
  ASSERT_TRUE(cache.saveNewsIndex(items({"A", "B", "C"}), "s"));
  ASSERT_TRUE(cache.saveNewsIndex(items({"D", "A"}), "s"));
  EXPECT_FALSE(cache.saveNewsIndex({}, "s"));
  const auto page = cache.cacheByPage(1, "s");
  ASSERT_EQ(page.size(), 4u);
  EXPECT_EQ(page[0]->newsID, "D");
  EXPECT_EQ(ordersOf(page), range(4, 1));
  EXPECT_EQ(page[3]->newsID, "C");
  EXPECT_EQ(page[0]->newsCover, "");
  EXPECT_EQ(page[0]->siteID, "s");
}

TEST_F(NewsCacheTest, TwentyItemsPageByFifteenThenNothing) {
  std::vector<std::string> ids;
  for (int i = 20; i >= 1; --i) ids.push_back("n" + std::to_string(i));
  ASSERT_TRUE(cache.saveNewsIndex(items(ids), "ab-12"));
  EXPECT_EQ(cache.allCacheCountInTableWithSiteID("ab-12"), 20);
  EXPECT_EQ(ordersOf(cache.cacheByPage(1, "ab-12")), range(20, 6));
  EXPECT_EQ(ordersOf(cache.cacheByPage(2, "ab-12")), range(5, 1));
  EXPECT_TRUE(cache.cacheByPage(3, "ab-12").empty());
  EXPECT_TRUE(cache.cacheByPage(0, "ab-12").empty());
}

TEST_F(NewsCacheTest, AGapInTheOrdersHidesNothing) {
  ASSERT_TRUE(cache.saveNewsIndex(items({"b", "a"}), "s"));
  // A third item whose insert failed leaves orders 1, 2 and then 4.
  ASSERT_TRUE(StoreTestHome::execRaw(kRssFile, "INSERT INTO site_s (newsID, newsOrder) VALUES ('d', 4)"));
  ASSERT_TRUE(cache.saveNewsIndex(items({"f", "e"}), "s"));
  EXPECT_EQ(cache.allCacheCountInTableWithSiteID("s"), 5);
  EXPECT_EQ(ordersOf(cache.cacheByPage(1, "s")), (std::vector<int64_t>{6, 5, 4, 2, 1}));
  EXPECT_EQ(cache.cacheByPage(1, "s")[0]->newsID, "f");
}

TEST_F(NewsCacheTest, TableNamesFormOnlyFromPlainIds) {
  EXPECT_EQ(rssSiteCacheSqlite::siteIDToTableName("ab-12-cd"), "site_ab12cd");
  EXPECT_EQ(rssSiteCacheSqlite::siteIDToTableName("ab-12"), rssSiteCacheSqlite::siteIDToTableName("ab12"));
  ASSERT_TRUE(cache.saveNewsIndex(items({"x"}), "ab-12"));
  EXPECT_NE(cache.newsInforWihtNewsID("x", "ab12"), nullptr) << "ab-12 and ab12 share one table";

  const std::string hostile = "\"; DROP TABLE subscription_rss--";
  EXPECT_EQ(rssSiteCacheSqlite::siteIDToTableName(hostile), "");
  EXPECT_FALSE(cache.saveNewsIndex(items({"y"}), hostile));
  EXPECT_TRUE(cache.cacheByPage(1, hostile).empty());
  EXPECT_FALSE(cache.clearAllCachedNewsOfSite(hostile));
  EXPECT_TRUE(cache.hasTable("subscription_rss"));
}

TEST_F(NewsCacheTest, NewsIdsWithQuotesAreBound) {
  const std::string id = "n'1\" OR 1=1 --";
  ASSERT_TRUE(cache.saveNewsIndex(items({id, "plain"}), "s"));
  EXPECT_FALSE(cache.hasFullText(id, "s"));
  EXPECT_TRUE(cache.saveNewsFullText("full text", "s", id));
  EXPECT_TRUE(cache.hasFullText(id, "s"));
  EXPECT_FALSE(cache.hasFullText("plain", "s"));
  EXPECT_EQ(cache.newsInforWihtNewsID(id, "s")->newsFullText, "full text");
  EXPECT_FALSE(cache.saveNewsFullText("", "s", id));
}

TEST_F(NewsCacheTest, ReadMarksMatchWholeOwners) {
  ASSERT_TRUE(cache.saveNewsIndex(items({"n"}), "s"));
  StoreTestHome::signIn("123", "7");
  ASSERT_TRUE(cache.updateReadState("n", "s"));
  EXPECT_TRUE(cache.getReadState("n", "s"));

  StoreTestHome::signIn("12", "7");
  EXPECT_FALSE(cache.getReadState("n", "s")) << "12 has not read what 123 read";
  EXPECT_EQ(cache.cacheByPage(1, "s")[0]->alreadyReaded, 0);

  // Wildcards in an owner are plain characters.
  StoreTestHome::signIn("1%", "7");
  EXPECT_FALSE(cache.getReadState("n", "s"));
  StoreTestHome::signIn("1_3", "7");
  EXPECT_FALSE(cache.getReadState("n", "s"));
  ASSERT_TRUE(cache.updateReadState("n", "s"));
  ASSERT_TRUE(cache.updateReadState("n", "s"));
  EXPECT_TRUE(cache.getReadState("n", "s"));
  EXPECT_EQ(cache.cacheByPage(1, "s")[0]->alreadyReaded, 1);
  EXPECT_EQ(StoreTestHome::queryRaw(kRssFile, "SELECT alreadyReadedUsers FROM site_s"),
            std::vector<std::string>{",123,1_3,1_3"});
}

TEST_F(NewsCacheTest, DroppingCaches) {
  ASSERT_TRUE(cache.saveNewsIndex(items({"a"}), "s1"));
  ASSERT_TRUE(cache.saveNewsIndex(items({"a"}), "s2"));
  EXPECT_TRUE(cache.clearAllCachedNewsOfSite("s1"));
  EXPECT_FALSE(cache.clearAllCachedNewsOfSite("s1"));
  EXPECT_TRUE(cache.clearAllCachedNewsOfSites({"s2", "missing"}));
  EXPECT_FALSE(cache.hasTable("site_s2"));
}

TEST_F(NewsCacheTest, AFailedInsertLeavesTheRestOfTheListCached) {
  ASSERT_TRUE(cache.saveNewsIndex(items({"first"}), "s"));
  ASSERT_TRUE(StoreTestHome::execRaw(kRssFile,
                                     "CREATE TRIGGER refuse BEFORE INSERT ON site_s WHEN NEW.newsID = 'B' "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  ASSERT_TRUE(cache.saveNewsIndex(items({"A", "B", "C"}), "s"));
  const auto page = cache.cacheByPage(1, "s");
  std::vector<std::string> ids;
  for (const auto& news : page) ids.push_back(news->newsID);
  EXPECT_EQ(ids, (std::vector<std::string>{"A", "C", "first"}));
}

TEST_F(NewsCacheTest, TwoWritersCachingOneSourceStoreEveryItemOnce) {
  std::vector<std::string> ids;
  for (int i = 0; i < 60; ++i) ids.push_back("n" + std::to_string(i));
  const auto writer = [&] { rssSiteCacheSqlite().saveNewsIndex(items(ids), "shared"); };
  std::thread a(writer);
  std::thread b(writer);
  a.join();
  b.join();
  EXPECT_EQ(cache.allCacheCountInTableWithSiteID("shared"), 60);
  const auto page = cache.cacheByPage(1, "shared");
  ASSERT_EQ(page.size(), 15u);
  EXPECT_EQ(page.front()->newsID, "n0");
  EXPECT_EQ(ordersOf(page), range(60, 46));
}

// Favourites.

TEST_F(RssSqliteTest, TheOlderFavouritesTableIsTakenOverOnce) {
  StoreTestHome::signIn("u 1", "7");
  const std::string older = store.rssFavoriteTableNameOld();
  EXPECT_EQ(older, "favorite_u201");
  ASSERT_TRUE(StoreTestHome::execRaw(
      kRssFile, "CREATE TABLE " + older +
                 " (newsID VARCHAR PRIMARY KEY, title VARCHAR, cover VARCHAR, pubDate VARCHAR, article TEXT, "
                 "abstract VARCHAR, insertTime VARCHAR, owner TEXT, favoriteOrder INTEGER);"
                 "INSERT INTO " + older + " (newsID, owner, insertTime) VALUES ('f1', 'u 1', '1'), ('f2', 'u 1', '2')"));

  EXPECT_TRUE(store.createRssFavoriteTable());
  EXPECT_FALSE(store.hasTable(older));
  const std::string table = store.rssFavoriteTableName();
  EXPECT_EQ(StoreTestHome::queryRaw(kRssFile, "SELECT type FROM " + table), (std::vector<std::string>{"0", "0"}));

  // A later kind stays as it is: the take-over does not run again.
  ASSERT_TRUE(StoreTestHome::execRaw(kRssFile, "UPDATE " + table + " SET type = 2 WHERE newsID = 'f1'"));
  EXPECT_TRUE(store.createRssFavoriteTable());
  const auto list = store.favoriteInfoWithOwner("u 1");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->newsID, "f2") << "newest insertTime first";
  EXPECT_EQ(list[1]->type, 2);
}

TEST_F(RssSqliteTest, FavouritesWriterAndMembership) {
  StoreTestHome::signIn("1001", "7");
  rssFavoriteSqilite favorites;
  EXPECT_FALSE(favorites.favoriteExists("1001", "n1")) << "works on a file without the table";
  ASSERT_TRUE(favorites.rssExecSql("INSERT INTO \"" + favorites.rssFavoriteTableName() +
                                   "\" (newsID, title, owner, favoriteOrder, type) VALUES ('n1', 'it''s', '1001', 0, 1)"));
  EXPECT_TRUE(favorites.favoriteExists("1001", "n1"));
  EXPECT_EQ(favorites.favoriteInfoWithOwner("1001")[0]->newsTitle, "it's");
  EXPECT_TRUE(favorites.favoriteInfoWithOwner("someone else").empty());
  EXPECT_TRUE(favorites.deleteFromFavorite("n1", "1001"));
  EXPECT_FALSE(favorites.favoriteExists("1001", "n1"));
}

}  // namespace
