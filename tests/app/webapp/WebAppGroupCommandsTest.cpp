#include "app/webapp/WebAppGroupCommands.h"

#include <gtest/gtest.h>

#include "app/webapp/WebAppCommandTable.h"
#include "tests/app/webapp/HostCommandFixture.h"

namespace {

using WebAppGroupCommandsTest = HostCommandFixture;

}  // namespace

TEST(WebAppGroupCommands, TheGroupPageTakesTheFirstIdItFindsAndItsKindFromTheType) {
  const Json both = WebAppGroupCommands::groupPageArguments(Json{{"GroupId", "1006"}, {"Groupbbsid", "bbs-9"}},
                                                            "http://apps.test/home", "样例");
  EXPECT_EQ(both["groupId"], "1006");
  EXPECT_FALSE(both.contains("groupbbsid"));
  EXPECT_EQ(both["groupStype"], 0);
  const Json bbs = WebAppGroupCommands::groupPageArguments(Json{{"Groupbbsid", 77}}, "", "");
  EXPECT_EQ(bbs["groupbbsid"], "77");
  EXPECT_EQ(bbs["isFrombbsid"], true);
  const Json info = WebAppGroupCommands::groupPageArguments(
      Json{{"GroupInfo", {{"id", "5"}, {"type", "3001"}}}}, "http://apps.test/home", "样例");
  EXPECT_EQ(info["groupStype"], 4);
  EXPECT_EQ(info["isFrombbsid"], true);
  EXPECT_EQ(Json::parse(info["groupJsonInfo"].get<std::string>())["id"], "5");
  EXPECT_EQ(Json::parse(info["groupSinfo"].get<std::string>()),
            (Json{{"url", "http://apps.test/home"}, {"title", "样例"}, {"showClientToolbar", 2}}));
  EXPECT_EQ(WebAppGroupCommands::groupKind(Json{{"type", 3000}}), 3);
  EXPECT_EQ(WebAppGroupCommands::groupKind(Json{{"type", "9"}}), 0);

  const struct {
    Json payload;
    const char* userUUID;
    bool self;
  } people[] = {
      {Json{{"UserID", ""}, {"passportID", "P-1"}}, "", true},
      {Json{{"UserID", "80001"}}, "80001", true},
      {Json{{"UserID", "80002"}}, "80002", false},
  };
  for (const auto& p : people) {
    const Json arguments = WebAppGroupCommands::personPageArguments(p.payload, "80001", "P-1");
    EXPECT_EQ(arguments.value("userUUID", std::string()), p.userUUID) << p.payload.dump();
    EXPECT_EQ(arguments["isSelfInfo"], p.self) << p.payload.dump();
    EXPECT_EQ(arguments["editBtnHidden"], true);
  }
}

TEST_F(WebAppGroupCommandsTest, EachCommandOpensItsScreenByNameAndBadPayloadsOpenNothing) {
  open();
  const struct {
    const char* command;
    Json payload;
    const char* screen;  // nullptr: nothing opens
  } cases[] = {
      {WebAppCommandTable::kOpenGrouplist, Json{{"listType", 1}}, WebAppGroupCommands::kGroupMarketScreen},
      {WebAppCommandTable::kOpenGrouplist, Json(), ScreenMakers::kMyGroup},
      {WebAppCommandTable::kOpenGroup, Json{{"GroupId", "1006"}}, ScreenMakers::kEnterSection},
      {WebAppCommandTable::kOpenGroup, Json::array({"1006"}), nullptr},
      {WebAppCommandTable::kOpenTopic, Json{{"GroupId", "1006"}, {"TopicId", "t-1"}}, WebAppGroupCommands::kTopicScreen},
      {WebAppCommandTable::kOpenUserinfo, Json{{"passportID", "P-9"}}, WebAppGroupCommands::kPersonScreen},
      {WebAppCommandTable::kOpenNoteDetail, Json{{"uid", "80001"}, {"noteCid", "n-3"}}, WebAppGroupCommands::kNoteScreen},
      {WebAppCommandTable::kOpenNoticeByid, Json{{"NoticeID", "9"}}, WebAppGroupCommands::kNoticeScreen},
      {WebAppCommandTable::kOpenNoticeByid, Json{{"NoticeID", ""}}, nullptr},
      {WebAppCommandTable::kOpenNoteFolder, Json{{"uid", "80001"}}, nullptr},
  };
  for (const auto& c : cases) {
    command(c.command, c.payload);
    settle(0.5);
    EXPECT_EQ(topStubName(), c.screen ? c.screen : "") << c.command << " " << c.payload.dump();
    if (nav->topViewController() != host.get()) {
      nav->popToViewController(host.get(), false);
      settle(0.3);
    }
  }
  const auto topics = stubsNamed(WebAppGroupCommands::kTopicScreen);
  ASSERT_FALSE(topics.empty());
  EXPECT_EQ(topics.back().arguments["topicId"], "t-1");
  EXPECT_EQ(topics.back().arguments["fromType"], 3);
  EXPECT_EQ(stubsNamed(WebAppGroupCommands::kNoticeScreen).back().arguments["noticeId"], "9");
}
