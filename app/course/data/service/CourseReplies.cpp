/*
 * Builds escaped addresses and reads reply dictionaries without failing on missing keys. An
 * operation normally fills a pattern, sends it, takes the payload with object and then reads
 * single values from it. Missing or mistyped values turn into nullptr, an empty list, "", 0 or
 * false, so callers need few checks of their own. Pointers and list references lead into the reply
 * that was passed in, which has to outlive them.
 */
#include "app/course/data/service/CourseReplies.h"

#include "app/course/data/service/CourseApi.h"
#include "app/course/data/service/CourseStrings.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Format.h"
#include "platform/core/HtmlEntities.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Log.h"

// For "/a?x=%@&y=%@" and {"1/2", ""} the result is "/a?x=1%2F2&y=". Placeholders beyond the last
// value become empty, and surplus values are ignored. The search runs over the pattern alone, so
// inserted text is never taken for a placeholder.
std::string CourseReplies::fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string filled;
  auto value = values.begin();
  size_t from = 0;
  for (size_t at = pattern.find("%@"); at != std::string_view::npos; at = pattern.find("%@", from)) {
    filled.append(pattern.substr(from, at - from));
    if (value != values.end()) filled += encodeURIComponent(std::string(*value++)).value_or("");
    from = at + 2;
  }
  filled.append(pattern.substr(from));
  return filled;
}

// A nullptr does not prove a failed request: "dataJson" may also hold a list, which the subtitle
// and quiz operations read directly.
const Json* CourseReplies::object(const Json& reply) {
  const Json* data = DictionaryValues::member(reply, CourseApi::kDataJsonKey);
  return data && data->is_object() ? data : nullptr;
}

bool CourseReplies::ok(const Json& reply) {
  const Json* status = DictionaryValues::member(reply, CourseApi::kStatusCodeKey);
  return status && JsonValues::integer(*status) == 200;
}

std::string CourseReplies::failure(int origin, const Json& reply) {
  // Origin 7 with the error text "timeout" gives "7-timeout"; without an error text it is "7-".
  return stringWithFormat("%d-%@", origin, text(reply, CourseApi::kErrorMsgKey));
}

const Json& CourseReplies::list(const Json& object, std::string_view key) {
  // Static, because a reference to it is returned and must stay valid after the call.
  static const Json empty = Json::array();
  const Json* value = DictionaryValues::member(object, key);
  return value && value->is_array() ? *value : empty;
}

const Json* CourseReplies::first(const Json& object, std::string_view key) {
  const Json& entries = list(object, key);
  return entries.empty() ? nullptr : &entries.front();
}

// For {"course": {"data": [a, b]}} and the key "course" this is [a, b].
const Json& CourseReplies::dataList(const Json& object, std::string_view key) {
  static const Json empty = Json::array();
  const Json* inner = DictionaryValues::member(object, key);
  return inner ? list(*inner, "data") : empty;
}

const Json* CourseReplies::firstData(const Json& object, std::string_view key) {
  const Json& entries = dataList(object, key);
  return entries.empty() ? nullptr : &entries.front();
}

std::string CourseReplies::text(const Json& object, std::string_view key) {
  return DictionaryValues::optionalText(object, std::string(key)).value_or("");
}

// A missing value and a real 0 look the same to the caller.
int64_t CourseReplies::integer(const Json& object, std::string_view key) {
  const Json* value = DictionaryValues::member(object, key);
  return value ? JsonValues::integer(*value) : 0;
}

bool CourseReplies::flag(const Json& object, std::string_view key) {
  const Json* value = DictionaryValues::member(object, key);
  return value && JsonValues::flag(*value);
}

// Texts are not escaped here, so a comma inside one cannot be told from a separator.
std::string CourseReplies::joined(const std::vector<std::string>& texts) {
  std::string text;
  for (size_t at = 0; at < texts.size(); ++at) {
    if (at > 0) text += ",";
    text += texts[at];
  }
  return text;
}

std::string CourseReplies::plainText(const std::string& html) {
  // The markup goes first: an escaped "&lt;b&gt;" then survives as the visible text "<b>". Decoded
  // first, it would be stripped as a tag.
  return HtmlEntities::decode(CourseApi::filterHTML(html));
}

std::string CourseReplies::avatarAddress(const std::string& userId) {
  return CourseApi::getMoocDomain() + "/u/140/" + userId;
}

std::string CourseReplies::today() { return DateFormatter::format(Clock::nowSeconds(), "yyyy-MM-dd"); }

std::optional<Json> CourseReplies::postJson(const std::string& url, const Json& form) {
  const auto body = CourseApi::httpPostWithUrl(url, form);
  if (!body || body->empty()) return std::nullopt;
  // The body has no terminating zero, so its size is passed along with the bytes.
  auto parsed = parseJsonLenient(std::string_view(reinterpret_cast<const char*>(body->data()), body->size()));
  // The log line names neither the address nor the body.
  if (!parsed) Log::warning("course service: the reply is no JSON");
  return parsed;
}
