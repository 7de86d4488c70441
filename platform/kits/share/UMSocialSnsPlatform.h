#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/kits/share/UMSocial.h"

class UIViewController;

class UMSocialControllerService {
 public:
  static UMSocialControllerService& defaultControllerService();
};

// One platform of the service, for its login.
class UMSocialSnsPlatform {
 public:
  using Completion = std::function<void(const UMSocialResponseEntity&)>;

  explicit UMSocialSnsPlatform(std::string name) : platformName(std::move(name)) {}

  // The platform's login ("wxsession": WeChat's code, traded for tokens with the
  // app secret; "qq": QQ's tokens). The completion runs once, on the main thread:
  // responseCode 200 with the account in UMSocialAccountManager under the
  // platform's name, UMSResponseCodeCancel with kLoginCancelledText, or a failure
  // with the platform's text. A new login or post ends one that waits as cancelled.
  void loginClickHandler(UIViewController* presentingController, UMSocialControllerService& service,
                         bool isPresentInController, Completion completion) const;

  std::string platformName;
};

class UMSocialSnsPlatformManager {
 public:
  // Any name gives a platform; those the service cannot log in with answer
  // UMSResponseCodeFaild.
  static std::shared_ptr<UMSocialSnsPlatform> getSocialPlatformWithName(const std::string& platformName);
};
