/*
 * Records microphone sound into a WAV file at the pace of the clock. Starting secures permission,
 * the file and the capture stream in that order; a repeating main-loop tick then reads the frames
 * that have fallen due, appends them to the writer and feeds the meter. A recording ends by stop,
 * by its time limit or by a failed write, and all three go through finishLocked. One mutex guards
 * the state; functions ending in Locked expect it held, and delegates are called after it is
 * released.
 */
#include "platform/media/AVAudioRecorder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/media/AVAudioSession.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/WavFileWriter.h"

namespace av_audio_recorder {

// Bounds one read and so the buffer: catching up on 16000 frames takes reads of 4096, 4096, 4096
// and 3712.
constexpr size_t kChunkFrames = 4096;

// Returns the reason for refusing the settings, or nothing when they can be recorded.
std::optional<std::string> unsupported(const AVAudioRecorderSettings& s) {
  if (s.formatID != kAudioFormatLinearPCM) return "only linear PCM is recorded";
  if (s.linearPCMBitDepth != 16) return "only 16-bit samples are recorded";
  if (s.numberOfChannels < 1 || s.numberOfChannels > 2) return "one or two channels are recorded";
  // Written as a negated range so that NaN, which fails every comparison, is refused as well.
  if (!(s.sampleRate >= 8000 && s.sampleRate <= 48000)) return "sample rates from 8,000 to 48,000 Hz are recorded";
  return std::nullopt;
}

}  // namespace av_audio_recorder

std::shared_ptr<AVAudioRecorder> AVAudioRecorder::create(const std::string& path, const AVAudioRecorderSettings& settings,
                                                         AVAudioError* error) {
  // Only the arguments are checked here. The file is not touched until the recorder is prepared or
  // started.
  std::optional<std::string> why = path.empty() ? std::optional<std::string>("no file to record into")
                                                : av_audio_recorder::unsupported(settings);
  if (why) {
    if (error) *error = AVAudioError{AVAudioErrorCode::UnsupportedFormat, *why};
    return nullptr;
  }
  return std::make_shared<AVAudioRecorder>(path, settings);
}

// The rate is rounded to whole hertz once, and the file header, the capture stream and the frame
// count all use that one value.
AVAudioRecorder::AVAudioRecorder(std::string path, const AVAudioRecorderSettings& settings)
    : path_(std::move(path)),
      settings_(settings),
      sampleRate_(static_cast<int>(std::lround(settings.sampleRate))),
      channels_(settings.numberOfChannels),
      meter_(settings.numberOfChannels) {}

AVAudioRecorder::~AVAudioRecorder() {
  tickToken_.cancel();
  limitToken_.cancel();
  // The writer fixes the header of a recording that was never stopped.
}

bool AVAudioRecorder::prepareToRecord() {
  std::lock_guard lock(mutex_);
  return prepareLocked();
}

bool AVAudioRecorder::prepareLocked() {
  // The writer kept from an earlier prepare is used again, so preparing and then recording opens
  // the file once.
  if (writer_) return true;
  // Permission is settled before the file is opened, so a refusal leaves the path untouched.
  if (!AVAudioSession::sharedInstance().answerRecordPermissionRequest()) return false;
  WavFileWriter::OpenFailure failure = WavFileWriter::OpenFailure::None;
  writer_ = WavFileWriter::open(path_, sampleRate_, channels_, &failure);
  if (failure == WavFileWriter::OpenFailure::InUse) Log::warning("another recorder writes " + path_);
  return writer_ != nullptr;
}

bool AVAudioRecorder::record() { return start(std::nullopt); }

bool AVAudioRecorder::recordForDuration(double duration) {
  // Refuses zero, negative and NaN durations, none of which could give a usable limit.
  if (!(duration > 0)) return false;
  return start(duration);
}

bool AVAudioRecorder::start(std::optional<double> limit) {
  std::lock_guard lock(mutex_);
  // Already recording counts as success, but a new limit is ignored: the running recording keeps
  // its own.
  if (recording_) return true;
  if (!prepareLocked()) return false;
  std::string error;
  capture_ = AudioDevice::current()->openCapture(AudioStreamFormat{sampleRate_, channels_}, &error);
  // The writer stays open after this failure, so another attempt goes on with the same file.
  if (!capture_) {
    Log::warning("recording not started: " + error);
    return false;
  }
  recording_ = true;
  // Taken after the device has opened, so the time spent opening it is not counted as sound due.
  startTime_ = Clock::nowSeconds();
  limit_ = limit;
  captured_ = 0;
  meter_.reset();
  scheduleTick();
  // The limit has a timer of its own, so the recording ends on time rather than at the next tick.
  if (limit) {
    std::weak_ptr<AVAudioRecorder> weak = weak_from_this();
    limitToken_ = RunLoop::main().performAt(
        startTime_ + *limit, [weak] { if (auto self = weak.lock()) self->reachLimit(); }, NSRunLoopCommonModes);
  }
  return true;
}

void AVAudioRecorder::scheduleTick() {
  // Weak, so a waiting tick does not keep a released recorder alive.
  std::weak_ptr<AVAudioRecorder> weak = weak_from_this();
  tickToken_ = RunLoop::main().performAfter(
      kTickInterval, [weak] { if (auto self = weak.lock()) self->tick(); }, NSRunLoopCommonModes);
}

void AVAudioRecorder::tick() {
  {
    std::lock_guard lock(mutex_);
    if (!recording_) return;
    if (captureUntilLocked(Clock::nowSeconds())) {
      scheduleTick();
      return;
    }
  }
  // Reached only after a failed write, and outside the block above because failed takes the mutex
  // itself.
  failed();
}

// Brings the file up to the frames due at `now`. Returns false only when the writer fails; a
// device with too little sound is no error, since the shortfall stays due and a later call picks
// it up.
bool AVAudioRecorder::captureUntilLocked(double now) {
  double elapsed = std::max(0.0, now - startTime_);
  // However late the call comes, a limit of 2.5 s at 8000 Hz never yields more than 20000 frames.
  if (limit_) elapsed = std::min(elapsed, *limit_);
  const auto due = static_cast<uint64_t>(std::llround(elapsed * sampleRate_));
  const auto channels = static_cast<size_t>(channels_);
  while (captured_ < due) {
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(due - captured_, av_audio_recorder::kChunkFrames));
    buffer_.resize(wanted * channels);
    const size_t got = capture_->read(buffer_.data(), wanted);
    if (got == 0) break;
    // The meter and the count advance only after the append, so both cover just what the writer
    // accepted.
    if (!writer_->append(buffer_.data(), got)) return false;
    meter_.add(buffer_.data(), got);
    captured_ += got;
    if (got < wanted) break;  // the device has no more yet
  }
  return true;
}

// Shared end of a recording, with the mutex held. It succeeds only if the last capture went well
// and the writer could finish the file; the writer is released either way.
bool AVAudioRecorder::finishLocked(bool captured) {
  recording_ = false;
  tickToken_.cancel();
  limitToken_.cancel();
  capture_.reset();
  const bool written = writer_ && writer_->finish();
  writer_.reset();
  return captured && written;
}

void AVAudioRecorder::stop() {
  bool successfully = false;
  {
    std::lock_guard lock(mutex_);
    if (!recording_) {
      writer_.reset();  // prepared only: the empty file stays, the lock goes
      return;
    }
    // The argument is evaluated first, so the last frames are read while the stream and writer are
    // still open.
    successfully = finishLocked(captureUntilLocked(Clock::nowSeconds()));
  }
  // The posted call holds a strong reference, so the recorder lives until its delegate has been
  // told. Posting also means stop returns to a main-thread caller before the delegate runs.
  std::shared_ptr<AVAudioRecorder> self = weak_from_this().lock();
  if (!self) return;
  RunLoop::main().post(
      [self, successfully] {
        if (auto delegate = self->delegateNow()) delegate->audioRecorderDidFinishRecording(*self, successfully);
      },
      NSRunLoopCommonModes);
}

void AVAudioRecorder::reachLimit() {
  bool successfully = false;
  {
    std::lock_guard lock(mutex_);
    // Guards against a stop that got in first, so the delegate is not told twice.
    if (!recording_ || !limit_) return;
    // Captures up to the limit itself, not the present time, so a late timer adds no extra sound.
    successfully = finishLocked(captureUntilLocked(startTime_ + *limit_));
  }
  if (auto delegate = delegateNow()) delegate->audioRecorderDidFinishRecording(*this, successfully);
}

void AVAudioRecorder::failed() {
  {
    std::lock_guard lock(mutex_);
    // The lock was free between the tick and this point, so another thread may already have ended
    // the recording.
    if (!recording_) return;
    finishLocked(false);
  }
  const AVAudioError error{AVAudioErrorCode::WriteFailed, "cannot write " + path_};
  // The error comes first, then the unsuccessful finish. The delegate is looked up for each call,
  // since the first may change it.
  if (auto delegate = delegateNow()) delegate->audioRecorderEncodeErrorDidOccur(*this, error);
  if (auto delegate = delegateNow()) delegate->audioRecorderDidFinishRecording(*this, false);
}

bool AVAudioRecorder::isRecording() const {
  std::lock_guard lock(mutex_);
  return recording_;
}

double AVAudioRecorder::currentTime() const {
  std::lock_guard lock(mutex_);
  if (!recording_) return 0;
  const double elapsed = std::max(0.0, Clock::nowSeconds() - startTime_);
  // Held at the limit, so a limit timer that runs late never shows more time than was asked for.
  return limit_ ? std::min(elapsed, *limit_) : elapsed;
}

void AVAudioRecorder::setDelegate(std::weak_ptr<AVAudioRecorderDelegate> delegate) {
  std::lock_guard lock(mutex_);
  delegate_ = std::move(delegate);
}

std::shared_ptr<AVAudioRecorderDelegate> AVAudioRecorder::delegateNow() const {
  std::lock_guard lock(mutex_);
  return delegate_.lock();
}

bool AVAudioRecorder::meteringEnabled() const {
  std::lock_guard lock(mutex_);
  return metering_;
}

void AVAudioRecorder::setMeteringEnabled(bool enabled) {
  std::lock_guard lock(mutex_);
  // Only switching from off to on clears the meter; setting it on again keeps the levels gathered
  // so far.
  if (enabled && !metering_) meter_.reset();
  metering_ = enabled;
}

void AVAudioRecorder::updateMeters() {
  std::lock_guard lock(mutex_);
  if (!metering_) return;
  // A failed write is reported by the next tick.
  if (recording_) captureUntilLocked(Clock::nowSeconds());
  // Capturing first lets the new reading include sound up to this moment instead of up to the last
  // tick.
  meter_.update();
}

float AVAudioRecorder::averagePowerForChannel(int channel) const {
  std::lock_guard lock(mutex_);
  // With metering off the answer is silence, even though capture goes on feeding the meter.
  return metering_ ? meter_.averagePower(channel) : AudioLevelMeter::kSilence;
}

float AVAudioRecorder::peakPowerForChannel(int channel) const {
  std::lock_guard lock(mutex_);
  return metering_ ? meter_.peakPower(channel) : AudioLevelMeter::kSilence;
}
