#pragma once

#include <functional>
#include <memory>
#include <string>

class NSTimer;

// The wait of the login screen before another verification code may be asked for:
// 60 seconds from the code's sending, ticking once a second, with the line the
// screen shows when asked too early ("…%lds后再试试吧", the seconds left rounded).
// `ended` runs once the wait is over.
class LoginCodeCountdown {
 public:
  static constexpr double kWaitSeconds = 60;

  explicit LoginCodeCountdown(std::function<void()> ended);
  LoginCodeCountdown(const LoginCodeCountdown&) = delete;
  LoginCodeCountdown& operator=(const LoginCodeCountdown&) = delete;
  ~LoginCodeCountdown();

  // Starts the wait from now (the first tick fixes its end).
  void start();
  // Stops the ticking; `ended` does not run.
  void stop();
  bool running() const { return timer_ != nullptr; }
  const std::string& message() const { return message_; }

 private:
  void tick();

  std::function<void()> ended_;
  bool starting_ = false;
  double end_ = 0;
  std::string message_;
  std::shared_ptr<NSTimer> timer_;
};
