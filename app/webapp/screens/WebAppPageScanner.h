#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/bookstore/data/records/BookScanRequest.h"
#include "platform/core/Json.h"

class WebAppViewController;

// The page's scanner ("CLIENT_BARCODE_SCANNER"): the book scanner in its web-page
// mode with the options the page gave; the code read or typed, or the cancel,
// goes back to the page as the same command. Made by the host (holds it weakly);
// main thread.
class WebAppPageScanner : public ScanResultDelegate, public std::enable_shared_from_this<WebAppPageScanner> {
  struct Passkey {};

 public:
  // The scanner opened for the page.
  static constexpr int64_t kScannerForPage = 1;

  static std::shared_ptr<WebAppPageScanner> create(std::weak_ptr<WebAppViewController> host);
  WebAppPageScanner(Passkey, std::weak_ptr<WebAppViewController> host);

  // The scanner's options for a page's command: the web-page mode, the buttons the
  // page's "config" leaves out and its "manualInputTitle" (the home page's scanner
  // opens for its page with the same).
  static Json pageScanArguments(const Json& userInfo);
  // The same as the scanner's request (BookScanRequest::fromJson in the page mode).
  static BookScanRequest pageScanRequest(const Json& userInfo);
  void showScannerWithUserInfor(const Json& userInfo);
  int64_t scannerShowType() const { return scannerShowType_; }

  // ScanResultDelegate
  bool answersScanOrInputCodeComplete() const override { return true; }
  void scanOrInputCodeComplete(const std::string& code) override;
  void scanEventBeCanceledByUser() override;
  void showInternetErrorMsg() override;

 private:
  std::weak_ptr<WebAppViewController> host_;
  int64_t scannerShowType_ = 0;
};
