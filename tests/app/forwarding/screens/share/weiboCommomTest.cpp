/*
 * Checks how the share authorisations are stored in the keychain, how expiry times are written and
 * read, and how the platform clients are built from what is stored. The keychain tests save a
 * record, reopen the store with the same key and read the record back, which stands for a second
 * start of the client. The client table is then built from such stored items and must stay the
 * same afterwards. The last part feeds the Sina and Tencent sign-on callers with answers and
 * counts the notifications they post.
 */
#include "app/forwarding/screens/share/weiboCommom.h"

#include <vector>

#include <gtest/gtest.h>

#include "app/forwarding/screens/share/RenRenWeibo.h"
#include "app/forwarding/screens/share/SinaWeibo.h"
#include "app/forwarding/data/share/SinaWeiboSdkCall.h"
#include "app/forwarding/data/share/TencentSdkCall.h"
#include "app/forwarding/screens/share/TencentWeibo.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/system/InMemoryKeychainKey.h"
#include "platform/system/KeychainStore.h"
#include "tests/support/ScratchAppHome.h"

namespace {

using ShareRecord = weiboCommom::Record;

// Each test starts on a fresh app home with an empty keychain.
class weiboCommomTest : public ::testing::Test {
 protected:
  // Without a usable home the test stops here, before the keychain is opened. Reopening the shared
  // store matters because it belongs to the process and would otherwise still be the one of the
  // previous test.
  void SetUp() override {
    ASSERT_TRUE(home_.ok());
    KeychainStore::resetShared(key_);
  }
  // Another start of the client on the same device.
  void restart() { KeychainStore::resetShared(key_); }
  // Reads a single keychain item by its account name, past readAuthorizeData, so that the stored
  // names themselves are checked. The service name is used without a check, so the type has to be
  // a known one.
  static std::optional<std::string> item(int type, const char* account) {
    return KeychainStore::shared().passwordFor(*weiboCommom::serviceNameForWeibotype(type), account);
  }

  ScratchAppHome home_{"qm-share-store"};
  // The fixture keeps the key so that restart can open the store with the same one; the items
  // saved before stay readable that way.
  std::shared_ptr<InMemoryKeychainKey> key_ = std::make_shared<InMemoryKeychainKey>();
};

const ShareRecord kSinaShareRecord = {{"accessToken", "2.00sinatoken"},
                                      {"expireTime", "2027-01-05 15:00:00"},
                                      {"userID", "1750000001"},
                                      {"screenName", "读者"}};

}  // namespace

// The platform's app key stands between a fixed start and end: for type 0 the key 3000000001 gives
// "Marrowlight_3000000001_WeiBoShare". A changed key therefore means another service name, under
// which older items are not found.
TEST_F(weiboCommomTest, ServiceNamesFollowTheKeysAndUnknownTypesAreRefused) {
  EXPECT_EQ(weiboCommom::serviceNameForWeibotype(0), "Marrowlight_3000000001_WeiBoShare");
  EXPECT_EQ(weiboCommom::serviceNameForWeibotype(3), "Marrowlight_0dev0renren0key00000000000000001_WeiBoShare");
  // -1 and 4 lie just outside the accepted 0 and 3. Saving and deleting answer false for them,
  // while the name and the record come back as nullopt.
  for (int type : {-1, 4, 7}) {
    EXPECT_EQ(weiboCommom::serviceNameForWeibotype(type), std::nullopt) << type;
    EXPECT_FALSE(weiboCommom::saveAuthorizeData(kSinaShareRecord, type)) << type;
    EXPECT_EQ(weiboCommom::readAuthorizeData(type), std::nullopt) << type;
    EXPECT_FALSE(weiboCommom::deleteAuthorizeData(type)) << type;
  }
}

TEST_F(weiboCommomTest, SinaRecordSurvivesARestartAndUnbindingRemovesAllFourItems) {
  ASSERT_TRUE(weiboCommom::saveAuthorizeData(kSinaShareRecord, weiboCommom::kSina));
  // Reading after the restart shows that the record comes from the store and not from memory.
  restart();
  EXPECT_EQ(weiboCommom::readAuthorizeData(weiboCommom::kSina), kSinaShareRecord);
  // The record's keys and the keychain's accounts differ: accessToken is kept under
  // SinaAccessToken, screenName under SinaUserScreenName.
  EXPECT_EQ(item(0, "SinaAccessToken"), "2.00sinatoken");
  EXPECT_EQ(item(0, "SinaUserScreenName"), "读者");

  EXPECT_TRUE(weiboCommom::deleteAuthorizeData(weiboCommom::kSina));
  // The accounts are asked one by one, so that an item left behind is reported by its name.
  for (const char* account : {"SinaAccessToken", "SinaExpireTime", "SinaUserScreenName", "SinaUserID"}) {
    EXPECT_EQ(item(0, account), std::nullopt) << account;
  }
  // A known platform with nothing stored gives an empty record; nullopt is kept for unknown types.
  EXPECT_EQ(weiboCommom::readAuthorizeData(weiboCommom::kSina), ShareRecord{});
  // Nothing left to delete counts as a failed deletion.
  EXPECT_FALSE(weiboCommom::deleteAuthorizeData(weiboCommom::kSina));
}

TEST_F(weiboCommomTest, MissingValuesDecideTheResultButNeverStopTheOtherItems) {
  // Without a screen name Sina Weibo still saves with true.
  ShareRecord sina = kSinaShareRecord;
  sina.erase("screenName");
  EXPECT_TRUE(weiboCommom::saveAuthorizeData(sina, weiboCommom::kSina));
  // The missing name is absent from the record that is read, not present as an empty text.
  EXPECT_EQ(weiboCommom::readAuthorizeData(weiboCommom::kSina), sina);

  // Tencent Weibo without a refresh token: false, the other five are written and
  // each reads back on its own (the expiry and the name included).
  const ShareRecord tencent = {{"accessToken", "tctoken"}, {"openId", "OPENID1"}, {"openKey", "OPENKEY1"},
                               {"expireTime", "1798761600.000000"}, {"userName", "reader01"}};
  // False does not mean that nothing was saved. A caller that takes it so would overlook the five
  // items that are now in the keychain.
  EXPECT_FALSE(weiboCommom::saveAuthorizeData(tencent, weiboCommom::kTencent));
  restart();
  EXPECT_EQ(weiboCommom::readAuthorizeData(weiboCommom::kTencent), tencent);

  // An empty record writes nothing.
  EXPECT_FALSE(weiboCommom::saveAuthorizeData({}, weiboCommom::kRenRen));
  EXPECT_EQ(weiboCommom::readAuthorizeData(weiboCommom::kRenRen), ShareRecord{});

  // A saved item is replaced by the next save.
  const ShareRecord renren = {{"accessToken", "rr1"}, {"expireTime", "2027-01-05 09:00:00"}, {"userName", "42"}};
  // Three values are enough for RenRen to save with true.
  EXPECT_TRUE(weiboCommom::saveAuthorizeData(renren, weiboCommom::kRenRen));
  ShareRecord renewed = renren;
  renewed["accessToken"] = "rr2";
  EXPECT_TRUE(weiboCommom::saveAuthorizeData(renewed, weiboCommom::kRenRen));
  EXPECT_EQ(weiboCommom::readAuthorizeData(weiboCommom::kRenRen), renewed);
  // The platforms do not share items.
  EXPECT_TRUE(weiboCommom::saveAuthorizeData({{"accessToken", "n"}, {"expireTime", "x"}, {"userName", "u"}},
                                             weiboCommom::kNetease));
  EXPECT_EQ(weiboCommom::readAuthorizeData(weiboCommom::kRenRen), renewed);
}

TEST_F(weiboCommomTest, ExpiryTextsKeepTheAfternoonHour) {
  // 2027-01-05 15:00:00 in the device's zone (Asia/Shanghai, +08:00).
  const double afternoon = 1799132400.0;
  EXPECT_EQ(weiboCommom::expiryText(afternoon), "2027-01-05 15:00:00");
  EXPECT_EQ(weiboCommom::expiryFromText("2027-01-05 15:00:00"), afternoon);
  // A morning text written on the older 12-hour clock reads as it did.
  EXPECT_EQ(weiboCommom::expiryFromText("2027-01-05 03:00:00"), afternoon - 12 * 3600);
  // A text in another layout, or an empty one, gives no time at all rather than zero.
  EXPECT_EQ(weiboCommom::expiryFromText("5 Jan 2027"), std::nullopt);
  EXPECT_EQ(weiboCommom::expiryFromText(""), std::nullopt);
}

namespace {

// Counts the two sign-on notifications while it lives.
struct SignOnNotifications {
  explicit SignOnNotifications(const char* succeededName = SinaWeiboSdkCall::kLoginSucceededNotification,
                               const char* failedName = SinaWeiboSdkCall::kLoginFailedNotification) {
    auto& center = NSNotificationCenter::defaultCenter();
    tokens.push_back(center.addObserverForName(succeededName, nullptr, [this](const NSNotification&) { ++succeeded; }));
    tokens.push_back(center.addObserverForName(failedName, nullptr, [this](const NSNotification&) { ++failed; }));
  }
  // Takes the observers away with the object; a notification posted later would otherwise write to
  // counters that no longer exist.
  ~SignOnNotifications() {
    for (const auto& token : tokens) NSNotificationCenter::defaultCenter().removeObserver(token);
  }
  std::vector<NSNotificationCenter::ObserverToken> tokens;
  int succeeded = 0;
  int failed = 0;
};

}  // namespace

TEST(SinaWeiboSdkCallTest, OnlyAnAuthorisationWithUserAndTokenSignsOn) {
  // Both calls must give the same object, hence the comparison of addresses.
  EXPECT_EQ(&SinaWeiboSdkCall::sharedManger(), &SinaWeiboSdkCall::sharedManger());
  struct Case {
    std::string userID, accessToken;
    int succeeded, failed;
  };
  for (const Case& c : std::vector<Case>{{"17", "tok", 1, 0}, {"17", "", 0, 1}, {"", "tok", 0, 1}, {"", "", 0, 1}}) {
    // A new counter per row starts again at zero and no longer hears the rows before it.
    SignOnNotifications heard;
    WBAuthorizeResponse answer;
    answer.userID = c.userID;
    answer.accessToken = c.accessToken;
    SinaWeiboSdkCall::sharedManger().didReceiveWeiboResponse(answer);
    EXPECT_EQ(heard.succeeded, c.succeeded) << c.userID << "/" << c.accessToken;
    EXPECT_EQ(heard.failed, c.failed) << c.userID << "/" << c.accessToken;
  }
  SignOnNotifications heard;
  // Answers to a sent message or a payment are no sign-on, so they post neither notification.
  SinaWeiboSdkCall::sharedManger().didReceiveWeiboResponse(WBSendMessageToWeiboResponse{});
  SinaWeiboSdkCall::sharedManger().didReceiveWeiboResponse(WBPaymentResponse{});
  EXPECT_EQ(heard.succeeded + heard.failed, 0);
}

// The clients are made once per process, from the keychain as it is then (the
// screens' tests have asked for them already: the table starts again here).
TEST_F(weiboCommomTest, TheClientTableIsBuiltOnceFromTheStoredAuthorisation) {
  weiboCommom::reset();
  ASSERT_TRUE(weiboCommom::saveAuthorizeData(kSinaShareRecord, weiboCommom::kSina));
  // Without a refresh token the other Tencent items still give the client its expiry.
  EXPECT_FALSE(weiboCommom::saveAuthorizeData({{"accessToken", "tctoken"}, {"openId", "OID"}, {"openKey", "OKEY"},
                                               {"expireTime", "1798761600.000000"}, {"userName", "reader01"}},
                                              weiboCommom::kTencent));
  // The store is reopened before the table is first asked for, so the values below can only come
  // from saved items.
  restart();
  const auto& clients = weiboCommom::getAllWeiboInstances();
  ASSERT_TRUE(clients.sinaWeibo && clients.tencentWeibo && clients.renRenWeibo);
  EXPECT_EQ(clients.sinaWeibo->accessToken, "2.00sinatoken");
  EXPECT_EQ(clients.sinaWeibo->userID, "1750000001");
  EXPECT_EQ(clients.sinaWeibo->screenName, "读者");
  // The two platforms store the expiry differently: Sina's date text "2027-01-05 15:00:00" becomes
  // 1799132400, while Tencent's text is already a number of seconds.
  EXPECT_EQ(clients.sinaWeibo->expirationDate, 1799132400.0);
  EXPECT_EQ(clients.sinaWeibo->appKey(), "3000000001");
  EXPECT_EQ(clients.tencentWeibo->expirationDate, 1798761600.0);
  // Tencent's userID is filled from the stored userName.
  EXPECT_EQ(clients.tencentWeibo->userID, "reader01");
  EXPECT_EQ(clients.tencentWeibo->openKey, "OKEY");
  EXPECT_TRUE(clients.tencentWeibo->refreshToken.empty());
  EXPECT_TRUE(clients.tencentWeibo->isLoggedIn());
  // The RenRen client exists although nothing is stored for it; it is merely not logged in.
  EXPECT_FALSE(clients.renRenWeibo->isLoggedIn());
  EXPECT_EQ(clients.tencentWeibo->appRedirectURI(), "http://share.client.test/oauth/callback");

  // Later saves change the keychain only; the same clients come back.
  EXPECT_TRUE(weiboCommom::deleteAuthorizeData(weiboCommom::kSina));
  const auto& again = weiboCommom::getAllWeiboInstances();
  EXPECT_EQ(&again, &clients);
  EXPECT_EQ(again.sinaWeibo, clients.sinaWeibo);
  // The token is gone from the keychain but still in the client, so unbinding has to clear the
  // client as well as the stored items.
  EXPECT_EQ(again.sinaWeibo->accessToken, "2.00sinatoken");
}

TEST(TencentSdkCallTest, OneCallerOneLoginObjectAndTheOutcomeAsANotification) {
  auto& caller = TencentSdkCall::sharedManger();
  EXPECT_EQ(&caller, &TencentSdkCall::sharedManger());
  EXPECT_EQ(&caller.tencentOAuth(), &TencentSdkCall::sharedManger().tencentOAuth());
  EXPECT_EQ(caller.tencentOAuth().appId(), "1100000001");
  {
    SignOnNotifications heard(TencentSdkCall::kLoginSucceededNotification, TencentSdkCall::kLoginFailedNotification);
    // Either value of the argument counts as a failed login, as does a missing network: three
    // calls, three notifications.
    caller.tencentDidNotLogin(true);
    caller.tencentDidNotLogin(false);
    caller.tencentDidNotNetWork();
    EXPECT_EQ(heard.failed, 3);
    EXPECT_EQ(heard.succeeded, 0);
  }
  SignOnNotifications heard(TencentSdkCall::kLoginSucceededNotification, TencentSdkCall::kLoginFailedNotification);
  caller.tencentDidLogin();
  EXPECT_EQ(heard.succeeded, 1);
  EXPECT_EQ(heard.failed, 0);
}
