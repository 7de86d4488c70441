#pragma once

#include <map>
#include <string>

// Hears what the authorisation page caught on its way to the redirect address.
class WeiboAuthorizeViewControllerDelegate {
 public:
  virtual ~WeiboAuthorizeViewControllerDelegate() = default;
  // The code (Sina Weibo, RenRen) or the text after the "#" (Tencent Weibo).
  virtual void didReceiveAuthorizationCode(const std::string& code) = 0;
  // The platform's error: "error", "error_uri", "error_code", "error_description".
  virtual void didFailWithErrorInfo(const std::map<std::string, std::string>& info) = 0;
  // Declared for the clients; the page never sends it.
  virtual void didCancelAuthorizeView() {}
};
