/*
 * Plays scripted movies on the run loop's clock, so that MPMoviePlayerController can be driven
 * without decoding anything. Constructing the set installs a factory; each backend it makes copies
 * the script, and open() turns the events into timed calls that fire() reports to the client. No
 * tick moves the position: it is computed from a base and the time since, and that time is folded
 * into the base before the speed or the moving state changes. Backends log into a Shared record
 * they own jointly with the set.
 */
#include "platform/media/player/FakeMoviePlayerBackend.h"

#include <algorithm>
#include <utility>

#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/core/RunLoop.h"
#include "platform/media/player/MPMoviePlayerController.h"

namespace {
// Compared by address, never dereferenced: the set constructed last owns the factory.
const FakeMoviePlayerBackends* gInstalledFakeMoviePlayers = nullptr;
}  // namespace

struct FakeMoviePlayerBackends::Shared {
  FakeMovieScript script;
  std::vector<std::string> calls;
  int open = 0;
};

namespace {

// %g keeps the log short: 2.0 is "2", 0.5 is "0.5". It rounds to six significant digits, so
// 1234.5678 is "1234.57".
std::string fakeMovieNumber(double value) { return stringWithFormat("%g", value); }

class FakeMoviePlayerBackend : public MoviePlayerBackend {
 public:
  // script_ reads the member shared_, as the parameter has been moved from; this needs shared_ to
  // be declared before script_.
  FakeMoviePlayerBackend(MoviePlayerBackendClient& client, std::shared_ptr<FakeMoviePlayerBackends::Shared> shared)
      : client_(client), shared_(std::move(shared)), script_(shared_->script) {}
  ~FakeMoviePlayerBackend() override { close(); }

  void open(const std::string& url, double startSeconds) override {
    note("open " + url + " " + fakeMovieNumber(startSeconds));
    opened_ = true;
    ++shared_->open;
    position_ = startSeconds;
    // Events count from open, not from play: one at 0.3 fires 0.3 s after opening even while the
    // movie is paused.
    for (const FakeMovieScript::Event& event : script_.events) {
      tokens_.push_back(RunLoop::main().performAfter(event.at, [this, event] { fire(event); }, NSRunLoopCommonModes));
    }
  }

  void play() override {
    note("play");
    // Must come before playing_ changes, as position() depends on it: folded at 10 s and played at
    // 15 s, the position would otherwise jump by 5.
    fold();
    playing_ = true;
    scheduleEnd();
  }

  void pause() override {
    note("pause");
    fold();
    playing_ = false;
    endToken_.cancel();
  }

  void seek(double seconds) override {
    note("seek " + fakeMovieNumber(seconds));
    fold();
    position_ = duration_ > 0 ? std::min(seconds, duration_) : seconds;
    seeking_ = true;
    endToken_.cancel();
    // A new seek replaces the one under way, so two quick seeks give one backendSeekFinished.
    seekToken_.cancel();
    seekToken_ = RunLoop::main().performAfter(
        script_.seekSeconds,
        [this] {
          seeking_ = false;
          since_ = Clock::nowSeconds();  // the picture stood still while it sought
          scheduleEnd();
          client_.backendSeekFinished();
        },
        NSRunLoopCommonModes);
  }

  void setRate(double rate) override {
    note("rate " + fakeMovieNumber(rate));
    fold();
    rate_ = rate;
    scheduleEnd();
  }

  void close() override {
    // Makes close repeatable: the destructor may follow it, and the count of open backends falls
    // once.
    if (!opened_) return;
    opened_ = false;
    --shared_->open;
    note("close");
    for (const PerformToken& token : tokens_) token.cancel();
    tokens_.clear();
    endToken_.cancel();
    seekToken_.cancel();
    seeking_ = false;
  }

  // Base 10, rate 2 and 3 s of running give 16; with a duration of 15 the cap makes it 15.
  double position() const override { return std::min(position_ + runningSeconds() * rate_, cap()); }

  double playableDuration() const override {
    return (loadState_ & MPMovieLoadStatePlaythroughOK) ? duration_ : position();
  }

 private:
  bool moving() const {
    return playing_ && !seeking_ && (loadState_ & MPMovieLoadStatePlayable) && !(loadState_ & MPMovieLoadStateStalled);
  }
  double runningSeconds() const { return moving() ? Clock::nowSeconds() - since_ : 0; }
  double cap() const { return duration_ > 0 ? duration_ : 1e12; }

  // Takes the time run so far into the position.
  void fold() {
    // position() reads since_, so since_ may move only afterwards.
    position_ = position();
    since_ = Clock::nowSeconds();
  }

  // Needs position_ folded up to now. Duration 60, position 20 and rate 2 end the movie in 20 s;
  // while the duration is unknown (0) no end is planned.
  void scheduleEnd() {
    endToken_.cancel();
    if (!moving() || duration_ <= 0) return;
    const double left = std::max(0.0, (duration_ - position_) / rate_);
    endToken_ = RunLoop::main().performAfter(left, [this] { end(); }, NSRunLoopCommonModes);
  }

  void end() {
    fold();
    position_ = std::max(position_, duration_);
    playing_ = false;
    client_.backendPlaybackEnded();
  }

  void fire(const FakeMovieScript::Event& event) {
    switch (event.kind) {
      case FakeMovieScript::Event::Duration:
        fold();
        duration_ = event.seconds;
        scheduleEnd();
        client_.backendDurationAvailable(event.seconds);
        return;
      case FakeMovieScript::Event::LoadState: {
        fold();
        // Worked out before loadState_ is replaced. Losing the playable flag and regaining it
        // sends the picture again.
        const bool firstPlayable = !(loadState_ & MPMovieLoadStatePlayable) && (event.loadState & MPMovieLoadStatePlayable);
        loadState_ = event.loadState;
        scheduleEnd();
        if (firstPlayable && script_.picture) client_.backendFrame(script_.picture->clone());
        // The client may have closed this backend while it took the frame.
        if (opened_) client_.backendLoadStateChanged(event.loadState);
        return;
      }
      case FakeMovieScript::Event::End:
        end();
        return;
      case FakeMovieScript::Event::Error: {
        NSError error;
        error.domain = "MediaPlayerErrorDomain";
        error.code = 1;
        error.localizedDescription = event.text;
        client_.backendFailed(error);
        return;
      }
    }
  }

  void note(std::string call) { shared_->calls.push_back(std::move(call)); }

  MoviePlayerBackendClient& client_;
  std::shared_ptr<FakeMoviePlayerBackends::Shared> shared_;
  const FakeMovieScript script_;
  std::vector<PerformToken> tokens_;
  PerformToken endToken_;
  PerformToken seekToken_;
  bool opened_ = false;
  bool playing_ = false;
  bool seeking_ = false;
  unsigned loadState_ = 0;
  double position_ = 0;
  double since_ = 0;
  double duration_ = 0;
  double rate_ = 1;
};

}  // namespace

// With movie(10) played at once, the position starts to move at 0.2 s and the end comes at 10.2 s.
FakeMovieScript FakeMovieScript::movie(double duration) {
  FakeMovieScript script;
  script.events = {
      {0.1, Event::Duration, duration, 0, ""},
      {0.2, Event::LoadState, 0, MPMovieLoadStatePlayable, ""},
      {0.3, Event::LoadState, 0, MPMovieLoadStatePlayable | MPMovieLoadStatePlaythroughOK, ""},
  };
  return script;
}

FakeMoviePlayerBackends::FakeMoviePlayerBackends(FakeMovieScript script) : shared_(std::make_shared<Shared>()) {
  shared_->script = std::move(script);
  // The factory holds the record weakly, so it does not keep a destroyed set's script and log
  // alive.
  std::weak_ptr<Shared> weak = shared_;
  gInstalledFakeMoviePlayers = this;
  MPMoviePlayerController::setBackendFactory(
      [weak](MoviePlayerBackendClient& client) -> std::unique_ptr<MoviePlayerBackend> {
        auto shared = weak.lock();
        if (!shared) return makeGstMoviePlayerBackend(client);
        return std::make_unique<FakeMoviePlayerBackend>(client, shared);
      });
}

FakeMoviePlayerBackends::~FakeMoviePlayerBackends() {
  if (gInstalledFakeMoviePlayers != this) return;  // a later one took over
  gInstalledFakeMoviePlayers = nullptr;
  MPMoviePlayerController::resetBackendFactory();
}

void FakeMoviePlayerBackends::setScript(FakeMovieScript script) { shared_->script = std::move(script); }

std::vector<std::string> FakeMoviePlayerBackends::calls() const { return shared_->calls; }

int FakeMoviePlayerBackends::openBackends() const { return shared_->open; }
