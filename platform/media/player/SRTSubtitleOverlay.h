#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class MPMoviePlayerController;
class NSTimer;
class UILabel;

// Subtitles of an SRT file drawn over a movie player's picture. `openSRTFileAtPath`
// reads and parses the file off the main thread and answers on the main thread:
// the completion once the cues are in, the failure (with a reason) for a file that
// cannot be read, is not UTF-8 or holds no cue. `showSubtitles` lays a label along
// the bottom of the player's view and, a few times a second, shows the cue of the
// player's current time, so seeks and rate changes are followed as they happen.
// Main thread only.
class SRTSubtitleOverlay {
 public:
  struct Cue {
    double start = 0;
    double end = 0;
    std::string text;
  };
  using Completion = std::function<void()>;
  using Failure = std::function<void(const std::string& reason)>;

  static constexpr double kRefreshSeconds = 0.1;
  // Larger files are refused unread.
  static constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;

  explicit SRTSubtitleOverlay(std::weak_ptr<MPMoviePlayerController> player);
  ~SRTSubtitleOverlay();
  SRTSubtitleOverlay(const SRTSubtitleOverlay&) = delete;
  SRTSubtitleOverlay& operator=(const SRTSubtitleOverlay&) = delete;

  // The cues of an SRT text in their order, or nothing when the text is not UTF-8
  // or holds no cue (blocks without a valid "HH:MM:SS,mmm --> HH:MM:SS,mmm" line
  // are skipped).
  static std::optional<std::vector<Cue>> parse(std::string_view text);

  void openSRTFileAtPath(const std::string& path, Completion completion, Failure failure);
  void showSubtitles();
  void hideSubtitles();
  // Shows the cue of the player's current time now (the timer calls it).
  void refresh();

  bool isShowing() const { return timer_ != nullptr; }
  const std::vector<Cue>& cues() const { return cues_; }
  // The text on screen ("" between cues).
  const std::string& currentText() const { return current_; }
  const std::shared_ptr<UILabel>& label() const { return label_; }

 private:
  std::weak_ptr<MPMoviePlayerController> player_;
  std::vector<Cue> cues_;
  std::string current_;
  std::shared_ptr<UILabel> label_;
  std::shared_ptr<NSTimer> timer_;
  std::shared_ptr<bool> alive_;
};
