#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/media/PixelBuffer.h"

// What a fake movie does, on the clock (virtual in tests), counted from the moment
// the player opens it.
struct FakeMovieScript {
  struct Event {
    enum Kind {
      Duration,   // the duration is known: `seconds`; the movie moves only while playable
      LoadState,  // `loadState` (MPMovieLoadState flags; with the stalled flag the picture stands still)
      End,        // the movie ends here, wherever it is
      Error,      // it fails with the description `text`
    };
    double at = 0;
    Kind kind = LoadState;
    double seconds = 0;
    unsigned loadState = 0;
    std::string text;
  };

  std::vector<Event> events;
  // A seek reaches its place this long after it was asked for.
  double seekSeconds = 0.2;
  // Shown as the picture once the movie is playable.
  std::shared_ptr<const PixelBuffer> picture;

  // A movie of `duration` seconds that loads at once: duration after 0.1 s, playable
  // after 0.2 s, able to play through after 0.3 s; it ends when played to its end.
  static FakeMovieScript movie(double duration);
};

// While it lives, every new MPMoviePlayerController plays the script through a fake
// backend, and every call a player makes of its backend is recorded. Main thread.
class FakeMoviePlayerBackends {
 public:
  explicit FakeMoviePlayerBackends(FakeMovieScript script);
  // Players made later get GStreamer again (unless a later set took over).
  ~FakeMoviePlayerBackends();
  FakeMoviePlayerBackends(const FakeMoviePlayerBackends&) = delete;
  FakeMoviePlayerBackends& operator=(const FakeMoviePlayerBackends&) = delete;

  // For the backends made from now on.
  void setScript(FakeMovieScript script);
  // Oldest first: "open <url> <start>", "play", "pause", "seek <seconds>", "rate <rate>", "close".
  std::vector<std::string> calls() const;
  // Backends opened and not yet closed.
  int openBackends() const;

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
};
