#include "tests/support/AudioTest.h"

#include <cmath>
#include <numbers>

#include "platform/core/AppHome.h"
#include "platform/core/PrivateFile.h"
#include "platform/media/AVAudioSession.h"
#include "platform/media/WavFile.h"

namespace audio_test {

PcmAudio tone(int sampleRate, int channels, double seconds, double frequency, double decibels) {
  PcmAudio audio;
  audio.sampleRate = sampleRate;
  audio.channels = channels;
  const auto frames = static_cast<size_t>(std::llround(seconds * sampleRate));
  audio.samples.resize(frames * static_cast<size_t>(channels));
  const double amplitude = 32767.0 * std::pow(10.0, decibels / 20.0);
  for (size_t f = 0; f < frames; ++f) {
    const double v = frequency > 0 ? amplitude * std::sin(2 * std::numbers::pi * frequency * static_cast<double>(f) / sampleRate) : 0;
    for (int c = 0; c < channels; ++c) audio.samples[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] = static_cast<int16_t>(std::lround(v));
  }
  return audio;
}

bool writeWav(const std::string& path, const PcmAudio& audio) {
  const std::vector<uint8_t> bytes = WavFile::encode(audio);
  return PrivateFile::writeAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void putBe16(std::string& s, uint32_t v) { s += char(v >> 8), s += char(v); }
void putBe32(std::string& s, uint32_t v) { putBe16(s, v >> 16), putBe16(s, v & 0xFFFF); }

std::string aiff(const PcmAudio& audio, bool littleEndianAifc) {
  std::string comm;
  putBe16(comm, uint32_t(audio.channels));
  putBe32(comm, uint32_t(audio.frameCount()));
  putBe16(comm, 16);
  // 80-bit extended: exponent and a mantissa with its top bit set.
  int exponent = 0;
  uint64_t mantissa = uint64_t(audio.sampleRate);
  while (!(mantissa & (1ull << 63))) mantissa <<= 1, ++exponent;
  putBe16(comm, uint32_t(16383 + 63 - exponent));
  putBe32(comm, uint32_t(mantissa >> 32)), putBe32(comm, uint32_t(mantissa));
  if (littleEndianAifc) comm += "sowt", comm += char(0), comm += char(0);
  std::string ssnd;
  putBe32(ssnd, 0), putBe32(ssnd, 0);
  for (int16_t s : audio.samples) {
    const auto u = static_cast<uint16_t>(s);
    if (littleEndianAifc) ssnd += char(u & 0xFF), ssnd += char(u >> 8);
    else putBe16(ssnd, u);
  }
  std::string body = littleEndianAifc ? "AIFC" : "AIFF";
  body += "COMM", putBe32(body, uint32_t(comm.size())), body += comm;
  body += "SSND", putBe32(body, uint32_t(ssnd.size())), body += ssnd;
  std::string file = "FORM";
  putBe32(file, uint32_t(body.size()));
  return file + body;
}

PcmAudio readWav(const std::string& path) {
  const std::optional<std::string> bytes = PrivateFile::read(path, 1u << 30);
  if (!bytes) return {};
  return WavFile::decode(*bytes).value_or(PcmAudio{});
}

}  // namespace audio_test

void AudioTest::SetUp() {
  VirtualClockTest::SetUp();
  home_ = std::make_unique<ScratchAppHome>("qm-audio");
  ASSERT_TRUE(home_->ok());
  device_ = std::make_shared<FileAudioDevice>(AppHome::tmpPath());
  AudioDevice::setCurrent(device_);
  AVAudioSession::sharedInstance().reset();
  AVAudioSession::sharedInstance().setRecordPermission(AVAudioSessionRecordPermissionGranted);
}

void AudioTest::TearDown() {
  AVAudioSession::sharedInstance().reset();
  AudioDevice::setCurrent(nullptr);
  device_.reset();
  home_.reset();
  VirtualClockTest::TearDown();
}

std::string AudioTest::pathFor(const std::string& name) const { return AppHome::tmpPath() + "/" + name; }

void AudioTest::useMicrophone(const PcmAudio& audio) {
  const std::string path = pathFor("microphone.wav");
  ASSERT_TRUE(audio_test::writeWav(path, audio));
  device_->setMicrophoneFile(path);
}
