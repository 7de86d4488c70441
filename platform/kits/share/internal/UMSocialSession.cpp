#include "platform/kits/share/internal/UMSocialSession.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Strings.h"
#include "platform/kits/share/OAuthAuthorization.h"
#include "platform/kits/share/OutsidePlatform.h"

std::shared_ptr<UMSocialSession> UMSocialSession::shared() {
  static std::shared_ptr<UMSocialSession>* session = new std::shared_ptr<UMSocialSession>(
      std::make_shared<UMSocialSession>());
  return *session;
}

void UMSocialSession::setWechat(std::string appId, std::string secret) {
  wechatAppId_ = std::move(appId);
  wechatSecret_ = std::move(secret);
  if (!wechatAppId_.empty()) WXApi::registerApp(wechatAppId_);
}

void UMSocialSession::setQQ(std::string appId, std::string appKey) {
  qqAppId_ = std::move(appId);
  qqAppKey_ = std::move(appKey);
  qqLogin_ = qqAppId_.empty() ? nullptr : TencentOAuth::initWithAppId(qqAppId_, shared());
}

void UMSocialSession::begin(Pending pending) {
  if (pending_) finish(UMSResponseCodeCancel, pending_->kind == Kind::Login ? UMSocialSnsService::kLoginCancelledText
                                                                            : UMSocialSnsService::kShareCancelledText);
  pending_ = std::move(pending);
}

void UMSocialSession::finish(int code, const std::string& message) {
  if (!pending_) return;
  Pending done = std::move(*pending_);
  pending_.reset();
  done.grace.cancel();
  done.exchange.cancel();
  UMSocialResponseEntity entity;
  entity.responseCode = code;
  entity.message = message;
  entity.platformName = done.platformName;
  if (code == UMSResponseCodeSuccess && done.kind == Kind::Login) {
    auto it = accounts_.find(done.platformName);
    if (it != accounts_.end()) entity.data = {{done.platformName, {{"usid", it->second.usid}}}};
  }
  // Always after the call that led here has returned.
  if (done.completion) RunLoop::main().post([completion = std::move(done.completion), entity] { completion(entity); });
}

void UMSocialSession::login(const std::string& platformName, Completion completion) {
  Pending pending;
  pending.kind = Kind::Login;
  pending.platformName = platformName;
  pending.completion = std::move(completion);
  if (platformName == UMShareToWechatSession) {
    pending.state = OAuthAuthorization::newState();
    SendAuthReq request;
    request.scope = WXApi::kLoginScope;
    request.state = pending.state;
    begin(std::move(pending));
    if (wechatAppId_.empty() || !WXApi::sendReq(request)) {
      finish(UMSResponseCodeFaild, WXApi::isWXAppInstalled() ? OAuthAuthorization::kRefusedText
                                                             : UMSocialSnsService::kNotInstalledText);
    }
    return;
  }
  if (platformName == UMShareToQQ) {
    begin(std::move(pending));
    if (!qqLogin_ || !qqLogin_->authorize({"get_user_info", "get_simple_userinfo", "add_t"}, false)) {
      finish(UMSResponseCodeFaild, OAuthAuthorization::kRefusedText);
    }
    return;
  }
  begin(std::move(pending));
  finish(UMSResponseCodeFaild, UMSocialSnsService::kUnsupportedText);
}

void UMSocialSession::post(std::deque<Post> posts, Completion completion) {
  Pending pending;
  pending.kind = Kind::Post;
  pending.platformName = posts.empty() ? std::string() : posts.front().platformName;
  pending.posts = std::move(posts);
  pending.completion = std::move(completion);
  begin(std::move(pending));
  sendNextPost();
}

void UMSocialSession::sendNextPost() {
  if (!pending_ || pending_->kind != Kind::Post) return;
  if (pending_->posts.empty()) {
    finish(UMSResponseCodeSuccess, {});
    return;
  }
  const Post& next = pending_->posts.front();
  pending_->platformName = next.platformName;
  pending_->handBackSeen = false;
  if (!next.request) {
    finish(UMSResponseCodeFaild, UMSocialSnsService::kUnsupportedText);
  } else if (!WXApi::isWXAppInstalled()) {
    finish(UMSResponseCodeFaild, UMSocialSnsService::kNotInstalledText);
  } else if (!WXApi::sendReq(*next.request)) {
    finish(UMSResponseCodeFaild, UMSocialSnsService::kSendFailedText);
  }
}

bool UMSocialSession::handleOpenURL(const std::string& url) {
  const std::string scheme = Strings::urlScheme(url);
  bool handled = false;
  if (!wechatAppId_.empty() &&
      scheme == Strings::asciiLowercase(OutsidePlatform::wechat().schemeFor(wechatAppId_))) {
    if (pending_) {
      pending_->handBackSeen = true;
      pending_->grace.cancel();
    }
    handled = WXApi::handleOpenURL(url, this);
  } else if (!qqAppId_.empty() && scheme == Strings::asciiLowercase(OutsidePlatform::qq().schemeFor(qqAppId_))) {
    if (pending_) {
      pending_->handBackSeen = true;
      pending_->grace.cancel();
    }
    handled = TencentOAuth::HandleOpenURL(url);
  }
  return handled;
}

void UMSocialSession::applicationDidBecomeActive() {
  if (!pending_ || pending_->handBackSeen) return;
  pending_->grace.cancel();
  pending_->grace = RunLoop::main().performAfter(UMSocialSnsService::kHandBackGraceSeconds, [] {
    auto session = shared();
    if (!session->pending_ || session->pending_->handBackSeen) return;
    session->finish(UMSResponseCodeCancel, session->pending_->kind == Kind::Login
                                               ? UMSocialSnsService::kLoginCancelledText
                                               : UMSocialSnsService::kShareCancelledText);
  });
}

void UMSocialSession::onResp(const BaseResp& response) {
  if (!pending_) return;
  if (auto* login = dynamic_cast<const SendAuthResp*>(&response)) {
    if (pending_->kind != Kind::Login || pending_->platformName != UMShareToWechatSession ||
        login->state != pending_->state) {
      Log::warning("share: a login hand-back with another state was ignored");
      return;
    }
    if (login->errCode == WXSuccess) {
      tradeWechatCode(login->code);
    } else if (login->errCode == WXErrCodeUserCancel || login->errCode == WXErrCodeAuthDeny) {
      finish(UMSResponseCodeCancel, UMSocialSnsService::kLoginCancelledText);
    } else {
      finish(UMSResponseCodeFaild, login->errStr.empty() ? OAuthAuthorization::kRefusedText : login->errStr);
    }
    return;
  }
  if (auto* sent = dynamic_cast<const SendMessageToWXResp*>(&response)) {
    if (pending_->kind != Kind::Post) return;
    if (sent->errCode == WXSuccess) {
      pending_->posts.pop_front();
      sendNextPost();
    } else if (sent->errCode == WXErrCodeUserCancel) {
      finish(UMSResponseCodeCancel, UMSocialSnsService::kShareCancelledText);
    } else {
      finish(UMSResponseCodeFaild, sent->errStr.empty() ? UMSocialSnsService::kSendFailedText : sent->errStr);
    }
  }
}

void UMSocialSession::tradeWechatCode(const std::string& code) {
  const std::string tokenURL = OutsidePlatform::wechat().setting("tokenURL");
  if (tokenURL.empty() || code.empty()) {
    finish(UMSResponseCodeGetNoUidFromOauth, OAuthAuthorization::kRefusedText);
    return;
  }
  const std::string state = pending_->state;
  pending_->exchange = OAuthAuthorization::exchangeCode(
      tokenURL,
      {{"appid", wechatAppId_}, {"secret", wechatSecret_}, {"code", code}, {"grant_type", "authorization_code"}},
      [state](std::optional<OAuthTokens> tokens, OAuthFailure failure) {
        auto session = shared();
        if (!session->pending_ || session->pending_->state != state) return;
        if (!tokens) {
          // Transport failures carry the network layer's negative codes.
          const int responseCode = failure.code < 0 ? UMSResponseCodeNetworkError : UMSResponseCodeGetNoUidFromOauth;
          session->finish(responseCode, failure.text);
          return;
        }
        UMSocialAccountEntity account;
        account.platformName = UMShareToWechatSession;
        account.usid = tokens->openId;
        account.accessToken = tokens->accessToken;
        account.refreshToken = tokens->refreshToken;
        account.openId = tokens->openId;
        account.unionId = tokens->unionId;
        account.expirationDate = Clock::nowSeconds() + tokens->expiresIn;
        session->accounts_[UMShareToWechatSession] = account;
        session->finish(UMSResponseCodeSuccess, {});
      });
}

void UMSocialSession::tencentDidLogin() {
  if (!pending_ || pending_->kind != Kind::Login || pending_->platformName != UMShareToQQ || !qqLogin_) return;
  UMSocialAccountEntity account;
  account.platformName = UMShareToQQ;
  account.usid = qqLogin_->openId();
  account.accessToken = qqLogin_->accessToken();
  account.refreshToken = qqLogin_->refreshToken();
  account.openId = qqLogin_->openId();
  account.expirationDate = qqLogin_->expirationDate();
  accounts_[UMShareToQQ] = account;
  finish(UMSResponseCodeSuccess, {});
}

void UMSocialSession::tencentDidNotLogin(bool cancelled) {
  if (!pending_ || pending_->platformName != UMShareToQQ) return;
  if (cancelled) {
    finish(UMSResponseCodeCancel, UMSocialSnsService::kLoginCancelledText);
  } else {
    finish(UMSResponseCodeFaild, OAuthAuthorization::kRefusedText);
  }
}

void UMSocialSession::tencentDidNotNetWork() {
  if (!pending_ || pending_->platformName != UMShareToQQ) return;
  finish(UMSResponseCodeNetworkError, OAuthAuthorization::kNetworkFailureText);
}

void UMSocialSession::reset() {
  if (pending_) {
    pending_->grace.cancel();
    pending_->exchange.cancel();
  }
  pending_.reset();
  accounts_.clear();
  appKey_.clear();
  wechatAppId_.clear();
  wechatSecret_.clear();
  qqAppId_.clear();
  qqAppKey_.clear();
  qqWebView_ = false;
  qqLogin_.reset();
}
