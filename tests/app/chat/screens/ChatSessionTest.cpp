/*
 * Drives a ChatSession and a ChatPartners directly, with messages in a local store and peers' kits
 * on a chat server, and checks what they hand to their callbacks. Loads and sends answer later, so
 * a test starts a step and then waits for the callback before it reads the session. A conversation
 * is read with loadNewest first, then with beginOlder followed by loadOlder for a further page.
 * The list behind messages() and rows() is the state under test; rows() also holds time rows. The
 * partner tests put canned user answers in place and follow what one ChatPartners learns into the
 * contacts' store, where a later one reads it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/chat/data/ChatPartners.h"
#include "app/chat/screens/ChatSession.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/chat/screens/ChatMessageRows.h"
#include "app/chat/data/MessageModel.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/kits/analytics/AnalyticsEventLog.h"
#include "platform/kits/analytics/MobClick.h"
#include "platform/ui/UIApplication.h"
#include "tests/app/chat/screens/SharedChatKitFixture.h"
#include "tests/support/FakeService.h"
#include "tests/support/SettingsOverride.h"

// The conversation's flow with no window and no screen: what each step answers is
// what the chat screen shows.
namespace chat_session_test {

using chat_kit_test::Kit;

class ChatSessionTest : public chat_shared_kit_test::SharedChatKitTest {
 protected:
  // Runs one step and waits for its answer.
  std::optional<ChatSession::Page> page(const std::function<void(ChatSession::PageShown)>& step) {
    // The optional tells "no answer yet" from an answer with an empty page. If the wait runs out
    // it stays empty, and the callers' ASSERT_TRUE stops the test before they look inside.
    std::optional<ChatSession::Page> answered;
    step([&](const ChatSession::Page& page) { answered = page; });
    EXPECT_TRUE(waitFor([&] { return answered.has_value(); })) << "no answer";
    return answered;
  }
  static std::vector<std::string> textsOf(const ChatSession& session) {
    std::vector<std::string> texts;
    for (const auto& message : session.messages()) texts.push_back(textOf(*message));
    return texts;
  }
  // ChatRowList::model gives null for a time row, so this counts messages only; rows().size()
  // would be larger.
  static size_t messageRows(const ChatSession& session) {
    size_t n = 0;
    for (const auto& row : session.rows()) n += ChatRowList::model(row) ? 1 : 0;
    return n;
  }
};

// Walks a store of 45 back to its start in three loads: 20, then 20 more (40 listed), then the
// last 5 (45 listed). Only the third answer reports the start.
TEST_F(ChatSessionTest, FortyFiveStoredMessagesComeNewestFirstAsTwentyTwentyAndFiveAndNothingRepeats) {
  storeBobsTexts(45);
  auto session = ChatSession::make(bob_, 0);
  auto newest = page([&](auto shown) { session->loadNewest(shown); });
  ASSERT_TRUE(newest);
  EXPECT_FALSE(newest->older);
  EXPECT_FALSE(newest->reachedStart);
  EXPECT_EQ(newest->messages.size(), 20u);
  EXPECT_EQ(session->messages().size(), 20u);
  // The texts are numbered from 0, so the newest twenty of 45 are 25 to 44, and the oldest of
  // those heads the list.
  EXPECT_EQ(textOf(*session->messages().front()), "第25条");
  EXPECT_FALSE(session->loading());

  struct Step {
    size_t brought;
    size_t listed;
    bool reachedStart;
  };
  for (const Step& step : {Step{20, 40, false}, Step{5, 45, true}}) {
    // beginOlder takes the loading flag, and it stays taken until loadOlder has answered: the
    // second call is refused, while the next turn of the loop can begin again because its
    // predecessor's page has arrived.
    ASSERT_TRUE(session->beginOlder());
    EXPECT_TRUE(session->loading());
    EXPECT_FALSE(session->beginOlder()) << "one load at a time";
    auto older = page([&](auto shown) { session->loadOlder(shown); });
    ASSERT_TRUE(older);
    EXPECT_TRUE(older->older);
    EXPECT_EQ(older->messages.size(), step.brought);
    EXPECT_EQ(older->reachedStart, step.reachedStart);
    EXPECT_EQ(session->messages().size(), step.listed);
    EXPECT_EQ(messageRows(*session), step.listed);
  }
  EXPECT_TRUE(session->loadedAll());
  // This refusal differs from the one in the loop: no page is awaited any more, but the start of
  // the conversation has been reached.
  EXPECT_FALSE(session->beginOlder()) << "nothing older is asked for";
  // Comparing the whole list catches what the sizes cannot, such as a page put in at the wrong
  // end, or one message listed twice while another is skipped.
  std::vector<std::string> expected;
  for (size_t i = 0; i < 45; ++i) expected.push_back("第" + std::to_string(i) + "条");
  EXPECT_EQ(textsOf(*session), expected) << "oldest first, none skipped or repeated";
}

TEST_F(ChatSessionTest, AnEmptyConversationAsksForGreetingsOnceAndAClosedSessionTakesNoAnswer) {
  auto session = ChatSession::make(bob_, 0);
  int greetings = 0;
  ChatSession::Steps steps;
  steps.nothingStored = [&greetings] { ++greetings; };
  // The steps have to be in place before loadNewest, because that load is what finds the store
  // empty and calls nothingStored.
  session->setSteps(steps);
  auto first = page([&](auto shown) { session->loadNewest(shown); });
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->messages.empty());
  EXPECT_TRUE(first->reachedStart);
  EXPECT_TRUE(session->loadedAll());
  EXPECT_EQ(greetings, 1);

  // Nothing listed to page back from: an older load ends at once with nothing.
  auto fresh = ChatSession::make(group_, 1);
  // This session has not loaded its newest page, so it has no oldest message to start from. Unlike
  // the empty first load above, the answer leaves reachedStart false, and the loading flag is let
  // go again.
  ASSERT_TRUE(fresh->beginOlder());
  auto nothing = page([&](auto shown) { fresh->loadOlder(shown); });
  ASSERT_TRUE(nothing);
  EXPECT_TRUE(nothing->messages.empty());
  EXPECT_FALSE(nothing->reachedStart);
  EXPECT_FALSE(fresh->loading());

  // Stored after the first load, asked for, then closed before the answer.
  storeBobsTexts(3);
  bool answered = false;
  session->loadNewest([&](const ChatSession::Page&) { answered = true; });
  session->close();
  // The load's answer goes to the main queue before this marker's does.
  bool drained = false;
  // Waiting for a callback that must not come needs an end point. A plain timeout could not tell a
  // dropped answer from a slow one; the marker takes the same two queues behind the load, so its
  // arrival ends the wait.
  session->queue().async([&drained] { DispatchQueue::main().async([&drained] { drained = true; }); });
  ASSERT_TRUE(waitFor([&] { return drained; }));
  EXPECT_FALSE(answered);
  EXPECT_TRUE(session->messages().empty()) << "the answer after closing changes nothing";
  EXPECT_TRUE(session->rows().empty());
}

TEST_F(ChatSessionTest, SendsReachThePeerAndJoinTheEndAsOwnAndArrivalsAsNot) {
  auto session = ChatSession::make(bob_, 0);
  Kit& b = onlineKit(bob_);
  // Events still being written from the set-up would otherwise be missing from the count and could
  // later pass for the send's own event.
  MobClick::waitUntilIdle();
  const size_t eventsBefore = AnalyticsEventLog(MobClick::eventLogPath()).count();

  std::vector<ChatSession::Added> added;
  const auto shown = [&added](const ChatSession::Added& joined) { added.push_back(joined); };
  // The message is listed by the time sendText returns. The callback and the delivery to Bob are
  // waited for, since both may come later.
  const auto sent = session->sendText("你好", Json(), shown);
  ASSERT_TRUE(sent);
  EXPECT_EQ(session->messages().size(), 1u) << "listed at once";
  ASSERT_TRUE(waitFor([&] { return added.size() == 1 && b.recorder->received.size() == 1; })) << server().logTail();
  EXPECT_TRUE(added[0].own);
  // Compares pointers: the callback gets the very object that sendText returned, not a copy of it.
  EXPECT_EQ(added[0].messages.front(), sent);
  EXPECT_EQ(textOf(*b.recorder->received[0]), "你好");
  EXPECT_EQ(messageRows(*session), 1u);
  MobClick::waitUntilIdle();
  const auto events = AnalyticsEventLog(MobClick::eventLogPath()).oldest(1000, 1u << 20);
  ASSERT_GT(events.size(), eventsBefore);
  EXPECT_NE(events.back().dump().find(ChatSession::kSendMessageEvent), std::string::npos);

  // The typed text carries its mentions; an empty one sends nothing.
  session->sendTyped("", shown);
  // Had the empty text before this one gone out, it would be received[1], and the check for
  // atToInfo below would fail on it.
  session->sendTyped("@Tom 明天见", shown);
  ASSERT_TRUE(waitFor([&] { return b.recorder->received.size() == 2 && added.size() == 2; }));
  const Json atToInfo = b.recorder->received[1]->ext().value("atToInfo", Json());
  ASSERT_TRUE(atToInfo.is_array());
  ASSERT_EQ(atToInfo.size(), 1u);
  EXPECT_EQ(DictionaryValues::text(atToInfo[0], "name"), "Tom");

  // Bob's answer joins the end as someone else's, through the screen's steps as a
  // loaded page goes (its sender looked up in the contacts' store, then asked for).
  std::atomic<int> looked{0}, asked{0};
  // Counts a page only if Bob sent something in it, so own messages that pass through the steps
  // cannot raise the counters.
  const auto fromBob = [this](const ChatSession::Messages& page) {
    return std::any_of(page.begin(), page.end(), [this](const auto& m) { return m->from() == bob_; });
  };
  ChatSession::Steps steps;
  // The wait below watches asked alone and looked is read right after it, so the test relies on
  // listing running before listed for the same page.
  steps.listing = [&](const ChatSession::Messages& page) { looked += fromBob(page) ? 1 : 0; };
  steps.listed = [&](const ChatSession::Messages& page) { asked += fromBob(page) ? 1 : 0; };
  session->setSteps(steps);
  b.manager().asyncSendMessage([&] {
    auto body = std::make_shared<EMTextMessageBody>(std::make_shared<EMChatText>("收到"));
    auto message = std::make_shared<EMMessage>(me_, std::vector<std::shared_ptr<IEMMessageBody>>{body});
    message->setFrom(bob_);
    return message;
  }());
  const auto arrival = receivedByMe(1);
  ASSERT_TRUE(arrival);
  // There is no screen here to pass arrivals on, so the test takes the message from its own kit's
  // record and gives it to the session by hand.
  session->add(arrival, shown);
  ASSERT_TRUE(waitFor([&] { return added.size() == 3 && asked == 1; }));
  EXPECT_EQ(looked, 1);
  EXPECT_FALSE(added[2].own);
  EXPECT_EQ(textsOf(*session), (std::vector<std::string>{"你好", "@Tom 明天见", "收到"}));
}

TEST_F(ChatSessionTest, OnlySingleChatMessagesOfOthersAreAcknowledgedAndPlayedOnesOnlyOncePlayed) {
  auto session = ChatSession::make(bob_, 0);
  // Type 0 is a single chat and type 1 a group.
  const auto text = [](const std::string& from, int type) {
    auto body = std::make_shared<EMTextMessageBody>(std::make_shared<EMChatText>("x"));
    auto message = std::make_shared<EMMessage>("b", std::vector<std::shared_ptr<IEMMessageBody>>{body});
    message->setFrom(from);
    message->setMessageType(type);
    return message;
  };
  auto voice = voiceTo(me_, Json());
  voice->setFrom(bob_);
  auto acked = text(bob_, 0);
  acked->setIsReadAcked(true);
  struct Case {
    const char* name;
    std::shared_ptr<EMMessage> message;
    bool read;
    UIApplicationState state;
    bool wanted;
  };
  // Each refused case breaks one condition only: the voice is not played, the application is in
  // the background, the sender is the user, the chat is a group, or the acknowledgement is already
  // marked. A read flag of true in the last three shows that being read does not outweigh the
  // other conditions.
  for (const Case& c : std::vector<Case>{
           {"a text", text(bob_, 0), false, UIApplicationStateActive, true},
           {"a voice not yet played", voice, false, UIApplicationStateActive, false},
           {"a voice played", voice, true, UIApplicationStateActive, true},
           {"while in the background", voice, true, UIApplicationStateBackground, false},
           {"an own text", text(me_, 0), true, UIApplicationStateActive, false},
           {"a group text", text(bob_, 1), true, UIApplicationStateActive, false},
           {"acknowledged before", acked, true, UIApplicationStateActive, false},
       }) {
    UIApplication::sharedApplication().setApplicationState(c.state);
    EXPECT_EQ(session->shouldAcknowledge(*c.message, c.read), c.wanted) << c.name;
  }
  // The state belongs to the process-wide application object, so later tests must find it active
  // whatever order the cases stand in.
  UIApplication::sharedApplication().setApplicationState(UIApplicationStateActive);
}

TEST_F(ChatSessionTest, RemovingTheOnlyMessageUnderATimeRowTakesBothAndTheStoredMessage) {
  storeBobsTexts(2);
  auto session = ChatSession::make(bob_, 0);
  ASSERT_TRUE(page([&](auto shown) { session->loadNewest(shown); }));
  // time 第0条 time 第1条: the messages are a minute apart.
  ASSERT_EQ(session->rows().size(), 4u);
  // Row 3 is the second message and row 2 the time row above it. With the message gone that time
  // row has nothing under it and goes too. Taking 3 before 2 means that the first removal does not
  // shift the second index.
  EXPECT_EQ(session->removeRow(3), (std::vector<size_t>{3, 2})) << "highest first";
  EXPECT_TRUE(session->removeRow(0).empty()) << "a time row is no message";
  EXPECT_EQ(textsOf(*session), (std::vector<std::string>{"第0条"}));
  // A second session reads the store afresh, which tells a message deleted there from one dropped
  // only from the first session's list.
  auto reopened = ChatSession::make(bob_, 0);
  ASSERT_TRUE(page([&](auto shown) { reopened->loadNewest(shown); }));
  EXPECT_EQ(textsOf(*reopened), (std::vector<std::string>{"第0条"})) << "gone from the store too";
}

TEST_F(ChatSessionTest, TheConversationKeepsTheDraftAndAMentionAndTheNewestMentioningRowIsFound) {
  auto session = ChatSession::make(bob_, 0);
  ASSERT_TRUE(session->conversation());
  EXPECT_EQ(session->draft(), "");
  session->saveDraft("半句");
  EXPECT_EQ(ChatSession::make(bob_, 0)->draft(), "半句") << "kept with the conversation";

  // The mark is the conversation's; clearing keeps the rest of its extension.
  EXPECT_FALSE(session->mentioned());
  // setExt is given the whole extension, so the mark is added to a copy of the present one;
  // setting the mark alone would drop the other keys.
  Json ext = session->conversation()->ext();
  ext[ChatSession::kHasAtToKey] = true;
  session->conversation()->setExt(ext);
  EXPECT_TRUE(session->mentioned());
  session->clearMention();
  EXPECT_FALSE(session->mentioned());
  EXPECT_EQ(session->draft(), "半句");

  // Rows: a message for u1, one for u2, a plain one, another for u1 and u2.
  const auto mentioning = [&](const std::string& id, Json atTo) {
    auto body = std::make_shared<EMTextMessageBody>(std::make_shared<EMChatText>("@"));
    auto message = std::make_shared<EMMessage>(id, bob_, std::vector<std::shared_ptr<IEMMessageBody>>{body});
    message->setFrom(bob_);
    message->setConversationChatter(bob_);
    // A null atTo leaves the message without an extension at all, which makes m3 the plain one.
    if (!atTo.is_null()) message->setExt({{"atToInfo", std::move(atTo)}});
    return message;
  };
  bool added = false;
  // The order given is the order in the list, so m4 counts as the newest. It names u2 before u1,
  // which shows that a mention is found at any position in atToInfo.
  session->addStored({mentioning("m1", Json::array({{{"uid", "u1"}}})), mentioning("m2", Json::array({{{"uid", "u2"}}})),
                      mentioning("m3", Json()), mentioning("m4", Json::array({{{"uid", "u2"}}, {{"uid", "u1"}}}))},
                     [&added](const ChatSession::Added&) { added = true; });
  ASSERT_TRUE(waitFor([&] { return added; }));
  const auto rowOf = [&](const std::string& id) { return ChatRowList::indexOfMessage(session->rows(), id); };
  struct Case {
    const char* uid;
    std::optional<size_t> row;
  };
  // u1 stands in m1 and m4, u2 in m2 and m4, so both lead to the row of m4. u3 stands in none and
  // gives nullopt.
  for (const Case& c : {Case{"u1", rowOf("m4")}, Case{"u2", rowOf("m4")}, Case{"u3", std::nullopt}}) {
    EXPECT_EQ(session->newestRowMentioning(c.uid), c.row) << c.uid;
  }
  ASSERT_TRUE(rowOf("m4"));
  session->removeRow(*rowOf("m4"));
  // With m4 gone, m2 is the only one left for u2. Its row is looked up again, because removing a
  // message can take a time row with it.
  EXPECT_EQ(session->newestRowMentioning("u2"), rowOf("m2")) << "the newest one left";
}

TEST_F(ChatSessionTest, TheKitsWordOnAMessageChangesItsListedCopyOnly) {
  storeBobsTexts(2);
  auto session = ChatSession::make(bob_, 0);
  ASSERT_TRUE(page([&](auto shown) { session->loadNewest(shown); }));
  const std::shared_ptr<EMMessage> listed = session->messages().back();
  ASSERT_TRUE(listed);

  // The kit reports on a copy of its own: its state goes to the listed message.
  auto copy = std::make_shared<EMMessage>(listed->messageId(), me_, listed->messageBodies());
  copy->setDeliveryState(EMMessageDeliveryStateDelivered);
  // The two states are set apart, delivered on the copy and pending on the listed message, so the
  // check can hold only if takeDeliveryState carried the state over to the message with the same
  // id.
  listed->setDeliveryState(EMMessageDeliveryStatePending);
  session->takeDeliveryState(*copy);
  EXPECT_EQ(listed->deliveryState(), EMMessageDeliveryStateDelivered);

  listed->setIsReadAcked(false);
  session->markReadAcknowledged(listed->messageId());
  EXPECT_TRUE(listed->isReadAcked());

  // markFailed gives back the listed object itself; an id that is not in the list gives null.
  EXPECT_EQ(session->markFailed(listed->messageId()), listed);
  EXPECT_EQ(listed->deliveryState(), EMMessageDeliveryStateFailure);
  EXPECT_NE(session->messages().front()->deliveryState(), EMMessageDeliveryStateFailure) << "the other stays";
  EXPECT_EQ(session->markFailed("not-listed"), nullptr);
  // There is no result to check here. The call shows that an id outside the list is accepted
  // without a crash.
  session->markReadAcknowledged("not-listed");
}

// The partners with a user service that knows Bob, at first as someone who has
// not installed the client.
class ChatPartnersTest : public chat_shared_kit_test::SharedChatKitTest {
 protected:
  // Sets the service's answer for Bob. Calling it again with another status between two asks plays
  // a partner who gains or loses the client: "1" is read as having it, "2" as not having it.
  void answerBob(const std::string& status) {
    service_.onJson("/apis/user/getUser4C",
                    {{"result", true}, {"msg", {{{"uid", bob_}, {"name", "周以宁"}, {"status", status}}}}});
  }
  // The group sender name and the from account can differ. A greeting may carry the course as its
  // sender name while its from is the greeting account.
  std::shared_ptr<EMMessage> messageFrom(const std::string& sender, const std::string& from = "") {
    auto body = std::make_shared<EMTextMessageBody>(std::make_shared<EMChatText>("x"));
    auto message = std::make_shared<EMMessage>(group_, std::vector<std::shared_ptr<IEMMessageBody>>{body});
    message->setGroupSenderName(sender);
    message->setFrom(from.empty() ? sender : from);
    return message;
  }
  // Has to stand before settings_, whose initializer asks it for its address; members are built in
  // the order of their declaration.
  FakeService service_;
  SettingsOverride settings_{SettingsOverride::serviceHostsAt(service_.baseUrl()), {"images", "Localizable.strings"}};
};

TEST_F(ChatPartnersTest, UnknownSendersAreAskedForOnceAndTheTitleFollowsWhetherThePartnerHasTheClient) {
  // The store must exist before the first ask, which saves what it learns there; the end of the
  // test reads it back.
  makeContactsStore();
  // In a group each sender is asked for, greetings never, the known ones no more.
  ChatPartners group(group_, 1);
  // Four messages give two accounts. The greeting account is left out both when it is the sender
  // name and when only from names it. The user's own account is asked for like the others, and
  // each account is followed by a comma, the form that ask takes.
  EXPECT_EQ(group.unknownAccounts({messageFrom(bob_), messageFrom(me_), messageFrom(ChatPartners::kHelloSender),
                                   messageFrom("课程", ChatPartners::kHelloSender)}),
            bob_ + "," + me_ + ",");
  answerBob("1");
  EXPECT_EQ(group.ask(bob_ + ","), std::nullopt) << "a group has no title to change";
  ASSERT_TRUE(group.person(bob_));
  EXPECT_EQ(group.person(bob_)->name, "周以宁");
  EXPECT_EQ(group.unknownAccounts({messageFrom(bob_)}), "");
  EXPECT_EQ(DictionaryValues::text(group.known().value(bob_, Json()), "name"), "周以宁");

  // In a single chat the partner is every row's; the title changes only when the
  // partner's state does.
  struct Step {
    const char* status;
    std::optional<bool> active;
  };
  ChatPartners single(bob_, 0);
  EXPECT_EQ(single.accountOf(*messageFrom(me_)), bob_);
  // A first "1" changes nothing and gives nullopt. "2" gives false each time it is told, the
  // repeat included, and "1" after "2" gives true. inactive() holds the partner only while the
  // last status was "2".
  for (const Step& step : {Step{"1", std::nullopt}, Step{"2", false}, Step{"2", false}, Step{"1", true}}) {
    answerBob(step.status);
    EXPECT_EQ(single.ask(bob_ + ","), step.active) << step.status;
    EXPECT_EQ(single.inactive().size(), std::string(step.status) == "2" ? 1u : 0u);
  }

  // What the service told is kept in the contacts' store for the next conversation.
  ChatPartners later(bob_, 0);
  // This ChatPartners has not asked the service, so the name it finds can come only from the
  // contacts' store.
  later.lookUp({messageFrom(bob_)});
  ASSERT_TRUE(later.person(bob_));
  EXPECT_EQ(later.person(bob_)->name, "周以宁");
}

}  // namespace chat_session_test
