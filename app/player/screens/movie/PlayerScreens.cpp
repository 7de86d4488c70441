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
    if (course.video) request.videoListData = {course.video};
    request.hasGetVideoListAlready = true;
    request.videoSource = MoviePlayerRequest::kCourseVideo;
    request.canDownload = false;
    request.course = course.course;
    return std::make_shared<MoviePlayerViewController>(std::move(request));
  });
  ScreenMakers::registerMaker(kVideoDownloadController,
                              [](const Json&) { return std::make_shared<VideoDownloadController>(); });
  // The callers hand over the source's fields, read as the video player reads them.
  ScreenMakers::registerMaker(AudioPlayerViewController::kScreenName, [](const Json& arguments) {
    auto site = MoviePlayerRequest::fromJson(arguments).rssSiteInfo;
    if (!site) site = std::make_shared<rssSiteInfo>();
    auto player = std::make_shared<AudioPlayerViewController>();
    player->setRssSiteInfo(std::move(site));
    return player;
  });
}
