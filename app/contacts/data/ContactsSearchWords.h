#pragma once

#include <cstdint>
#include <string>
#include <vector>

class sqliteObject;

// The recent search words of many search screens, per user and channel, in a
// store's table `search_record` (`user_uuid`, `channel_type`, `search_content`):
// at most 10 words per user and channel, a word saved again moves to the newest
// place (the rule of SearchWordList). Channels run from 1 to 100; a single word is
// deleted only in channels 1 to 12.
//
// The group store keeps its words the same way; the two are to become one.
class ContactsSearchWords {
 public:
  static constexpr const char* kTable = "search_record";
  static constexpr int64_t kFirstChannel = 1;
  static constexpr int64_t kLastChannel = 100;
  static constexpr int64_t kLastChannelOfSingleDeletes = 12;

  explicit ContactsSearchWords(sqliteObject& store) : store_(store) {}

  bool createTable();
  // False when the word or the user is missing, the channel is out of range or
  // the insert could not be prepared.
  bool save(const std::string& word, const std::string& userID, int64_t channel);
  // Newest first; empty for a channel out of range, a missing user or no file.
  std::vector<std::string> words(int64_t channel, const std::string& userID);
  // True when done, and also (deleting nothing) for a channel out of range or a
  // missing user; false when the file cannot be opened or the statement not prepared.
  bool deleteAll(int64_t channel, const std::string& userID);
  bool deleteWord(int64_t channel, const std::string& userID, const std::string& word);

 private:
  sqliteObject& store_;
};
