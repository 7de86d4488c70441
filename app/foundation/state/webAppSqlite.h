#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/foundation/RecordsOf.h"
#include "app/foundation/sqliteObject.h"

class QMMessageChannel;
class QMMessageInfor;

// The web-app store "webApp.sqlite3": the search words of the contest, open-class
// and media-market searches (per user and channel, at most 10 each) and the
// offline copy of the message centre (its channels and first pages).
class webAppSqlite : public sqliteObject {
 public:
  webAppSqlite();
  explicit webAppSqlite(std::string dbName);

  static constexpr const char* kFileName = "webApp.sqlite3";

  using Record = std::variant<std::string, std::shared_ptr<QMMessageChannel>, std::shared_ptr<QMMessageInfor>>;

  bool createWebAppSqlite() { return createSqlite(); }
  bool createTableSearchHistoryList();
  // Any channel is accepted; an empty word is refused by the table.
  bool saveSearchRecord(const std::string& word, const std::string& userID, int64_t channel);
  bool enumSearchRecordsInChannel(int64_t channel, const std::string& userID);
  bool deleteSearchRecordInChannel(int64_t channel, const std::string& userID);
  bool deleteSearchRecordInChannel(int64_t channel, const std::string& userID, const std::string& word);

  bool createTableMessageChannel();
  bool saveMessageChannelInArray(const std::vector<std::shared_ptr<QMMessageChannel>>& channels);
  // `channelId`, when given, selects that channel's row.
  bool enumMessageChannelWithCondition(std::optional<int64_t> channelId = std::nullopt);
  bool clearAllChannelInforsInTable();

  bool createTableMessageList();
  bool saveMessageInforInArray(const std::vector<std::shared_ptr<QMMessageInfor>>& messages);
  bool upadeMessageBodyAndUnreadStatusWithInfor(const QMMessageInfor* message);
  // The messages of channel `cataID`, or all of them.
  bool enumMessageInforsWithCondition(std::optional<int64_t> cataID = std::nullopt);
  // Deletes a channel's messages; without one, drops the table.
  bool clearMessageInforsWithCondition(std::optional<int64_t> cataID = std::nullopt);

  // The words, channels or messages of the last enumeration.
  std::vector<Record> arrayData;
  template <class T>
  std::vector<T> arrayDataOf() const {
    return recordsOf<T>(arrayData);
  }

 private:
  bool createTable(const std::string& sql);
  bool deleteRows(const std::string& sql, const SqlArgs& args);
};
