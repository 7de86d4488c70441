/*
 * Checks that the proximity state follows the sensor only while monitoring is on, and that a
 * notice goes out when that state changes, not at each sensor report. The fixture resets the
 * shared device around each test and collects the state read at each notice.
 */
#include <gtest/gtest.h>

#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIDevice.h"

class UIDeviceProximityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UIDevice::currentDevice().reset();
    token_ = NSNotificationCenter::defaultCenter().addObserverForName(
        UIDevice::kProximityStateDidChangeNotification, &UIDevice::currentDevice(),
        [this](const NSNotification&) { states_.push_back(UIDevice::currentDevice().proximityState()); });
  }
  void TearDown() override {
    // The observer's lambda captures this, so it has to go before the fixture does. Removed ahead
    // of the reset, it records nothing the reset may post.
    NSNotificationCenter::defaultCenter().removeObserver(token_);
    UIDevice::currentDevice().reset();
  }
  NSNotificationCenter::ObserverToken token_;
  std::vector<bool> states_;  // the state at each notice
};

TEST_F(UIDeviceProximityTest, NearPostsTheNoticeOnce) {
  UIDevice& device = UIDevice::currentDevice();
  EXPECT_FALSE(device.proximityMonitoringEnabled());
  device.setProximityMonitoringEnabled(true);
  EXPECT_TRUE(states_.empty());
  device.setSensedProximity(true);
  device.setSensedProximity(true);
  EXPECT_TRUE(device.proximityState());
  EXPECT_EQ(states_, std::vector<bool>{true});
  device.setSensedProximity(false);
  EXPECT_EQ(states_, (std::vector<bool>{true, false}));
}

TEST_F(UIDeviceProximityTest, MonitoringOffReadsFar) {
  UIDevice& device = UIDevice::currentDevice();
  device.setSensedProximity(true);  // held to the ear, but nobody listens
  EXPECT_FALSE(device.proximityState());
  EXPECT_TRUE(states_.empty());
  device.setProximityMonitoringEnabled(true);  // now it counts
  EXPECT_EQ(states_, std::vector<bool>{true});
  // Switching off while near is itself a change to far, so it posts a notice too.
  device.setProximityMonitoringEnabled(false);
  EXPECT_FALSE(device.proximityState());
  EXPECT_EQ(states_, (std::vector<bool>{true, false}));
}
