#pragma once

// The web apps' projector commands: "CLIENT_BEGIN_PROJECTOR" presents the PC list for
// mirroring unless the application's mirroring link is connected;
// "CLIENT_STOP_PROJECTOR" stops the capture and closes a connected link. install()
// sets their entries in WebAppCommandTable (once; every host calls it when it is made).
class WebAppProjectorCommands {
 public:
  static void install();
  static void reinstall();
};
