#include "app/contacts/data/ContactsSearchWords.h"

#include "app/foundation/SearchWordList.h"
#include "app/foundation/SqliteSession.h"
#include "app/foundation/sqliteObject.h"

namespace {

constexpr SearchWordList::Table kContactsSearchTable{ContactsSearchWords::kTable, "user_uuid", "channel_type",
                                                     "search_content"};

bool contactsChannelIn(int64_t channel, int64_t last) {
  return channel >= ContactsSearchWords::kFirstChannel && channel <= last;
}

}  // namespace

bool ContactsSearchWords::createTable() {
  return store_.exec_sql(
      "CREATE TABLE IF NOT EXISTS search_record (ID INTEGER PRIMARY KEY AUTOINCREMENT, user_uuid VARCHAR, "
      "channel_type INTEGER, search_content VARCHAR)");
}

bool ContactsSearchWords::save(const std::string& word, const std::string& userID, int64_t channel) {
  if (word.empty() || userID.empty() || !contactsChannelIn(channel, kLastChannel)) return false;
  const SqliteSession session(store_);
  if (!session) return false;
  const bool saved = SearchWordList::save(store_, kContactsSearchTable, word, userID, channel);
  return saved;
}

std::vector<std::string> ContactsSearchWords::words(int64_t channel, const std::string& userID) {
  std::vector<std::string> words;
  if (!contactsChannelIn(channel, kLastChannel) || userID.empty()) return words;
  store_.forEachRow(
      "SELECT search_content FROM search_record WHERE user_uuid = ? AND channel_type = ? ORDER BY ID DESC",
      {userID, channel}, [&words](const SqliteStatement& row) {
        if (auto word = row.optionalText(0)) words.push_back(std::move(*word));
      });
  return words;
}

bool ContactsSearchWords::deleteAll(int64_t channel, const std::string& userID) {
  if (!store_.databaseFileExists()) return false;
  if (!contactsChannelIn(channel, kLastChannel) || userID.empty()) return true;
  return store_.runOnce("DELETE FROM search_record WHERE user_uuid = ? AND channel_type = ?", {userID, channel})
      .prepared;
}

bool ContactsSearchWords::deleteWord(int64_t channel, const std::string& userID, const std::string& word) {
  if (!store_.databaseFileExists()) return false;
  if (!contactsChannelIn(channel, kLastChannelOfSingleDeletes) || userID.empty()) return true;
  return store_
      .runOnce("DELETE FROM search_record WHERE user_uuid = ? AND channel_type = ? AND search_content = ?",
               {userID, channel, word})
      .prepared;
}
