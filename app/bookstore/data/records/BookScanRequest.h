#pragma once

#include <memory>
#include <string>

#include "platform/core/Json.h"

// What the book scanner tells its opener. Every call is optional: a mode's result
// goes back to the opener only when the opener answers that call.
class ScanResultDelegate {
 public:
  virtual ~ScanResultDelegate() = default;
  // The scanner closed because the network is unreachable.
  virtual void showInternetErrorMsg() {}
  // The code read or typed in the web-page mode.
  virtual bool answersScanOrInputCodeComplete() const { return false; }
  virtual void scanOrInputCodeComplete(const std::string& code) { (void)code; }
  // The code read in the sign-in mode.
  virtual bool answersScanSignCodeComplete() const { return false; }
  virtual void scanSignCodeComplete(const std::string& code) { (void)code; }
  // The user pressed the cancel button.
  virtual void scanEventBeCanceledByUser() {}
};

// The book scanner (`BookScanController`) as its openers make it: the input
// view's title (empty: the scanner's own), the buttons to leave out, one mode and
// the opener. A page asks for the scanner with JSON ("CLIENT_BARCODE_SCANNER":
// "manualInputTitle" and the buttons to leave out under "config", all optional),
// read by `fromJson`; the opener then sets the page mode and itself as the delegate.
struct BookScanRequest {
  static constexpr const char* kScreen = "BookScanController";

  std::string manualInputTitle;
  bool inputUnable = false;
  bool lightUnable = false;
  bool albumUnable = false;
  bool cancleUnable = false;
  bool isSignInModel = false;
  bool isWebProInModel = false;
  std::weak_ptr<ScanResultDelegate> delegate;

  Json toJson() const;
  static BookScanRequest fromJson(const Json& arguments);
};
