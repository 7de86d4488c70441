#pragma once

#include <atomic>

// The process-wide flag of the captcha page: true while a page presented by a
// course screen is up, so a second demand opens no second page.
class verificationInfo {
 public:
  static verificationInfo& sharedVerificationInfo();
  bool hidden() const { return hidden_.load(); }
  void setHidden(bool hidden) { hidden_.store(hidden); }

 private:
  verificationInfo() = default;
  std::atomic<bool> hidden_{false};
};
