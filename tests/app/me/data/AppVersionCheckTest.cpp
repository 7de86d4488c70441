/*
 * Tests how an app version is compared, read from a server reply, remembered as ignored and asked
 * for over HTTP. The comparison and parsing tests work on plain strings. The others run in a
 * MeTestHome, whose scratch database, settings and loopback service must exist before the checks
 * touch them. An ignored version flows from ignoreVersion through getAppVersionTobeCompared into
 * isVersionNewer, where it can stand in for the installed one.
 */
#include <gtest/gtest.h>

#include "app/foundation/ConfigUtil.h"
#include "app/me/data/AppVersionCheck.h"
#include "platform/core/NSBundle.h"
#include "platform/core/NSUserDefaults.h"
#include "tests/app/me/MeTestHome.h"

namespace {

// The dots are dropped and the shorter number is padded with zeros on the right before comparing,
// so 3.1 becomes 31, then 310, and beats 305. The 23-digit pair differs only in its last digit and
// exceeds a 64-bit integer, so the comparison must not go through one.
TEST(AppVersionRuleTest, NewerByTheDigitFormOfBothTexts) {
  const struct {
    const char* server;
    const char* local;
    bool newer;
  } cases[] = {
      {"5.2.0", "5.2", false},   // 520 against 520
      {"3.0.1", "3.0.10", false},  // 3010 against 3010
      {"3.1", "3.0.5", true},    // 310 against 305
      {"2.10", "2.9", false},    // 210 against 290: the rule as it stands
      {"3.0a", "3.0A", false},   // equal ignoring letter case
      {"5.1", "5.0.1", true},    // 510 against 501
      {"5.4", "5.3", true},
      {"5.3", "5.3", false},
      {"", "5.2", false},        // an empty version is never newer
      {"beta", "1.0", false},    // no leading digits reads 0
      {"12345678901234567890123", "12345678901234567890122", true},  // no overflow
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.server) + " vs " + c.local);
    EXPECT_EQ(AppVersionCheck::isVersionNewer(c.server, c.local), c.newer);
  }
}

// Spaces are removed inside the text as well as at its ends, and U+3000, the full-width space,
// counts as one.
TEST(AppVersionRuleTest, CleaningRemovesLineBreaksAndBothKindsOfSpace) {
  EXPECT_EQ(AppVersionCheck::cleanVersion("5.2\r\n"), "5.2");
  EXPECT_EQ(AppVersionCheck::cleanVersion(" 5.3\u3000"), "5.3");
  EXPECT_EQ(AppVersionCheck::cleanVersion("5 . 4\n"), "5.4");
}

TEST(AppVersionReplyTest, ReadsTheRecordInsideMsgAndToleratesItsAbsence) {
  // Flags and the result may arrive as booleans, numbers or strings: "1" counts as one, 0 as false
  // and "true" as true. The version is cleaned while reading, which drops its line break.
  const auto full = AppVersionCheck::readReply(
      R"({"result":"1","msg":{"apkInfo":{"version":"5.3\n","downloadurl":"http://d.test/a","isForcedUpdate":true,
          "needTooltip":0,"tooltipUrl":"http://t.test","isForcedTooltip":"true","message":"修复"}}})");
  ASSERT_TRUE(full.apkInfo);
  EXPECT_TRUE(full.resultIsOne);
  EXPECT_EQ(full.apkInfo->version, "5.3");
  EXPECT_EQ(full.apkInfo->downloadUrl, "http://d.test/a");
  EXPECT_TRUE(full.apkInfo->isForcedUpdate);
  EXPECT_FALSE(full.apkInfo->needTooltip);
  EXPECT_TRUE(full.apkInfo->isForcedTooltip);
  EXPECT_EQ(full.apkInfo->message, "修复");

  // A msg that is plain text instead of an object yields no record, yet the result is still read,
  // here from a number.
  const auto noRecord = AppVersionCheck::readReply(R"({"result":1,"msg":"none"})");
  EXPECT_TRUE(noRecord.isObject);
  EXPECT_TRUE(noRecord.resultIsOne);
  EXPECT_FALSE(noRecord.apkInfo);

  // Text that is not JSON is reported through isObject rather than by throwing, and an empty
  // object is told apart by hasEntries.
  EXPECT_FALSE(AppVersionCheck::readReply("<html>error</html>").isObject);
  EXPECT_FALSE(AppVersionCheck::readReply(R"({})").hasEntries);
  EXPECT_FALSE(AppVersionCheck::readReply(R"({"result":0})").resultIsOne);
}

class AppVersionLocalTest : public ::testing::Test {
 protected:
  MeTestHome home;
};

TEST_F(AppVersionLocalTest, AnIgnoredVersionCountsOnlyWhenAboveTheInstalledOne) {
  // This rewrites the bundle's property list and sets the main bundle path again, so it comes
  // before the first comparison.
  home.setInstalledVersion("5.2");
  EXPECT_EQ(AppVersionCheck::getAppVersionTobeCompared(), "5.2") << "nothing ignored yet";

  ASSERT_TRUE(AppVersionCheck::ignoreVersion("5.3"));
  EXPECT_EQ(AppVersionCheck::getAppVersionTobeCompared(), "5.3");
  EXPECT_EQ(NSUserDefaults::standardUserDefaults().stringForKey(AppVersionCheck::kIgnoredVersionKey), "5.3");
  // With 5.3 ignored, an offer of 5.3 compares 53 with 53 and stays quiet, while 5.4 compares 54
  // with 53 and is announced.
  EXPECT_FALSE(AppVersionCheck::isVersionNewer("5.3", AppVersionCheck::getAppVersionTobeCompared()));
  EXPECT_TRUE(AppVersionCheck::isVersionNewer("5.4", AppVersionCheck::getAppVersionTobeCompared()));

  // The earlier 5.3 is no longer considered once 5.1 is ignored: 51 is below 52, so the installed
  // version is used.
  ASSERT_TRUE(AppVersionCheck::ignoreVersion("5.1"));
  EXPECT_EQ(AppVersionCheck::getAppVersionTobeCompared(), "5.2") << "the newest row counts; older than installed";
}

TEST_F(AppVersionLocalTest, TheRequestNamesTheBuildAndIsSigned) {
  const std::string bundleId = NSBundle::mainBundle().bundleIdentifier();
  // The suffix expected below belongs to the development flavour, so the test stops here under any
  // other.
  ASSERT_FALSE(ConfigUtil::appIsDistributionVersion()) << "the test settings are the development flavour";
  EXPECT_EQ(AppVersionCheck::apkId(), bundleId + ".alpha");

  // The reply has to be registered before fetch sends its request, which the service then records
  // for inspection.
  home.service.onJson(AppVersionCheck::kApkInfosPath, Json{{"result", 1}});
  const auto exchange = AppVersionCheck::fetch(5);
  EXPECT_EQ(exchange.statusCode, 200);
  const auto request = home.service.lastRequest(AppVersionCheck::kApkInfosPath);
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.queryValue("clientType"), "IOS");
  EXPECT_EQ(request.queryValue("apkid"), bundleId + ".alpha");
  // The signing values are checked for presence only, not for their content.
  EXPECT_FALSE(request.queryValue("token").empty());
  EXPECT_FALSE(request.queryValue("inf_enc").empty());
}

class AppVersionDistributionTest : public ::testing::Test {
 protected:
  // The flag goes in through the constructor because MeTestHome merges extra settings there,
  // before the test body can ask for the id.
  MeTestHome home{Json{{ConfigUtil::kDistributionFlagKey, true}}};
};

TEST_F(AppVersionDistributionTest, TheDistributionBuildAsksWithoutTheSuffix) {
  EXPECT_EQ(AppVersionCheck::apkId(), NSBundle::mainBundle().bundleIdentifier());
}

}  // namespace
