#pragma once

// Registers the cloud disk's screens with the screen makers (at start).
class CloudScreens {
 public:
  static void install();
};
