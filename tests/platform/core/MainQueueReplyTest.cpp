#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/core/MainQueueReply.h"
#include "platform/core/RunLoop.h"

namespace {

TEST(MainQueueReply, WorkRunsOnTheQueueAndTheResultArrivesOnMain) {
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
  auto slowWork = [&] {
    while (!release) std::this_thread::yield();
    return std::string("done");
  };
  // One serial queue: the replies reach the main queue in the order of the work.
  auto queue = DispatchQueue::serial("main-queue-reply-test");
  bool goneReplied = false, lastReplied = false;
  MainQueueReply::run(*queue, std::weak_ptr<Owner>(gone), slowWork, [&](std::string) { goneReplied = true; });
  MainQueueReply::run(*queue, std::weak_ptr<Owner>(kept), slowWork,
                      [owner = kept.get()](std::string text) { owner->reply = text; });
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

}  // namespace
