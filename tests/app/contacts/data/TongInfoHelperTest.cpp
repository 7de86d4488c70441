/*
 * Runs TongInfoHelper against a fake HTTP service whose answer is steered by the uids in the
 * request: one special uid is passed over, another makes the whole request fail. The batch tests
 * go through fetch, which starts the request and turns the main run loop until the completion has
 * run. The cache tests call the loader directly and wait in the same way. Because the helper keeps
 * static state, the fixture opens it before each test and closes it afterwards.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <sstream>

#include "app/contacts/data/TongInfoHelper.h"
#include "app/contacts/data/records/PersonTongInfo.h"
#include "app/contacts/data/records/PetalPublic.h"
#include "app/resource/data/records/PetalInfo.h"
#include "platform/core/RunLoop.h"
#include "tests/support/FakeService.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/VirtualClockTest.h"

namespace tong_info_helper_test {

constexpr const char* kTongPath = "/apis/user/getUsersTong";

// Answers every asked uid but "silent" with counters; "fail" in a batch fails it.
FakeService::Answer tongAnswer(const FakeService::Request& request) {
  // The uids arrive as one form value joined by commas, so splitting at the comma gives back the
  // batch.
  std::stringstream uids(request.formValue("uids"));
  Json list = Json::array();
  std::string uid;
  while (std::getline(uids, uid, ',')) {
    // The records collected so far are dropped as well: one such uid costs its whole batch, as a
    // server error would.
    if (uid == "fail") {
      FakeService::Answer refused;
      refused.status = 500;
      return refused;
    }
    if (uid == "silent") continue;
    // The reading time is sent as text and the others as numbers, so the reader has to accept
    // both. Counters not listed here test the default.
    list.push_back(Json{{"uid", uid}, {"count", {{"pv", 2}, {"readDuration", "30"}, {"myStarCount", 1.5}}}});
  }
  FakeService::Answer answer;
  answer.contentType = "application/json";
  answer.body = Json{{"result", true}, {"data", {{"list", list}}}}.dump();
  return answer;
}

// The uids are the positions "0" to count - 1, so a test can tell from a uid which batch it
// belongs to.
std::vector<PetalPublic> usersNamed(size_t count) {
  std::vector<PetalPublic> users(count);
  for (size_t i = 0; i < count; ++i) {
    users[i].uid = std::to_string(i);
    users[i].userName = "user" + std::to_string(i);
    users[i].puid = "p" + std::to_string(i);
  }
  return users;
}

class TongInfoHelperTest : public VirtualClockTest {
 protected:
  void SetUp() override {
    VirtualClockTest::SetUp();
    // The path is answered before the helper starts, so no request of a test can meet a service
    // without a reply.
    service.on(kTongPath, tongAnswer);
    TongInfoHelper::initData();
  }
  void TearDown() override {
    TongInfoHelper::dealocData();
    VirtualClockTest::TearDown();
  }

  // The map of one batch request, after its one completion ran.
  TongInfoHelper::TongMap fetch(const std::vector<PetalPublic>& users) {
    // The completion writes to these locals by reference, which is why the function stays in the
    // run loop until it has been called.
    std::atomic<int> calls{0};
    bool onMain = false;
    TongInfoHelper::TongMap result;
    TongInfoHelper::getPetalInfoByUidArray(users, [&](const TongInfoHelper::TongMap& map) {
      ++calls;
      onMain = RunLoop::isMainThread();
      result = map;
    });
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return calls > 0; }, 60));
    // Lets work that is still queued run, so that a second call of the completion would be counted
    // before the check for exactly one.
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(onMain);
    return result;
  }

  // Must be declared before settings, whose initializer asks it for its base URL; members are
  // built in declaration order.
  FakeService service;
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl())};
};

TEST_F(TongInfoHelperTest, BatchesOfFiveHundredMakeTheRequests) {
  struct Case {
    size_t users;
    size_t requests;
  };
  // No users means no request, yet fetch still expects its completion. 500 users fill one batch
  // exactly, 501 put a single user into a second, and 1000 fill two.
  for (const Case& c : {Case{0, 0}, Case{500, 1}, Case{501, 2}, Case{1000, 2}}) {
    service.clearRequests();
    const auto result = fetch(usersNamed(c.users));
    EXPECT_EQ(service.requestCount(kTongPath), c.requests) << c.users;
    EXPECT_EQ(result.size(), c.users);
  }
  // The list was cleared at the start of each case, so it holds the two requests of the 1000
  // users. The second carries positions 500 to 999.
  const auto requests = service.requestsTo(kTongPath);
  const std::string second = requests.back().formValue("uids");
  EXPECT_EQ(second.rfind("500,501,", 0), 0u);
  EXPECT_EQ(second.substr(second.size() - 4), ",999");
  // A batch is a half-open range: {500, 501} covers one user.
  EXPECT_EQ(TongInfoHelper::batches(501).back(), (std::pair<size_t, size_t>{500, 501}));
}

TEST_F(TongInfoHelperTest, RecordsGetTheNamesOfTheirUsersAndUnmentionedUidsNone) {
  auto users = usersNamed(3);
  users[1].uid = "silent";
  // uid "0" now occurs twice with different names, beside "silent" and "2". One record for "0" and
  // one for "2" make the expected size of 2.
  users.push_back(users[0]);
  users.back().userName = "later";
  const auto result = fetch(users);
  ASSERT_EQ(result.size(), 2u);
  EXPECT_EQ(result.count("silent"), 0u) << "a uid the reply does not mention has no entry";
  const auto& first = result.at("0");
  EXPECT_EQ(first->userName, "later") << "the later entry's names win";
  EXPECT_EQ(first->puid, "p0");
  EXPECT_EQ(first->readDuration, 30) << "the batch path reads the reading time";
  EXPECT_EQ(first->myFriendCount, 0) << "a missing counter reads 0";
  EXPECT_DOUBLE_EQ(first->myStarCount, 1.5);
}

TEST_F(TongInfoHelperTest, AFailedBatchIsSkippedAndTheOthersStillCount) {
  auto users = usersNamed(1000);
  // Position 10 lies in the first batch, so users 0 to 499 are lost together and the 500 of the
  // second batch remain.
  users[10].uid = "fail";
  const auto result = fetch(users);
  EXPECT_EQ(service.requestCount(kTongPath), 2u);
  EXPECT_EQ(result.size(), 500u) << "the second batch only";
}

TEST_F(TongInfoHelperTest, TheCacheIsFilledOnlyByItsLoader) {
  EXPECT_FALSE(TongInfoHelper::getTongInfoByUid("1"));
  bool called = false;
  // With nothing cached the completion is called before the function returns, with a null petal
  // and zeros; no run loop is turned here.
  TongInfoHelper::getPetalInfoByUid("1", [&](std::shared_ptr<PetalInfo> petal, int64_t specials, double stars) {
    called = true;
    EXPECT_FALSE(petal);
    EXPECT_EQ(specials, 0);
    EXPECT_EQ(stars, 0);
  });
  EXPECT_TRUE(called) << "at once, on this thread";

  std::atomic<int> succeeded{0};
  TongInfoHelper::loadTongInfo({"1", "2"}, [&] { ++succeeded; }, {});
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return succeeded > 0; }, 30));
  const auto cached = TongInfoHelper::getTongInfoByUid("1");
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->visitCount, 2);
  // The service did send 30, as it does on the batch path. A zero here therefore does not mean
  // that the person read nothing.
  EXPECT_EQ(cached->readDuration, 0) << "the cache path reads the first eight counters";
  EXPECT_EQ(TongInfoHelper::getPetalInfoByUid("2")->visitCount, 2);

  std::atomic<int> failed{0};
  // The reply itself succeeds but its list is empty, and the loader reports that through the
  // failure callback.
  TongInfoHelper::loadTongInfo({"silent"}, {}, [&] { ++failed; });
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return failed > 0; }, 30));
}

}  // namespace tong_info_helper_test
