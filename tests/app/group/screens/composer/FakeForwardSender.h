#pragma once

#include <mutex>
#include <optional>

#include "app/group/data/TopicForwarding.h"
#include "platform/core/Json.h"

// The forwarding screens' share request as a composer in forward mode sees it: one
// canned answer, what was sent, and the steps after a success.
class FakeForwardSender : public TopicForwardSender {
 public:
  explicit FakeForwardSender(std::optional<Json> answer) : answer_(std::move(answer)) {}

  std::optional<Json> transmitData(const Json& sourceData, const Json& appendData) override {
    std::lock_guard lock(mutex_);
    ++requests_;
    source_ = sourceData;
    append_ = appendData;
    return answer_;
  }
  void saveDestinationInfos() override { ++saves; }
  void backToSourceController() override { ++backs; }

  int requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  Json append() const {
    std::lock_guard lock(mutex_);
    return append_;
  }
  Json source() const {
    std::lock_guard lock(mutex_);
    return source_;
  }
  int saves = 0, backs = 0;  // main thread

 private:
  mutable std::mutex mutex_;
  std::optional<Json> answer_;
  int requests_ = 0;
  Json source_, append_;
};
