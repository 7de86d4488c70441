/*
 * Puts the reader's files in place at start-up and tidies what earlier runs left. The resource
 * folder goes through two places: copyXpdfResource unpacks it under the documents folder,
 * copyFVResToCashes moves it to the private folder, and copyFileToDocument then adds a file to it,
 * so these run in that order. The progress is kept on disk alone: checks for existing files and
 * folders decide what is still to be done.
 */
#include "app/shell/ShippedResources.h"

#include <sys/stat.h>

#include <string_view>

#include "app/shelf/data/bookmark/bookMark.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/shell/SfntFontData.h"
#include "app/shell/StartupStores.h"
#include "app/shell/AppFolders.h"
#include "platform/core/NSBundle.h"
#include "platform/core/NSFileManager.h"
#include "platform/core/PrivateFile.h"
#include "platform/core/SafePath.h"
#include "platform/core/ZipArchive.h"
#include "platform/ui/CGFont.h"

namespace shipped_resources_detail {

constexpr const char* kMacMetadataFolder = "/__MACOSX";

bool exists(const std::string& path) { return NSFileManager::defaultManager().fileExistsAtPath(path); }

std::string resourceFolder() {
  return AppFolders::applicationPrivateDocumentsDirectory() + "/" + ShippedResources::kResourceFolderName;
}
// Has the same folder name as resourceFolder() but lies under the documents folder. While it
// exists, an unpacked copy is waiting to be moved.
std::string stagingFolder() {
  return AppFolders::applicationDocumentsDirectory() + "/" + ShippedResources::kResourceFolderName;
}
std::string markerFont() { return resourceFolder() + "/" + ShippedResources::kMarkerFontPath; }

// A file of the reader's bundle, or "" when the bundle or the file is missing.
std::string readerBundleFile(const std::string& name) {
  const auto bundle = NSBundle::mainBundle().bundleNamed(ShippedResources::kReaderBundleName);
  return bundle ? bundle->pathForResource(name, "") : std::string();
}

}  // namespace shipped_resources_detail

bool ShippedResources::unzip(const std::string& folder, const std::string& archive) {
  const std::string metadata = folder + shipped_resources_detail::kMacMetadataFolder;
  // Noted before unpacking, so that a metadata folder which was there already is not taken for one
  // the archive made.
  const bool hadMetadata = shipped_resources_detail::exists(metadata);
  const ZipArchive::Report report = ZipArchive::unzipToFolder(archive, folder);
  if (!hadMetadata && shipped_resources_detail::exists(metadata)) {
    NSFileManager::defaultManager().removeItemAtPath(metadata);
  }
  return report.opened;
}

std::vector<std::string> ShippedResources::allFilesAtPath(const std::string& folder) {
  std::vector<std::string> paths;
  for (const auto& entry : NSFileManager::defaultManager().subpathsOfDirectoryAtPath(folder).entries) {
    // The listing gives paths relative to the folder, so the folder is put in front to make them
    // usable on their own.
    if (entry.type != NSFileManager::ItemType::kDirectory) paths.push_back(folder + "/" + entry.path);
  }
  return paths;
}

std::optional<std::vector<uint8_t>> ShippedResources::fontDataForCGFont(const std::shared_ptr<const CGFont>& font) {
  if (!font) return std::nullopt;
  std::vector<SfntFontData::Table> tables;
  for (const uint32_t tag : CGFontCopyTableTags(font)) {
    // A table that cannot be read counts with no bytes.
    tables.push_back({tag, CGFontCopyTableForTag(font, tag).value_or(std::vector<uint8_t>())});
  }
  return SfntFontData::assemble(tables);
}

bool ShippedResources::saveSystemFont(const std::string& fontName, const std::string& path) {
  const auto data = fontDataForCGFont(CGFontCreateWithFontName(fontName));
  if (!data) return false;
  // The view is given its size, since font data holds zero bytes that would end a plain C string.
  return PrivateFile::writeAtomically(path,
                                      std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
}

void ShippedResources::copyXpdfResource() {
  namespace detail = shipped_resources_detail;
  // A resource folder without the marker font counts as incomplete and is unpacked again. An
  // existing staging folder also stops the work, because copyFVResToCashes has yet to take it.
  if ((detail::exists(detail::resourceFolder()) && detail::exists(detail::markerFont())) ||
      detail::exists(detail::stagingFolder())) {
    return;
  }
  const std::string shipped = detail::readerBundleFile(kResourceArchiveName);
  if (shipped.empty()) return;
  const std::string staging = AppFolders::applicationDocumentsDirectory() + "/" + kResourceArchiveName;
  const NSFileManager& files = NSFileManager::defaultManager();
  files.copyItemAtPath(shipped, staging);
  // Unpacks into the documents folder itself, not into stagingFolder(). The next step finds the
  // result only when the archive's entries lie below a top folder named fvRes.
  unzip(AppFolders::applicationDocumentsDirectory(), staging);
  files.removeItemAtPath(staging);
}

void ShippedResources::copyFVResToCashes() {
  namespace detail = shipped_resources_detail;
  const NSFileManager& files = NSFileManager::defaultManager();
  const std::string resources = detail::resourceFolder();
  // With no resource folder yet, the whole staging folder becomes it in one move. Otherwise the
  // existing folder stays, and at most the marker font is taken from staging.
  if (!detail::exists(resources)) {
    files.moveItemAtPath(detail::stagingFolder(), resources);
    return;
  }
  for (const auto& path : allFilesAtPath(resources)) AppFolders::addSkipBackupAttributeToItemAtURL(path);
  // The fonts folder has to exist before the marker font can be moved into it.
  files.createDirectoryAtPath(resources + "/" + kFontsFolderPath, true);
  if (!detail::exists(detail::markerFont())) {
    files.moveItemAtPath(detail::stagingFolder() + "/" + kMarkerFontPath, detail::markerFont());
  }
  // Whatever else staging held is dropped here. Left in place, it would make copyXpdfResource
  // return early at later starts.
  files.removeItemAtPath(detail::stagingFolder());
}

// Looks for the file in three places: a copy in the documents folder is moved in first, then a
// copy already in the resource folder is kept, and only without either is the one from the
// reader's bundle copied.
void ShippedResources::copyFileToDocument(const std::string& fileName) {
  namespace detail = shipped_resources_detail;
  const NSFileManager& files = NSFileManager::defaultManager();
  const std::string target = detail::resourceFolder() + "/" + fileName;
  const std::string older = AppFolders::applicationDocumentsDirectory() + "/" + fileName;
  if (detail::exists(older)) {
    files.moveItemAtPath(older, target);  // nothing when the folder holds one already
  } else if (!detail::exists(target)) {
    const std::string shipped = detail::readerBundleFile(fileName);
    // The copy becomes readable and writable by its owner alone; the mode is set only when the
    // copy succeeded.
    if (!shipped.empty() && files.copyItemAtPath(shipped, target)) ::chmod(target.c_str(), 0600);
  }
  // Runs after the file is in place, so that the upgrade works on the moved or copied database. It
  // runs whatever fileName was given.
  checkSqlLite();
  AppFolders::addSkipBackupAttributeToItemAtURL(target);
}

void ShippedResources::checkSqlLite() { fvBookSQLite().upgradeForStartup(); }

// The leading :: selects the free function of StartupStores; without it the method would call
// itself.
void ShippedResources::CreateDatabaseFile() { ::CreateDatabaseFile(); }

void ShippedResources::copySystemFontToFVRes() {
  const std::string fonts = shipped_resources_detail::resourceFolder() + "/" + kFontsFolderPath;
  NSFileManager::defaultManager().createDirectoryAtPath(fonts, true);
  const std::pair<const char*, const char*> readerFonts[] = {{"timesNewRoman.TTF", "TimesNewRomanPSMT"},
                                                             {"heiti.TTF", "STHeitiSC-Light"}};
  for (const auto& [file, face] : readerFonts) {
    const std::string path = fonts + "/" + file;
    // A font file already there is kept. When the face cannot be made no file is written, so the
    // next call tries again.
    if (!shipped_resources_detail::exists(path)) saveSystemFont(face, path);
  }
}

void ShippedResources::clearJourOnlineCache() {
  const std::string folder = AppFolders::applicationPrivateDocumentsDirectory();
  const std::string_view prefix = kJournalCachePrefix;
  for (const auto& entry : NSFileManager::defaultManager().contentsOfDirectoryAtPath(folder).entries) {
    const auto name = SafePath::component(entry.path);
    // Skips names that are not a plain path component and names without the prefix, so other
    // content of the private folder stays.
    if (!name || name->compare(0, prefix.size(), prefix) != 0) continue;
    SafePath::removeUnderRoot(folder, *name);
    // Bookmarks are stored under the name without the prefix: for a folder entry qk_abc the
    // bookmark of abc is deleted.
    bookMark().deleteBookMarkByName(name->substr(prefix.size()));
  }
}

void ShippedResources::prepareReaderResources() {
  copyXpdfResource();
  copyFVResToCashes();
  copyFileToDocument(fvBookSQLite::kFileName);
}
