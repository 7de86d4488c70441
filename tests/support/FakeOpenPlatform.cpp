/*
 * Answers logins in two steps that meet in codes_: authorize() checks the client and notes which
 * client a fresh code belongs to, and trade() looks the code up, removes it and hands out tokens_.
 * The routes run on the service's threads while a test changes the settings from its own, so
 * handlers and setters take mutex_. A client has to be added before its login page is asked for,
 * or the page answers as for a wrong redirect address.
 */
#include "tests/support/FakeOpenPlatform.h"

#include <algorithm>
#include <sstream>

#include "platform/net/QueryBuilder.h"

namespace fake_open_platform_detail {

// Empty pieces are dropped and nothing is trimmed: "a,,b" gives "a" and "b", while "a, b" gives
// "a" and " b". An empty text gives no items, so a login that asks for no scope passes the scope
// check.
std::vector<std::string> items(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    if (!item.empty()) out.push_back(item);
  }
  return out;
}

FakeService::Answer redirectTo(const std::string& location) {
  FakeService::Answer answer;
  answer.status = 302;
  answer.headers.emplace_back("Location", location);
  return answer;
}

FakeService::Answer json(const Json& value) {
  FakeService::Answer answer;
  answer.body = value.dump();
  answer.contentType = "application/json";
  return answer;
}

}  // namespace fake_open_platform_detail

FakeOpenPlatform::FakeOpenPlatform() {
  service_.on("/oauth2/authorize", [this](const FakeService::Request& r) { return authorize(r); });
  service_.on("/oauth2/access_token", [this](const FakeService::Request& r) { return trade(r); });
  service_.on("/message/send", [this](const FakeService::Request& r) {
    std::lock_guard lock(mutex_);
    // A body that does not parse is still kept, as a default Json, so the list has one entry per
    // request.
    messages_.push_back(parseJsonLenient(r.body).value_or(Json()));
    return fake_open_platform_detail::json({{"errcode", messageErr_}, {"errstr", messageErrStr_}});
  });
}

void FakeOpenPlatform::addClient(Client client) {
  std::lock_guard lock(mutex_);
  // std::move is only a cast here, so client.id is still intact when it is read as the key. Adding
  // an id again replaces the earlier client.
  clients_[client.id] = std::move(client);
}

void FakeOpenPlatform::setUserRefuses(bool refuses) {
  std::lock_guard lock(mutex_);
  refuses_ = refuses;
}

void FakeOpenPlatform::setRefuseCodes(bool refuse) {
  std::lock_guard lock(mutex_);
  refuseCodes_ = refuse;
}

void FakeOpenPlatform::setMessageAnswer(int errcode, std::string errstr) {
  std::lock_guard lock(mutex_);
  messageErr_ = errcode;
  messageErrStr_ = std::move(errstr);
}

std::vector<Json> FakeOpenPlatform::messages() const {
  std::lock_guard lock(mutex_);
  return messages_;
}

FakeService::Answer FakeOpenPlatform::authorize(const FakeService::Request& request) {
  std::lock_guard lock(mutex_);
  std::string id = request.queryValue("appid");
  if (id.empty()) id = request.queryValue("client_id");
  auto it = clients_.find(id);
  const std::string redirect = request.queryValue("redirect_uri");
  // An unknown client and a wrong redirect address end alike, on an error page, before any code is
  // made.
  if (it == clients_.end() || redirect != it->second.redirectURI) {
    FakeService::Answer page;
    page.status = 400;
    page.body = kBadRedirectText;
    return page;
  }
  const Client& client = it->second;
  const std::string state = request.queryValue("state");
  const std::string back = client.handBack.empty() ? redirect : client.handBack;
  QueryBuilder pairs;
  // The extra pairs go in as written, ahead of the others: "type=authorize&status_code=0" makes
  // the hand-back start with "type=authorize&status_code=0&".
  const std::string extra = client.handBackExtra.empty() ? std::string() : client.handBackExtra + "&";
  const std::vector<std::string> allowed = fake_open_platform_detail::items(client.scope);
  // One item outside the client's scope refuses the whole login, and this is decided before the
  // user's refusal is looked at.
  for (const std::string& asked : fake_open_platform_detail::items(request.queryValue("scope"))) {
    if (std::find(allowed.begin(), allowed.end(), asked) == allowed.end()) {
      pairs.add("error", "invalid_scope").add("state", state);
      return fake_open_platform_detail::redirectTo(back + "?" + extra + pairs.text());
    }
  }
  if (refuses_) {
    pairs.add("error", "access_denied").add("state", state);
    return fake_open_platform_detail::redirectTo(back + "?" + extra + pairs.text());
  }
  if (!client.tokensInHandBack) {
    const std::string code = "CODE" + std::to_string(++lastCode_);
    codes_[code] = client.id;
    pairs.add("code", code).add("state", state);
    return fake_open_platform_detail::redirectTo(back + "?" + extra + pairs.text());
  }
  pairs.add("access_token", tokens_.accessToken)
      .add("refresh_token", tokens_.refreshToken)
      .add("expires_in", "7776000")
      .add("openid", tokens_.openId)
      .add("uid", tokens_.userId)
      .add("state", state);
  return fake_open_platform_detail::redirectTo(back + (client.tokensInFragment ? "#" : "?") + extra + pairs.text());
}

FakeService::Answer FakeOpenPlatform::trade(const FakeService::Request& request) {
  std::lock_guard lock(mutex_);
  const std::string code = request.formValue("code");
  auto it = codes_.find(code);
  auto client = clients_.find(request.formValue("appid"));
  // The checks against end() come first, because the later terms read through both iterators. The
  // code must also belong to the client that trades it.
  const bool ok = !refuseCodes_ && it != codes_.end() && client != clients_.end() && it->second == client->first &&
                  request.formValue("secret") == client->second.secret &&
                  request.formValue("grant_type") == "authorization_code";
  // This happens for a refused trade too, so a try with a wrong secret uses the code up. The
  // verdict is worked out before, as the iterator is invalid afterwards.
  if (it != codes_.end()) codes_.erase(it);  // a code counts once
  if (!ok) return fake_open_platform_detail::json({{"errcode", kInvalidCode}, {"errmsg", kInvalidCodeText}});
  return fake_open_platform_detail::json({{"access_token", tokens_.accessToken},
                                          {"expires_in", 7200},
                                          {"refresh_token", tokens_.refreshToken},
                                          {"openid", tokens_.openId},
                                          {"scope", client->second.scope},
                                          {"unionid", tokens_.unionId}});
}
