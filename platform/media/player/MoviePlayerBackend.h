#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/media/PixelBuffer.h"

struct NSError;

// What a backend tells its player. Always on the main thread, and never after the
// backend was closed or destroyed.
class MoviePlayerBackendClient {
 public:
  virtual ~MoviePlayerBackendClient() = default;
  virtual void backendDurationAvailable(double seconds) = 0;
  // MPMovieLoadState flags.
  virtual void backendLoadStateChanged(unsigned loadState) = 0;
  // A seek asked for with seek() has reached its place.
  virtual void backendSeekFinished() = 0;
  virtual void backendPlaybackEnded() = 0;
  // The movie cannot be played (any more); the backend stays open until closed.
  virtual void backendFailed(const NSError& error) = 0;
  // The newest picture, premultiplied ARGB.
  virtual void backendFrame(PixelBuffer picture) = 0;
};

// Where a movie player's pictures and sound come from. Main thread only.
class MoviePlayerBackend {
 public:
  virtual ~MoviePlayerBackend() = default;
  // Starts loading `url` (http, https, file, or an absolute path): the movie is
  // made ready paused at `startSeconds`.
  virtual void open(const std::string& url, double startSeconds) = 0;
  virtual void play() = 0;
  virtual void pause() = 0;
  virtual void seek(double seconds) = 0;
  // A rate above 0; sound keeps its pitch.
  virtual void setRate(double rate) = 0;
  // Lets the movie go: no thread, no connection and no client call is left after it.
  virtual void close() = 0;
  // Seconds into the movie, and how far it is loaded.
  virtual double position() const = 0;
  virtual double playableDuration() const = 0;
};

using MoviePlayerBackendFactory =
    std::function<std::unique_ptr<MoviePlayerBackend>(MoviePlayerBackendClient& client)>;

// GStreamer's playbin. A real-time backend plays at the movie's pace; one that is not
// decodes as fast as it can (tests, benchmarks): sound still comes out at its length
// for the rate, and pictures follow as the main thread takes them.
struct GstMoviePlayerOptions {
  bool realTime = true;
};
std::unique_ptr<MoviePlayerBackend> makeGstMoviePlayerBackend(MoviePlayerBackendClient& client,
                                                              GstMoviePlayerOptions options = {});
