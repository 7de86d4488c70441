#include "platform/kits/chat/internal/XmppLink.h"
#include "tests/platform/kits/chat/ChatKitFixture.h"

namespace chat_kit_test {

// A peer that writes its own stanzas: a link without a kit.
struct RawPeer : chat_detail::LinkListener {
  std::atomic<bool> up{false};
  void linkConnected() override { up = true; }
  void linkDropped(chat_detail::LinkDrop, bool) override { up = false; }
  void linkStanza(const chat_detail::XmlNode&) override {}
  void linkAcked(uint64_t) override {}
};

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

// The server's store is handed over at the login only, and its stamp comes last:
// a stamp a sender wrote into a live message, even in the server's name, does
// not make the message a kept one nor back-date it.
TEST_P(ChatOffline, AStampTheSenderWroteLeavesALiveMessageLive) {
  const std::string alice = newAccount("alice");
  const std::string bob = newAccount("bob");
  Kit& b = onlineKit(bob);
  RawPeer peer;
  chat_detail::XmppLink link(peer);
  chat_detail::LinkSettings settings;
  settings.jid = alice + "@" + server().domain() + "/raw";
  settings.password = password(alice);
  settings.host = ChatServer::host();
  settings.port = server().clientPort();
  settings.trustAnchorFile = server().trustAnchorFile();
  link.post([&link, settings] { link.connect(settings); });
  ASSERT_TRUE(waitFor([&] { return peer.up.load(); }));

  chat_detail::XmlNode message("message");
  message.set("type", "chat").set("to", bob + "@" + server().domain()).set("id", uniqueName("forged"));
  message.addText("body", "back-dated");
  message.add(chat_detail::XmlNode("delay", chat_detail::xmlns::kDelay))
      .set("from", server().domain())
      .set("stamp", "2001-01-01T00:00:00Z");
  // An arrival is stamped on the kit's clock.
  const auto before = static_cast<int64_t>(Clock::nowSeconds() * 1000) - 1;
  link.post([&link, message] { link.send(message); });
  ASSERT_TRUE(waitFor([&] { return b.recorder->received.size() == 1; }));
  EXPECT_FALSE(b.recorder->received[0]->isOfflineMessage());
  EXPECT_GE(b.recorder->received[0]->timestamp(), before);
  EXPECT_TRUE(b.recorder->offline.empty());
  link.shutDown();
}

}  // namespace chat_kit_test
