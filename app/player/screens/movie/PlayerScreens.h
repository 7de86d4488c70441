#pragma once

#include "app/player/data/records/PlayerScreenRequests.h"

// Registers the player's screens with the screen makers: the video player, the
// audio-book player and the open-class downloads screen.
class PlayerScreens {
 public:
  static constexpr const char* kVideoDownloadController = VideoDownloadRequest::kScreen;
  static void install();
};
