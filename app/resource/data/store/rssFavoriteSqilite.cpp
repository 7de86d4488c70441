/*
 * Works on favourites tables whose names are derived from an owner. The simple methods create the
 * table before they use it, so a first call finds an empty table instead of failing. moveFavorites
 * creates none, because it hands over a whole table by renaming it.
 */
#include "app/resource/data/store/rssFavoriteSqilite.h"

#include "app/foundation/SqlText.h"
#include "app/foundation/SqliteSession.h"

rssFavoriteSqilite::rssFavoriteSqilite() = default;

bool rssFavoriteSqilite::rssExecSql(const std::string& text) {
  createRssFavoriteTable();
  return exec_sql(text);
}

bool rssFavoriteSqilite::deleteFromFavorite(const std::string& newsID, const std::string& owner) {
  createRssFavoriteTable();
  // A table name cannot be bound, so it is quoted as an identifier; the ids are bound.
  return runOnce("DELETE FROM " + SqlText::quotedIdentifier(rssFavoriteTableName()) +
                     " WHERE newsID = ? AND owner = ?",
                 {newsID, owner})
      .completed;
}

bool rssFavoriteSqilite::favoriteExists(const std::string& owner, const std::string& newsID) {
  createRssFavoriteTable();
  return exist_in_sql("SELECT 1 FROM " + SqlText::quotedIdentifier(rssFavoriteTableName()) +
                          " WHERE newsID = ? AND owner = ?",
                      {newsID, owner});
}

bool rssFavoriteSqilite::moveFavorites(const std::string& fromOwner, const std::string& toOwner) {
  if (fromOwner.empty() || toOwner.empty()) return false;
  const std::string target = favoriteTableNameOf(toOwner);
  std::string source = favoriteTableNameOf(fromOwner);
  // Falls back to the older naming when the owner has no table under the current one.
  if (!hasTable(source)) source = favoriteTableNameOldOf(fromOwner);
  // An existing target is never merged into, so the move has to come before anything creates the
  // new owner's table.
  if (source == target || !hasTable(source) || hasTable(target)) return false;
  const SqliteSession session(*this);
  if (!session) return false;
  // Rename and owner change share one transaction, so a failure between them cannot leave the
  // renamed table with rows of the old owner.
  bool moved = execOpen("BEGIN IMMEDIATE");
  moved = moved && execOpen("ALTER TABLE " + SqlText::quotedIdentifier(source) + " RENAME TO " +
                            SqlText::quotedIdentifier(target));
  moved = moved && runOnOpen("UPDATE " + SqlText::quotedIdentifier(target) + " SET owner = ?", {toOwner}).completed;
  moved = moved && execOpen("COMMIT");
  if (!moved) execOpen("ROLLBACK");
  return moved;
}
