#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Json.h"
#include "platform/ui/UIFont.h"

// Base of the service clients: the request layer (the signed query that the
// service's web servers verify, synchronous GET and multipart POST requests, the
// JSON reply as a dictionary) and the texts that screens and clients make of the
// service's time stamps, counts and text blocks. Class-level operations only;
// every one runs on the caller's thread (GET and POST block for the whole
// exchange, so callers run them on background queues).
//
// Parameter dictionaries are JSON objects whose keys are sent as they are (so
// they must be URL-safe); texts and numbers are sent, values of any other kind
// are left out. A null `params` stands for "no dictionary".
//
// A time stamp is milliseconds since 1970 as the service sends it, a text or a
// number; it is read through its real-number value (a text that does not start
// with a number reads as 0). A time stamp of 0 means "no time". Dates are written
// in the device's calendar, time zone and locale; "now" is the client's clock.
class BaseApi {
 public:
  // The signed query, without a leading "?":
  //   token=<token>&_time=<ms>[&<key>=<encoded value>...]&inf_enc=<md5>
  // with the request token and key of the settings.
  static std::string getApiURLParamStringWithDictionary(const Json& params);
  // The encoded pairs only, joined by "&"; "" without a dictionary.
  static std::string getApiURLParamString(const Json& params);
  // The text percent-encoded in UTF-8 (only letters, digits and "-._~" stay);
  // "" for the empty text or a text that is not valid UTF-8.
  static std::string paramsEncodedString(const std::string& text);
  // Milliseconds since 1970, truncated, as decimal text.
  static std::string getSystemTimeStamp();

  // The signed query with a caller's own token and key.
  static std::string signedQueryString(const Json& params, const std::string& token,
                                       const std::string& key);
  // "&key=value" for every kept parameter, each value encoded when asked.
  static std::string parameterPairs(const Json& params, bool encode);

  // GET of `url` with the query of `params` after "?" (signed when `useToken`,
  // plain otherwise; without a dictionary the URL is sent unchanged). The reply
  // dictionary holds the members of a status-200 JSON object reply, plus
  // "httpResponseStatusCode" when `needResponseCode`; nothing when it would be
  // empty.
  static std::optional<Json> httpGetWithUrl(const std::string& url, const Json& params, bool useToken,
                                            bool needResponseCode = false);
  // Multipart POST of `postValue` (text fields, and under "NSData" the files by
  // "0", "1", ... as binary values) to `url`, signed with `formValue` when it has
  // members. A parsed reply also carries its text under "jsonResult".
  // "result" read as a number or decimal text: any value but 0 is true.
  static bool resultFlag(const Json& answer);
  // The reply's "data" member when it is an object, else null.
  static const Json* dataObject(const Json& reply);
  // The answer of a reply for an `Answer` with `result` and `refusal`: nothing without a
  // reply; a refusal with the reply kept whole in `refusal`; else `result` true and, when
  // the reply has a "data" object, `read(data, answer)`.
  template <class Answer, class Read>
  static std::optional<Answer> answerOf(const std::optional<Json>& reply, Read read) {
    if (!reply) return std::nullopt;
    Answer answer;
    if (!resultFlag(*reply)) {
      answer.refusal = *reply;
      return answer;
    }
    answer.result = true;
    if (const Json* data = dataObject(*reply)) read(*data, answer);
    return answer;
  }
  static std::optional<Json> httpPostWithUrl(const std::string& url, const Json& formValue,
                                             const Json& postValue, bool multiFileMode,
                                             bool needResponseCode = false);

  // Writes BEL, BS, TAB, LF, VT, FF and CR that stand raw inside the string
  // literals of a JSON text as escapes, so that the text parses with those
  // characters kept. Characters between tokens are left alone: they are JSON
  // white space (or make the text invalid as they should).
  static std::string replaceTheImplicitCharacter(const std::string& text);
  // The same characters in percent-encoded form ("%07" ... "%0D", upper case)
  // written as "\a", "\b", "\t", "\n", "\v", "\f" and "\r".
  static std::string replaceTheImplicitEncCharacter(const std::string& text);

  // The value of the parameter `key` in `url` (case ignored, not decoded), or "".
  static std::string getKeyValueWithKey(const std::string& key, const std::string& url);
  // Pretty-printed JSON of the value; nothing for null.
  static std::optional<std::string> getJsonStringWithDictionary(const Json& value);

  // The request token and request key shared with the service's servers.
  static std::string requestToken();
  static std::string requestKey();

  static constexpr double kTimeoutSeconds = 20.0;
  static constexpr const char* kStatusCodeKey = "httpResponseStatusCode";
  static constexpr const char* kJsonResultKey = "jsonResult";
  static constexpr const char* kFilesKey = "NSData";
  static constexpr const char* kFileContentType = "file";

  static constexpr const char* kDefaultDatePattern = "yyyy.MM.dd";

  // "刚刚" within a minute (and for any future time), "%d分钟前" within an hour,
  // "%d小时前" within a day, then "MM-dd" in the current year or "yyyy-MM-dd".
  static std::string getTimeRecnetTimeForm(const Json& timeStamp);
  // "MM-dd HH:mm" for a past time of the current year, else "yyyy-MM-dd HH:mm".
  static std::string getTimeDateTimeForm(const Json& timeStamp);
  // Minutes from the time to now, not truncated.
  static double minutesFormNow(const Json& timeStamp);
  // "%ld年前", "%ld月前" (30 days), "%ld天前", "%ld小时前", "%ld分钟前", "刚刚" or
  // "未知" (no whole second past, e.g. a future time within a year).
  static std::string dateInterval(const Json& timeStamp);
  static std::string getTimeByTimeForm(const Json& timeStamp);
  // The date in the pattern (kDefaultDatePattern when empty).
  static std::string getDateTimeWithTimeStr(const Json& timeStamp, const std::string& pattern);
  // The time stamp (milliseconds, "%lld") of a date text read with the pattern
  // (kDefaultDatePattern when empty): "" for an empty text, "0" when it does not read.
  static std::string getIntervalTimeWithTimeStr(const std::string& dateText, const std::string& pattern);
  // "HH:mm" today, "昨天" for the previous day, "yyyy-MM-dd" before.
  static std::string getTimeByTodayYesterdayOldDayThreeForms(const Json& timeStamp);
  // n up to 10000 in full; above, tens of thousands rounded half to even: "2万".
  static std::string formattingNumber(int64_t number);

  // The height a text needs in the app font of the size (getDefaultFontWithSize),
  // word-wrapped in the width, rounded up to a whole point; 0 for the empty text.
  // The bold flag does not change the measurement.
  static double getStringHeight(const std::string& text, double fontSize, bool fontBold, double viewWidth);
  static double getStringHeight(const std::string& text, const UIFontPtr& font, double viewWidth);
  // The width a text needs on unlimited width within the height, rounded up.
  static double getStringWidth(const std::string& text, double fontSize, bool fontBold, double viewHeight);
  static double getStringWidth(const std::string& text, const UIFontPtr& font, double viewHeight);

  // Seconds since 1970 of a time stamp.
  static double timeStampSeconds(const Json& timeStamp);
};
