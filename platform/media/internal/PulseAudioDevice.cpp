/*
 * Records and plays 16-bit PCM through PulseAudio's blocking simple API while keeping callers off
 * those blocking calls. A capture thread reads small chunks into a bounded buffer that callers
 * empty, and it is joined on destruction. An output thread takes chunks from a queue it shares
 * with the stream object; it is detached and keeps that state alive itself, so closing returns at
 * once while the remaining sound plays. System sounds open a short-lived stream on a background
 * queue.
 */
#include "platform/media/internal/PulseAudioDevice.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/DispatchQueue.h"
#include "platform/core/Log.h"
#include "platform/media/AVAudioSession.h"

namespace pulse_audio_device {

constexpr const char* kApplicationName = "learning-client";
// At 48000 Hz this is 960 frames. It sets both the server's fragment size and the size of each
// capture read, and so how long closing a capture can wait.
constexpr double kChunkSeconds = 0.02;
constexpr double kMaxBufferedCaptureSeconds = 5.0;

struct SimpleDeleter {
  void operator()(pa_simple* s) const { pa_simple_free(s); }
};
using Simple = std::unique_ptr<pa_simple, SimpleDeleter>;

// The simple API takes no property list; the role reaches the new connection
// through the environment, which libpulse reads as it connects. One open at a
// time, so each gets its own role.
Simple open(pa_stream_direction_t direction, const AudioStreamFormat& format, const std::string& role,
            const char* streamName, std::string* error) {
  // One mutex for the whole process, as the environment variable is shared too; it is held until
  // the connection is made.
  static std::mutex opening;
  std::lock_guard lock(opening);
  ::setenv("PULSE_PROP_media.role", role.c_str(), 1);
  const pa_sample_spec spec{PA_SAMPLE_S16LE, static_cast<uint32_t>(format.sampleRate),
                            static_cast<uint8_t>(format.channels)};
  pa_buffer_attr attr{};
  // All bits set asks the server for its default. The fragment size alone is chosen: 20 ms of
  // 48000 Hz stereo is 960 * 4 = 3840 bytes.
  attr.maxlength = static_cast<uint32_t>(-1);
  attr.tlength = static_cast<uint32_t>(-1);
  attr.prebuf = static_cast<uint32_t>(-1);
  attr.minreq = static_cast<uint32_t>(-1);
  attr.fragsize = static_cast<uint32_t>(pa_usec_to_bytes(static_cast<pa_usec_t>(kChunkSeconds * 1e6), &spec));
  int code = 0;
  pa_simple* s = pa_simple_new(nullptr, kApplicationName, direction, nullptr, streamName, &spec, nullptr, &attr, &code);
  if (!s && error) *error = std::string("PulseAudio: ") + pa_strerror(code);
  return Simple(s);
}

class Capture : public AudioCaptureStream {
 public:
  Capture(Simple stream, const AudioStreamFormat& format)
      : channels_(static_cast<size_t>(format.channels)),
        maxBuffered_(static_cast<size_t>(format.sampleRate * kMaxBufferedCaptureSeconds) * channels_),
        stream_(std::move(stream)) {
    // Started last, when the members that run() uses exist. The chunk size is captured by value
    // because format is a reference that may not outlive the constructor.
    thread_ = std::thread([this, chunk = static_cast<size_t>(format.sampleRate * kChunkSeconds)] { run(chunk); });
  }
  ~Capture() override {
    stopping_ = true;
    // The join must come before the members go away, since the thread uses the stream, the buffer
    // and the mutex until it ends.
    thread_.join();  // a read blocks for one chunk at most
  }

  // Does not wait for sound: it hands over the whole frames at hand, possibly none. out needs room
  // for maxFrames times the channel count, as samples are interleaved.
  size_t read(int16_t* out, size_t maxFrames) override {
    std::lock_guard lock(mutex_);
    const size_t frames = std::min(maxFrames, buffered_.size() / channels_);
    std::copy_n(buffered_.begin(), frames * channels_, out);
    buffered_.erase(buffered_.begin(), buffered_.begin() + static_cast<std::ptrdiff_t>(frames * channels_));
    return frames;
  }

 private:
  void run(size_t chunkFrames) {
    std::vector<int16_t> chunk(chunkFrames * channels_);
    while (!stopping_) {
      int code = 0;
      // Reads without holding the mutex, so a caller of read() is not held up for the length of a
      // chunk.
      if (pa_simple_read(stream_.get(), chunk.data(), chunk.size() * sizeof(int16_t), &code) < 0) {
        Log::warning(std::string("audio capture ended: ") + pa_strerror(code));
        // The caller gets no error: read() empties what is buffered and then returns 0.
        return;
      }
      std::lock_guard lock(mutex_);
      buffered_.insert(buffered_.end(), chunk.begin(), chunk.end());
      // For 48000 Hz stereo the cap is 480000 samples. The cap and the buffer both hold whole
      // frames, so the trim keeps the channels aligned.
      if (buffered_.size() > maxBuffered_) {  // nobody reads: keep the newest seconds
        buffered_.erase(buffered_.begin(), buffered_.begin() + static_cast<std::ptrdiff_t>(buffered_.size() - maxBuffered_));
      }
    }
  }

  const size_t channels_;
  const size_t maxBuffered_;
  Simple stream_;
  std::mutex mutex_;
  std::deque<int16_t> buffered_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

// Shared by the output stream and its thread, which outlives the stream to play
// out what is queued.
struct OutputState {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::vector<int16_t>> queued;
  // Asks the thread to drop the sound the server already holds; the thread resets it.
  bool discard = false;
  bool closing = false;
  // Stays set once a write to the server fails, and makes later writes return false.
  bool failed = false;
};

void playOut(Simple stream, std::shared_ptr<OutputState> state) {
  for (;;) {
    std::vector<int16_t> chunk;
    bool flush = false;
    {
      std::unique_lock lock(state->mutex);
      state->changed.wait(lock, [&] { return !state->queued.empty() || state->discard || state->closing; });
      // Taken and cleared under the lock, so one request causes one flush. A flush goes ahead of
      // queued chunks, and sound queued after the discard still plays.
      flush = std::exchange(state->discard, false);
      // closing alone does not end the loop; chunks still queued are played first.
      if (!flush && state->queued.empty()) break;  // closing with nothing left
      if (!flush) {
        chunk = std::move(state->queued.front());
        state->queued.pop_front();
      }
    }
    int code = 0;
    if (flush) {
      pa_simple_flush(stream.get(), &code);
      continue;
    }
    // Blocks without the lock, so callers can queue or discard meanwhile. A chunk being written
    // when a discard arrives is finished, then flushed.
    if (pa_simple_write(stream.get(), chunk.data(), chunk.size() * sizeof(int16_t), &code) < 0) {
      std::lock_guard lock(state->mutex);
      state->failed = true;
      state->queued.clear();
      Log::warning(std::string("audio output failed: ") + pa_strerror(code));
    }
  }
  int code = 0;
  // Waits until the server has played its buffer; freeing the stream earlier would cut off the
  // end.
  pa_simple_drain(stream.get(), &code);
}

class Output : public AudioOutputStream {
 public:
  Output(Simple stream, const AudioStreamFormat& format)
      : channels_(static_cast<size_t>(format.channels)), state_(std::make_shared<OutputState>()) {
    // The thread owns the connection and its own reference to the state, so it needs nothing from
    // this object after it is gone.
    std::thread(playOut, std::move(stream), state_).detach();
  }
  ~Output() override {
    std::lock_guard lock(state_->mutex);
    state_->closing = true;
    state_->changed.notify_all();
  }

  bool write(const int16_t* frames, size_t frameCount) override {
    std::lock_guard lock(state_->mutex);
    if (state_->failed) return false;
    // Copies the samples, so the caller may reuse its array at once. True means queued, not
    // played: a server failure shows up in a later call.
    state_->queued.emplace_back(frames, frames + frameCount * channels_);
    state_->changed.notify_all();
    return true;
  }
  void discardQueued() override {
    std::lock_guard lock(state_->mutex);
    state_->queued.clear();
    state_->discard = true;
    state_->changed.notify_all();
  }

 private:
  const size_t channels_;
  std::shared_ptr<OutputState> state_;
};

}  // namespace pulse_audio_device

std::unique_ptr<AudioCaptureStream> PulseAudioDevice::openCapture(const AudioStreamFormat& format, std::string* error) {
  pulse_audio_device::Simple stream = pulse_audio_device::open(
      PA_STREAM_RECORD, format, AVAudioSession::sharedInstance().streamRole(), "recording", error);
  if (!stream) return nullptr;
  return std::make_unique<pulse_audio_device::Capture>(std::move(stream), format);
}

std::unique_ptr<AudioOutputStream> PulseAudioDevice::openOutput(const AudioStreamFormat& format, std::string* error) {
  pulse_audio_device::Simple stream = pulse_audio_device::open(
      PA_STREAM_PLAYBACK, format, AVAudioSession::sharedInstance().streamRole(), "playback", error);
  if (!stream) return nullptr;
  return std::make_unique<pulse_audio_device::Output>(std::move(stream), format);
}

void PulseAudioDevice::playSystemSound(const std::string& path, const PcmAudio& sound) {
  // The path and samples are copied into the task, which may run after the caller's objects are
  // gone.
  DispatchQueue::global().async([path, sound] {
    std::string error;
    pulse_audio_device::Simple stream = pulse_audio_device::open(
        PA_STREAM_PLAYBACK, AudioStreamFormat{sound.sampleRate, sound.channels}, "event", "system sound", &error);
    if (!stream) {
      Log::warning("system sound " + path + " not played: " + error);
      return;
    }
    int code = 0;
    if (pa_simple_write(stream.get(), sound.samples.data(), sound.samples.size() * sizeof(int16_t), &code) == 0) {
      // Without the drain, the stream would be freed as the block ends, with the sound still in
      // the server's buffer.
      pa_simple_drain(stream.get(), &code);
    }
  });
}

// A desktop has nothing that vibrates.
void PulseAudioDevice::vibrate() {}
