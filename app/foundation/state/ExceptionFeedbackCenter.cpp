#include "app/foundation/state/ExceptionFeedbackCenter.h"

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "platform/core/DispatchQueue.h"
#include "platform/net/NetworkInterfaces.h"

namespace {

constexpr const char* kTimeKey = "exceptionTime";

double timeOf(const Json& entry) {
  const auto time = entry.find(kTimeKey);
  return time != entry.end() && time->is_number() ? time->get<double>() : 0;
}

// A text member, or "(null)" as the report has always written an absent one.
std::string textOrNullMarker(const Json& entry, const char* key) {
  const auto value = entry.find(key);
  return value != entry.end() && value->is_string() ? value->get<std::string>() : std::string("(null)");
}

}  // namespace

void ExceptionFeedbackCenter::feedbackBookDownloadExceptionWithBookAndError(const Json& entry) {
  window_.push_back(entry);
  if (window_.size() != kWindowSize) return;
  const double newest = timeOf(window_.back());
  const double span = newest - timeOf(window_.front());
  if (span > kSpreadSeconds) {
    window_.erase(window_.begin());
    return;
  }
  if (span < kBurstSeconds || !mayOffer(newest)) {
    window_.erase(window_.end() - 1);
    return;
  }
  lastOfferTime_ = newest;
  DispatchQueue::main().async([weak = weak_from_this()] {
    if (auto center = weak.lock()) center->notifyUser();
  });
}

bool ExceptionFeedbackCenter::mayOffer(double newestTime) {
  if (newestTime - lastOfferTime_ <= kOfferIntervalSeconds) return false;
  const auto receiver = delegate.lock();
  return receiver && receiver->canDisplayFeedbackUI().value_or(false);
}

std::optional<std::string> ExceptionFeedbackCenter::getIPAddress() {
  std::string address = NetworkInterfaces::primaryIPv4Address();
  if (address.empty()) return std::nullopt;
  return address;
}

Json ExceptionFeedbackCenter::feedbackReport(const Json& entry) {
  const std::string message = textOrNullMarker(entry, "exceptionMsg");
  Json report = Json::object();
  report["feedbackContent"] = "download book error: title=" + textOrNullMarker(entry, "bookName") +
                              ",fvid=" + textOrNullMarker(entry, "bookFVID") +
                              ",schoolId=" + BaseUserConfigInfo::getppFidString() +
                              ",username=" + BaseUserConfigInfo::getUserUID() +
                              ",ip=" + getIPAddress().value_or("(null)") + ",error=" + message;
  report["feedbackType"] = 1;
  const auto url = entry.find("bookDownloadUrl");
  if (url != entry.end() && url->is_string() && !url->get<std::string>().empty()) {
    report["feedbackInfo"] = "downloadUrl:" + url->get<std::string>() + ",error:" + message;
  }
  return report;
}

void ExceptionFeedbackCenter::displayFeedbackUI(const Json& entries) {
  if (!entries.is_array() || entries.empty()) return;
  const Json report = feedbackReport(entries.back());
  if (feedbackPresenter) feedbackPresenter(report);
}

void ExceptionFeedbackCenter::didDismissWithButtonIndex(int buttonIndex) {
  if (buttonIndex == 1) displayFeedbackUI(Json(window_));
  window_ = Json::array();
}
