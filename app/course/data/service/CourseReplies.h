#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Json.h"

// How the course operations build their addresses and read the reply dictionary
// of CourseApi::httpGetWithUrl and the bodies of its form POST.
class CourseReplies {
 public:
  // The pattern with each "%@" replaced, in order, by the next value encoded as one
  // query component ("a&b" arrives whole).
  static std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values);
  // "dataJson" when it is an object, else nullptr.
  static const Json* object(const Json& reply);
  static bool ok(const Json& reply);  // the status was 200
  // "%d-%@" of the origin and the reply's error text.
  static std::string failure(int origin, const Json& reply);
  // The list under `key`, or an empty list.
  static const Json& list(const Json& object, std::string_view key);
  // The first entry of the list under `key`, or nullptr.
  static const Json* first(const Json& object, std::string_view key);
  // The list "data" of the object under `key` ("course"."data"), or an empty list.
  static const Json& dataList(const Json& object, std::string_view key);
  // Its first entry, or nullptr.
  static const Json* firstData(const Json& object, std::string_view key);
  static std::string text(const Json& object, std::string_view key);  // "" when missing
  static int64_t integer(const Json& object, std::string_view key);
  static bool flag(const Json& object, std::string_view key);
  // The texts joined with ",".
  static std::string joined(const std::vector<std::string>& texts);
  // The markup removed and the entities decoded.
  static std::string plainText(const std::string& html);
  // The course service host followed by "/u/140/" and the user id.
  static std::string avatarAddress(const std::string& userId);
  // Today as "yyyy-MM-dd" in the device's time zone (the daily values' day).
  static std::string today();
  // The POST's body parsed: nothing for no body, or a body that is not JSON
  // (written to the log).
  static std::optional<Json> postJson(const std::string& url, const Json& form);
};
