#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "tests/support/FakeService.h"

// A loopback open platform (login and messaging service of WeChat, QQ or Weibo)
// for the share and login kits' tests. Its login page checks the client's id, its
// registered redirect address and the scope, and answers as the platform's app does
// once the user has chosen: a redirect to the hand-back address with a code (or,
// for clients that take tokens, the tokens themselves), an "access_denied" there
// when the user refused, or an error page without any redirect when the redirect
// address is not the registered one. Its token endpoint trades each code once, for
// the client's secret only. Its message endpoint keeps every request and answers
// with the error code set.
class FakeOpenPlatform {
 public:
  struct Client {
    std::string id;
    std::string secret;
    std::string redirectURI;
    std::string scope;  // allowed scope items, comma-separated
    bool tokensInHandBack = false;  // "token" clients: the tokens travel in the hand-back
    bool tokensInFragment = false;  // ... after "#" instead of "?"
    std::string handBack;           // where the app returns; the redirect address when empty
    std::string handBackExtra;      // more pairs for the hand-back ("type=authorize&status_code=0")
  };
  struct Tokens {
    std::string accessToken = "ACCESS-5f2d7a";
    std::string refreshToken = "REFRESH-91c0e4";
    std::string openId = "o6_bmjrPTlm6_2sgVt7hMZOPfL2M";
    std::string unionId = "o6_bmasdasdsad6_2sgVt7hMZOPfL";
    std::string userId = "1904178193";
  };

  FakeOpenPlatform();
  void addClient(Client client);
  void setUserRefuses(bool refuses);
  void setRefuseCodes(bool refuse);
  void setMessageAnswer(int errcode, std::string errstr = {});

  std::string authorizeURL() const { return service_.url("/oauth2/authorize"); }
  std::string tokenURL() const { return service_.url("/oauth2/access_token"); }
  std::string messageURL() const { return service_.url("/message/send"); }
  const Tokens& tokens() const { return tokens_; }
  FakeService& service() { return service_; }

  std::vector<Json> messages() const;
  std::vector<FakeService::Request> tokenRequests() const { return service_.requestsTo("/oauth2/access_token"); }
  std::vector<FakeService::Request> authorizeRequests() const { return service_.requestsTo("/oauth2/authorize"); }

  static constexpr int kInvalidCode = 40029;
  static constexpr const char* kInvalidCodeText = "invalid code";
  static constexpr const char* kBadRedirectText = "redirect_uri 参数错误";

 private:
  FakeService::Answer authorize(const FakeService::Request& request);
  FakeService::Answer trade(const FakeService::Request& request);

  Tokens tokens_;
  mutable std::mutex mutex_;
  std::map<std::string, Client> clients_;
  std::map<std::string, std::string> codes_;  // code -> client id
  unsigned lastCode_ = 0;
  bool refuses_ = false;
  bool refuseCodes_ = false;
  int messageErr_ = 0;
  std::string messageErrStr_;
  std::vector<Json> messages_;
  // Last, so it stops (and its handlers end) before the state they use goes.
  FakeService service_;
};
