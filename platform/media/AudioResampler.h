#pragma once

#include "platform/media/PcmAudio.h"

// Sound at another sample rate and channel count: channels are averaged down to
// one or copied up from one (otherwise taken in turn), rates converted with soxr
// (high quality, no dither, so equal input gives equal output).
class AudioResampler {
 public:
  static PcmAudio convert(const PcmAudio& audio, int sampleRate, int channels);
  static PcmAudio withChannels(const PcmAudio& audio, int channels);
};
