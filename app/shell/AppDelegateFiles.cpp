// The file set-up of start-up: the private folder (kept out of backups), the
// reader's resource folder unpacked from the shipped archive, the shelf database,
// the reader fonts and the removal of cached online journals.

#include <sys/stat.h>

#include <string_view>

#include "app/shelf/bookmark/bookMark.h"
#include "app/shelf/sqlite/fvBookSQLite.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SfntFontData.h"
#include "app/shell/StartupStores.h"
#include "platform/core/AppHome.h"
#include "platform/core/BackupExclusion.h"
#include "platform/core/NSBundle.h"
#include "platform/core/NSFileManager.h"
#include "platform/core/PrivateFile.h"
#include "platform/core/SafePath.h"
#include "platform/core/ZipArchive.h"
#include "platform/ui/CGFont.h"

namespace app_delegate_files_detail {

constexpr const char* kPrivateFolderName = "private_document";
constexpr const char* kMacMetadataFolder = "/__MACOSX";

bool exists(const std::string& path) { return NSFileManager::defaultManager().fileExistsAtPath(path); }

std::string resourceFolder() { return AppDelegate::applicationPrivateDocumentsDirectory() + "/" + AppDelegate::kResourceFolderName; }
std::string stagingFolder() { return AppDelegate::applicationDocumentsDirectory() + "/" + AppDelegate::kResourceFolderName; }
std::string markerFont() { return resourceFolder() + "/" + AppDelegate::kMarkerFontPath; }

// A file of the reader's bundle, or "" when the bundle or the file is missing.
std::string readerBundleFile(const std::string& name) {
  const auto bundle = NSBundle::mainBundle().bundleNamed(AppDelegate::kReaderBundleName);
  return bundle ? bundle->pathForResource(name, "") : std::string();
}

}  // namespace app_delegate_files_detail

std::string AppDelegate::applicationPrivateDocumentsDirectory() {
  const std::string path = AppHome::libraryPath() + "/" + app_delegate_files_detail::kPrivateFolderName;
  const NSFileManager& files = NSFileManager::defaultManager();
  if (!files.fileExistsAtPath(path) && files.createDirectoryAtPath(path, true)) addSkipBackupAttributeToItemAtURL(path);
  return path;
}

std::string AppDelegate::applicationDocumentsDirectory() { return AppHome::documentsPath(); }

bool AppDelegate::addSkipBackupAttributeToItemAtURL(const std::string& path) {
  return BackupExclusion::setExcluded(path);
}

bool AppDelegate::unzip(const std::string& folder, const std::string& archive) {
  const std::string metadata = folder + app_delegate_files_detail::kMacMetadataFolder;
  const bool hadMetadata = app_delegate_files_detail::exists(metadata);
  const ZipArchive::Report report = ZipArchive::unzipToFolder(archive, folder);
  if (!hadMetadata && app_delegate_files_detail::exists(metadata)) {
    NSFileManager::defaultManager().removeItemAtPath(metadata);
  }
  return report.opened;
}

std::vector<std::string> AppDelegate::allFilesAtPath(const std::string& folder) {
  std::vector<std::string> paths;
  for (const auto& entry : NSFileManager::defaultManager().subpathsOfDirectoryAtPath(folder).entries) {
    if (entry.type != NSFileManager::ItemType::kDirectory) paths.push_back(folder + "/" + entry.path);
  }
  return paths;
}

std::optional<std::vector<uint8_t>> AppDelegate::fontDataForCGFont(const std::shared_ptr<const CGFont>& font) {
  if (!font) return std::nullopt;
  std::vector<SfntFontData::Table> tables;
  for (const uint32_t tag : CGFontCopyTableTags(font)) {
    // A table that cannot be read counts with no bytes.
    tables.push_back({tag, CGFontCopyTableForTag(font, tag).value_or(std::vector<uint8_t>())});
  }
  return SfntFontData::assemble(tables);
}

bool AppDelegate::saveSystemFont(const std::string& fontName, const std::string& path) {
  const auto data = fontDataForCGFont(CGFontCreateWithFontName(fontName));
  if (!data) return false;
  return PrivateFile::writeAtomically(path, std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
}

void AppDelegate::copyXpdfResource() {
  namespace detail = app_delegate_files_detail;
  if ((detail::exists(detail::resourceFolder()) && detail::exists(detail::markerFont())) ||
      detail::exists(detail::stagingFolder())) {
    return;
  }
  const std::string shipped = detail::readerBundleFile(kResourceArchiveName);
  if (shipped.empty()) return;
  const std::string staging = applicationDocumentsDirectory() + "/" + kResourceArchiveName;
  const NSFileManager& files = NSFileManager::defaultManager();
  files.copyItemAtPath(shipped, staging);
  unzip(applicationDocumentsDirectory(), staging);
  files.removeItemAtPath(staging);
}

void AppDelegate::copyFVResToCashes() {
  namespace detail = app_delegate_files_detail;
  const NSFileManager& files = NSFileManager::defaultManager();
  const std::string resources = detail::resourceFolder();
  if (!detail::exists(resources)) {
    files.moveItemAtPath(detail::stagingFolder(), resources);
    return;
  }
  for (const auto& path : allFilesAtPath(resources)) addSkipBackupAttributeToItemAtURL(path);
  files.createDirectoryAtPath(resources + "/" + kFontsFolderPath, true);
  if (!detail::exists(detail::markerFont())) {
    files.moveItemAtPath(detail::stagingFolder() + "/" + kMarkerFontPath, detail::markerFont());
  }
  files.removeItemAtPath(detail::stagingFolder());
}

void AppDelegate::copyFileToDocument(const std::string& fileName) {
  namespace detail = app_delegate_files_detail;
  const NSFileManager& files = NSFileManager::defaultManager();
  const std::string target = detail::resourceFolder() + "/" + fileName;
  const std::string older = applicationDocumentsDirectory() + "/" + fileName;
  if (detail::exists(older)) {
    files.moveItemAtPath(older, target);  // nothing when the folder holds one already
  } else if (!detail::exists(target)) {
    const std::string shipped = detail::readerBundleFile(fileName);
    if (!shipped.empty() && files.copyItemAtPath(shipped, target)) ::chmod(target.c_str(), 0600);
  }
  checkSqlLite();
  addSkipBackupAttributeToItemAtURL(target);
}

void AppDelegate::checkSqlLite() {
  fvBookSQLite().upgradeForStartup();
}

void AppDelegate::CreateDatabaseFile() { ::CreateDatabaseFile(); }

void AppDelegate::copySystemFontToFVRes() {
  const std::string fonts = app_delegate_files_detail::resourceFolder() + "/" + kFontsFolderPath;
  NSFileManager::defaultManager().createDirectoryAtPath(fonts, true);
  const std::pair<const char*, const char*> readerFonts[] = {{"timesNewRoman.TTF", "TimesNewRomanPSMT"},
                                                             {"heiti.TTF", "STHeitiSC-Light"}};
  for (const auto& [file, face] : readerFonts) {
    const std::string path = fonts + "/" + file;
    if (!app_delegate_files_detail::exists(path)) saveSystemFont(face, path);
  }
}

void AppDelegate::clearJourOnlineCache() {
  const std::string folder = applicationPrivateDocumentsDirectory();
  const std::string_view prefix = kJournalCachePrefix;
  for (const auto& entry : NSFileManager::defaultManager().contentsOfDirectoryAtPath(folder).entries) {
    const auto name = SafePath::component(entry.path);
    if (!name || name->compare(0, prefix.size(), prefix) != 0) continue;
    SafePath::removeUnderRoot(folder, *name);
    bookMark().deleteBookMarkByName(name->substr(prefix.size()));
  }
}

void AppDelegate::prepareReaderResources() {
  copyXpdfResource();
  copyFVResToCashes();
  copyFileToDocument(fvBookSQLite::kFileName);
}
