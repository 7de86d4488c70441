#pragma once

#include "platform/kits/share/WeiboSDK.h"

// The process's receiver of the Weibo SDK's answers: an authorisation answer
// with a user id and a token posts "SinaWBLoginSuccessed", any other
// authorisation answer "SinaWBLoginFailed" (neither carries the values, which
// are neither kept nor logged); other answers are ignored.
class SinaWeiboSdkCall : public WeiboSDKDelegate {
 public:
  static constexpr const char* kLoginSucceededNotification = "SinaWBLoginSuccessed";
  static constexpr const char* kLoginFailedNotification = "SinaWBLoginFailed";

  // The one object, made on first use and never destroyed.
  static SinaWeiboSdkCall& sharedManger();

  // Asks the SDK to authorise this app (redirect address setting, scope "all").
  void asyAuthorize();

  void didReceiveWeiboRequest(const WBBaseRequest& request) override;
  void didReceiveWeiboResponse(const WBBaseResponse& response) override;

 private:
  SinaWeiboSdkCall() = default;
};
