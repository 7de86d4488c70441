#include "tests/platform/kits/chat/ChatKitFixture.h"

namespace chat_kit_test {

// On a server with offline storage the messages come from its store at the
// login, on the other from the archive: the kit tells them apart from live ones
// either way.
class ChatOffline : public OnEverySetup<> {};
INSTANTIATE_TEST_SUITE_P(Servers, ChatOffline, everySetup(), setupName);

TEST_P(ChatOffline, MessagesSentWhileAwayArriveOnceWithTheirSentTimeThenTheEndMarker) {
  const std::string alice = newAccount("alice");
  const std::string bob = newAccount("bob");
  Kit& a = onlineKit(alice);
  std::vector<std::string> ids;
  // The server stamps on its own clock, the real one; an arrival would be stamped
  // on the kit's, the test's virtual clock, a long way off.
  const int64_t sentFrom = serverMilliseconds() - 1000;
  for (int i = 0; i < 3; ++i)
    ids.push_back(a.manager().asyncSendMessage(textMessage(bob, "while away " + std::to_string(i)))->messageId());
  ASSERT_TRUE(waitFor([&] { return a.recorder->sent.size() == 3; }));
  const int64_t sentUntil = serverMilliseconds() + 1000;

  Kit& b = makeKit("bob-phone");
  ASSERT_EQ(login(b, bob, password(bob)), 0);
  ASSERT_TRUE(waitFor([&] { return b.recorder->offlineEnds.size() == 1; }));
  ASSERT_EQ(b.recorder->offline.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const EMMessage& got = *b.recorder->offline[i];
    EXPECT_EQ(got.messageId(), ids[i]);
    EXPECT_EQ(got.from(), alice);
    EXPECT_TRUE(got.isOfflineMessage());
    EXPECT_GE(got.timestamp(), sentFrom);
    EXPECT_LE(got.timestamp(), sentUntil);
  }
  EXPECT_EQ(b.recorder->offlineEnds[0].size(), 3u);
  EXPECT_TRUE(b.recorder->received.empty());
  // The pages come before the end.
  EXPECT_EQ(b.recorder->events.back(), "offline-end");

  // The next login of the device finds nothing new.
  bool done = false;
  b.manager().asyncLogoffWithUnbindDeviceToken(false, [&](const Json&, const EMErrorPtr&) { done = true; });
  ASSERT_TRUE(waitFor([&] { return done; }));
  ASSERT_EQ(login(b, bob, password(bob)), 0);
  ASSERT_TRUE(waitFor([&] { return b.recorder->offlineEnds.size() == 2; }));
  EXPECT_TRUE(b.recorder->offlineEnds[1].empty());
  EXPECT_EQ(b.recorder->offline.size(), 3u);
  EXPECT_EQ(b.manager().conversationForChatter(alice, 0)->loadAllMessages().size(), 3u);
}

TEST_P(ChatOffline, AReadMarkThatCameWhileAwayMarksTheMessageAtTheNextLogin) {
  const std::string alice = newAccount("alice");
  const std::string bob = newAccount("bob");
  Kit& b = onlineKit(bob);
  std::shared_ptr<EMMessage> sent;
  {
    Kit& a = makeKit("alice-phone");
    ASSERT_EQ(login(a, alice, password(alice)), 0);
    sent = a.manager().asyncSendMessage(textMessage(bob, "read me later"));
    ASSERT_TRUE(waitFor([&] { return b.recorder->received.size() == 1; }));
    bool done = false;
    a.manager().asyncLogoffWithUnbindDeviceToken(false, [&](const Json&, const EMErrorPtr&) { done = true; });
    ASSERT_TRUE(waitFor([&] { return done; }));
  }
  b.manager().sendReadAckForMessage(b.recorder->received[0]);

  Kit& again = makeKit("alice-phone");
  ASSERT_EQ(login(again, alice, password(alice)), 0);
  ASSERT_TRUE(waitFor([&] { return again.recorder->receipts.size() == 1; }));
  EXPECT_EQ(again.recorder->receipts[0].chatId, sent->messageId());
  EXPECT_TRUE(again.manager().conversationForChatter(bob, 0)->loadMessage(sent->messageId())->isReadAcked());
}

}  // namespace chat_kit_test
