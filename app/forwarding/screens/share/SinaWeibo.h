#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/forwarding/data/share/ShareError.h"
#include "app/forwarding/screens/share/SinaWeiboRequest.h"
#include "app/forwarding/data/share/WeiboShareClient.h"

class SinaWeibo;

// Hears the Sina Weibo client; every operation is optional.
class SinaWeiboDelegate : public WeiboClientDelegate {
 public:
  virtual void sinaweiboDidLogIn(SinaWeibo& client) { (void)client; }
  // Right after a login through the authorisation page: the page goes.
  virtual void popViewController() {}
  virtual void sinaweiboDidLogOut(SinaWeibo& client) { (void)client; }
  virtual void sinaweiboLogInDidCancel(SinaWeibo& client) { (void)client; }
  virtual void sinaweiboLogInDidFailWithError(SinaWeibo& client, const ShareError& error) {
    (void)client;
    (void)error;
  }
  virtual void sinaweiboAccessTokenInvalidOrExpired(SinaWeibo& client, const ShareError& error) {
    (void)client;
    (void)error;
  }
  // After a post: no error on success.
  virtual void sinaweiboDidFinishedPostStatus(SinaWeibo& client, const std::optional<ShareError>& error) {
    (void)client;
    (void)error;
  }
};

// The Sina Weibo share client: the authorisation-code flow (the code from the
// authorisation page, its exchange for a token, the account's screen name),
// validity, and posts. One per process (the share-account store makes it); the
// token fields live in memory, storing them is the delegate's task.
class SinaWeibo : public DatedWeiboShareClient,
                  public SinaWeiboRequestDelegate,
                  public SinaWeiboRequestOwner,
                  public std::enable_shared_from_this<SinaWeibo> {
 public:
  static constexpr const char* kErrorDomain = SinaWeiboRequest::kErrorDomain;
  static constexpr int64_t kTokenExpiredCode = 21315;
  static constexpr const char* kTokenExpiredText = "Token expired";
  static constexpr const char* kCancelCode = "21330";
  // The expiry of a token the platform gives without one.
  static constexpr double kFarFuture = 64092211200.0;  // 4001-01-01

  SinaWeibo(std::string appKey, std::string appSecret, std::string appRedirectURI,
            std::weak_ptr<SinaWeiboDelegate> delegate = {});
  ~SinaWeibo() override;

  void setDelegate(std::weak_ptr<SinaWeiboDelegate> delegate) { delegate_ = std::move(delegate); }

  std::string screenName;

  std::map<std::string, std::string> authorizeParams() const override;

  // Reports a valid login at once; otherwise forgets the old one and hands the
  // delegate the authorisation page.
  void logIn() override;
  void logOut() override;
  // Forgets token, user and expiry and the open platform's cookies (the next page
  // starts without a remembered platform login); the screen name stays.
  void removeAuthData() override;

  // An API call with the token, path relative to "/2/"; nothing (and, on the
  // main queue, "Token expired" to both delegates) without a valid authorisation.
  std::shared_ptr<SinaWeiboRequest> requestWithURL(const std::string& path, ShareRequestParams params,
                                                   const std::string& httpMethod,
                                                   std::weak_ptr<SinaWeiboRequestDelegate> delegate);
  void postStatus(const std::string& text);
  // The picture's bytes (any format the decoders read) go as PNG.
  void postStatus(const std::string& text, const std::vector<uint8_t>& pictureBytes);
  void postStatus(const std::string& text, const std::string& imageURL);

  // The authorisation page's answers.
  void didReceiveAuthorizationCode(const std::string& code) override;
  void didFailWithErrorInfo(const std::map<std::string, std::string>& info) override;
  // Whether a code's exchange for a token is in flight.
  bool isExchangingToken() const { return tokenRequest_ != nullptr; }

  // Its requests' answers.
  void requestDidFinishLoadingWithResult(SinaWeiboRequest& request, const Json& result) override;
  void requestDidFailWithError(SinaWeiboRequest& request, const ShareError& error) override;
  void requestDidFinish(SinaWeiboRequest& request) override;
  void requestDidFailWithInvalidToken(const ShareError& error) override;

 private:
  void readTokenAnswer(const Json& answer);
  void post(const std::string& path, ShareRequestParams params);
  static bool isPostRequest(const SinaWeiboRequest& request);

  std::weak_ptr<SinaWeiboDelegate> delegate_;
  std::shared_ptr<SinaWeiboRequest> tokenRequest_;
  std::set<std::shared_ptr<SinaWeiboRequest>> requests_;
};
