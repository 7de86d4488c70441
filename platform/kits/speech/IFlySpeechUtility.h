#pragma once

#include <memory>
#include <string>

// The speech kit's set-up. createUtility takes "name=value" pairs separated by
// commas: "appid" (the speech app id, a setting of the client) and "timeout" (the
// milliseconds a recognition may wait for the service, 15000 when absent).
class IFlySpeechUtility {
 public:
  // Nothing without an app id. A later call replaces the earlier set-up.
  static std::shared_ptr<IFlySpeechUtility> createUtility(const std::string& parameters);
  static std::shared_ptr<IFlySpeechUtility> getUtility();
  static bool destroy();

  const std::string& appId() const { return appId_; }
  double timeoutSeconds() const { return timeoutMs_ / 1000.0; }

  static constexpr double kDefaultTimeoutMs = 15000;

  IFlySpeechUtility(std::string appId, double timeoutMs) : appId_(std::move(appId)), timeoutMs_(timeoutMs) {}

 private:
  std::string appId_;
  double timeoutMs_;
};

// How much the kit writes to its log (nothing at LVL_NONE) and where its log file
// would go.
class IFlySetting {
 public:
  enum Level { LVL_NONE = 0, LVL_LOW = 7, LVL_NORMAL = 15, LVL_DETAIL = 31, LVL_ALL = -1 };
  static void setLogFile(Level level);
  static Level logLevel();
  static void showLogcat(bool show);
  static void setLogFilePath(const std::string& path);
  static std::string logFilePath();
};
