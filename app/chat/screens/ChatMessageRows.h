#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Json.h"

class Calendar;
class EMMessage;
class MessageModel;

// The chat screen's rows, oldest first: a text is a time row, a dictionary a hint
// row, a model a message row.
using ChatRow = std::variant<std::string, Json, std::shared_ptr<MessageModel>>;
// A screen's rows: older pages go on top as the user scrolls back, so the list
// grows at its front in time proportional to the page.
using ChatRows = std::deque<ChatRow>;

// What one formatting pass made: the rows and the picture addresses of the
// messages (a received picture's remote address, else the first body's file).
struct ChatFormattedRows {
  std::vector<ChatRow> rows;
  std::vector<std::string> pictureAddresses;
};

// Turns kit messages into rows, with a time row wherever the minute changes
// against the last time row made (the tag date). Today's first time row of a
// screen carries the "今天" prefix, once. Safe to call from the screen's serial
// queue while the main queue clears or sets the tag date.
class ChatTimeRows {
 public:
  static constexpr const char* kTodayPrefix = "今天";

  ChatFormattedRows formatMessages(const std::vector<std::shared_ptr<EMMessage>>& messages);
  // The next message then starts with a time row.
  void clearTagDate();
  // Milliseconds since 1970; 0 is the empty tag date.
  void setTagDate(int64_t milliseconds);
  int64_t tagDate() const;

  // Whether two times (milliseconds) fall into different minutes of the calendar.
  static bool differentMinute(const Calendar& calendar, int64_t a, int64_t b);

 private:
  mutable std::mutex mutex_;
  int64_t tagDate_ = 0;
  std::optional<std::string> timeExt_;
};

// Operations on the row list that the screen applies on the main queue.
class ChatRowList {
 public:
  static const MessageModel* model(const ChatRow& row);
  static bool isTimeRow(const ChatRow& row) { return std::holds_alternative<std::string>(row); }

  // Puts an older page's rows on top; when the list starts with a time row whose
  // text one of the new time rows repeats, that first row goes first.
  static void prependPage(ChatRows& rows, std::vector<ChatRow> page);
  // The index of the message row of that id.
  static std::optional<size_t> indexOfMessage(const ChatRows& rows, const std::string& messageId);
  // The rows a deletion of the message row at `index` removes, highest last: the
  // row, and the time row above it when the message was the only one under it.
  static std::vector<size_t> rowsToDelete(const ChatRows& rows, size_t index);
  // Own read marks of a single chat after a load: when the newest row is a
  // received message or an own message marked read, every own message that is
  // not a voice counts as read (in memory only). True when it marked any.
  static bool markOwnMessagesRead(const ChatRows& rows);
};
