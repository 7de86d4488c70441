/*
 * Keeps the reader's settings in one shared row: reading and saving both make sure the table
 * exists, then address the row by the same global key. Only `font_size` and `flip_mode` are used,
 * and the zoom ratio travels in `font_size`.
 */
#include "app/shelf/data/sqlite/epubConfigurate.h"

#include "app/foundation/SqliteSession.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"

epubConfigurate::epubConfigurate() : m_store(fvBookSQLite::kFileName) {}

bool epubConfigurate::openSQLite() {
  const SqliteSession session(m_store);
  return static_cast<bool>(session);
}

void epubConfigurate::addConfiguration() {
  if (!m_store.databaseFileExists() || m_store.hasTable(kTableName)) return;
  m_store.runOnce(
      "CREATE TABLE epub_configuration_v2 (book_fvid TEXT PRIMARY KEY NOT NULL UNIQUE, font_name TEXT, "
      "font_size INTEGER, font_color INTEGER, lightness REAL, bg_color INTEGER, theme TEXT, flip_mode INTEGER)",
      {});
}

// The book is ignored, since the settings are shared.
std::optional<epubConfigurationInfo> epubConfigurate::getConfiuration(const book_info*) {
  addConfiguration();
  std::optional<epubConfigurationInfo> found;
  m_store.forEachRow("SELECT font_size, flip_mode FROM epub_configuration_v2 WHERE book_fvid = ? LIMIT 1",
                     {std::string(kGlobalKey)}, [&](const SqliteStatement& row) {
                       epubConfigurationInfo settings;
                       // A zoom ratio saved as 120 sits in `font_size` as 120 and is read back
                       // unchanged.
                       settings.zoomRatio = int32_t(row.int64(0));
                       settings.flip_mode = int32_t(row.int64(1));
                       found = settings;
                     });
  return found;
}

bool epubConfigurate::saveConfiuration(const epubConfigurationInfo& settings) {
  addConfiguration();
  const std::string key = kGlobalKey;
  // The key is the primary key, so a second insert would fail; an existing row is updated instead,
  // which leaves its other columns as they are.
  if (m_store.exist_in_sql("SELECT 1 FROM epub_configuration_v2 WHERE book_fvid = ?", {key})) {
    return m_store
        .runOnce("UPDATE epub_configuration_v2 SET font_size = ?, flip_mode = ? WHERE book_fvid = ?",
                 {int64_t(settings.zoomRatio), int64_t(settings.flip_mode), key})
        .completed;
  }
  return m_store
      .runOnce("INSERT INTO epub_configuration_v2 (book_fvid, font_size, flip_mode) VALUES (?, ?, ?)",
               {key, int64_t(settings.zoomRatio), int64_t(settings.flip_mode)})
      .completed;
}

// Unlike reading and saving, this does not create the table first.
bool epubConfigurate::deleteConfiurationOfBook(const book_info& book) {
  return m_store.runOnce("DELETE FROM epub_configuration_v2 WHERE book_fvid = ?", {book.m_fvid}).completed;
}

// Takes the shared row too, so `getConfiuration` finds nothing until the next save.
bool epubConfigurate::clearAllConfiguration() {
  return m_store.runOnce("DELETE FROM epub_configuration_v2", {}).completed;
}
