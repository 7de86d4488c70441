#include "app/foundation/SearchWordList.h"

#include <optional>

#include "app/foundation/SqliteTransaction.h"
#include "app/foundation/sqliteObject.h"

bool SearchWordList::save(sqliteObject& store, const Table& table, const std::string& word,
                          const std::string& userID, int64_t channel, int maxWords) {
  SqliteTransaction transaction(store);
  int64_t count = 0;
  int64_t oldestID = 0;
  std::optional<int64_t> sameID;
  {
    SqliteStatement rows = store.prepare(std::string("SELECT ID, ") + table.wordColumn + " FROM " + table.name +
                                         " WHERE " + table.userColumn + " = ? AND " + table.channelColumn +
                                         " = ? ORDER BY ID ASC");
    if (!rows) return false;
    rows.bindAll(userID, channel);
    while (rows.next()) {
      if (count++ == 0) oldestID = rows.int64(0);
      if (rows.text(1) == word) sameID = rows.int64(0);
    }
  }
  const std::string remove = std::string("DELETE FROM ") + table.name + " WHERE ID = ?";
  if (sameID) {
    store.runOnOpen(remove, {*sameID});
    --count;
  }
  if (count >= maxWords) store.runOnOpen(remove, {oldestID});
  const auto inserted = store.runOnOpen(std::string("INSERT INTO ") + table.name + " (" + table.userColumn + ", " +
                                            table.channelColumn + ", " + table.wordColumn + ") VALUES (?, ?, ?)",
                                        {userID, channel, textOrNull(word)});
  // A refused word (the web-app table takes no empty one) leaves the list as it was.
  if (inserted.completed) transaction.commit();
  return inserted.prepared;
}
