#pragma once

#include <string>
#include <vector>

#include "platform/ui/UIRemoteNotificationService.h"

// The device token of this installation: the SHA-256 of the device's persistent
// identifier and the bundle identifier, so it stays the same on every start of the
// client on one app home and differs between apps and homes. Without a push
// gateway in the settings there is no push service and the request fails.
class PushDeviceTokenSource : public UIRemoteNotificationTokenSource {
 public:
  void requestDeviceToken(Answer answer) override;

  static std::vector<uint8_t> tokenFor(const std::string& deviceIdentifier, const std::string& bundleIdentifier);

  static constexpr int kNoGatewayErrorCode = 3000;
};
