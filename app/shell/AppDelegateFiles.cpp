// The app's folders: the private folder (kept out of backups) and the documents.

#include "app/shell/AppDelegate.h"
#include "platform/core/AppHome.h"
#include "platform/core/BackupExclusion.h"
#include "platform/core/NSFileManager.h"

namespace app_delegate_files_detail {

constexpr const char* kPrivateFolderName = "private_document";

}  // namespace app_delegate_files_detail

std::string AppDelegate::applicationPrivateDocumentsDirectory() {
  const std::string path = AppHome::libraryPath() + "/" + app_delegate_files_detail::kPrivateFolderName;
  const NSFileManager& files = NSFileManager::defaultManager();
  // The backup exclusion is set only by the call that creates the folder, so one already there is
  // returned untouched. The path comes back even when creation fails, so a caller cannot take the
  // result as proof that the folder exists.
  if (!files.fileExistsAtPath(path) && files.createDirectoryAtPath(path, true)) addSkipBackupAttributeToItemAtURL(path);
  return path;
}

std::string AppDelegate::applicationDocumentsDirectory() { return AppHome::documentsPath(); }

bool AppDelegate::addSkipBackupAttributeToItemAtURL(const std::string& path) {
  return BackupExclusion::setExcluded(path);
}
