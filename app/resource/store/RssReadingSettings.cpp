/*
 * Keeps the reading settings in one UserSettings row per owner. Each read and write first makes
 * sure that the table, its later columns and the current owner's row exist, so an UPDATE has a row
 * to change and no separate setup call is needed. The owner is looked up anew each time, so a
 * change of user switches to that user's row.
 */
#include "app/resource/store/RssReadingSettings.h"

void RssReadingSettings::createReadOfflineConfigTable() {
  exec_sql(
      "CREATE TABLE IF NOT EXISTS UserSettings (user VARCHAR PRIMARY KEY, Wifi_Only INTEGER, "
      "rssFontLevel INTEGER, bookDownloadAlert INTEGER)");
  // The later columns first, so that an older table takes the new row at once.
  if (!tableHasColumn(kSettingsTable, "rssFontLevel")) {
    // CREATE TABLE IF NOT EXISTS leaves an existing table as it is, so the column is added here;
    // the default gives rows already stored the value 1.
    exec_sql("alter table UserSettings add rssFontLevel INTEGER DEFAULT 1");
  }
  if (!tableHasColumn(kSettingsTable, "bookDownloadAlert")) {
    exec_sql("alter table UserSettings add bookDownloadAlert INTEGER DEFAULT 1");
  }
  const std::string owner = currentUserUid();
  // The user column is the primary key, so the row is inserted only when the owner has none, and
  // stored choices are kept.
  if (!exist_in_sql("SELECT 1 FROM UserSettings WHERE user = ?", {owner})) {
    runOnce("INSERT INTO UserSettings (user, Wifi_Only, rssFontLevel, bookDownloadAlert) VALUES (?, 0, 1, 1)",
            {owner});
  }
}

bool RssReadingSettings::isReadOfflineWifiOnly() {
  createReadOfflineConfigTable();
  // Only a stored 1 counts as on: after setReadOfflineWifiOnly(2) this returns false.
  return exist_in_sql("SELECT 1 FROM UserSettings WHERE user = ? AND Wifi_Only = 1", {currentUserUid()});
}

bool RssReadingSettings::setReadOfflineWifiOnly(int64_t wifiOnly) {
  createReadOfflineConfigTable();
  return runOnce("UPDATE UserSettings SET Wifi_Only = ? WHERE user = ?", {wifiOnly, currentUserUid()}).completed;
}

bool RssReadingSettings::setFontLevel(int64_t level) {
  createReadOfflineConfigTable();
  return runOnce("UPDATE UserSettings SET rssFontLevel = ? WHERE user = ?", {level, currentUserUid()}).completed;
}

int64_t RssReadingSettings::getFontLevel() {
  createReadOfflineConfigTable();
  // Stays 1, the same level a new row gets, when no row is read.
  int64_t level = 1;
  forEachRow("SELECT rssFontLevel FROM UserSettings WHERE user = ?", {currentUserUid()},
             [&](const SqliteStatement& row) { level = row.int64(0); });
  return level;
}

bool RssReadingSettings::setBookDownloadAlert(int64_t value) {
  createReadOfflineConfigTable();
  return runOnce("UPDATE UserSettings SET bookDownloadAlert = ? WHERE user = ?", {value, currentUserUid()})
      .completed;
}

int64_t RssReadingSettings::getBookDownloadAlert() {
  createReadOfflineConfigTable();
  // Unlike the font level, this falls back to 0 when no row is read, although a new row holds 1.
  int64_t value = 0;
  forEachRow("SELECT bookDownloadAlert FROM UserSettings WHERE user = ?", {currentUserUid()},
             [&](const SqliteStatement& row) { value = row.int64(0); });
  return value;
}
