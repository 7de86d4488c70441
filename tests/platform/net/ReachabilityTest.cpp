/*
 * Drives the shared Reachability monitor and a host monitor from sources the tests control, and
 * checks which status changes reach notification observers. The fixture's source returns its
 * status field, so a test changes that field and then calls refresh, or lets the notifier poll on
 * the main run loop. The monitors are shared objects, so sources and observers installed for a
 * test have to be taken out again.
 */
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/net/NetworkInterfaces.h"
#include "platform/net/Reachability.h"

namespace {

class ReachabilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::useVirtual();
    reach.setSource([this] { return status; });
    reach.refresh();  // the shared monitor may remember another test's state
    // The observer is already registered when SetUp runs, so the refresh above may have put an
    // entry here.
    heard.clear();
  }
  void TearDown() override {
    reach.stopNotifier();
    NSNotificationCenter::defaultCenter().removeObserver(observer);
    // The source captures this and the monitor outlives the fixture, so it must be dropped before
    // the fixture goes.
    reach.setSource({});
    RunLoop::main().reset();
    Clock::useReal();
  }

  Reachability& reach = Reachability::shared();
  Reachability::Status status = Reachability::ReachableViaWiFi;
  std::vector<Reachability::Status> heard;
  // Passing &reach limits the observer to the shared monitor; notices from a host monitor do not
  // land in heard.
  NSNotificationCenter::ObserverToken observer =
      NSNotificationCenter::defaultCenter().addObserverForName(
          Reachability::kReachabilityChangedNotification, &reach, [this](const NSNotification& n) {
            heard.push_back(static_cast<Reachability::Status>(n.userInfo["status"].get<int>()));
          });
};

TEST_F(ReachabilityTest, ReportsTheSourceAndTellsObserversOfChangesOnly) {
  reach.refresh();
  EXPECT_EQ(reach.currentReachabilityStatus(), Reachability::ReachableViaWiFi);
  EXPECT_TRUE(reach.isReachable());
  reach.refresh();
  EXPECT_TRUE(heard.empty());

  status = Reachability::NotReachable;
  reach.refresh();
  EXPECT_FALSE(reach.isReachable());
  status = Reachability::ReachableViaWWAN;
  reach.refresh();
  EXPECT_EQ(heard, (std::vector{Reachability::NotReachable, Reachability::ReachableViaWWAN}));
}

TEST_F(ReachabilityTest, NotifierPollsOnTheMainRunLoop) {
  reach.startNotifier();
  status = Reachability::NotReachable;
  // A little more than one interval, so that one poll falls within it.
  RunLoop::main().runFor(Reachability::kPollInterval + 0.1);
  EXPECT_EQ(heard, (std::vector{Reachability::NotReachable}));
  reach.stopNotifier();
  status = Reachability::ReachableViaWiFi;
  RunLoop::main().runFor(Reachability::kPollInterval * 3);
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(ReachabilityTest, HostMonitorFollowsTheNetworkUnlessGivenASourceOfItsOwn) {
  Reachability& host = Reachability::forHost("Notes.Example.Org");
  EXPECT_EQ(&host, &Reachability::forHost("notes.example.org"));
  EXPECT_NE(&host, &reach);
  EXPECT_EQ(host.hostName(), "notes.example.org");
  // Without a source of its own the host reports the shared monitor's source at once, with no
  // refresh in between.
  status = Reachability::NotReachable;
  EXPECT_EQ(host.currentReachabilityStatus(), Reachability::NotReachable);
  status = Reachability::ReachableViaWWAN;
  EXPECT_EQ(host.currentReachabilityStatus(), Reachability::ReachableViaWWAN);
  // Back to the value the shared monitor last saw, so its refresh further down finds no change and
  // heard stays empty.
  status = Reachability::ReachableViaWiFi;

  Reachability::Status hostStatus = Reachability::ReachableViaWiFi;
  host.setSource([&] { return hostStatus; });
  // Done before the observer is added, so a change caused by switching the source is not recorded.
  host.refresh();
  std::vector<Reachability::Status> hostHeard;
  auto hostObserver = NSNotificationCenter::defaultCenter().addObserverForName(
      Reachability::kReachabilityChangedNotification, &host, [&](const NSNotification& n) {
        hostHeard.push_back(static_cast<Reachability::Status>(n.userInfo["status"].get<int>()));
      });
  hostStatus = Reachability::NotReachable;
  host.refresh();
  reach.refresh();
  EXPECT_EQ(hostHeard, (std::vector{Reachability::NotReachable}));
  EXPECT_TRUE(reach.isReachable());
  EXPECT_TRUE(heard.empty());
  NSNotificationCenter::defaultCenter().removeObserver(hostObserver);
  // The source refers to the local hostStatus, so it has to be removed before the test returns.
  host.setSource({});
}

TEST(NetworkInterfacesTest, LoopbackIsListedAndNeverPrimary) {
  auto all = NetworkInterfaces::list();
  auto lo = std::find_if(all.begin(), all.end(), [](const auto& i) { return i.isLoopback; });
  ASSERT_NE(lo, all.end());
  EXPECT_EQ(lo->ipv4Address, "127.0.0.1");
  EXPECT_NE(NetworkInterfaces::primaryIPv4Address(), "127.0.0.1");
}

}  // namespace
