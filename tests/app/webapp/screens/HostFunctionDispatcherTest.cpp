/*
 * Checks where a web-app host's function dispatcher takes a resource: to a stub screen, to a new
 * host, to a login request or nowhere. Resources are built as JSON and parsed, then go in through
 * open, which triggers the function directly, or through select, which first derives the control
 * information and enters where an item selection does. Both let time settle, after which the
 * navigation stack, the stub records and the posted notifications show the outcome. The host must
 * be on top again before the next case, so tests pop back to it after a screen opens.
 */
#include <gtest/gtest.h>

#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/resource/data/records/ResControlInfo.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/webapp/screens/FunctionDispatcher.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/webapp/data/records/WebappDictInfoParser.h"
#include "tests/app/webapp/screens/ListScreenFixture.h"

namespace {

// A resource of the host's page as the parser makes it.
std::shared_ptr<QMResInfo> hostResource(const std::string& cataid, const Json& content) {
  // Each resource gets the same key, so a test that must tell two apart sets resUID itself.
  return QMResParser::parserQMRexInfoInDictInfo({{"key", "k1"}, {"cataid", cataid}, {"content", content}});
}

// The entries of extra are written last and replace defaults of the same name: passing available
// as "0" turns the open app into a refused one. The app id also ends the appurl, which is how a
// test recognises the page that was opened.
std::shared_ptr<QMResInfo> hostApp(const std::string& appId, const Json& extra = Json::object()) {
  Json content{{"aid", "7"},        {"appid", appId},   {"appname", "应用 " + appId}, {"cataid", "0"},
               {"available", "1"}, {"needLogin", "0"}, {"appurl", "http://127.0.0.1:1/app/" + appId}};
  for (const auto& [key, value] : extra.items()) content[key] = value;
  return hostResource("0", content);
}

class HostFunctionDispatcherTest : public ListScreenFixture {
 protected:
  void SetUp() override {
    // The base set-up comes first because it logs the user in and makes the navigation stack that
    // push needs. The home page is registered with the service before the push, so that it is
    // there when the host loads.
    ListScreenFixture::SetUp();
    service.onText("/home", "<html><title>home</title></html>");
    host = std::make_shared<WebAppViewController>();
    host->options().setWebAppHomeLink(service.url("/home"));
    push(host);
  }
  void open(const std::shared_ptr<QMResInfo>& res, const std::string& message = "") {
    host->parts().functionDispatcher().triggerFunctionWithDataInfor(ResModel(res), message);
    // The 0.6 s pass in ten steps, with background work awaited after each, so a screen opened
    // from a worker's answer is on the stack when this returns.
    settle(0.6);
  }
  void select(const std::shared_ptr<QMResInfo>& res) {
    auto control = QMResParser::getControlInfoWithResInfo(*res);
    host->parts().functionDispatcher().functionItemSelectedWithDataInfo(ResModel(res), control);
    settle(0.6);
  }
  std::shared_ptr<WebAppViewController> host;
};

TEST_F(HostFunctionDispatcherTest, TheHostsTableAndModels) {
  // A "(null)" message counts as none: the shelf opens at once.
  open(hostApp("baozhi"), "(null)");
  EXPECT_EQ(topStubName(), "MediaShelfViewController");
  nav->popToViewController(host.get(), false);

  // A link outside the table opens its address in a new host with the bar hidden.
  open(hostApp("ziliao"));
  auto* page = dynamic_cast<WebAppViewController*>(nav->topViewController());
  // The cast gives null for a stub screen, and the host itself would pass as a
  // WebAppViewController, so both are ruled out before page is used.
  ASSERT_NE(page, host.get());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->options().appHomeLink(), "http://127.0.0.1:1/app/ziliao");
  EXPECT_TRUE(page->hidesBottomBarWhenPushed());
  nav->popToViewController(host.get(), false);
  settle();

  // The course entry checks the network and opens nothing; so do a user folder and a
  // group without id.
  open(hostApp("kecheng"));
  open(hostResource("100000017", {{"cfid", 5}, {"folderName", "资料"}, {"pid", -1}}));
  open(hostResource("100000013", {{"id", ""}, {"name", "读书会"}}));
  // One check serves the three calls above: there is no pop between them, so a screen pushed by
  // one of them would still cover the host.
  EXPECT_EQ(nav->topViewController(), host.get());
  open(hostResource("100000013", {{"id", "g7"}, {"name", "读书会"}}));
  EXPECT_EQ(topStubName(), "EnterSectionViewController");
  // The last record is the one this call made; the earlier group, which had no id, left none on
  // top.
  EXPECT_EQ(stubsNamed("EnterSectionViewController").back().arguments, (Json{{"groupId", "g7"}}));
}

TEST_F(HostFunctionDispatcherTest, AStudiedClassOpensItsChatOrWithoutOneItsCourseHome) {
  struct Case {
    std::string chatId;
    std::string screen;
    Json arguments;
  };
  const Json course{{"chatid", ""},        {"isretire", false},  {"isthirdaq", false},
                    {"imageUrl", ""},      {"courseid", "c-901"}, {"classid", "k-101"},
                    {"bbsid", "b-101"},    {"coursename", "线性代数"}, {"classname", ""},
                    {"teacherfactor", "周以宁"}, {"isMirror", false},    {"isTeacher", false}};
  // The chat gets the course as a record: the eleven keys, no empty class name.
  const Json chatCourse{{"bbsid", "b-101"},        {"chatid", "chat-101"},    {"classid", "k-101"},
                        {"courseid", "c-901"},     {"coursename", "线性代数"}, {"imageUrl", ""},
                        {"teacherfactor", "周以宁"}, {"isretire", false},      {"isthirdaq", false},
                        {"isTeacher", false},      {"isMirror", false}};
  // Each row gives the chat id, the screen expected and its exact arguments. In the chat row the
  // id goes in twice, as chatter and inside the course record.
  const Case cases[] = {
      {"", "StudentCourseDetailViewController", Json{{"classId", "k-101"}, {"courseId", "c-901"}}},
      {"chat-101", "SimpleChatViewController",
       Json{{"chatter", "chat-101"}, {"conversationType", 1}, {"isGroup", true}, {"chatTitle", ""}, {"chatCourse", chatCourse}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    // The content's own id is the class, while the course's id, name and teacher come from the
    // first entry of the nested data list. Thus "k-101" arrives as classId and "c-901" as
    // courseId. The flags and the image address in the chat's record are not given here and arrive
    // as false and empty.
    open(hostResource("100000002", {{"id", "k-101"},
                                    {"chatid", c.chatId},
                                    {"bbsid", "b-101"},
                                    {"course", {{"data", Json::array({{{"id", "c-901"}, {"name", "线性代数"},
                                                                        {"teacherfactor", "周以宁"}}})}}}}));
    EXPECT_EQ(topStubName(), c.screen);
    // back() on an empty list is undefined, so this has to stop the test first.
    ASSERT_FALSE(stubsNamed(c.screen).empty());
    EXPECT_EQ(stubsNamed(c.screen).back().arguments, c.arguments);
    nav->popToViewController(host.get(), false);
    settle();
  }
}

// A list that keeps a recent-use log hears of each subscribed resource the dispatch
// opens, once, and of none that the gate refuses.
TEST_F(HostFunctionDispatcherTest, TheOpeningHookHearsOfEachResourceAsItOpens) {
  auto& dispatcher = host->parts().functionDispatcher();
  std::vector<std::string> opened;
  // The hook notes resUID, which is why both resources get one by hand; they are otherwise the
  // same app apart from availability.
  dispatcher.setOpening([&opened](const QMResInfo& res) { opened.push_back(res.resUID); });
  auto shelf = hostApp("baozhi");
  shelf->resUID = "shelf";
  auto refused = hostApp("baozhi", {{"available", "0"}});
  refused->resUID = "refused";
  struct Case {
    std::shared_ptr<QMResInfo> res;
    std::vector<std::string> heard;
  };
  for (const Case& c : {Case{shelf, {"shelf"}}, Case{refused, {}}}) {
    SCOPED_TRACE(c.res->resUID);
    // Cleared for each case, so the refused resource is compared with an empty list and not with
    // what the shelf left behind.
    opened.clear();
    select(c.res);
    EXPECT_EQ(opened, c.heard);
    while (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    nav->popToViewController(host.get(), false);
    settle();
  }
  // The stub records are not cleared between cases, so a count of one covers both: the shelf
  // opened once and the refused app added nothing.
  EXPECT_EQ(stubsNamed("MediaShelfViewController").size(), 1u) << "the opened one opens";
}

TEST_F(HostFunctionDispatcherTest, ALastLoginError601GoesToTheLoginScreenWithoutAReLogin) {
  // A logged-out user who still has a name and carries error 601 from the last attempt.
  AppState::shared().updateUserInfor([](User_Infor& user) {
    user.bLogin = false;
    user.userTypeCode = 0;
    user.name = "li";
    user.errorCode = 601;
  });
  select(hostApp("baozhi", {{"needLogin", "1"}, {"loginId", "0"}}));
  // The fixture also records "AutoLoginThreadOver", so a list holding just this one name shows
  // that no automatic login reported its end.
  EXPECT_EQ(postedNames(), (std::vector<std::string>{"ToPresentUserLoginComponent"}));
  EXPECT_EQ(nav->topViewController(), host.get());
  // After the login the waiting app opens.
  logIn();
  // logIn changes the stored user and leaves errorCode alone; it is this notification that makes
  // the host take up the waiting app. The user must be logged in before it is posted.
  NSNotificationCenter::defaultCenter().postNotificationName(WebAppViewController::kUserDidChanged);
  settle(0.6);
  EXPECT_EQ(topStubName(), "MediaShelfViewController");
}

}  // namespace
