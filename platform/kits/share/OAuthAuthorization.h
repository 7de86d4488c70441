#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Json.h"
#include "platform/net/HttpCancelToken.h"

// What a finished login gives.
struct OAuthTokens {
  std::string accessToken;
  std::string refreshToken;
  std::string openId;
  std::string unionId;
  std::string userId;  // Weibo's "uid"
  std::string scope;
  double expiresIn = 0;  // seconds
};

struct OAuthFailure {
  int code = 0;
  std::string text;
};

// The OAuth 2 steps the login kits share: the address of the authorisation page,
// the reading of the hand-back that the platform sends to our redirect address,
// and the trade of a code for tokens at the token endpoint (a form POST through
// HttpClient, so its TLS and redirect rules hold).
//
// A hand-back counts only when it goes to the redirect address itself: the same
// scheme and host (either case) and the same path, with nothing but a query or a
// fragment after it. Values come from both, percent-decoded, the first of a name
// winning. Tokens are never logged.
class OAuthAuthorization {
 public:
  struct Request {
    std::string authorizeURL;
    std::string clientIdName = "appid";  // "client_id" for QQ and Weibo
    std::string clientId;
    std::string redirectURI;
    std::string scope;
    std::string responseType = "code";  // or "token": the tokens come in the hand-back
    std::string state;
  };

  class HandBack {
   public:
    std::string value(const std::string& name) const;
    bool has(const std::string& name) const { return values_.count(name) > 0; }
    void add(std::string name, std::string value) { values_.emplace(std::move(name), std::move(value)); }

   private:
    std::map<std::string, std::string> values_;
  };

  using Exchange = std::function<void(std::optional<OAuthTokens> tokens, OAuthFailure failure)>;

  static std::string authorizeAddress(const Request& request);
  static std::optional<HandBack> readHandBack(const std::string& url, const std::string& redirectURI);
  // Main thread: POSTs the form to the token endpoint; `done` runs on the main thread
  // with the tokens (an answer with "access_token") or the failure: the platform's
  // "errcode"/"errmsg" (or "error"/"error_description"), else kNetworkFailureCode.
  static HttpCancelToken exchangeCode(const std::string& tokenURL,
                                      std::vector<std::pair<std::string, std::string>> form, Exchange done);
  static OAuthTokens tokensFrom(const Json& answer);
  static OAuthTokens tokensFrom(const HandBack& handBack);
  // An unguessable state value for one login.
  static std::string newState();

  static constexpr int kNetworkFailureCode = -1;
  static constexpr const char* kNetworkFailureText = "网络连接失败，请稍后再试";
  static constexpr const char* kRefusedText = "授权失败";
  static constexpr double kTimeout = 20;
};
