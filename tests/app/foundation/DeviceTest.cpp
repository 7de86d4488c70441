/*
 * Checks five yes-or-no questions about the device model against tables of expected answers. Each
 * case installs a DeviceProfile as the current one, and the Device functions then answer from it:
 * by model identifier for real devices, by pixel height for the simulator. The current profile is
 * global, so the fixture resets it after each test.
 */
#include <gtest/gtest.h>

#include "app/foundation/Device.h"
#include "platform/core/DeviceProfile.h"

namespace {

// The tables fill this by position, so the order of the fields must match both the columns and the
// list in answers().
struct Expectation {
  bool iphone6, iphone6plus, iphone4, iphone5OrLater, iphone6OrLater;
  bool operator==(const Expectation&) const = default;
};

Expectation answers() {
  return {Device::isIphone6(), Device::isIphone6plus(), Device::isIphone4(), Device::isIphone5OrLater(),
          Device::isIphone6OrLater()};
}

// Only the identifier changes; the screen stays that of the iPhone 5S, so differing answers come
// from the identifier alone.
void useModel(const std::string& identifier) {
  DeviceProfile profile = DeviceProfile::iPhone5S();
  profile.modelIdentifier = identifier;
  DeviceProfile::setCurrent(profile);
}

class DeviceTest : public ::testing::Test {
 protected:
  void TearDown() override { DeviceProfile::reset(); }
};

// The iPhone4 column stays true for later models, while the 6 and 6plus columns name particular
// ones. By value 10 is above 6, though as text "iPhone10" sorts before "iPhone6".
TEST_F(DeviceTest, ModelIdentifiers) {
  //                                    6      6plus  4      5+     6+
  const std::pair<const char*, Expectation> cases[] = {
      {"iPhone3,1", {false, false, false, false, false}},
      {"iPhone4,1", {false, false, true, false, false}},
      {"iPhone6,1", {false, false, true, true, false}},
      {"iPhone7,2", {true, false, true, true, true}},
      {"iPhone7,1", {false, true, true, true, true}},
      {"iPhone8,1", {true, false, true, true, true}},
      {"iPhone8,2", {false, true, true, true, true}},
      {"iPhone9,1", {false, false, true, true, true}},
      {"iPhone10,1", {false, false, true, true, true}},  // digits compare by value
      // Contains and equals ignore case; the ordering does not ("IPHONE" < "iPhone").
      {"IPHONE8,1", {true, false, false, false, false}},
      {"iPod5,1", {false, false, true, true, false}},
      {"iPod7,1", {false, false, true, true, false}},
      {"iPod3,1", {false, false, false, false, false}},
      {"iPad4,1", {false, false, false, false, false}},
      {"", {false, false, false, false, false}},
  };
  for (const auto& [identifier, expected] : cases) {
    useModel(identifier);
    EXPECT_EQ(Device::getDeviceVersion(), identifier);
    EXPECT_TRUE(answers() == expected) << identifier;
  }
}

TEST_F(DeviceTest, SimulatorUsesThePixelHeight) {
  // Heights are points times scale: 960, 1136, 1334 and 2208. Here iPhone4 holds for 960 only,
  // unlike the model identifiers, where newer phones keep it.
  const std::pair<DeviceProfile, Expectation> cases[] = {
      {DeviceProfile::simulator(320, 480, 2), {false, false, true, false, false}},
      {DeviceProfile::simulator(320, 568, 2), {false, false, false, true, false}},
      {DeviceProfile::simulator(375, 667, 2), {true, false, false, true, true}},
      {DeviceProfile::simulator(414, 736, 3), {false, true, false, true, true}},
  };
  for (const auto& [profile, expected] : cases) {
    DeviceProfile::setCurrent(profile);
    EXPECT_TRUE(answers() == expected) << profile.pixelHeight();
  }
}

TEST_F(DeviceTest, BuiltInProfiles) {
  DeviceProfile::setCurrent(DeviceProfile::iPhone4S());
  EXPECT_TRUE(answers() == (Expectation{false, false, true, false, false}));
  DeviceProfile::setCurrent(DeviceProfile::iPhone6Plus());
  EXPECT_TRUE(answers() == (Expectation{false, true, true, true, true}));
}

}  // namespace
