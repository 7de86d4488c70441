#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/Json.h"
#include "platform/kits/push/PushGateway.h"
#include "platform/net/HttpCancelToken.h"

// Long-polls the gateway for one device token on a thread of its own and hands
// every payload to `deliver` (on that thread). A gateway that does not answer is
// asked again after a pause that doubles from 1 s up to a minute; a gateway that no
// longer knows the device ends the polling and calls `lost` (on that thread).
// stop() (and the destructor) ends the thread within milliseconds.
class PushReceiver {
 public:
  using Deliver = std::function<void(const Json& payload)>;
  using Lost = std::function<void()>;

  PushReceiver(PushGateway gateway, std::string deviceToken, int waitSeconds, Deliver deliver, Lost lost);
  ~PushReceiver();
  PushReceiver(const PushReceiver&) = delete;
  PushReceiver& operator=(const PushReceiver&) = delete;

  void stop();
  const std::string& deviceToken() const { return token_; }

  static constexpr double kFirstPauseSeconds = 1;
  static constexpr double kLongestPauseSeconds = 60;

 private:
  void run();
  // False when stopped during the pause.
  bool pause(double seconds);

  PushGateway gateway_;
  std::string token_;
  int waitSeconds_;
  Deliver deliver_;
  Lost lost_;
  HttpCancelToken cancel_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};
