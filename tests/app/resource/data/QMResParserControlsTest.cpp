/*
 * Covers the control records kept for each category and the rules for what the current user
 * created or may delete. The fixture creates the tables; saveResControlInfors then replaces the
 * whole control table, and look-ups read single rows back by category code. For an app record the
 * control comes from the record's own content, for a group from the stored row. The ownership
 * checks compare a record's creator with the uid of the signed-in course account, so signing in
 * has to come first.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/foundation/state/AppState.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/resource/data/records/ResControlInfo.h"
#include "app/resource/data/store/RssControlRecords.h"
#include "tests/app/foundation/StoreTestHome.h"

namespace res_parser_controls_test {

using P = QMResParser;

// Keeps the order and the duplicates of its entries, which the test of repeated categories relies
// on.
std::vector<std::shared_ptr<ResControlInfo>> controls(std::initializer_list<std::pair<const char*, int64_t>> entries) {
  std::vector<std::shared_ptr<ResControlInfo>> list;
  for (const auto& [code, available] : entries) {
    auto control = std::make_shared<ResControlInfo>();
    control->cateIdStr = code;
    control->availableType = available;
    list.push_back(control);
  }
  return list;
}

// The default key has no "tea" in it. Tests of course records pass their own key, because the
// answer depends on that mark.
std::shared_ptr<QMResInfo> record(const std::string& code, const Json& content, const std::string& key = "k") {
  return P::parserQMRexInfoInDictInfo(Json{{"key", key}, {"cataid", code}, {"content", content}});
}

// The current user with a course-platform account of uid 77.
void signInWithCourseAccount() {
  // The course uid differs from both sign-in values, so a match on 77 shows which identity the
  // ownership checks use.
  StoreTestHome::signIn("u1", "7");
  AppState::shared().updateUserInfor([](User_Infor& user) { user.dictAccountInfo = {{"qm_veldo", {{"uid", "77"}}}}; });
}

class QMResParserControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store object ends with SetUp while the tables must stay usable for the test body. A
    // failed assertion here keeps the body from running.
    rssSqlite store;
    ASSERT_TRUE(store.createRssSqlite());
    ASSERT_TRUE(RssControlRecords().createResControlTable());
  }
  // Members are built before SetUp runs, so the home is in place when the store is opened.
  StoreTestHome home;
};

TEST_F(QMResParserControlsTest, ReplacingTheControlTableKeepsTheFirstRowOfACategory) {
  // The second row for "0" is dropped without making the save fail: 1 stays and 5 is lost.
  ASSERT_TRUE(P::saveResControlInfors(controls({{"0", 1}, {"0", 5}, {"100000001", 0}})));
  EXPECT_EQ(P::queryResControlInfoWithCataID("0")->availableType, 1) << "the first row stored";
  EXPECT_EQ(P::queryResControlInfoWithCataID("100000001")->availableType, 0)
      << "a missing availability is stored as read, not as the column default";
  ASSERT_TRUE(P::saveResControlInfors(controls({{"100000002", 3}})));
  EXPECT_FALSE(P::queryResControlInfoWithCataID("0")) << "the old records are gone";
  EXPECT_EQ(P::queryResControlInfoWithCataID("100000002")->availableType, 3);
  EXPECT_FALSE(P::queryResControlInfoWithCataID("x' OR '1'='1")) << "the code is bound, never spliced";
}

TEST_F(QMResParserControlsTest, AReaderNeverFindsTheControlTableEmptyDuringReplacements) {
  // Category "0" is stored before the reader starts and is part of each replacement, so a failed
  // look-up can only mean that the reader saw a half-done replacement.
  ASSERT_TRUE(P::saveResControlInfors(controls({{"0", 1}})));
  std::atomic<bool> done{false};
  std::atomic<int> lookups{0};
  std::atomic<int> missing{0};
  std::thread reader([&] {
    while (!done) {
      if (!P::queryResControlInfoWithCataID("0")) ++missing;
      ++lookups;
    }
  });
  int replaced = 0;
  for (int i = 0; i < 100; ++i) {
    // Successes are counted and checked after the join. An ASSERT that returned from inside this
    // loop would destroy a joinable thread, which terminates the program.
    if (P::saveResControlInfors(controls({{"0", i}, {"100000001", i}}))) ++replaced;
  }
  while (lookups < 100) std::this_thread::yield();
  // By now the reader has made at least 100 look-ups, so a slow thread start cannot let the test
  // pass without having looked.
  done = true;
  reader.join();
  EXPECT_EQ(replaced, 100);
  EXPECT_EQ(missing, 0) << "of " << lookups << " look-ups";
  EXPECT_EQ(P::queryResControlInfoWithCataID("0")->availableType, 99);
}

TEST_F(QMResParserControlsTest, ControlOfAnAppLikeRecordComesFromItsAppModel) {
  // The stored 9 for "0" is a decoy that must not show up in the app's control.
  ASSERT_TRUE(P::saveResControlInfors(controls({{"0", 9}, {"100000013", 4}})));
  auto app = record("0", {{"aid", "a"}, {"appid", "x"}, {"available", 0}, {"needLogin", 1}, {"accountKey", "k"},
                          {"loginUrl", "l"}, {"otherConfig", {{"appmsg", "m"}}}});
  auto control = P::getControlInfoWithResInfo(*app);
  ASSERT_TRUE(control);
  EXPECT_EQ(control->availableType, 0) << "the app's own availability, not the stored 9";
  EXPECT_EQ(control->loginFlag, 1);
  EXPECT_EQ(control->loginKey, "k");
  EXPECT_EQ(control->loginURL, "") << "the addresses are not copied";
  EXPECT_EQ(control->otherConfig["appmsg"], "m");
  // The stored row for "0" is no fallback: without an app model the result is null.
  EXPECT_FALSE(P::getControlInfoWithResInfo(*record("0", {{"aid", "a"}}))) << "an app without appid";
  EXPECT_EQ(P::getControlInfoWithResInfo(*record("100000013", {{"name", "G"}}))->availableType, 4);
}

TEST_F(QMResParserControlsTest, WhatTheCurrentUserMadeAndMayDelete) {
  signInWithCourseAccount();
  const Json mine = {{"aid", "a"}, {"appid", "t"}, {"appname", "Topic"},
                     {"otherConfig", {{"authorPuid", "77"}, {"author", "Me"}}}};
  const Json theirs = {{"aid", "a"}, {"appid", "t"}, {"otherConfig", {{"authorPuid", "78"}}}};
  // Creator 77 equals the course account's uid, so the topic is the user's own and may be deleted;
  // 78 below fails both checks.
  auto myTopic = record("100000001", mine);
  EXPECT_TRUE(P::getDeleteFlagInRes(myTopic.get()));
  EXPECT_TRUE(P::addMyCreate(myTopic.get()));
  EXPECT_EQ(P::getResCreaterMsgWithInfo(myTopic.get()),
            (Json{{"resName", "Topic"}, {"authorName", "Me"}, {"authorPUID", "77"}}));
  auto theirTopic = record("100000001", theirs);
  EXPECT_FALSE(P::getDeleteFlagInRes(theirTopic.get()));
  EXPECT_FALSE(P::addMyCreate(theirTopic.get()));
  EXPECT_EQ(P::getResCreaterMsgWithInfo(theirTopic.get())["authorPUID"], "78");

  // A user folder may be deleted although its content names no creator.
  EXPECT_TRUE(P::getDeleteFlagInRes(record("100000017", {{"cfid", 1}}).get()));
  // For courses the key decides: "9tea1" contains "tea" and may be deleted, "91" does not and may
  // not.
  EXPECT_TRUE(P::getDeleteFlagInRes(record("100000002", Json::object(), "9tea1").get()));
  EXPECT_FALSE(P::getDeleteFlagInRes(record("100000002", Json::object(), "91").get()));
  const Json course = {{"id", "c"}, {"person", {{"data", {{{"userid", "77"}}}}}}};
  EXPECT_TRUE(P::addMyCreate(record("100000002", course, "9tea").get()));
  EXPECT_FALSE(P::addMyCreate(record("100000002", Json::object(), "9").get())) << "no person: nobody's";
  // The numeric 77 matches the account's text "77". Having created an area still gives no right to
  // delete it, as the next check shows.
  EXPECT_TRUE(P::addMyCreate(record("100000018", {{"creatorId", 77}}).get()));
  EXPECT_FALSE(P::getDeleteFlagInRes(record("100000018", {{"creatorId", 77}}).get()));
  EXPECT_FALSE(P::getDeleteFlagInRes(nullptr));
  EXPECT_FALSE(P::addMyCreate(nullptr));
  // The same content under category "0" gives no creator details, so the category is looked at
  // before the content.
  EXPECT_TRUE(P::getResCreaterMsgWithInfo(record("0", mine).get()).empty());

  // Signed out, the account's uid and the record's userid are both empty, and two empty values
  // must not count as a match.
  StoreTestHome::signOut();
  EXPECT_FALSE(P::addMyCreate(record("100000002", Json{{"person", {{"data", {{{"userid", ""}}}}}}}, "tea").get()))
      << "no course account and no creator: not the user's";
}

}  // namespace res_parser_controls_test
