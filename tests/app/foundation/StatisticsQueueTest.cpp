/*
 * Checks how a usage record becomes an HTTP request, how the answer decides whether the record
 * stays in the SQLite table, and how stored records are sent again. Logging an event sends it
 * through the shared QuillmarStat; requestDidFinish or requestDidFailed then stores, keeps or
 * deletes the record. Tests that reach the table make a StoreTestHome first and create the file
 * and table themselves, and the last one turns the main run loop so that answers can arrive.
 */
#include <gtest/gtest.h>

#include "app/foundation/QMStatInfor.h"
#include "app/foundation/state/QMStatSqlite.h"
#include "app/foundation/state/QuillmarStat.h"
#include "platform/core/RunLoop.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"

namespace {

QMStatInfor record(size_t serviceLength, const std::string& form, const std::string& user = "u1") {
  QMStatInfor info;
  info.webService = "http://127.0.0.1/" + std::string(serviceLength - 17, 's');
  info.formInfor = form;
  info.userUUID = user;
  return info;
}

TEST(StatisticsQueueTest, LongRequestsGoOutAsForms) {
  // 2,000 characters of address: 46 of parameters still fit a GET, 47 do not.
  const std::string form46 = "a=" + std::string(44, 'x');
  const std::string form47 = "a=" + std::string(45, 'x');
  // 2,000 of address, the question mark and 46 of parameters make a URL of 2,047 characters; one
  // more parameter character would make it 2,048.
  const HttpRequest get = QuillmarStat::requestForStatInfor(record(2000, form46));
  EXPECT_EQ(get.method(), "GET");
  EXPECT_EQ(get.url(), record(2000, form46).webService + "?" + form46);
  EXPECT_EQ(get.timeout(), 20);

  const HttpRequest post = QuillmarStat::requestForStatInfor(record(2000, form47));
  EXPECT_EQ(post.method(), "POST");
  EXPECT_EQ(post.url(), record(2000, form47).webService);
}

TEST(StatisticsQueueTest, FormFieldsNeedExactlyOneEqualsSign) {
  // The address of 2,100 characters forces a POST, so the fields can be read from the body. "lone"
  // has no equals sign and "two=x=y" has two, so both are dropped; "empty=" has one and stays.
  const HttpRequest post =
      QuillmarStat::requestForStatInfor(record(2100, "a=1&empty=&lone&two=x=y&b=2", QMStatInfor::kGuestUser));
  const std::string body(post.body().begin(), post.body().end());
  EXPECT_EQ(body, "a=1&empty=&b=2");
  EXPECT_FALSE(post.shouldHandleCookies()) << "a guest's request carries no cookies";
  EXPECT_TRUE(QuillmarStat::requestForStatInfor(record(40, "a=1")).shouldHandleCookies());
}

// Both conditions must hold: status 200 and a '1' somewhere in the body, with no JSON parsed.
// "{1}" passes, while a '1' under status 500 does not.
TEST(StatisticsQueueTest, AnswersCountWhenTheyHoldAOne) {
  HttpResponse response;
  response.statusCode = 200;
  response.body = {'{', '1', '}'};
  EXPECT_TRUE(QuillmarStat::isSuccess(response));
  response.body = {'0'};
  EXPECT_FALSE(QuillmarStat::isSuccess(response));
  response.body = {'1'};
  response.statusCode = 500;
  EXPECT_FALSE(QuillmarStat::isSuccess(response));
}

TEST(StatisticsQueueTest, StoredRecordsAreReadForTheCurrentUserAndGuests) {
  StoreTestHome home;
  QMStatSqlite store;
  ASSERT_TRUE(store.createStatSqlite());
  ASSERT_TRUE(store.createQMStatTable());
  EXPECT_FALSE(store.saveStatInfor(nullptr));
  for (const char* user : {"u1", QMStatInfor::kGuestUser, "u2"}) {
    const QMStatInfor info = record(40, "a=1", user);
    ASSERT_TRUE(store.saveStatInfor(&info));
  }
  // Each call queries again and refills arrayData, so earlier results do not pile up in the list.
  const auto usersOf = [&] {
    EXPECT_TRUE(store.enumInforOfStatTableForCurrentUser());
    std::vector<std::string> users;
    for (const auto& info : store.arrayData) users.push_back(info->userUUID);
    return users;
  };
  // Nobody is signed in yet, so the guest's record alone is read; u2's stays out of both lists.
  EXPECT_EQ(usersOf(), std::vector<std::string>{QMStatInfor::kGuestUser});
  StoreTestHome::signIn("u1", "7");
  EXPECT_EQ(usersOf(), (std::vector<std::string>{"u1", QMStatInfor::kGuestUser}));

  ASSERT_TRUE(store.deleteStatInfor(store.arrayData[0].get()));
  EXPECT_EQ(usersOf(), std::vector<std::string>{QMStatInfor::kGuestUser});
}

// A failed send is stored once; a stored record answered without "1" stays
// stored once; a stored record that goes through is deleted.
TEST(StatisticsQueueTest, AnswersDecideWhatStaysStored) {
  StoreTestHome home;
  QMStatSqlite store;
  ASSERT_TRUE(store.createStatSqlite());
  ASSERT_TRUE(store.createQMStatTable());
  auto fresh = std::make_shared<QMStatInfor>(record(40, "a=1", QMStatInfor::kGuestUser));
  HttpResponse refused;
  refused.statusCode = 200;
  refused.body = {'0'};

  QuillmarStat& sender = QuillmarStat::sharedManager();
  // The flag beside the record tells whether it came from the table: false makes a refused record
  // be stored, true keeps it from being stored a second time.
  sender.requestDidFinish({fresh, false}, refused);
  ASSERT_TRUE(store.enumInforOfStatTableForCurrentUser());
  ASSERT_EQ(store.arrayData.size(), 1u);

  // A shared pointer of the test's own, since reading the table again below replaces the contents
  // of arrayData.
  const auto stored = store.arrayData[0];
  sender.requestDidFinish({stored, true}, refused);
  sender.requestDidFailed({stored, true});
  ASSERT_TRUE(store.enumInforOfStatTableForCurrentUser());
  EXPECT_EQ(store.arrayData.size(), 1u);

  HttpResponse accepted = refused;
  accepted.body = {'1'};
  sender.requestDidFinish({stored, true}, accepted);
  ASSERT_TRUE(store.enumInforOfStatTableForCurrentUser());
  EXPECT_TRUE(store.arrayData.empty());
}

TEST(StatisticsQueueTest, ANewQueueResendsWhatFailedBefore) {
  StoreTestHome home;
  QMStatSqlite store;
  ASSERT_TRUE(store.createStatSqlite());
  ASSERT_TRUE(store.createQMStatTable());
  // Uses a reader of its own for each look, because the run loop asks again and again until the
  // condition holds.
  const auto storedCount = [&] {
    QMStatSqlite reader;
    reader.enumInforOfStatTableForCurrentUser();
    return reader.arrayData.size();
  };
  FakeService service;
  service.onText("/stat", "0");
  auto first = std::make_shared<QMStatInfor>();
  first->webService = service.url("/stat");
  first->formInfor = "event=first";
  first->userUUID = QMStatInfor::kGuestUser;

  QuillmarStat::sharedManager().logEventWithQMStatInfor(first);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return storedCount() == 1; }));

  service.onText("/stat", "{\"result\":1}");
  auto second = std::make_shared<QMStatInfor>(*first);
  second->formInfor = "event=second";
  QuillmarStat::sharedManager().logEventWithQMStatInfor(second);
  // Three requests: the first event refused, the same event sent again, then the second. The empty
  // table is awaited as well, because a request is counted before its answer has deleted the
  // stored record.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return service.requestCount("/stat") == 3 && storedCount() == 0; }));
  const auto requests = service.requestsTo("/stat");
  EXPECT_EQ(requests[1].queryValue("event"), "first") << "the stored record goes first";
  EXPECT_EQ(requests[2].queryValue("event"), "second");
}

}  // namespace
