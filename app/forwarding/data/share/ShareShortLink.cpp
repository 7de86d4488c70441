#include "app/forwarding/data/share/ShareShortLink.h"

#include "app/foundation/ConfigUtil.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Strings.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "app/foundation/GlobalEncoder.h"

namespace {

constexpr const char* kShareShortLinkProductField = "&productId=%@";
constexpr const char* kShareShortLinkShareField = "&shareId=%@";

// Appends the field with its value encoded as one query component, unless the
// text holds it already (letter case ignored).
std::string shareShortLinkWithField(const std::string& text, const char* format, const std::string& value) {
  const std::string field = stringWithFormat(format, GlobalEncoder::URLEncodedBytes(value));
  if (Strings::contains(text, field, Strings::kCaseInsensitive)) return text;
  return text + field;
}

}  // namespace

std::string ShareShortLink::cutPostText(const std::string& text, const std::string& link) {
  if (!link.empty() && Strings::contains(text, link, Strings::kCaseInsensitive)) return text;
  const size_t textLength = Strings::utf16Length(text);
  const size_t linkLength = Strings::utf16Length(link);
  std::string kept = text;
  if (textLength + linkLength >= kMaxShareLength) {
    // A link that leaves no room keeps no text.
    const size_t room = linkLength < kMaxShareLength - 1 ? kMaxShareLength - 1 - linkLength : 0;
    kept = Strings::prefixUtf16(text, room);
  }
  return kept + " " + link;
}

std::string ShareShortLink::addingProductFields(const std::string& extra, const std::string& productId,
                                                const std::string& shareId) {
  if (extra.empty()) return extra;
  return shareShortLinkWithField(shareShortLinkWithField(extra, kShareShortLinkProductField, productId),
                                 kShareShortLinkShareField, shareId);
}

std::string ShareShortLink::shortLinkHost() {
  std::string host = ConfigUtil::StringWithKey("mobileApiHost", "videoHosts");
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host;
}

std::string ShareShortLink::shortLinkRequestURL(const std::string& host, const std::string& extra) {
  return host + kShortLinkPath + "?" + extra;
}

std::optional<std::string> ShareShortLink::shortLinkFromAnswer(const std::string& host, int status,
                                                               const std::string& body) {
  if (status != 200 || body.empty()) return std::nullopt;
  const std::optional<Json> answer = parseJsonLenient(body);
  if (!answer || !answer->is_object()) return std::nullopt;
  const Json* result = DictionaryValues::member(*answer, "result");
  const Json* msg = DictionaryValues::member(*answer, "msg");
  if (!result || JsonValues::integer(*result) != 1 || !msg || !msg->is_object()) return std::nullopt;
  const Json* id = DictionaryValues::member(*msg, "id");
  const int64_t number = id ? JsonValues::integer(*id) : 0;
  return host + kShortLinkTargetPath + "?id=" + std::to_string(number);
}

void ShareShortLink::start(const std::string& host, const std::string& extra,
                           std::function<void(std::optional<std::string>)> done) {
  request_.start(HttpRequest(shortLinkRequestURL(host, extra)), [host, done = std::move(done)](const HttpResponse& answer) {
    if (done) done(answer.failed() ? std::nullopt : shortLinkFromAnswer(host, answer.statusCode, answer.bodyText()));
  });
}
