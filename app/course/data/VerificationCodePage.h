#pragma once

#include <memory>

// The opener of a captcha page; both operations optional.
class VerificationCodeGoBackDelegate {
 public:
  virtual ~VerificationCodeGoBackDelegate() = default;
  // The user left without a passed check.
  virtual void VerificationCodeGoBackBtnPressed() {}
  // The service accepted the code.
  virtual void VerificationCodeSuccessGoBack() {}
};

// What a captcha page made by name ("VerificationCodeViewController") offers an
// opener of another subsystem, which holds it without its class.
class VerificationCodePage {
 public:
  virtual ~VerificationCodePage() = default;
  virtual void setGoBackDelegate(std::weak_ptr<VerificationCodeGoBackDelegate> delegate) = 0;
};
