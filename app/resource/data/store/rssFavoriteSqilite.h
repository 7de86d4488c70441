#pragma once

#include <string>

#include "app/resource/data/store/rssSqlite.h"

// The current user's favourites table: deletes and membership tests, and the
// statement entry of the favourites writer. Each operation makes sure the table
// exists (migrated from an older client's name) first.
class rssFavoriteSqilite : public rssSqlite {
 public:
  rssFavoriteSqilite();

  // Statement texts of the favourites writer carry their values quoted with
  // SQLite's own quoting ("%Q").
  bool rssExecSql(const std::string& text) override;
  bool deleteFromFavorite(const std::string& newsID, const std::string& owner);
  bool favoriteExists(const std::string& owner, const std::string& newsID);
  // Hands an older account's favourites to a new owner: its table (by the current
  // name, else the older client's name) is renamed to the new owner's table and
  // every row gets the new owner, in one transaction. False, and nothing changed,
  // when the older table is missing, the new owner has a table already, or a
  // statement fails.
  bool moveFavorites(const std::string& fromOwner, const std::string& toOwner);
};
