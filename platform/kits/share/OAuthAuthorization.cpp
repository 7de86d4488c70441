#include "platform/kits/share/OAuthAuthorization.h"

#include <algorithm>

#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Strings.h"
#include "platform/crypto/Hex.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/net/HttpClient.h"
#include "platform/net/QueryBuilder.h"

namespace oauth_authorization_detail {

struct Address {
  std::string scheme, host, path, query, fragment;
};

std::optional<Address> split(std::string_view url) {
  const size_t colon = url.find("://");
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  Address a;
  a.scheme = Strings::asciiLowercase(url.substr(0, colon));
  std::string_view rest = url.substr(colon + 3);
  const size_t hash = rest.find('#');
  if (hash != std::string_view::npos) {
    a.fragment = std::string(rest.substr(hash + 1));
    rest = rest.substr(0, hash);
  }
  const size_t question = rest.find('?');
  if (question != std::string_view::npos) {
    a.query = std::string(rest.substr(question + 1));
    rest = rest.substr(0, question);
  }
  const size_t slash = rest.find('/');
  a.host = Strings::asciiLowercase(rest.substr(0, slash));
  a.path = slash == std::string_view::npos ? std::string() : std::string(rest.substr(slash));
  if (a.path == "/") a.path.clear();
  return a;
}

std::string decodeComponent(std::string_view text) {
  std::string spaced(text);
  std::replace(spaced.begin(), spaced.end(), '+', ' ');
  return Strings::percentDecode(spaced).value_or(spaced);
}

void addPairs(OAuthAuthorization::HandBack& handBack, std::string_view text) {
  while (!text.empty()) {
    const size_t amp = text.find('&');
    const std::string_view item = text.substr(0, amp);
    const size_t eq = item.find('=');
    if (!item.empty()) {
      handBack.add(decodeComponent(item.substr(0, eq)),
                   eq == std::string_view::npos ? std::string() : decodeComponent(item.substr(eq + 1)));
    }
    if (amp == std::string_view::npos) break;
    text.remove_prefix(amp + 1);
  }
}

std::string text(const Json& object, const char* key) {
  const Json* value = DictionaryValues::member(object, key);
  return value ? JsonValues::text(*value).value_or("") : "";
}

}  // namespace oauth_authorization_detail

std::string OAuthAuthorization::HandBack::value(const std::string& name) const {
  auto it = values_.find(name);
  return it == values_.end() ? std::string() : it->second;
}

std::string OAuthAuthorization::authorizeAddress(const Request& request) {
  QueryBuilder query;
  query.add(request.clientIdName, request.clientId)
      .add("redirect_uri", request.redirectURI)
      .add("response_type", request.responseType)
      .add("scope", request.scope)
      .add("state", request.state);
  return query.appendedTo(request.authorizeURL);
}

std::optional<OAuthAuthorization::HandBack> OAuthAuthorization::readHandBack(const std::string& url,
                                                                             const std::string& redirectURI) {
  auto got = oauth_authorization_detail::split(url);
  auto wanted = oauth_authorization_detail::split(redirectURI);
  if (!got || !wanted || got->scheme != wanted->scheme || got->host != wanted->host || got->path != wanted->path) {
    return std::nullopt;
  }
  HandBack handBack;
  oauth_authorization_detail::addPairs(handBack, got->query);
  oauth_authorization_detail::addPairs(handBack, got->fragment);
  return handBack;
}

OAuthTokens OAuthAuthorization::tokensFrom(const Json& answer) {
  OAuthTokens t;
  t.accessToken = oauth_authorization_detail::text(answer, "access_token");
  t.refreshToken = oauth_authorization_detail::text(answer, "refresh_token");
  t.openId = oauth_authorization_detail::text(answer, "openid");
  t.unionId = oauth_authorization_detail::text(answer, "unionid");
  t.userId = oauth_authorization_detail::text(answer, "uid");
  t.scope = oauth_authorization_detail::text(answer, "scope");
  if (const Json* expires = DictionaryValues::member(answer, "expires_in")) t.expiresIn = JsonValues::real(*expires);
  return t;
}

OAuthTokens OAuthAuthorization::tokensFrom(const HandBack& handBack) {
  Json answer = Json::object();
  for (const char* key : {"access_token", "refresh_token", "openid", "unionid", "uid", "scope", "expires_in"}) {
    if (handBack.has(key)) answer[key] = handBack.value(key);
  }
  return tokensFrom(answer);
}

std::string OAuthAuthorization::newState() { return Hex::encode(SecureRandom::bytes(16)); }

HttpCancelToken OAuthAuthorization::exchangeCode(const std::string& tokenURL,
                                                 std::vector<std::pair<std::string, std::string>> form,
                                                 Exchange done) {
  QueryBuilder body;
  for (const auto& [name, value] : form) body.add(name, value);
  HttpRequest request(tokenURL, "POST");
  request.setFormBody(body);
  request.setTimeout(kTimeout);
  request.setShouldHandleCookies(false);
  return HttpClient::shared().sendAsync(request, [done = std::move(done)](HttpResponse response) {
    if (response.failed()) {
      done(std::nullopt, {response.errorCode, kNetworkFailureText});
      return;
    }
    std::optional<Json> answer = parseJsonLenient(response.bodyText());
    if (!answer || !answer->is_object()) {
      done(std::nullopt, {response.statusCode, kRefusedText});
      return;
    }
    OAuthTokens tokens = tokensFrom(*answer);
    if (response.statusCode == 200 && !tokens.accessToken.empty()) {
      done(tokens, {});
      return;
    }
    OAuthFailure failure;
    const Json* code = DictionaryValues::member(*answer, "errcode");
    failure.code = code ? static_cast<int>(JsonValues::integer(*code)) : response.statusCode;
    failure.text = oauth_authorization_detail::text(*answer, "errmsg");
    if (failure.text.empty()) failure.text = oauth_authorization_detail::text(*answer, "error_description");
    if (failure.text.empty()) failure.text = oauth_authorization_detail::text(*answer, "error");
    if (failure.text.empty()) failure.text = kRefusedText;
    done(std::nullopt, failure);
  });
}
