#pragma once

#include <memory>
#include <string>
#include <vector>

// Every operation is optional; called on the main thread.
class TencentSessionDelegate {
 public:
  virtual ~TencentSessionDelegate() = default;
  virtual void tencentDidLogin() {}
  virtual void tencentDidNotLogin(bool cancelled) { (void)cancelled; }
  virtual void tencentDidNotNetWork() {}
};

// QQ's login object. Made with the app id (a setting of the client), which makes
// the scheme "tencent" + id one of the client's. authorize opens the login page
// (the QQ setting "authorizeURL") with the permissions as scope; QQ hands the
// tokens back to the redirect address ("tencent<id>://oauth" unless set), in the
// query or the fragment, which the application delegate gives to HandleOpenURL.
// Only a hand-back to that address with the state of the login that waits is
// taken: then the open id, the access token and its expiry are kept here and the
// delegate hears tencentDidLogin. A refusal or a cancel in the page gives
// tencentDidNotLogin, a page that could not be opened tencentDidNotNetWork.
class TencentOAuth {
 public:
  static std::shared_ptr<TencentOAuth> initWithAppId(const std::string& appId,
                                                     std::weak_ptr<TencentSessionDelegate> delegate);
  TencentOAuth(std::string appId, std::weak_ptr<TencentSessionDelegate> delegate);
  ~TencentOAuth();
  TencentOAuth(const TencentOAuth&) = delete;
  TencentOAuth& operator=(const TencentOAuth&) = delete;

  // `inSafari` is kept for the callers; the page always opens in the browser.
  bool authorize(const std::vector<std::string>& permissions, bool inSafari);
  // Hands a hand-back to the login that waits; false when it is none of its.
  static bool HandleOpenURL(const std::string& url);
  static bool CanHandleOpenURL(const std::string& url);
  static bool iphoneQQInstalled();

  const std::string& appId() const { return appId_; }
  const std::string& openId() const { return openId_; }
  const std::string& accessToken() const { return accessToken_; }
  const std::string& refreshToken() const { return refreshToken_; }
  // Seconds since 1970 on the clock; 0 before a login.
  double expirationDate() const { return expirationDate_; }
  void setDelegate(std::weak_ptr<TencentSessionDelegate> delegate) { delegate_ = std::move(delegate); }

 private:
  bool take(const std::string& url);

  std::string appId_;
  std::weak_ptr<TencentSessionDelegate> delegate_;
  std::string state_;  // of the login that waits; empty when none
  std::string openId_, accessToken_, refreshToken_;
  double expirationDate_ = 0;
};
