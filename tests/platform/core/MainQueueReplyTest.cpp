/*
 * Checks how work on a background queue hands its result, or a series of steps, to the main
 * thread. The tests run on the main thread and pump its run loop until a flag set by a reply turns
 * up, because replies cannot arrive while that thread is blocked. Where an owner guards the
 * replies, the tests hold the worker back with an atomic flag, destroy the owner, and then let the
 * work finish.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/MainQueueReply.h"
#include "platform/core/RunLoop.h"

namespace {

TEST(MainQueueReply, WorkRunsOnTheQueueAndTheResultArrivesOnMain) {
  // Written on the worker and read here, hence atomic. The other two are touched on the main
  // thread alone and can be plain.
  std::atomic<bool> workedOffMain{false};
  bool repliedOnMain = false;
  std::unique_ptr<int> received;
  MainQueueReply::run(
      DispatchQueue::global(),
      [&] {
        workedOffMain = !RunLoop::isMainThread();
        return std::make_unique<int>(42);  // only movable
      },
      [&](std::unique_ptr<int> value) {
        repliedOnMain = RunLoop::isMainThread();
        received = std::move(value);
      });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return received != nullptr; }, 10.0));
  EXPECT_TRUE(workedOffMain);
  EXPECT_TRUE(repliedOnMain);
  EXPECT_EQ(*received, 42);
}

TEST(MainQueueReply, AGuardedReplyIsDroppedOnceItsOwnerIsGone) {
  struct Owner {
    std::string reply;
  };
  auto kept = std::make_shared<Owner>();
  auto gone = std::make_shared<Owner>();
  std::atomic<bool> release{false};
  // Spins until released, so the work cannot finish, and no reply can be due, before the owner has
  // been reset below.
  auto slowWork = [&] {
    while (!release) std::this_thread::yield();
    return std::string("done");
  };
  // One serial queue: the replies reach the main queue in the order of the work.
  auto queue = DispatchQueue::serial("main-queue-reply-test");
  bool goneReplied = false, lastReplied = false;
  MainQueueReply::run(*queue, std::weak_ptr<Owner>(gone), slowWork, [&](std::string) { goneReplied = true; });
  // The raw pointer does not keep the owner alive, so the weak pointer beside it is what decides
  // whether the reply runs.
  MainQueueReply::run(*queue, std::weak_ptr<Owner>(kept), slowWork,
                      [owner = kept.get()](std::string text) { owner->reply = text; });
  // Queued last on the serial queue, so once its reply is in, the two before it have been
  // delivered or dropped and the flags are final.
  MainQueueReply::run(*queue, [] { return 0; }, [&](int) { lastReplied = true; });
  gone.reset();  // destroyed while its work runs
  release = true;

  ASSERT_TRUE(RunLoop::main().runUntil([&] { return lastReplied; }, 10.0));
  EXPECT_FALSE(goneReplied);
  EXPECT_EQ(kept->reply, "done");
}

TEST(MainQueueReply, VoidWorkGetsAReplyWithoutArguments) {
  std::atomic<bool> worked{false};
  bool replied = false;
  MainQueueReply::run(DispatchQueue::global(), [&] { worked = true; }, [&] { replied = worked.load(); });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return replied; }, 10.0));
}

// Progress, then a last answer: every step on the main thread, in the order posted;
// once the guarded owner is gone the steps still to come are dropped.
TEST(MainQueueReply, StepsArriveOnMainInOrderUntilTheirOwnerIsGone) {
  std::vector<int> steps;
  bool allOnMain = true;
  bool finished = false;
  MainQueueReply::runWithSteps(DispatchQueue::global(), [&](auto post) {
    // The index is captured by value, because the step runs later, when the loop variable has
    // moved on or is gone.
    for (int i = 1; i <= 50; ++i) post([&, i] {
        allOnMain = allOnMain && RunLoop::isMainThread();
        steps.push_back(i);
      });
    post([&] { finished = true; });
  });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return finished; }, 10.0));
  EXPECT_TRUE(allOnMain);
  std::vector<int> expected(50);
  for (int i = 0; i < 50; ++i) expected[i] = i + 1;
  EXPECT_EQ(steps, expected);

  auto owner = std::make_shared<int>(0);
  std::atomic<bool> firstSeen{false}, release{false};
  bool lastReplied = false;
  auto queue = DispatchQueue::serial("main-queue-steps-test");
  // Captures the raw pointer; a shared one would keep the owner alive and the second step would
  // never be dropped.
  MainQueueReply::runWithSteps(*queue, std::weak_ptr<int>(owner), [&, raw = owner.get()](auto post) {
    post([&, raw] {
      ++*raw;
      firstSeen = true;
    });
    while (!release) std::this_thread::yield();
    post([raw] { ++*raw; });  // its owner is gone by now
  });
  MainQueueReply::run(*queue, [] { return 0; }, [&](int) { lastReplied = true; });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return firstSeen.load(); }, 10.0));
  EXPECT_EQ(*owner, 1);
  std::weak_ptr<int> watch = owner;
  owner.reset();
  release = true;
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return lastReplied; }, 10.0));
  // Shows that neither the queue nor a dropped step still holds a strong reference to the owner.
  EXPECT_TRUE(watch.expired());
}

TEST(MainQueueReply, UnansweredWorkRunsOnItsQueue) {
  std::atomic<bool> offMain{false}, ran{false};
  MainQueueReply::runUnanswered(DispatchQueue::global(), [&] {
    // Stored before ran, so a main thread that sees ran set also sees this result.
    offMain = !RunLoop::isMainThread();
    ran = true;
  });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return ran.load(); }, 10.0));
  EXPECT_TRUE(offMain);
}

}  // namespace
