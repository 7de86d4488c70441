/*
 * Ties each player request type to a maker that builds its screen, so a caller needs only the
 * request; install has to run before the first of these requests is made.
 */
#include "app/player/screens/movie/PlayerScreens.h"

#include "app/player/screens/audio/AudioPlayerViewController.h"
#include "app/player/screens/downloads/VideoDownloadController.h"
#include "app/player/screens/movie/MoviePlayerViewController.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/widgets/ScreenMakers.h"

void PlayerScreens::install() {
  ScreenMakers::registerRequest<MoviePlayerRequest>(
      [](const MoviePlayerRequest& request) { return std::make_shared<MoviePlayerViewController>(request); });
  // Chapter study's course video: the list of that one episode, no downloads.
  ScreenMakers::registerRequest<CourseVideoPlayRequest>([](const CourseVideoPlayRequest& course) {
    MoviePlayerRequest request;
    // Without a video the list stays empty, yet it is still flagged as already fetched and the
    // screen is built.
    if (course.video) request.videoListData = {course.video};
    request.hasGetVideoListAlready = true;
    request.videoSource = MoviePlayerRequest::kCourseVideo;
    request.canDownload = false;
    request.course = course.course;
    return std::make_shared<MoviePlayerViewController>(std::move(request));
  });
  ScreenMakers::registerRequest<VideoDownloadRequest>(
      [](const VideoDownloadRequest&) { return std::make_shared<VideoDownloadController>(); });
  ScreenMakers::registerRequest<AudioPlayerRequest>([](const AudioPlayerRequest& request) {
    auto player = std::make_shared<AudioPlayerViewController>();
    // The player gets its own copy of the site. A missing site or a faulty request gives an empty
    // rssSiteInfo instead, so setRssSiteInfo never receives null.
    player->setRssSiteInfo(request.site && !request.faulty ? std::make_shared<rssSiteInfo>(*request.site)
                                                           : std::make_shared<rssSiteInfo>());
    return player;
  });
}
