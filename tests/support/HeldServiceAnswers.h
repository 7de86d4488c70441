#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "service/LocalService.h"

// Holds the local service's answers to some paths back while armed, so a test can act
// while a request is out, whatever the machine's load. The service's request log is
// called on the connection's thread after the answer is made and before it goes out,
// so a held answer is the one the service gave at that moment.
//   auto held = std::make_shared<HeldServiceAnswers>(std::set<std::string>{"/teachingPlanAPI/list"});
//   LocalServiceFixture service{"name", HeldServiceAnswers::options(held)};
class HeldServiceAnswers {
 public:
  explicit HeldServiceAnswers(std::set<std::string> paths) : paths_(std::move(paths)) {}

  void arm() {
    std::lock_guard<std::mutex> lock(mutex_);
    armed_ = true;
  }
  void release() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      armed_ = false;
    }
    changed_.notify_all();
  }
  // How many answers were held since the service started.
  int64_t held() {
    std::lock_guard<std::mutex> lock(mutex_);
    return held_;
  }
  void requestAnswered(const std::string& line) {
    // "GET host /path 200"
    const size_t host = line.find(' ');
    const size_t path = host == std::string::npos ? host : line.find(' ', host + 1);
    const size_t end = path == std::string::npos ? path : line.find(' ', path + 1);
    if (end == std::string::npos || !paths_.count(line.substr(path + 1, end - path - 1))) return;
    std::unique_lock<std::mutex> lock(mutex_);
    if (!armed_) return;
    ++held_;
    changed_.wait(lock, [this] { return !armed_; });
  }
  static LocalService::Options options(const std::shared_ptr<HeldServiceAnswers>& held) {
    LocalService::Options options;
    options.log = [held](const std::string& line) { held->requestAnswered(line); };
    return options;
  }

 private:
  const std::set<std::string> paths_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool armed_ = false;
  int64_t held_ = 0;
};
