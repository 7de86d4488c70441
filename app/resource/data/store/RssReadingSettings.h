#pragma once

#include <cstdint>

#include "app/resource/data/store/RssStoreFile.h"

// The reading settings of each owner in the subscription database (table
// "UserSettings", one row per owner): offline reading on Wi-Fi only, the news
// text's font level and the book download alert. Every call first makes the
// table, brings an older one up to its columns and gives the owner the default
// row (Wi-Fi only off, level 1, alert on).
class RssReadingSettings : public RssStoreFile {
 public:
  static constexpr const char* kSettingsTable = "UserSettings";

  using RssStoreFile::RssStoreFile;

  void createReadOfflineConfigTable();
  bool isReadOfflineWifiOnly();
  bool setReadOfflineWifiOnly(int64_t wifiOnly);
  bool setFontLevel(int64_t level);
  int64_t getFontLevel();
  bool setBookDownloadAlert(int64_t value);
  int64_t getBookDownloadAlert();

 private:
  // The owner's value in `column` (`fallback` without a row), and its change.
  int64_t setting(const char* column, int64_t fallback);
  bool setSetting(const char* column, int64_t value);
};
