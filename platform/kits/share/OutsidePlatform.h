#pragma once

#include <string>

// One outside platform as the share and login kits see it: whether its app counts
// as installed and where its services are, from the kit settings of its name
// ("wechat", "qq", "weibo"):
//   installed      the platform's app is on the device (false when absent)
//   authorizeURL   the login page (OAuth 2 authorisation endpoint)
//   tokenURL       where a login's code is traded for tokens
//   messageURL     where the messaging app takes requests (WeChat)
//   redirectURI    the hand-back address the login returns to; "{appid}" stands
//                  for the app id, so "wx{appid}://oauth" (the default is the
//                  platform's scheme with the host "oauth", "response" for Weibo)
// The app's own ids and secrets come from the client's calls, never from here.
class OutsidePlatform {
 public:
  static OutsidePlatform wechat();
  static OutsidePlatform qq();
  static OutsidePlatform weibo();

  const std::string& name() const { return name_; }
  // The hand-back scheme for an app id: "wx" + id, "tencent" + id, "wb" + key.
  std::string schemeFor(const std::string& appId) const { return schemePrefix_ + appId; }
  // The platform's app as the source of its hand-backs ("com.tencent.xin").
  const std::string& sourceApplication() const { return sourceApplication_; }

  bool isInstalled() const;
  std::string setting(const std::string& key) const;
  std::string redirectURIFor(const std::string& appId) const;

  // The platform's app opens one of our addresses, as it does when it hands a
  // login or an answer back: the address reaches UIApplication::handleOpenURL
  // (the URL router, then the application delegate) on the next turn of the main
  // loop.
  void handBack(const std::string& url) const;

 private:
  OutsidePlatform(std::string name, std::string schemePrefix, std::string source, std::string redirectHost)
      : name_(std::move(name)),
        schemePrefix_(std::move(schemePrefix)),
        sourceApplication_(std::move(source)),
        redirectHost_(std::move(redirectHost)) {}

  std::string name_;
  std::string schemePrefix_;
  std::string sourceApplication_;
  std::string redirectHost_;
};
