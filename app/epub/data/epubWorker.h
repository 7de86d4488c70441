#pragma once

#include <functional>
#include <memory>

#include "platform/core/RunLoop.h"

class DispatchQueue;

// Runs the work on a worker of the queue (a global one when none is given); the
// work, with every screen and page it holds, is let go on the main thread, since
// view controllers end there.
void epubRunOffMain(std::function<void()> work, DispatchQueue* queue = nullptr);

// Runs the call on the main thread: at once there; from another thread it is posted
// (never waited for) and runs only if the object still lives then.
template <class T>
void epubOnMain(const std::shared_ptr<T>& object, std::function<void(T&)> call) {
  if (RunLoop::isMainThread()) {
    if (object) call(*object);
    return;
  }
  RunLoop::main().post([weak = std::weak_ptr<T>(object), call = std::move(call)] {
    if (auto alive = weak.lock()) call(*alive);
  });
}
