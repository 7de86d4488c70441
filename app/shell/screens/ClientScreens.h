#pragma once

// The screens of every subsystem in the registry of screen makers, each under the
// subsystem that owns it (`ScreenRegistry`), as the client program has them.
class ClientScreens {
 public:
  static void install();
};
