// The topic list of a user against a fake group service: own and another user's
// mode, paging, the privacy hint, the reply count, praise and the notices.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "app/foundation/state/AppState.h"
#include "app/group/screens/composer/MyTopicListViewController.h"
#include "app/group/screens/composer/MyTopicTopTableCell.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace {

// Gives the first value sent under `key`, or an empty string when the request has none. The list
// handler feeds the result to std::stoll, which throws on an empty string, so a list request has
// to carry a page.
std::string userTopicsQuery(const FakeService::Request& request, const std::string& key) {
  for (const auto& [name, value] : request.query)
    if (name == key) return value;
  return "";
}

// `count` topics "t1"… of the listed user; a page may be cut short once, or fail.
class UserTopicsService {
 public:
  explicit UserTopicsService(FakeService& service) {
    // One handler serves both list routes, so asked_, the cut page and the pending failure apply
    // to whichever route the screen under test calls.
    for (const char* path : {GroupAPI::kMyTopics, GroupAPI::kUidTopicList}) {
      service.on(path, [this](const FakeService::Request& request) {
        const int64_t page = std::stoll(userTopicsQuery(request, "page"));
        // The test thread changes the same fields through setCount, cutPage and failNext while
        // requests are being answered, so each access holds mutex_.
        std::lock_guard lock(mutex_);
        asked_.push_back(page);
        FakeService::Answer a;
        a.contentType = "application/json";
        // The failure is spent on the request it answers, so a reload straight after it succeeds.
        // The page has already gone into asked_ by then.
        if (failNext_) {
          failNext_ = false;
          a.body = R"({"result":0,"errorMsg":"busy"})";
          return a;
        }
        Json list = Json::array();
        // Pages hold 20 topics and count from 1: with 45 topics, page 3 covers indexes 40 to 44.
        // Past the last topic the start lies at or beyond `end`, so the loop adds nothing and the
        // list is empty.
        int64_t end = std::min<int64_t>(count_, page * 20);
        // Cutting page 2 lowers `end` from 40 to 35, so t21 to t35 are sent. Resetting to 0, which
        // no page equals, makes the next request for page 2 complete again.
        if (shortPage_ == page) {
          end -= 5;
          shortPage_ = 0;
        }
        for (int64_t i = (page - 1) * 20; i < end; ++i)
          list.push_back({{"id", "t" + std::to_string(i + 1)}, {"createrId", "u9"}, {"createrName", "作者"},
                          {"title", "话题" + std::to_string(i + 1)}, {"content", "内容"},
                          {"create_time", "1766000000000"}, {"praise_count", 1}, {"reply_count", 0},
                          {"circle", {{"cId", "g1"}, {"cName", "小组"}}}});
        // allCount stays the full count even when the page was cut, and pageCount rounds up: (45 +
        // 19) / 20 = 3, while 0 topics give 0 pages.
        a.body = Json{{"result", 1}, {"data", {{"pageCount", (count_ + 19) / 20}, {"allCount", count_}, {"list", list}}}}.dump();
        return a;
      });
    }
    service.on(GroupAPI::kGetUser, [](const FakeService::Request&) {
      FakeService::Answer a;
      a.contentType = "application/json";
      a.body = R"({"result":true,"msg":{"myReplyCount":"7","topicCount":3}})";
      return a;
    });
    service.on(GroupAPI::kAddPraise, [this](const FakeService::Request&) {
      std::shared_future<void> gate;
      {
        // The gate is copied under the lock but waited on outside it. Waiting with mutex_ held
        // would block releasePraise, which needs the same mutex to open the gate.
        std::lock_guard lock(mutex_);
        gate = gate_;
      }
      gate.wait();
      FakeService::Answer a;
      a.contentType = "application/json";
      a.body = R"({"result":1,"msg":"ok"})";
      return a;
    });
  }
  void setCount(int64_t count) {
    std::lock_guard lock(mutex_);
    count_ = count;
  }
  void cutPage(int64_t page) {
    std::lock_guard lock(mutex_);
    shortPage_ = page;
  }
  void failNext() {
    std::lock_guard lock(mutex_);
    failNext_ = true;
  }
  void releasePraise() {
    std::lock_guard lock(mutex_);
    // A promise takes its value once and throws on a second set_value. The flag lets a test
    // release the gate itself and TearDown release it again.
    if (!released_) open_.set_value();
    released_ = true;
  }
  std::vector<int64_t> asked() {
    std::lock_guard lock(mutex_);
    return asked_;
  }

 private:
  std::mutex mutex_;
  int64_t count_ = 45, shortPage_ = 0;
  bool failNext_ = false, released_ = false;
  std::promise<void> open_;
  // Built from open_, which therefore has to be declared first. The future is shared because
  // get_future works once, while several praise requests may wait on it.
  std::shared_future<void> gate_ = open_.get_future().share();
  std::vector<int64_t> asked_;
};

class MyTopicListViewControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { StoreTestHome::signIn("me", ""); }
  void TearDown() override {
    // Lets a praise handler that still waits at the gate return, also when a failed ASSERT ended
    // the test before its own release.
    topics.releasePraise();
    AppState::shared().resetState();
  }
  std::shared_ptr<MyTopicListViewController> open(Json arguments) {
    auto screen = MyTopicListViewController::fromJson(arguments);
    nav = std::make_shared<UINavigationController>();
    // A plain controller goes in first so that the list is pushed on top of another screen instead
    // of being the root.
    nav->pushViewController(std::make_shared<UIViewController>(), false);
    ui.window().setRootViewController(nav);
    nav->pushViewController(screen, false);
    settle(*screen);
    return screen;
  }
  void settle(MyTopicListViewController& screen) {
    // Both conditions count: a screen that has not loaded its view may report no update simply
    // because it has not begun. A failed ASSERT leaves only this helper, and the calling test runs
    // on.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen.isViewLoaded() && !screen.isUpdating(); }, 30));
    ui.advance(0.1);
  }
  void pullUp(MyTopicListViewController& screen) {
    // Calls the table's pull-up callback directly, without a drag, and returns once the page it
    // asked for has been handled.
    screen.DidPullUpTriggerRefreshInTableView(screen.table().tableView());
    settle(screen);
  }

  StoreTestHome home_;
  UIDriver ui;
  // Declared before `settings` and `topics`, since both are initialised from it.
  FakeService service;
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl()), {"images"}};
  UserTopicsService topics{service};
  std::shared_ptr<UINavigationController> nav;
};

}  // namespace

TEST_F(MyTopicListViewControllerTest, OwnTopicsPageToTheEndUnderTheRepliesRow) {
  auto screen = open({{"uuId", "me"}});
  EXPECT_EQ(screen->topics().size(), 20u);
  EXPECT_EQ(screen->titleBar().title(), "我的话题(45)");
  // The reply count comes from a request of its own, which settle() does not wait for.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->myReplyTotalCount() == 7; }, 10)) << "the replies' count";
  ui.advance(0.1);
  auto* first = dynamic_cast<MyTopicTopTableCell*>(
      screen->table().tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->titleLabel().text(), MyTopicListViewController::kMyRepliesTitle);
  EXPECT_EQ(first->countLabel().text(), "7");
  EXPECT_FALSE(screen->searchStrip().isHidden());
  ui.screenshot(screenshotPath("user-topics-own.png", "qm-user-topics-shots"));
  // Page 2 comes five short: page 2 is asked again, its repeats replace their copies.
  topics.cutPage(2);
  pullUp(*screen);
  // Traced: 20 + 15 from the cut page = 35; page 2 again brings 20, of which 15 are repeats,
  // giving 40; page 3 adds the last 5 for 45. At 45 the total is reached and pulling up is
  // switched off.
  EXPECT_EQ(screen->topics().size(), 35u);
  pullUp(*screen);
  EXPECT_EQ(screen->topics().size(), 40u);
  pullUp(*screen);
  EXPECT_EQ(screen->topics().size(), 45u);
  EXPECT_EQ(topics.asked(), (std::vector<int64_t>{1, 2, 2, 3}));
  std::set<std::string> ids;
  for (const auto& topic : screen->topics()) ids.insert(topic->ID);
  EXPECT_EQ(ids.size(), 45u) << "no topic twice";
  EXPECT_FALSE(screen->table().pullUpRefreshEnabled());
  // The reply count is asked once per screen.
  screen->refreshTableView();
  settle(*screen);
  EXPECT_EQ(service.requestCount(GroupAPI::kGetUser), 1u);
}

TEST_F(MyTopicListViewControllerTest, AnotherUsersTopicsWithThePrivacyHint) {
  topics.setCount(3);
  auto screen = open({{"uuId", "u9"}, {"isMyTopic", false}, {"topicPrivacyCount", 5}, {"title", "周以宁的话题"}});
  EXPECT_EQ(screen->topics().size(), 3u);
  EXPECT_EQ(screen->titleBar().title(), "周以宁的话题(3)");
  EXPECT_EQ(service.lastRequest(GroupAPI::kUidTopicList).queryValue("uid"), "u9");
  EXPECT_EQ(service.lastRequest(GroupAPI::kUidTopicList).queryValue("myUid"), "me");
  EXPECT_EQ(service.requestCount(GroupAPI::kGetUser), 0u) << "no replies row for another user";
  ASSERT_NE(screen->privacyLabel(), nullptr);
  // The number hidden is the privacy count handed in less the topics listed: 5 - 3 = 2.
  EXPECT_EQ(screen->privacyLabel()->text(), "    其中有2个话题您无权限看到哦");
  EXPECT_FALSE(screen->privacyLabel()->isHidden());
  ui.screenshot(screenshotPath("user-topics-other.png", "qm-user-topics-shots"));
  // settle() has already advanced 0.1, so this stops just short of 5 seconds and the next 0.3
  // passes them.
  ui.advance(4.8);
  EXPECT_FALSE(screen->privacyLabel()->isHidden());
  ui.advance(0.3);
  EXPECT_TRUE(screen->privacyLabel()->isHidden()) << "gone after 5 seconds";
  // Not again on a reload.
  UILabel* hint = screen->privacyLabel();
  screen->DidPullDownTriggerRefreshInTableView(screen->table().tableView());
  settle(*screen);
  // The same label object, still hidden, shows that the reload neither built a new hint nor
  // brought the old one back.
  EXPECT_EQ(screen->privacyLabel(), hint);
  EXPECT_TRUE(hint->isHidden());
}

TEST_F(MyTopicListViewControllerTest, EmptyAndFailedLists) {
  struct Case {
    const char* name;
    bool own;
    int64_t count;
    bool fail;
    const char* shown;
    bool reload;
  };
  const Case cases[] = {
      {"own, none", true, 0, false, MyTopicListViewController::kOwnEmptyText, false},
      {"another user's, none", false, 0, false, MyTopicListViewController::kOtherEmptyText, false},
      {"failed", true, 10, true, MyTopicListViewController::kFailedText, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    topics.setCount(c.count);
    // Armed before open(), because opening the screen already sends the first list request.
    if (c.fail) topics.failNext();
    // The user id is the same in every case; isMyTopic alone decides which of the two empty texts
    // appears.
    auto screen = open({{"uuId", "u9"}, {"isMyTopic", c.own}});
    EXPECT_TRUE(screen->topics().empty());
    EXPECT_EQ(screen->hintBox().message(), c.shown);
    EXPECT_EQ(!screen->reloadView().isHidden(), c.reload);
    EXPECT_TRUE(screen->table().isHidden());
    if (c.reload) {
      screen->reloadView().sendActionsForControlEvents(UIControlEventTouchUpInside);
      settle(*screen);
      // The failure was used up by the first request, so the reload gets all 10 topics and the
      // table returns.
      EXPECT_EQ(screen->topics().size(), 10u);
      EXPECT_FALSE(screen->table().isHidden());
    }
  }
}

TEST_F(MyTopicListViewControllerTest, PraiseIsSentOncePerTopicInFlight) {
  topics.setCount(3);
  auto screen = open({{"uuId", "me"}});
  const auto topic = screen->topics()[1];
  screen->rows().pariseButtionAction(topic);
  // The service holds its answer at the gate, so the first praise is certainly still in flight
  // when this second one comes.
  screen->rows().pariseButtionAction(topic);
  EXPECT_TRUE(screen->rows().isPraising(topic->ID));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return service.requestCount(GroupAPI::kAddPraise) == 1; }, 10));
  topics.releasePraise();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->rows().isPraising(topic->ID); }, 10));
  EXPECT_EQ(service.requestCount(GroupAPI::kAddPraise), 1u);
  EXPECT_TRUE(topic->isPraise);
  // The service lists each topic with one praise, so one accepted request makes two; a second one
  // counted would show 3.
  EXPECT_EQ(topic->praiseCount, 2);

  // The topic page's notices apply to the row last opened.
  screen->didSelectRowAtIndexPath(screen->table().tableView(), NSIndexPath::indexPathForRow(2, 1));
  NSNotificationCenter::defaultCenter().postNotification(
      NSNotification{"PraiseOrReplyFinished", nullptr, Json{{"isPraise", false}, {"isReply", true}}});
  EXPECT_EQ(screen->topics()[2]->relplyCount, 1);
  NSNotificationCenter::defaultCenter().postNotification(
      NSNotification{"CancelTopicFinished", nullptr, Json{{"topicID", "t1"}, {"groupID", "g1"}}});
  EXPECT_EQ(screen->topics().size(), 2u);
  EXPECT_EQ(screen->titleBar().title(), "我的话题(3)") << "the count in the title stays";
}

TEST_F(MyTopicListViewControllerTest, DeletingTheOnlyTopic) {
  topics.setCount(1);
  auto screen = open({{"uuId", "me"}});
  ASSERT_EQ(screen->topics().size(), 1u);
  NSNotificationCenter::defaultCenter().postNotification(
      NSNotification{"CancelTopicFinished", nullptr, Json{{"topicID", "t1"}, {"groupID", "g1"}}});
  EXPECT_TRUE(screen->topics().empty());
  // After a deletion the text differs from the one an own list shows when it loads empty, and no
  // reload button is offered because nothing failed.
  EXPECT_EQ(screen->hintBox().message(), MyTopicListViewController::kGroupEmptyText);
  EXPECT_TRUE(screen->reloadView().isHidden());
}
