/*
 * Reads and changes single columns of the current owner's settings row. The setters share
 * setSetting and two of the getters share setting, while the Wi-Fi flag is read as a test for a
 * matching row. All of them rely on createReadOfflineConfigTable having run first, as an update
 * changes nothing when the owner has no row.
 */
#include "app/resource/data/store/RssReadingSettings.h"

#include <string>

// Can run before every access, since each step acts only when the table, a column or the owner's
// row is missing.
void RssReadingSettings::createReadOfflineConfigTable() {
  exec_sql(
      "CREATE TABLE IF NOT EXISTS UserSettings (user VARCHAR PRIMARY KEY, Wifi_Only INTEGER, "
      "rssFontLevel INTEGER, bookDownloadAlert INTEGER)");
  // The later columns first, so that an older table takes the new row at once.
  if (!tableHasColumn(kSettingsTable, "rssFontLevel")) {
    exec_sql("alter table UserSettings add rssFontLevel INTEGER DEFAULT 1");
  }
  if (!tableHasColumn(kSettingsTable, "bookDownloadAlert")) {
    exec_sql("alter table UserSettings add bookDownloadAlert INTEGER DEFAULT 1");
  }
  const std::string owner = currentUserUid();
  if (!exist_in_sql("SELECT 1 FROM UserSettings WHERE user = ?", {owner})) {
    runOnce("INSERT INTO UserSettings (user, Wifi_Only, rssFontLevel, bookDownloadAlert) VALUES (?, 0, 1, 1)",
            {owner});
  }
}

bool RssReadingSettings::isReadOfflineWifiOnly() {
  createReadOfflineConfigTable();
  // Only a stored 1 counts as on; any other value reads as off.
  return exist_in_sql("SELECT 1 FROM UserSettings WHERE user = ? AND Wifi_Only = 1", {currentUserUid()});
}

bool RssReadingSettings::setReadOfflineWifiOnly(int64_t wifiOnly) { return setSetting("Wifi_Only", wifiOnly); }

bool RssReadingSettings::setFontLevel(int64_t level) { return setSetting("rssFontLevel", level); }

int64_t RssReadingSettings::getFontLevel() { return setting("rssFontLevel", 1); }

bool RssReadingSettings::setBookDownloadAlert(int64_t value) { return setSetting("bookDownloadAlert", value); }

// The default row holds 1, so 0 means that 0 was stored or that no row could be read.
int64_t RssReadingSettings::getBookDownloadAlert() { return setting("bookDownloadAlert", 0); }

// A column name cannot be a bound parameter, so it is joined into the SQL text and must be a fixed
// name from this class; the value and the owner are bound.
bool RssReadingSettings::setSetting(const char* column, int64_t value) {
  createReadOfflineConfigTable();
  return runOnce(std::string("UPDATE UserSettings SET ") + column + " = ? WHERE user = ?", {value, currentUserUid()})
      .completed;
}

int64_t RssReadingSettings::setting(const char* column, int64_t fallback) {
  createReadOfflineConfigTable();
  int64_t value = fallback;
  forEachRow(std::string("SELECT ") + column + " FROM UserSettings WHERE user = ?", {currentUserUid()},
             [&](const SqliteStatement& row) { value = row.int64(0); });
  return value;
}
