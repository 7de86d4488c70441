#pragma once

#include <optional>
#include <string>

#include "platform/core/Json.h"

// What the command line gives the application's launch: "--launch-options FILE"
// (a JSON object, such as a push payload under
// "UIApplicationLaunchOptionsRemoteNotificationKey") and "--open-url URL" (a URL
// another program hands over; a running client takes it, else it becomes the
// launch URL). Both also take the "--name=value" form.
struct UIApplicationLaunchArguments {
  Json launchOptions = Json::object();
  std::optional<std::string> url;
  // Why the arguments cannot be used; empty when they can.
  std::string error;

  static UIApplicationLaunchArguments parse(int argc, const char* const* argv);
  // The launch options with the URL, when there is one, under the URL key.
  Json launchOptionsWithURL() const;

  static constexpr const char* kLaunchOptionsOption = "--launch-options";
  static constexpr const char* kOpenURLOption = "--open-url";
  static constexpr size_t kMaxLaunchOptionsBytes = 1024 * 1024;
};
