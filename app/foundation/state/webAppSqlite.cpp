#include "app/foundation/state/webAppSqlite.h"

#include "app/foundation/SearchWordList.h"
#include "app/foundation/SqliteLog.h"
#include "app/foundation/SqliteSession.h"
#include "app/me/data/records/QMMessageChannel.h"
#include "app/me/data/records/QMMessageInfor.h"

namespace {

constexpr SearchWordList::Table kWebAppSearchRecords{"searchRecords", "useruuid", "channelType", "searchContent"};

constexpr const char* kMessageColumns =
    "typeName, typeID, cataID, infoID, senderUUID, senderName, msgTitle, msgDesc, msgBody, msgImage, sendTime, "
    "updateTime, endTime, unReadFlag";

// Inserts a row for each record present, on one open of the file: false as soon
// as the statement does not prepare; a row whose step fails is logged and passed.
template <class Item, class ArgsOf>
bool webAppInsertEach(sqliteObject& store, const std::vector<std::shared_ptr<Item>>& items, const std::string& sql,
                      const char* failureLine, ArgsOf argsOf) {
  const SqliteSession session(store);
  if (!session) return false;
  for (const auto& item : items) {
    if (!item) continue;
    const auto outcome = store.runOnOpen(sql, argsOf(*item));
    if (!outcome.prepared) return false;
    if (!outcome.completed) SqliteLog::line(failureLine);
  }
  return true;
}

}  // namespace

webAppSqlite::webAppSqlite() : webAppSqlite(kFileName) {}

webAppSqlite::webAppSqlite(std::string dbName) : sqliteObject(std::move(dbName)) {}

bool webAppSqlite::createTable(const std::string& sql) {
  const SqliteSession session(*this);
  if (!session) return false;
  const bool created = execOpen(sql);
  if (!created) SqliteLog::line("Error: " + errorMessage());
  return created;
}

bool webAppSqlite::deleteRows(const std::string& sql, const SqlArgs& args) { return runOnce(sql, args).completed; }

// Search words.

bool webAppSqlite::createTableSearchHistoryList() {
  return createTable(
      "CREATE TABLE IF NOT EXISTS searchRecords (ID INTEGER PRIMARY KEY AUTOINCREMENT, useruuid VARCHAR, "
      "channelType INTEGER DEFAULT 0, searchContent VARCHAR NOT NULL)");
}

bool webAppSqlite::saveSearchRecord(const std::string& word, const std::string& userID, int64_t channel) {
  const SqliteSession session(*this);
  if (!session) return false;
  const bool saved = SearchWordList::save(*this, kWebAppSearchRecords, word, userID, channel);
  return saved;
}

bool webAppSqlite::enumSearchRecordsInChannel(int64_t channel, const std::string& userID) {
  if (!databaseFileExists()) return false;
  arrayData.clear();
  return forEachRow("SELECT searchContent FROM searchRecords WHERE useruuid = ? AND channelType = ? ORDER BY ID DESC",
                    {userID, channel}, [&](const SqliteStatement& row) {
                      std::string word = row.text(0);
                      if (!word.empty()) arrayData.emplace_back(std::move(word));
                    });
}

bool webAppSqlite::deleteSearchRecordInChannel(int64_t channel, const std::string& userID) {
  return deleteRows("DELETE FROM searchRecords WHERE useruuid = ? AND channelType = ?", {userID, channel});
}

bool webAppSqlite::deleteSearchRecordInChannel(int64_t channel, const std::string& userID, const std::string& word) {
  return deleteRows("DELETE FROM searchRecords WHERE useruuid = ? AND channelType = ? AND searchContent = ?",
                    {userID, channel, word});
}

// Message channels.

bool webAppSqlite::createTableMessageChannel() {
  return createTable(
      "CREATE TABLE IF NOT EXISTS messageChannel (ID INTEGER PRIMARY KEY AUTOINCREMENT, loginFlag INTEGER DEFAULT "
      "0, channelId INTEGER DEFAULT 0, channelTitle VARCHAR)");
}

bool webAppSqlite::saveMessageChannelInArray(const std::vector<std::shared_ptr<QMMessageChannel>>& channels) {
  return webAppInsertEach(
      *this, channels, "INSERT INTO messageChannel(loginFlag, channelId ,channelTitle ) VALUES (?,?,?)",
      "Error: insert into messageChannel failed.", [](const QMMessageChannel& channel) {
        return SqlArgs{int64_t{channel.needLogin ? 1 : 0}, channel.channelId, channel.channelTitle};
      });
}

bool webAppSqlite::enumMessageChannelWithCondition(std::optional<int64_t> channelId) {
  if (!databaseFileExists()) return false;
  arrayData.clear();
  SqlArgs args;
  if (channelId) args.emplace_back(*channelId);
  return forEachRow(std::string("SELECT ID, loginFlag, channelId, channelTitle FROM messageChannel") +
                        (channelId ? " WHERE channelId = ?" : "") + " ORDER BY ID ASC",
                    args, [&](const SqliteStatement& row) {
                      auto channel = std::make_shared<QMMessageChannel>();
                      channel->needLogin = row.int64(1) != 0;
                      channel->channelId = row.int64(2);
                      row.readText(3, channel->channelTitle);
                      arrayData.emplace_back(std::move(channel));
                    });
}

bool webAppSqlite::clearAllChannelInforsInTable() { return exec_sql("DROP TABLE messageChannel"); }

// Messages.

bool webAppSqlite::createTableMessageList() {
  return createTable(
      "CREATE TABLE IF NOT EXISTS messageList (ID INTEGER PRIMARY KEY AUTOINCREMENT, typeName VARCHAR, typeID "
      "INTEGER DEFAULT 0, cataID INTEGER DEFAULT 0, infoID INTEGER DEFAULT 0, senderUUID VARCHAR, senderName "
      "VARCHAR, msgTitle VARCHAR, msgDesc VARCHAR, msgBody VARCHAR, msgImage VARCHAR, sendTime VARCHAR, "
      "updateTime VARCHAR, endTime VARCHAR, unReadFlag INTEGER DEFAULT 1)");
}

bool webAppSqlite::saveMessageInforInArray(const std::vector<std::shared_ptr<QMMessageInfor>>& messages) {
  return webAppInsertEach(
      *this, messages,
      std::string("INSERT INTO messageList(") + kMessageColumns + ") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
      "Error: insert into messageList failed.", [](const QMMessageInfor& m) {
        return SqlArgs{m.typeName, m.typeID,  m.cataID,  m.infoID,     m.senderUUID, m.senderNmae, m.msgTitle,
                       m.msgDesc,  m.msgBody, m.msgImage, m.sendTime,  m.updateTime, m.endTime,    m.unReadFlag};
      });
}

bool webAppSqlite::upadeMessageBodyAndUnreadStatusWithInfor(const QMMessageInfor* message) {
  if (!message || !databaseFileExists()) return false;
  const auto outcome = runOnce("UPDATE messageList SET msgBody = ? , unReadFlag = ? WHERE infoID = ?",
                               {message->msgBody, message->unReadFlag, message->infoID});
  if (outcome.prepared && !outcome.completed) SqliteLog::line("Error: update messageInfor failed.");
  return outcome.prepared;
}

bool webAppSqlite::enumMessageInforsWithCondition(std::optional<int64_t> cataID) {
  if (!databaseFileExists()) return false;
  arrayData.clear();
  SqlArgs args;
  if (cataID) args.emplace_back(*cataID);
  return forEachRow(std::string("SELECT ID, ") + kMessageColumns + " FROM messageList" +
                        (cataID ? " WHERE cataID = ?" : "") + " ORDER BY ID ASC",
                    args, [&](const SqliteStatement& row) {
                      auto m = std::make_shared<QMMessageInfor>();
                      row.readText(1, m->typeName);
                      m->typeID = row.int64(2);
                      m->cataID = row.int64(3);
                      m->infoID = row.int64(4);
                      row.readText(5, m->senderUUID);
                      row.readText(6, m->senderNmae);
                      row.readText(7, m->msgTitle);
                      row.readText(8, m->msgDesc);
                      row.readText(9, m->msgBody);
                      row.readText(10, m->msgImage);
                      row.readText(11, m->sendTime);
                      row.readText(12, m->updateTime);
                      row.readText(13, m->endTime);
                      m->unReadFlag = row.int64(14);
                      arrayData.emplace_back(std::move(m));
                    });
}

bool webAppSqlite::clearMessageInforsWithCondition(std::optional<int64_t> cataID) {
  if (!cataID) return exec_sql("DROP TABLE messageList");
  return deleteRows("DELETE FROM messageList WHERE cataID = ?", {*cataID});
}
