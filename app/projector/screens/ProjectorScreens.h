#pragma once

// Registers the projector's screens with ScreenMakers: the PC list (task 0, for the web
// apps' mirroring command) and the presentation remote.
class ProjectorScreens {
 public:
  static void install();
};
