/*
 * Gives the library one serial queue, made on first use, and routes answers by the thread that
 * built the Reply.
 */
#include "platform/system/detail/LibraryQueue.h"

#include <memory>

#include "platform/core/DispatchQueue.h"
#include "platform/core/RunLoop.h"

DispatchQueue& LibraryQueue::work() {
  static const std::shared_ptr<DispatchQueue> queue = DispatchQueue::serial("assets-library");
  return *queue;
}

// Construct it on the caller's thread, before the work moves to the queue.
LibraryQueue::Reply::Reply() : toMain_(RunLoop::isMainThread()) {}

void LibraryQueue::Reply::deliver(std::function<void()> answers) const {
  if (toMain_) DispatchQueue::main().async(std::move(answers));
  else DispatchQueue::global(DispatchQueue::Priority::High).async(std::move(answers));
}
