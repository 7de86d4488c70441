#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/foundation/sqliteObject.h"
#include "app/me/data/records/FeedbackInfo.h"
#include "app/me/data/records/LastMessageStatus.h"

// The feedback conversation's store "feedback.sqlite3": every message per owner,
// the guest ids the service handed to this device (device-wide, not per user)
// and the newest message id per owner. Every call opens and closes the file and
// binds every value; a failed open or prepare answers false, none or an empty
// record, a statement that fails after preparing is not reported.
class FeedbackSqlite : public sqliteObject {
 public:
  static constexpr const char* kFileName = "feedback.sqlite3";

  // Creates the file when missing, then the message, guest-id and newest-id tables.
  explicit FeedbackSqlite(std::string dbName = kFileName);  // initWithDBName:

  bool createMessageTable();
  bool createSessionIDTable();
  bool createLastMessageTable();
  bool createReceiptTable();

  // The owner's messages in insertion order; none when there is none.
  std::optional<std::vector<std::shared_ptr<FeedbackInfo>>> feedbackWithOwner(const std::string& owner);
  // A row matches by id or time stamp (both given), by id alone, or by time stamp
  // alone; a message with neither matches nothing.
  bool messageExists(const FeedbackInfo& message);
  bool insertMessages(const FeedbackInfo& message);
  // Rewrites the matching rows (their extra info and kind kept), or stores the message.
  bool updateMessage(const FeedbackInfo& message);
  bool setUploadingMessageToFail();

  bool sessionExists(const std::string& sessionId);
  bool insertSessionID(const std::optional<std::string>& sessionId);
  // The first guest id ever stored.
  std::optional<std::string> sessionID();

  bool lastMessageExist(const LastMessageStatus& status);
  bool insertlastMessageID(const LastMessageStatus& status);
  LastMessageStatus lastMessageID(const std::string& owner);

 private:
  // The WHERE clause and its values that pick the rows matching the message;
  // nothing when the message has neither id nor time stamp.
  struct FeedbackMatch {
    std::string where;
    SqlArgs args;
  };
  static std::optional<FeedbackMatch> matchOf(const FeedbackInfo& message);
};
