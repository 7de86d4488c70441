// Subscribed resources and the home page's of the subscription database.
#include "app/foundation/SqlText.h"
#include "app/foundation/SqliteLog.h"
#include "app/foundation/SqliteSession.h"
#include "app/foundation/SqliteTransaction.h"
#include "app/foundation/StoreTimeText.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Json.h"

namespace {

// The order of these twelve names is a contract. addResource binds its values in this order and
// readResource reads them back by position, so resUID is column 0 and updateTime column 11. A new
// column has to be added here, in the table definition, in the INSERT's placeholders and values,
// and in readResource.
constexpr const char* kResourceColumns =
    "resUID, resOwner, resFidStr, cateIdStr, cateName, resSiteUID, resContent, resType, resTop, "
    "resOrder, parentFid, updateTime";

// Both tables get the same columns, so one reader and one insert serve them. The name is pasted
// into the text because SQL cannot bind a table name as a parameter, so it must come from a
// constant. The four-part key lets one resUID be stored again for another owner, unit or category.
// IF NOT EXISTS leaves an existing table as it is, so a column added here does not reach a
// database that already has the table.
std::string resourceTableSql(const char* table) {
  return std::string("CREATE TABLE IF NOT EXISTS ") + table +
         " (resUID VARCHAR NOT NULL, resOwner VARCHAR, resFidStr VARCHAR, cateIdStr VARCHAR, "
         "cateName VARCHAR, resSiteUID VARCHAR, resContent VARCHAR, resType INTEGER DEFAULT 0, "
         "resTop INTEGER DEFAULT 0, resOrder INTEGER DEFAULT 0, parentFid INTEGER DEFAULT -1, "
         "updateTime DATETIME, PRIMARY KEY (resUID, cateIdStr, resOwner, resFidStr))";
}

// The space stays even when one side is empty: "Math" and "" give "Math ".
std::string joined(const std::string& a, const std::string& b) { return a + " " + b; }

// The resource as the current user's in the current unit, written now.
void ownNow(const RssStoreFile& store, QMResInfo& res) {
  // These fields are written into the caller's record before any statement runs, so they stay
  // changed even when the statement fails. The updates rely on this, since their WHERE clauses
  // take owner and unit from the record.
  res.resOwner = store.currentUserUid();
  res.resFidStr = store.currentPPFacility();
  res.updateTime = StoreTimeText::updateTime();
}

// The text the local subscription search matches, by category.
void fillSearchContent(QMResInfo& res, const Json& item) {
  // The category decides which parts of the content are searchable, so cateIdStr must be filled in
  // before this is called.
  const std::string& code = res.cateIdStr;
  if (code == QMResInfo::kCateCourse) {
    const Json info = QMResParser::parseCourseCommonInfoWithInfo(res, item);
    res.searchContent = joined(info.value("name", std::string()), info.value("teacherName", std::string()));
    return;
  }
  const std::string title = QMResParser::titelForSiteInRes(res, item).value_or("");
  if (code == QMResInfo::kCateSpecialTopic || code == QMResInfo::kCateVideo) {
    std::string author;
    // The item is a null Json when the stored content could not be parsed, so its shape is checked
    // before "otherConfig" is looked up. Without an author the text is the title and a trailing
    // space.
    if (item.is_object() && item.contains("otherConfig") && item["otherConfig"].is_object()) {
      author = DictionaryValues::optionalText(item["otherConfig"], "author").value_or("");
    }
    res.searchContent = joined(title, author);
  } else if (code == QMResInfo::kCateVideoSeries) {
    // A series takes its id and name from the content, replacing what the columns gave. With title
    // "T", seriesid "12" and content title "Physics" the search text is "T 12 Physics".
    res.resUID = DictionaryValues::optionalText(item, "seriesid").value_or("");
    res.cateName = DictionaryValues::optionalText(item, "title").value_or("");
    res.searchContent = joined(joined(title, res.resUID), res.cateName);
  } else {
    res.searchContent = title;
  }
}

// The indexes follow kResourceColumns, so this suits only a SELECT that lists exactly those
// columns in that order.
void readResource(QMResInfo& res, const SqliteStatement& row) {
  res.resUID = row.text(0);
  res.resOwner = row.text(1);
  res.resFidStr = row.text(2);
  res.cateIdStr = row.text(3);
  res.cateName = row.text(4);
  res.resSiteUID = row.text(5);
  res.resJsonContent = row.text(6);
  res.resType = row.int64(7);
  res.resTop = row.int64(8);
  res.resOrder = row.int64(9);
  res.parentFid = row.int64(10);
  // This has to come after the columns above: it picks its rule by cateIdStr, parses
  // resJsonContent, and may replace resUID and cateName. Content that does not parse becomes a
  // null Json, so the row is still returned.
  fillSearchContent(res, parseJsonLenient(res.resJsonContent).value_or(Json()));
  res.updateTime = row.text(11);
}

}  // namespace

// Each row passes through readResource, so the given SQL must select kResourceColumns. The
// arguments fill its placeholders in order.
std::vector<std::shared_ptr<QMResInfo>> rssSqlite::readResources(const std::string& sql, const SqlArgs& args) {
  return readRecords<QMResInfo>(sql, args, readResource);
}

// The record is stamped with the current owner, unit and time first, so whatever it held in those
// fields is not what gets stored. The result is runOnce's prepared flag, not a count of rows.
bool rssSqlite::addResource(const char* table, QMResInfo& res) {
  ownNow(*this, res);
  return runOnce(std::string("INSERT INTO ") + table + " (" + kResourceColumns +
                     ") VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
                 {res.resUID, res.resOwner, res.resFidStr, res.cateIdStr, res.cateName, res.resSiteUID,
                  res.resJsonContent, res.resType, res.resTop, res.resOrder, res.parentFid, res.updateTime})
      .prepared;
}

// The category is not part of the match, although it is part of the table's key, so rows that
// share the resUID under several categories go together.
void rssSqlite::deleteResource(const char* table, const std::string& resUID) {
  // A guest's resources are removed in every unit.
  if (ownerIsGuest()) {
    runOnce(std::string("DELETE FROM ") + table + " WHERE resUID = ? AND resOwner = ?", {resUID, currentUserUid()});
  } else {
    // The extra unit condition keeps the same user's copy of the resource in another unit.
    runOnce(std::string("DELETE FROM ") + table + " WHERE resUID = ? AND resOwner = ? AND resFidStr = ?",
            {resUID, currentUserUid(), currentPPFacility()});
  }
}

// Home page.

bool rssSqlite::createNewResHomepage() { return exec_sql(resourceTableSql(kHomepageTable)); }

std::vector<std::shared_ptr<QMResInfo>> rssSqlite::allHomepageResInforForCurrentUser() {
  return readResources(std::string("SELECT ") + kResourceColumns +
                           " FROM subscription_homepage WHERE resOwner = ? AND resFidStr = ? ORDER BY resOrder ASC",
                       {currentUserUid(), currentPPFacility()});
}

// Ascending order with LIMIT 1 yields the smallest value: orders 3, -2 and 5 give -2. Only the
// current user's rows in the current unit count.
int64_t rssSqlite::getMinOrderInHomepageTable() {
  return orderQuery(
      "SELECT resOrder FROM subscription_homepage WHERE resOwner = ? AND resFidStr = ? ORDER BY resOrder ASC LIMIT 1",
      {currentUserUid(), currentPPFacility()});
}

bool rssSqlite::addToResHomepage(QMResInfo& res) { return addResource(kHomepageTable, res); }

void rssSqlite::deleteResHomepage(const QMResInfo& res) { deleteResource(kHomepageTable, res.resUID); }

// resOrder is not among the columns set, so a changed order in the record is not stored by this
// call. ownNow must run first, because the WHERE clause uses the owner and unit it fills in.
bool rssSqlite::updateResHomepage(QMResInfo& res) {
  ownNow(*this, res);
  return runOnce("UPDATE subscription_homepage SET resContent = ?, resTop = ?, parentFid = ?, updateTime = ? "
                 "WHERE resUID = ? AND resOwner = ? AND resFidStr = ?",
                 {res.resJsonContent, res.resTop, res.parentFid, res.updateTime, res.resUID, res.resOwner,
                  res.resFidStr})
      .prepared;
}

// Subscribed resources.

bool rssSqlite::createNewResSubscription() { return exec_sql(resourceTableSql(kResourceTable)); }

std::vector<std::shared_ptr<QMResInfo>> rssSqlite::allResInforForCurrentUser() {
  return readResources(std::string("SELECT ") + kResourceColumns +
                           " FROM subscription_all WHERE resOwner = ? AND resFidStr = ? ORDER BY resOrder ASC",
                       {currentUserUid(), currentPPFacility()});
}

// Folders are rows of the same table as the resources, told apart only by their category.
std::vector<std::shared_ptr<QMResInfo>> rssSqlite::allFolderInforForCurrentUser() {
  return readResources(std::string("SELECT ") + kResourceColumns +
                           " FROM subscription_all WHERE resOwner = ? AND resFidStr = ? AND cateIdStr = ? "
                           "ORDER BY resOrder ASC",
                       {currentUserUid(), currentPPFacility(), std::string(kUserFolderCategory)});
}

// Both values must match exactly, so this lists one level of one folder, either its pinned or its
// unpinned entries. Rows stored without a parent have parentFid -1, the column's default, and are
// found with folderID -1.
std::vector<std::shared_ptr<QMResInfo>> rssSqlite::allResInforForCurrentUserWithTopSignFlag(int32_t topSign,
                                                                                          int64_t folderID) {
  return readResources(std::string("SELECT ") + kResourceColumns +
                           " FROM subscription_all WHERE resOwner = ? AND resFidStr = ? AND resTop = ? "
                           "AND parentFid = ? ORDER BY resOrder ASC",
                       {currentUserUid(), currentPPFacility(), int64_t{topSign}, folderID});
}

bool rssSqlite::addToResSubscription(QMResInfo& res) { return addResource(kResourceTable, res); }

void rssSqlite::deleteResSubscription(const QMResInfo& res) { deleteResSubscriptionWithResUId(res.resUID); }

void rssSqlite::deleteResSubscriptionWithResUId(const std::string& resUID) {
  deleteResource(kResourceTable, resUID);
}

// One transaction covers the whole list, for updates when `update` is true and for deletes
// otherwise. The result tells whether the commit succeeded; a row that fails is logged and the
// loop goes on, so true does not mean that each row was changed.
bool rssSqlite::resourceBatch(const std::vector<std::shared_ptr<QMResInfo>>& list, bool update) {
  const SqliteSession session(*this);
  if (!session) return false;
  bool committed = false;
  {
    // The inner block ends the transaction object before the session, which lives until the
    // function returns.
    SqliteTransaction transaction(*this);
    if (!transaction.began()) {
      SqliteLog::line("提交事务失败 :" + errorMessage());
    } else {
      // Owner, unit, time and guest state are read once, so the whole batch is filed under one
      // user and unit with a single time.
      const std::string owner = currentUserUid();
      const std::string unit = currentPPFacility();
      const std::string time = StoreTimeText::updateTime();
      const bool guest = ownerIsGuest();
      for (const auto& res : list) {
        if (!res) continue;
        // The three statements differ in their placeholders: the update has eight, the guest's
        // delete two and the other delete three. The binding below must follow the same choice.
        SqliteStatement statement =
            update ? prepare("UPDATE subscription_all SET resContent = ?, resTop = ?, parentFid = ?, "
                             "resOrder = ?, updateTime = ? WHERE resUID = ? AND resOwner = ? AND resFidStr = ?")
            : guest ? prepare("DELETE FROM subscription_all WHERE resUID = ? AND resOwner = ?")
                    : prepare("DELETE FROM subscription_all WHERE resUID = ? AND resOwner = ? AND resFidStr = ?");
        if (!statement) continue;
        if (update) {
          // The caller's records are changed here, before the statement runs and before the commit
          // is known to succeed.
          res->resOwner = owner;
          res->resFidStr = unit;
          res->updateTime = time;
          statement.bindAll(res->resJsonContent, res->resTop, res->parentFid, res->resOrder, time, res->resUID,
                            owner, unit);
        } else {
          statement.bindAll(res->resUID, owner);
          // Parameter numbers start at 1, so 3 is the unit. The guest's statement has no third
          // placeholder, hence the condition.
          if (!guest) statement.bind(3, unit);
        }
        if (!statement.run()) SqliteLog::line(update ? "Error：updata failed" : "Error：delete failed");
      }
      committed = transaction.commit();
      if (!committed) SqliteLog::line("提交事务失败 :" + errorMessage());
    }
  }
  return committed;
}

bool rssSqlite::deleteAllResSubscriptionInArrInfo(const std::vector<std::shared_ptr<QMResInfo>>& list) {
  return resourceBatch(list, false);
}

bool rssSqlite::updateArrResContentInfos(const std::vector<std::shared_ptr<QMResInfo>>& list) {
  return resourceBatch(list, true);
}

// Content, pin, folder and order are written together. The category, its name and the site id keep
// their stored values.
bool rssSqlite::updateResContentInfo(QMResInfo& res) {
  ownNow(*this, res);
  return runOnce("UPDATE subscription_all SET resContent = ?, resTop = ?, parentFid = ?, resOrder = ?, "
                 "updateTime = ? WHERE resUID = ? AND resOwner = ? AND resFidStr = ?",
                 {res.resJsonContent, res.resTop, res.parentFid, res.resOrder, res.updateTime, res.resUID,
                  res.resOwner, res.resFidStr})
      .prepared;
}

// Content and folder are left out on purpose of scope: a record with outdated content can be
// pinned or unpinned without overwriting the stored one.
bool rssSqlite::updateResTopSignInfo(QMResInfo& res) {
  ownNow(*this, res);
  return runOnce("UPDATE subscription_all SET resTop = ?, resOrder = ?, updateTime = ? "
                 "WHERE resUID = ? AND resOwner = ? AND resFidStr = ?",
                 {res.resTop, res.resOrder, res.updateTime, res.resUID, res.resOwner, res.resFidStr})
      .prepared;
}

// Only the folder and the place in the order change, so the pin and the content stay as stored.
bool rssSqlite::updateResFolderSignInfo(QMResInfo& res) {
  ownNow(*this, res);
  return runOnce("UPDATE subscription_all SET parentFid = ?, resOrder = ?, updateTime = ? "
                 "WHERE resUID = ? AND resOwner = ? AND resFidStr = ?",
                 {res.parentFid, res.resOrder, res.updateTime, res.resUID, res.resOwner, res.resFidStr})
      .prepared;
}

// Descending order with LIMIT 1 yields the largest value: orders 3, -2 and 5 give 5.
int64_t rssSqlite::getMaxOrderInResInfoTable() {
  return orderQuery(
      "SELECT resOrder FROM subscription_all WHERE resOwner = ? AND resFidStr = ? ORDER BY resOrder DESC LIMIT 1",
      {currentUserUid(), currentPPFacility()});
}

int64_t rssSqlite::getMinOrderInResInfoTable() {
  return orderQuery(
      "SELECT resOrder FROM subscription_all WHERE resOwner = ? AND resFidStr = ? ORDER BY resOrder ASC LIMIT 1",
      {currentUserUid(), currentPPFacility()});
}

// Here the category must match too, so the same resUID stored under another category does not
// count as present.
bool rssSqlite::resExistInTableWithResUID(const std::string& resUID, const std::string& cateIdStr) {
  return exist_in_sql(
      "SELECT 1 FROM subscription_all WHERE resUID = ? AND cateIdStr = ? AND resOwner = ? AND resFidStr = ?",
      {resUID, cateIdStr, currentUserUid(), currentPPFacility()});
}
