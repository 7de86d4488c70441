#include "app/webapp/WebAppChatCommands.h"

#include <gtest/gtest.h>

#include "app/webapp/WebAppCommandTable.h"
#include "tests/app/webapp/HostCommandFixture.h"

namespace {

class WebAppChatCommandsTest : public HostCommandFixture {
 protected:
  // The chat the host pushed (a stub of the chat's name here), or null.
  std::optional<Json> pushedChat() {
    UIViewController* top = nav->topViewController();
    if (!top || top == host.get() || ScreenMakers::nameOf(*top) != WebAppChatCommands::kChatScreen) return std::nullopt;
    return ScreenMakers::argumentsOf(*top);
  }
};

}  // namespace

TEST_F(WebAppChatCommandsTest, AChatOpensForTheGroupWhenItHasOneElseForThePerson) {
  open();
  const struct {
    Json payload;
    std::optional<Json> expected;
  } cases[] = {
      {Json{{"groupId", "g-42"}, {"personId", "p-7"}},
       Json{{"chatter", "g-42"}, {"conversationType", 1}, {"chatTitle", "g-42"}}},
      {Json{{"personId", "p-7"}}, Json{{"chatter", "p-7"}, {"conversationType", 0}, {"chatTitle", "p-7"}}},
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
  command(WebAppCommandTable::kImAddPersonToGroup, Json("no-such-group"));
  settle(0.5);
  EXPECT_EQ(answers(WebAppCommandTable::kImAddPersonToGroup).size(), 1u) << "a payload that is no dictionary";
}

TEST_F(WebAppChatCommandsTest, TheHomeworkComposerOpensForTheCoursesClasses) {
  open();
  command(WebAppCommandTable::kCreateHomework,
          Json{{"courseid", 301}, {"clazzList", {{{"id", "c1"}, {"name", "一班"}, {"chatid", "g-1"}}, "bad"}}});
  settle(0.5);
  EXPECT_EQ(topStubName(), WebAppChatCommands::kHomeworkScreen);
  EXPECT_EQ(ScreenMakers::argumentsOf(*nav->topViewController()),
            (Json{{"courseID", "301"}, {"clazzList", {{{"id", "c1"}, {"name", "一班"}, {"chatid", "g-1"}}}}}));
}
