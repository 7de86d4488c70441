#include "app/forwarding/data/share/ShareAccountLookups.h"

#include "app/forwarding/data/share/ShareAccountKeys.h"
#include "app/forwarding/data/share/ShareConnection.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Json.h"
#include "platform/core/Strings.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/net/HttpUrl.h"
#include "app/foundation/GlobalEncoder.h"

void ShareAccountLookups::forgetCookiesOf(const std::string& address) {
  if (auto url = HttpUrl::parse(address)) {
    HttpClient::shared().cookieStorage().removeCookiesForHost(url->host);
  }
}

std::optional<std::string> ShareAccountLookups::sinaScreenName(const std::string& accessToken,
                                                               const std::string& userID) {
  HttpRequest request(ShareAccountKeys::sinaApiURL() + "/2/users/show.json?access_token=" +
                      GlobalEncoder::URLEncodedBytes(accessToken) + "&uid=" + GlobalEncoder::URLEncodedBytes(userID));
  request.setTimeout(ShareConnection::kTimeoutSeconds);
  const HttpResponse response = HttpClient::shared().send(request);
  if (!response.succeeded()) return std::nullopt;
  const Json answer = Json::parse(response.bodyText(), nullptr, false);
  const Json* name = DictionaryValues::member(answer, "screen_name");
  if (!name || !name->is_string() || name->get<std::string>().empty()) return std::nullopt;
  return name->get<std::string>();
}

std::optional<std::vector<uint8_t>> ShareAccountLookups::logoData(const std::string& address) {
  HttpRequest request(address);
  request.setTimeout(20);
  const HttpResponse response = HttpClient::shared().send(request);
  if (response.statusCode != 200) return std::nullopt;
  return response.body;
}
