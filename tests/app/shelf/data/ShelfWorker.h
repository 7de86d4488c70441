#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include "platform/core/RunLoop.h"

// Runs `work` on a thread of its own (as the shelf's download threads do) while the
// main loop runs; true when it ended within `timeoutSeconds` of real time.
inline bool runOnShelfWorker(const std::function<void()>& work, double timeoutSeconds = 10.0) {
  std::atomic<bool> done{false};
  std::thread worker([&] {
    work();
    done.store(true);
  });
  const bool ended = RunLoop::main().runUntil([&] { return done.load(); }, timeoutSeconds);
  worker.join();
  return ended;
}
