/*
 * Runs the calls of FocusAPI against a local fake service and checks both sides: the query that
 * goes out and the records that come back. The fixture points the service hosts at the fake,
 * initialises TongInfoHelper and counts reload notifications, so a test can wait for background
 * work through the main run loop. The tests register an answer for a path, make the call, then
 * read the recorded request or the returned summary. The replies range over success, refusal, HTTP
 * errors and malformed data, and the last test follows author statistics onto records already
 * returned.
 */
#include <gtest/gtest.h>

#include "app/contacts/data/TongInfoHelper.h"
#include "app/focus/data/FocusAPI.h"
#include "app/focus/data/records/FriendActivityViewModel.h"
#include "app/focus/data/records/GroupActivityInfo.h"
#include "app/focus/data/records/PersonalActivityInfo.h"
#include "app/focus/data/records/ShareDataInfo.h"
#include "app/focus/data/records/ShareNoteInfo.h"
#include "app/resource/data/records/PetalInfo.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "tests/support/FakeService.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/VirtualClockTest.h"

namespace focus_api_test {

constexpr const char* kFocusTongPath = "/apis/user/getUsersTong";

// `pageCount` 3 and `allCount` 41 are fixed whatever the list holds, so a test that reads 41 knows
// the total came from the envelope and was not counted from the records.
Json focusPage(Json list) {
  return Json{{"result", 1}, {"msg", "ok"}, {"data", {{"pageCount", 3}, {"allCount", 41}, {"list", std::move(list)}}}};
}

class FocusAPITest : public VirtualClockTest {
 protected:
  void SetUp() override {
    VirtualClockTest::SetUp();
    TongInfoHelper::initData();
    reloads_ = NSNotificationCenter::defaultCenter().addObserverForName(
        FocusAPI::kReloadNoteData, nullptr, [this](const NSNotification&) { ++reloadCount_; });
  }
  // Undoes SetUp in reverse. The observer goes first because its callback writes to `reloadCount_`
  // through `this`, which must not be reached once the fixture is gone.
  void TearDown() override {
    NSNotificationCenter::defaultCenter().removeObserver(reloads_);
    TongInfoHelper::dealocData();
    VirtualClockTest::TearDown();
  }
  // Runs the main loop until the total since SetUp reaches `count`. The counter is not reset
  // within a test, so a further wait has to ask for a higher total: one test waits for 2 and later
  // for 3.
  bool waitForReload(int count) {
    return RunLoop::main().runUntil([&] { return reloadCount_ >= count; });
  }

  // Declared before `settings`, which needs its base URL: members are built in the order they
  // stand, so these two must not be swapped.
  FakeService service;
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl())};
  NSNotificationCenter::ObserverToken reloads_;
  int reloadCount_ = 0;
};

TEST_F(FocusAPITest, RequestsOfEveryOperation) {
  for (const char* path : {FocusAPI::kDataActivity, FocusAPI::kCircleActivity, FocusAPI::kGetActivity,
                           FocusAPI::kNoteActivity, FocusAPI::kGetNewestNote, FocusAPI::kGetUpdateNote})
    service.onJson(path, focusPage(Json::array()));
  using Query = std::vector<std::pair<std::string, std::string>>;
  // One call, the path it must reach and the query expected. Empty arguments leave no parameter:
  // an empty `fuid` or `kw` is absent, not sent blank. A page and size of 0 go out as 1 and 20,
  // and when both notebook ids are given, `notebookCid` is the one sent.
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* path;
    Query expected;  // the parameters between `_time` and `inf_enc`, in order
  };
  const std::vector<Case> cases = {
      {"shared resources", [] { FocusAPI::getFocusShareData("80001", 2); }, FocusAPI::kDataActivity,
       {{"uid", "80001"}, {"page", "2"}, {"pageSize", "20"}}},
      {"group activity", [] { FocusAPI::getFocusGroupActivity("80001", 1); }, FocusAPI::kCircleActivity,
       {{"uid", "80001"}, {"page", "1"}, {"pageSize", "20"}}},
      {"personal activity", [] { FocusAPI::getPersonalActivity("80002", "80001", 3); }, FocusAPI::kGetActivity,
       {{"uid", "80002"}, {"myUid", "80001"}, {"page", "3"}, {"pageSize", "20"}, {"types", "4,5"}}},
      {"shared notes, page and size 0, both notebook ids, empty fuid",
       [] { FocusAPI::getFocusShareNote("80001", "", "9", "b1", "", 0, 0, 580, "", ""); }, FocusAPI::kNoteActivity,
       {{"uid", "80001"}, {"notebookCid", "b1"}, {"maxW", "580"}, {"page", "1"}, {"pageSize", "20"}}},
      {"shared notes of a person's notebook id, a word and a friend group",
       [] { FocusAPI::getFocusShareNote("80001", "80002", "9", "", "150", 2, 20, 148, "读书", "g7"); },
       FocusAPI::kNoteActivity,
       {{"uid", "80001"}, {"fuid", "80002"}, {"notebookId", "9"}, {"contSize", "150"}, {"maxW", "148"},
        {"page", "2"}, {"pageSize", "20"}, {"kw", "读书"}, {"friendsGroupId", "g7"}}},
      {"own note counters", [] { FocusAPI::getOwerShareNoteInfo("80001", "b1", ""); }, FocusAPI::kNoteActivity,
       {{"uid", "80001"}, {"fuid", "80001"}, {"notebookCid", "b1"}, {"contSize", "1"}, {"maxW", "0"},
        {"page", "1"}, {"pageSize", "99999999"}}},
      {"newest, all", [] { FocusAPI::getNewShareNotesAndCircles("80001", "", 1, 20, FocusAPI::kAllChannel, ""); },
       FocusAPI::kGetNewestNote, {{"uid", "80001"}, {"page", "1"}, {"pageSize", "20"}, {"type", "1"}}},
      {"newest, friends",
       [] { FocusAPI::getNewShareNotesAndCircles("80001", "80002", 1, 20, FocusAPI::kFriendsChannel, "书"); },
       FocusAPI::kGetNewestNote,
       {{"uid", "80001"}, {"uids", "80002"}, {"page", "1"}, {"pageSize", "20"}, {"type", "2"}, {"kw", "书"}}},
      {"newest, followed",
       [] { FocusAPI::getNewShareNotesAndCircles("80001", "", 2, 20, FocusAPI::kFollowedChannel, ""); },
       FocusAPI::kGetNewestNote, {{"uid", "80001"}, {"page", "2"}, {"pageSize", "20"}, {"type", "3"}}},
      {"newest, groups",
       [] { FocusAPI::getNewShareNotesAndCircles("80001", "", 1, 20, FocusAPI::kGroupsChannel, ""); },
       FocusAPI::kGetNewestNote, {{"uid", "80001"}, {"page", "1"}, {"pageSize", "20"}, {"type", "4"}}},
      {"one note again", [] { FocusAPI::updateNewNote("80001", "n1", FocusAPI::kUpdateNoteType, 0); },
       FocusAPI::kGetUpdateNote, {{"uid", "80001"}, {"resId", "n1"}, {"type", "1"}, {"maxW", "0"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Several cases share a path, so the log is emptied before each call; otherwise the second
    // shared-notes case would already count two requests.
    service.clearRequests();
    c.call();
    ASSERT_EQ(service.requestCount(c.path), 1u);
    Query query = service.lastRequest(c.path).query;
    // The slice below drops two entries at the front and one at the back, so it needs at least
    // three to stay within the query.
    ASSERT_GE(query.size(), 3u);
    EXPECT_EQ(query[0].first, "token");
    EXPECT_EQ(query[1].first, "_time");
    EXPECT_EQ(query.back().first, "inf_enc");
    EXPECT_EQ(Query(query.begin() + 2, query.end() - 1), c.expected);
  }
}

// Failures look different to the caller. For the feeds, an HTTP error gives a summary with the
// network text and nothing else, and a refusal gives the service's text with result 0 and no data.
// `updateNewNote` gives null for both.
TEST_F(FocusAPITest, OfflineRefusedAndSuccessfulReplies) {
  service.onJson(FocusAPI::kGetActivity, {{"result", 1}}, 503);
  auto offline = FocusAPI::getPersonalActivity("80002", "80001", 1);
  ASSERT_TRUE(offline);
  EXPECT_EQ(offline->msg, "亲，您的网络出错了哦");
  EXPECT_FALSE(offline->result) << "only msg";
  EXPECT_FALSE(offline->data);
  EXPECT_TRUE(offline->totalPage.is_null());

  struct Case {
    Json result;
    bool succeeds;
  };
  // The number 1, the text "1" and the boolean true count as success; the text "true" does not,
  // nor does a reply without `result`, which the null stands for.
  const Case cases[] = {{1, true}, {"1", true}, {true, true}, {"true", false}, {0, false}, {Json(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result.dump());
    Json reply = focusPage(Json::array({Json{{"action", 1}}}));
    // The envelope already has `msg` "ok", so adding `errorMsg` shows which text is taken: `msg`
    // on success, `errorMsg` on refusal. The data is present both times and must be dropped on
    // refusal.
    reply["errorMsg"] = "不能查看";
    if (c.result.is_null()) {
      reply.erase("result");
    } else {
      reply["result"] = c.result;
    }
    service.onJson(FocusAPI::kGetActivity, reply);
    auto summary = FocusAPI::getPersonalActivity("80002", "80001", 1);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->msg, c.succeeds ? "ok" : "不能查看");
    EXPECT_EQ(summary->result, c.succeeds ? 1 : 0);
    EXPECT_EQ(summary->data.has_value(), c.succeeds);
    if (c.succeeds) {
      EXPECT_EQ(summary->pageCount(), 3);
      EXPECT_EQ((*summary->data)[0]->actionStr, "创建了小组");
    }
  }

  service.onText(FocusAPI::kDataActivity, "<html>busy</html>");
  auto notJson = FocusAPI::getFocusShareData("80001", 1);
  ASSERT_TRUE(notJson) << "a status-200 body that is no JSON is a refusal without text";
  EXPECT_EQ(notJson->msg, "");
  EXPECT_FALSE(notJson->data);

  service.onJson(FocusAPI::kGetUpdateNote, {{"result", 1}}, 500);
  EXPECT_FALSE(FocusAPI::updateNewNote("80001", "n1", 1, 0));
  service.onJson(FocusAPI::kGetUpdateNote, {{"result", 0}, {"msg", {{"type", 2}, {"note", {{"cid", "n1"}}}}}});
  EXPECT_FALSE(FocusAPI::updateNewNote("80001", "n1", 1, 0));
  // Type 3 is neither topic nor note. The reply itself succeeded, so the caller gets a blank item,
  // not null, and has to look at `viewModelId` to tell.
  service.onJson(FocusAPI::kGetUpdateNote, {{"result", 1}, {"msg", {{"type", 3}}}});
  auto empty = FocusAPI::updateNewNote("80001", "n1", 1, 0);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->viewModelId, "");
  service.onJson(FocusAPI::kGetUpdateNote,
                 {{"result", 1}, {"msg", {{"type", 2}, {"note", {{"cid", "n1"}, {"praise_count", 4}}}}}});
  auto note = FocusAPI::updateNewNote("80001", "n1", 1, 0);
  ASSERT_TRUE(note);
  EXPECT_EQ(note->viewModelId, "n1");
  EXPECT_EQ(note->praiseCount, 4);
}

TEST_F(FocusAPITest, MalformedDataAndListsKeepWhatReads) {
  // `data` without a list: the first three give no records, the note feeds an empty list.
  const Json noList{{"result", 1}, {"msg", "ok"}, {"data", {{"allCount", 0}}}};
  service.onJson(FocusAPI::kCircleActivity, noList);
  auto activity = FocusAPI::getFocusGroupActivity("80001", 1);
  ASSERT_TRUE(activity);
  EXPECT_FALSE(activity->data);
  // With a `data` object but no `pageCount`, `totalPage` is an empty text that `pageCount()` turns
  // into 0. Where `data` is a list, further down, `totalPage` stays null.
  EXPECT_EQ(activity->totalPage, "") << "pageCount absent";
  EXPECT_EQ(activity->pageCount(), 0);

  service.onJson(FocusAPI::kNoteActivity, noList);
  auto notes = FocusAPI::getFocusShareNote("80001", "", "", "", "", 1, 20, 0, "", "");
  ASSERT_TRUE(notes && notes->data);
  EXPECT_TRUE(notes->data->empty());
  EXPECT_EQ(notes->totalCount, 0);
  service.onJson(FocusAPI::kGetNewestNote, noList);
  auto newestWithoutList = FocusAPI::getNewShareNotesAndCircles("80001", "", 1, 20, 1, "");
  ASSERT_TRUE(newestWithoutList && newestWithoutList->data);
  EXPECT_TRUE(newestWithoutList->data->empty());
  EXPECT_TRUE(waitForReload(2)) << "posted after the empty petal look-ups";

  // `data` as a list, or no object at all: msg alone.
  service.onJson(FocusAPI::kDataActivity, {{"result", 1}, {"msg", "ok"}, {"data", Json::array({1})}});
  auto dataList = FocusAPI::getFocusShareData("80001", 1);
  ASSERT_TRUE(dataList);
  EXPECT_EQ(dataList->msg, "ok");
  EXPECT_TRUE(dataList->totalPage.is_null());
  EXPECT_FALSE(dataList->data);

  // Items that are no objects and items of no kind are skipped, the order kept.
  Json mixed = Json::array({Json{{"type", 2}, {"note", {{"cid", "a"}, {"createrId", "80002"}}}},
                            "text",
                            Json{{"type", 3}, {"note", {{"cid", "x"}}}},
                            7,
                            Json{{"type", 1}, {"topic", {{"id", "b"}, {"attachment", 3}}}},
                            Json{{"type", 2}, {"note", {{"cid", "c"}, {"attachment", Json::array()}}}}});
  service.onJson(FocusAPI::kGetNewestNote, focusPage(mixed));
  auto newest = FocusAPI::getNewShareNotesAndCircles("80001", "", 1, 20, 1, "");
  ASSERT_TRUE(newest && newest->data);
  ASSERT_EQ(newest->data->size(), 3u);
  EXPECT_EQ((*newest->data)[0]->viewModelId, "a");
  EXPECT_EQ((*newest->data)[1]->viewModelId, "b");
  EXPECT_EQ((*newest->data)[1]->transmitInfo, "") << "an attachment neither list nor null gives nothing";
  EXPECT_EQ((*newest->data)[2]->transmitInfo, "[]");
  EXPECT_EQ(newest->totalCount, 41);
  EXPECT_TRUE(waitForReload(3));
}

// Follows the second request that a note feed starts. The summary comes back at once with bare
// records; the statistics are then fetched in the background and written into those same record
// objects before the reload is posted. Code that reads `petalInfo` ahead of the notification must
// expect it to be empty.
TEST_F(FocusAPITest, BadgesArriveOnTheRecordsBeforeTheReload) {
  service.on(kFocusTongPath, [](const FakeService::Request&) {
    FakeService::Answer answer;
    answer.contentType = "application/json";
    answer.body =
        Json{{"result", true}, {"data", {{"list", {{{"uid", "80002"}, {"count", {{"pv", 12}, {"myStarCount", 2}}}}}}}}}
            .dump();
    return answer;
  });
  service.onJson(FocusAPI::kNoteActivity,
                 focusPage({{{"cid", "n1"}, {"createrId", "80002"}, {"createrName", "林晓"}},
                            {{"cid", "n2"}, {"createrId", "80009"}},
                            {{"cid", "n3"}}}));
  auto notes = FocusAPI::getFocusShareNote("80001", "", "", "", "150", 1, 20, 148, "", "");
  ASSERT_TRUE(notes && notes->data);
  ASSERT_EQ(notes->data->size(), 3u);
  EXPECT_FALSE((*notes->data)[0]->petalInfo) << "not yet: the look-up runs in the background";
  ASSERT_TRUE(waitForReload(1));
  ASSERT_TRUE((*notes->data)[0]->petalInfo);
  EXPECT_EQ((*notes->data)[0]->petalInfo->visitCount, 12);
  EXPECT_FALSE((*notes->data)[1]->petalInfo) << "no statistics";
  EXPECT_FALSE((*notes->data)[2]->petalInfo) << "no author";
  // Both authors are asked for in one request, joined by a comma; the note without an author adds
  // no empty entry.
  const auto asked = service.lastRequest(kFocusTongPath).formValue("uids");
  EXPECT_EQ(asked, "80002,80009");
}

}  // namespace focus_api_test
