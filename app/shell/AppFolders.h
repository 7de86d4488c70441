#pragma once

#include <string>

// The app's folders: the private folder (kept out of backups) and the documents.
// The shipped resources in them are ShippedResources'.
class AppFolders {
 public:
  // Library/private_document, made (and excluded from backups) when missing.
  static std::string applicationPrivateDocumentsDirectory();
  static std::string GetPrivateDocumentsDirectory() { return applicationPrivateDocumentsDirectory(); }
  static std::string applicationDocumentsDirectory();
  static bool addSkipBackupAttributeToItemAtURL(const std::string& path);
};
