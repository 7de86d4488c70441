/*
 * Checks reading and writing of WAV and AIFF, conversion between WAV and AMR files, and
 * resampling. Inputs are mostly tones generated in memory. Where a path is lossless the samples
 * must come back equal, and where AMR coding changes them the tests compare correlation and
 * loudness instead. Much of the broken input is one good file with a few bytes patched or its end
 * cut off, which ties a failure to that one field. The AMR conversions take paths rather than
 * bytes, so their tests write the input file first and read the result back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/core/PrivateFile.h"
#include "platform/media/AiffFile.h"
#include "platform/media/AmrCodec.h"
#include "platform/media/AmrConversion.h"
#include "platform/media/AudioFileReader.h"
#include "platform/media/AudioResampler.h"
#include "platform/media/WavFile.h"
#include "tests/support/AudioTest.h"

namespace audio_files_test {

std::string text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The best normalised correlation of b against a, for delays of b up to maxLag.
double bestCorrelation(const std::vector<int16_t>& a, const std::vector<int16_t>& b, size_t maxLag) {
  // Starting at 0 means that empty input, silence and purely negative correlations all give 0.
  double best = 0;
  for (size_t lag = 0; lag <= maxLag; ++lag) {
    // The sums restart for each lag and cover only the overlapping samples, so a shorter overlap
    // does not lower the score. If b is a delayed by 3 samples, lag 3 compares equal values and
    // scores 1.
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i + lag < b.size() && i < a.size(); ++i) {
      ab += double(a[i]) * b[i + lag], aa += double(a[i]) * a[i], bb += double(b[i + lag]) * b[i + lag];
    }
    // Dividing by both energies takes loudness out: for b = 2a the result is 2aa / sqrt(aa * 4aa)
    // = 1. A level change must therefore be checked separately, with rms. An overlap that is all
    // zeros on one side is skipped, as it would divide by zero.
    if (aa > 0 && bb > 0) best = std::max(best, ab / std::sqrt(aa * bb));
  }
  return best;
}

// Root mean square: {3, -3} gives sqrt(18 / 2) = 3. The sum is kept in double because two squares
// of -32768 already exceed a 32-bit int. An empty vector gives 0 instead of 0 / 0.
double rms(const std::vector<int16_t>& s) {
  double sum = 0;
  for (int16_t v : s) sum += double(v) * v;
  return s.empty() ? 0 : std::sqrt(sum / double(s.size()));
}

}  // namespace audio_files_test

TEST(WavFile, HeaderAndRoundTrip) {
  const PcmAudio tone = audio_test::tone(11025, 2, 0.5, 1000);
  const std::string bytes = audio_files_test::text(WavFile::encode(tone));
  // The header is 12 bytes of RIFF and WAVE, 24 of format chunk and 8 of data chunk head, 44 in
  // all. Each 16-bit sample adds 2 bytes. The offsets patched in the tests below rely on this
  // layout.
  ASSERT_EQ(bytes.size(), 44u + tone.samples.size() * 2);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(bytes.substr(36, 4), "data");
  const std::optional<PcmAudio> back = WavFile::decode(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->sampleRate, 11025);
  EXPECT_EQ(back->channels, 2);
  EXPECT_EQ(back->samples, tone.samples);
  EXPECT_EQ(AudioFileReader::sniff(bytes), AudioFileType::Wav);
}

TEST(WavFile, WiderAndNarrowerSamplesBecome16Bits) {
  // One frame, two channels: 8-bit (unsigned) and 24-bit samples.
  std::string eight = audio_files_test::text(WavFile::header(8000, 2, 8, 2));
  // 8-bit samples have their middle at 128: (0 - 128) * 256 = -32768 and (255 - 128) * 256 =
  // 32512. The top value is thus not stretched to 32767.
  eight += char(0x00), eight += char(0xFF);
  const std::optional<PcmAudio> a = WavFile::decode(eight);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->samples, (std::vector<int16_t>{-32768, 127 * 256}));

  std::string wide = audio_files_test::text(WavFile::header(8000, 1, 24, 6));
  // Samples are little-endian, so 00 34 12 is 0x123400 and its upper 16 bits are 0x1234. The
  // length 6 is needed because the literal starts with a zero byte and would otherwise give an
  // empty string. The dropped low bytes are zero here, so no rounding is tested.
  wide += std::string("\x00\x34\x12\x00\x00\x80", 6);  // 0x123400 and -0x800000
  const std::optional<PcmAudio> b = WavFile::decode(wide);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->samples, (std::vector<int16_t>{0x1234, -32768}));
}

TEST(WavFile, BrokenFilesAreErrors) {
  const std::string good = audio_files_test::text(WavFile::encode(audio_test::tone(8000, 1, 0.01, 440)));
  // Overwrites bytes without moving the rest, so every later offset stays valid. The replaced
  // length is with.size(), which is why values holding zero bytes are built with an explicit
  // length.
  auto patched = [&](size_t at, std::string with) { std::string s = good; s.replace(at, with.size(), with); return s; };
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"not RIFF", patched(0, "RIFX")},
      {"no WAVE", patched(8, "AVI ")},
      {"compressed", patched(20, std::string("\x11\x00", 2))},
      {"no channels", patched(22, std::string("\x00\x00", 2))},
      {"rate zero", patched(24, std::string(4, '\0'))},
      {"block align wrong", patched(32, std::string("\x07\x00", 2))},
      {"12-bit samples", patched(34, std::string("\x0C\x00", 2))},
      {"format chunk longer than the file", patched(16, std::string("\xFF\xFF\xFF\x7F", 4))},
      {"header only, cut", good.substr(0, 30)},
      {"data without format", "RIFF\x10\x00\x00\x00WAVEdata\x04\x00\x00\x00\x01\x02\x03\x04"},
  };
  for (const auto& c : cases) {
    // Declared inside the loop so that a message from an earlier case cannot satisfy the check for
    // this one.
    std::string error;
    EXPECT_FALSE(WavFile::decode(c.bytes, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

TEST(WavFile, DataChunkClaimingMoreThanThereIsGivesTheWholeFrames) {
  // As a recording cut off before its header was fixed: sizes say more (or nothing).
  std::string bytes = audio_files_test::text(WavFile::encode(audio_test::tone(8000, 2, 0.01, 440)));
  // Offset 40 is the size field of the data chunk. The real data is 0.01 s * 8000 = 80 frames of 4
  // bytes, 320 bytes; with the two added below it is 322, and 322 / 4 leaves 80 whole frames.
  bytes.replace(40, 4, std::string("\xFF\xFF\xFF\xFF", 4));
  bytes += "xy";  // half a frame
  const std::optional<PcmAudio> audio = WavFile::decode(bytes);
  ASSERT_TRUE(audio);
  EXPECT_EQ(audio->frameCount(), 80u);
}

TEST(AiffFile, ReadsBigAndLittleEndianSamples) {
  const PcmAudio tone = audio_test::tone(22050, 2, 0.1, 500);
  // Both byte orders must give the same samples. Reading one in the other's order would turn
  // 0x0102 into 0x0201.
  for (bool sowt : {false, true}) {
    const std::string bytes = audio_test::aiff(tone, sowt);
    EXPECT_EQ(AudioFileReader::sniff(bytes), AudioFileType::Aiff);
    const std::optional<PcmAudio> audio = AudioFileReader::decode(bytes);
    ASSERT_TRUE(audio) << sowt;
    EXPECT_EQ(audio->sampleRate, 22050);
    EXPECT_EQ(audio->channels, 2);
    EXPECT_EQ(audio->samples, tone.samples);
  }
}

TEST(AiffFile, BrokenFilesAreErrors) {
  const std::string good = audio_test::aiff(audio_test::tone(8000, 1, 0.01, 440));
  std::string hugeOffset = good;
  // The 4-byte id and 4-byte size are followed by the big-endian offset of the first sample, hence
  // + 8. This value points far past the end of the file.
  hugeOffset.replace(good.find("SSND") + 8, 4, std::string("\x7F\xFF\xFF\xFF", 4));
  std::string noCommon = good;
  noCommon.replace(good.find("COMM"), 4, "XXXX");
  std::string zeroChannels = good;
  // The channel count is the first field of the COMM chunk, two bytes long.
  zeroChannels.replace(good.find("COMM") + 8, 2, std::string(2, '\0'));
  for (const std::string& bytes : {hugeOffset, noCommon, zeroChannels, good.substr(0, 30)}) {
    EXPECT_FALSE(AiffFile::decode(bytes));
  }
}

class AmrConversionTest : public AudioTest {};

TEST_F(AmrConversionTest, WavToAmrAndBack) {
  // 3.2 s as the voice recorder writes it: 11,025 Hz, two channels.
  const PcmAudio input = audio_test::tone(11025, 2, 3.2, 440, -10);
  const std::string wav = pathFor("voice.wav"), amr = pathFor("voice.amr"), back = pathFor("back.wav");
  ASSERT_TRUE(audio_test::writeWav(wav, input));

  const AmrConversionResult encoded = AmrConversion::wavToAmr(wav, amr);
  ASSERT_TRUE(encoded.succeeded) << encoded.error;
  EXPECT_DOUBLE_EQ(encoded.duration, 3.2);
  // The whole-second figure drops the fraction of 3.2. This length does not tell rounding down
  // from rounding to nearest.
  EXPECT_EQ(encoded.durationSeconds, 3);
  const std::string amrBytes = PrivateFile::read(amr).value_or("");
  EXPECT_EQ(amrBytes.substr(0, 6), "#!AMR\n");
  // An AMR frame lasts 20 ms, so 3.2 / 0.02 = 160 frames. Each takes one header byte plus 244 bits
  // padded to 31 bytes, which makes 6 + 160 * 32 = 5126 bytes with the magic.
  EXPECT_EQ(AmrCodec::countFrames(amrBytes), 160u);
  EXPECT_EQ(amrBytes.size(), 6u + 160 * 32);  // 12.2 kbit/s frames

  const AmrConversionResult decoded = AmrConversion::amrToWav(amr, back);
  ASSERT_TRUE(decoded.succeeded) << decoded.error;
  EXPECT_EQ(decoded.durationSeconds, 3);
  const PcmAudio output = audio_test::readWav(back);
  EXPECT_EQ(output.sampleRate, 8000);
  EXPECT_EQ(output.channels, 1);
  // Each frame decodes to 160 samples at 8000 Hz: 160 * 160 = 25600.
  EXPECT_EQ(output.frameCount(), 25600u);

  // Close to the input: the same tone at about the same level, a few ms late.
  const PcmAudio reference = AudioResampler::convert(input, 8000, 1);
  // The codec delays its output, so lags up to 400 samples, 50 ms at 8000 Hz, are tried. Comparing
  // at lag 0 alone could score a good result low.
  EXPECT_GT(audio_files_test::bestCorrelation(reference.samples, output.samples, 400), 0.9);
  const double levelChange = 20 * std::log10(audio_files_test::rms(output.samples) / audio_files_test::rms(reference.samples));
  // Correlation ignores loudness, so the level has its own check: 2 dB allows a ratio of about
  // 0.79 to 1.26.
  EXPECT_NEAR(levelChange, 0.0, 2.0);
}

TEST_F(AmrConversionTest, BrokenFilesFailWithoutWriting) {
  // One whole frame after the magic. Bits 3 to 6 of the header byte hold the frame type: 0x3C
  // gives 7, the 12.2 kbit/s mode with 31 bytes after the header, while 0x4C in the table gives 9.
  const std::string amr = std::string(AmrCodec::kMagic) + std::string("\x3C", 1) + std::string(31, '\x55');
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"no magic", "#!AMR-WB\n" + amr.substr(6)},
      {"cut frame", amr.substr(0, amr.size() - 1)},
      {"reserved frame type", std::string(AmrCodec::kMagic) + std::string("\x4C", 1) + std::string(31, '\x55')},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    const std::string from = pathFor("broken.amr"), to = pathFor("broken.wav");
    ASSERT_TRUE(PrivateFile::writeAtomically(from, c.bytes));
    const AmrConversionResult result = AmrConversion::amrToWav(from, to);
    EXPECT_FALSE(result.succeeded) << c.name;
    EXPECT_FALSE(result.error.empty()) << c.name;
    EXPECT_FALSE(PrivateFile::read(to)) << c.name;
  }
  // Header only: an AMR file of no frames is valid and empty.
  EXPECT_EQ(AmrCodec::countFrames(AmrCodec::kMagic), 0u);
  // A WAV that is not one converts to nothing.
  ASSERT_TRUE(PrivateFile::writeAtomically(pathFor("not.wav"), "RIFF...."));
  EXPECT_FALSE(AmrConversion::wavToAmr(pathFor("not.wav"), pathFor("not.amr")).succeeded);
  EXPECT_FALSE(AmrConversion::wavToAmr(pathFor("missing.wav"), pathFor("missing.amr")).succeeded);
}

TEST(AudioResampler, ChannelsAndRate) {
  PcmAudio stereo;
  stereo.sampleRate = 16000;
  stereo.channels = 2;
  stereo.samples = {100, 300, -50, 50};
  // Mixing down averages each frame: (100 + 300) / 2 = 200 and (-50 + 50) / 2 = 0. Going back to
  // two channels copies the mono value into both.
  EXPECT_EQ(AudioResampler::withChannels(stereo, 1).samples, (std::vector<int16_t>{200, 0}));
  PcmAudio mono = AudioResampler::withChannels(stereo, 1);
  EXPECT_EQ(AudioResampler::withChannels(mono, 2).samples, (std::vector<int16_t>{200, 200, 0, 0}));
  const PcmAudio converted = AudioResampler::convert(audio_test::tone(44100, 2, 1.0, 1000), 8000, 1);
  EXPECT_EQ(converted.sampleRate, 8000);
  // 44100 frames * 8000 / 44100 = 8000: the duration stays one second and the frame count follows
  // the rate.
  EXPECT_EQ(converted.frameCount(), 8000u);
}
