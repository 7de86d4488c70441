#include "tests/support/SpokenSpeech.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/media/AudioResampler.h"
#include "platform/media/WavFile.h"
#include "tests/support/AudioTest.h"
#include "tests/support/TestFiles.h"

extern char** environ;

namespace spoken_speech {

std::optional<PcmAudio> speak(const std::string& text, const std::string& voice) {
  char folder[] = "/tmp/qm-espeak-XXXXXX";
  if (!::mkdtemp(folder)) return std::nullopt;
  const std::string path = std::string(folder) + "/speech.wav";
  std::vector<std::string> args = {"espeak-ng", "-v", voice, "-w", path, text};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  std::optional<PcmAudio> sound;
  if (posix_spawnp(&pid, "espeak-ng", nullptr, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      sound = WavFile::decode(test_files::readFile(path));
      if (sound) *sound = AudioResampler::withChannels(*sound, 1);
    }
  }
  ::unlink(path.c_str());
  ::rmdir(folder);
  return sound;
}

PcmAudio withSilence(const PcmAudio& sound, double before, double after) {
  PcmAudio out = audio_test::tone(sound.sampleRate, 1, before, 0);
  out.samples.insert(out.samples.end(), sound.samples.begin(), sound.samples.end());
  const PcmAudio tail = audio_test::tone(sound.sampleRate, 1, after, 0);
  out.samples.insert(out.samples.end(), tail.samples.begin(), tail.samples.end());
  return out;
}

double firstLoudSecond(const PcmAudio& sound, int threshold) {
  for (size_t i = 0; i < sound.samples.size(); ++i) {
    if (std::abs(sound.samples[i]) > threshold) return static_cast<double>(i) / sound.sampleRate;
  }
  return -1;
}

double lastLoudSecond(const PcmAudio& sound, int threshold) {
  for (size_t i = sound.samples.size(); i > 0; --i) {
    if (std::abs(sound.samples[i - 1]) > threshold) return static_cast<double>(i) / sound.sampleRate;
  }
  return -1;
}

}  // namespace spoken_speech
