#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/bookstore/data/records/BookScanRequest.h"
#include "platform/core/Json.h"

class UIViewController;

// The home's scanner in its three modes: from the "+" menu, for the home page
// (the page's options; the code, or the cancelling, goes back to the page) and for
// a class sign-in (a sign-in code opens its check result over the scanner, once
// per opening). The home lends its presenter, its page and its hints through a
// `Host`. Main thread.
class HomeScanner : public ScanResultDelegate, public std::enable_shared_from_this<HomeScanner> {
 public:
  // Who opened the scanner.
  enum ScannerShowType : int64_t { kScannerFromMenu = 0, kScannerFromPage = 1, kScannerForSignIn = 2 };
  static constexpr const char* kNoNetworkText = "亲，您的网络出错了哦";

  struct Host {
    std::function<UIViewController*()> presenter;  // the home's stack, else the home
    std::function<void(const std::string& name, const Json& userInfo)> postToPage;
    std::function<void(const std::string& text)> displayAtBottom;
  };

  explicit HomeScanner(Host host) : host_(std::move(host)) {}

  void scanBtnBepressed();
  // "CLIENT_BARCODE_SCANNER": the page's options ("config", "manualInputTitle").
  void showScannerWithUserInfor(const Json& userInfo);
  void showQianDaoComponent();

  bool answersScanOrInputCodeComplete() const override { return true; }
  void scanOrInputCodeComplete(const std::string& code) override;
  void scanEventBeCanceledByUser() override;
  void showInternetErrorMsg() override;
  bool answersScanSignCodeComplete() const override { return true; }
  void scanSignCodeComplete(const std::string& code) override;

  int64_t scannerShowType() const { return scannerShowType_; }
  bool isCanSign() const { return isCanSign_; }

 private:
  void presentScanner(BookScanRequest request, std::function<void()> presented = {});
  void postToPage(const std::string& name, const Json& userInfo) const;
  void displayAtBottom(const std::string& text) const;

  Host host_;
  bool isCanSign_ = false;
  int64_t scannerShowType_ = kScannerFromMenu;
};
