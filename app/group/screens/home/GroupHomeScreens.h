#pragma once

// Registers the screens of the groups home with the screen makers.
class GroupHomeScreens {
 public:
  static void install();
};
