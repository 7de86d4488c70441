#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Json.h"

// Told whether an offer to report download failures may be shown now (the
// bookshelf answers whether it is on screen). Absent answers mean no.
class ExceptionFeedbackCenterDelegate {
 public:
  virtual ~ExceptionFeedbackCenterDelegate() = default;
  virtual std::optional<bool> canDisplayFeedbackUI() { return std::nullopt; }
};

// Watches the bookshelf's download failures and decides when they pile up enough
// to offer a report: three failures within ten minutes, not all within five
// seconds, at most one offer per five minutes, with the shelf on screen.
//
// A failure entry is a dictionary with "bookFVID", "bookName", "bookDownloadUrl"
// (each when not empty), "exceptionTime" (seconds since 2001-01-01 UTC) and
// "exceptionMsg".
// Made with std::make_shared: the offer runs later on the main queue and only
// while the centre still exists.
class ExceptionFeedbackCenter : public std::enable_shared_from_this<ExceptionFeedbackCenter> {
 public:
  virtual ~ExceptionFeedbackCenter() = default;

  static constexpr size_t kWindowSize = 3;
  static constexpr double kBurstSeconds = 5;
  static constexpr double kSpreadSeconds = 600;
  static constexpr double kOfferIntervalSeconds = 300;

  void feedbackBookDownloadExceptionWithBookAndError(const Json& entry);
  // The IPv4 address of the device's main network interface, or nothing.
  static std::optional<std::string> getIPAddress();
  // The offer to the user; this client shows none.
  virtual void notifyUser() {}
  // Builds the report from the last entry and hands it to the feedback screen.
  void displayFeedbackUI(const Json& entries);
  // The answer to an offer: button 1 opens the report; any button empties the window.
  void didDismissWithButtonIndex(int buttonIndex);

  // The report of one failure: "feedbackContent", "feedbackType" 1 and, with a
  // download address, "feedbackInfo".
  static Json feedbackReport(const Json& entry);

  std::weak_ptr<ExceptionFeedbackCenterDelegate> delegate;
  // Opens the feedback screen with a prepared message (set by the shell).
  std::function<void(const Json&)> feedbackPresenter;

  const Json& window() const { return window_; }

 private:
  bool mayOffer(double newestTime);

  double lastOfferTime_ = 0;
  Json window_ = Json::array();
};
