/*
 * Writes and reads AMR-NB files through the opencore-amrnb library. Encoding cuts the samples into
 * fixed frames and appends each encoded frame to the magic. Decoding walks the bytes twice:
 * countFrames checks every frame and gives the size to allocate, then the second walk decodes with
 * the same steps and needs no bounds checks of its own.
 */
#include "platform/media/AmrCodec.h"

#include <opencore-amrnb/interf_dec.h>
#include <opencore-amrnb/interf_enc.h>

#include <algorithm>
#include <array>
#include <memory>

namespace amr_codec {

// Speech bytes plus the table-of-contents byte, for frame types 0-8 (the eight
// rates and comfort noise) and 15 (no data); 9-14 are reserved.
constexpr std::array<uint8_t, 16> kFrameBytes = {13, 14, 16, 18, 20, 21, 27, 32, 6, 0, 0, 0, 0, 0, 0, 1};

// The library's state is an opaque pointer; these deleters let a unique_ptr<void> release it on
// every way out.
struct EncoderDeleter {
  void operator()(void* state) const { Encoder_Interface_exit(state); }
};
struct DecoderDeleter {
  void operator()(void* state) const { Decoder_Interface_exit(state); }
};

std::nullopt_t fail(std::string* error, const char* text) {
  if (error) *error = text;
  return std::nullopt;
}

}  // namespace amr_codec

size_t AmrCodec::frameBytes(int frameType) {
  return frameType >= 0 && frameType < 16 ? amr_codec::kFrameBytes[static_cast<size_t>(frameType)] : 0;
}

std::vector<uint8_t> AmrCodec::encode(const std::vector<int16_t>& samples) {
  // The 0 turns discontinuous transmission off, so silence is encoded as speech frames too.
  std::unique_ptr<void, amr_codec::EncoderDeleter> encoder(Encoder_Interface_init(0));
  std::vector<uint8_t> out(kMagic.begin(), kMagic.end());
  // Rounded up: 161 samples make 2 frames, and no samples give a file of the magic alone.
  const size_t frames = (samples.size() + kFrameSamples - 1) / kFrameSamples;
  out.reserve(out.size() + frames * 32);
  std::array<short, kFrameSamples> speech{};
  std::array<unsigned char, 64> frame{};
  for (size_t f = 0; f < frames; ++f) {
    const size_t first = f * kFrameSamples;
    const size_t count = std::min(kFrameSamples, samples.size() - first);
    std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(first), count, speech.begin());
    // Clears what the previous frame left behind the samples of a short last one.
    std::fill(speech.begin() + static_cast<std::ptrdiff_t>(count), speech.end(), 0);
    const int written = Encoder_Interface_Encode(encoder.get(), MR122, speech.data(), frame.data(), 0);
    if (written > 0) out.insert(out.end(), frame.begin(), frame.begin() + written);
  }
  return out;
}

std::optional<size_t> AmrCodec::countFrames(std::string_view d, std::string* error) {
  if (d.size() < kMagic.size() || d.substr(0, kMagic.size()) != kMagic) return amr_codec::fail(error, "not an AMR file");
  size_t frames = 0;
  for (size_t at = kMagic.size(); at < d.size(); ++frames) {
    // The frame type sits in bits 3 to 6: 0x3C gives 7, a frame of 32 bytes. Valid types have at
    // least 1 byte, so the walk always advances.
    const size_t bytes = frameBytes((static_cast<uint8_t>(d[at]) >> 3) & 0x0F);
    if (bytes == 0) return amr_codec::fail(error, "AMR frame of a reserved type");
    // Compared with the bytes left, so the step below never passes the end.
    if (bytes > d.size() - at) return amr_codec::fail(error, "AMR frame cut off");
    if (frames == kMaxFrames) return amr_codec::fail(error, "AMR file too long");
    at += bytes;
  }
  return frames;
}

std::optional<PcmAudio> AmrCodec::decode(std::string_view d, std::string* error) {
  const std::optional<size_t> frames = countFrames(d, error);
  if (!frames) return std::nullopt;
  std::unique_ptr<void, amr_codec::DecoderDeleter> decoder(Decoder_Interface_init());
  PcmAudio audio;
  audio.sampleRate = kSampleRate;
  audio.channels = 1;
  audio.samples.resize(*frames * kFrameSamples);
  size_t at = kMagic.size();
  for (size_t f = 0; f < *frames; ++f) {
    const auto* frame = reinterpret_cast<const unsigned char*>(d.data() + at);
    // The decoder carries state from frame to frame, so the frames must go through one decoder in
    // file order.
    Decoder_Interface_Decode(decoder.get(), frame, audio.samples.data() + f * kFrameSamples, 0);
    at += frameBytes((frame[0] >> 3) & 0x0F);
  }
  return audio;
}
