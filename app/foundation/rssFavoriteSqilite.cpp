/*
 * Finds and deletes favourites by the pair of newsID and owner, calling createRssFavoriteTable()
 * before each statement so that a new file already has its table.
 */
#include "app/foundation/rssFavoriteSqilite.h"

#include "app/foundation/SqlText.h"

rssFavoriteSqilite::rssFavoriteSqilite() = default;

bool rssFavoriteSqilite::rssExecSql(const std::string& text) {
  createRssFavoriteTable();
  return exec_sql(text);
}

bool rssFavoriteSqilite::deleteFromFavorite(const std::string& newsID, const std::string& owner) {
  createRssFavoriteTable();
  // A table name cannot be a bound parameter, so it is quoted into the text. Deleting a row that
  // does not exist still completes and returns true.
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
