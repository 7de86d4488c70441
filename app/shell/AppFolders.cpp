// The app's folders: the private folder (kept out of backups) and the documents.

#include "app/shell/AppFolders.h"

#include "platform/core/AppHome.h"
#include "platform/core/BackupExclusion.h"
#include "platform/core/NSFileManager.h"

namespace app_folders_detail {

constexpr const char* kPrivateFolderName = "private_document";

}  // namespace app_folders_detail

std::string AppFolders::applicationPrivateDocumentsDirectory() {
  const std::string path = AppHome::libraryPath() + "/" + app_folders_detail::kPrivateFolderName;
  const NSFileManager& files = NSFileManager::defaultManager();
  // Two steps joined by one condition: the folder is excluded from backups only if it was missing
  // and has just been made. Later calls cost one existence check. A failed creation is not
  // reported, and the path is returned all the same.
  if (!files.fileExistsAtPath(path) && files.createDirectoryAtPath(path, true)) addSkipBackupAttributeToItemAtURL(path);
  return path;
}

std::string AppFolders::applicationDocumentsDirectory() { return AppHome::documentsPath(); }

bool AppFolders::addSkipBackupAttributeToItemAtURL(const std::string& path) {
  return BackupExclusion::setExcluded(path);
}
