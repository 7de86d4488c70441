#pragma once

#include <memory>
#include <string>

#include "platform/core/Json.h"

enum WeiboSDKResponseStatusCode {
  WeiboSDKResponseStatusCodeSuccess = 0,
  WeiboSDKResponseStatusCodeUserCancel = -1,
  WeiboSDKResponseStatusCodeSentFail = -2,
  WeiboSDKResponseStatusCodeAuthDeny = -3,
  WeiboSDKResponseStatusCodeUnsupport = -99,
  WeiboSDKResponseStatusCodeUnknown = -100,
};

class WBBaseRequest {
 public:
  virtual ~WBBaseRequest() = default;
  Json userInfo = Json::object();
};

class WBBaseResponse {
 public:
  virtual ~WBBaseResponse() = default;
  int statusCode = WeiboSDKResponseStatusCodeSuccess;
  Json userInfo = Json::object();
};

class WBAuthorizeRequest : public WBBaseRequest {
 public:
  static std::shared_ptr<WBAuthorizeRequest> request() { return std::make_shared<WBAuthorizeRequest>(); }
  std::string redirectURI;  // the address the app registered with the platform
  std::string scope;
};

class WBAuthorizeResponse : public WBBaseResponse {
 public:
  std::string userID;
  std::string accessToken;
  std::string refreshToken;
  double expirationDate = 0;  // seconds since 1970 on the clock
};

class WBSendMessageToWeiboResponse : public WBBaseResponse {};
class WBPaymentResponse : public WBBaseResponse {};

// Every operation is optional; called on the main thread.
class WeiboSDKDelegate {
 public:
  virtual ~WeiboSDKDelegate() = default;
  virtual void didReceiveWeiboRequest(const WBBaseRequest& request) { (void)request; }
  virtual void didReceiveWeiboResponse(const WBBaseResponse& response) { (void)response; }
};

// Sina Weibo's SDK. Main thread only. registerApp makes "wb" + app key one of the
// client's schemes. An authorisation request opens the platform's login page (the
// Weibo setting "authorizeURL") with the request's redirect address and scope; the
// platform's app answers through the SDK's hand-back address ("wb<key>://response"
// unless set), "type" telling the kind of answer ("authorize", "message",
// "payment"), with "status_code", the request's state and, for a login, "uid",
// "access_token", "refresh_token" and "expires_in". An authorisation answer counts
// only with the state of the request that waits; the others are dropped.
class WeiboSDK {
 public:
  static bool registerApp(const std::string& appKey);
  static bool isWeiboAppInstalled();
  static bool sendRequest(const WBBaseRequest& request);
  static bool handleOpenURL(const std::string& url, WeiboSDKDelegate* delegate);
  static void reset();
};
