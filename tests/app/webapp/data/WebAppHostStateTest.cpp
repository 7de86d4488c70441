#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/webapp/data/WebAppNextCommand.h"
#include "app/webapp/data/WebAppPageLevels.h"

namespace {

TEST(WebAppNextCommand, ReplaysWhileTheRightsHoldAndDropsWhatCannotRun) {
  const Json login{{"NotificationName", "CLIENT_LOGIN"}, {"loginId", 3}, {"userInfo", {{"n", 1}}}};
  struct Case {
    const char* what;
    Json entry;
    bool rightsHold;
    bool replayed;
    bool kept;
  };
  const Case cases[] = {
      {"rights hold", login, true, true, true},
      {"rights missing", login, false, false, false},
      {"no login id", Json{{"NotificationName", "CLIENT_LOGIN"}, {"userInfo", Json::object()}}, true, false, false},
      {"a login id that is no number", Json{{"NotificationName", "CLIENT_LOGIN"}, {"loginId", "3"}}, true, false, false},
      {"no user info", Json{{"NotificationName", "CLIENT_LOGIN"}, {"loginId", 3}}, true, false, true},
      {"nothing stored", Json::object(), true, false, false},
  };
  for (const Case& c : cases) {
    WebAppNextCommand next;
    next.set(c.entry);
    std::vector<int64_t> asked;
    const auto command = next.replayOnUserChange([&](int64_t loginId) {
      asked.push_back(loginId);
      return c.rightsHold;
    });
    EXPECT_EQ(command.has_value(), c.replayed) << c.what;
    if (command) {
      EXPECT_EQ(command->name, "CLIENT_LOGIN");
      EXPECT_EQ(command->userInfo, (Json{{"n", 1}}));
      EXPECT_EQ(asked, (std::vector<int64_t>{3})) << "the rights of the stored login id";
    }
    EXPECT_EQ(next.entry().empty(), !c.kept) << c.what;
  }
}

TEST(WebAppPageLevels, AnotherAddressIsALevelUpAnInnerOneTakesTheTopsPlace) {
  WebAppPageLevels levels;
  EXPECT_FALSE(levels.back()) << "no level below the first";
  levels.record("http://h/home", "Home");
  levels.record("http://h/home", "Home");
  levels.record("http://h/a", "A");
  levels.record("http://h/b#Inner", "B");
  EXPECT_EQ(levels.links(), (std::vector<std::string>{"http://h/home", "http://h/b#Inner"}));
  EXPECT_EQ(levels.titles(), (std::vector<std::string>{"Home", "B"}));

  const auto down = levels.back();
  ASSERT_TRUE(down);
  EXPECT_EQ(down->link, "http://h/home");
  EXPECT_EQ(down->title, "Home");
  EXPECT_FALSE(levels.back());
  EXPECT_EQ(levels.links().size(), 1u);
  levels.clear();
  EXPECT_TRUE(levels.links().empty());
}

}  // namespace
