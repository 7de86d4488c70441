#include "platform/kits/push/PushReceiver.h"

#include <algorithm>
#include <chrono>

PushReceiver::PushReceiver(PushGateway gateway, std::string deviceToken, int waitSeconds, Deliver deliver, Lost lost)
    : gateway_(std::move(gateway)),
      token_(std::move(deviceToken)),
      waitSeconds_(std::max(1, waitSeconds)),
      deliver_(std::move(deliver)),
      lost_(std::move(lost)) {
  thread_ = std::thread([this] { run(); });
}

PushReceiver::~PushReceiver() { stop(); }

void PushReceiver::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  cancel_.cancel();
  wake_.notify_all();
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

bool PushReceiver::pause(double seconds) {
  std::unique_lock lock(mutex_);
  wake_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping_; });
  return !stopping_;
}

void PushReceiver::run() {
  double nextPause = kFirstPauseSeconds;
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
    }
    PushGateway::PollResult result = gateway_.poll(token_, waitSeconds_, cancel_);
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
    }
    switch (result.outcome) {
      case PushGateway::Outcome::Success:
        nextPause = kFirstPauseSeconds;
        for (const Json& payload : result.messages) deliver_(payload);
        break;
      case PushGateway::Outcome::UnknownDevice:
        if (lost_) lost_();
        return;
      case PushGateway::Outcome::Refused:
      case PushGateway::Outcome::Failed:
        if (!pause(nextPause)) return;
        nextPause = std::min(nextPause * 2, kLongestPauseSeconds);
        break;
    }
  }
}
