/*
 * Checks the defaults of a new User_Infor and how parserUserInfo copies a profile dictionary into
 * a record. The parser accepts numbers, texts and booleans for one another, returns a record with
 * defaults when the profile is no dictionary, and clamps counts that do not fit.
 */
#include "app/account/data/records/User_Infor.h"

#include <gtest/gtest.h>

// The parser falls back to the same name and acType, so a change of these defaults also changes
// what an unusable profile gives.
TEST(User_Infor, NewRecordIsAGuest) {
  User_Infor user;
  EXPECT_EQ(user.name, "Guest");
  EXPECT_EQ(user.acType, 2);
  EXPECT_FALSE(user.bLogin);
  EXPECT_EQ(user.loginId, 0);
  EXPECT_TRUE(user.phoneNumEditable);
  EXPECT_FALSE(user.mailaddresEditable);
}

// The result is a record in each case and not null; callers can read it without a check.
TEST(User_Infor, ProfileThatIsNoDictionaryGivesDefaults) {
  for (const Json& profile : {Json(), Json::array({1}), Json("text")}) {
    auto user = User_Infor::parserUserInfo(profile);
    EXPECT_EQ(user->name, "Guest");
    EXPECT_EQ(user->acType, 2);
    EXPECT_EQ(user->topicCount, 0);
    EXPECT_EQ(user->subScribeCount, 0);
  }
}

// Some members land under other names: openedNoteCount in noteCount, mySpecialCount in
// createZhuanTiCount, isShield in isHideLatestNote. The flags true, 1 and "1" all mean true, and
// the number 123 becomes the text "123".
TEST(User_Infor, ProfileFieldsAreReadTolerantly) {
  auto user = User_Infor::parserUserInfo(Json::parse(R"({
    "pic":"http://p","nick":"n","name":"r","email":"e","phone":"p","sex":"1","dept":"d",
    "fid":"12","schoolname":"S","topicCount":4,"replyCount":"5","openedNoteCount":6,
    "subScribeCount":7,"mySpecialCount":8,"hiddenDept":true,"hiddenEmail":1,"isShield":"1",
    "uid":"u","rights":9,"puid":"pp","showQrcode":true,"inviteCode":123,"expireTime":"2026"})"));
  EXPECT_EQ(user->headPicUrl, "http://p");
  EXPECT_EQ(user->sexCode, 1);
  EXPECT_EQ(user->ppFidStr, "12");
  EXPECT_EQ(user->facilityName, "S");
  EXPECT_EQ(user->replyCount, 5);
  EXPECT_EQ(user->noteCount, 6);
  EXPECT_EQ(user->subScribeCount, 7);
  EXPECT_EQ(user->zhuanTiCount, 0);
  EXPECT_EQ(user->createZhuanTiCount, 8);
  EXPECT_TRUE(user->departmentHidden);
  EXPECT_TRUE(user->emailHidden);
  EXPECT_TRUE(user->isHideLatestNote);
  EXPECT_FALSE(user->phoneNumHidden);
  EXPECT_EQ(user->rights, 9);
  EXPECT_EQ(user->passportId, "pp");
  EXPECT_TRUE(user->showQrcode);
  EXPECT_EQ(user->inviteCode, "123");
  EXPECT_EQ(user->expireTime, "2026");
}

// A fid of 0 and a missing fid both discard the given "S", whereas the profile above with fid "12"
// keeps it.
TEST(User_Infor, ProfileWithoutCertifiedUnitShowsUncertified) {
  for (const char* profile : {R"({"fid":0,"schoolname":"S"})", R"({"schoolname":"S"})"}) {
    EXPECT_EQ(User_Infor::parserUserInfo(Json::parse(profile))->facilityName, "未认证") << profile;
  }
  EXPECT_EQ(User_Infor::parserUserInfo(Json::object())->inviteCode, "");
}

// INT64_MAX is about 9.22e18, so 1e20 and -1e20 end at the two limits.
TEST(User_Infor, CountsBeyond64BitsSaturate) {
  // Read with an unchecked cast before, which is undefined for 1e20.
  auto user = User_Infor::parserUserInfo(Json::parse(R"({"topicCount":1e20,"replyCount":-1e20})"));
  EXPECT_EQ(user->topicCount, INT64_MAX);
  EXPECT_EQ(user->replyCount, INT64_MIN);
}
