#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/DispatchQueue.h"

// The one way to do work off the main thread and answer on it: `work` runs on
// `queue` (a global queue, say), then `reply` gets its result on the main queue.
// With a guard, the reply is dropped when the guarded object is gone by then, and
// the object is held while the reply runs, so a reply never reaches a destroyed
// owner. Both functions must be copyable; a void `work` gives a `reply` without
// arguments.
//
// Two named forms for work that does not answer once: `runWithSteps` for work that
// answers in steps (progress, a first answer and then the last one), and
// `runUnanswered` for work nobody waits for (a write, an unbinding).
class MainQueueReply {
 public:
  template <class Work, class Reply>
  static void run(DispatchQueue& queue, Work work, Reply reply) {
    queue.async([work = std::move(work), reply = std::move(reply)]() mutable {
      using Result = std::invoke_result_t<Work&>;
      if constexpr (std::is_void_v<Result>) {
        work();
        DispatchQueue::main().async([reply = std::move(reply)]() mutable { reply(); });
      } else {
        // Held by pointer, so results that are only movable pass through the copyable task.
        auto result = std::make_shared<Result>(work());
        DispatchQueue::main().async([reply = std::move(reply), result]() mutable { reply(std::move(*result)); });
      }
    });
  }

  template <class Owner, class Work, class Reply>
  static void run(DispatchQueue& queue, std::weak_ptr<Owner> guard, Work work, Reply reply) {
    run(queue, std::move(work), [guard = std::move(guard), reply = std::move(reply)](auto&&... result) mutable {
      if (const std::shared_ptr<Owner> alive = guard.lock()) reply(std::forward<decltype(result)>(result)...);
    });
  }

  // `work(post)` runs on `queue`; each `post(step)` runs `step` on the main queue,
  // in the order posted. With a guard, steps are dropped once the guarded object is
  // gone, and it is held while a step runs.
  template <class Work>
  static void runWithSteps(DispatchQueue& queue, Work work) {
    queue.async([work = std::move(work)]() mutable {
      work([](auto step) { DispatchQueue::main().async(std::move(step)); });
    });
  }

  template <class Owner, class Work>
  static void runWithSteps(DispatchQueue& queue, std::weak_ptr<Owner> guard, Work work) {
    queue.async([guard = std::move(guard), work = std::move(work)]() mutable {
      work([guard](auto step) {
        DispatchQueue::main().async([guard, step = std::move(step)]() mutable {
          if (const std::shared_ptr<Owner> alive = guard.lock()) step();
        });
      });
    });
  }

  // Work whose outcome nobody waits for; it still runs before the shutdown ends.
  template <class Work>
  static void runUnanswered(DispatchQueue& queue, Work work) {
    queue.async(std::move(work));
  }
};
