#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/foundation/sqliteObject.h"
#include "platform/core/Json.h"

// The destinations each user forwarded to most recently (notebooks, groups,
// chats), in "Transmit.sqlite3": at most 30 records a user, at most one per kind
// and target id, the destination just used always the newest. Screens that
// complete a forward record here; the forwarding centre lists them newest first.
class TransmitSqlite : public sqliteObject {
 public:
  static constexpr const char* kFileName = "Transmit.sqlite3";
  static constexpr const char* kTable = "transmitHistoryTable";
  static constexpr int64_t kMaxRecords = 30;

  // Destination kinds.
  static constexpr int64_t kNotebook = 1;
  static constexpr int64_t kGroup = 2;
  static constexpr int64_t kChat = 4;

  // One destination as readers get it: "content" (the destination's JSON text),
  // "targetId" (text, "" when none) and "targetType" (number).
  using HistoryRecord = Json;

  TransmitSqlite();
  explicit TransmitSqlite(std::string dbName);  // initWithDBName:

  std::string getCurrentUserID() const;
  bool createTransmitSqlite() { return createSqlite(); }
  bool createTransmitTables() { return createTransmitDestinationTable(); }
  bool createTransmitDestinationTable();

  // Whether the current user has a non-empty record of that kind and target id.
  bool selectDestinationInfo(int64_t type, const std::optional<std::string>& targetId);
  bool insertDestinationInfo(const std::string& content, int64_t type, const std::optional<std::string>& targetId);
  // Replaces the content of the current user's records of that kind and target
  // id, inserting when there is none.
  bool updateDestinationInfo(const std::string& content, int64_t type, const std::optional<std::string>& targetId);
  // The write every screen uses: the destination becomes the user's newest
  // record with this content, earlier records of it and the oldest beyond 30 go.
  // False for an empty content or when the user's records cannot be read; true
  // once the insert was prepared, even when it then failed (logged).
  bool saveLastDestinationInfo(const std::string& content, int64_t type,
                               const std::optional<std::string>& targetId);
  // Newest first; empty when the file or the query fails.
  std::vector<HistoryRecord> getTransmitHistoryRecordWithUUID(const std::string& uid);
  bool deleteDestinationWithType(int64_t type, const std::optional<std::string>& targetId);

 private:
  // The insert on the open connection: false only when it did not prepare.
  bool insertOnOpen(const std::string& content, int64_t type, const std::optional<std::string>& targetId,
                    const char* failureLine);
};
