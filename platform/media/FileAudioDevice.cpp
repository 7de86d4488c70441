/*
 * Stands in for sound hardware with files: capture reads from a decoded sound held in memory,
 * output goes straight to a WAV writer. One mutex guards the microphone path and the notes of what
 * was opened and played, so streams may be opened on one thread while another reads the notes. The
 * streams themselves hold their own sound or writer and do not touch the device again.
 */
#include "platform/media/FileAudioDevice.h"

#include <algorithm>

#include "platform/media/AudioFileReader.h"
#include "platform/media/AudioResampler.h"
#include "platform/media/WavFileWriter.h"

namespace file_audio_device {

class FileCapture : public AudioCaptureStream {
 public:
  explicit FileCapture(PcmAudio sound) : sound_(std::move(sound)) {}

  // Always as many frames as asked for: the caller asks for what the clock says.
  size_t read(int16_t* out, size_t maxFrames) override {
    const auto channels = static_cast<size_t>(sound_.channels);
    // position_ counts silence too and can pass the end; the min keeps the unsigned subtraction
    // from wrapping. With 100 frames and reads of 60, the second read finds 40 left, adds 20 of
    // silence and leaves position_ at 120.
    const size_t left = sound_.frameCount() - std::min(position_, sound_.frameCount());
    const size_t fromFile = std::min(left, maxFrames);
    std::copy_n(sound_.samples.begin() + static_cast<std::ptrdiff_t>(position_ * channels), fromFile * channels, out);
    std::fill(out + fromFile * channels, out + maxFrames * channels, int16_t{0});
    position_ += maxFrames;
    return maxFrames;
  }

 private:
  PcmAudio sound_;
  size_t position_ = 0;
};

class FileOutput : public AudioOutputStream {
 public:
  explicit FileOutput(std::unique_ptr<WavFileWriter> writer) : writer_(std::move(writer)) {}
  bool write(const int16_t* frames, size_t frameCount) override { return writer_->append(frames, frameCount); }
  // Frames go to the writer as they arrive, so there is no queue to drop.
  void discardQueued() override {}

 private:
  std::unique_ptr<WavFileWriter> writer_;
};

}  // namespace file_audio_device

FileAudioDevice::FileAudioDevice(std::string outputFolder) : folder_(std::move(outputFolder)) {}

void FileAudioDevice::setMicrophoneFile(const std::string& path) {
  std::lock_guard lock(mutex_);
  microphone_ = path;
}

std::vector<std::string> FileAudioDevice::outputFiles() const {
  std::lock_guard lock(mutex_);
  return outputs_;
}

std::vector<std::string> FileAudioDevice::systemSoundsPlayed() const {
  std::lock_guard lock(mutex_);
  return sounds_;
}

int FileAudioDevice::vibrations() const {
  std::lock_guard lock(mutex_);
  return vibrations_;
}

std::unique_ptr<AudioCaptureStream> FileAudioDevice::openCapture(const AudioStreamFormat& format, std::string* error) {
  std::string path;
  {
    std::lock_guard lock(mutex_);
    // Copied, so decoding runs without the lock; a microphone file set later affects only streams
    // opened after it.
    path = microphone_;
  }
  if (path.empty()) {
    if (error) *error = "no microphone";
    return nullptr;
  }
  std::optional<PcmAudio> sound = AudioFileReader::decodeFile(path, error);
  if (!sound) return nullptr;
  // The whole sound is converted here, so read() only copies frames.
  return std::make_unique<file_audio_device::FileCapture>(
      AudioResampler::convert(*sound, format.sampleRate, format.channels));
}

std::unique_ptr<AudioOutputStream> FileAudioDevice::openOutput(const AudioStreamFormat& format, std::string* error) {
  // Held until the path is noted: the file number comes from the size of outputs_, and two streams
  // opened together would otherwise get the same name.
  std::lock_guard lock(mutex_);
  const std::string path = folder_ + "/output-" + std::to_string(outputs_.size() + 1) + ".wav";
  std::unique_ptr<WavFileWriter> writer = WavFileWriter::open(path, format.sampleRate, format.channels);
  if (!writer) {
    // A failed open is not noted, so the next attempt uses the same number.
    if (error) *error = "cannot write " + path;
    return nullptr;
  }
  outputs_.push_back(path);
  return std::make_unique<file_audio_device::FileOutput>(std::move(writer));
}

// Only the path is kept; the samples are not needed for the note.
void FileAudioDevice::playSystemSound(const std::string& path, const PcmAudio&) {
  std::lock_guard lock(mutex_);
  sounds_.push_back(path);
}

void FileAudioDevice::vibrate() {
  std::lock_guard lock(mutex_);
  ++vibrations_;
}
