#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/resource/data/store/RssStoreFile.h"

class FolderInfor;

// The user folders of the subscription database (table "custom_user_folder"): the
// owner's, in every unit, listed by their order; writes stamp the owner.
class RssUserFolders : public RssStoreFile {
 public:
  static constexpr const char* kFolderTable = "custom_user_folder";
  // The table's statement, for a start-up that makes the file's tables in one batch on
  // its own connection.
  static constexpr const char* kCreateTableSql =
      "CREATE TABLE IF NOT EXISTS custom_user_folder (ID INTEGER PRIMARY KEY AUTOINCREMENT, cfOwner VARCHAR, "
      "cfName VARCHAR, cfid INTEGER DEFAULT -1, parentFid INTEGER DEFAULT -1, cfSubCount INTEGER DEFAULT 0, "
      "updateTime DATETIME, cfOrder INTEGER DEFAULT 0)";

  using RssStoreFile::RssStoreFile;

  bool createCustomFolderTable();
  std::vector<std::shared_ptr<FolderInfor>> allUserFolderInfors();
  int64_t getMinOrderInFolderInfoTable();
  bool addToFolderTable(FolderInfor& folder);
  bool deleteFolderInfo(const FolderInfor& folder);
  bool updateFolderContentInfo(FolderInfor& folder);
  std::shared_ptr<FolderInfor> getFolderInforWithFolderID(int64_t folderID);
};
