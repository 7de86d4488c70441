#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class NSTimer;
class VerificationModel;

// The chapter study's watch for the same account studying elsewhere: the study
// version is fetched once (tried three times at most), then every minute the
// service is asked whether that version still studies here; the answer goes to
// the study screen, which tells of a login elsewhere once. A captcha demand on the
// way is handed to the screen. The screen lends whether it has left, whether a
// teacher studies and those two answers through a `Host`.
class ChapterStudyWatch : public std::enable_shared_from_this<ChapterStudyWatch> {
 public:
  static constexpr double kWatchSeconds = 60;

  struct Host {
    // The screen has gone back: nothing is asked or answered any more.
    std::function<bool()> left;
    // A teacher's study is not watched.
    std::function<bool()> teacher;
    std::function<void(const VerificationModel& demand)> captcha;
    // false: the version studies elsewhere.
    std::function<void(bool state)> state;
  };

  explicit ChapterStudyWatch(Host host);
  ~ChapterStudyWatch();

  void startWatch();
  // Stops the timer; an answer on the way is dropped.
  void clearTimerAndThread();

  bool watchRunning() const { return studySateTimer_ != nullptr; }
  int32_t getVersionFailedNum() const { return getVersionFailedNum_.load(); }

 private:
  void watchTick(const std::string& version);

  Host host_;
  std::shared_ptr<NSTimer> studySateTimer_;
  bool versionRunning_ = false;
  uint64_t watchGeneration_ = 0;
  std::atomic<int32_t> getVersionFailedNum_{0};
};
