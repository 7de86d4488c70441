#include <gtest/gtest.h>

#include "app/account/User_Infor.h"
#include "app/foundation/OldOpacUserConfiginfo.h"
#include "app/foundation/marrowLitSqlite.h"
#include "tests/app/foundation/StoreTestHome.h"

namespace {

TEST(OldOpacUserConfiginfoTest, FirstOlderRowOrANewRecord) {
  StoreTestHome home;
  EXPECT_EQ(OldOpacUserConfiginfo::getOldOpacUserInfo()->name, "Guest") << "no file";

  marrowLitSqlite store;
  ASSERT_TRUE(store.createSqlite());
  ASSERT_TRUE(store.createTable_User());
  EXPECT_EQ(OldOpacUserConfiginfo::getOldOpacUserInfo()->name, "Guest") << "a file of the current layout";

  ASSERT_TRUE(store.dropTable(marrowLitSqlite::kUserTable));
  ASSERT_TRUE(StoreTestHome::execRaw(marrowLitSqlite::kFileName,
                                     "CREATE TABLE user_infor (name_ VARCHAR, pswd_ VARCHAR, facilityID INTEGER, "
                                     "userUID_ VARCHAR); INSERT INTO user_infor VALUES ('" +
                                         store.infoEncode("first") + "', '" + store.infoEncode("pw") +
                                         "', 17, 'u9'), ('" + store.infoEncode("second") + "', '', 18, '')"));
  const auto user = OldOpacUserConfiginfo::getOldOpacUserInfo();
  EXPECT_EQ(user->name, "first");
  EXPECT_EQ(user->pswd, "pw");
  EXPECT_EQ(user->rzFidStr, "17");
  EXPECT_EQ(user->uuid, "u9");
}

}  // namespace
