#include "app/me/data/FeedbackSqlite.h"

namespace {

const char* const kFeedbackMessageColumns =
    "messageID, mediaType, messageType, message, image, owner, timeStamp, outgoingMessageStatus, "
    "remoteImageUrl, extraInfo, feedbackType";

}  // namespace

FeedbackSqlite::FeedbackSqlite(std::string dbName) : sqliteObject(std::move(dbName)) {
  createSqlite();
  createMessageTable();
  createSessionIDTable();
  createLastMessageTable();
}

bool FeedbackSqlite::createMessageTable() {
  return runOnce(
             "CREATE TABLE IF NOT EXISTS feedbackMessages (messageID VARCHAR PRIMARY KEY, mediaType INTEGER, "
             "messageType INTEGER, message VARCHAR, image VARCHAR, owner VARCHAR, timeStamp VARCHAR, "
             "outgoingMessageStatus INTEGER, remoteImageUrl VARCHAR, extraInfo VARCHAR, feedbackType INTEGER)",
             {})
      .completed;
}

bool FeedbackSqlite::createSessionIDTable() {
  return runOnce("CREATE TABLE IF NOT EXISTS sessionID (sessionID VARCHAR PRIMARY KEY, owner VARCHAR)", {}).completed;
}

bool FeedbackSqlite::createLastMessageTable() {
  return runOnce("CREATE TABLE IF NOT EXISTS lastFeedback (messageID VARCHAR PRIMARY KEY, owner VARCHAR)", {})
      .completed;
}

bool FeedbackSqlite::createReceiptTable() {
  return runOnce("CREATE TABLE IF NOT EXISTS receipt (receiptStatus INTEGER PRIMARY KEY)", {}).completed;
}

std::optional<FeedbackSqlite::FeedbackMatch> FeedbackSqlite::matchOf(const FeedbackInfo& message) {
  const bool hasId = !message.messageID.empty();
  const bool hasStamp = !message.timeStamp.empty();
  if (hasId && hasStamp) return FeedbackMatch{"messageID = ? OR timeStamp = ?", {message.messageID, message.timeStamp}};
  if (hasId) return FeedbackMatch{"messageID = ?", {message.messageID}};
  if (hasStamp) return FeedbackMatch{"timeStamp = ?", {message.timeStamp}};
  return std::nullopt;
}

std::optional<std::vector<std::shared_ptr<FeedbackInfo>>> FeedbackSqlite::feedbackWithOwner(const std::string& owner) {
  auto messages = readRecords<FeedbackInfo>(
      std::string("SELECT ") + kFeedbackMessageColumns + " FROM feedbackMessages WHERE owner = ? ORDER BY rowid",
      {owner}, [](FeedbackInfo& info, const SqliteStatement& row) {
        info.messageID = row.text(0);
        info.mediaType = row.int64(1);
        info.incoming = row.int64(2) != 0;
        info.message = row.text(3);
        info.imageName = row.text(4);
        info.owner = row.text(5);
        info.timeStamp = row.text(6);
        info.outgoingMessageStatus = row.int64(7);
        info.remoteImageUrl = row.text(8);
        info.extraInfo = row.text(9);
        info.feedbackType = row.int64(10);
      });
  if (messages.empty()) return std::nullopt;
  return messages;
}

bool FeedbackSqlite::messageExists(const FeedbackInfo& message) {
  const auto match = matchOf(message);
  if (!match) return false;
  return exist_in_sql("SELECT 1 FROM feedbackMessages WHERE " + match->where, match->args);
}

bool FeedbackSqlite::insertMessages(const FeedbackInfo& message) {
  if (messageExists(message)) return true;
  return runOnce(std::string("INSERT INTO feedbackMessages (") + kFeedbackMessageColumns +
                     ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {textOrNull(message.messageID), message.mediaType, int64_t{message.incoming ? 1 : 0},
                  message.message, message.imageName, message.owner, textOrNull(message.timeStamp),
                  message.outgoingMessageStatus, message.remoteImageUrl, message.extraInfo, message.feedbackType})
      .prepared;
}

bool FeedbackSqlite::updateMessage(const FeedbackInfo& message) {
  const auto match = matchOf(message);
  if (!match || !messageExists(message)) return insertMessages(message);
  SqlArgs args{textOrNull(message.messageID),
               message.mediaType,
               int64_t{message.incoming ? 1 : 0},
               message.message,
               message.imageName,
               message.owner,
               textOrNull(message.timeStamp),
               message.outgoingMessageStatus,
               message.remoteImageUrl};
  args.insert(args.end(), match->args.begin(), match->args.end());
  return runOnce(
             "UPDATE feedbackMessages SET messageID = ?, mediaType = ?, messageType = ?, message = ?, image = ?, "
             "owner = ?, timeStamp = ?, outgoingMessageStatus = ?, remoteImageUrl = ? WHERE " +
                 match->where,
             args)
      .prepared;
}

bool FeedbackSqlite::setUploadingMessageToFail() {
  return runOnce("UPDATE feedbackMessages SET outgoingMessageStatus = ? WHERE outgoingMessageStatus = ?",
                 {FeedbackInfo::kStatusFailed, FeedbackInfo::kStatusUploading})
      .completed;
}

bool FeedbackSqlite::sessionExists(const std::string& sessionId) {
  return exist_in_sql("SELECT 1 FROM sessionID WHERE sessionID = ?", {sessionId});
}

bool FeedbackSqlite::insertSessionID(const std::optional<std::string>& sessionId) {
  if (!sessionId || sessionId->empty()) return false;
  if (sessionExists(*sessionId)) return true;
  return runOnce("INSERT INTO sessionID (sessionID) VALUES (?)", {*sessionId}).prepared;
}

std::optional<std::string> FeedbackSqlite::sessionID() {
  std::optional<std::string> first;
  forEachRow("SELECT sessionID FROM sessionID ORDER BY rowid LIMIT 1", {},
             [&](const SqliteStatement& row) { first = row.nonEmptyText(0); });
  return first;
}

bool FeedbackSqlite::lastMessageExist(const LastMessageStatus& status) {
  return exist_in_sql("SELECT 1 FROM lastFeedback WHERE owner = ?", {status.owner});
}

bool FeedbackSqlite::insertlastMessageID(const LastMessageStatus& status) {
  if (lastMessageExist(status)) {
    return runOnce("UPDATE lastFeedback SET messageID = ?, owner = ? WHERE owner = ?",
                   {status.messageID, status.owner, status.owner})
        .prepared;
  }
  return runOnce("INSERT INTO lastFeedback (messageID, owner) VALUES (?, ?)", {status.messageID, status.owner})
      .prepared;
}

LastMessageStatus FeedbackSqlite::lastMessageID(const std::string& owner) {
  LastMessageStatus status;
  forEachRow("SELECT messageID, owner FROM lastFeedback WHERE owner = ? ORDER BY rowid LIMIT 1", {owner},
             [&](const SqliteStatement& row) {
               status.messageID = row.text(0);
               status.owner = row.text(1);
             });
  return status;
}
