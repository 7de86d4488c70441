#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CGFont;

// The file set-up of start-up: the reader's resource folder unpacked from the shipped
// archive, the shelf database, the reader fonts and the removal of cached online
// journals. Class operations, on the private folder of the app delegate.
class ShippedResources {
 public:
  // Unpacks the whole archive into the folder without overwriting, and removes a
  // "__MACOSX" folder the archive made. True when the archive was read.
  static bool unzip(const std::string& folder, const std::string& archive);
  // Every file below the folder, depth first; folders are not listed.
  static std::vector<std::string> allFilesAtPath(const std::string& folder);
  // The face as an sfnt font file; nothing without a face.
  static std::optional<std::vector<uint8_t>> fontDataForCGFont(const std::shared_ptr<const CGFont>& font);
  // Writes the named system face's font file to the path, atomically.
  static bool saveSystemFont(const std::string& fontName, const std::string& path);
  static void copyXpdfResource();
  static void copyFVResToCashes();
  static void copyFileToDocument(const std::string& fileName);
  static void checkSqlLite();
  static void CreateDatabaseFile();
  static void copySystemFontToFVRes();
  static void clearJourOnlineCache();
  // Steps 1 to 3 of the file set-up: the archive, the move, the shelf database.
  static void prepareReaderResources();

  static constexpr const char* kReaderBundleName = "Folivant.bundle";
  static constexpr const char* kResourceArchiveName = "fvRes.zip";
  static constexpr const char* kResourceFolderName = "fvRes";
  static constexpr const char* kMarkerFontPath = "resource/fonts/fzxh_GBK.ttf";
  static constexpr const char* kFontsFolderPath = "resource/fonts";
  static constexpr const char* kJournalCachePrefix = "qk_";
};
