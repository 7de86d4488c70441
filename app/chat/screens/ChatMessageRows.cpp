/*
 * Turns kit messages into rows and works out edits to the row list. formatMessages handles a whole
 * batch under the mutex that guards the tag date, so a batch continues from the last time row of
 * the one before it. The list functions keep no state and take no lock; the caller passes the rows
 * in and picks the thread.
 */
#include "app/chat/screens/ChatMessageRows.h"

#include "app/chat/data/MessageModel.h"
#include "app/chat/screens/MessageModelManager.h"
#include "app/widgets/NSDateCategory.h"
#include "platform/core/Calendar.h"
#include "platform/core/DeviceProfile.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/EMMessageBody.h"

namespace chat_message_rows_detail {

std::string pictureAddressOf(const EMMessage& message, const MessageModel& model) {
  if (!model.imageRemoteURL.empty()) return model.imageRemoteURL;
  // The cast gives null for a missing first body as well as for one that is not a file. Both end
  // in the empty string, which formatMessages leaves out.
  if (const auto* file = dynamic_cast<const EMFileMessageBody*>(message.firstBody().get())) return file->localPath();
  return "";
}

}  // namespace chat_message_rows_detail

// Compares calendar fields, not elapsed time: 10:00:59 and 10:01:00 differ, while 10:01:00 and
// 10:01:59 do not.
bool ChatTimeRows::differentMinute(const Calendar& calendar, int64_t a, int64_t b) {
  const DateComponents x = calendar.components(static_cast<double>(a) / 1000);
  const DateComponents y = calendar.components(static_cast<double>(b) / 1000);
  return x.year != y.year || x.month != y.month || x.day != y.day || x.hour != y.hour || x.minute != y.minute;
}

ChatFormattedRows ChatTimeRows::formatMessages(const std::vector<std::shared_ptr<EMMessage>>& messages) {
  ChatFormattedRows made;
  const Calendar& calendar = Calendar::current();
  std::lock_guard lock(mutex_);
  // Filled only while unset, so later batches pass on what the string holds by then.
  if (!timeExt_) timeExt_ = kTodayPrefix;
  for (const auto& message : messages) {
    if (!message) continue;
    auto model = MessageModelManager::modelWithMessage(message);
    if (!model) continue;
    const std::string address = chat_message_rows_detail::pictureAddressOf(*message, *model);
    if (!address.empty()) made.pictureAddresses.push_back(address);
    const int64_t time = message->timestamp();
    // From an empty tag date, messages at 10:00:10, 10:00:50 and 10:01:05 give time, message,
    // message, time, message.
    if (tagDate_ == 0 || differentMinute(calendar, time, tagDate_)) {
      made.rows.emplace_back(NSDateCategory::formattedTimeWithExt(NSDateCategory::dateWithTimeIntervalInMilliSecondSince1970(time), *timeExt_));
      tagDate_ = time;
    }
    made.rows.emplace_back(std::move(model));
  }
  return made;
}

void ChatTimeRows::clearTagDate() { setTagDate(0); }

void ChatTimeRows::setTagDate(int64_t milliseconds) {
  std::lock_guard lock(mutex_);
  tagDate_ = milliseconds;
}

int64_t ChatTimeRows::tagDate() const {
  std::lock_guard lock(mutex_);
  return tagDate_;
}

const MessageModel* ChatRowList::model(const ChatRow& row) {
  const auto* held = std::get_if<std::shared_ptr<MessageModel>>(&row);
  return held ? held->get() : nullptr;
}

void ChatRowList::prependPage(ChatRows& rows, std::vector<ChatRow> page) {
  if (!rows.empty() && isTimeRow(rows.front())) {
    const std::string& top = std::get<std::string>(rows.front());
    for (const ChatRow& row : page) {
      if (isTimeRow(row) && std::get<std::string>(row) == top) {
        rows.erase(rows.begin());
        // "top" refers into the row just erased, so the loop has to end here.
        break;
      }
    }
  }
  rows.insert(rows.begin(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
}

std::optional<size_t> ChatRowList::indexOfMessage(const ChatRows& rows, const std::string& messageId) {
  for (size_t i = 0; i < rows.size(); ++i) {
    const MessageModel* found = model(rows[i]);
    if (found && found->messageId() == messageId) return i;
  }
  return std::nullopt;
}

// For time, A, B, time, C: index 4 gives {3, 4}, index 2 gives {2} because A still needs the time
// row, and an index past the end gives nothing.
std::vector<size_t> ChatRowList::rowsToDelete(const ChatRows& rows, size_t index) {
  if (index >= rows.size()) return {};
  const bool lastUnderTime = index + 1 == rows.size() || isTimeRow(rows[index + 1]);
  if (index > 0 && isTimeRow(rows[index - 1]) && lastUnderTime) return {index - 1, index};
  return {index};
}

// The list is const, yet the marks change, because rows reach their messages through pointers. A
// time or hint row at the end stops the pass.
bool ChatRowList::markOwnMessagesRead(const ChatRows& rows) {
  if (rows.empty()) return false;
  const MessageModel* newest = model(rows.back());
  if (!newest || !newest->message) return false;
  if (newest->isSender && !newest->message->isReadAcked()) return false;
  bool marked = false;
  for (const ChatRow& row : rows) {
    const MessageModel* own = model(row);
    if (!own || !own->isSender || !own->message || own->type == EMMessageBodyTypeVoice) continue;
    if (!own->message->isReadAcked()) {
      own->message->setIsReadAcked(true);
      marked = true;
    }
  }
  return marked;
}
