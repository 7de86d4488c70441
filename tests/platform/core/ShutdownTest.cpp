#include "platform/core/Shutdown.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/DispatchQueue.h"
#include "platform/core/RunLoop.h"

namespace {

TEST(Shutdown, StopsTheLatestRegisteredFirstWhileRegistered) {
  std::vector<std::string> stopped;
  {
    Shutdown::Registration store = Shutdown::add("store", [&] { stopped.push_back("store"); });
    Shutdown::Registration reader = Shutdown::add("reader", [&] { stopped.push_back("reader"); });
    {
      Shutdown::Registration gone = Shutdown::add("gone", [&] { stopped.push_back("gone"); });
    }
    Shutdown::Registration moved = Shutdown::add("receiver", [&] { stopped.push_back("receiver"); });
    Shutdown::Registration holder = std::move(moved);
    EXPECT_FALSE(moved.isValid());
    EXPECT_TRUE(Shutdown::run());
    EXPECT_EQ(stopped, (std::vector<std::string>{"receiver", "reader", "store"}));
  }
  stopped.clear();
  EXPECT_TRUE(Shutdown::run());
  EXPECT_TRUE(stopped.empty()) << "a registration that went took its step with it";
}

// A thread whose object registers a stop that joins it: after run, the thread has ended, and a
// step may end its own registration.
TEST(Shutdown, JoinsAThreadAndMayEndItsOwnRegistration) {
  struct Poller {
    std::atomic<bool> stop{false};
    std::thread thread{[this] {
      while (!stop.load()) std::this_thread::yield();
    }};
    Shutdown::Registration registration = Shutdown::add("poller", [this] {
      stop = true;
      if (thread.joinable()) thread.join();
      registration.release();
    });
  };
  auto poller = std::make_unique<Poller>();
  EXPECT_TRUE(Shutdown::run());
  EXPECT_FALSE(poller->thread.joinable());
  EXPECT_FALSE(poller->registration.isValid());
}

// Work on the worker threads ends before run returns, also work that waits for the main loop.
TEST(Shutdown, WaitsForWorkerTasksThatNeedTheMainLoop) {
  auto handedOver = std::make_shared<std::atomic<int>>(0);
  for (int i = 0; i < 8; ++i) {
    DispatchQueue::global().async([handedOver] {
      performOnMain([handedOver] { ++*handedOver; }, true);
    });
  }
  auto serial = DispatchQueue::serial("shutdown.test");
  serial->async([handedOver] { performOnMain([handedOver] { ++*handedOver; }, true); });
  EXPECT_TRUE(Shutdown::run());
  EXPECT_EQ(handedOver->load(), 9);
}

// A test's tear-down resets the main loop while a worker waits for it to run its perform: the
// dropped task lets the worker go, so the workers still finish.
TEST(Shutdown, AWorkerWhoseWaitingPerformIsDroppedStillEnds) {
  RunLoop::main().reset();
  auto ran = std::make_shared<std::atomic<bool>>(false);
  auto ended = std::make_shared<std::atomic<bool>>(false);
  DispatchQueue::global().async([ran, ended] {
    performOnMain([ran] { *ran = true; }, true);
    *ended = true;
  });
  while (RunLoop::main().secondsUntilNextWork() != std::optional<double>(0)) std::this_thread::yield();
  RunLoop::main().reset();
  EXPECT_TRUE(Shutdown::run());
  EXPECT_TRUE(ended->load());
  EXPECT_FALSE(ran->load());
}

}  // namespace
