/*
 * Asks two servers one question each and turns the raw reply into a decision. Both lookups run in
 * two halves: the first builds the address and fetches it through lookupGet, the second judges
 * only the status and body it is given and touches no network. An address that cannot be built
 * travels on as an empty string, sends no request and comes out as status 0, which both judges
 * treat as failure.
 */
#include "app/me/data/UserCenterLookups.h"

#include <optional>

#include "app/foundation/GlobalEncoder.h"
#include "app/foundation/LoginSecrets.h"
#include "app/foundation/ServiceHosts.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/net/HttpClient.h"

namespace {

struct LookupReply {
  int64_t status = 0;
  std::string body;
};

// One synchronous unsigned GET without caching; status 0 when nothing came back.
LookupReply lookupGet(const std::string& address) {
  LookupReply reply;
  if (address.empty()) return reply;
  HttpRequest request(address);
  request.setHeader("Cache-Control", "no-cache");
  const HttpResponse response = HttpClient::shared().send(request);
  if (response.failed()) return reply;
  reply.status = response.statusCode;
  reply.body = response.bodyText();
  return reply;
}

// A number, or a text of decimal digits.
std::optional<int64_t> lookupResult(const Json& object) {
  const Json* value = DictionaryValues::member(object, "result");
  if (!value) return std::nullopt;
  if (value->is_number()) return JsonValues::integer(*value);
  if (!value->is_string()) return std::nullopt;
  const std::string text = value->get<std::string>();
  // At most eighteen digits keeps std::stoll within int64_t, so it cannot throw:
  // 999999999999999999 still fits. "02" reads as 2, while "-1" and "1.0" give nothing.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 18)
    return std::nullopt;
  return std::stoll(text);
}

}  // namespace

Json UserCenterLookups::borrowLinks(const std::string& webDomain) {
  const LookupReply reply = lookupGet(webDomain.empty() ? "" : "http://" + webDomain + kBorrowLinksPath);
  return borrowLinksOf(reply.status, reply.body);
}

Json UserCenterLookups::borrowLinksOf(int64_t status, const std::string& body) {
  if (status != 200 || body.empty()) return Json::array();
  const auto reply = parseJsonLenient(body);
  const Json* result = reply && reply->is_object() ? DictionaryValues::member(*reply, "result") : nullptr;
  // Stricter than lookupResult: a result sent as the text "1" is refused here and gives the empty
  // array.
  if (!result || !result->is_number() || JsonValues::integer(*result) != 1) return Json::array();
  const Json* list = DictionaryValues::member(*reply, "opacUrl");
  return list && list->is_array() ? *list : Json::array();
}

UserCenterLookups::NameCheck UserCenterLookups::checkName(const std::string& name) {
  const LookupReply reply = lookupGet(accountCheckUrl(name));
  return nameCheckOf(reply.status, reply.body);
}

UserCenterLookups::NameCheck UserCenterLookups::nameCheckOf(int64_t status, const std::string& body) {
  NameCheck check;
  const auto reply = status == 200 ? parseJsonLenient(body) : std::nullopt;
  const auto result = reply && reply->is_object() ? lookupResult(*reply) : std::optional<int64_t>();
  // An empty optional equals no number, so a missing or unreadable result passes both branches and
  // leaves the kind Failed.
  if (result == 0 || result == 1) {
    check.kind = NameCheck::Kind::PasswordScreen;
    check.pswdType = *result == 0 ? 200 : 300;
  } else if (result == 2) {
    // A result exists only when reply parsed to an object, so reply can be dereferenced here.
    check.text = DictionaryValues::text(*reply, "mes");
    if (!check.text.empty()) check.kind = NameCheck::Kind::ServiceText;
  }
  return check;
}

std::string UserCenterLookups::accountCheckUrl(const std::string& name) {
  const auto digest = LoginSecrets::passwordCheckDigest(name);
  const std::string host = ServiceHosts::hostForKey(kPasswordHostKey);
  const auto encoded = GlobalEncoder::URLEncodedString(name);
  // One missing part drops the whole address, so no half-built request goes out.
  if (!digest || host.empty() || !encoded) return "";
  return ServiceHosts::urlForKey(kPasswordHostKey, kNameCheckPath) + "?name=" + *encoded + "&enc=" + *digest;
}
