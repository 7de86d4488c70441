/*
 * Turns AIFF and uncompressed AIFF-C bytes into interleaved 16-bit samples. One walk over the
 * chunks collects the format and the place of the sound, in whichever order they come; the limits
 * are checked after it, and only then is memory taken and filled. A sound chunk that runs past the
 * end of the bytes gives the frames that are there, but a common chunk cut short fails.
 */
#include "platform/media/AiffFile.h"

#include <algorithm>
#include <cmath>

#include "platform/media/WavFile.h"
#include "platform/media/internal/AudioBytes.h"

namespace aiff_file {

std::nullopt_t fail(std::string* error, const char* text) {
  if (error) *error = text;
  return std::nullopt;
}

// The 80-bit extended float of the COMM chunk.
double extendedAt(std::string_view d, size_t at) {
  // Sign and exponent take 2 bytes, the mantissa 8 with its integer bit stored, hence the extra 63
  // in the shift. For 44,100 the exponent is 16398 and the mantissa 44100 * 2^48; 16398 - 16383 -
  // 63 = -48 gives 44100 back.
  const uint32_t signAndExponent = audio_bytes::be16(d, at);
  const uint64_t mantissa = (uint64_t(audio_bytes::be32(d, at + 2)) << 32) | audio_bytes::be32(d, at + 6);
  const int exponent = static_cast<int>(signAndExponent & 0x7FFF);
  // Zero, denormals, infinities and NaN all become 0, which decode then refuses as a sample rate.
  if (exponent == 0 || exponent == 0x7FFF) return 0.0;
  const double value = std::ldexp(static_cast<double>(mantissa), exponent - 16383 - 63);
  return (signAndExponent & 0x8000) ? -value : value;
}

}  // namespace aiff_file

std::optional<PcmAudio> AiffFile::decode(std::string_view d, std::string* error) {
  using namespace audio_bytes;
  using aiff_file::fail;
  if (d.size() < 12 || !tagAt(d, 0, "FORM") || !(tagAt(d, 8, "AIFF") || tagAt(d, 8, "AIFC"))) {
    return fail(error, "not an AIFF file");
  }
  const bool compressedForm = tagAt(d, 8, "AIFC");
  int channels = 0, bits = 0;
  uint32_t declaredFrames = 0;
  double rate = 0;
  bool littleEndian = false, haveCommon = false;
  size_t dataOffset = 0, dataBytes = 0;
  size_t at = 12;
  while (at + 8 <= d.size()) {
    const size_t size = be32(d, at + 4);
    const size_t body = at + 8;
    const size_t available = d.size() - body;
    if (tagAt(d, at, "COMM")) {
      // Channels 2, frames 4, bits 2 and rate 10 bytes make 18; AIFF-C adds a 4-byte compression
      // tag.
      if (size > available || size < (compressedForm ? 22u : 18u)) return fail(error, "AIFF common chunk cut off");
      channels = static_cast<int>(be16(d, body));
      declaredFrames = be32(d, body + 2);
      bits = static_cast<int>(be16(d, body + 6));
      rate = aiff_file::extendedAt(d, body + 8);
      if (compressedForm) {
        if (tagAt(d, body + 18, "sowt")) littleEndian = true;
        else if (!tagAt(d, body + 18, "NONE")) return fail(error, "AIFF-C compression unsupported");
      }
      haveCommon = true;
    } else if (tagAt(d, at, "SSND")) {
      if (available < 8) return fail(error, "AIFF sound chunk cut off");
      const size_t offset = be32(d, body);
      const size_t bytes = std::min(size, available);
      // Testing bytes < 8 first keeps the unsigned subtraction from wrapping. The offset counts
      // from behind the chunk's own 8 bytes of offset and block size.
      if (bytes < 8 || offset > bytes - 8) return fail(error, "AIFF sound chunk offset out of range");
      dataOffset = body + 8 + offset;
      dataBytes = bytes - 8 - offset;
    }
    if (size > available) break;
    // Chunks start at even distances: a body of 5 bytes takes up 6.
    at = body + size + (size & 1);
  }
  if (!haveCommon || dataOffset == 0) return fail(error, "AIFF file without common or sound chunk");
  if (channels < 1 || channels > WavFile::kMaxChannels) return fail(error, "AIFF channel count out of range");
  if (!(rate >= 1 && rate <= WavFile::kMaxSampleRate)) return fail(error, "AIFF sample rate out of range");
  if (bits < 1 || bits > 32) return fail(error, "AIFF sample size unsupported");
  const int sampleBytes = (bits + 7) / 8;
  const size_t frameBytes = static_cast<size_t>(sampleBytes * channels);
  // The smaller of the declared and the present frames, so a wrong header cannot cause a read past
  // the data. In 16-bit stereo, 1,003 bytes hold 250 frames and the last 3 bytes are dropped.
  const size_t frames = std::min<size_t>(declaredFrames, dataBytes / frameBytes);
  PcmAudio audio;
  audio.sampleRate = static_cast<int>(std::lround(rate));
  audio.channels = channels;
  audio.samples.resize(frames * static_cast<size_t>(channels));
  for (size_t i = 0; i < audio.samples.size(); ++i) {
    audio.samples[i] = sampleAt(d, dataOffset + i * static_cast<size_t>(sampleBytes), sampleBytes, !littleEndian, false);
  }
  return audio;
}
