/*
 * Mixes the channels first and converts the rate afterwards, so soxr already runs on the final
 * channel count. Both steps build a new sound and keep no state between calls. The whole sound
 * passes through soxr in one call, not block by block.
 */
#include "platform/media/AudioResampler.h"

#include <soxr.h>

#include <cmath>

PcmAudio AudioResampler::withChannels(const PcmAudio& audio, int channels) {
  // A count below 1, on either side, also returns the sound as it came.
  if (audio.channels == channels || audio.channels < 1 || channels < 1) return audio;
  const size_t frames = audio.frameCount();
  const auto from = static_cast<size_t>(audio.channels), to = static_cast<size_t>(channels);
  PcmAudio out;
  out.sampleRate = audio.sampleRate;
  out.channels = channels;
  out.samples.resize(frames * to);
  for (size_t f = 0; f < frames; ++f) {
    const int16_t* in = audio.samples.data() + f * from;
    int16_t* dst = out.samples.data() + f * to;
    if (to == 1) {
      int64_t sum = 0;
      for (size_t c = 0; c < from; ++c) sum += in[c];
      // The division truncates toward zero: 3 and -4 average to 0.
      dst[0] = static_cast<int16_t>(sum / static_cast<int64_t>(from));
    } else {
      // Two channels to four gives 0, 1, 0, 1; three to two drops the third.
      for (size_t c = 0; c < to; ++c) dst[c] = in[from == 1 ? 0 : c % from];
    }
  }
  return out;
}

PcmAudio AudioResampler::convert(const PcmAudio& audio, int sampleRate, int channels) {
  PcmAudio mixed = withChannels(audio, channels);
  if (mixed.sampleRate == sampleRate || mixed.sampleRate <= 0 || sampleRate <= 0 || mixed.samples.empty()) {
    mixed.sampleRate = sampleRate;
    return mixed;
  }
  const size_t inFrames = mixed.frameCount();
  // 441 frames at 44100 Hz become 160 at 16000 Hz.
  const auto outFrames = static_cast<size_t>(std::llround(static_cast<double>(inFrames) * sampleRate / mixed.sampleRate));
  PcmAudio out;
  out.sampleRate = sampleRate;
  out.channels = mixed.channels;
  out.samples.resize(outFrames * static_cast<size_t>(out.channels));
  soxr_io_spec_t io = soxr_io_spec(SOXR_INT16_I, SOXR_INT16_I);
  io.flags |= SOXR_NO_DITHER;
  const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
  size_t produced = 0;
  const soxr_error_t failed = soxr_oneshot(mixed.sampleRate, sampleRate, static_cast<unsigned>(out.channels),
                                           mixed.samples.data(), inFrames, nullptr, out.samples.data(), outFrames,
                                           &produced, &io, &quality, nullptr);
  // The buffer shrinks to the frames soxr wrote; a failure leaves an empty sound in the new
  // format.
  if (failed) produced = 0;
  out.samples.resize(produced * static_cast<size_t>(out.channels));
  return out;
}
