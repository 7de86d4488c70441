/*
 * Fetches the SRT file of a video into the temporary folder and shows it over the picture.
 * loadSubTitlesData asks for the address in the background, starts the download and ends in the
 * host's done or captcha, unless the player is quitting or gone. showOver later finds the file by
 * the same media id, so the path is the only link between the two.
 */
#include "app/player/screen/PlayerSubtitles.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "app/course/data/records/VerificationModel.h"
#include "app/course/data/service/CourseApi.h"
#include "app/player/screen/PlayerCourseReports.h"
#include "platform/core/AppHome.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/SafePath.h"
#include "platform/core/Strings.h"
#include "platform/media/player/MPMoviePlayerController.h"
#include "platform/media/player/SRTSubtitleOverlay.h"
#include "platform/net/HttpDownload.h"

namespace {

constexpr double kCourseSubtitleTimeout = 20;

bool courseFileHasText(const std::string& path) {
  std::error_code ec;
  // On failure file_size gives the largest unsigned value, which would pass as a size above 0, so
  // the error code is checked after it.
  return !path.empty() && std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) > 0 && !ec;
}

bool courseFileIsUtf8(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return !text.empty() && Strings::isValidUtf8(text);
}

}  // namespace

PlayerSubtitles::PlayerSubtitles(Host host) : host_(std::move(host)) {}

PlayerSubtitles::~PlayerSubtitles() {
  // Downloads still under way are cancelled, since nobody is left to hear how they end.
  for (auto& request : requestArray_) request.cancel();
}

std::string PlayerSubtitles::subtitleFilePath(const std::string& mediaId) {
  const auto name = SafePath::component(stringWithFormat("%@.srt", mediaId));
  // An empty id would give the name ".srt", shared by every video without an id, so it is refused
  // like a name SafePath rejects. Callers take the empty path to mean no subtitles.
  if (mediaId.empty() || !name) return "";
  return AppHome::tmpPath() + "/" + *name;
}

void PlayerSubtitles::loadSubTitlesData() {
  const std::string mediaId = host_.mediaId();
  const std::string path = subtitleFilePath(mediaId);
  // done(false) means that nothing new was fetched, not that something failed: a file kept from an
  // earlier load also ends here, and showOver can still use it.
  if (mediaId.empty() || path.empty() || courseFileHasText(path)) {
    host_.done(false);
    return;
  }
  const std::weak_ptr<PlayerSubtitles> weak = weak_from_this();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [mediaId] { return CourseApi::getMovieSubTitleInfo(mediaId); },
      [weak, path](auto answer) {
        auto subtitles = weak.lock();
        if (!subtitles || subtitles->host_.quitting()) return;
        if (auto* captcha = std::get_if<CaptchaDemand>(&answer); captcha && *captcha) {
          subtitles->host_.captcha(PlayerCourseReports::demandOf(**captcha));
          return;
        }
        const auto* address = std::get_if<std::string>(&answer);
        if (!address || address->empty()) {
          subtitles->host_.done(false);
          return;
        }
        HttpRequest request(*address);
        request.setTimeout(kCourseSubtitleTimeout);
        HttpDownload download(request, path);
        download.setAllowsResume(false);
        // Only a whole answer (200) becomes the file; anything else leaves none.
        subtitles->requestArray_.push_back(download.startAsync([weak](HttpResponse response) {
          auto living = weak.lock();
          if (!living) return;
          if (response.succeeded()) {
            living->requestDidFinish();
          } else {
            living->requestDidFailed();
          }
        }));
      });
}

void PlayerSubtitles::requestDidFinish() { host_.done(true); }

void PlayerSubtitles::requestDidFailed() { host_.done(false); }

// Playback must not hang on subtitles: play runs at once when there is no UTF-8 file, and
// otherwise from the overlay's callbacks, whether opening works or fails. Only when this object
// has gone before the file opens is play dropped.
void PlayerSubtitles::showOver(const std::shared_ptr<MPMoviePlayerController>& player, std::function<void()> play) {
  const std::string path = subtitleFilePath(host_.mediaId());
  if (path.empty() || !courseFileIsUtf8(path)) {
    play();
    return;
  }
  // The earlier overlay is hidden before a new one takes its place.
  hideSubtitles();
  overlay_ = std::make_unique<SRTSubtitleOverlay>(player);
  const std::weak_ptr<PlayerSubtitles> weak = weak_from_this();
  overlay_->openSRTFileAtPath(
      path,
      [weak, play] {
        auto subtitles = weak.lock();
        if (!subtitles) return;
        subtitles->overlay_->showSubtitles();
        play();
      },
      [play](const std::string&) { play(); });
}

void PlayerSubtitles::hideSubtitles() {
  if (overlay_) overlay_->hideSubtitles();
}
