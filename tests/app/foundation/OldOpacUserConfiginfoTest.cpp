/*
 * Checks how account data of an older layout is read back, from a database table in the first test
 * and from the user defaults and the keychain in the second. Each test begins with its own
 * StoreTestHome and goes from the state with nothing stored to one with data, so the fallback
 * values are checked before the real ones.
 */
#include <gtest/gtest.h>

#include "app/account/data/records/User_Infor.h"
#include "app/foundation/state/OldOpacUserConfiginfo.h"
#include "app/foundation/state/marrowLitSqlite.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/system/InMemoryKeychainKey.h"
#include "platform/system/KeychainStore.h"
#include "tests/app/foundation/StoreTestHome.h"

namespace {

TEST(OldOpacUserConfiginfoTest, FirstOlderRowOrANewRecord) {
  // Declared before the store, so it is destroyed after it.
  StoreTestHome home;
  EXPECT_EQ(OldOpacUserConfiginfo::getOldOpacUserInfo()->name, "Guest") << "no file";

  marrowLitSqlite store;
  ASSERT_TRUE(store.createSqlite());
  ASSERT_TRUE(store.createTable_User());
  EXPECT_EQ(OldOpacUserConfiginfo::getOldOpacUserInfo()->name, "Guest") << "a file of the current layout";

  // The current table has to go first, because the older layout is created under the same name.
  ASSERT_TRUE(store.dropTable(marrowLitSqlite::kUserTable));
  // Name and password are stored encoded, while the facility and user ids are plain. Two rows are
  // inserted to show that the first one is taken.
  ASSERT_TRUE(StoreTestHome::execRaw(marrowLitSqlite::kFileName,
                                     "CREATE TABLE user_infor (name_ VARCHAR, pswd_ VARCHAR, facilityID INTEGER, "
                                     "userUID_ VARCHAR); INSERT INTO user_infor VALUES ('" +
                                         store.infoEncode("first") + "', '" + store.infoEncode("pw") +
                                         "', 17, 'u9'), ('" + store.infoEncode("second") + "', '', 18, '')"));
  const auto user = OldOpacUserConfiginfo::getOldOpacUserInfo();
  EXPECT_EQ(user->name, "first");
  EXPECT_EQ(user->pswd, "pw");
  // The column is an integer, but the record holds it as text.
  EXPECT_EQ(user->rzFidStr, "17");
  EXPECT_EQ(user->uuid, "u9");
}

}  // namespace

namespace {

TEST(OldOpacUserConfiginfoTest, TheKeptAccountComesFromTheDefaultsAndItsPasswordFromTheKeychain) {
  StoreTestHome home;
  // Puts a new in-memory key under the shared keychain store, so the test does not depend on a
  // system keychain.
  KeychainStore::resetShared(std::make_shared<InMemoryKeychainKey>());
  EXPECT_FALSE(OldOpacUserConfiginfo::getOldOpacUserInfoDic());
  EXPECT_FALSE(OldOpacUserConfiginfo::getOldOpacUserName());
  EXPECT_FALSE(OldOpacUserConfiginfo::getOldOpacUserID());
  EXPECT_FALSE(OldOpacUserConfiginfo::getOldOpacUserPswd());
  EXPECT_EQ(OldOpacUserConfiginfo::getOldOpacUserFacilityID(), "") << "empty text, not nothing";

  // The user id is deliberately a number: it is not converted and reads as absent, whereas the
  // facility id "17" is a text and is returned.
  NSUserDefaults::standardUserDefaults().setObject(
      Json{{"opacUserName", "li"}, {"opacUserID", 42}, {"opacUserFacilityID", "17"}}, "currentOpacUserInfo");
  ASSERT_TRUE(OldOpacUserConfiginfo::setOldOpacUserPswd("pw"));
  EXPECT_EQ(OldOpacUserConfiginfo::getOldOpacUserName(), "li");
  EXPECT_FALSE(OldOpacUserConfiginfo::getOldOpacUserID()) << "only a text counts";
  EXPECT_EQ(OldOpacUserConfiginfo::getOldOpacUserFacilityID(), "17");
  EXPECT_EQ(OldOpacUserConfiginfo::getOldOpacUserPswd(), "pw");
  // Later tests get a new key instead of the one used here.
  KeychainStore::resetShared(std::make_shared<InMemoryKeychainKey>());
}

}  // namespace
