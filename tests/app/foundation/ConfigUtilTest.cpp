/*
 * Exercises typed reading of the app's settings from CustomizedConfig.plist in the main bundle.
 * One test reads the settings of the source tree; the others point the bundle path at a temporary
 * folder and write their own file before reading. Together they fix what a reader returns when the
 * file, the parent dictionary or the key is missing, and how texts and numbers convert. The bundle
 * path is shared by the whole process, so the fixture restores it after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/foundation/ConfigUtil.h"
#include "platform/core/NSBundle.h"
#include "platform/core/PropertyList.h"

namespace {

// A bundle folder of the test's own with the given settings and an Info.plist.
class ConfigUtilTest : public ::testing::Test {
 protected:
  // Leftovers of an interrupted run are removed first. No settings file is written here, which the
  // test of the missing file relies on.
  void SetUp() override {
    dir_ = std::filesystem::path(::testing::TempDir()) / "config_util_bundle";
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    PropertyList::writeFile(Json{{"CFBundleDisplayName", "学习"}}, (dir_ / "Info.plist").string());
    NSBundle::setMainBundlePath(dir_.string());
  }
  void TearDown() override {
    NSBundle::setMainBundlePath("");
    std::filesystem::remove_all(dir_);
  }
  // Replaces the whole file, so keys of an earlier call in the same test are gone. A failed
  // assertion leaves only this helper, not the test that called it.
  void settings(const Json& root) {
    ASSERT_TRUE(PropertyList::writeFile(root, (dir_ / "CustomizedConfig.plist").string()));
  }

  std::filesystem::path dir_;
};

TEST_F(ConfigUtilTest, ShippedSettingsHoldEveryKeyOfTheDevelopmentBuild) {
  NSBundle::setMainBundlePath("");  // the resources of the source tree
  auto path = ConfigUtil::getConfigFile();
  ASSERT_TRUE(path.has_value());
  auto root = PropertyList::readFile(*path);
  ASSERT_TRUE(root.has_value());
  const std::pair<const char*, std::vector<const char*>> keys[] = {
      {"", {"appIsDistributionVersion", "appNameOnShare"}},
      {"appAbout", {"appNameOnAbout", "appAbstract", "appItunesURL", "appDistributionURL",
                    "appDevelopmentURL", "appDistributionQRCode", "appDevelopmentQRCode"}},
      {"orderFacilityInfo", {"productID", "productBaseVersion", "shareID"}},
      {"commonOption", {"notImportDefaultBookInShelf", "rssCenterAppsUseSkinColor",
                        "showDownloadSetOnTopBarWhenNeed"}},
      {"scanViewOption", {"ISBNButtonHidden", "isbnInQRCodeNotLogin", "presentScanViewNeedLogin"}},
      {"thirdPartyApiKey", {"weixinApiKey"}},
      {"userCenterSettingOption",
       {"lightSetHidden", "styleSetHidden", "bindUserSetHidden", "scoreSetHidden", "aboutSetHidden"}},
      {"cipherOption", {"urlCipherKey", "urlCipherScrambleTable"}},
  };
  for (const auto& [parent, members] : keys) {
    // An empty parent name stands for the top level. Indexing a non-const Json with a missing
    // parent inserts null, on which contains() is false, so a lost dictionary is reported key by
    // key instead of stopping the test.
    const Json& dictionary = *parent ? (*root)[parent] : *root;
    for (const char* key : members) EXPECT_TRUE(dictionary.contains(key)) << parent << "/" << key;
  }
  EXPECT_FALSE(ConfigUtil::appIsDistributionVersion());
  EXPECT_EQ(ConfigUtil::appDownloadUrl(), ConfigUtil::appDevelopmentUrl());
  EXPECT_EQ(ConfigUtil::StringWithKey("productID", "orderFacilityInfo"), "3");
}

TEST_F(ConfigUtilTest, ParentKeyFallbacks) {
  settings({{"appNameOnShare", "top"}, {"notADictionary", "text"},
            {"appAbout", {{"appAbstract", "about"}, {"count", 4}, {"list", {1, 2}}}}});
  // A missing parent, or one that is no dictionary: texts read the top level.
  EXPECT_EQ(ConfigUtil::StringWithKey("appNameOnShare", "missingParent"), "top");
  EXPECT_EQ(ConfigUtil::StringWithKey("appNameOnShare", "notADictionary"), "top");
  // The fallback depends on the parent, not on the key: appAbout is a dictionary without this key,
  // so the top-level "top" is not used.
  EXPECT_EQ(ConfigUtil::StringWithKey("appNameOnShare", "appAbout"), "");
  EXPECT_FALSE(ConfigUtil::BoolWithKey("flag", "missingParent"));
  // Integers tell two cases apart: -1 when the parent is missing or no dictionary, 0 when the
  // parent is there but lacks the key. Floats give 0 for a missing parent.
  EXPECT_EQ(ConfigUtil::IntegerWithKey("count", "missingParent"), -1);
  EXPECT_EQ(ConfigUtil::IntegerWithKey("count", "notADictionary"), -1);
  EXPECT_EQ(ConfigUtil::IntegerWithKey("count", "appAbout"), 4);
  EXPECT_EQ(ConfigUtil::IntegerWithKey("missing", "appAbout"), 0);
  EXPECT_EQ(ConfigUtil::FloatWithKey("count", "missingParent"), 0);
  EXPECT_EQ(ConfigUtil::ArrayWithKey("list", "appAbout"), Json::array({1, 2}));
  EXPECT_FALSE(ConfigUtil::ArrayWithKey("count", "appAbout").has_value());
  EXPECT_EQ(ConfigUtil::StringAboutWithKey("appAbstract"), "about");
}

TEST_F(ConfigUtilTest, ValueConversions) {
  // As a flag, a text is judged by its start: blanks, a sign and zeros are passed over, and then
  // Y, T or a digit from 1 to 9 means true. " -007" thus reaches the 7 and is true, while "0" runs
  // out and is false.
  settings({{"yes", "  YES"}, {"signedZeros", " -007"}, {"true", "true"}, {"zero", "0"},
            {"no", "no"}, {"blank", ""}, {"one", 1}, {"flag", true}, {"real", 2.5},
            {"numberText", "12abc"}, {"list", {"a"}}, {"huge", 1e20}});
  for (const char* key : {"yes", "signedZeros", "true", "one", "flag", "real"}) {
    EXPECT_TRUE(ConfigUtil::BoolWithKey(key)) << key;
  }
  for (const char* key : {"zero", "no", "blank", "missing", "list"}) {
    EXPECT_FALSE(ConfigUtil::BoolWithKey(key)) << key;
  }
  // Reading stops at the first character that is no digit, so "12abc" gives 12; a real number
  // loses its fraction.
  EXPECT_EQ(ConfigUtil::IntegerWithKey("numberText"), 12);
  EXPECT_EQ(ConfigUtil::IntegerWithKey("real"), 2);
  // 1e20 lies above the largest 64-bit integer, about 9.2e18.
  EXPECT_EQ(ConfigUtil::IntegerWithKey("huge"), INT64_MAX) << "saturates, where a cast was undefined";
  EXPECT_EQ(ConfigUtil::FloatWithKey("real"), 2.5);
  EXPECT_EQ(ConfigUtil::FloatWithKey("missing"), 0);
  EXPECT_EQ(ConfigUtil::StringWithKey("one"), "1");
  EXPECT_EQ(ConfigUtil::StringWithKey("real"), "2.5");
  EXPECT_EQ(ConfigUtil::StringWithKey("missing"), "");
  EXPECT_EQ(ConfigUtil::ArrayWithKey("list"), Json::array({"a"}));
  EXPECT_FALSE(ConfigUtil::ArrayWithKey("yes").has_value());
}

TEST_F(ConfigUtilTest, ClientNameAndFlavour) {
  settings({{"appAbout", {{"appNameOnAbout", ""}, {"appDistributionURL", "http://d.test"},
                          {"appDevelopmentURL", "http://v.test"},
                          {"appDistributionQRCode", "qr_d"}, {"appDevelopmentQRCode", "qr_v"}}}});
  EXPECT_EQ(ConfigUtil::appName(), "学习");
  // The name for the about page is empty, so the client name is built from the display name in
  // Info.plist plus "客户端". A name that is set is returned without that ending, as the second half
  // of this test shows.
  EXPECT_EQ(ConfigUtil::appClientName(), "学习客户端");
  // No flavour flag: the development build.
  EXPECT_TRUE(ConfigUtil::appIsDevelopmentVersion());
  EXPECT_EQ(ConfigUtil::appDownloadUrl(), "http://v.test");
  EXPECT_EQ(ConfigUtil::appDownloadQRCode(), "qr_v");

  // Written over the first file and seen at once, so the values are not held from the earlier
  // reads.
  settings({{"appIsDistributionVersion", true},
            {"appAbout", {{"appNameOnAbout", "图书馆"}, {"appDistributionURL", "http://d.test"},
                          {"appDistributionQRCode", "qr_d"}}}});
  EXPECT_EQ(ConfigUtil::appClientName(), "图书馆");
  EXPECT_EQ(ConfigUtil::appDownloadUrl(), "http://d.test");
  EXPECT_EQ(ConfigUtil::appDownloadQRCode(), "qr_d");
}

TEST_F(ConfigUtilTest, MissingOrMalformedFileReadsAsDefaults) {
  EXPECT_FALSE(ConfigUtil::getConfigFile().has_value());
  EXPECT_EQ(ConfigUtil::StringWithKey("appNameOnShare"), "");
  EXPECT_FALSE(ConfigUtil::BoolWithKey("appIsDistributionVersion"));
  // With no file the parent counts as missing too, hence -1 and not 0.
  EXPECT_EQ(ConfigUtil::IntegerWithKey("x", "y"), -1);

  // Well-formed, but the root is an array and offers no keys. The temporary stream closes at the
  // end of this statement, so the text is on disk before the next read.
  std::ofstream(dir_ / "CustomizedConfig.plist") << "<plist><array><string>x</string></array></plist>";
  EXPECT_EQ(ConfigUtil::StringWithKey("x"), "");
  EXPECT_FALSE(ConfigUtil::ArrayWithKey("x").has_value());
}

}  // namespace
