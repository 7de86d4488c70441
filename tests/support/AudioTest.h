#pragma once

#include <memory>
#include <string>

#include "platform/media/FileAudioDevice.h"
#include "platform/media/PcmAudio.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/VirtualClockTest.h"

// Sound for tests: a sine tone or silence, and WAV files of them.
namespace audio_test {

// `seconds` of a sine at `frequency` Hz whose peak is `decibels` below full scale,
// the same on every channel; frequency 0 gives silence.
PcmAudio tone(int sampleRate, int channels, double seconds, double frequency, double decibels = -6.0);
// Writes the sound as a 16-bit WAV file.
bool writeWav(const std::string& path, const PcmAudio& audio);
// An AIFF file of 16-bit big-endian samples, or an AIFF-C of little-endian ones
// ("sowt"); the rate is a whole number.
std::string aiff(const PcmAudio& audio, bool littleEndianAifc = false);
// A WAV file read back; an empty sound when it cannot be read.
PcmAudio readWav(const std::string& path);

}  // namespace audio_test

// A test on the virtual clock in a scratch app home, with a FileAudioDevice as the
// process's sound device (its output files in the home's tmp folder), a fresh
// audio session and the permission to record granted. All put back afterwards.
class AudioTest : public VirtualClockTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A file in the scratch home's tmp folder.
  std::string pathFor(const std::string& name) const;
  // Writes `audio` as a WAV and makes it the microphone.
  void useMicrophone(const PcmAudio& audio);

  FileAudioDevice& device() { return *device_; }

 private:
  std::unique_ptr<ScratchAppHome> home_;
  std::shared_ptr<FileAudioDevice> device_;
};
