#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/RunLoop.h"
#include "platform/kits/share/TencentOAuth.h"
#include "platform/kits/share/UMSocial.h"
#include "platform/kits/share/WXApi.h"
#include "platform/net/HttpCancelToken.h"

// The social share service's state behind its static calls: the platforms' set-up,
// the accounts of this process, and the one login or post that waits for its
// platform's hand-back. Main thread only.
class UMSocialSession : public WXApiDelegate, public TencentSessionDelegate {
 public:
  using Completion = std::function<void(const UMSocialResponseEntity&)>;
  struct Post {
    std::string platformName;
    std::shared_ptr<SendMessageToWXReq> request;
  };

  static std::shared_ptr<UMSocialSession> shared();

  void setAppKey(std::string key) { appKey_ = std::move(key); }
  const std::string& appKey() const { return appKey_; }
  void setWechat(std::string appId, std::string secret);
  void setQQ(std::string appId, std::string appKey);
  void setQQWebView(bool on) { qqWebView_ = on; }
  bool qqWebView() const { return qqWebView_; }

  void login(const std::string& platformName, Completion completion);
  void post(std::deque<Post> posts, Completion completion);
  bool handleOpenURL(const std::string& url);
  void applicationDidBecomeActive();

  const std::map<std::string, UMSocialAccountEntity>& accounts() const { return accounts_; }
  void removeAccount(const std::string& name) { accounts_.erase(name); }
  void reset();

  // WeChat's answers and QQ's login.
  void onResp(const BaseResp& response) override;
  void tencentDidLogin() override;
  void tencentDidNotLogin(bool cancelled) override;
  void tencentDidNotNetWork() override;

 private:
  enum class Kind { Login, Post };
  struct Pending {
    Kind kind = Kind::Login;
    std::string platformName;
    std::string state;
    Completion completion;
    std::deque<Post> posts;
    bool handBackSeen = false;
    PerformToken grace;
    HttpCancelToken exchange;
  };

  void begin(Pending pending);
  void finish(int code, const std::string& message);
  void sendNextPost();
  void tradeWechatCode(const std::string& code);

  std::string appKey_;
  std::string wechatAppId_, wechatSecret_;
  std::string qqAppId_, qqAppKey_;
  bool qqWebView_ = false;
  std::shared_ptr<TencentOAuth> qqLogin_;
  std::map<std::string, UMSocialAccountEntity> accounts_;
  std::optional<Pending> pending_;
};
