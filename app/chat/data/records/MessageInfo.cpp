/*
 * Builds message records from loosely typed JSON and joins their text lines for display.
 * listFromJson passes each item to fromJson, which refuses only a value that is no object; odd or
 * absent fields leave a usable record.
 */
#include "app/chat/data/records/MessageInfo.h"

#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

namespace message_info_detail {

// Gives 0 when the key has no value, so a message without "isRead" counts as unread.
int64_t messageNumber(const Json& item, const char* key) {
  const Json* value = DictionaryValues::member(item, key);
  return value ? JsonValues::integer(*value) : 0;
}

}  // namespace message_info_detail

std::string MessageInfo::content() const {
  std::string joined;
  // The blanks go between lines only: "a" and "b" give "a  b", a single line stays as it is, and
  // no lines give an empty string.
  for (size_t i = 0; i < subtitles.size(); ++i) {
    if (i > 0) joined += "  ";
    joined += subtitles[i];
  }
  return joined;
}

std::shared_ptr<MessageInfo> MessageInfo::fromJson(const Json& item) {
  namespace detail = message_info_detail;
  if (!item.is_object()) return nullptr;
  auto info = std::make_shared<MessageInfo>();
  info->messageId = detail::messageNumber(item, "messageId");
  info->logo = DictionaryValues::text(item, "logo");
  info->title = DictionaryValues::text(item, "title");
  info->deleteUrl = DictionaryValues::text(item, "deleteUrl");
  info->desType = detail::messageNumber(item, "desType");
  info->desUrl = DictionaryValues::text(item, "desUrl");
  info->isRead = detail::messageNumber(item, "isRead");
  info->time = detail::messageNumber(item, "time");
  if (const Json* lines = DictionaryValues::member(item, "subtitles"); lines && lines->is_array()) {
    // A line that has no text form is skipped, so subtitles can be shorter than the list.
    for (const Json& line : *lines)
      if (auto text = JsonValues::text(line)) info->subtitles.push_back(*text);
  }
  return info;
}

std::optional<std::vector<std::shared_ptr<MessageInfo>>> MessageInfo::listFromJson(const Json& list) {
  // No value means the answer had the wrong shape; an empty list gives an empty vector instead.
  if (!list.is_array()) return std::nullopt;
  std::vector<std::shared_ptr<MessageInfo>> messages;
  for (const Json& item : list)
    if (auto info = fromJson(item)) messages.push_back(std::move(info));
  return messages;
}
