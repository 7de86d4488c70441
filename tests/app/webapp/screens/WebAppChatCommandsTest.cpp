/*
 * Sends the page's chat and homework commands to a host screen and checks which screen ends on
 * top, which arguments it was opened with and what the page was answered. Screens pushed by name
 * are read back through ScreenMakers as a name and an argument object; one test installs the real
 * homework composer instead. A chat or composer that should receive messages is pushed before
 * open(), so that it lies below the page when the command arrives. Navigation takes time, so the
 * tests call settle() before they read a stack that a command may have changed.
 */
#include "app/webapp/screens/WebAppChatCommands.h"
#include "app/webapp/data/records/WebAppAttachmentTaker.h"

#include "app/chat/data/records/ChatExtraMessages.h"

#include <gtest/gtest.h>

#include "app/notices/screens/send/NoticeReceiverRow.h"
#include "app/notices/screens/send/ReceiverBarView.h"
#include "app/notices/screens/send/SendHomeWorkViewController.h"
#include "app/webapp/data/WebAppCommandTable.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIButton.h"
#include "tests/app/webapp/screens/HostCommandFixture.h"

namespace {

class WebAppChatCommandsTest : public HostCommandFixture {
 protected:
  // The chat the host pushed (a stub of the chat's name here), or null.
  std::optional<Json> pushedChat() {
    UIViewController* top = nav->topViewController();
    // The host still on top means nothing was pushed. A top screen with another name also yields
    // null, so a wrong screen can't pass for a chat.
    if (!top || top == host.get() || ScreenMakers::nameOf(*top) != WebAppChatCommands::kChatScreen) return std::nullopt;
    return ScreenMakers::argumentsOf(*top);
  }
};

}  // namespace

// With both ids present the group wins: g-42 beside p-7 gives chatter g-42 and conversationType 1,
// while p-7 alone gives type 0. An object without ids and a payload that is an array open nothing.
TEST_F(WebAppChatCommandsTest, AChatOpensForTheGroupWhenItHasOneElseForThePerson) {
  open();
  const struct {
    Json payload;
    std::optional<Json> expected;
  } cases[] = {
      {Json{{"groupId", "g-42"}, {"personId", "p-7"}},
       Json{{"chatter", "g-42"}, {"conversationType", 1}, {"isGroup", true}, {"chatTitle", "g-42"}}},
      {Json{{"personId", "p-7"}},
       Json{{"chatter", "p-7"}, {"conversationType", 0}, {"isGroup", false}, {"chatTitle", "p-7"}}},
      {Json::object(), std::nullopt},
      {Json::array({"g-42"}), std::nullopt},
  };
  for (const auto& c : cases) {
    command(WebAppCommandTable::kOpenChat, c.payload);
    settle(0.5);
    const std::optional<Json> chat = pushedChat();
    EXPECT_EQ(chat, c.expected) << c.payload.dump();
    if (chat) {
      EXPECT_TRUE(nav->topViewController()->hidesBottomBarWhenPushed());
      // The next payload must start with the host on top, or pushedChat() would report the chat
      // left from this round.
      nav->popToViewController(host.get(), false);
      settle(0.3);
    }
  }
}

TEST_F(WebAppChatCommandsTest, AJoinTheChatKitRefusesAnswersZeroAndOpensNothing) {
  open();
  command(WebAppCommandTable::kImAddPersonToGroup, Json{{"groupId", "no-such-group"}});
  ASSERT_TRUE(waitForAnswers(WebAppCommandTable::kImAddPersonToGroup, 1));
  EXPECT_EQ(answers(WebAppCommandTable::kImAddPersonToGroup).front(), (Json{{"result", 0}}));
  EXPECT_FALSE(pushedChat().has_value());
  // A bare string gets no answer at all, not even result 0. The count therefore stays at the 1
  // from the command above, after half a second in which a late answer could have arrived.
  command(WebAppCommandTable::kImAddPersonToGroup, Json("no-such-group"));
  settle(0.5);
  EXPECT_EQ(answers(WebAppCommandTable::kImAddPersonToGroup).size(), 1u) << "a payload that is no dictionary";
}

TEST_F(WebAppChatCommandsTest, TheHomeworkComposerOpensForTheCoursesClasses) {
  open();
  // The number 301 reaches the composer as the text "301". The entry "bad" is no object and is
  // dropped, while class c1 passes through unchanged.
  command(WebAppCommandTable::kCreateHomework,
          Json{{"courseid", 301}, {"clazzList", {{{"id", "c1"}, {"name", "一班"}, {"chatid", "g-1"}}, "bad"}}});
  settle(0.5);
  EXPECT_EQ(topStubName(), WebAppChatCommands::kHomeworkScreen);
  EXPECT_EQ(ScreenMakers::argumentsOf(*nav->topViewController()),
            (Json{{"courseID", "301"}, {"clazzList", {{{"id", "c1"}, {"name", "一班"}, {"chatid", "g-1"}}}}}));
}

// The course page's command opens the homework composer itself: its receivers'
// bar shows the page's classes, each as a chip with the class's name.
TEST_F(WebAppChatCommandsTest, TheHomeworkCommandsComposerShowsThePagesClassesAsReceivers) {
  // Registers the real composer for its screen name, so the command builds it in place of a stub
  // and its receivers' bar can be inspected.
  SendHomeWorkViewController::install();
  open();
  command(WebAppCommandTable::kCreateHomework,
          Json{{"courseid", 903},
               {"clazzList", {{{"id", "k-301"}, {"name", "阅读写作一班"}, {"chatid", "g-301"}},
                              {{"id", "k-302"}, {"name", "阅读写作二班"}, {"chatid", ""}}}}});
  // The composer is awaited by its type, with a small settle() in each round so that the push can
  // proceed, for at most 10 seconds.
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    settle(0.05);
    return dynamic_cast<SendHomeWorkViewController*>(nav->topViewController()) != nullptr;
  }, 10));
  auto* composer = dynamic_cast<SendHomeWorkViewController*>(nav->topViewController());
  settle(0.5);
  ASSERT_NE(composer->receiverRow(), nullptr);
  ASSERT_NE(composer->receiverRow()->receiverBar(), nullptr);
  std::vector<std::string> chips;
  for (const auto& chip : composer->receiverRow()->receiverBar()->buttons()) chips.push_back(chip->currentTitle());
  // The second class has an empty chatid and still gets its chip, so a class without a chat is not
  // filtered out.
  EXPECT_EQ(chips, (std::vector<std::string>{"阅读写作一班", "阅读写作二班"}));
  EXPECT_EQ(composer->clazzList.size(), 2u);
  // Makers are held outside the fixture, so this one is taken out again and later tests don't get
  // the real composer.
  ScreenMakers::removeMaker(SendHomeWorkViewController::kScreen);
}

namespace {

// A chat below the page that keeps what it is given.
class WebAppAffairChat : public UIViewController, public ChatExtraMessages {
 public:
  // One entry is kept per call, so the size of received counts deliveries and not single messages.
  void addExtraMessages(const Json& messages) override { received.push_back(messages); }
  std::vector<Json> received;
};

const Json kWebAppAffairMessages = Json::array({{{"att_chat_course", {{"id", "m-1"}}}}});

// A homework composer below the task page: it takes the chosen items.
class WebAppTaskTaker : public UIViewController, public WebAppAttachmentTaker {
 public:
  void addTaskMessages(const Json& items) override { received.push_back(items); }
  std::vector<Json> received;
};

}  // namespace

// The string payload adds no delivery, so received stays at 1 after two commands. Handing the
// items over does not navigate: the page remains on top for further choices.
TEST_F(WebAppChatCommandsTest, ATaskPagesChoiceGoesToTheHomeworkComposerBelowAndThePageStays) {
  auto composer = std::make_shared<WebAppTaskTaker>();
  push(composer);
  open();
  command(WebAppCommandTable::kAttachmentSelected, Json{{"message", kWebAppAffairMessages}});
  command(WebAppCommandTable::kAttachmentSelected, Json{{"message", "not a list"}});
  ASSERT_EQ(composer->received.size(), 1u);
  EXPECT_EQ(composer->received[0], kWebAppAffairMessages);
  EXPECT_EQ(nav->topViewController(), host.get());
}

TEST_F(WebAppChatCommandsTest, CourseMessagesGoToTheChatBelowAndOpenChatViewFalseLeavesThePageOpen) {
  auto chat = std::make_shared<WebAppAffairChat>();
  push(chat);
  open();
  command(WebAppCommandTable::kSendAffair, Json{{"message", "not a list"}});
  EXPECT_TRUE(chat->received.empty());
  // An explicit false for openChatView delivers the messages but keeps the page on top; the last
  // command of this test leaves the flag out and returns to the chat.
  command(WebAppCommandTable::kSendAffair, Json{{"message", kWebAppAffairMessages}, {"openChatView", false}});
  ASSERT_EQ(chat->received.size(), 1u);
  EXPECT_EQ(chat->received[0], kWebAppAffairMessages);
  EXPECT_EQ(nav->topViewController(), host.get());

  // A chosen attachment reaches a chat below through the same addExtraMessages() call, which
  // raises the count to 2 and leaves the page open.
  command(WebAppCommandTable::kAttachmentSelected, Json{{"message", kWebAppAffairMessages}});
  EXPECT_EQ(chat->received.size(), 2u);
  EXPECT_EQ(nav->topViewController(), host.get());

  command(WebAppCommandTable::kSendAffair, Json{{"message", kWebAppAffairMessages}});
  settle(0.5);
  EXPECT_EQ(chat->received.size(), 3u);
  // The comparison is by pointer: the host goes back to the chat that was already there and does
  // not open a second one.
  EXPECT_EQ(nav->topViewController(), chat.get());
}

TEST_F(WebAppChatCommandsTest, WithoutAChatTheCourseChatOpensFromItsInfoOrThePageCloses) {
  const Json info{{"chatid", "g-100"}, {"classId", "c-7"}};
  const Json arguments = WebAppChatCommands::courseChatArguments(info, kWebAppAffairMessages);
  EXPECT_EQ(arguments["chatter"], "g-100");
  EXPECT_EQ(arguments["conversationType"], 1);
  EXPECT_EQ(arguments["chatCourse"]["isTeacher"], true);
  EXPECT_EQ(arguments["chatCourse"]["classid"], "c-7");
  // The class id is accepted under both spellings, classId above and classid here, and is passed
  // on as classid.
  EXPECT_EQ(WebAppChatCommands::courseChatArguments(Json{{"classid", "c-8"}}, Json::array())["chatCourse"]["classid"],
            "c-8");

  open();
  // With no messages to carry, the chat opens over the page: root, page and chat make 3 screens.
  command(WebAppCommandTable::kSendAffair, Json{{"message", Json::array()}, {"courseChatInfo", info}});
  settle(0.5);
  EXPECT_EQ(topStubName(), WebAppChatCommands::kChatScreen);
  EXPECT_EQ(nav->viewControllers().size(), 3u);  // over the page
  nav->popToViewController(host.get(), false);
  settle(0.3);

  // With messages the chat takes the page's place, so root and chat make 2 screens. No chat object
  // existed to call, so the list travels in the extraMessages argument.
  command(WebAppCommandTable::kSendAffair, Json{{"message", kWebAppAffairMessages}, {"courseChatInfo", info}});
  settle(0.5);
  EXPECT_EQ(topStubName(), WebAppChatCommands::kChatScreen);
  EXPECT_EQ(nav->viewControllers().size(), 2u);  // in place of the page
  EXPECT_EQ(stubsNamed(WebAppChatCommands::kChatScreen).back().arguments["extraMessages"], kWebAppAffairMessages);
}

TEST_F(WebAppChatCommandsTest, WithNeitherChatNorInfoThePageCloses) {
  open();
  command(WebAppCommandTable::kSendAffair, Json{{"message", kWebAppAffairMessages}});
  settle(0.5);
  // Just the root is left: the page closes although its messages found no receiver.
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}
