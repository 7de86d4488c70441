/*
 * Writes and reads control records through one shared column list, which fixes the positions for
 * the selects, the insert and readControl. Both saving methods open a session and hand the list to
 * insertControls, which works on that open connection. saveResControlInfoInArrInfo adds to the
 * rows already there, while replaceResControlInfos rebuilds the table inside a transaction.
 */
#include "app/resource/data/store/RssControlRecords.h"

#include "app/foundation/SqliteSession.h"
#include "app/foundation/SqliteTransaction.h"
#include "app/foundation/StoreTimeText.h"
#include "app/resource/data/records/ResControlInfo.h"
#include "platform/core/Json.h"

namespace {

// The order matters: readControl takes these columns by index 0 to 9, and insertControls binds ten
// values in the same order. A new column has to be added in both places and in the table
// statement.
constexpr const char* kControlColumns =
    "cateIdStr, cateName, availableType, loginId, loginFlag, loginKey, loginURL, usableURL, otherConfig, "
    "updateTime";

// cateIdStr is not unique, so repeated saves can leave several rows for one category; ID keeps
// their order of insertion.
constexpr const char* kControlTableSql =
    "CREATE TABLE IF NOT EXISTS subscription_control (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "cateIdStr VARCHAR, cateName VARCHAR, availableType INTEGER DEFAULT 1, loginId INTEGER DEFAULT 0, "
    "loginFlag INTEGER DEFAULT 0, loginKey VARCHAR, loginURL VARCHAR, usableURL VARCHAR, "
    "otherConfig VARCHAR, updateTime DATETIME)";

void readControl(ResControlInfo& control, const SqliteStatement& row) {
  control.cateIdStr = row.text(0);
  control.cateName = row.text(1);
  control.availableType = row.int64(2);
  // Reads the six columns 3 to 8, loginId to otherConfig, so updateTime follows at 9.
  RssStoreFile::readLoginColumns(control, row, 3);
  control.updateTime = row.text(9);
}

}  // namespace

bool RssControlRecords::createResControlTable() { return exec_sql(kControlTableSql); }

std::vector<std::shared_ptr<ResControlInfo>> RssControlRecords::allResControlInfors() {
  return readRecords<ResControlInfo>(
      std::string("SELECT ") + kControlColumns + " FROM subscription_control ORDER BY ID ASC", {}, readControl);
}

// When a category has several rows, the one with the lowest ID, stored first, is taken; null when
// there is none.
std::shared_ptr<ResControlInfo> RssControlRecords::resControlInforWithCataIDString(const std::string& cateIdStr) {
  auto list = readRecords<ResControlInfo>(std::string("SELECT ") + kControlColumns +
                                              " FROM subscription_control WHERE cateIdStr = ? ORDER BY ID ASC LIMIT 1",
                                          {cateIdStr}, readControl);
  return list.empty() ? nullptr : list.front();
}

// Needs a session opened by the caller. Null entries are skipped, and each record's updateTime is
// overwritten in the caller's own object. A statement that prepares but does not complete ends the
// run only with stopAtFailedStep; otherwise the next record is tried.
bool RssControlRecords::insertControls(const std::vector<std::shared_ptr<ResControlInfo>>& list,
                                       bool stopAtFailedStep) {
  for (const auto& control : list) {
    if (!control) continue;
    control->updateTime = StoreTimeText::updateTime();
    const auto outcome =
        runOnOpen(std::string("INSERT INTO subscription_control (") + kControlColumns +
                      ") VALUES (?,?,?,?,?,?,?,?,?,?)",
                  {control->cateIdStr, control->cateName, control->availableType, control->loginId,
                   control->loginFlag, control->loginKey, control->loginURL, control->usableURL,
                   loginConfigText(control->otherConfig), control->updateTime});
    if (!outcome.prepared || (stopAtFailedStep && !outcome.completed)) return false;
  }
  return true;
}

bool RssControlRecords::saveResControlInfoInArrInfo(const std::vector<std::shared_ptr<ResControlInfo>>& list) {
  const SqliteSession session(*this);
  if (!session) return false;
  const bool saved = insertControls(list, false);
  return saved;
}

bool RssControlRecords::replaceResControlInfos(const std::vector<std::shared_ptr<ResControlInfo>>& list) {
  const SqliteSession session(*this);
  if (!session) return false;
  bool replaced = false;
  {
    // Declared after the session and in a block of its own, so the transaction ends while the
    // connection is still open.
    SqliteTransaction transaction(*this);
    // The chain stops at its first failure, so the commit is reached only after the drop, the new
    // table and every insert have succeeded.
    replaced = transaction.began() && execOpen(std::string("DROP TABLE IF EXISTS ") + kControlTable) &&
               execOpen(kControlTableSql) && insertControls(list, true) && transaction.commit();
  }
  return replaced;
}
