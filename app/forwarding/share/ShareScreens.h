#pragma once

// Registers the share accounts' screens with the screen makers: the binding screen
// and the post composer, opened by name.
class ShareScreens {
 public:
  static void install();
};
