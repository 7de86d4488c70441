#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Json.h"

// The push kit's calls, as the application makes them at start and when the
// platform hands it a device token or a notification. Main thread only; every
// callback runs on the main thread, after the call has returned.
//
// startApp takes the access id and key (settings of the client) and, unless the
// application has its own, installs the device token source and, on a desktop,
// the banner presenter. The re-register hook runs on the next turn of the main
// loop once the kit is started and the hook is set, and again whenever the
// gateway no longer knows the device. registerDevice turns the platform's token
// into its text (lower-case hexadecimal), registers it at the gateway, once per
// token, and then keeps a receiver polling the gateway, whose payloads reach
// UIApplication::receiveRemoteNotification. unRegisterDevice withdraws the token
// from the gateway and stops the receiver: nothing arrives after it, and
// isUnRegisterStatus answers true until the next registerDevice.
class XGPush {
 public:
  using Callback = std::function<void()>;

  static void startApp(uint32_t accessId, const std::string& accessKey);
  static bool isStarted();
  static void initForReregister(std::function<void()> hook);
  static bool isUnRegisterStatus();

  // Reports the launch to the gateway with the id of the message it was opened
  // from ("xg"/"msgid" of the launch options' remote notification).
  static void handleLaunching(const Json& launchOptions, Callback success = {}, Callback error = {});
  // The token's text, or "" (and the error callback) for an empty token or before
  // startApp.
  static std::string registerDevice(const std::vector<uint8_t>& deviceToken, Callback success = {},
                                    Callback error = {});
  static void unRegisterDevice(Callback success = {}, Callback error = {});
  // Acknowledges a payload the application received.
  static void handleReceiveNotification(const Json& payload, Callback success = {}, Callback error = {});

  // The registered token's text ("" when none).
  static std::string deviceTokenText();
  // Tests: stops the receiver and forgets everything.
  static void reset();

  static constexpr int kDefaultPollSeconds = 30;
};
