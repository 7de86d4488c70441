#include "app/forwarding/data/share/SinaWeiboSdkCall.h"

#include "app/forwarding/data/share/ShareAccountKeys.h"
#include "platform/core/Log.h"
#include "platform/core/NSNotificationCenter.h"

SinaWeiboSdkCall& SinaWeiboSdkCall::sharedManger() {
  // Made once (thread-safe static), never destroyed.
  static SinaWeiboSdkCall* const manager = new SinaWeiboSdkCall();
  return *manager;
}

void SinaWeiboSdkCall::asyAuthorize() {
  auto request = WBAuthorizeRequest::request();
  request->redirectURI = ShareAccountKeys::redirectURI();
  request->scope = "all";
  WeiboSDK::sendRequest(*request);
}

void SinaWeiboSdkCall::didReceiveWeiboRequest(const WBBaseRequest&) { Log::info("Weibo SDK request received"); }

void SinaWeiboSdkCall::didReceiveWeiboResponse(const WBBaseResponse& response) {
  const auto* authorize = dynamic_cast<const WBAuthorizeResponse*>(&response);
  if (!authorize) return;
  const bool signedOn = !authorize->userID.empty() && !authorize->accessToken.empty();
  NSNotificationCenter::defaultCenter().postNotificationName(signedOn ? kLoginSucceededNotification
                                                                      : kLoginFailedNotification);
}
