#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/webapp/screens/FunctionAccessGate.h"
#include "platform/core/Json.h"

// The home page's three login commands: "CLIENT_LOGIN" (the account's login
// through the access gate, answered once granted), "CLIENT_LOGIN_STATUS" and
// "CLIENT_GET_USERINFO" (account data only for a page of the service's own
// hosts). A login command that waits for a login or an invitation code is kept
// and replayed after the next user change, unless the access is still not ready.
// The home lends its page, its gate and its command dispatch through a `Host`.
// Main thread.
class HomePageLogin : public std::enable_shared_from_this<HomePageLogin> {
 public:
  static constexpr const char* kLogin = "CLIENT_LOGIN";
  static constexpr const char* kLoginStatus = "CLIENT_LOGIN_STATUS";
  static constexpr const char* kGetUserInfo = "CLIENT_GET_USERINFO";

  struct Host {
    std::function<void(const std::string& name, const Json& userInfo)> postToPage;
    std::function<void(FunctionAccessGate::Request request)> requireLogin;
    std::function<std::string()> pageAddress;  // the page's main document, "" without one
    std::function<void(const std::string& name, const Json& userInfo)> replay;
  };

  explicit HomePageLogin(Host host) : host_(std::move(host)) {}

  void triggerLoginEventWithInfor(const Json& userInfo);
  void feedBackLoginStatusWithInfor(const Json& userInfo);
  void feedBackAccountInforWithInfor(const Json& userInfo);
  void dealWithNextJSEvent();
  void clearNextJSEvent() { nextNotificationDict_ = Json::object(); }
  const Json& nextNotificationDict() const { return nextNotificationDict_; }

 private:
  void rememberPageCommand(int64_t loginId, const Json& userInfo);
  void answerLogin(const std::string& accountKey, bool keySent) const;

  Host host_;
  Json nextNotificationDict_ = Json::object();
};
