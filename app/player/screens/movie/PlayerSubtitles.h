#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/net/HttpCancelToken.h"

class MPMoviePlayerController;
class SRTSubtitleOverlay;

// The course player's subtitles: the subtitle file of the video's media id is kept
// in the temporary folder; one not there yet is fetched from the address the
// service gives (a captcha demand instead: the captcha page first) before the
// video starts. A stored file of readable text is drawn over the picture. The
// player lends its media id, the captcha page and the next step through a `Host`.
class PlayerSubtitles : public std::enable_shared_from_this<PlayerSubtitles> {
 public:
  struct Host {
    std::function<std::string()> mediaId;
    std::function<bool()> quitting;
    // The subtitles' address demanded a captcha.
    std::function<void(const Json& demand)> captcha;
    // The subtitle step ended; `fetched`: a file came in.
    std::function<void(bool fetched)> done;
  };

  explicit PlayerSubtitles(Host host);
  ~PlayerSubtitles();

  // The subtitle file of a media id in the temporary folder, or "" for an id that
  // is no path component.
  static std::string subtitleFilePath(const std::string& mediaId);
  void loadSubTitlesData();
  void requestDidFinish();
  void requestDidFailed();
  // The subtitles drawn over `player` when the file is there, then `play`; with
  // no file `play` at once.
  void showOver(const std::shared_ptr<MPMoviePlayerController>& player, std::function<void()> play);
  void hideSubtitles();

  const std::unique_ptr<SRTSubtitleOverlay>& overlay() const { return overlay_; }

 private:
  Host host_;
  std::vector<HttpCancelToken> requestArray_;
  std::unique_ptr<SRTSubtitleOverlay> overlay_;
};
