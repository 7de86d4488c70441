/*
 * Maps folder records to rows of one table and back. Every query is limited to the current owner,
 * and the two writing methods put that owner and the present time into the caller's record before
 * binding it, so whatever cfOwner it carried is lost. A folder is found by cfid within its owner.
 */
#include "app/resource/data/store/RssUserFolders.h"

#include "app/foundation/StoreTimeText.h"
#include "app/resource/data/records/FolderInfor.h"

namespace {

// readFolder takes these columns by index 0 to 6 and addToFolderTable binds seven values in the
// same order, so all three change together.
constexpr const char* kFolderColumns = "cfOwner, cfName, cfid, parentFid, cfSubCount, updateTime, cfOrder";

void readFolder(FolderInfor& folder, const SqliteStatement& row) {
  folder.cfOwner = row.text(0);
  folder.cfName = row.text(1);
  folder.cfid = row.int64(2);
  folder.parentFid = row.int64(3);
  folder.cfSubCount = row.int64(4);
  folder.updateTime = row.text(5);
  folder.cfOrder = row.int64(6);
}

}  // namespace

bool RssUserFolders::createCustomFolderTable() { return exec_sql(kCreateTableSql); }

std::vector<std::shared_ptr<FolderInfor>> RssUserFolders::allUserFolderInfors() {
  return readRecords<FolderInfor>(std::string("SELECT ") + kFolderColumns +
                                      " FROM custom_user_folder WHERE cfOwner = ? ORDER BY cfOrder ASC",
                                  {currentUserUid()}, readFolder);
}

int64_t RssUserFolders::getMinOrderInFolderInfoTable() {
  return orderQuery("SELECT cfOrder FROM custom_user_folder WHERE cfOwner = ? ORDER BY ID ASC LIMIT 1",
                    {currentUserUid()});
}

// cfid and cfOrder are stored as the caller set them; nothing here assigns them. True means that
// the statement could be prepared.
bool RssUserFolders::addToFolderTable(FolderInfor& folder) {
  folder.cfOwner = currentUserUid();
  folder.updateTime = StoreTimeText::updateTime();
  return runOnce(std::string("INSERT INTO custom_user_folder (") + kFolderColumns + ") VALUES (?,?,?,?,?,?,?)",
                 {folder.cfOwner, folder.cfName, folder.cfid, folder.parentFid, folder.cfSubCount,
                  folder.updateTime, folder.cfOrder})
      .prepared;
}

// The parent must match too: a folder stored under parent 3 stays when the record passed in says
// -1. The result is still true then, as it does not tell whether a row was removed.
bool RssUserFolders::deleteFolderInfo(const FolderInfor& folder) {
  return runOnce("DELETE FROM custom_user_folder WHERE cfOwner = ? AND cfid = ? AND parentFid = ?",
                 {currentUserUid(), folder.cfid, folder.parentFid})
      .prepared;
}

// cfOrder is not among the columns written, so a new order in the record does not reach the table.
// The row is found without its parent, which lets this call move a folder to another one.
bool RssUserFolders::updateFolderContentInfo(FolderInfor& folder) {
  folder.cfOwner = currentUserUid();
  folder.updateTime = StoreTimeText::updateTime();
  return runOnce("UPDATE custom_user_folder SET cfName = ?, parentFid = ?, cfSubCount = ?, updateTime = ? "
                 "WHERE cfOwner = ? AND cfid = ?",
                 {folder.cfName, folder.parentFid, folder.cfSubCount, folder.updateTime, folder.cfOwner, folder.cfid})
      .prepared;
}

// Should a cfid occur twice, the row inserted first is taken; null when the owner has no such
// folder.
std::shared_ptr<FolderInfor> RssUserFolders::getFolderInforWithFolderID(int64_t folderID) {
  auto list = readRecords<FolderInfor>(std::string("SELECT ") + kFolderColumns +
                                           " FROM custom_user_folder WHERE cfOwner = ? AND cfid = ? ORDER BY ID ASC LIMIT 1",
                                       {currentUserUid(), folderID}, readFolder);
  return list.empty() ? nullptr : list.front();
}
