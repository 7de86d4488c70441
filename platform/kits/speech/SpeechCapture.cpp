#include "platform/kits/speech/SpeechCapture.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/media/AVAudioSession.h"
#include "platform/media/AudioDevice.h"

SpeechCapture::~SpeechCapture() { stop(); }

bool SpeechCapture::start(int sampleRate, Frames frames, std::string* error) {
  stop();
  AVAudioSession& session = AVAudioSession::sharedInstance();
  if (!session.answerRecordPermissionRequest()) {
    if (error) *error = "recording is not permitted";
    return false;
  }
  previousCategory_ = session.category();
  session.setCategory(AVAudioSessionCategoryPlayAndRecord);
  session.setActive(true);
  std::shared_ptr<AudioDevice> device = AudioDevice::current();
  stream_ = device ? device->openCapture({sampleRate, 1}, error) : nullptr;
  if (!stream_) {
    session.setCategory(previousCategory_);
    return false;
  }
  frames_ = std::move(frames);
  sampleRate_ = sampleRate;
  startTime_ = Clock::nowSeconds();
  taken_ = 0;
  generation_ = std::make_shared<int>(0);
  std::weak_ptr<int> generation = generation_;
  tickToken_ = RunLoop::main().performAfter(
      kTickInterval, [this, generation] {
        if (!generation.expired()) tick();
      },
      NSRunLoopCommonModes);
  return true;
}

void SpeechCapture::tick() {
  const auto due = static_cast<uint64_t>(std::llround((Clock::nowSeconds() - startTime_) * sampleRate_));
  std::weak_ptr<int> generation = generation_;
  while (taken_ < due && stream_) {
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(due - taken_, 4096));
    buffer_.resize(wanted);
    const size_t got = stream_->read(buffer_.data(), wanted);
    if (got == 0) break;
    taken_ += got;
    frames_(buffer_.data(), got);
    if (generation.expired()) return;  // stopped inside `frames`
    if (got < wanted) break;
  }
  tickToken_ = RunLoop::main().performAfter(
      kTickInterval, [this, generation] {
        if (!generation.expired()) tick();
      },
      NSRunLoopCommonModes);
}

void SpeechCapture::stop() {
  if (!stream_) return;
  tickToken_.cancel();
  generation_ = std::make_shared<int>(0);
  stream_.reset();
  AVAudioSession::sharedInstance().setCategory(previousCategory_);
}
