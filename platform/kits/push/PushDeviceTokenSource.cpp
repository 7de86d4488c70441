#include "platform/kits/push/PushDeviceTokenSource.h"

#include <openssl/evp.h>

#include "platform/core/NSBundle.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/VendorKitSettings.h"
#include "platform/system/DeviceIdentifier.h"
#include "platform/ui/NSURLRequest.h"

std::vector<uint8_t> PushDeviceTokenSource::tokenFor(const std::string& deviceIdentifier,
                                                     const std::string& bundleIdentifier) {
  const std::string text = "device-token\n" + deviceIdentifier + "\n" + bundleIdentifier;
  std::vector<uint8_t> digest(EVP_MAX_MD_SIZE);
  unsigned length = 0;
  if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) return {};
  digest.resize(length);
  return digest;
}

void PushDeviceTokenSource::requestDeviceToken(Answer answer) {
  if (VendorKitSettings::text("push", "gatewayURL").empty()) {
    RunLoop::main().post([answer] {
      answer({}, NSError{"NSCocoaErrorDomain", kNoGatewayErrorCode, "no push gateway is configured"});
    });
    return;
  }
  std::vector<uint8_t> token =
      tokenFor(DeviceIdentifier::persistentIdentifier(), NSBundle::mainBundle().bundleIdentifier());
  RunLoop::main().post([answer, token] {
    if (token.empty()) {
      answer({}, NSError{"NSCocoaErrorDomain", kNoGatewayErrorCode, "no device token"});
    } else {
      answer(token, std::nullopt);
    }
  });
}
