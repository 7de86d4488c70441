/*
 * Reads and writes integer PCM in RIFF WAVE form. encode() puts 16-bit samples behind the bytes
 * from header(). decode() walks the chunks, has readFormat() check the format into a Layout, notes
 * where the data lies, and only then allocates and converts the samples. The format chunk has to
 * come before the data chunk, because the data cannot be divided into frames without it.
 */
#include "platform/media/WavFile.h"

#include <algorithm>

#include "platform/media/internal/AudioBytes.h"

namespace wav_file {

constexpr uint32_t kFormatPcm = 1;
constexpr uint32_t kFormatExtensible = 0xFFFE;

// Answers false so that a check can report and leave in one statement; a null error just drops the
// text.
bool fail(std::string* error, const char* text) {
  if (error) *error = text;
  return false;
}

// A dataOffset of 0 means no data chunk was found: behind the 12-byte file header and an 8-byte
// chunk header, a body starts at byte 20 or later.
struct Layout {
  int sampleRate = 0, channels = 0, bitsPerSample = 0;
  size_t dataOffset = 0, dataBytes = 0;
};

bool readFormat(std::string_view d, size_t at, size_t size, Layout& layout, std::string* error) {
  using namespace audio_bytes;
  // The caller has checked that the whole chunk is present, so testing its size is enough for the
  // reads below.
  if (size < 16) return fail(error, "WAV format chunk too short");
  uint32_t format = le16(d, at);
  if (format == kFormatExtensible) {
    // The sub-format's first two bytes give the format code.
    if (size < 40) return fail(error, "WAV extensible format chunk too short");
    format = le16(d, at + 24);
  }
  if (format != kFormatPcm) return fail(error, "WAV file is not integer PCM");
  layout.channels = static_cast<int>(le16(d, at + 2));
  layout.sampleRate = static_cast<int>(le32(d, at + 4));
  const uint32_t blockAlign = le16(d, at + 12);
  layout.bitsPerSample = static_cast<int>(le16(d, at + 14));
  if (layout.channels < 1 || layout.channels > WavFile::kMaxChannels) return fail(error, "WAV channel count out of range");
  if (layout.sampleRate < 1 || layout.sampleRate > WavFile::kMaxSampleRate) return fail(error, "WAV sample rate out of range");
  if (layout.bitsPerSample != 8 && layout.bitsPerSample != 16 && layout.bitsPerSample != 24 && layout.bitsPerSample != 32) {
    return fail(error, "WAV sample size unsupported");
  }
  // decode() steps through samples without gaps, so padded blocks are refused: 2 channels of 24
  // bits must give 6.
  if (blockAlign != static_cast<uint32_t>(layout.channels * layout.bitsPerSample / 8)) {
    return fail(error, "WAV block alignment does not match its samples");
  }
  return true;
}

}  // namespace wav_file

std::vector<uint8_t> WavFile::header(int sampleRate, int channels, int bitsPerSample, uint32_t dataBytes) {
  using namespace audio_bytes;
  const uint32_t blockAlign = static_cast<uint32_t>(channels * bitsPerSample / 8);
  std::vector<uint8_t> out;
  out.reserve(kHeaderSize);
  putTag(out, "RIFF");
  // Counts everything after this field, which is 36 more header bytes and the samples: 1000 data
  // bytes give 1036.
  putLe32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  putLe32(out, 16);
  putLe16(out, wav_file::kFormatPcm);
  putLe16(out, static_cast<uint32_t>(channels));
  putLe32(out, static_cast<uint32_t>(sampleRate));
  // Bytes per second: 48000 Hz in 16-bit stereo gives 48000 * 4 = 192000.
  putLe32(out, static_cast<uint32_t>(sampleRate) * blockAlign);
  putLe16(out, blockAlign);
  putLe16(out, static_cast<uint32_t>(bitsPerSample));
  putTag(out, "data");
  putLe32(out, dataBytes);
  return out;
}

std::vector<uint8_t> WavFile::encode(const PcmAudio& audio) {
  // Based on whole frames, so samples of an incomplete last frame are not written.
  const uint32_t dataBytes = static_cast<uint32_t>(audio.frameCount() * static_cast<size_t>(audio.channels) * 2);
  std::vector<uint8_t> out = header(audio.sampleRate, audio.channels, 16, dataBytes);
  out.reserve(kHeaderSize + dataBytes);
  for (size_t i = 0; i < dataBytes / 2; ++i) audio_bytes::putLe16(out, static_cast<uint16_t>(audio.samples[i]));
  return out;
}

std::optional<PcmAudio> WavFile::decode(std::string_view d, std::string* error) {
  using namespace audio_bytes;
  using wav_file::fail;
  if (d.size() < 12 || !tagAt(d, 0, "RIFF") || !tagAt(d, 8, "WAVE")) {
    fail(error, "not a WAV file");
    return std::nullopt;
  }
  wav_file::Layout layout;
  bool haveFormat = false;
  size_t at = 12;
  // A chunk header takes 8 bytes, a tag and a size; fewer left over end the walk, and the
  // subtraction below cannot wrap.
  while (at + 8 <= d.size()) {
    const size_t size = le32(d, at + 4);
    const size_t body = at + 8;
    const size_t available = d.size() - body;
    if (tagAt(d, at, "fmt ")) {
      if (size > available) {
        fail(error, "WAV format chunk cut off");
        return std::nullopt;
      }
      if (!wav_file::readFormat(d, body, size, layout, error)) return std::nullopt;
      haveFormat = true;
    } else if (tagAt(d, at, "data")) {
      if (!haveFormat) {
        fail(error, "WAV data before its format");
        return std::nullopt;
      }
      layout.dataOffset = body;
      layout.dataBytes = std::min(size, available);
      break;
    }
    // A skipped chunk that claims more than the file holds ends the walk; nothing can follow it.
    if (size > available) break;
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  if (!haveFormat || layout.dataOffset == 0) {
    fail(error, "WAV file without format or data");
    return std::nullopt;
  }
  const int sampleBytes = layout.bitsPerSample / 8;
  const size_t frameBytes = static_cast<size_t>(sampleBytes * layout.channels);
  // Rounds down: 10 bytes of 16-bit stereo give 2 frames and leave 2 bytes unread. frameBytes is
  // not zero, as readFormat() accepts at least one channel and 8 bits.
  const size_t frames = layout.dataBytes / frameBytes;
  PcmAudio audio;
  audio.sampleRate = layout.sampleRate;
  audio.channels = layout.channels;
  audio.samples.resize(frames * static_cast<size_t>(layout.channels));
  for (size_t i = 0; i < audio.samples.size(); ++i) {
    // The last argument marks 8-bit samples as unsigned: byte 128 becomes 0 and byte 255 becomes
    // 127 * 256 = 32512.
    audio.samples[i] = sampleAt(d, layout.dataOffset + i * static_cast<size_t>(sampleBytes), sampleBytes, false, true);
  }
  return audio;
}
