#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "app/account/data/records/loginResult.h"

// The login requests: password login and re-validation on the single-sign-on
// service, binding of a second account through the bind address of the login
// reply, the older-account verification on the user service, and the passport
// addresses that finish a QQ or WeChat login in a hosted page. Each request blocks
// the calling thread (never the main one) for up to 10 seconds of silence;
// replies' cookies go to the process-wide cookie store and later requests carry
// them. One instance per login attempt, used by one thread.
//
// Passwords travel in the query as the service reads them (DES hex under the
// login key of the settings); the HTTP layer logs addresses without queries.
class UserAuthorityActions {
 public:
  static constexpr double kTimeoutSeconds = 10.0;
  // The login path of the single-sign-on host; without parameters it re-validates
  // the stored login cookie.
  static constexpr const char* kUserLoginPath = "/apis/login/userLogin.do";
  static constexpr const char* kThirdLoginPath = "/apis/user/userLogin4Third";
  static constexpr const char* kQQLoginPath = "/oauth2/qq/openid";
  static constexpr const char* kWeChatLoginPath = "/oauth2/weixin/user_info";
  static constexpr const char* kPassportHostKey = "passportHost";

  // Password (or verification-code) login.
  loginResult login(const std::string& userName, const std::string& password);
  // Sends a complete login address unchanged.
  loginResult loginWithUrl(const std::string& url);
  // Binds the account of `loginId` (1 library, 2 course platform) through its
  // bind address; an empty invitation code sends no "invitecode".
  loginResult bind(int64_t loginId, const std::string& rzfid, const std::string& ppfid,
                   const std::string& userName, const std::string& password, const std::string& invitecode);
  // The older-account verification; empty values are left out of the query.
  loginResult verifyOrTiedBack(const std::string& userName, const std::string& passWord,
                               const std::string& accountTypeID, const std::string& areaID,
                               const std::string& schoolID, const std::string& email, const std::string& phone,
                               const std::string& upwd);

  // The passport addresses of the QQ and WeChat logins; nothing is sent.
  std::string theThridAuthorization(const std::string& accessToken, const std::string& expiresIn,
                                    const std::string& refreshToken, const std::string& fid,
                                    const std::string& openid, const std::string& refer);
  std::string theWXThridAuthorization(const std::string& accessToken, const std::string& unionid,
                                      const std::string& fid, const std::string& refer);

  // The bind address of `loginId` with the account filled in; "" when the
  // account dictionary holds no bind address.
  static std::string boundAddress(int64_t loginId, const std::string& rzfid, const std::string& ppfid,
                                  const std::string& userName, const std::string& password,
                                  const std::string& invitecode);
  // "<sso host>/apis/login/userLogin.do".
  static std::string reValidationUrl();

  // No effect: a running request always runs to its end.
  void cancelAction() {}
  // Cleared when a request starts; nothing sets it.
  bool userInterrupt() const { return userInterrupt_.load(); }

 private:
  loginResult send(const std::string& url);

  std::atomic<bool> userInterrupt_{false};
};
