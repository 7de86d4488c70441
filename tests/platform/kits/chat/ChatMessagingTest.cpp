/*
 * Drives pairs of kits through a chat server and checks sends, read marks, acknowledgements and
 * recovery from lost links. A test makes accounts, logs kits in with onlineKit, acts through one
 * kit's manager, then reads the other's Recorder and stored conversations. Parameterized tests run
 * once for each server set-up. waitFor lets real network traffic arrive, while advanceUntil also
 * moves the virtual clock that timeouts and reconnection delays run on, so the choice of wait
 * matters. Tests that stop or pause the server use a fixture that owns one, since a shared server
 * would take other tests down with it.
 */
#include "tests/platform/kits/chat/ChatKitFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace chat_kit_test {

// Sends are acknowledged by stream management where the server has it, by a
// ping's answer elsewhere: both ways for every test here.
class ChatMessaging : public OnEverySetup<> {};
INSTANTIATE_TEST_SUITE_P(Servers, ChatMessaging, everySetup(), setupName);

TEST_P(ChatMessaging, FiftyTextsArriveInOrderWithTheirIdsAndExt) {
  const std::string alice = newAccount("alice");
  const std::string bob = newAccount("bob");
  Kit& a = onlineKit(alice);
  Kit& b = onlineKit(bob);

  std::vector<std::shared_ptr<EMMessage>> messages;
  for (int i = 0; i < 50; ++i) {
    // The ext mixes a number with a nested array holding one object, so the comparison below
    // covers structure as well as plain values.
    Json ext = {{"n", i}, {"atToInfo", Json::array({{{"uid", bob}, {"name", "B"}}})}};
    messages.push_back(a.manager().asyncSendMessage(textMessage(bob, "text " + std::to_string(i), ext)));
  }
  // Both sides must be complete: Bob's arrivals say nothing about whether Alice's kit has reported
  // its sends yet, and the loop checks both.
  ASSERT_TRUE(waitFor([&] { return b.recorder->received.size() == 50 && a.recorder->sent.size() == 50; }));
  for (int i = 0; i < 50; ++i) {
    const auto& got = b.recorder->received[i];
    EXPECT_EQ(got->messageId(), messages[i]->messageId());
    EXPECT_EQ(textOf(*got), "text " + std::to_string(i));
    EXPECT_EQ(got->ext(), messages[i]->ext());
    EXPECT_EQ(got->from(), alice);
    EXPECT_EQ(got->conversationChatter(), alice);
    EXPECT_EQ(got->messageType(), EMMessageTypeChat);
    // A one-element list means exactly one report for each message; a repeated report would add a
    // second element.
    EXPECT_EQ(a.recorder->statesOf(messages[i]->messageId()), std::vector<int>{EMMessageDeliveryStateDelivered});
  }
  // The receiver's store keeps the same order; the sender's copies are delivered.
  const auto stored = b.manager().conversationForChatter(alice, 0)->loadAllMessages();
  ASSERT_EQ(stored.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(stored[i]->messageId(), messages[i]->messageId());
  // Nothing here marks a message as read, and loading the stored messages just above must not
  // lower the count either.
  EXPECT_EQ(b.manager().conversationForChatter(alice, 0)->unreadMessagesCount(), 50);
  const auto own = a.manager().conversationForChatter(bob, 0)->loadAllMessages();
  ASSERT_EQ(own.size(), 50u);
  EXPECT_EQ(own.back()->deliveryState(), EMMessageDeliveryStateDelivered);
}

TEST_P(ChatMessaging, AReadAckMarksTheSendersCopy) {
  const std::string alice = newAccount("alice");
  const std::string bob = newAccount("bob");
  Kit& a = onlineKit(alice);
  Kit& b = onlineKit(bob);
  const auto first = a.manager().asyncSendMessage(textMessage(bob, "one"));
  const auto second = a.manager().asyncSendMessage(textMessage(bob, "two"));
  ASSERT_TRUE(waitFor([&] { return b.recorder->received.size() == 2; }));

  // Only the later of the two messages is acknowledged, so a mark that spread to the whole
  // conversation would show on the first.
  b.manager().sendReadAckForMessage(b.recorder->received[1]);
  ASSERT_TRUE(waitFor([&] { return a.recorder->receipts.size() == 1; }));
  const EMReceipt& receipt = a.recorder->receipts[0];
  EXPECT_EQ(receipt.chatId, second->messageId());
  EXPECT_EQ(receipt.from, bob);
  EXPECT_EQ(receipt.conversationChatter, bob);
  // These are the objects asyncSendMessage returned, so the mark has to reach the copy a caller
  // already holds.
  EXPECT_TRUE(second->isReadAcked());
  EXPECT_FALSE(first->isReadAcked());
  EXPECT_TRUE(b.recorder->received[1]->isReadAcked());

  // Stored: a new kit on Alice's device reads the mark back.
  const auto conversation = a.manager().conversationForChatter(bob, 0);
  EXPECT_TRUE(conversation->loadMessage(second->messageId())->isReadAcked());
  EXPECT_FALSE(conversation->loadMessage(first->messageId())->isReadAcked());
}

TEST_P(ChatMessaging, AReadMarkForAMessageTheMarkerNeverGotChangesNothing) {
  const std::string alice = newAccount("alice");
  const std::string bob = newAccount("bob");
  const std::string eve = newAccount("eve");
  Kit& a = onlineKit(alice);
  Kit& b = onlineKit(bob);
  Kit& e = onlineKit(eve);
  const auto toBob = a.manager().asyncSendMessage(textMessage(bob, "for bob"));
  // Bob's copy has to be in before his own acknowledgement further down can use received[0].
  ASSERT_TRUE(waitFor([&] { return b.recorder->received.size() == 1; }));
  // Eve got a message from Alice too, and acknowledges it under the id of Bob's.
  a.manager().asyncSendMessage(textMessage(eve, "for eve"));
  ASSERT_TRUE(waitFor([&] { return e.recorder->received.size() == 1; }));
  // Carries the id of Bob's message but names Alice as sender and chatter, so Eve's kit addresses
  // the mark to Alice as if the message had been Eve's.
  auto forged = std::make_shared<EMMessage>(toBob->messageId(), eve,
                                            std::vector<std::shared_ptr<IEMMessageBody>>{});
  forged->setFrom(alice);
  forged->setConversationChatter(alice);
  e.manager().sendReadAckForMessage(forged);
  // An ignored mark gives nothing to wait for, so Bob's genuine one ends the wait; the single
  // receipt must then name him.
  b.manager().sendReadAckForMessage(b.recorder->received[0]);
  ASSERT_TRUE(waitFor([&] { return !a.recorder->receipts.empty(); }));
  ASSERT_EQ(a.recorder->receipts.size(), 1u);
  EXPECT_EQ(a.recorder->receipts[0].from, bob);
}

TEST_P(ChatMessaging, ASendEndsDeliveredAndStreamManagementIsAskedOnlyWhereOffered) {
  // Taken before any login, so the log searched at the end includes the set-up of both sessions.
  const size_t logStart = server().logSize();
  const std::string alice = newAccount("alice");
  const std::string bob = newAccount("bob");
  Kit& a = onlineKit(alice);
  Kit& b = onlineKit(bob);
  const auto message = a.manager().asyncSendMessage(textMessage(bob, "acknowledged"));
  ASSERT_TRUE(waitFor([&] { return b.recorder->received.size() == 1 && !a.recorder->sent.empty(); }));
  EXPECT_EQ(a.recorder->statesOf(message->messageId()), std::vector<int>{EMMessageDeliveryStateDelivered});
  // Past the time the kit gives an acknowledgement: still delivered, and once.
  advanceUntil([] { return false; }, kAckTimeout + 1);
  // The condition never holds, so the wait runs its full span: with a limit of 5 + 1, passed goes
  // from 0 to 6 and the clock moves seven seconds, past the five-second acknowledgement timeout. A
  // timeout still pending would have added a second report.
  EXPECT_EQ(a.recorder->statesOf(message->messageId()), std::vector<int>{EMMessageDeliveryStateDelivered});
  EXPECT_EQ(message->deliveryState(), EMMessageDeliveryStateDelivered);

  const bool offered = GetParam() == ChatServer::Setup::Standard;
  EXPECT_EQ(server().streamManagedSessions(alice), offered ? 1 : 0);
  // A server that does not speak stream management names each such element it
  // gets (and ends the stream over it).
  EXPECT_EQ(server().logSince(logStart).find("xmlns=urn:xmpp:sm:3"), std::string::npos)
      << server().logSince(logStart);
  // A stream ended by the server would appear here as an automatic reconnection, even if the
  // message itself got through.
  EXPECT_EQ(a.recorder->count("will-reconnect"), 0) << testing::PrintToString(a.recorder->events);
}

// Tests that stop or pause the server have one of their own.
class ChatLinkFailures : public OnEverySetup<> {
 protected:
  // SetUp reaches the server through this virtual call, after construction, so own_ exists by
  // then. TearDown destroys the kits before the fixture's members go, so no kit outlives its
  // server.
  ChatServer& server() override { return own_; }
  ChatServer own_{GetParam()};
};
INSTANTIATE_TEST_SUITE_P(Servers, ChatLinkFailures, everySetup(), setupName);

// Another program that listens on the server's client port answers there too: the
// start fails rather than hand the kits that program, and succeeds once the port is free.
TEST(ChatServerStart, AClientPortTakenByAnotherProgramFailsTheStart) {
  ChatServer server;
  ASSERT_TRUE(server.ok()) << server.logTail();
  // The client port has to be free for the bind below to take it.
  server.stop();
  const int other = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(other, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(server.clientPort()));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(other, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(other, 8), 0);
  std::thread answering([other] {
    // Accepts and at once closes each connection, so a probe of the port finds something
    // answering. The loop ends when accept returns a negative value.
    for (int connection; (connection = ::accept(other, nullptr, nullptr)) >= 0;) ::close(connection);
  });
  // Non-fatal on purpose: a fatal assertion would return with the thread still joinable, and
  // destroying it then terminates the whole process.
  EXPECT_FALSE(server.start()) << "another program's port taken for the server's own";
  EXPECT_FALSE(server.running());
  ::shutdown(other, SHUT_RDWR);  // ends the accept
  // Joined before the close, so the thread never calls accept on a descriptor that is closed or
  // already reused.
  answering.join();
  ::close(other);
  EXPECT_TRUE(server.start()) << server.logTail();
}

TEST_P(ChatLinkFailures, ASendWhileTheServerIsDownFailsAndAResendAfterTheRestartArrivesOnce) {
  const std::string alice = newAccount("alice");
  const std::string bob = newAccount("bob");
  Kit& a = onlineKit(alice);
  Kit& b = onlineKit(bob);

  server().stop();
  // Both kits must have noticed the loss first; otherwise the send could go out on a link still
  // believed to be up.
  ASSERT_TRUE(waitFor([&] { return !a.manager().isConnected() && !b.manager().isConnected(); }));
  const auto message = a.manager().asyncSendMessage(textMessage(bob, "after the outage"));
  ASSERT_TRUE(waitFor([&] { return !a.recorder->sent.empty(); }));
  EXPECT_EQ(message->deliveryState(), EMMessageDeliveryStateFailure);
  EXPECT_EQ(a.manager().conversationForChatter(bob, 0)->loadMessage(message->messageId())->deliveryState(),
            EMMessageDeliveryStateFailure);

  ASSERT_TRUE(server().start()) << server().logTail();
  // The kits try again on their own after their reconnection delay.
  ASSERT_TRUE(advanceUntil([&] { return a.recorder->reconnected >= 1 && b.recorder->reconnected >= 1; }))
      << testing::PrintToString(a.recorder->events) << server().logTail();
  // At least one, not exactly one: attempts made before the server is ready may fail and be
  // followed by others.
  EXPECT_GE(a.recorder->count("will-reconnect"), 1);
  EXPECT_TRUE(a.manager().isConnected());

  a.manager().asyncResendMessage(message);
  ASSERT_TRUE(waitFor([&] { return message->deliveryState() == EMMessageDeliveryStateDelivered; }));
  // The sum allows for either route, since a message reaching Bob around his reconnection may be
  // reported as live or as offline.
  ASSERT_TRUE(waitFor([&] { return b.recorder->received.size() + b.recorder->offline.size() == 1; }));
  a.manager().asyncResendMessage(message);
  // Three reports: the failure during the outage, the first resend and this one. Only the length
  // is usable here, because statesOf reads each message's present state, not the state at the time
  // of the report.
  ASSERT_TRUE(waitFor([&] { return a.recorder->statesOf(message->messageId()).size() == 3; }));
  // A wait expected to run out: a second copy would end it early with true, and one real second is
  // allowed for it to turn up.
  EXPECT_FALSE(waitFor([&] { return b.recorder->received.size() + b.recorder->offline.size() > 1; }, 1.0));
  EXPECT_EQ(b.manager().conversationForChatter(alice, 0)->loadAllMessages().size(), 1u);
}

TEST_P(ChatLinkFailures, NoAcknowledgementInTimeFailsTheSend) {
  const std::string alice = newAccount("alice");
  const std::string bob = newAccount("bob");
  Kit& a = onlineKit(alice);
  Kit& b = onlineKit(bob);

  server().pause();
  const auto message = a.manager().asyncSendMessage(textMessage(bob, "into the void"));
  // The acknowledgement timeout runs on the virtual clock, so this wait has to move it.
  ASSERT_TRUE(advanceUntil([&] { return !a.recorder->sent.empty(); }));
  // The bound equals kAckTimeout, so a failure reported sooner does not pass as a timeout.
  EXPECT_GE(elapsed(), 5);
  EXPECT_EQ(a.recorder->statesOf(message->messageId()), std::vector<int>{EMMessageDeliveryStateFailure});
  server().resume();

  // The server took it after all; a late acknowledgement leaves the failure,
  // and the resend the user makes is not shown twice.
  ASSERT_TRUE(waitFor([&] { return b.recorder->received.size() == 1; }));
  EXPECT_EQ(message->deliveryState(), EMMessageDeliveryStateFailure);
  // The same message object goes out again under its old id, which is what lets Bob's side
  // recognise the repeat.
  a.manager().asyncResendMessage(message);
  ASSERT_TRUE(waitFor([&] { return message->deliveryState() == EMMessageDeliveryStateDelivered; }));
  EXPECT_FALSE(waitFor([&] { return b.recorder->received.size() > 1; }, 1.0));
}

}  // namespace chat_kit_test
