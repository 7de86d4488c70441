/*
 * Turns a chat destination into JSON text and back. Both directions must use the same keys and
 * value kinds, because text written by infoJsonStr is what initWithInfoJsonStr reads later.
 */
#include "app/forwarding/data/records/TransmitChatInfo.h"

#include "platform/core/DictionaryValues.h"
#include "platform/core/Json.h"
#include "platform/core/JsonValues.h"

// Never returns null. A missing key leaves "" or 0, so a record without chatType counts as a
// single chat.
std::shared_ptr<TransmitChatInfo> TransmitChatInfo::initWithInfoJsonStr(const std::string& text) {
  auto info = std::make_shared<TransmitChatInfo>();
  const auto parsed = parseJsonLenient(text);
  if (!parsed || !parsed->is_object()) return info;
  const Json& object = *parsed;
  const auto textOf = [&object](const char* key) {
    const Json* value = DictionaryValues::member(object, key);
    return value ? JsonValues::text(*value).value_or("") : std::string();
  };
  const auto numberOf = [&object](const char* key) {
    const Json* value = DictionaryValues::member(object, key);
    return value ? JsonValues::integer(*value) : int64_t{0};
  };
  info->chatter = textOf("chatter");
  info->chatSubject = textOf("chatSubject");
  info->chatType = numberOf("chatType");
  info->memberCount = numberOf("memberCount");
  // Anything but an array leaves the picture list empty, and entries that are not strings are
  // skipped while the rest keep their order.
  if (const Json* pictures = DictionaryValues::member(object, "avatar"); pictures && pictures->is_array()) {
    for (const Json& picture : *pictures)
      if (picture.is_string()) info->avatar.push_back(picture.get<std::string>());
  }
  return info;
}

std::string TransmitChatInfo::infoJsonStr() const {
  // Starting from an explicit array makes a chat without pictures write [] for "avatar".
  Json pictures = Json::array();
  for (const auto& picture : avatar) pictures.push_back(picture);
  return jsonCompact(Json{{"chatter", chatter},
                          {"chatType", chatType},
                          {"chatSubject", chatSubject},
                          {"memberCount", memberCount},
                          {"avatar", pictures}});
}
