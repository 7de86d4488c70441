/*
 * Records what one movie player posts as a list of short words, so that a test can compare the
 * course of a playback with plain strings. The constructor registers four observers for that
 * player; each reads the player or the notification at delivery, makes a word of it and appends it
 * to one shared list. The destructor removes the observers again. The log holds no share in the
 * player, which must therefore outlive it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/NSNotificationCenter.h"
#include "platform/media/player/MPMoviePlayerController.h"

// The notifications of one player, as words: "duration 4", "load 3", "playing",
// "paused", "stopped", "interrupted", "seeking forward", "seeking backward",
// "finished ended", "finished error: <description>", "finished user exited".
class MoviePlayerLog {
 public:
  // The player's address doubles as the filter for the observers, so other players' notifications
  // do not enter this log.
  explicit MoviePlayerLog(const std::shared_ptr<MPMoviePlayerController>& player) : player_(player.get()) {
    auto& center = NSNotificationCenter::defaultCenter();
    const void* object = player.get();
    tokens_.push_back(center.addObserverForName(MPMovieDurationAvailableNotification, object, [this](const NSNotification&) {
      // Adding a half before the cast rounds to the nearest second: 3.96 becomes 4.46 and is
      // logged as "duration 4".
      words_.push_back("duration " + std::to_string(static_cast<int>(player_->duration() + 0.5)));
    }));
    tokens_.push_back(center.addObserverForName(MPMoviePlayerLoadStateDidChangeNotification, object,
                                                [this](const NSNotification&) {
                                                  words_.push_back("load " + std::to_string(player_->loadState()));
                                                }));
    tokens_.push_back(center.addObserverForName(MPMoviePlayerPlaybackStateDidChangeNotification, object,
                                                [this](const NSNotification&) {
                                                  words_.push_back(stateWord(player_->playbackState()));
                                                }));
    tokens_.push_back(center.addObserverForName(MPMoviePlayerPlaybackDidFinishNotification, object,
                                                [this](const NSNotification& n) {
                                                  // Finishes are counted apart from the words, so
                                                  // finished() still answers true after clear() has
                                                  // emptied the list.
                                                  ++finishes_;
                                                  words_.push_back(finishWord(n));
                                                }));
  }
  ~MoviePlayerLog() {
    // The callbacks capture this log, so one left registered would write into a destroyed object
    // at the next notification.
    for (auto token : tokens_) NSNotificationCenter::defaultCenter().removeObserver(token);
  }
  // A copy would hold the same tokens while the callbacks kept writing to the first log, and its
  // destructor would unregister the first log's observers.
  MoviePlayerLog(const MoviePlayerLog&) = delete;
  MoviePlayerLog& operator=(const MoviePlayerLog&) = delete;

  const std::vector<std::string>& words() const { return words_; }
  bool has(const std::string& word) const {
    for (const auto& w : words_)
      if (w == word) return true;
    return false;
  }
  bool finished() const { return finishes_ > 0; }
  // The words that are load states, in order.
  std::vector<std::string> loadStates() const {
    std::vector<std::string> out;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "load 3" is taken, a word with "load " further in is not.
    for (const auto& w : words_)
      if (w.rfind("load ", 0) == 0) out.push_back(w);
    return out;
  }
  void clear() { words_.clear(); }

  static std::string stateWord(MPMoviePlaybackState state) {
    switch (state) {
      case MPMoviePlaybackStateStopped: return "stopped";
      case MPMoviePlaybackStatePlaying: return "playing";
      case MPMoviePlaybackStatePaused: return "paused";
      case MPMoviePlaybackStateInterrupted: return "interrupted";
      case MPMoviePlaybackStateSeekingForward: return "seeking forward";
      case MPMoviePlaybackStateSeekingBackward: return "seeking backward";
    }
    // Reached only by a value outside the listed states. Without a default label, compilers can
    // warn when a new state is not handled.
    return "?";
  }

 private:
  static std::string finishWord(const NSNotification& n) {
    switch (MPMoviePlayerController::reasonOfFinishNotification(n)) {
      case MPMovieFinishReasonPlaybackEnded: return "finished ended";
      case MPMovieFinishReasonUserExited: return "finished user exited";
      case MPMovieFinishReasonPlaybackError: {
        auto error = MPMoviePlayerController::errorOfFinishNotification(n);
        // An error finish may come without an error object; it then reads "finished error: (none)"
        // instead of dereferencing null.
        return "finished error: " + (error ? error->localizedDescription : std::string("(none)"));
      }
    }
    return "finished ?";
  }

  const MPMoviePlayerController* player_;  // the log goes before its player
  std::vector<NSNotificationCenter::ObserverToken> tokens_;
  std::vector<std::string> words_;
  int finishes_ = 0;
};
