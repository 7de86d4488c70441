#pragma once

// Registers the share screens with the screen makers: the binding screen and the
// post composer by name, the share sheet by its request (ShareSheetRequest).
class ShareScreens {
 public:
  static void install();
};
