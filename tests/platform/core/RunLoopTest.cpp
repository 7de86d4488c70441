/*
 * Checks the main loop, its timers, the dispatch queues with their semaphore, group and once
 * helpers, and the hooks for a foreign event queue. Loop and timer tests run on virtual time,
 * where running the loop moves the clock, so fire times can be compared exactly. Queue tests use
 * real threads and real time, with time-outs so that most hangs end as failures. Where a worker
 * reports back to the main thread, the test has to keep the main loop running until the result
 * arrives.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/NSTimer.h"
#include "platform/core/RunLoop.h"
#include "tests/support/VirtualClockTest.h"

namespace {

class VirtualTime : public VirtualClockTest {};

TEST_F(VirtualTime, DelayedPerformsFireInTimeOrderAtTheirTime) {
  std::vector<std::pair<std::string, double>> fired;
  auto& loop = RunLoop::main();
  loop.performAfter(2.0, [&] { fired.emplace_back("c", elapsed()); });
  loop.performAfter(0.5, [&] { fired.emplace_back("a", elapsed()); });
  loop.performAfter(0.5, [&] { fired.emplace_back("b", elapsed()); });  // same time: FIFO
  // Work added from within a running block joins the same run: "e" is due at 1.0 + 0.25 = 1.25 and
  // so goes before "c" at 2.0.
  loop.performAfter(1.0, [&] {
    fired.emplace_back("d", elapsed());
    RunLoop::main().performAfter(0.25, [&] { fired.emplace_back("e", elapsed()); });
  });
  loop.performAfter(5.0, [&] { fired.emplace_back("late", elapsed()); });

  loop.runFor(3.0);

  std::vector<std::pair<std::string, double>> expected{
      {"a", 0.5}, {"b", 0.5}, {"d", 1.0}, {"e", 1.25}, {"c", 2.0}};
  EXPECT_EQ(fired, expected);
  // The clock ends at the full 3 seconds although the last work ran at 2.0; "late" at 5.0 stays
  // queued.
  EXPECT_DOUBLE_EQ(elapsed(), 3.0);
}

TEST_F(VirtualTime, CancelledPerformNeverFires) {
  bool fired = false;
  auto token = RunLoop::main().performAfter(1.0, [&] { fired = true; });
  EXPECT_TRUE(token.isPending());
  token.cancel();
  RunLoop::main().runFor(2.0);
  EXPECT_FALSE(fired);
  EXPECT_FALSE(token.isPending());
  // A token made without a perform is valid to ask and reports nothing pending.
  EXPECT_FALSE(PerformToken().isPending());
}

TEST_F(VirtualTime, RepeatingTimerFiresOncePerInterval) {
  std::vector<double> fires;
  auto timer = NSTimer::scheduledTimerWithTimeInterval(
      1.0, true, [&](NSTimer& t) {
        fires.push_back(elapsed());
        // The timer ends itself from inside its own block, so invalidating during a fire has to
        // work.
        if (fires.size() == 4) t.invalidate();
      });
  RunLoop::main().runFor(3.5);
  EXPECT_EQ(fires, (std::vector<double>{1.0, 2.0, 3.0}));
  EXPECT_TRUE(timer->isValid());
  // The fourth fire comes at 4.0 and stops the timer; without that, the 10 seconds would bring
  // many more.
  RunLoop::main().runFor(10.0);
  EXPECT_EQ(fires.size(), 4u);
  EXPECT_FALSE(timer->isValid());
}

TEST_F(VirtualTime, OneShotTimerFiresOnceAndInvalidates) {
  int fires = 0;
  auto timer = NSTimer::scheduledTimerWithTimeInterval(0.2, false, [&](NSTimer&) { ++fires; });
  RunLoop::main().runFor(1.0);
  EXPECT_EQ(fires, 1);
  EXPECT_FALSE(timer->isValid());

  int other = 0;
  auto stopped = NSTimer::scheduledTimerWithTimeInterval(0.2, true, [&](NSTimer&) { ++other; });
  // Invalidating before the first fire means the block does not run at all, though the loop passes
  // its due time.
  stopped->invalidate();
  RunLoop::main().runFor(1.0);
  EXPECT_EQ(other, 0);
}

TEST_F(VirtualTime, TimerReleasesItsBlockWhenInvalidated) {
  auto owner = std::make_shared<int>(7);
  std::weak_ptr<int> watch = owner;
  auto timer = NSTimer::scheduledTimerWithTimeInterval(1.0, true, [owner](NSTimer&) {});
  // From here on the block's captured copy is the one remaining owner of the value.
  owner.reset();
  EXPECT_FALSE(watch.expired());
  timer->invalidate();
  // The timer object itself is still held, so the value can go only because invalidate drops the
  // block and its captures.
  EXPECT_TRUE(watch.expired());
}

TEST_F(VirtualTime, PerformOnMainWithWaitReturnsAfterTheMainLoopRanIt) {
  std::atomic<bool> ranOnMain{false};
  std::atomic<bool> workerReturned{false};
  std::atomic<bool> orderOk{false};
  DispatchQueue::global().async([&] {
    // The flag true makes the worker wait until the main loop has run the block; without the wait
    // the next line could still read false.
    performOnMain([&] { ranOnMain = RunLoop::isMainThread(); }, true);
    orderOk = ranOnMain.load();
    workerReturned = true;
  });
  // The main thread must run its loop here. Blocking on the worker instead would deadlock, since
  // the worker waits for this loop.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return workerReturned.load(); }, 10.0));
  EXPECT_TRUE(ranOnMain);
  EXPECT_TRUE(orderOk);
}

TEST_F(VirtualTime, RunUntilTimesOutWhenNothingHappens) {
  EXPECT_FALSE(RunLoop::main().runUntil([] { return false; }, 0.05));
}

TEST(Dispatch, SerialQueueRunsTasksInOrderOneAtATime) {
  auto queue = DispatchQueue::serial("test.serial");
  std::vector<int> order;
  std::atomic<int> running{0};
  std::atomic<bool> overlapped{false};
  for (int i = 0; i < 50; ++i) {
    queue->async([&, i] {
      // fetch_add returns the count before the increment, so anything but 0 means another task was
      // inside at that moment.
      if (running.fetch_add(1) != 0) overlapped = true;
      // The vector has no lock of its own; it relies on the queue running one task at a time.
      order.push_back(i);
      running.fetch_sub(1);
    });
  }
  // An empty sync serves as a barrier: it is queued behind the 50 tasks and returns once they are
  // done, so the checks below read finished results.
  queue->sync([] {});
  EXPECT_FALSE(overlapped);
  ASSERT_EQ(order.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
  bool inlineOnSelf = false;
  // A sync from within the queue's own task has to run in place, as waiting for its turn would
  // mean waiting for itself.
  queue->sync([&] { queue->sync([&] { inlineOnSelf = queue->isCurrent(); }); });
  EXPECT_TRUE(inlineOnSelf);
}

TEST(Dispatch, GlobalQueueRunsOffTheMainThreadAndCompletesOnMain) {
  // Without the virtual time fixture, the test itself must choose the real clock and clear work
  // left on the shared main loop.
  Clock::useReal();
  RunLoop::main().reset();
  std::atomic<bool> offMain{false};
  // A plain bool is enough here, as it is written and read on the main thread; offMain is set by a
  // worker and is therefore atomic.
  bool completedOnMain = false;
  DispatchQueue::global(DispatchQueue::Priority::High).async([&] {
    offMain = !RunLoop::isMainThread();
    DispatchQueue::main().async([&] { completedOnMain = RunLoop::isMainThread(); });
  });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return completedOnMain; }, 10.0));
  EXPECT_TRUE(offMain);
}

// Real time told from a fixed date: it starts there, moves on at the real pace,
// and a timer set on it fires after its real delay.
TEST(Dispatch, RealTimeFromAFixedDateKeepsTheRealPaceForTimers) {
  constexpr double kStart = 1797732000;  // 2026-12-20 02:00 UTC
  Clock::useRealFrom(kStart);
  RunLoop::main().reset();
  EXPECT_FALSE(Clock::current().isVirtual());
  const double first = Clock::nowSeconds();
  EXPECT_GE(first, kStart);
  EXPECT_LT(first, kStart + 60);
  double firedAt = 0;
  RunLoop::main().performAfter(0.05, [&] { firedAt = Clock::nowSeconds(); });
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return firedAt > 0; }, 10.0));
  // The first reading was taken before the perform was queued, so the delay must have passed in
  // full since then.
  EXPECT_GE(firedAt, first + 0.05);
  EXPECT_LT(firedAt, kStart + 60) << "not the real date";
  // The clock is shared by the whole process, so the shifted one must not stay in place for later
  // tests.
  Clock::useReal();
}

TEST(Dispatch, BlockedWorkersDoNotStarveTheQueue) {
  // Many tasks that block until a later task signals them must all finish: the
  // pool grows instead of deadlocking.
  DispatchSemaphore release;
  DispatchGroup group;
  constexpr int kBlocked = 12;
  for (int i = 0; i < kBlocked; ++i) {
    // Entering before the task is queued counts it from the start; entering inside the task would
    // let the wait below see an empty group too early.
    group.enter();
    DispatchQueue::global().async([&] {
      release.wait();
      group.leave();
    });
  }
  // The releasing task is queued last. A pool limited to 12 threads could have them all blocked in
  // wait and would not get to it.
  DispatchQueue::global(DispatchQueue::Priority::Low).async([&] {
    for (int i = 0; i < kBlocked; ++i) release.signal();
  });
  // The limit turns a starved pool into a failed check instead of an endless wait here.
  EXPECT_TRUE(group.wait(30.0));
}

TEST(Dispatch, SemaphoreWaitTimesOut) {
  DispatchSemaphore s(1);
  // The initial count of 1 is taken at once even with a zero time-out; the next wait finds 0 and
  // gives up until signal adds one.
  EXPECT_TRUE(s.wait(0));
  EXPECT_FALSE(s.wait(0.01));
  s.signal();
  EXPECT_TRUE(s.wait(0.01));
}

TEST(Dispatch, GroupNotifyRunsAfterLastLeave) {
  Clock::useReal();
  RunLoop::main().reset();
  DispatchGroup group;
  std::atomic<int> done{0};
  bool notified = false;
  for (int i = 0; i < 5; ++i) {
    group.enter();
    DispatchQueue::global().async([&] {
      ++done;
      group.leave();
    });
  }
  // The block compares the counter when it runs, so a notification that came too early would leave
  // notified false and let runUntil time out.
  group.notify(DispatchQueue::main(), [&] { notified = done.load() == 5; });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return notified; }, 10.0));
}

TEST(Dispatch, OnceRunsOnce) {
  // The token carries the state that all eight threads share; being static, it lasts beyond the
  // test.
  static DispatchOnceToken token;
  std::atomic<int> calls{0};
  std::vector<std::thread> threads;
  // Eight threads race on one token, and the counter shows whether more than one of them got to
  // run the block.
  for (int i = 0; i < 8; ++i) threads.emplace_back([&] { dispatchOnce(token, [&] { ++calls; }); });
  for (auto& t : threads) t.join();
  EXPECT_EQ(calls.load(), 1);
}

}  // namespace

// Another event queue riding on the main loop: ready events are dispatched with the
// loop's own work, and its waits end when work is posted from another thread.
TEST(RunLoopExternalEvents, AreDispatchedAndWaitedOnAndWokenByPosts) {
  // State shared by the three hooks and the posting thread: woken and waits are guarded by the
  // mutex, while dispatched is touched without it.
  struct Queue {
    std::mutex mutex;
    std::condition_variable changed;
    bool woken = false;
    int dispatched = 0;
    int waits = 0;
  };
  auto queue = std::make_shared<Queue>();
  // The hooks are, in order, dispatching ready events, waiting for up to the given seconds, and
  // waking a wait from another thread. They share ownership of the state, so it lives as long as a
  // hook does.
  RunLoop::main().setExternalEvents(RunLoop::ExternalEvents{
      [queue] { ++queue->dispatched; },
      [queue](double seconds) {
        std::unique_lock lock(queue->mutex);
        ++queue->waits;
        // The predicate also catches a wake that came before the wait began, which a bare
        // notification would lose.
        queue->changed.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return queue->woken; });
        // Clearing the flag lets the next wait sleep again instead of returning at once.
        queue->woken = false;
        return true;
      },
      [queue] {
        std::lock_guard lock(queue->mutex);
        queue->woken = true;
        queue->changed.notify_all();
      }});
  RunLoop::main().runUntilIdle();
  EXPECT_GT(queue->dispatched, 0);

  bool ran = false;
  std::thread poster([&] {
    // Once the loop waits on the queue, a post must end the wait.
    while (true) {
      {
        std::lock_guard lock(queue->mutex);
        // The count is raised under the mutex, which the hook gives up when it sleeps. Seeing it
        // above 0 therefore means the loop has reached its wait.
        if (queue->waits > 0) break;
      }
      std::this_thread::yield();
    }
    RunLoop::main().post([&] { ran = true; });
  });
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return ran; }, 30));
  // The thread refers to locals of this test, so it has to end before they go.
  poster.join();
  // The main loop is shared, so the hooks are taken out again or later tests would keep waiting on
  // this queue.
  RunLoop::main().setExternalEvents({});
}
