/*
 * Runs the web-app commands that open groups, topics, persons and notices, join a group, forward
 * an item or talk to other users. Plain tests call the static functions that turn a page's payload
 * into screen arguments or an answer, with no window needed. The fixture tests open a host, send a
 * command as its page would, let time pass and then look at the top stub screen, the views, the
 * requests and the answers. All cases in a fixture test share one navigation stack and one
 * loopback service, so they pop back to a known screen or clear the requests before the next
 * command.
 */
#include "app/webapp/screens/group/WebAppGroupCommands.h"

#include <gtest/gtest.h>

#include "app/group/screens/composer/NewTopicReplyView.h"
#include "app/webapp/data/WebAppCommandTable.h"
#include "app/webapp/screens/group/WebAppReplyBar.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "tests/app/webapp/screens/HostCommandFixture.h"

namespace {

using WebAppGroupCommandsTest = HostCommandFixture;
using T = WebAppCommandTable;

}  // namespace

TEST(WebAppGroupCommands, TheGroupPageTakesTheFirstIdItFindsAndItsKindFromTheType) {
  // With both ids in the payload, GroupId wins and groupbbsid is left out altogether. No type is
  // given here, so the kind falls back to 0.
  const Json both = WebAppGroupCommands::groupPageArguments(Json{{"GroupId", "1006"}, {"Groupbbsid", "bbs-9"}},
                                                            "http://apps.test/home", "样例");
  EXPECT_EQ(both["groupId"], "1006");
  EXPECT_FALSE(both.contains("groupbbsid"));
  EXPECT_EQ(both["groupStype"], 0);
  // The numeric id 77 comes out as the text "77", and isFrombbsid marks that the page was found by
  // that id.
  const Json bbs = WebAppGroupCommands::groupPageArguments(Json{{"Groupbbsid", 77}}, "", "");
  EXPECT_EQ(bbs["groupbbsid"], "77");
  EXPECT_EQ(bbs["isFrombbsid"], true);
  const Json info = WebAppGroupCommands::groupPageArguments(
      Json{{"GroupInfo", {{"id", "5"}, {"type", "3001"}}}}, "http://apps.test/home", "样例");
  // The type arrives as the text "3001" and gives kind 4, one above the 3 that 3000 gives below.
  EXPECT_EQ(info["groupStype"], 4);
  EXPECT_EQ(info["isFrombbsid"], true);
  // groupJsonInfo and groupSinfo are JSON written into a string, not nested objects. They are
  // parsed before the comparison so that key order and spacing in the text do not matter.
  EXPECT_EQ(Json::parse(info["groupJsonInfo"].get<std::string>())["id"], "5");
  EXPECT_EQ(Json::parse(info["groupSinfo"].get<std::string>()),
            (Json{{"url", "http://apps.test/home"}, {"title", "样例"}, {"showClientToolbar", 2}}));
  EXPECT_EQ(WebAppGroupCommands::groupKind(Json{{"type", 3000}}), 3);
  // A type outside the known range is not an error: "9" gives kind 0, the same as no type.
  EXPECT_EQ(WebAppGroupCommands::groupKind(Json{{"type", "9"}}), 0);

  // The last two arguments of the call below are the user's own ids, "80001" and "P-1". The first
  // row has an empty UserID and is the user's own page through passportID alone, the second
  // matches by UserID, and the third matches neither.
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
    // The default makes a missing userUUID and an empty one count the same, which the passport row
    // relies on.
    EXPECT_EQ(arguments.value("userUUID", std::string()), p.userUUID) << p.payload.dump();
    EXPECT_EQ(arguments["isSelfInfo"], p.self) << p.payload.dump();
    EXPECT_EQ(arguments["editBtnHidden"], true);
  }
}

TEST_F(WebAppGroupCommandsTest, EachCommandOpensItsScreenByNameAndBadPayloadsOpenNothing) {
  open();
  // Rows come in pairs or groups that show what the payload decides: a group list with listType 1
  // opens the market and one without a payload opens the user's own groups. Rows with a null
  // screen cover an array where an object belongs, an empty NoticeID, a member command with
  // showType 2 and a category that cannot be forwarded.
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
      {WebAppCommandTable::kOpenSendNotice, Json(), WebAppGroupCommands::kNoticeComposerScreen},
      {WebAppCommandTable::kOpenSendNotice, Json{{"showType", 1}, {"uids", {{{"uid", "1"}, {"name", "甲"}}}}},
       WebAppGroupCommands::kNoticeListScreen},
      {WebAppCommandTable::kAddMember, Json{{"showType", 2}}, nullptr},
      {WebAppCommandTable::kTransferInfo, Json{{"cataid", "100000002"}}, nullptr},
      {WebAppCommandTable::kTransferInfo, Json{{"cataid", "100000001"}, {"content", "{\"id\":\"9\"}"}},
       WebAppGroupCommands::kTransmitScreen},
      {WebAppCommandTable::kAddMember, Json{{"showType", 1}, {"data", {{"classId", "c-1"}, {"courseId", "k-2"}}}},
       WebAppGroupCommands::kInviteScreen},
  };
  for (const auto& c : cases) {
    command(c.command, c.payload);
    settle(0.5);
    // With nothing opened the host is still on top, and the stub name is expected to be empty.
    EXPECT_EQ(topStubName(), c.screen ? c.screen : "") << c.command << " " << c.payload.dump();
    // Going back to the host keeps the rows independent. Otherwise a row that expects nothing
    // would still see the screen opened by the row before it.
    if (nav->topViewController() != host.get()) {
      nav->popToViewController(host.get(), false);
      settle(0.3);
    }
  }
  // The stubs outlive the pops above, so the arguments can be read after the loop. The last stub
  // of a name is the one from the latest row that opened it.
  const auto topics = stubsNamed(WebAppGroupCommands::kTopicScreen);
  // The check has to stop the test here, because back() on an empty vector is undefined.
  ASSERT_FALSE(topics.empty());
  EXPECT_EQ(topics.back().arguments["topicId"], "t-1");
  EXPECT_EQ(topics.back().arguments["fromType"], 3);
  EXPECT_EQ(stubsNamed(WebAppGroupCommands::kNoticeScreen).back().arguments["noticeId"], "9");
  // The whole object is compared, so this also shows that the uids of the payload are not passed
  // on to the notice list.
  EXPECT_EQ(stubsNamed(WebAppGroupCommands::kNoticeListScreen).back().arguments, (Json{{"dataType", 1}}));
  EXPECT_EQ(stubsNamed(WebAppGroupCommands::kInviteScreen).back().arguments["classId"], "c-1");
  EXPECT_EQ(stubsNamed(WebAppGroupCommands::kTransmitScreen).back().arguments["tag"], WebAppGroupCommands::kTransmitTag);
}

TEST(WebAppGroupCommands, NoticeReceiversPutPersonsBeforeSpecialTopics) {
  // The payload names the subject first, yet persons lead the result. The number 80002 becomes
  // text, and the entry "bad" is skipped without losing the others because it is not an object.
  const Json receivers = WebAppGroupCommands::noticeReceivers(
      Json{{"subject", {{{"id", "s-1"}, {"name", "专题"}}}}, {"uids", {{{"uid", 80002}, {"name", "李雷"}}, "bad"}}});
  EXPECT_EQ(receivers, (Json::array({Json{{"receiverId", "80002"}, {"receiverName", "李雷"}, {"rType", 0}},
                                     Json{{"receiverId", "s-1"}, {"receiverName", "专题"}, {"rType", 5}}})));
  // A text where the list of uids belongs gives an empty list and no exception.
  EXPECT_TRUE(WebAppGroupCommands::noticeReceivers(Json{{"uids", "x"}}).empty());
}

TEST(WebAppGroupCommands, TheJoinAnswerCarriesTheResultAsTextAndTheServicesMessage) {
  // Result 1 takes its message from msg and result 0 from errorMsg. Both are filled in each time,
  // with "x" in the field that must not be used.
  EXPECT_EQ(WebAppGroupCommands::joinAnswer("9", Json{{"result", 1}, {"msg", "加入成功"}, {"errorMsg", "x"}}),
            (Json{{"result", "1"}, {"groupId", "9"}, {"resultMsg", "加入成功"}}));
  EXPECT_EQ(WebAppGroupCommands::joinAnswer("9", Json{{"result", 0}, {"msg", "x"}, {"errorMsg", "小组已解散"}}),
            (Json{{"result", "0"}, {"groupId", "9"}, {"resultMsg", "小组已解散"}}));
  // Without a reply the page still gets a full answer: result "0" and an empty message.
  EXPECT_EQ(WebAppGroupCommands::joinAnswer("9", std::nullopt),
            (Json{{"result", "0"}, {"groupId", "9"}, {"resultMsg", ""}}));
}

TEST_F(WebAppGroupCommandsTest, AJoinAnswersThePageUnlessTheGroupChecksJoins) {
  service.onJson("/apis/cmem/joinCircle", Json{{"result", 1}, {"msg", "加入成功"}});
  open();
  // groupInfo must be a JSON text. This one is a plain object, so the user sees the bad payload
  // message and the page hears nothing.
  command(WebAppCommandTable::kAddtoGroup, Json{{"groupInfo", {{"id", "1006"}}}});
  settle(0.3);
  EXPECT_NE(ui->findView(WebAppGroupCommands::kBadPayloadText), nullptr) << "an object where a JSON text belongs";
  EXPECT_TRUE(answers(WebAppCommandTable::kAddtoGroup).empty());

  // The same data as text, with isCheck 0, goes straight to the service, and its reply becomes the
  // page's answer.
  command(WebAppCommandTable::kAddtoGroup, Json{{"groupInfo", Json{{"id", "1006"}, {"isCheck", 0}}.dump()}});
  ASSERT_TRUE(waitForAnswers(WebAppCommandTable::kAddtoGroup, 1));
  EXPECT_EQ(answers(WebAppCommandTable::kAddtoGroup).front(),
            (Json{{"result", "1"}, {"groupId", "1006"}, {"resultMsg", "加入成功"}}));
  const auto sent = service.requestsTo("/apis/cmem/joinCircle");
  // Exactly one request also proves that the bad payload above never reached the service.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].queryValue("circleId"), "1006");

  // A group that checks joins: its dialog, and no answer.
  command(WebAppCommandTable::kAddtoGroup, Json{{"groupInfo", Json{{"id", "1007"}, {"isCheck", 1}}.dump()}});
  settle(0.5);
  EXPECT_FALSE(ui->findViewsByClass("JoinGroupResCheckView").empty());
  // The count is still the one answer from group 1006, so the dialog for 1007 added none.
  EXPECT_EQ(answers(WebAppCommandTable::kAddtoGroup).size(), 1u);
}

TEST(WebAppGroupCommands, AForwardedItemTakesItsKindFromTheCategoryAndOthersEndTheCommand) {
  // value_or turns a refused item into a null Json, so that a failure shows up in the check of
  // "attachment" and not as a read of an empty optional.
  const Json paper = WebAppGroupCommands::transferObject(
                         Json{{"cataid", "100000005"},
                              {"quoteInfo", Json{{"title", "青川晚报"}}.dump()},
                              {"content", {{"rzid", "7201"}}}})
                         .value_or(Json());
  // Subscripting a const Json needs the key to be there, so the test stops here if it is not.
  ASSERT_TRUE(paper.contains("attachment")) << paper.dump();
  EXPECT_EQ(paper["attachment"][0]["attachmentType"], 4);
  EXPECT_EQ(paper["netbaozhi"], "");
  // The category may be a number as well as a text, and no content is needed: 100000018 gives
  // attachment type 16.
  const Json area = WebAppGroupCommands::transferObject(Json{{"cataid", 100000018}}).value_or(Json());
  EXPECT_EQ(area["attachment"][0]["attachmentType"], 16);
  EXPECT_FALSE(WebAppGroupCommands::transferObject(Json{{"cataid", "100000002"}}).has_value()) << "a course";
  EXPECT_FALSE(WebAppGroupCommands::transferObject(Json::array()).has_value());
}

// The social commands by where the page is: from the app's own host each one does
// its work (a request, a screen, the bar, the composer, an answer); from another
// loopback host the bridge drops it: nothing is asked, shown or answered.
TEST_F(WebAppGroupCommandsTest, SocialCommandsWorkOnlyFromATrustedPage) {
  service.onJson("/apis/friend/needValidate", Json{{"result", 1}});
  service.onJson("/apis/cmem/joinCircle", Json{{"result", 1}, {"msg", "ok"}});
  // A second service on its own address plays the foreign host, while `service` stands for the
  // hosts in the settings.
  FakeService outside;
  outside.onText("/app", "<html><title>app</title></html>");
  const Json topic{{"id", "T-1"}, {"praiseCount", 0}};
  const std::vector<std::pair<const char*, Json>> commands = {
      {T::kOperateFriend, Json{{"friendid", "80002"}, {"operate", 0}}},
      {T::kOpenContacts, Json{{"showType", 1}}},
      {T::kChooseContact, Json{{"multiple", true}}},
      {T::kAddtoGroup, Json{{"groupInfo", Json{{"id", "1006"}, {"isCheck", 0}}.dump()}}},
      {T::kOpenGroup, Json{{"GroupId", "1006"}}},
      {T::kOpenChat, Json{{"personId", "p-7"}}},
      {T::kShowTopicReplyBar, Json{{"topicInfo", topic}, {"groupId", "G-1"}}},
      {T::kTriggerReplyInput, Json{{"topicInfo", topic}, {"groupId", "G-1"}}},
  };
  for (const bool trusted : {true, false}) {
    for (const auto& [name, payload] : commands) {
      nav->popToViewController(root.get(), false);
      // A new host for each command, because the reply bar and the composer are looked up per
      // host. One left by an earlier command would otherwise count as an effect.
      host = std::make_shared<WebAppViewController>();
      host->options().setWebAppHomeLink(trusted ? service.url("/app") : outside.url("/app"));
      open();
      // Opening the host loads its page from `service` when `trusted` is true. That request has to
      // be forgotten before the command, or it would pass for the command's own.
      service.clearRequests();
      command(name, payload);
      // What the command does shows within a moment from a trusted page.
      const auto acted = [&] {
        auto* bar = WebAppReplyBar::of(*host).bottomInputbar();
        return !service.requests().empty() || nav->topViewController() != host.get() ||
               (bar && !bar->isHidden()) || WebAppReplyBar::of(*host).composer() != nullptr || !answers(name).empty();
      };
      if (trusted) {
        // Effects arrive at different speeds, so the wait ends at the first one and gives up after
        // 10 seconds.
        EXPECT_TRUE(RunLoop::main().runUntil([&] {
          settle(0.01);
          return acted();
        }, 10)) << name;
      } else {
        // That nothing happens cannot be waited for, so a fixed time passes before the one look.
        settle(0.3);
        EXPECT_FALSE(acted()) << name << " from " << outside.url("/app");
      }
    }
  }
}
