#pragma once

#include <cstdint>
#include <string>

#include "app/course/data/records/VerificationModel.h"
#include "app/course/data/service/CourseApi.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Json.h"
#include "platform/core/JsonValues.h"

// Values of a card page's events and of its video's play dictionary: a null value
// counts as none.
namespace CardValues {

inline const Json* cardValue(const Json& info, const char* key) {
  const Json* value = DictionaryValues::member(info, key);
  return value && !value->is_null() ? value : nullptr;
}

inline std::string cardText(const Json& info, const char* key) {
  const Json* value = cardValue(info, key);
  return value ? JsonValues::text(*value).value_or("") : "";
}

inline int64_t cardInteger(const Json& info, const char* key) {
  const Json* value = cardValue(info, key);
  return value ? JsonValues::integer(*value) : 0;
}

// A text of the page's "\uXXXX" escapes, decoded.
inline std::string cardDecoded(const Json& info, const char* key) {
  return CourseApi::replaceUnicode(cardText(info, key)).value_or("");
}

// A captcha demand as the study screen and the player take it.
inline Json demandJson(const VerificationModel& demand) {
  return {{"verify_png_path", demand.verify_png_path},
          {"unlock_form_path", demand.unlock_form_path},
          {"unlock_form_ucodename", demand.unlock_form_ucodename}};
}

}  // namespace CardValues
