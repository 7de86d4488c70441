// A notice's send without a composer: the service's answers as outcomes, and a
// refused follow-up that is retried alone, with the receivers it was sent for.
#include "app/notices/data/NoticeSending.h"

#include <gtest/gtest.h>

#include "app/notices/data/records/NoticeInfo.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/RunLoop.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/SettingsOverride.h"

namespace {

class NoticeSendingFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    StoreTestHome::signIn("80001", "20001");
    // The answer depends on the password field alone: an empty one is refused with -1, any other
    // text is accepted with notice 90001.
    service.on(NotificationAPI::kSendNotice, [](const FakeService::Request& request) {
      if (request.formValue("pcode").empty()) return FakeService::jsonAnswer(Json{{"result", -1}, {"errorMsg", "请输入权限密码"}});
      return FakeService::jsonAnswer(Json{{"result", 1}, {"msg", "发送成功"}, {"data", {{"id", "90001"}}}});
    });
    // The sending fetches the new notice after a successful answer. In this answer the notice sits
    // under msg, not under data.
    service.onJson(NotificationAPI::kGetNotice, Json{{"result", 1}, {"msg", {{"id", "90001"}, {"title", "作业"}}}});
  }
  // Worker jobs may still be talking to the fake service, so they are waited for before the
  // fixture's members are destroyed.
  void TearDown() override { DispatchQueue::waitForWorkers(30); }

  // One send with `password`; the outcome once it is back on the main thread.
  std::optional<NoticeSending::Outcome> send(NoticeSending& sending, const std::string& touids,
                                             std::optional<std::string> password) {
    NotificationAPI::SendRequest request;
    request.uid = "80001";
    request.toUids = touids;
    request.title = "作业";
    // A nullopt password leaves pcode unset, which the service above sees as an empty field and
    // refuses.
    request.pcode = std::move(password);
    ReceiverFields fields;
    // The follow-up is given these fields, so repeating the receivers here lets a test see for
    // whom it was called.
    fields.touids = touids;
    std::optional<NoticeSending::Outcome> outcome;
    sending.goDiscussPublishWithPassWd(request, fields, followUp, {}, 600,
                                       [&](const NoticeSending::Outcome& back) { outcome = back; });
    // The outcome comes back on the main run loop, which has to turn for it to arrive. After the
    // limit the optional stays empty, so callers assert it first.
    RunLoop::main().runUntil([&] { return outcome.has_value(); }, 60);
    return outcome;
  }
  std::vector<FakeService::Request> sends() const { return service.requestsTo(NotificationAPI::kSendNotice); }

  // Empty unless a test sets it, and an empty function means there is nothing to do after the
  // send.
  NoticeSending::FollowUp followUp;
  FakeService service;
  // Declared after the service, since its initializer needs the address the service listens on.
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl())};
};

TEST_F(NoticeSendingFlow, TheAnswersComeBackAsOutcomes) {
  auto sending = std::make_shared<NoticeSending>();
  // A refusal is still an answer: answered is true, while the result and text say what is wanted
  // and no notice is fetched.
  auto asked = send(*sending, "80002", std::nullopt);
  ASSERT_TRUE(asked);
  EXPECT_TRUE(asked->answered);
  EXPECT_EQ(asked->result, NotificationAPI::kPasswordNeeded);
  EXPECT_EQ(asked->errorMsg, "请输入权限密码");
  EXPECT_EQ(asked->notice, nullptr);

  auto sent = send(*sending, "80002", "246810");
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->result, 1);
  EXPECT_EQ(sent->msg, "发送成功");
  ASSERT_NE(sent->notice, nullptr) << "the new notice is fetched";
  EXPECT_EQ(sent->notice->noticeId, "90001");
  EXPECT_FALSE(sending->awaitsFollowUp());
}

TEST_F(NoticeSendingFlow, ARefusedFollowUpIsRetriedAloneForTheReceiversItWasSentFor) {
  // Records the receivers of each follow-up call, so the test can tell both how often it ran and
  // for whom.
  std::vector<std::string> followedFor;
  bool refuse = true;
  followUp = [&](const ReceiverFields& fields) -> std::optional<std::string> {
    followedFor.push_back(fields.touids);
    // A text is a refusal and nullopt is success. The flag is captured by reference, so the test
    // can let a later retry through.
    return refuse ? std::optional<std::string>("布置失败") : std::nullopt;
  };
  auto sending = std::make_shared<NoticeSending>();
  auto first = send(*sending, "80002", "246810");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->followUpRefusal, "布置失败");
  // The notice itself went out in this call, so it is not marked as a follow-up alone although its
  // second step failed.
  EXPECT_FALSE(first->followUpOnly);
  EXPECT_TRUE(sending->awaitsFollowUp());

  // The receivers changed since: the retry still follows the notice that went out.
  auto again = send(*sending, "80003", "246810");
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->followUpOnly);
  EXPECT_EQ(again->followUpRefusal, "布置失败");
  refuse = false;
  auto last = send(*sending, "80003", "246810");
  ASSERT_TRUE(last);
  EXPECT_TRUE(last->followUpOnly);
  EXPECT_FALSE(last->followUpRefusal);
  EXPECT_EQ(last->notice->noticeId, "90001") << "the retry keeps the notice it follows";
  EXPECT_FALSE(sending->awaitsFollowUp());
  EXPECT_EQ(sends().size(), 1u) << "the notice went out once";
  // Three calls, one send and two retries, all for "80002" although the retries were given
  // "80003". The sending keeps the fields of the notice it still owes a follow-up and ignores
  // newer ones until that succeeds.
  EXPECT_EQ(followedFor, (std::vector<std::string>{"80002", "80002", "80002"}));

  // After the retry went through, the next send is a notice again.
  auto next = send(*sending, "80004", "246810");
  ASSERT_TRUE(next);
  EXPECT_FALSE(next->followUpOnly);
  // The count rises from 1 to 2, so the pending state was cleared and did not swallow this send.
  EXPECT_EQ(sends().size(), 2u);
}

TEST_F(NoticeSendingFlow, AReleasedSendingTellsNobody) {
  auto sending = std::make_shared<NoticeSending>();
  bool told = false;
  NotificationAPI::SendRequest request;
  request.uid = "80001";
  sending->goDiscussPublishWithPassWd(request, {}, nullptr, {}, 600, [&](const NoticeSending::Outcome&) { told = true; });
  // The last reference goes while the request is still under way, so the answer finds no sending
  // to report to.
  sending.reset();
  RunLoop::main().runUntil([&] { return sends().size() == 1; }, 60);
  // The order matters: the request must have arrived, the worker must have finished, and the main
  // queue must be empty. Checking told before that would pass merely because the callback had not
  // had its turn.
  DispatchQueue::waitForWorkers(30);
  RunLoop::main().runUntilIdle();
  EXPECT_FALSE(told);
}

}  // namespace
