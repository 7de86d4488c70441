#include "app/forwarding/data/share/TencentSdkCall.h"

#include "app/forwarding/data/share/ShareAccountKeys.h"
#include "platform/core/NSNotificationCenter.h"

TencentSdkCall& TencentSdkCall::sharedManger() {
  // Held by a shared pointer (the QQ kit keeps its delegate weakly) that is never released.
  static std::shared_ptr<TencentSdkCall>* const manager = [] {
    auto* holder = new std::shared_ptr<TencentSdkCall>(new TencentSdkCall());
    (*holder)->tencentOAuth_ = TencentOAuth::initWithAppId(ShareAccountKeys::qqAppId(), *holder);
    return holder;
  }();
  return **manager;
}

void TencentSdkCall::asyAuthorize() {
  tencentOAuth_->authorize({"get_user_info", "get_simple_userinfo", "add_pic_t", "add_share", "get_info"}, false);
}

void TencentSdkCall::tencentDidLogin() {
  NSNotificationCenter::defaultCenter().postNotificationName(kLoginSucceededNotification);
}

void TencentSdkCall::tencentDidNotLogin(bool) {
  NSNotificationCenter::defaultCenter().postNotificationName(kLoginFailedNotification);
}

void TencentSdkCall::tencentDidNotNetWork() {
  NSNotificationCenter::defaultCenter().postNotificationName(kLoginFailedNotification);
}
