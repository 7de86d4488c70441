#pragma once

#include <optional>
#include <string>

#include "platform/core/Json.h"

// The request layer of the service clients: the signed query that the service's
// web servers verify, synchronous GET and multipart POST requests, and the JSON
// reply as a dictionary. Class-level operations only; every one runs on the
// caller's thread (GET and POST block for the whole exchange, so callers run them
// on background queues).
//
// Parameter dictionaries are JSON objects whose keys are sent as they are (so
// they must be URL-safe); texts and numbers are sent, values of any other kind
// are left out. A null `params` stands for "no dictionary".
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

  // The signed query for a caller's own token and key; `encode` false leaves the
  // values as they are.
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
};
