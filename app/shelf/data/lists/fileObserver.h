#pragma once

#include <cstdint>
#include <memory>
#include <string>

class NSTimer;

class fileObserverDelegate {
 public:
  virtual ~fileObserverDelegate() = default;
  // The watched file kept its size over two polls.
  virtual void fileDidTranslation(const std::string& path) = 0;
};

// Watches one arriving file: polls its size every 3 s on the main loop and tells
// the delegate once two polls in a row found the same size of at least one byte.
// The poll timer holds the watcher; it ends when the timer stops.
class fileObserver : public std::enable_shared_from_this<fileObserver> {
 public:
  static constexpr double kPollInterval = 3.0;
  ~fileObserver();

  // Any thread: sets the path, forgets the size and starts the timer on the main
  // thread (waiting for it).
  void startObserver(const std::string& path);
  void timerFired();
  void initTimer();

  void setDelegate(std::weak_ptr<fileObserverDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::string& filePath() const { return filePath_; }
  int64_t fileSize() const { return fileSize_; }
  bool isWatching() const { return !runLoopTimer_.expired(); }

 private:
  std::string filePath_;
  int64_t fileSize_ = -1;
  // The main loop holds the scheduled timer; the timer holds the watcher.
  std::weak_ptr<NSTimer> runLoopTimer_;
  std::weak_ptr<fileObserverDelegate> delegate_;
};
