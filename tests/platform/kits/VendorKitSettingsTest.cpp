/*
 * Tests the kit settings as read from the bundle's file and as replaced by an override. The
 * override is state shared by the whole process, so each test sets it first and the second one
 * takes it away again at its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/kits/VendorKitSettings.h"

TEST(VendorKitSettingsTest, TheBundlesFileGivesEveryKitAnHttpsServiceAndNoOutsideAppInstalled) {
  VendorKitSettings::setOverride(std::nullopt);  // the bundle's file
  for (const auto& [kit, key] : std::vector<std::pair<std::string, std::string>>{
           {"push", "gatewayURL"}, {"analytics", "collectorURL"}, {"wechat", "authorizeURL"},
           {"wechat", "tokenURL"}, {"wechat", "messageURL"}, {"qq", "authorizeURL"},
           {"weibo", "authorizeURL"}, {"speech", "recognizeURL"}}) {
    EXPECT_TRUE(VendorKitSettings::text(kit, key).starts_with("https://")) << kit << " " << key;
  }
  for (const char* kit : {"wechat", "qq", "weibo"}) EXPECT_FALSE(VendorKitSettings::flag(kit, "installed")) << kit;
  EXPECT_EQ(VendorKitSettings::number("push", "pollSeconds", 0), 30);
  // A missing number gives the caller's fallback. The line above passes 0, so its 30 can only come
  // from the file.
  EXPECT_EQ(VendorKitSettings::number("push", "missing", 7), 7);
  EXPECT_EQ(VendorKitSettings::text("nothing", "here"), "");
}

TEST(VendorKitSettingsTest, AnOverrideReplacesTheFileUntilItIsTakenAway) {
  VendorKitSettings::setOverride(Json{{"speech", {{"recognizeURL", "http://127.0.0.1:1/iat"}}}});
  EXPECT_EQ(VendorKitSettings::text("speech", "recognizeURL"), "http://127.0.0.1:1/iat");
  // The override is not merged with the file: a section it lacks reads as empty text.
  EXPECT_EQ(VendorKitSettings::text("push", "gatewayURL"), "");
  VendorKitSettings::setValue("push", "installed", true);
  EXPECT_TRUE(VendorKitSettings::flag("push", "installed"));
  // Writing to push has left the speech section with its single key.
  EXPECT_EQ(VendorKitSettings::section("speech").size(), 1u);
  VendorKitSettings::setOverride(std::nullopt);
  EXPECT_TRUE(VendorKitSettings::text("push", "gatewayURL").starts_with("https://"));
}
