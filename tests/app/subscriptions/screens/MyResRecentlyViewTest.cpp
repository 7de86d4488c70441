#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/resource/data/ResSync.h"
#include "app/subscriptions/data/records/SubscriptionScreenRequests.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/subscriptions/data/RecentResManger.h"
#include "app/subscriptions/data/SubscribeApi.h"
#include "app/subscriptions/screens/mine/MyResRecentlyViewController.h"
#include "app/subscriptions/screens/mine/SubscriptionScreens.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "platform/ui/UITableView.h"
#include "tests/app/subscriptions/screens/OtherSubsystemScreens.h"
#include "tests/app/webapp/screens/ListScreenFixture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/ScrollDriver.h"

namespace {

// A log entry as the service sends it: a special topic, a journal, a market folder or a web app.
Json logEntry(int64_t i) {
  const std::string id = std::to_string(i);
  switch (i % 4) {
    case 0:
      return Json{{"key", "topic" + id},
                  {"cataid", QMResInfo::kCateSpecialTopic},
                  {"content",
                   {{"aid", "t" + id}, {"appid", "topic" + id}, {"appname", "专题 " + id}, {"available", "1"},
                    {"cataid", QMResInfo::kCateSpecialTopic},
                    {"appurl", "http://127.0.0.1:1/topic/" + id}, {"toolbarType", "2"}}}};
    case 1:
      return Json{{"key", "journal" + id},
                  {"cataid", QMResInfo::kCateJournal},
                  {"content",
                   {{"aid", "j" + id}, {"appid", "journal" + id}, {"appname", "期刊 " + id}, {"cataid", QMResInfo::kCateJournal},
                    {"appurl", "http://127.0.0.1:1/j/" + id}}}};
    case 2:
      return Json{{"key", "folder" + id},
                  {"cataid", QMResInfo::kCateMarketFolder},
                  {"content", {{"cfid", "f" + id}, {"folderName", "推荐夹 " + id}}}};
    default:
      return Json{{"key", "app" + id},
                  {"cataid", "0"},
                  {"content",
                   {{"aid", "a" + id}, {"appid", "notes" + id}, {"appname", "应用 " + id}, {"available", "1"},
                    {"appurl", "http://127.0.0.1:1/app/" + id}}}};
  }
}

// The recent-use log of the tests: `logged` entries, cut to "pageSize"; a status
// other than 200 while `failing`; the section page of special topics and journals.
class MyResRecentlyViewTest : public ListScreenFixture {
 protected:
  OtherSubsystemScreens otherScreens;
  void SetUp() override {
    ListScreenFixture::SetUp();
    SubscriptionScreens::install();
    service.on(ResSync::kGetUserOperLogsPath, [this](const FakeService::Request& request) {
      FakeService::Answer answer;
      answer.contentType = "application/json";
      if (failing) {
        answer.status = 500;
        return answer;
      }
      const int64_t size = std::stoll(request.queryValue("pageSize"));
      Json list = Json::array();
      for (const Json& entry : firstEntries) list.push_back(entry);
      for (int64_t i = 0; i < std::min(logged, size); ++i) list.push_back(logEntry(i));
      answer.body = refusing ? Json{{"result", 0}, {"errorMsg", "不行"}}.dump()
                             : Json{{"result", 1}, {"data", {{"list", list}}}}.dump();
      return answer;
    });
    service.on(SubscribeApi::kUserOperLogSectionPath, [this](const FakeService::Request&) {
      FakeService::Answer answer;
      answer.contentType = "application/json";
      if (!sectionAnswers) {
        answer.status = 404;
        return answer;
      }
      answer.body = Json{{"result", 1}, {"data", {{"url", "http://127.0.0.1:1/section"}, {"toolbarType", 1}}}}.dump();
      return answer;
    });
  }
  void TearDown() override {
    screen.reset();
    ListScreenFixture::TearDown();
  }
  void open() {
    screen = std::dynamic_pointer_cast<MyResRecentlyViewController>(
        ScreenMakers::make(MyResRecentlyRequest{}));
    ASSERT_NE(screen, nullptr);
    push(screen);
    waitForList();
  }
  void waitForList() {
    RunLoop::main().runUntil([this] { return !screen->isLoading(); }, 10);
    settle();
  }
  size_t logRequests() const { return service.requestsTo(ResSync::kGetUserOperLogsPath).size(); }
  size_t indexOf(const std::string& key) const {
    const auto& rows = screen->arrListdata();
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i]->resUID == key) return i;
    return rows.size();
  }

  int64_t logged = 60;
  std::vector<Json> firstEntries;  // ahead of the numbered ones
  bool failing = false;
  bool refusing = false;
  bool sectionAnswers = true;
  std::shared_ptr<MyResRecentlyViewController> screen;
};

TEST_F(MyResRecentlyViewTest, TheFirstFiftyOfTheLogShowAndAFailureKeepsThem) {
  open();
  ASSERT_EQ(logRequests(), 1u);
  const auto asked = service.lastRequest(ResSync::kGetUserOperLogsPath);
  EXPECT_EQ(asked.queryValue("pageSize"), "50");
  EXPECT_EQ(asked.queryValue("page"), "1");
  EXPECT_EQ(screen->arrListdata().size(), 50u);
  EXPECT_EQ(screen->listTableView()->tableView().numberOfRowsInSection(0), 50);
  EXPECT_EQ(screen->listTableView()->refreshViewType(), UIMyTableView::kNone) << "no load-more";
  settle(1.5);  // the loading hint fades
  EXPECT_EQ(hintOf(screen->messageView()), "") << "the loading hint is gone";
  ui->screenshot(screenshotPath("recent-use-list.png"));

  // Each appearance asks again; a failure or a refusal keeps the rows with the text.
  for (bool refused : {false, true}) {
    SCOPED_TRACE(refused);
    failing = !refused;
    refusing = refused;
    screen->viewWillAppear(false);
    screen->viewWillAppear(false);  // a load that runs is not started twice
    waitForList();
    EXPECT_EQ(hintOf(screen->messageView()), MyResRecentlyViewController::kFailedText);
    EXPECT_EQ(screen->arrListdata().size(), 50u);
    settle(2.5);  // the toast fades
  }
  EXPECT_EQ(logRequests(), 3u);
}

TEST_F(MyResRecentlyViewTest, AGuestOrNoNetworkSendsNothing) {
  for (bool guest : {true, false}) {
    SCOPED_TRACE(guest);
    if (guest) {
      logIn(0);
    } else {
      logIn(1);
      setNetwork(0);
    }
    open();
    EXPECT_EQ(logRequests(), 0u);
    EXPECT_TRUE(screen->arrListdata().empty());
    nav->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(MyResRecentlyViewTest, ATopicOpensItsSectionPageOverItsOwnPageAndAFolderNothing) {
  open();
  ASSERT_LT(indexOf("topic0"), screen->arrListdata().size());
  screen->didSelectRowAtIndexPath(screen->listTableView()->tableView(),
                                  NSIndexPath::indexPathForRow(static_cast<int64_t>(indexOf("topic0")), 0));
  ASSERT_TRUE(RunLoop::main().runUntil([this] { return !screen->isOpeningSection(); }, 10));
  settle(0.6);
  const auto section = service.lastRequest(SubscribeApi::kUserOperLogSectionPath);
  EXPECT_EQ(section.queryValue("cataid"), QMResInfo::kCateSpecialTopic);
  EXPECT_EQ(section.queryValue("uid"), "u1");
  EXPECT_EQ(section.queryValue("key"), "t0");
  auto stack = nav->viewControllers();
  ASSERT_GE(stack.size(), 3u);
  auto* sectionPage = dynamic_cast<WebAppViewController*>(stack[stack.size() - 1].get());
  auto* own = dynamic_cast<WebAppViewController*>(stack[stack.size() - 2].get());
  ASSERT_NE(sectionPage, nullptr);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(sectionPage->options().appHomeLink(), "http://127.0.0.1:1/section");
  EXPECT_EQ(own->options().appHomeLink(), "http://127.0.0.1:1/topic/0");
  EXPECT_FALSE(sectionPage->hidesBottomBarWhenPushed()) << "the section page keeps the tab bar";
  EXPECT_EQ(stack[stack.size() - 3].get(), screen.get()) << "back from the section page leads to the topic's page";
  nav->popToViewController(screen.get(), false);
  settle();

  // A refused section page: the journal's own page alone, and no hint left behind.
  sectionAnswers = false;
  screen->didSelectedResInfo(screen->arrListdata()[indexOf("journal1")]);
  ASSERT_TRUE(RunLoop::main().runUntil([this] { return !screen->isOpeningSection(); }, 10));
  settle(0.6);
  stack = nav->viewControllers();
  ASSERT_EQ(stack[stack.size() - 2].get(), screen.get());
  auto* journal = dynamic_cast<WebAppViewController*>(stack.back().get());
  ASSERT_NE(journal, nullptr);
  EXPECT_EQ(journal->options().appHomeLink(), "http://127.0.0.1:1/j/1");
  nav->popToViewController(screen.get(), false);
  settle();
  EXPECT_EQ(hintOf(screen->messageView()), "");

  // A market folder opens nothing; an app opens as on "我的".
  screen->didSelectedResInfo(screen->arrListdata()[indexOf("folder2")]);
  settle(0.6);
  EXPECT_EQ(nav->topViewController(), screen.get());
  screen->didSelectedResInfo(screen->arrListdata()[indexOf("app3")]);
  settle(0.6);
  EXPECT_NE(dynamic_cast<WebAppViewController*>(nav->topViewController()), nullptr);
}

// A course tapped in the list goes into the user's recent-use log, as on the resource screens.
TEST_F(MyResRecentlyViewTest, ATappedCourseIsReportedToTheRecentUseLog) {
  service.onText(RecentResManger::kAddUserOperLogPath, R"({"result":1})");
  firstEntries = {Json{{"key", "k-101"},
                       {"cataid", QMResInfo::kCateCourse},
                       {"content", {{"id", "k-101"}, {"chatid", ""}, {"bbsid", "b-101"},
                                    {"course", {{"data", Json::array({{{"id", "c-901"}, {"name", "线性代数"}}})}}}}}}};
  logged = 4;
  open();
  ASSERT_EQ(indexOf("k-101"), 0u);
  TableDriver(screen->listTableView()->tableView()).tapRow(NSIndexPath::indexPathForRow(0, 0));
  ASSERT_TRUE(RunLoop::main().runUntil(
      [this] { return service.requestCount(RecentResManger::kAddUserOperLogPath) >= 1; }, 10))
      << "the course is reported";
  const auto report = service.lastRequest(RecentResManger::kAddUserOperLogPath);
  EXPECT_EQ(report.queryValue("cataid"), QMResInfo::kCateCourse);
  EXPECT_EQ(report.queryValue("key"), "k-101");
  EXPECT_EQ(report.queryValue("uid"), "u1");
  ASSERT_TRUE(RunLoop::main().runUntil([] { return !RecentResManger::sharedManager().hasQueue(); }, 10));
}

}  // namespace
