#pragma once

#include <functional>

class WiFiTransferCon;

// Registers the Wi-Fi transfer screen with the shell's screen makers under
// "WiFiTransferCon" (the shelf's add button and the action sheet push it by that
// name). While the screen's uploads run, the global shelf's Documents watch holds
// its imports back.
class WiFiTransferScreens {
 public:
  static constexpr const char* kWiFiTransfer = "WiFiTransferCon";
  // `prepare` (when given) sees every screen made before it is shown: where its
  // server listens and where its network facts come from.
  using Prepare = std::function<void(WiFiTransferCon&)>;
  static void install(Prepare prepare = nullptr);
};
