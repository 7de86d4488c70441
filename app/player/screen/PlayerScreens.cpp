/*
 * Registers how the player's screens are built: the movie player from its typed request, and the
 * download screen under its key, with the Json argument ignored.
 */
#include "app/player/screen/PlayerScreens.h"

#include "app/player/downloads/VideoDownloadController.h"
#include "app/player/screen/MoviePlayerViewController.h"
#include "app/widgets/ScreenMakers.h"

void PlayerScreens::install() {
  ScreenMakers::registerRequest<MoviePlayerRequest>(
      [](const MoviePlayerRequest& request) { return std::make_shared<MoviePlayerViewController>(request); });
  ScreenMakers::registerMaker(kVideoDownloadController,
                              [](const Json&) { return std::make_shared<VideoDownloadController>(); });
}
