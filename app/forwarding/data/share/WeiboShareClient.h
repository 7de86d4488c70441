#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/forwarding/data/share/WeiboAuthorizeViewControllerDelegate.h"

class UIViewController;

// What every share client's delegate hears alike; each client's own delegate adds
// its login and post answers.
class WeiboClientDelegate {
 public:
  virtual ~WeiboClientDelegate() = default;
  // Shows the authorisation page (the client's logIn found no valid login).
  virtual void pushViewController(std::shared_ptr<UIViewController> page) { (void)page; }
};

// What the share clients keep alike: the platform's app key, secret and redirect
// address, the account and its tokens, and the validity of the login they make.
class WeiboShareClient : public WeiboAuthorizeViewControllerDelegate {
 public:
  std::string userID, accessToken, refreshToken;

  const std::string& appKey() const { return appKey_; }
  const std::string& appRedirectURI() const { return appRedirectURI_; }

  virtual bool isLoggedIn() const = 0;
  virtual bool isAuthorizeExpired() const = 0;
  bool isAuthValid() const { return isLoggedIn() && !isAuthorizeExpired(); }
  // The authorisation page's parameters.
  virtual std::map<std::string, std::string> authorizeParams() const = 0;

  // Reports a valid login at once; otherwise hands the delegate the authorisation
  // page.
  virtual void logIn() = 0;
  virtual void logOut() = 0;

 protected:
  WeiboShareClient(std::string appKey, std::string appSecret, std::string appRedirectURI);

  std::string appKey_;
  std::string appSecret_;
  std::string appRedirectURI_;
};

// A client whose token has an expiry only once the platform gave one (RenRen and
// Sina Weibo): logged in with a user, a token and an expiry, expired without one.
class DatedWeiboShareClient : public WeiboShareClient {
 public:
  // Seconds since 1970; nothing when unset.
  std::optional<double> expirationDate;

  bool isLoggedIn() const override;
  bool isAuthorizeExpired() const override;
  // Forgets the token, the user and the expiry.
  virtual void removeAuthData() = 0;

 protected:
  using WeiboShareClient::WeiboShareClient;
};
