/*
 * Receives the reports of the three Weibo clients on behalf of the share sheet and passes them on
 * through the Host callbacks. Successful logins are logged and stored here without telling the
 * host, while failures and post results reach it as calls. Every callback may be left empty, as
 * each is tested before it is called.
 */
#include "app/forwarding/screens/share/ShareWeiboAccounts.h"

#include "app/forwarding/screens/share/ShareLoginRecords.h"
#include "app/forwarding/screens/share/weiboCommom.h"

ShareWeiboAccounts::ShareWeiboAccounts(Host host) : host_(std::move(host)) {}

// A message still waiting is cancelled, so that the host is not called after this object is gone.
ShareWeiboAccounts::~ShareWeiboAccounts() { authorizeFailure_.cancel(); }

void ShareWeiboAccounts::showErrorWhenAuthorizeFaild() {
  // Reports may come from another thread: the message waits on the main one.
  auto failed = host_.authorizeFailed;
  authorizeFailure_ = RunLoop::main().performAfter(kAuthorizeFailureDelay, [failed] {
    if (failed) failed();
  });
}

void ShareWeiboAccounts::pushViewController(std::shared_ptr<UIViewController> page) {
  if (host_.pushPage) host_.pushPage(std::move(page));
}

void ShareWeiboAccounts::popViewController() {
  if (host_.popPage) host_.popPage();
}

void ShareWeiboAccounts::sinaweiboDidLogIn(SinaWeibo& client) {
  ShareLoginRecords::logBinding(weiboCommom::kSina, true);
  ShareLoginRecords::store(client);
}
void ShareWeiboAccounts::sinaweiboLogInDidCancel(SinaWeibo&) { showErrorWhenAuthorizeFaild(); }
void ShareWeiboAccounts::sinaweiboLogInDidFailWithError(SinaWeibo&, const ShareError&) { showErrorWhenAuthorizeFaild(); }
void ShareWeiboAccounts::sinaweiboAccessTokenInvalidOrExpired(SinaWeibo&, const ShareError&) {
  // The page on show is taken away first, so the message that follows after the delay is not
  // hidden behind it.
  popViewController();
  showErrorWhenAuthorizeFaild();
}
void ShareWeiboAccounts::sinaweiboDidFinishedPostStatus(SinaWeibo&, const std::optional<ShareError>& error) {
  // The flag is true only here; the other two platforms report false.
  if (host_.posted) host_.posted(error, true);
}
void ShareWeiboAccounts::tencentweiboDidLogIn(TencentWeibo& client) {
  ShareLoginRecords::logBinding(weiboCommom::kTencent, true);
  ShareLoginRecords::store(client);
}
void ShareWeiboAccounts::tencentweiboDidFinishedPostStatus(TencentWeibo&, const std::optional<ShareError>& error) {
  if (host_.posted) host_.posted(error, false);
}
void ShareWeiboAccounts::renrenweiboDidLogIn(RenRenWeibo& client) {
  ShareLoginRecords::logBinding(weiboCommom::kRenRen, true);
  ShareLoginRecords::store(client);
}
void ShareWeiboAccounts::renrenweiboLogInDidFailWithError(RenRenWeibo&, const ShareError&) {
  showErrorWhenAuthorizeFaild();
}
// Unlike Sina's expiry, this one leaves the pages as they are and only gives the message.
void ShareWeiboAccounts::renrenweiboAccessTokenInvalidOrExpired(RenRenWeibo&, const ShareError&) {
  showErrorWhenAuthorizeFaild();
}
void ShareWeiboAccounts::renrenweiboDidFinishedPostStatus(RenRenWeibo&, const std::optional<ShareError>& error) {
  if (host_.posted) host_.posted(error, false);
}
