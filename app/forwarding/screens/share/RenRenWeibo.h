#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/forwarding/screens/share/RenRenWeiboRequest.h"
#include "app/forwarding/data/share/ShareError.h"
#include "app/forwarding/data/share/WeiboShareClient.h"

class RenRenWeibo;

// Hears the RenRen client; every operation is optional.
class RenRenWeiboDelegate : public WeiboClientDelegate {
 public:
  virtual void renrenweiboDidLogIn(RenRenWeibo& client) { (void)client; }
  virtual void renrenweiboDidLogOut(RenRenWeibo& client) { (void)client; }
  virtual void renrenweiboLogInDidCancel(RenRenWeibo& client) { (void)client; }
  virtual void renrenweiboLogInDidFailWithError(RenRenWeibo& client, const ShareError& error) {
    (void)client;
    (void)error;
  }
  virtual void renrenweiboAccessTokenInvalidOrExpired(RenRenWeibo& client, const ShareError& error) {
    (void)client;
    (void)error;
  }
  virtual void renrenweiboDidFinishedPostStatus(RenRenWeibo& client, const std::optional<ShareError>& error) {
    (void)client;
    (void)error;
  }
};

// The RenRen share client: the authorisation-code flow and feed posts. One per
// process (the share-account store makes it); storing the token is the
// delegate's task. `userID` is the account's display name.
class RenRenWeibo : public DatedWeiboShareClient,
                    public RenRenWeiboRequestDelegate,
                    public RenRenWeiboRequestOwner,
                    public std::enable_shared_from_this<RenRenWeibo> {
 public:
  static constexpr const char* kErrorDomain = RenRenWeiboRequest::kErrorDomain;
  static constexpr int64_t kTokenExpiredCode = 21315;
  static constexpr double kFarFuture = 64092211200.0;  // 4001-01-01

  RenRenWeibo(std::string appKey, std::string appSecret, std::string appRedirectURI,
              std::weak_ptr<RenRenWeiboDelegate> delegate = {});
  ~RenRenWeibo() override;

  void setDelegate(std::weak_ptr<RenRenWeiboDelegate> delegate) { delegate_ = std::move(delegate); }

  std::map<std::string, std::string> authorizeParams() const override;

  // Reports a valid login at once; otherwise forgets the old one and hands the
  // delegate the authorisation page.
  void logIn() override;
  void logOut() override;
  void removeAuthData() override;

  std::shared_ptr<RenRenWeiboRequest> requestWithURL(const std::string& path, ShareRequestParams params,
                                                     const std::string& httpMethod,
                                                     std::weak_ptr<RenRenWeiboRequestDelegate> delegate);
  // A feed entry; `imageUrl` is a picture address.
  void postStatusMessage(const std::string& message, const std::string& title, const std::string& description,
                         const std::string& targetUrl, const std::optional<std::string>& imageUrl = std::nullopt);

  void didReceiveAuthorizationCode(const std::string& code) override;
  void didFailWithErrorInfo(const std::map<std::string, std::string>& info) override;
  bool isExchangingToken() const { return tokenRequest_ != nullptr; }

  void requestDidFinishLoadingWithResult(RenRenWeiboRequest& request, const Json& result) override;
  void requestDidFailWithError(RenRenWeiboRequest& request, const ShareError& error) override;
  void requestDidFinish(RenRenWeiboRequest& request) override;

 private:
  void readTokenAnswer(const Json& answer);

  std::weak_ptr<RenRenWeiboDelegate> delegate_;
  std::shared_ptr<RenRenWeiboRequest> tokenRequest_;
  std::set<std::shared_ptr<RenRenWeiboRequest>> requests_;
};
