// The sample 720p MP4 (4 s, H.264 and AAC) played through the movie player as fast
// as it goes: decoded by playbin, every picture the main thread takes drawn into the
// player's view and snapshot, the sound written to a file device. The reference is
// gst-launch-1.0 decoding the same file's pictures alone (filesrc, qtdemux, h264parse,
// avdec_h264, videoconvert, fakesink), its process start included; the aim is at
// most 1.3. A second reference is gst-launch-1.0's playbin playing the file, pictures
// and sound, to fake sinks (which, as ours, do not wait for the clock); the aim is at
// most 1.1. Each runs for three seconds after a second's warm-up.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/RunProgram.h"
#include "platform/core/Clock.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/FileAudioDevice.h"
#include "platform/media/player/MPMoviePlayerController.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewRendering.h"

namespace {

const std::string kBenchMovie = std::string(QM_BENCH_MEDIA_FIXTURES) + "/sample.mp4";

void MoviePlayer_ours(benchmark::State& state) {
  Clock::useReal();
  const auto sound = std::filesystem::temp_directory_path() / "bench-movie-sound";
  std::filesystem::create_directories(sound);
  AudioDevice::setCurrent(std::make_shared<FileAudioDevice>(sound.string()));
  MPMoviePlayerController::setBackendFactory([](MoviePlayerBackendClient& client) {
    return makeGstMoviePlayerBackend(client, GstMoviePlayerOptions{false});
  });
  int drawn = 0;
  for (auto _ : state) {
    auto player = MPMoviePlayerController::create(kBenchMovie);
    player->view()->setFrame(CGRectMake(0, 0, 568, 320));
    auto* picture = static_cast<UIImageView*>(player->view()->subviews().at(0).get());
    bool finished = false;
    auto token = NSNotificationCenter::defaultCenter().addObserverForName(
        MPMoviePlayerPlaybackDidFinishNotification, player.get(), [&finished](const NSNotification&) { finished = true; });
    player->play();
    const UIImage* shown = nullptr;
    RunLoop::main().runUntil(
        [&] {
          if (picture->image().get() != shown) {
            shown = picture->image().get();
            benchmark::DoNotOptimize(UIViewSnapshot(*player->view(), 1));
            ++drawn;
          }
          return finished;
        },
        60);
    NSNotificationCenter::defaultCenter().removeObserver(token);
    player.reset();
    RunLoop::main().runUntilIdle();
  }
  state.counters["frames"] = benchmark::Counter(drawn, benchmark::Counter::kAvgIterations);
  MPMoviePlayerController::resetBackendFactory();
  AudioDevice::setCurrent(nullptr);
  std::filesystem::remove_all(sound);
}
// GStreamer's start in this process (its registry, the plugins) comes once, before the
// measured plays: the warm-up.
BENCHMARK(MoviePlayer_ours)
    ->Name("MoviePlayer/ours")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinWarmUpTime(1)
    ->MinTime(3);

void MoviePlayer_reference(benchmark::State& state) {
  for (auto _ : state) {
    if (!runProgram({"gst-launch-1.0", "-q", "filesrc", "location=" + kBenchMovie, "!", "qtdemux", "!", "h264parse",
                     "!", "avdec_h264", "!", "videoconvert", "!", "fakesink"})) {
      state.SkipWithError("gst-launch-1.0 failed");
      break;
    }
  }
}
// The same settings as ours, so that the two pair up.
BENCHMARK(MoviePlayer_reference)
    ->Name("MoviePlayer/reference")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinWarmUpTime(1)
    ->MinTime(3);

// Ours once more, to pair with playbin.
BENCHMARK(MoviePlayer_ours)
    ->Name("MoviePlayerPlaybin/ours")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinWarmUpTime(1)
    ->MinTime(3);

void MoviePlayerPlaybin_reference(benchmark::State& state) {
  for (auto _ : state) {
    if (!runProgram({"gst-launch-1.0", "-q", "playbin", "uri=file://" + kBenchMovie, "video-sink=fakesink",
                     "audio-sink=fakesink"})) {
      state.SkipWithError("gst-launch-1.0 failed");
      break;
    }
  }
}
BENCHMARK(MoviePlayerPlaybin_reference)
    ->Name("MoviePlayerPlaybin/reference")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinWarmUpTime(1)
    ->MinTime(3);

}  // namespace
