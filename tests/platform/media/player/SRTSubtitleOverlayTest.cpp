// The SRT subtitle overlay over a fake movie on the virtual clock: cues follow the
// player's time through seeks and rates; files that are no UTF-8 SRT fail.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "platform/core/RunLoop.h"
#include "platform/media/player/FakeMoviePlayerBackend.h"
#include "platform/media/player/MPMoviePlayerController.h"
#include "platform/media/player/SRTSubtitleOverlay.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIView.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/VirtualClockTest.h"

namespace {

constexpr const char* kSrtOverlayMovieUrl = "http://127.0.0.1:9/videos/sample.mp4";
// The first block has a byte order mark and CR LF line ends, the others plain LF, and the third
// has no time line. The literal is split after the mark because a hex escape takes every hex digit
// that follows, and would swallow the "1".
constexpr const char* kSrtOverlaySample =
    "\xEF\xBB\xBF" "1\r\n00:00:01,000 --> 00:00:02,500\r\n第一句\r\n\r\n"
    "2\n00:00:03,000 --> 00:00:04,000\n第二句\n两行\n\n"
    "3\nnot a time line\nskipped\n\n"
    "4\n00:00:06,000 --> 00:00:07,000\n第三句\n";

class SRTSubtitleOverlayTest : public VirtualClockTest {
 protected:
  std::string write(const std::string& name, const std::string& text) {
    const std::string path = home.path() + "/" + name;
    // Binary mode keeps the line ends and stray bytes as given. The stream is a temporary, so the
    // file is closed and complete before its path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // Opens the file; "ok" or the failure's reason.
  std::string open(SRTSubtitleOverlay& overlay, const std::string& path) {
    std::string outcome;
    overlay.openSRTFileAtPath(path, [&] { outcome = "ok"; }, [&](const std::string& reason) { outcome = reason; });
    // The outcome comes through a callback that writes to the local string, so the loop runs until
    // it is filled. An empty string means no answer yet, so a failure must give a reason to be
    // noticed.
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return !outcome.empty(); }, 20));
    return outcome;
  }

  ScratchAppHome home{"qm-srt"};
};

TEST_F(SRTSubtitleOverlayTest, ParsesCuesSkippingBlocksWithoutTimes) {
  auto cues = SRTSubtitleOverlay::parse(kSrtOverlaySample);
  ASSERT_TRUE(cues.has_value());
  // Four blocks give three cues, so the indices no longer follow the numbers in the file: index 2
  // holds the block numbered 4.
  ASSERT_EQ(cues->size(), 3u);
  EXPECT_DOUBLE_EQ((*cues)[0].start, 1.0);
  EXPECT_DOUBLE_EQ((*cues)[0].end, 2.5);
  EXPECT_EQ((*cues)[0].text, "第一句");
  EXPECT_EQ((*cues)[1].text, "第二句\n两行");
  EXPECT_EQ((*cues)[2].text, "第三句");
  // In turn: nothing at all, text without times, a cue ending at 4 s though it starts at 5 s, and
  // bytes that never occur in UTF-8. With no usable cue the parser returns no value rather than an
  // empty list.
  for (const char* bad : {"", "hello\nworld\n", "1\n00:00:05,000 --> 00:00:04,000\nbackwards\n", "\xff\xfe" "1\n"})
    EXPECT_FALSE(SRTSubtitleOverlay::parse(bad).has_value()) << bad;
}

TEST_F(SRTSubtitleOverlayTest, ShowsTheCueOfThePlayersTimeThroughSeeksAndRates) {
  // Declared before the movie, so the fakes are in place when the player is created and are
  // destroyed after it.
  FakeMoviePlayerBackends fakes(FakeMovieScript::movie(10));
  auto movie = MPMoviePlayerController::create(kSrtOverlayMovieUrl);
  SRTSubtitleOverlay overlay(movie);
  ASSERT_EQ(open(overlay, write("a.srt", kSrtOverlaySample)), "ok");
  overlay.showSubtitles();
  ASSERT_NE(overlay.label(), nullptr);
  EXPECT_EQ(overlay.label()->superview(), movie->view().get());
  movie->play();
  RunLoop::main().runFor(1.0);  // moving from 0.2 s on: at 0.8 s
  EXPECT_EQ(overlay.currentText(), "");
  EXPECT_TRUE(overlay.label()->isHidden());
  RunLoop::main().runFor(0.5);  // 1.3 s
  EXPECT_EQ(overlay.currentText(), "第一句");
  EXPECT_EQ(overlay.label()->text(), "第一句");
  // Half a second on, the time is at most 6.7 s, still inside the last cue, which runs from 6 to 7
  // s.
  movie->setCurrentPlaybackTime(6.2);
  RunLoop::main().runFor(0.5);
  EXPECT_EQ(overlay.currentText(), "第三句") << "a seek is followed";
  movie->setCurrentPlaybackTime(2.8);
  RunLoop::main().runFor(0.3);
  movie->setCurrentPlaybackRate(2);
  // From 2.8 s, 0.3 s at normal pace and 0.3 s at double pace reach at most 3.7 s, so the cue from
  // 3 to 4 s cannot have ended yet.
  RunLoop::main().runFor(0.3);  // past 3 s sooner at twice the pace
  EXPECT_EQ(overlay.currentText(), "第二句\n两行");
  overlay.hideSubtitles();
  // Hiding takes the label out of the movie's view but keeps the label itself, so it can still be
  // asked for its parent.
  EXPECT_EQ(overlay.label()->superview(), nullptr);
  EXPECT_FALSE(overlay.isShowing());
}

TEST_F(SRTSubtitleOverlayTest, AFileThatIsNoUtf8SrtFailsAndShowsNothing) {
  FakeMoviePlayerBackends fakes(FakeMovieScript::movie(10));
  auto movie = MPMoviePlayerController::create(kSrtOverlayMovieUrl);
  SRTSubtitleOverlay overlay(movie);
  // The times here are well formed, so only the encoding can fail: 0xE9 opens a three-byte
  // sequence in UTF-8, but a line end follows it.
  EXPECT_NE(open(overlay, write("latin1.srt", "1\n00:00:01,000 --> 00:00:02,000\ncaf\xe9\n")), "ok");
  EXPECT_NE(open(overlay, write("plain.srt", "just some words\n")), "ok");
  EXPECT_NE(open(overlay, home.path() + "/missing.srt"), "ok");
  EXPECT_TRUE(overlay.cues().empty());
}

}  // namespace
