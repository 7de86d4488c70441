#pragma once

#include <future>
#include <utility>

#include "tests/support/FakeService.h"

// Holds a fake service's answers back until the test lets them go, so a test can
// look at a screen while its request is still out, whatever the machine's load.
// Answers still held when it goes are let go then.
class HeldAnswers {
 public:
  HeldAnswers() : released_(promise_.get_future().share()) {}
  ~HeldAnswers() { release(); }
  HeldAnswers(const HeldAnswers&) = delete;
  HeldAnswers& operator=(const HeldAnswers&) = delete;

  FakeService::Handler answering(FakeService::Answer answer) {
    return [released = released_, answer = std::move(answer)](const FakeService::Request&) {
      const FakeService::HeldBack held;
      released.wait();
      return answer;
    };
  }
  FakeService::Handler answeringJson(const Json& body) {
    FakeService::Answer answer;
    answer.body = body.dump();
    answer.contentType = "application/json; charset=utf-8";
    return answering(std::move(answer));
  }
  void release() {
    if (!std::exchange(done_, true)) promise_.set_value();
  }

 private:
  std::promise<void> promise_;
  std::shared_future<void> released_;
  bool done_ = false;
};
