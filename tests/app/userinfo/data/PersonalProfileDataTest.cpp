/*
 * Checks the profile page's data helpers as plain functions, with no screen, service or database
 * behind them. The first test follows a profile reply to either a person or a failure text, then
 * looks a person's petal record up in an answer. The other tests cover what happens around a save:
 * which typed mail and phone are turned down, which edits count as a change, and how the save
 * reply is sorted into outcomes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/account/data/service/UserApi.h"
#include "app/account/data/records/User_Infor.h"
#include "app/foundation/BaseApi.h"
#include "app/petal/data/PetalApi.h"
#include "app/resource/data/records/PetalInfo.h"
#include "app/userinfo/data/PersonalProfileLoad.h"
#include "app/userinfo/data/UserInforProfileCheck.h"
#include "platform/core/Json.h"

namespace {

TEST(PersonalProfileLoad, TheReplyGivesThePersonOrWhyNotAndThePetalRecordIsFoundByEitherId) {
  auto person = std::make_shared<User_Infor>();
  person->uuid = "u7";
  // Status, accepted flag and person are set independently of each other, so a row can pair a
  // refusal with a person or an acceptance with none.
  const auto reply = [&](int status, bool accepted, std::shared_ptr<User_Infor> info, const char* error = "") {
    UserApi::ProfileReply made;
    made.fields = Json{{BaseApi::kStatusCodeKey, status}, {"result", accepted}, {"errorMsg", error}};
    made.info = std::move(info);
    return std::optional<UserApi::ProfileReply>(made);
  };
  // "refused" and "server error" carry a person on purpose: readPerson has to drop it, because
  // both the status and the accepted flag must be good before the info counts. A 404 has a text of
  // its own, while a 500 gets the same text as no reply at all.
  const struct {
    const char* name;
    std::optional<UserApi::ProfileReply> reply;
    bool person;
    std::string failure;
  } cases[] = {
      {"accepted", reply(200, true, person), true, ""},
      {"accepted without a person", reply(200, true, nullptr), false, PersonalProfileLoad::kLoadFailedText},
      {"refused", reply(200, false, person, "已注销"), false, "已注销"},
      {"not found", reply(404, false, nullptr), false, PersonalProfileLoad::kNotFoundText},
      {"server error", reply(500, true, person), false, PersonalProfileLoad::kLoadFailedText},
      {"no reply", std::nullopt, false, PersonalProfileLoad::kLoadFailedText},
  };
  for (const auto& c : cases) {
    const auto read = PersonalProfileLoad::readPerson(c.reply);
    EXPECT_EQ(read.info != nullptr, c.person) << c.name;
    EXPECT_EQ(read.failure, c.failure) << c.name;
  }

  const auto record = [](const char* uid, const char* puid) {
    auto made = std::make_shared<PetalInfo>();
    made->uid = uid;
    made->puid = puid;
    return made;
  };
  PersonPetalAnswer answer;
  answer.result = true;
  // The null entry stands before both matching records, so the search has to step over it. "u7"
  // matches index 2 by uid and "p7" matches index 3 by puid; asked for both, list order decides
  // and index 2 wins.
  answer.infolist = {record("u1", "p1"), nullptr, record("u7", "p9"), record("u8", "p7")};
  EXPECT_EQ(PersonalProfileLoad::petalOf(answer, "u7", "", "周"), answer.infolist[2]);
  EXPECT_EQ(PersonalProfileLoad::petalOf(answer, "", "p7", "周"), answer.infolist[3]) << "by passport uid";
  EXPECT_EQ(PersonalProfileLoad::petalOf(answer, "u7", "p7", "周"), answer.infolist[2]) << "the first that matches";
  // Record 0 matched none of the lookups, yet it has the name: petalOf writes into the shared
  // records as it searches, and the change shows through the caller's answer.
  EXPECT_EQ(answer.infolist[0]->userName, "周") << "every record takes the page's name";
  EXPECT_EQ(PersonalProfileLoad::petalOf(answer, "u0", "p0", "周"), nullptr);
  answer.result = false;
  EXPECT_EQ(PersonalProfileLoad::petalOf(answer, "u7", "", "周"), nullptr) << "a refused answer";
  EXPECT_EQ(PersonalProfileLoad::petalOf(std::nullopt, "u7", "", "周"), nullptr);
}

TEST(PersonalPageChecks, TypedMailAndPhone) {
  // Empty texts pass, since both fields may be left blank. A phone passes with eleven digits
  // starting with 1. When both texts are bad, the phone's alert is the one returned.
  const struct {
    const char* mail;
    const char* phone;
    std::optional<std::string> alert;
  } cases[] = {
      {"", "", std::nullopt},
      {"a.b@c.test", "13812345678", std::nullopt},
      {"a@b", "", UserInforProfileCheck::kBadMailText},
      {"", "1381234567", UserInforProfileCheck::kBadPhoneText},     // 10 digits
      {"", "23812345678", UserInforProfileCheck::kBadPhoneText},    // a leading 2
      {"", "138123456789", UserInforProfileCheck::kBadPhoneText},   // 12 digits
      {"bad", "bad", UserInforProfileCheck::kBadPhoneText},         // the phone's text only
      {"x@y.toolong", "", UserInforProfileCheck::kBadMailText},
  };
  for (const auto& c : cases) EXPECT_EQ(UserInforProfileCheck::checkTexts(c.mail, c.phone), c.alert) << c.mail << " " << c.phone;
}

TEST(PersonalPageChecks, WhatCountsAsAChange) {
  User_Infor record;
  record.realName = "Li Ming";
  record.mailAddress = "li@x.test";
  // The same -1 on both sides leaves letter case as the sole difference at the first check.
  record.sexCode = -1;
  UserInforProfileCheck::Form form;
  form.name = "li ming";
  form.mail = "li@x.test";
  form.gender = -1;
  EXPECT_FALSE(UserInforProfileCheck::differs(form, record)) << "letter case alone changes nothing";
  form.institution = "另一个单位";
  EXPECT_FALSE(UserInforProfileCheck::differs(form, record)) << "the unit is not compared";
  form.mail = "";
  EXPECT_TRUE(UserInforProfileCheck::differs(form, record)) << "a cleared e-mail";
  // Each field is put back before the next one is changed, so every positive result has a single
  // cause. The institution stays altered throughout, which is harmless because it is not compared.
  form.mail = "li@x.test";
  form.gender = 1;
  EXPECT_TRUE(UserInforProfileCheck::differs(form, record));
  form.gender = -1;
  form.nick = "明";
  EXPECT_TRUE(UserInforProfileCheck::differs(form, record)) << "a nickname where the record had none";
}

TEST(PersonalPageChecks, SaveReplies) {
  using O = UserInforProfileCheck::Outcome;
  // Just 1 and 3 have a meaning of their own; 0, 2, 7 and a missing result all fail, with the
  // server's errorMsg taking the place of the general text when there is one. The status outranks
  // the body, so a 500 carrying result 1 still fails. An empty body counts as a network failure,
  // but a body that is present and unreadable counts as a failed save.
  const struct {
    int status;
    const char* body;
    O outcome;
    const char* text;
  } cases[] = {
      {200, R"({"result":1})", O::Saved, ""},
      {200, R"({"result":3})", O::CompletionNeeded, ""},
      {200, R"({"result":0,"errorMsg":"手机号已被占用"})", O::Failed, "手机号已被占用"},
      {200, R"({"result":0})", O::Failed, UserInforProfileCheck::kSaveFailedText},
      {200, R"({"result":2})", O::Failed, UserInforProfileCheck::kSaveFailedText},
      {200, R"({"result":7})", O::Failed, UserInforProfileCheck::kSaveFailedText},
      {200, R"({})", O::Failed, UserInforProfileCheck::kSaveFailedText},
      {200, R"([1,2])", O::Failed, UserInforProfileCheck::kSaveFailedText},
      {200, "not json", O::Failed, UserInforProfileCheck::kSaveFailedText},
      {500, R"({"result":1})", O::Failed, UserInforProfileCheck::kNetworkFailedText},
      {200, "", O::Failed, UserInforProfileCheck::kNetworkFailedText},
  };
  for (const auto& c : cases) {
    const auto reading = UserInforProfileCheck::readSaveReply(c.status, c.body);
    EXPECT_EQ(reading.outcome, c.outcome) << c.body;
    EXPECT_EQ(reading.text, c.text) << c.body;
  }
}

}  // namespace
