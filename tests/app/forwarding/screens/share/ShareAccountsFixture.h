#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/forwarding/screens/share/RenRenWeibo.h"
#include "app/forwarding/screens/share/SinaWeibo.h"
#include "app/forwarding/screens/share/TencentWeibo.h"
#include "app/forwarding/screens/share/WeiboAuthorizeViewController.h"
#include "app/forwarding/screens/share/weiboCommom.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/kits/VendorKitSettings.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "platform/system/InMemoryKeychainKey.h"
#include "platform/system/KeychainStore.h"
#include "platform/ui/NSURLRequest.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/ScratchAppHome.h"

// The share screens' tests: a fresh app home and keychain, the local service with
// its platform stand-ins, and the process's share clients without any login. The
// person's sign-in on a platform page is the form the page sends: the stand-in's
// answer is the redirect the page then hands to its client.
class ShareAccountsFixture {
 public:
  explicit ShareAccountsFixture(const std::string& name)
      : home_(name + "-home"), service_(name, serviceOptions(requests_)) {
    KeychainStore::resetShared(key_);
    NSUserDefaults::resetStandardUserDefaults();
    // The platform stand-ins answer on the loopback without TLS.
    VendorKitSettings::withoutTls("shareAccounts");
    forgetLogins();
  }
  ~ShareAccountsFixture() {
    forgetLogins();
    VendorKitSettings::setOverride(std::nullopt);
  }

  bool ok() const { return home_.ok() && service_.ok(); }
  const std::string& error() const { return service_.error(); }
  LocalServiceFixture& service() { return service_; }
  // The request lines the service has answered so far ("GET host /path 200").
  std::vector<std::string> requestLines() const {
    std::lock_guard lock(requests_->mutex);
    return requests_->lines;
  }
  bool requested(const std::string& path) const {
    for (const auto& line : requestLines()) {
      if (line.find(" " + path + " ") != std::string::npos) return true;
    }
    return false;
  }

  static const weiboCommom::Clients& clients() { return weiboCommom::getAllWeiboInstances(); }

  static void forgetLogins() {
    const auto& all = clients();
    all.sinaWeibo->removeAuthData();
    all.sinaWeibo->screenName.clear();
    all.sinaWeibo->setDelegate({});
    all.tencentWeibo->accessToken.clear();
    all.tencentWeibo->userID.clear();
    all.tencentWeibo->expirationDate = 0;
    all.tencentWeibo->setDelegate({});
    all.renRenWeibo->removeAuthData();
    all.renRenWeibo->setDelegate({});
  }

  static std::map<std::string, std::string> authorizeParams(int weiboType) {
    if (weiboType == weiboCommom::kSina) return clients().sinaWeibo->authorizeParams();
    if (weiboType == weiboCommom::kTencent) return clients().tencentWeibo->authorizeParams();
    return clients().renRenWeibo->authorizeParams();
  }

  // Where the platform's page goes once the person signs in (or cancels).
  static std::string signedInRedirect(int weiboType, bool cancel = false) {
    const std::string page = WeiboAuthorizeViewController::authorizeAddress(weiboType, authorizeParams(weiboType));
    const size_t query = page.find('?');
    std::string form = page.substr(0, query) + "/submit" + (query == std::string::npos ? "?" : page.substr(query)) +
                       "&userId=weibo-reader&passwd=share2026";
    if (cancel) form += "&cancel=1";
    HttpRequest request(form);
    request.setMaxRedirects(0);
    const HttpResponse answer = HttpClient::shared().send(request);
    return answer.headers.value("Location");
  }

  // The page hands the platform's redirect to its client, as after a sign-in.
  static bool finishOnPage(WeiboAuthorizeViewController& page, bool cancel = false) {
    const std::string redirect = signedInRedirect(page.weiboType(), cancel);
    if (redirect.empty()) return false;
    page.view();
    page.shouldStartLoadWithRequest(*page.webView(), NSURLRequest::requestWithURL(redirect),
                                    UIWebViewNavigationTypeFormSubmitted);
    return true;
  }

  // A client logged in on the stand-in without any screen: its page reports to it.
  static bool bindDirectly(int weiboType) {
    auto page = WeiboAuthorizeViewController::initWithAuthParams(authorizeParams(weiboType), weiboType);
    if (weiboType == weiboCommom::kSina) page->setDelegate(clients().sinaWeibo);
    if (weiboType == weiboCommom::kTencent) page->setDelegate(clients().tencentWeibo);
    if (weiboType == weiboCommom::kRenRen) page->setDelegate(clients().renRenWeibo);
    if (!finishOnPage(*page)) return false;
    return RunLoop::main().runUntil([&] { return isValid(weiboType); }, 20);
  }

  static bool isValid(int weiboType) {
    if (weiboType == weiboCommom::kSina) return clients().sinaWeibo->isAuthValid();
    if (weiboType == weiboCommom::kTencent) return clients().tencentWeibo->isAuthValid();
    return clients().renRenWeibo->isAuthValid();
  }

 private:
  struct RequestLog {
    mutable std::mutex mutex;
    std::vector<std::string> lines;
  };
  static LocalService::Options serviceOptions(const std::shared_ptr<RequestLog>& log) {
    LocalService::Options options;
    options.log = [log](const std::string& line) {
      std::lock_guard lock(log->mutex);
      log->lines.push_back(line);
    };
    return options;
  }

  std::shared_ptr<RequestLog> requests_ = std::make_shared<RequestLog>();
  ScratchAppHome home_;
  std::shared_ptr<InMemoryKeychainKey> key_ = std::make_shared<InMemoryKeychainKey>();
  LocalServiceFixture service_;
};
