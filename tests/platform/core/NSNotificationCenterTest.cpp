/*
 * Checks who receives a posted notification and on which thread. Observers are added either as
 * callbacks, which return a token for removal, or bound to a target object that the center holds
 * weakly and that can be removed whole or by name. Counters raised in the callbacks show after
 * each post who was reached. The later tests change the observers in the middle of a delivery and
 * post from a second thread.
 */
#include "platform/core/NSNotificationCenter.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

struct Screen {
  int calls = 0;
  std::string lastName;
  void userChanged(const NSNotification& n) {
    ++calls;
    lastName = n.name;
  }
};

}  // namespace

TEST(NSNotificationCenter, ReachesEachObserverOnceAndNoneAfterRemoval) {
  NSNotificationCenter center;
  int a = 0, b = 0, any = 0;
  Json seen;
  const void* seenObject = nullptr;
  // Only its address matters: the center matches senders by identity, not by value.
  const int sender = 0;
  auto ta = center.addObserverForName("UserDidChanged", nullptr, [&](const NSNotification& n) {
    ++a;
    seen = n.userInfo;
    seenObject = n.object;
  });
  auto tb = center.addObserverForName("UserDidChanged", &sender, [&](const NSNotification&) { ++b; });
  center.addObserverForName("", nullptr, [&](const NSNotification&) { ++any; });

  center.postNotificationName("UserDidChanged", &sender, Json{{"uid", "u1"}});
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(any, 1);
  EXPECT_EQ(seen["uid"], "u1");
  EXPECT_EQ(seenObject, &sender);

  center.postNotificationName("UserDidChanged", nullptr);  // b wants this sender only
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
  center.postNotificationName("reloadUserData");
  EXPECT_EQ(a, 2);
  EXPECT_EQ(any, 3);

  // Each token ends just its own registration; the observer counted by any goes on receiving.
  center.removeObserver(ta);
  center.removeObserver(tb);
  center.postNotificationName("UserDidChanged", &sender);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(any, 4);
}

TEST(NSNotificationCenter, TargetObserversAreWeakAndRemovableByName) {
  NSNotificationCenter center;
  auto screen = std::make_shared<Screen>();
  center.addObserver(screen, &Screen::userChanged, "UserDidChanged");
  center.addObserver(screen, &Screen::userChanged, "reloadUserData");
  center.postNotificationName("UserDidChanged");
  center.postNotificationName("reloadUserData");
  EXPECT_EQ(screen->calls, 2);

  // Removes the registration for this one name. The other stays, so the two posts that follow add
  // a single call.
  center.removeObserver(screen.get(), "UserDidChanged");
  center.postNotificationName("UserDidChanged");
  center.postNotificationName("reloadUserData");
  EXPECT_EQ(screen->calls, 3);
  EXPECT_EQ(screen->lastName, "reloadUserData");

  center.removeObserver(screen.get());
  center.postNotificationName("reloadUserData");
  EXPECT_EQ(screen->calls, 3);

  // A target that is gone is skipped, not called.
  int calls = 0;
  {
    // This is the only strong reference, and it goes at the end of the block, before the next
    // post. The registration must not keep the target alive.
    auto temporary = std::make_shared<Screen>();
    center.addObserver(temporary, "x", nullptr, [&](Screen&, const NSNotification&) { ++calls; });
    center.postNotificationName("x");
  }
  center.postNotificationName("x");
  EXPECT_EQ(calls, 1);
}

TEST(NSNotificationCenter, ObserversMayChangeTheCenterDuringDelivery) {
  NSNotificationCenter center;
  int first = 0, second = 0, added = 0;
  // Both tokens are declared ahead of the callbacks because the first callback captures them by
  // reference. They are read only during delivery, when both have been assigned.
  NSNotificationCenter::ObserverToken secondToken;
  NSNotificationCenter::ObserverToken firstToken;
  firstToken = center.addObserverForName("n", nullptr, [&](const NSNotification&) {
    ++first;
    center.removeObserver(secondToken);  // removed before its turn: not called
    center.removeObserver(firstToken);   // removing itself is fine
    center.addObserverForName("n", nullptr, [&](const NSNotification&) { ++added; });
  });
  secondToken = center.addObserverForName("n", nullptr, [&](const NSNotification&) { ++second; });

  center.postNotificationName("n");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(added, 0);  // added during the delivery: from the next post on
  // By now both original observers are gone and only the one added during the first post is left,
  // so just its count rises.
  center.postNotificationName("n");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(added, 1);
}

TEST(NSNotificationCenter, DeliversOnThePostingThread) {
  NSNotificationCenter center;
  std::thread::id deliveredOn;
  center.addObserverForName("n", nullptr, [&](const NSNotification&) { deliveredOn = std::this_thread::get_id(); });
  std::thread::id poster;
  std::thread worker([&] {
    poster = std::this_thread::get_id();
    center.postNotificationName("n");
  });
  // Joining orders the worker's writes before the reads below, so the two ids need no lock.
  worker.join();
  EXPECT_EQ(deliveredOn, poster);
  EXPECT_EQ(&NSNotificationCenter::defaultCenter(), &NSNotificationCenter::defaultCenter());
}
