#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/forwarding/data/share/ShareError.h"
#include "app/forwarding/screens/share/TencentWeiboRequest.h"
#include "app/forwarding/data/share/WeiboShareClient.h"

class TencentWeibo;
class UIImage;

// Hears the Tencent Weibo client; every operation is optional.
class TencentWeiboDelegate : public WeiboClientDelegate {
 public:
  virtual void tencentweiboDidLogIn(TencentWeibo& client) { (void)client; }
  virtual void tencentweiboDidLogOut(TencentWeibo& client) { (void)client; }
  virtual void tencentweiboLogInDidCancel(TencentWeibo& client) { (void)client; }
  virtual void tencentweiboLogInDidFailWithError(TencentWeibo& client, const ShareError& error) {
    (void)client;
    (void)error;
  }
  // After a post: no error on success.
  virtual void tencentweiboDidFinishedPostStatus(TencentWeibo& client, const std::optional<ShareError>& error) {
    (void)client;
    (void)error;
  }
};

// The Tencent Weibo share client: an implicit-grant OAuth 2 token (it comes back
// in the redirect address's fragment), its validity, and posts of a text or a
// text with a picture. One per process (the share-account store makes it).
class TencentWeibo : public WeiboShareClient,
                     public TencentWeiboRequestDelegate,
                     public std::enable_shared_from_this<TencentWeibo> {
 public:
  static constexpr const char* kErrorDomain = "TCSDKErrorDomain";
  static constexpr int64_t kPageErrorCode = 101;

  TencentWeibo(std::string appKey, std::string appSecret, std::string appRedirectURI,
               std::weak_ptr<TencentWeiboDelegate> delegate = {});

  void setDelegate(std::weak_ptr<TencentWeiboDelegate> delegate) { delegate_ = std::move(delegate); }

  std::string openId, openKey;
  // Seconds since 1970; 0 means none.
  double expirationDate = 0;

  bool isLoggedIn() const override;
  bool isAuthorizeExpired() const override;
  // The parameters of the authorisation page of this platform.
  std::map<std::string, std::string> authorizeParams() const override;
  // Reports a valid login at once; otherwise hands the delegate the
  // authorisation page (the stored token stays until a new one comes).
  void logIn() override;
  // Forgets the token and the user (the open id and key and the refresh token stay).
  void logOut() override;

  void postStatus(const std::string& text);
  void postStatus(const std::string& text, std::shared_ptr<const UIImage> picture);
  void postStatus(const std::string& text, std::vector<uint8_t> pictureData);

  // The authorisation page's answers: the fragment of the redirect address, a
  // failure, a cancel.
  void didReceiveAuthorizationCode(const std::string& fragment) override;
  void didFailWithErrorInfo(const std::map<std::string, std::string>& info) override;
  void didCancelAuthorizeView() override;

  // The address the posts send as "clientip": the second interface that is up.
  static std::string deviceIPAdress();

  // Request answers (posts only).
  void requestDidFailWithError(TencentWeiboRequest& request, const ShareError& error) override;
  void requestDidFinishLoadingWithResult(TencentWeiboRequest& request, const Json& result) override;

 private:
  void post(const std::string& method, ShareRequestParams params, int postDataType);
  void endRequest(TencentWeiboRequest& request);
  static bool isPostRequest(const TencentWeiboRequest& request);

  std::weak_ptr<TencentWeiboDelegate> delegate_;
  std::set<std::shared_ptr<TencentWeiboRequest>> running_;
};
