/*
 * Builds query strings, sends GET and POST requests and turns the replies into JSON dictionaries,
 * with text helpers beside them. Parameters pass through ServiceCall into a query that withQuery()
 * appends, the shared HttpClient sends the request and blocks, and readReply() hands the body to
 * mergeJsonObject(), which escapes raw control characters before parsing. The time and measuring
 * functions fill in a default pattern or font and leave the work to TimeTexts and TextMetrics. No
 * function here keeps state between calls.
 */
#include "app/foundation/BaseApi.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/GlobalEncoder.h"
#include "app/foundation/ServiceCall.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Strings.h"
#include "platform/core/TimeTexts.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/TextMetrics.h"

double BaseApi::timeStampSeconds(const Json& timeStamp) { return TimeTexts::seconds(timeStamp); }

std::string BaseApi::getTimeRecnetTimeForm(const Json& timeStamp) { return TimeTexts::recent(timeStamp); }

std::string BaseApi::getTimeDateTimeForm(const Json& timeStamp) { return TimeTexts::dateTime(timeStamp); }

double BaseApi::minutesFormNow(const Json& timeStamp) { return TimeTexts::minutesSince(timeStamp); }

std::string BaseApi::dateInterval(const Json& timeStamp) { return TimeTexts::interval(timeStamp); }

std::string BaseApi::getTimeByTimeForm(const Json& timeStamp) {
  return getDateTimeWithTimeStr(timeStamp, kDefaultDatePattern);
}

std::string BaseApi::getDateTimeWithTimeStr(const Json& timeStamp, const std::string& pattern) {
  return TimeTexts::date(timeStamp, pattern.empty() ? kDefaultDatePattern : pattern);
}

// Falls back to the same pattern as getDateTimeWithTimeStr(), so a date written without a pattern
// can be read back without one.
std::string BaseApi::getIntervalTimeWithTimeStr(const std::string& dateText, const std::string& pattern) {
  return TimeTexts::timeStampOf(dateText, pattern.empty() ? kDefaultDatePattern : pattern);
}

std::string BaseApi::getTimeByTodayYesterdayOldDayThreeForms(const Json& timeStamp) {
  return TimeTexts::todayYesterdayOrDate(timeStamp);
}

std::string BaseApi::formattingNumber(int64_t number) {
  // The limit is inclusive and negative numbers also take this branch: 10000 gives "10000", while
  // 10001 becomes 1.0001 and gives "1万". Halves go to the even neighbour below, so 25000 (2.5)
  // gives "2万" and 35000 (3.5) gives "4万".
  if (number <= 10000) return stringWithFormat("%ld", number);
  return stringWithFormat("%.0f万", static_cast<double>(number) / 10000);
}

// The unnamed flag is ignored; the font is resolved here so that both overloads measure in the
// same way.
double BaseApi::getStringHeight(const std::string& text, double fontSize, bool, double viewWidth) {
  return getStringHeight(text, getDefaultFontWithSize(fontSize), viewWidth);
}

double BaseApi::getStringHeight(const std::string& text, const UIFontPtr& font, double viewWidth) {
  return TextMetrics::height(text, font, viewWidth);
}

double BaseApi::getStringWidth(const std::string& text, double fontSize, bool, double viewHeight) {
  return getStringWidth(text, getDefaultFontWithSize(fontSize), viewHeight);
}

double BaseApi::getStringWidth(const std::string& text, const UIFontPtr& font, double viewHeight) {
  return TextMetrics::width(text, font, viewHeight);
}

// Requests and replies.

namespace {

// The text a parameter is sent with, or "" when it is left out.

// The members of a status-200 JSON object reply, into `reply`. False when the
// text is no JSON object with members.
bool mergeJsonObject(const std::string& text, Json& reply) {
  auto parsed = parseJsonLenient(BaseApi::replaceTheImplicitCharacter(text));
  // An empty object counts as a failure too, so true means that at least one member was copied
  // into `reply`.
  if (!parsed || !parsed->is_object() || parsed->empty()) return false;
  for (auto& [key, value] : parsed->items()) reply[key] = value;
  return true;
}

// The flag is needed beside the dictionary because a dictionary may hold nothing but the status
// code. A 500 reply with needResponseCode gives {"httpResponseStatusCode": 500} and parsedObject
// false.
struct PostReplyResult {
  std::optional<Json> dictionary;
  bool parsedObject = false;
};

// Parses the body only for status 200 with content; any other reply is logged through `logFormat`,
// which must take exactly one int. A 200 body that is no JSON object is not logged and adds no
// members.
PostReplyResult readReply(const HttpResponse& response, bool needResponseCode, const char* logFormat) {
  PostReplyResult result;
  Json reply = Json::object();
  if (response.statusCode == 200 && !response.body.empty()) {
    result.parsedObject = mergeJsonObject(response.bodyText(), reply);
  } else {
    char line[64];
    std::snprintf(line, sizeof line, logFormat, response.statusCode);
    Log::info(line);
  }
  // Set after the merge, so the real status replaces a member of the same name sent by the server.
  if (needResponseCode) reply[BaseApi::kStatusCodeKey] = response.statusCode;
  if (!reply.empty()) result.dictionary = std::move(reply);
  return result;
}

// Joins with "?" unconditionally, so `url` must not carry a query of its own.
std::string withQuery(const std::string& url, const std::string& query) { return url + "?" + query; }

}  // namespace

std::string BaseApi::requestToken() { return ServiceCall::requestToken(); }

std::string BaseApi::requestKey() { return ServiceCall::requestKey(); }

std::string BaseApi::paramsEncodedString(const std::string& text) {
  if (text.empty()) return "";
  return GlobalEncoder::URLEncodedString(text).value_or("");
}

std::string BaseApi::getSystemTimeStamp() { return ServiceCall::timeStamp(); }

std::string BaseApi::parameterPairs(const Json& params, bool encode) {
  const SigningPolicy kept{false, false,
                           encode ? SigningPolicy::Values::EncodedUtf8 : SigningPolicy::Values::AsTheyAre};
  return ServiceCall::pairs(kept, ServiceCall::entries(params));
}

std::string BaseApi::signedQueryString(const Json& params, const std::string& token,
                                       const std::string& key) {
  return ServiceCall::signedQuery(SigningPolicy::convention, params, token, key);
}

// Token and key are asked for on every call, so nothing is cached here when they change.
std::string BaseApi::getApiURLParamStringWithDictionary(const Json& params) {
  return signedQueryString(params, requestToken(), requestKey());
}

std::string BaseApi::getApiURLParamString(const Json& params) {
  std::string pairs = parameterPairs(params, true);
  // The pairs begin with "&", so "&a=1&b=2" becomes "a=1&b=2". The empty case is kept apart
  // because substr(1) throws on an empty string.
  return pairs.empty() ? pairs : pairs.substr(1);
}

std::optional<Json> BaseApi::httpGetWithUrl(const std::string& url, const Json& params, bool useToken,
                                            bool needResponseCode) {
  std::string address = url;
  // An empty object still counts as a dictionary here: with useToken it yields a signed query,
  // without it the address just ends in "?". Only a value that is no object leaves the URL
  // unchanged.
  if (params.is_object()) {
    address = withQuery(url, useToken ? getApiURLParamStringWithDictionary(params)
                                      : getApiURLParamString(params));
  }
  HttpRequest request(address);
  request.setTimeout(kTimeoutSeconds);
  HttpResponse response = HttpClient::shared().send(request);
  return readReply(response, needResponseCode, "httpGet-responseCode[%d]").dictionary;
}

std::optional<Json> BaseApi::httpPostWithUrl(const std::string& url, const Json& formValue,
                                             const Json& postValue, bool multiFileMode,
                                             bool needResponseCode) {
  std::string address = url;
  // Unlike in the GET, an empty dictionary leaves the address unsigned.
  if (formValue.is_object() && !formValue.empty()) {
    address = withQuery(url, getApiURLParamStringWithDictionary(formValue));
  }

  MultipartForm form;
  if (postValue.is_object()) {
    for (auto& [key, value] : postValue.items()) {
      if (key != kFilesKey) {
        form.addField(key, DictionaryValues::text(postValue, key));
        continue;
      }
      // A files member that is not an object is dropped rather than sent as a text field.
      if (!value.is_object()) continue;
      const char* field = multiFileMode ? "files" : "file";
      // Looks files up by number, which sends "2" before "10" whatever order the dictionary keeps.
      // Keys must run from "0" without a gap, since the member count bounds the loop; a member
      // that is not binary is skipped, and the others keep their numbers in the file names.
      for (size_t i = 0; i < value.size(); ++i) {
        auto file = value.find(std::to_string(i));
        if (file == value.end() || !file->is_binary()) continue;
        form.addFile(field, "upfile" + std::to_string(i) + ".jpg", kFileContentType, file->get_binary());
      }
    }
  }

  HttpRequest request(address, "POST");
  request.setTimeout(kTimeoutSeconds);
  // A form without fields or files goes as an empty body: an empty multipart body is no valid one.
  if (!form.empty()) request.setMultipartForm(std::move(form));
  HttpResponse response = HttpClient::shared().send(request);
  PostReplyResult reply = readReply(response, needResponseCode, "httpPost-responseCode:[%d]");
  // The dereference relies on readReply(): parsedObject means that members were merged, so the
  // dictionary exists. The text stored is the body as received, before control characters were
  // escaped.
  if (reply.parsedObject) (*reply.dictionary)[kJsonResultKey] = response.bodyText();
  return reply.dictionary;
}

// Walks the text once, with `inString` telling whether the current character lies inside a string
// literal; only there are control characters rewritten.
std::string BaseApi::replaceTheImplicitCharacter(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!inString) {
      if (c == '"') inString = true;
      out += c;
      continue;
    }
    switch (c) {
      case '"': inString = false; out += c; break;
      case '\\':
        out += c;
        if (i + 1 < text.size()) out += text[++i];
        break;
      case '\a': out += "\\u0007"; break;
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\v': out += "\\u000b"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

// Works in one pass and does not look at its own output again. "a%0Ab" becomes a, a backslash, n,
// b, while "%0a" stays because the comparison is case-sensitive.
std::string BaseApi::replaceTheImplicitEncCharacter(const std::string& text) {
  static const std::pair<const char*, const char*> kEscapes[] = {
      {"%07", "\\a"}, {"%08", "\\b"}, {"%0C", "\\f"}, {"%0A", "\\n"},
      {"%0D", "\\r"}, {"%09", "\\t"}, {"%0B", "\\v"}};
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    bool replaced = false;
    for (const auto& [encoded, escape] : kEscapes) {
      // Near the end compare() sees fewer than three characters, which cannot equal an entry, so a
      // cut-off "%0" is copied as it is.
      if (text.compare(i, 3, encoded) == 0) {
        out += escape;
        i += 3;
        replaced = true;
        break;
      }
    }
    if (!replaced) out += text[i++];
  }
  return out;
}

std::string BaseApi::getKeyValueWithKey(const std::string& key, const std::string& url) {
  // A plain scan, so an address of any length costs one pass and no recursion: the key
  // (case ignored, taken literally) must start the text or follow "&" or "?", one or more
  // "=" follow it, and the value runs to the next "&" or the end. The last one counts.
  auto keyAt = [&](size_t at) {
    // The loop below calls this only with `at` inside the text, so the subtraction cannot wrap.
    if (url.size() - at < key.size()) return false;
    for (size_t i = 0; i < key.size(); ++i) {
      // The casts matter for UTF-8 bytes: tolower() is undefined for negative values other than
      // EOF.
      if (std::tolower(static_cast<unsigned char>(url[at + i])) != std::tolower(static_cast<unsigned char>(key[i]))) {
        return false;
      }
    }
    return true;
  };
  std::string value;
  size_t at = 0;
  while (at < url.size()) {
    const bool afterSeparator = at == 0 || url[at - 1] == '&' || url[at - 1] == '?';
    size_t equals = at + key.size();
    // For key "id" in "x?id=1&ID==2" the first match stores "1"; the second ignores case, skips
    // both "=" and replaces it with "2". In "x?idx=5" the character after the key is "x", so
    // nothing matches.
    if (afterSeparator && keyAt(at) && equals < url.size() && url[equals] == '=') {
      while (equals < url.size() && url[equals] == '=') ++equals;
      // find() gives npos when no "&" follows, and min() turns that into the end of the text. A
      // later match with an empty value still replaces an earlier one.
      const size_t end = std::min(url.find('&', equals), url.size());
      value = url.substr(equals, end - equals);
      // The value is taken whole: a "?key=" inside it starts no match of its own.
      at = end + 1;
      continue;
    }
    ++at;
  }
  return value;
}

std::optional<std::string> BaseApi::getJsonStringWithDictionary(const Json& value) {
  if (value.is_null()) return std::nullopt;
  return jsonPretty(value);
}

// A "result" that yields no number counts as false, so answerOf() treats such a reply as a
// refusal.
bool BaseApi::resultFlag(const Json& answer) {
  const auto result = DictionaryValues::number(answer, "result");
  return result && JsonValues::flag(*result);
}

// An array or text under "data" gives null as well; answerOf() then skips its reader but still
// reports `result` true.
const Json* BaseApi::dataObject(const Json& reply) {
  const Json* data = DictionaryValues::member(reply, "data");
  return data && data->is_object() ? data : nullptr;
}
