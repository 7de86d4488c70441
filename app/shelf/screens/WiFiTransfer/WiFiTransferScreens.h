#pragma once

#include <functional>

class WiFiTransferCon;

// Registers the Wi-Fi transfer screen with the shell's screen makers by its request
// (WiFiTransferRequest; the shelf's add button pushes it). While the screen's
// uploads run, the global shelf's Documents watch holds its imports back.
class WiFiTransferScreens {
 public:
  // `prepare` (when given) sees every screen made before it is shown: where its
  // server listens and where its network facts come from.
  using Prepare = std::function<void(WiFiTransferCon&)>;
  static void install(Prepare prepare = nullptr);
};
