// The audio-book player's two waits on the sound-only sample (4 s of AAC): an episode
// switch (a new address, prepare, play) until the sound plays, then a seek to the
// middle until the position is there, then the rest as fast as it goes, through the
// movie player on playbin with the sound written to a file device. The reference is
// gst-launch-1.0 playbin on the same file with sinks that do not wait for the clock,
// its process start included; the aim is at most 1.3. Each runs for three seconds
// after a second's warm-up.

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

namespace {

const std::string kBenchAudio = std::string(QM_BENCH_MEDIA_FIXTURES) + "/sample.m4a";

void AudioEpisode_ours(benchmark::State& state) {
  Clock::useReal();
  const auto sound = std::filesystem::temp_directory_path() / "bench-audio-episode";
  std::filesystem::create_directories(sound);
  AudioDevice::setCurrent(std::make_shared<FileAudioDevice>(sound.string()));
  MPMoviePlayerController::setBackendFactory([](MoviePlayerBackendClient& client) {
    return makeGstMoviePlayerBackend(client, GstMoviePlayerOptions{false});
  });
  auto player = MPMoviePlayerController::create();
  bool finished = false;
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      MPMoviePlayerPlaybackDidFinishNotification, player.get(), [&finished](const NSNotification&) { finished = true; });
  for (auto _ : state) {
    finished = false;
    player->stop();
    player->setContentURL("file://" + kBenchAudio);
    player->prepareToPlay();
    player->play();
    const bool playing = RunLoop::main().runUntil(
        [&] { return finished || (player->playbackState() == MPMoviePlaybackStatePlaying && player->currentPlaybackTime() > 0); },
        60);
    player->setCurrentPlaybackTime(2);
    const bool sought = RunLoop::main().runUntil([&] { return finished || player->currentPlaybackTime() >= 2; }, 60);
    RunLoop::main().runUntil([&] { return finished; }, 60);
    if (!playing || !sought) {
      state.SkipWithError("the sample did not play");
      break;
    }
  }
  NSNotificationCenter::defaultCenter().removeObserver(token);
  player->stop();
  player.reset();
  RunLoop::main().runUntilIdle();
  MPMoviePlayerController::resetBackendFactory();
  AudioDevice::setCurrent(nullptr);
  std::filesystem::remove_all(sound);
}
BENCHMARK(AudioEpisode_ours)
    ->Name("AudioEpisode/ours")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinWarmUpTime(1)
    ->MinTime(3);

void AudioEpisode_reference(benchmark::State& state) {
  for (auto _ : state) {
    if (!runProgram({"gst-launch-1.0", "-q", "playbin", "uri=file://" + kBenchAudio, "audio-sink=fakesink sync=false",
                     "video-sink=fakesink sync=false"})) {
      state.SkipWithError("gst-launch-1.0 failed");
      break;
    }
  }
}
// The same settings as ours, so that the two pair up.
BENCHMARK(AudioEpisode_reference)
    ->Name("AudioEpisode/reference")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinWarmUpTime(1)
    ->MinTime(3);

}  // namespace
