/*
 * Runs the list of topics a user created against a fake paged service and checks paging, footers,
 * hints, row texts and what a tap opens. The handler computes each page from the fixture's total
 * and lets a page fail once when its number is in failing, so tests set these before they call
 * open() or pullUp(). Both helpers return after the screen has stopped loading. The page numbers
 * asked for are read back from the service's record of requests, which shows whether the screen
 * repeats, skips or saves a request.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "app/subscriptions/data/SubscribeApi.h"
#include "app/subscriptions/screens/mine/SubscriptionScreens.h"
#include "app/subscriptions/screens/mine/UserCreatedSpecialTopicViewController.h"
#include "app/subscriptions/data/records/SpecialTopicInfo.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/Clock.h"
#include "platform/ui/UIButton.h"
#include "tests/app/subscriptions/screens/OtherSubsystemScreens.h"
#include "tests/app/webapp/screens/ListScreenFixture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// The values are chosen so that the row text is predictable: subCount equals the id, and
// createtime is the current time in milliseconds, so a fresh row reads as just created.
Json topic(int64_t id, const std::string& url = "http://127.0.0.1:1/topic") {
  return Json{{"id", id},
              {"name", "专题 " + std::to_string(id)},
              {"url", url},
              {"subCount", id},
              {"createtime", static_cast<int64_t>(Clock::nowSeconds() * 1000)}};
}

// The special-topic service of the tests: `total` topics of one user in pages of 30;
// a page number listed in `failing` answers 500 (once).
class UserCreatedSpecialTopicTest : public ListScreenFixture {
 protected:
  OtherSubsystemScreens otherScreens;
  void SetUp() override {
    ListScreenFixture::SetUp();
    SubscriptionScreens::install();
    service.on(SubscribeApi::kHisSpecialListPath, [this](const FakeService::Request& request) {
      FakeService::Answer answer;
      answer.contentType = "application/json";
      // Each request must carry a numeric pageNo, since stoll throws on an empty string.
      const int64_t page = std::stoll(request.queryValue("pageNo"));
      if (failing.count(page)) {
        // Taken out before answering, so the next request for the same page succeeds.
        failing.erase(page);
        answer.status = 500;
        return answer;
      }
      Json list = Json::array();
      // Ids run on across the pages. With a total of 31, page 1 holds 1 to 30 and page 2 runs from
      // 31 to min(31, 60), a single topic. With a total of 0 the loop adds nothing.
      for (int64_t id = (page - 1) * 30 + 1; id <= std::min<int64_t>(total, page * 30); ++id) list.push_back(topic(id));
      // The page count is rounded up: (31 + 29) / 30 gives 2, (30 + 29) / 30 gives 1, and no
      // topics give 0.
      answer.body = Json{{"result", 1},
                         {"data", {{"allCount", total}, {"pageCount", (total + 29) / 30}, {"page", page}, {"list", list}}}}
                        .dump();
      return answer;
    });
  }
  void TearDown() override {
    screen.reset();
    ListScreenFixture::TearDown();
  }
  void open(const std::string& name, const std::string& uid) {
    // An empty name is still passed as an argument, as an empty string.
    auto made = ScreenMakers::make(UserCreatedSpecialTopicViewController::kScreenName,
                                   Json{{"showUserName", name}, {"showUserUID", uid}});
    screen = std::dynamic_pointer_cast<UserCreatedSpecialTopicViewController>(made);
    ASSERT_NE(screen, nullptr);
    push(screen);
    waitForPage();
  }
  void waitForPage() {
    RunLoop::main().runUntil([this] { return !screen->isLoading(); }, 10);
    settle();
  }
  void pullUp() {
    // Calls the delegate method directly, so it also gets through when the table has its pull-up
    // switched off. A test can thus see whether the screen itself declines to ask for more.
    screen->DidPullUpTriggerRefreshInTableView(screen->listTableView()->tableView());
    waitForPage();
  }
  std::vector<std::string> pagesAsked() const {
    std::vector<std::string> pages;
    for (const auto& request : service.requestsTo(SubscribeApi::kHisSpecialListPath))
      pages.push_back(request.queryValue("pageNo"));
    return pages;
  }
  bool endFooterShown() const {
    // Compares identity: the table's footer must be the very view the screen holds as its end
    // footer.
    return screen->listTableView()->tableView().tableFooterView().get() == screen->endFooter();
  }
  UserCreatedSpecialTopicCell* row(int64_t index) const {
    auto& table = screen->listTableView()->tableView();
    // The layout pass comes first so that the table has made its visible cells. The result is null
    // when there is no cell of this type at the index, and otherwise belongs to the table.
    table.layoutIfNeeded();
    return dynamic_cast<UserCreatedSpecialTopicCell*>(table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(index, 0)));
  }

  // One more than a full page, so by default there is a second page with one row.
  int64_t total = 31;
  std::set<int64_t> failing;
  std::shared_ptr<UserCreatedSpecialTopicViewController> screen;
};

TEST_F(UserCreatedSpecialTopicTest, PagesUpToTheCountWithTheEndFooterAndAFailedPageIsAskedAgain) {
  // Page 2 answers 500 the first time and normally the second time.
  failing = {2};
  open("ta", "80007");
  EXPECT_EQ(screen->titleBar()->title(), "ta创作的专题");
  EXPECT_EQ(service.lastRequest(SubscribeApi::kHisSpecialListPath).queryValue("hisUid"), "80007");
  EXPECT_EQ(screen->topics().size(), 30u);
  EXPECT_TRUE(screen->listTableView()->pullUpRefreshEnabled());
  EXPECT_TRUE(screen->listTableView()->pullDownRefreshEnabled());
  EXPECT_FALSE(endFooterShown());
  ui->screenshot(screenshotPath("subscriptions-edit-topics.png"));

  pullUp();  // page 2 fails: page 1 stays, no hint
  EXPECT_EQ(screen->topics().size(), 30u);
  EXPECT_TRUE(screen->reloadView()->isHidden());
  EXPECT_EQ(ListScreenFixture::hintOf(screen->messageView()), "");
  pullUp();
  // The repeated 2 shows that a failed page does not move the counter on; otherwise the second
  // pull would have asked for page 3 and topic 31 would be lost.
  EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2", "2"}));
  EXPECT_EQ(screen->topics().size(), 31u);
  EXPECT_FALSE(screen->listTableView()->pullUpRefreshEnabled());
  EXPECT_TRUE(endFooterShown());
  pullUp();
  EXPECT_EQ(pagesAsked().size(), 3u) << "everything is listed";

  // A pull-down asks for page 1, which replaces the list.
  screen->DidPullDownTriggerRefreshInTableView(screen->listTableView()->tableView());
  waitForPage();
  EXPECT_EQ(pagesAsked().back(), "1");
  // Down from 31 to 30: the second page is outstanding again, so the end footer has to go as well.
  EXPECT_EQ(screen->topics().size(), 30u);
  EXPECT_FALSE(endFooterShown());
}

TEST_F(UserCreatedSpecialTopicTest, EmptyOnePageAndAFailedFirstLoad) {
  struct Case {
    const char* name;
    int64_t total;
    std::string userName;
    bool emptyShown;
    std::string emptyText;
    bool pullDown;
  };
  // The label's text is checked even when the label is hidden, which is why the one-page case also
  // names a text. Pulling down is off for an empty list and on once there are rows.
  const std::vector<Case> cases{
      {"no topics, with a name", 0, "李雷", true, "李雷还没有创作专题哦", false},
      {"no topics, no name", 0, "", true, "还没有创作专题哦", false},
      {"one page", 3, "", false, "还没有创作专题哦", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    total = c.total;
    open(c.userName, "80007");
    EXPECT_EQ(!screen->emptyLabel()->isHidden(), c.emptyShown);
    EXPECT_EQ(screen->emptyLabel()->text(), c.emptyText);
    EXPECT_EQ(screen->listTableView()->pullDownRefreshEnabled(), c.pullDown);
    EXPECT_FALSE(screen->listTableView()->pullUpRefreshEnabled());
    EXPECT_FALSE(endFooterShown()) << "one page has no end footer";
    nav->popToRootViewControllerAnimated(false);
    settle();
  }

  // The first request for page 1 fails and the reload gets both topics.
  total = 2;
  failing = {1};
  open("", "80007");
  EXPECT_EQ(ListScreenFixture::hintOf(screen->messageView()), "数据获取失败啦O__O，稍后再试试吧");
  EXPECT_FALSE(screen->reloadView()->isHidden());
  EXPECT_EQ(screen->reloadView()->noticeLabel().text(), "点击屏幕 重新加载");
  EXPECT_FALSE(screen->listTableView()->pullDownRefreshEnabled());
  // The counter stays at 0 after the failure, so the reload asks for page 1 again.
  EXPECT_EQ(screen->pageCounter(), 0);
  ui->tap(*screen->reloadView());
  // Checked before waiting: the reload view must vanish with the tap itself, not with the answer.
  EXPECT_TRUE(screen->reloadView()->isHidden());
  waitForPage();
  EXPECT_EQ(screen->topics().size(), 2u);
}

TEST_F(UserCreatedSpecialTopicTest, RowsShowTheCountAndTimeAndOpenTheTopicPage) {
  total = 3;
  open("", "u1");  // the current user's own list
  ASSERT_NE(row(0), nullptr);
  EXPECT_EQ(row(0)->titleLabel().text(), "专题 1");
  EXPECT_EQ(row(0)->detailLabel().text(), "订阅:1    刚刚");
  EXPECT_TRUE(row(0)->addButtonHidden());
  EXPECT_TRUE(row(0)->addButton().isHidden());
  EXPECT_TRUE(row(0)->doneButton().isHidden());

  // The same Id keeps what the row shows.
  auto same = SpecialTopicInfo::parserSpecialTopicInfo(topic(1));
  // If the cell rebuilt its text for the same id, the label would now show 99.
  same->subCount = 99;
  row(0)->setSpecialTopicInfo(same);
  EXPECT_EQ(row(0)->detailLabel().text(), "订阅:1    刚刚");

  struct Case {
    const char* name;
    int network;
    std::string url;
    bool opens;
    std::string hint;
  };
  // Offline gives a hint and opens nothing; a missing address opens nothing and stays silent.
  const std::vector<Case> cases{
      {"offline", 0, "http://127.0.0.1:1/topic", false, "亲，您的网络出错了哦"},
      {"no address", 1, "", false, ""},
      {"online", 1, "http://127.0.0.1:1/topic", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setNetwork(c.network);
    // Row 1 is topic 2, as ids start at 1. The address is changed in the record the screen already
    // holds, without loading again.
    screen->topics()[1]->url = c.url;
    screen->didSelectRowAtIndexPath(screen->listTableView()->tableView(), NSIndexPath::indexPathForRow(1, 0));
    settle();
    auto* web = dynamic_cast<WebAppViewController*>(nav->topViewController());
    EXPECT_EQ(web != nullptr, c.opens);
    EXPECT_EQ(ListScreenFixture::hintOf(screen->messageView()), c.hint);
    if (web) {
      EXPECT_EQ(web->options().appHomeTitle(), "专题 2");
      EXPECT_EQ(web->options().toolbarType(), 2);
      EXPECT_TRUE(web->options().webscaleEnabled());
      nav->popToViewController(screen.get(), false);
    }
    // Lets the hint fade, so that the next case does not read it as its own.
    settle(2.5);
  }

  // Another person's list: the buttons stay hidden while the state is unknown.
  auto other = std::make_shared<UserCreatedSpecialTopicCell>("specialTopicCell");
  auto record = SpecialTopicInfo::parserSpecialTopicInfo(topic(7));
  other->setSpecialTopicInfo(record);
  EXPECT_FALSE(other->addButtonHidden());
  EXPECT_TRUE(other->addButton().isHidden());
  EXPECT_TRUE(other->doneButton().isHidden());
  // A new id is needed here: with id 7 again the cell would keep what it shows and ignore the
  // status.
  auto known = SpecialTopicInfo::parserSpecialTopicInfo(topic(8));
  known->orderStatus = SpecialTopicInfo::kNotSubscribed;
  other->setSpecialTopicInfo(known);
  EXPECT_FALSE(other->addButton().isHidden());
  other->addButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_FALSE(other->addButton().isHidden()) << "no delegate answers: nothing changes";
}

}  // namespace
