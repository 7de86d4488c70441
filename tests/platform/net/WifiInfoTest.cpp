/*
 * Checks that currentSSID() takes the source function's answer when there is one and falls back to
 * the stored setting when there is none.
 */
#include <gtest/gtest.h>

#include "platform/core/NSUserDefaults.h"
#include "platform/net/WifiInfo.h"

namespace {

TEST(WifiInfoTest, NetworkManagerAnswersFirstAndTheSettingStandsInForIt) {
  auto& defaults = NSUserDefaults::standardUserDefaults();
  defaults.setString("Office", WifiInfo::kSsidSettingKey);

  WifiInfo::setSource([] { return std::optional<std::string>("Campus 5G"); });
  EXPECT_EQ(WifiInfo::currentSSID(), "Campus 5G");
  // An empty text is an answer too, so "Office" is not used; only nullopt falls back.
  WifiInfo::setSource([] { return std::optional<std::string>(""); });
  EXPECT_EQ(WifiInfo::currentSSID(), "") << "NetworkManager runs and no Wi-Fi is connected";
  WifiInfo::setSource([] { return std::optional<std::string>(); });
  EXPECT_EQ(WifiInfo::currentSSID(), "Office") << "NetworkManager does not answer";

  defaults.removeObjectForKey(WifiInfo::kSsidSettingKey);
  EXPECT_EQ(WifiInfo::currentSSID(), "");
  // The source outlives the test, so it is emptied for later ones.
  WifiInfo::setSource({});
}

}  // namespace
