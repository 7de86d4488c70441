// Turning a minute of recorded voice into an AMR clip, in memory: from the voice
// recorder's WAV (11,025 Hz, two channels, resampled to 8 kHz mono first) and from
// a WAV that is already 8 kHz mono. The "realtime" counter is seconds of sound
// converted per second of work; the aim is above 20.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/media/AmrConversion.h"
#include "platform/media/WavFile.h"

namespace {

constexpr double kSeconds = 60.0;

// Voice-like sound: a few harmonics of a gliding pitch, with syllables and pauses.
std::string voiceWav(int sampleRate, int channels) {
  PcmAudio audio;
  audio.sampleRate = sampleRate;
  audio.channels = channels;
  const auto frames = static_cast<size_t>(kSeconds * sampleRate);
  audio.samples.resize(frames * static_cast<size_t>(channels));
  double phase = 0;
  for (size_t f = 0; f < frames; ++f) {
    const double t = static_cast<double>(f) / sampleRate;
    const double pitch = 140 + 40 * std::sin(2 * std::numbers::pi * 0.7 * t);
    phase += 2 * std::numbers::pi * pitch / sampleRate;
    const double syllable = std::max(0.0, std::sin(2 * std::numbers::pi * 3.0 * t));
    const double v = syllable * (0.5 * std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.2 * std::sin(3 * phase));
    for (int c = 0; c < channels; ++c) {
      audio.samples[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] = static_cast<int16_t>(12000 * v);
    }
  }
  const std::vector<uint8_t> bytes = WavFile::encode(audio);
  return std::string(bytes.begin(), bytes.end());
}

void convert(benchmark::State& state, const std::string& wav) {
  for (auto _ : state) {
    auto amr = AmrConversion::encodeWavToAmr(wav);
    if (!amr) state.SkipWithError("conversion failed");
    benchmark::DoNotOptimize(amr);
  }
  state.counters["realtime"] = benchmark::Counter(kSeconds * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

void BM_WavToAmr_Recorder11025Stereo(benchmark::State& state) {
  static const std::string wav = voiceWav(11025, 2);
  convert(state, wav);
}
BENCHMARK(BM_WavToAmr_Recorder11025Stereo)->Unit(benchmark::kMillisecond);

void BM_WavToAmr_8000Mono(benchmark::State& state) {
  static const std::string wav = voiceWav(8000, 1);
  convert(state, wav);
}
BENCHMARK(BM_WavToAmr_8000Mono)->Unit(benchmark::kMillisecond);

}  // namespace
