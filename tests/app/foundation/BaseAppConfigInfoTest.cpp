/*
 * Checks how BaseAppConfigInfo builds request addresses and how it passes application state on.
 * The address tests give base, parameters, token and key directly and compare the whole result,
 * recomputing the MD5 or deciphering the payload where one is present. Times inside signatures
 * come from the virtual clock, so the expected texts can be fixed. The remaining tests write
 * through the static setters or AppState and read back through the getters, which is why the
 * fixture resets the shared state after each test.
 */
#include "app/foundation/state/BaseAppConfigInfo.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/foundation/state/AppState.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/QMDESEncrypt.h"
#include "platform/core/AppHome.h"
#include "platform/core/Clock.h"
#include "platform/crypto/Md5.h"
#include "tests/support/TemporaryAppHome.h"

namespace {

class BaseAppConfigInfoTest : public TemporaryAppHome {
 protected:
  // The temporary home is set up first and taken down last, so it is in place for as long as a
  // test and its cleanup run. The virtual clock's default start is 1767225600, which the expected
  // _time values below rely on.
  void SetUp() override {
    TemporaryAppHome::SetUp();
    Clock::useVirtual();
  }
  void TearDown() override {
    AppState::shared().resetState();
    Clock::useReal();
    TemporaryAppHome::TearDown();
  }
};

// Entry i gets flowerType i, so position and type agree: flowers(2) holds types 1 and 2.
std::shared_ptr<FlowerConfigInfo> flowers(int count) {
  auto config = std::make_shared<FlowerConfigInfo>();
  for (int i = 1; i <= count; ++i) {
    auto flower = std::make_shared<FlowerConfigInfo>();
    flower->flowerType = i;
    config->flowerArray.push_back(flower);
  }
  return config;
}

}  // namespace

// A signature needs the flag, a token and a key together; with any of them absent the plain form
// comes out. The question mark is added only when the base lacks it, numbers become text, and a
// parameter with an empty value is dropped, as "e" is.
TEST_F(BaseAppConfigInfoTest, SignedUrlJoinsBaseAndQuery) {
  const Json params = {{"a", "1"}};
  struct Case {
    const char* base;
    Json params;
    const char* token;
    const char* key;
    bool sign;
    const char* expected;
  };
  for (const Case& c : {Case{"http://h/p?", params, "t", "", true, "http://h/p?&a=1"},
                        Case{"http://h/p", params, "t", "", true, "http://h/p?&a=1"},
                        Case{"http://h/p", params, "", "k", true, "http://h/p?&a=1"},
                        Case{"http://h/p", Json(), "t", "k", false, "http://h/p?"},
                        Case{"http://h/p", Json{{"n", 12}, {"e", ""}}, "t", "k", false, "http://h/p?&n=12"},
                        Case{"", params, "t", "k", false, "?&a=1"}}) {
    EXPECT_EQ(BaseAppConfigInfo::getApiURLWithBaseURLString(c.base, c.params, c.token, c.key, c.sign), c.expected)
        << c.base << " " << c.params.dump();
  }
  // Null parameters above still give an address, but an array gives no value at all.
  EXPECT_FALSE(BaseAppConfigInfo::getApiURLWithBaseURLString("http://h/p", Json::array(), "t", "k", true));
}

TEST_F(BaseAppConfigInfoTest, SignedUrlUsesTheCallersTokenAndKey) {
  const Json params = {{"x", "中 文"}};
  auto url = BaseAppConfigInfo::getApiURLWithBaseURLString("http://h/p?", params, "tok", "deskey12", true);
  ASSERT_TRUE(url);
  // Token and time come before the caller's parameters, and the values are already percent-encoded
  // here. The hash covers this exact text, so encoding after signing would not match.
  const std::string query = "token=tok&_time=1767225600000&x=%E4%B8%AD%20%E6%96%87";
  // The key goes into the hashed text but not into the address.
  EXPECT_EQ(*url, "http://h/p?" + query + "&inf_enc=" + Md5::hex(query + "&DESKey=deskey12"));
}

// The marker is removed as literal text from the joined address. In the plain form the parameter's
// brackets have become %28 and %29 by then, so only the one in the base disappears.
TEST_F(BaseAppConfigInfoTest, UrlsLoseEveryNullMarker) {
  auto url = BaseAppConfigInfo::getApiURLWithBaseURLString("http://h/(null)p", Json{{"a", "x(null)"}}, "", "",
                                                           false);
  EXPECT_EQ(url, "http://h/p?&a=x%28null%29") << "an encoded value keeps its text";
  // The signed form of this builder leaves values unencoded, so here the marker in the value is
  // removed too.
  url = BaseAppConfigInfo::getThirdAuthApiURLWithBaseURLString("http://h/p", Json{{"a", "(null)"}}, "t", "k", true);
  ASSERT_TRUE(url);
  EXPECT_EQ(url->find("(null)"), std::string::npos);
}

// The signature is the MD5 of token, date and key, T2015-03-01K here, and does not cover the
// parameters. Signed, the values stay raw and the empty "refer" is kept; with an empty key the
// plain form returns, which encodes the space and drops "refer".
TEST_F(BaseAppConfigInfoTest, DateKeyedSignatureOfTheLoginKits) {
  // Noon UTC is 20:00 in Shanghai, so the date is the same in both zones.
  Clock::setVirtual(1425211200);  // 2015-03-01 12:00 UTC
  EXPECT_EQ(BaseAppConfigInfo::getThirdAuthTimeStamp(), "2015-03-01");
  const Json params = {{"access_token", "a b"}, {"fid", "12"}, {"refer", ""}};
  const std::string expected =
      "http://h/oauth2/qq/openid?&access_token=a b&fid=12&refer=&enc=" + Md5::hex("T2015-03-01K");
  EXPECT_EQ(BaseAppConfigInfo::getThirdAuthApiURLWithBaseURLString("http://h/oauth2/qq/openid", params, "T", "K",
                                                                    true),
            expected);
  EXPECT_EQ(BaseAppConfigInfo::getWXThridAuthorizationApiURLWithBaseURLString("http://h/oauth2/qq/openid", params,
                                                                              "T", "K", true),
            expected);
  EXPECT_EQ(BaseAppConfigInfo::getThirdAuthApiURLWithBaseURLString("http://h/p", params, "T", "", true),
            "http://h/p?&access_token=a%20b&fid=12");
}

// With the flag set, the parameters and the time travel as one DES-enciphered JSON text in "sn",
// and the token stays readable beside it. DES takes an eight-byte key, hence the length of this
// one.
TEST_F(BaseAppConfigInfoTest, EncipheredFormCarriesTheParametersAndTime) {
  const std::string key = "12345678";
  auto url = BaseAppConfigInfo::getUrlStringByhttpGetType("http://h/p", "tok", key, Json{{"a", "1"}}, true);
  ASSERT_TRUE(url);
  const std::string prefix = "http://h/p?token=tok&sn=";
  // Stops the test on a wrong prefix, because the substr below would cut at the wrong place or
  // throw on a shorter text.
  ASSERT_EQ(url->rfind(prefix, 0), 0u) << *url;
  auto json = QMDESEncrypt::DecryptUseDesWithEncStr(url->substr(prefix.size()), key);
  ASSERT_TRUE(json);
  EXPECT_EQ(Json::parse(*json), (Json{{"a", "1"}, {"_time", "1767225600000"}}));

  // Unlike getApiURLWithBaseURLString, this plain form has no leading ampersand and keeps the
  // empty "b".
  EXPECT_EQ(BaseAppConfigInfo::getUrlStringByhttpGetType("http://h/p", "tok", key, Json{{"a", "x y"}, {"b", ""}},
                                                         false),
            "http://h/p?a=x%20y&b=");
  Json body = BaseAppConfigInfo::getParamsDictionaryByhttpPostType("tok", key, Json{{"a", "x y"}}, false);
  EXPECT_EQ(body, (Json{{"a", "x%20y"}}));
  body = BaseAppConfigInfo::getParamsDictionaryByhttpPostType("tok", key, Json(), true);
  EXPECT_EQ(body["token"], "tok");
  EXPECT_FALSE(body["sn"].get<std::string>().empty());
}

// Only the psize value is replaced. A zero width, or an address without psize, comes back
// unchanged, and no address in means none out.
TEST_F(BaseAppConfigInfoTest, HeadPictureRewrites) {
  const std::string url = "http://p/head?id=1&psize=100_100c";
  EXPECT_EQ(BaseAppConfigInfo::constructQMHeadPicUrl(url, 200, 300), "http://p/head?id=1&psize=200_300c");
  EXPECT_EQ(BaseAppConfigInfo::constructQMHeadPicUrl(url, 0, 300), url);
  EXPECT_EQ(BaseAppConfigInfo::constructQMHeadPicOriginUrl(url), "http://p/head?id=1&psize=origin");
  EXPECT_EQ(BaseAppConfigInfo::constructQMHeadPicUrl("http://p/head", 200, 300), "http://p/head");
  EXPECT_EQ(BaseAppConfigInfo::constructQMHeadPicOriginUrl("http://p/head"), "http://p/head");
  EXPECT_FALSE(BaseAppConfigInfo::constructQMHeadPicUrl(std::nullopt, 200, 300));
  EXPECT_FALSE(BaseAppConfigInfo::constructQMHeadPicOriginUrl(std::nullopt));
}

// The personal entry matches the first flower and the subscription entry the second, so a
// configuration of one has no subscription entry. The first two checks need a state in which no
// configuration has been set.
TEST_F(BaseAppConfigInfoTest, FlowerConfigurationEntries) {
  EXPECT_FALSE(BaseAppConfigInfo::hasFlowerConfig());
  EXPECT_EQ(BaseAppConfigInfo::getFlowerConfigPersonal(), nullptr);
  BaseAppConfigInfo::setFlowerConfig(flowers(1));
  EXPECT_TRUE(BaseAppConfigInfo::hasFlowerConfig());
  ASSERT_NE(BaseAppConfigInfo::getFlowerConfigPersonal(), nullptr);
  EXPECT_EQ(BaseAppConfigInfo::getFlowerConfigPersonal()->flowerType, 1);
  EXPECT_EQ(BaseAppConfigInfo::getFlowerConfigSubscribe(), nullptr);
  BaseAppConfigInfo::setFlowerConfig(flowers(2));
  ASSERT_NE(BaseAppConfigInfo::getFlowerConfigSubscribe(), nullptr);
  EXPECT_EQ(BaseAppConfigInfo::getFlowerConfigSubscribe()->flowerType, 2);
}

TEST_F(BaseAppConfigInfoTest, AppStateGoesThroughTheDelegate) {
  EXPECT_EQ(BaseAppConfigInfo::getProductVersion(), "8.0");
  EXPECT_EQ(BaseAppConfigInfo::getProductIDString(), "3");
  EXPECT_EQ(BaseAppConfigInfo::getShareIDString(), "1");
  EXPECT_FALSE(BaseAppConfigInfo::isNetWorkReachable());
  // Reachability is asked through this function; until it is set the network counts as
  // unreachable.
  AppState::shared().setInternetReach([] { return 1; });
  EXPECT_TRUE(BaseAppConfigInfo::isNetWorkReachable());
  EXPECT_EQ(BaseAppConfigInfo::getCurrentReachabilityStatus(), 1);

  // The numbers all differ, so a getter that read another setter's value would fail.
  BaseAppConfigInfo::setMessageCenterUnreadCount(4);
  BaseAppConfigInfo::setNoticeUnReadCount(5);
  BaseAppConfigInfo::setHasNewVersion(true);
  BaseAppConfigInfo::setCheckUpdateResult(-2);
  BaseAppConfigInfo::setNewArrivalNewFeedbackMsgCount(6);
  EXPECT_EQ(BaseAppConfigInfo::getMessageCenterUnreadCount(), 4);
  EXPECT_EQ(BaseAppConfigInfo::getNoticeUnReadCount(), 5);
  EXPECT_TRUE(BaseAppConfigInfo::hasNewVersion());
  EXPECT_EQ(BaseAppConfigInfo::getCheckUpdateResult(), -2);
  EXPECT_EQ(BaseAppConfigInfo::getNewArrivalNewFeedbackMsgCount(), 6);
}

// Asking for the path is what creates the folder, so a caller can write into it at once.
TEST_F(BaseAppConfigInfoTest, PrivateDocumentsFolderIsMadeOnDemand) {
  const std::string path = BaseAppConfigInfo::applicationPrivateDocumentsDirectory();
  EXPECT_EQ(path, AppHome::libraryPath() + "/private_document");
  EXPECT_TRUE(std::filesystem::is_directory(path));
}
