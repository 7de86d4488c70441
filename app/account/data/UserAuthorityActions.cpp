#include "app/account/data/UserAuthorityActions.h"

#include "app/foundation/LoginSecrets.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/GlobalEncoder.h"
#include "app/foundation/QMDESEncrypt.h"
#include "app/foundation/ServiceHosts.h"
#include "platform/core/Strings.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetError.h"

namespace {

std::string encoded(const std::string& text) { return GlobalEncoder::URLEncodedString(text).value_or(""); }

// The password as the service reads it: DES hex under the login key, URL-encoded.
std::string encodedCipher(const std::string& password) {
  return encoded(QMDESEncrypt::encryptUseDesByHex(password, LoginSecrets::loginKey()).value_or(""));
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// Parameters with their empty values left out.
Json filled(std::initializer_list<std::pair<const char*, std::string>> pairs) {
  Json params = Json::object();
  for (const auto& [key, value] : pairs) {
    if (!value.empty()) params[key] = value;
  }
  return params;
}

}  // namespace

loginResult UserAuthorityActions::send(const std::string& url) {
  userInterrupt_.store(false);
  loginResult result;
  if (url.empty()) return result;
  HttpRequest request(url);
  request.setTimeout(kTimeoutSeconds);
  const HttpResponse response = HttpClient::shared().send(request);
  if (response.statusCode == 200 && !response.body.empty()) {
    result.status = true;
    result.htmlValue = response.bodyText();
  }
  result.statusCode = response.errorCode == NetError::kTimedOut ? NetError::kTimedOut : response.statusCode;
  return result;
}

std::string UserAuthorityActions::reValidationUrl() {
  return ServiceHosts::urlForKey(ServiceHosts::kSsoHostKey, kUserLoginPath);
}

loginResult UserAuthorityActions::login(const std::string& userName, const std::string& password) {
  return send(reValidationUrl() + "?username=" + encoded(userName) + "&password=" + encodedCipher(password) +
              "&encrypted=0");
}

loginResult UserAuthorityActions::loginWithUrl(const std::string& url) { return send(url); }

std::string UserAuthorityActions::boundAddress(int64_t loginId, const std::string& rzfid, const std::string& ppfid,
                                               const std::string& userName, const std::string& password,
                                               const std::string& invitecode) {
  auto address = BaseUserConfigInfo::getUserBoundURLStringWithAppLoignID(loginId);
  if (!address || address->empty()) return "";
  std::string url = *address + "&encrypted=0";
  replaceAll(url, "${uname}", encoded(userName));
  replaceAll(url, "${pwd}", encodedCipher(password));
  replaceAll(url, "${rzfid}", encoded(rzfid));
  replaceAll(url, "${ppfid}", encoded(ppfid));
  if (!invitecode.empty()) url += "&invitecode=" + encoded(invitecode);
  return url;
}

loginResult UserAuthorityActions::bind(int64_t loginId, const std::string& rzfid, const std::string& ppfid,
                                       const std::string& userName, const std::string& password,
                                       const std::string& invitecode) {
  return send(boundAddress(loginId, rzfid, ppfid, userName, password, invitecode));
}

loginResult UserAuthorityActions::verifyOrTiedBack(const std::string& userName, const std::string& passWord,
                                                   const std::string& accountTypeID, const std::string& areaID,
                                                   const std::string& schoolID, const std::string& email,
                                                   const std::string& phone, const std::string& upwd) {
  const Json params = filled({{"username", userName},
                              {"password", passWord},
                              {"accounttypeid", accountTypeID},
                              {"areaid", areaID},
                              {"schoolid", schoolID},
                              {"email", email},
                              {"phone", phone},
                              {"upwd", upwd}});
  const auto url = BaseAppConfigInfo::getApiURLWithBaseURLString(
      ServiceHosts::urlForKey(ServiceHosts::kUserHostKey, kThirdLoginPath), params, LoginSecrets::thirdAccountToken(),
      LoginSecrets::loginKey(), true);
  return send(url.value_or(""));
}

std::string UserAuthorityActions::theThridAuthorization(const std::string& accessToken, const std::string& expiresIn,
                                                        const std::string& refreshToken, const std::string& fid,
                                                        const std::string& openid, const std::string& refer) {
  const Json params{{"access_token", accessToken}, {"expires_in", expiresIn}, {"refresh_token", refreshToken},
                    {"fid", fid},                  {"openid1", openid},     {"refer", refer}};
  return BaseAppConfigInfo::getThirdAuthApiURLWithBaseURLString(
             ServiceHosts::urlForKey(kPassportHostKey, kQQLoginPath), params, accessToken, LoginSecrets::qqAuthKey(),
             true)
      .value_or("");
}

std::string UserAuthorityActions::theWXThridAuthorization(const std::string& accessToken, const std::string& unionid,
                                                          const std::string& fid, const std::string& refer) {
  const Json params{{"token", accessToken}, {"unionid", unionid}, {"fid", fid}, {"refer", refer}};
  return BaseAppConfigInfo::getWXThridAuthorizationApiURLWithBaseURLString(
             ServiceHosts::urlForKey(kPassportHostKey, kWeChatLoginPath), params, unionid,
             LoginSecrets::wechatAuthKey(), true)
      .value_or("");
}
