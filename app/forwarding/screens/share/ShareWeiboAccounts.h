#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "app/forwarding/screens/share/RenRenWeibo.h"
#include "app/forwarding/screens/share/SinaWeibo.h"
#include "app/forwarding/screens/share/TencentWeibo.h"
#include "platform/core/RunLoop.h"

class UIViewController;

// The share sheet's side of the three Weibo clients: a login is recorded and
// stored, a cancelled or failed one (or an expired token) is told as "授权失败"
// shortly after (the clients may report from another thread), the authorisation
// pages come and go through the sheet's host, and a post's outcome goes to the sheet.
class ShareWeiboAccounts : public SinaWeiboDelegate, public TencentWeiboDelegate, public RenRenWeiboDelegate {
 public:
  struct Host {
    std::function<void(std::shared_ptr<UIViewController> page)> pushPage;
    std::function<void()> popPage;
    std::function<void()> authorizeFailed;
    // The post went out (no error) or not; `sina` for Sina's answer.
    std::function<void(const std::optional<ShareError>& error, bool sina)> posted;
  };
  static constexpr double kAuthorizeFailureDelay = 0.25;

  explicit ShareWeiboAccounts(Host host);
  ~ShareWeiboAccounts() override;

  void showErrorWhenAuthorizeFaild();

  void pushViewController(std::shared_ptr<UIViewController> page) override;
  void popViewController() override;
  void sinaweiboDidLogIn(SinaWeibo& client) override;
  void sinaweiboLogInDidCancel(SinaWeibo& client) override;
  void sinaweiboLogInDidFailWithError(SinaWeibo& client, const ShareError& error) override;
  void sinaweiboAccessTokenInvalidOrExpired(SinaWeibo& client, const ShareError& error) override;
  void sinaweiboDidFinishedPostStatus(SinaWeibo& client, const std::optional<ShareError>& error) override;
  void tencentweiboDidLogIn(TencentWeibo& client) override;
  void tencentweiboDidFinishedPostStatus(TencentWeibo& client, const std::optional<ShareError>& error) override;
  void renrenweiboDidLogIn(RenRenWeibo& client) override;
  void renrenweiboLogInDidFailWithError(RenRenWeibo& client, const ShareError& error) override;
  void renrenweiboAccessTokenInvalidOrExpired(RenRenWeibo& client, const ShareError& error) override;
  void renrenweiboDidFinishedPostStatus(RenRenWeibo& client, const std::optional<ShareError>& error) override;

 private:
  Host host_;
  PerformToken authorizeFailure_;
};
