#pragma once

#include <memory>

#include "platform/kits/share/TencentOAuth.h"

// The process's caller of the QQ login: starts it with the fixed permissions and
// posts "TencentLoginSuccessed" or "TencentLoginFailed" (no object, no
// information); the open id and token stay in `tencentOAuth`.
class TencentSdkCall : public TencentSessionDelegate {
 public:
  static constexpr const char* kLoginSucceededNotification = "TencentLoginSuccessed";
  static constexpr const char* kLoginFailedNotification = "TencentLoginFailed";

  // The one object, made on first use (with one QQ login object) and never destroyed.
  static TencentSdkCall& sharedManger();

  void asyAuthorize();
  TencentOAuth& tencentOAuth() { return *tencentOAuth_; }

  void tencentDidLogin() override;
  void tencentDidNotLogin(bool cancelled) override;
  void tencentDidNotNetWork() override;

  TencentSdkCall(const TencentSdkCall&) = delete;
  TencentSdkCall& operator=(const TencentSdkCall&) = delete;

 private:
  TencentSdkCall() = default;
  std::shared_ptr<TencentOAuth> tencentOAuth_;
};
