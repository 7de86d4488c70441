/*
 * Reads subtitle cues from an SRT file and shows the one that covers the playback time in a label
 * over the player's view. openSRTFileAtPath reads and parses on a background queue, then replaces
 * cues_ on the main one. showSubtitles adds the label and a repeating timer whose refresh asks the
 * player for its time. Because refresh goes through cues_ afresh on each run, loading and showing
 * may come in either order. The shared alive_ flag lets callbacks that arrive late see that the
 * overlay is gone.
 */
#include "platform/media/player/SRTSubtitleOverlay.h"

#include <fstream>
#include <iterator>
#include <regex>

#include "platform/core/DispatchQueue.h"
#include "platform/core/NSTimer.h"
#include "platform/core/Strings.h"
#include "platform/media/player/MPMoviePlayerController.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIView.h"

namespace {

constexpr double kSubtitleLabelHeight = 44;
constexpr double kSubtitleBottomMargin = 56;  // above a control bar

std::vector<std::string> subtitleLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t from = 0;
  // <= rather than < also yields the piece after a final newline: "a\n" gives "a" and "". Empty
  // text gives one empty line.
  while (from <= text.size()) {
    size_t end = text.find('\n', from);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(from, end - from));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    from = end + 1;
  }
  return lines;
}

// Groups 1 to 4 are the start and 5 to 8 the end, and at() reads four from its first. "00:01:02,5"
// has its fraction padded to "500" and becomes 62.5 s. Text after the end time is ignored; an end
// before the start makes the line no time line.
std::optional<std::pair<double, double>> subtitleTimes(const std::string& line) {
  static const std::regex times(
      R"(^\s*(\d{1,3}):(\d{2}):(\d{2})[,.](\d{1,3})\s*-->\s*(\d{1,3}):(\d{2}):(\d{2})[,.](\d{1,3}))");
  std::smatch m;
  if (!std::regex_search(line, m, times)) return std::nullopt;
  const auto at = [&](int first) {
    std::string millis = m[first + 3].str();
    while (millis.size() < 3) millis += '0';
    return std::stod(m[first].str()) * 3600 + std::stod(m[first + 1].str()) * 60 + std::stod(m[first + 2].str()) +
           std::stod(millis) / 1000;
  };
  const double start = at(1), end = at(5);
  if (end < start) return std::nullopt;
  return std::make_pair(start, end);
}

}  // namespace

SRTSubtitleOverlay::SRTSubtitleOverlay(std::weak_ptr<MPMoviePlayerController> player)
    : player_(std::move(player)), alive_(std::make_shared<bool>(true)) {}

SRTSubtitleOverlay::~SRTSubtitleOverlay() {
  *alive_ = false;
  hideSubtitles();
}

std::optional<std::vector<SRTSubtitleOverlay::Cue>> SRTSubtitleOverlay::parse(std::string_view text) {
  if (!Strings::isValidUtf8(text)) return std::nullopt;
  // A byte order mark would keep the pattern, anchored at the line start, from matching a first
  // line that holds times.
  if (Strings::hasPrefix(text, "\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<Cue> cues;
  const auto lines = subtitleLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto times = subtitleTimes(lines[i]);
    // Cue numbers, blank lines and stray text are skipped here, so numbering is neither needed nor
    // checked.
    if (!times) continue;
    Cue cue{times->first, times->second, {}};
    size_t j = i + 1;
    for (; j < lines.size() && !Strings::trimWhitespace(lines[j]).empty(); ++j) {
      if (!cue.text.empty()) cue.text += '\n';
      cue.text += lines[j];
    }
    cues.push_back(std::move(cue));
    // j is at the blank line or past the end, and the loop's ++i steps over it.
    i = j;
  }
  if (cues.empty()) return std::nullopt;
  return cues;
}

void SRTSubtitleOverlay::openSRTFileAtPath(const std::string& path, Completion completion, Failure failure) {
  std::weak_ptr<bool> alive = alive_;
  DispatchQueue::global(DispatchQueue::Priority::High).async([this, alive, path, completion, failure] {
    std::optional<std::vector<Cue>> cues;
    std::string reason;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      reason = "the subtitle file cannot be read";
    } else {
      std::string text;
      // One byte above the limit is enough to tell a file that is too large without reading all of
      // it.
      text.resize(kMaxFileBytes + 1);
      in.read(text.data(), static_cast<std::streamsize>(text.size()));
      text.resize(static_cast<size_t>(in.gcount()));
      if (text.size() > kMaxFileBytes) {
        reason = "the subtitle file is too large";
      } else if (!(cues = parse(text))) {
        reason = "the file holds no SRT subtitles in UTF-8";
      }
    }
    DispatchQueue::main().async([this, alive, cues = std::move(cues), reason, completion, failure]() mutable {
      auto living = alive.lock();
      // Tested on the main queue before any member is touched, since this may have been destroyed
      // during the read.
      if (!living || !*living) return;
      if (!cues) {
        // A failed load leaves the cues of an earlier one in place.
        if (failure) failure(reason);
        return;
      }
      cues_ = std::move(*cues);
      if (completion) completion();
    });
  });
}

void SRTSubtitleOverlay::showSubtitles() {
  auto player = player_.lock();
  // A running timer means the subtitles are already shown; a second one would be started
  // otherwise.
  if (!player || timer_) return;
  auto view = player->view();
  const CGRect bounds = view->bounds();
  if (!label_) {
    // In a view 400 by 300 the label is at y 300 - 56 - 44 = 200 and 360 wide; the flexible top
    // margin keeps it at that distance from the bottom.
    label_ = std::make_shared<UILabel>(CGRectMake(20, bounds.size.height - kSubtitleBottomMargin - kSubtitleLabelHeight,
                                                  bounds.size.width - 40, kSubtitleLabelHeight));
    label_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    label_->setNumberOfLines(2);
    label_->setTextAlignment(NSTextAlignmentCenter);
    label_->setTextColor(UIColor::whiteColor());
    label_->setShadowColor(UIColor::blackColor());
    label_->setShadowOffset(CGSizeMake(1, 1));
    label_->setFont(UIFont::systemFontOfSize(17));
    label_->setBackgroundColor(UIColor::clearColor());
    label_->setUserInteractionEnabled(false);
  }
  label_->setText(current_);
  label_->setHidden(current_.empty());
  view->addSubview(label_);
  std::weak_ptr<bool> alive = alive_;
  timer_ = NSTimer::scheduledTimerWithTimeInterval(kRefreshSeconds, true, [this, alive](NSTimer&) {
    if (auto living = alive.lock(); living && *living) refresh();
  });
  // Shows the right text at once instead of after the first interval.
  refresh();
}

void SRTSubtitleOverlay::hideSubtitles() {
  if (timer_) timer_->invalidate();
  timer_.reset();
  if (label_) label_->removeFromSuperview();
}

void SRTSubtitleOverlay::refresh() {
  auto player = player_.lock();
  std::string text;
  if (player) {
    const double now = player->currentPlaybackTime();
    for (const Cue& cue : cues_) {
      // The end is exclusive: with cues 1 to 3 and 3 to 5, time 3 shows the second. When cues
      // overlap, the earlier in the file wins.
      if (now >= cue.start && now < cue.end) {
        text = cue.text;
        break;
      }
    }
  }
  // Leaves the label alone while the text stays the same. With the player gone or no cue matching,
  // the text is empty and the label is hidden.
  if (text == current_) return;
  current_ = text;
  if (label_) {
    label_->setText(current_);
    label_->setHidden(current_.empty());
  }
}
