#include "platform/core/NSThread.h"

#include "platform/core/RunLoop.h"

#include <thread>
#include <utility>

std::shared_ptr<NSThread> NSThread::detachNewThread(std::function<void()> body) {
  auto thread = std::make_shared<NSThread>();
  std::thread([thread, body = std::move(body)] {
    thread->setRunLoop(RunLoop::currentShared());
    if (thread->isCancelled()) RunLoop::current().stop();  // cancelled before it started
    body();
    thread->finished_.store(true);
  }).detach();
  return thread;
}

void NSThread::setRunLoop(std::shared_ptr<RunLoop> loop) {
  std::lock_guard lock(mutex_);
  loop_ = std::move(loop);
}

std::shared_ptr<RunLoop> NSThread::runLoop() const {
  std::lock_guard lock(mutex_);
  return loop_;
}

void NSThread::cancel() {
  cancelled_.store(true);
  if (auto loop = runLoop()) loop->stop();
}
