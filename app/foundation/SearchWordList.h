#pragma once

#include <string>

class sqliteObject;

// The rule of the per-user, per-channel search words of the academic and
// web-app stores and of the group store: a word saved again moves to the newest
// place, and a user keeps at most `maxWords` words in a channel (10 unless the
// store says otherwise). The table names its columns for the
// user, the channel and the word; rows are ordered by their ID.
class SearchWordList {
 public:
  struct Table {
    const char* name;
    const char* userColumn;
    const char* channelColumn;
    const char* wordColumn;
  };

  static constexpr int kMaxWords = 10;

  // On the store's open connection, in one transaction. False when the rows
  // could not be read or the insert could not be prepared.
  static bool save(sqliteObject& store, const Table& table, const std::string& word, const std::string& userID,
                   int64_t channel, int maxWords = kMaxWords);
};
