#pragma once

#include <string>

#include "platform/kits/share/WXApiObject.h"

// Every operation is optional.
class WXApiDelegate {
 public:
  virtual ~WXApiDelegate() = default;
  virtual void onReq(const BaseReq& request) { (void)request; }
  virtual void onResp(const BaseResp& response) { (void)response; }
};

// The messaging app's SDK. Main thread only.
//
// registerApp makes the app id's scheme ("wx" + id) one of the client's, so the
// app's hand-backs reach the application delegate, which gives them to
// handleOpenURL. sendReq sends a message request (checked first: a message or a
// text, a thumbnail of at most 32 KiB) to the app's message endpoint and, when the
// app has answered, hands its answer back as "wx<id>://sendresp?errcode=…&errstr=…";
// a login request opens the login page in the browser, whose hand-back arrives at
// the redirect address ("wx<id>://oauth?code=…&state=…"). handleOpenURL turns
// hand-backs into answers and requests for the delegate: the login's only when it
// goes to the configured redirect address, "sendresp", "showmessage?extinfo=…
// &title=…&description=…", "getmessage" and "launch".
class WXApi {
 public:
  static bool registerApp(const std::string& appId, const std::string& description = {});
  static const std::string& registeredAppId();
  static bool handleOpenURL(const std::string& url, WXApiDelegate* delegate);
  // The "installed" setting of the platform.
  static bool isWXAppInstalled();
  static bool isWXAppSupportApi();
  // False when the request was not sent: not registered, the app not installed, an
  // invalid message, no endpoint in the settings.
  static bool sendReq(const BaseReq& request);

  // Tests: forget the registration.
  static void reset();

  static constexpr size_t kMaxThumbBytes = 32768;
  static constexpr size_t kMaxTitleBytes = 512;
  static constexpr size_t kMaxDescriptionBytes = 1024;
  static constexpr const char* kSendFailedText = "发送失败";
  static constexpr const char* kLoginScope = "snsapi_userinfo";
};
