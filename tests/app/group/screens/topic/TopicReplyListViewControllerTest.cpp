// The topic page against a fake group service: the loading chain, floors, reply
// pages, the order switch and load-all; and the page arithmetic on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "app/foundation/state/AppState.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupAPIResult.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/screens/topic/TopicPageTitle.h"
#include "app/group/screens/topic/TopicPraiseBar.h"
#include "app/group/screens/topic/TopicReplyListViewController.h"
#include "app/group/data/TopicReplyPaging.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace {

// Runs the real topic page in a window against a scripted group service, then tests the page
// arithmetic and the loading chain on their own. ReplyPageService answers the group, topic, floor,
// friend and reply requests from a few settings and logs which reply pages were asked for. The
// fixture builds a page through its registered maker, pushes it, and waits with settle until it is
// idle. Tests change the service's settings between these steps and compare the page's list, hints
// and buttons with the log. The service's handlers share their state with the test, so that state
// is read and written under one mutex.
FakeService::Answer replyPageJson(const Json& json) {
  FakeService::Answer a;
  a.body = json.dump();
  a.contentType = "application/json";
  return a;
}

// Returns the first value under the key, or an empty string when the query does not carry it. The
// reply handler turns the page value into a number with std::stoll, which throws on an empty
// string, so a reply request has to name its page.
std::string replyPageQuery(const FakeService::Request& request, const std::string& key) {
  for (const auto& [name, value] : request.query)
    if (name == key) return value;
  return "";
}

// The topic "t1" with `count` top-level replies "r1"… (floor n is "r<n>"), ten a page.
class ReplyPageService {
 public:
  // Registers one handler for each request the page makes. The handlers keep this pointer and read
  // the members when a request arrives, so a setter called between two openings changes the next
  // answer without registering anything again.
  explicit ReplyPageService(FakeService& service) {
    service.on(GroupAPI::kGetCircle, [this](const FakeService::Request&) {
      std::lock_guard lock(mutex_);
      // The group fails at the HTTP level with a plain-text body, while the topic and floor
      // failures below are proper JSON answers with result 0.
      if (groupFails_) return FakeService::Answer{503, "busy"};
      return replyPageJson({{"result", 1}, {"data", {{"id", "g1"}, {"name", "测试小组"}, {"status_join", 1}}}});
    });
    service.on(GroupAPI::kGetTopic, [this](const FakeService::Request&) {
      std::lock_guard lock(mutex_);
      // A non-empty error text is itself the switch: it turns the topic into a refusal that
      // carries that text.
      if (!topicError_.empty()) return replyPageJson({{"result", 0}, {"errorMsg", topicError_}});
      return replyPageJson({{"result", 1},
                            {"data",
                             {{"id", "t1"}, {"createrId", "u1"}, {"createrName", "作者"}, {"title", "话题"},
                              {"content", "内容"}, {"create_time", "1766000000000"}, {"praise_count", 0},
                              {"reply_count", count_}, {"top", 0},
                              {"userAuth", {{"operationAuth", {{"delete", 1}}}}}}}});
    });
    service.on(GroupAPI::kCurDataRecord, [this](const FakeService::Request&) {
      std::lock_guard lock(mutex_);
      // An empty floor means the lookup finds nothing. The reason goes out even when it is empty,
      // which lets a test cover a refusal without a text.
      if (floor_.empty()) return replyPageJson({{"result", 0}, {"msg", ""}, {"errorMsg", floorError_}});
      return replyPageJson({{"result", 1}, {"msg", ""}, {"data", {{"record", floor_}}}});
    });
    service.on(GroupAPI::kFriendIds, [](const FakeService::Request&) {
      // User 7 is the only friend. Replies are written by user floor % 9, so on the first
      // ascending page just floor 7 belongs to a friend.
      return replyPageJson({{"result", 1}, {"msg", Json::array({7})}});
    });
    service.on(GroupAPI::kGetReplys, [this](const FakeService::Request& request) {
      const int64_t page = std::stoll(replyPageQuery(request, "page"));
      const bool desc = replyPageQuery(request, "order") == "1";
      // The gate is copied while the mutex is held but waited on after it is let go. Waiting with
      // the mutex held would block release(), which needs it to open the gate, and neither side
      // could go on.
      std::shared_future<void> gate;
      {
        std::lock_guard lock(mutex_);
        // The request is logged on arrival, before any wait, as the order letter and the page:
        // "a2" is page 2 oldest first, "d1" page 1 newest first. A test can therefore see a held
        // request in the log while its answer is still outstanding.
        asked_.push_back((desc ? "d" : "a") + std::to_string(page));
        if (desc && holdNewestFirst_) gate = gate_;
        // This returns before the gate is waited on, so an answer that is no JSON is never held
        // back.
        if (notJson_) return FakeService::Answer{200, "<html>busy</html>", "text/html"};
      }
      if (gate.valid()) gate.wait();
      std::lock_guard lock(mutex_);
      Json list = Json::array();
      // With 45 replies page 5 runs i from 40 to 44 and lists five; a page past the end gives an
      // empty list.
      for (int64_t i = (page - 1) * 10; i < count_ && i < page * 10; ++i) {
        // Newest first counts down from the total: with 45 replies, i = 0 on page 1 is floor 45
        // and i = 9 is floor 36. Oldest first it is simply i + 1.
        const int64_t floor = desc ? count_ - i : i + 1;
        list.push_back({{"id", "r" + std::to_string(floor)}, {"topic_id", "t1"}, {"floor", floor},
                        {"creater_id", std::to_string(floor % 9)}, {"creater_name", "人" + std::to_string(floor)},
                        {"content", "第" + std::to_string(floor) + "楼"}, {"create_time", "1766000000000"}});
      }
      // Rounds up to whole pages: 45 gives 54 / 10 = 5 and 10 gives 19 / 10 = 1. A topic without
      // replies still reports one page.
      const int64_t pages = count_ == 0 ? 1 : (count_ + 9) / 10;
      return replyPageJson(
          {{"result", 1}, {"data", {{"pageCount", pages}, {"allCount", count_}, {"list", list}}}});
    });
  }

  void setCount(int64_t count) {
    std::lock_guard lock(mutex_);
    count_ = count;
  }
  void setFloor(std::string floor, std::string error = "") {
    std::lock_guard lock(mutex_);
    floor_ = std::move(floor);
    floorError_ = std::move(error);
  }
  void setTopicError(std::string error) {
    std::lock_guard lock(mutex_);
    topicError_ = std::move(error);
  }
  void setGroupFails(bool on) {
    std::lock_guard lock(mutex_);
    groupFails_ = on;
  }
  void setNotJson(bool on) {
    std::lock_guard lock(mutex_);
    notJson_ = on;
  }
  // Newest-first pages wait until `release`.
  void holdNewestFirst() {
    std::lock_guard lock(mutex_);
    holdNewestFirst_ = true;
  }
  // Lets the held answers go and stops holding new ones. A promise accepts its value once and
  // throws the second time, and both a test and TearDown call this, so released_ guards it. The
  // gate cannot be closed again: a later holdNewestFirst would hand out a gate that is already
  // open.
  void release() {
    std::lock_guard lock(mutex_);
    holdNewestFirst_ = false;
    if (!released_) open_.set_value();
    released_ = true;
  }
  // Hands out a copy taken under the mutex, so the caller can index it while further requests are
  // being logged.
  std::vector<std::string> asked() {
    std::lock_guard lock(mutex_);
    return asked_;
  }

 private:
  std::mutex mutex_;
  // 45 replies make five pages with a partial last one, enough to meet both full and partial
  // pages.
  int64_t count_ = 45;
  std::string floor_, floorError_, topicError_;
  bool notJson_ = false, holdNewestFirst_ = false, released_ = false, groupFails_ = false;
  // Has to be declared before gate_, whose initialiser takes the future from it; members are
  // initialised in the order of their declaration.
  std::promise<void> open_;
  // Shared, because every held request takes its own copy and may wait on it.
  std::shared_future<void> gate_ = open_.get_future().share();
  std::vector<std::string> asked_;
};

// The ids in the order the page lists them, so that a position here is also a row number in the
// reply section.
std::vector<std::string> replyPageIds(const TopicReplyListViewController& page) {
  std::vector<std::string> ids;
  for (const auto& reply : page.replyDataArray()) ids.push_back(reply->replyID);
  return ids;
}

class TopicReplyListViewControllerTest : public ::testing::Test {
 protected:
  // install() registers the maker that open() goes through; TearDown takes it out again so that it
  // does not leak into other tests.
  void SetUp() override {
    StoreTestHome::signIn("me", "");
    TopicReplyListViewController::install();
  }
  void TearDown() override {
    // Comes first, so a handler still waiting at the gate can finish even when a test stopped at a
    // failed assertion before its own release.
    replies.release();
    ScreenMakers::removeMaker(TopicReplyListViewController::kScreen);
    AppState::shared().resetState();
  }
  // Opens topic t1 of group g1 the way the app does, by screen name and arguments. The arguments
  // are taken by value because the two ids are added to them. A second call replaces nav and the
  // window's root, while the earlier page lives on as long as the test holds it.
  std::shared_ptr<TopicReplyListViewController> open(Json arguments = Json::object()) {
    arguments["topicId"] = "t1";
    arguments["groupID"] = "g1";
    auto page = std::dynamic_pointer_cast<TopicReplyListViewController>(
        ScreenMakers::make(TopicReplyListViewController::kScreen, arguments));
    // EXPECT rather than ASSERT, since a fatal assertion returns without a value and this function
    // has to return the page.
    EXPECT_TRUE(page);
    nav = std::make_shared<UINavigationController>();
    nav->pushViewController(std::make_shared<UIViewController>(), false);
    ui.window().setRootViewController(nav);
    nav->pushViewController(page, false);
    return page;
  }
  // Waits until the reply bar is usable and no request of the page runs (a request
  // still open when the fake service stops would hold its stop up).
  void settle(TopicReplyListViewController& page) {
    // A fatal assertion here leaves only settle, not the test that called it. The condition needs
    // the reply bar enabled, so an opening that fails before its topic would never settle; those
    // tests wait for the hint text instead.
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
          return page.replyBar().enabled() && !page.replies().isLoadingReplyData() && !page.loading().isLoadAuthority() &&
                 !page.isLoadingFriendIds();
        },
        30));
    ui.advance(0.1);
  }
  // Calls the table's pull-up callback directly, without a drag, so a test can fire it twice with
  // nothing in between.
  void pullUp(TopicReplyListViewController& page) {
    page.DidPullUpTriggerRefreshInTableView(page.table().tableView());
  }

  StoreTestHome home_;
  UIDriver ui;
  // Declared before settings and replies because both are built from it: settings needs its base
  // address, and replies registers handlers on it.
  FakeService service;
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl()), {"images"}};
  ReplyPageService replies{service};
  std::shared_ptr<UINavigationController> nav;
};

}  // namespace

TEST(TopicReplyPagingTest, FloorsGiveAPageAndAnIndexOnIt) {
  // One floor with what is expected of it: the page it is on and its index there in either order,
  // given how many replies that page listed.
  struct Case {
    const char* floor;
    int64_t page;
    size_t listed;
    int64_t ascending, descending;
  };
  // A floor divisible by ten is the last of its page, not the first of the next: "20" gives page
  // 2, index 9. With nothing listed the index is 0, as for "11". The placeholder "-100", which the
  // openings below pass while the floor is still to be looked up, gives page -10, so it has to be
  // replaced before a page is asked for.
  const Case cases[] = {
      {"15", 2, 10, 4, 4},    {"20", 2, 10, 9, 9},   {"7", 1, 10, 6, 2},   {"1", 1, 3, 0, 2},
      {"-100", -10, 10, 9, 9}, {"", 0, 10, 0, 0},     {"11", 2, 0, 0, 0},   {"10", 1, 10, 9, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.floor);
    EXPECT_EQ(TopicReplyPaging::getOrderReplyPageNum(c.floor), c.page);
    EXPECT_EQ(TopicReplyPaging::getOrderReplyFloorAsce(c.floor, c.listed), c.ascending);
    EXPECT_EQ(TopicReplyPaging::getOrderReplyFloorDesc(c.floor, c.listed), c.descending);
  }
}

TEST(TopicReplyPagingTest, ThePageToAskForAndAfterAFailure) {
  using R = TopicReplyPaging::Request;
  struct Case {
    const char* name;
    R request;
    int64_t page;
  };
  // The request holds, in order, the replies listed, the current page, the deletions, restart,
  // whether to open at a floor, and that floor. Without a restart or a floor the expected page
  // equals listed / 10 + 1: 10 gives 2, 15 gives 2, 9 gives 1. A floor decides the page instead,
  // even on a restart: "35" is on page 4.
  const Case cases[] = {
      {"empty list", R{0, 1, 0, false, false, ""}, 1},
      {"empty list at floor 15", R{0, 1, 0, false, true, "15"}, 2},
      {"a full page: the next", R{10, 1, 0, false, false, ""}, 2},
      {"a partial page: asked again", R{15, 2, 0, false, false, ""}, 2},
      {"9 left after a deletion: page 1 again", R{9, 1, 1, false, false, ""}, 1},
      {"ten deleted from a full second page", R{10, 2, 10, false, false, ""}, 2},
      {"restart", R{30, 3, 0, true, false, ""}, 1},
      {"restart at floor 35", R{30, 3, 0, true, true, "35"}, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(TopicReplyPaging::pageNumber(c.request), c.page) << c.name;
  // After a failed request the page number returns to what the list really holds. With 20 listed,
  // a failed page 3 goes back to 2, so the next pull-up asks for 3 again. With 15 listed, page 2
  // is already partly shown and stays. An empty list gives 1, not 0.
  EXPECT_EQ(TopicReplyPaging::rolledBack(0, 3, 0), 1);
  EXPECT_EQ(TopicReplyPaging::rolledBack(20, 3, 0), 2);
  EXPECT_EQ(TopicReplyPaging::rolledBack(15, 2, 0), 2);

  // A page asked again replaces the listed copies: no reply twice.
  auto reply = [](const std::string& id) {
    auto r = std::make_shared<ReplyInfo>();
    r->replyID = id;
    return r;
  };
  std::vector<std::shared_ptr<ReplyInfo>> list = {reply("a"), reply("b"), reply("c")};
  const auto fresh = reply("b");
  TopicReplyPaging::deleteSameDataWithArray(list, {fresh, reply("c"), reply("d")});
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0]->replyID, "a");
  // Compares the pointers, not the ids: the listed copy must give way to the newly loaded object,
  // otherwise an edited reply would keep its old content.
  EXPECT_EQ(list[1], fresh);
  EXPECT_EQ(list[3]->replyID, "d");
}

// The chain runs group, floor, rights, topic, first page; each loaded topic is told.
TEST_F(TopicReplyListViewControllerTest, TheChainRunsInOrderAndTellsTheReadCount) {
  int told = 0;
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      TopicReplyListViewController::kRefreshReadCount, nullptr, [&](const NSNotification& note) {
        // Adds one only when the notification carries an object, so a notification without a topic
        // would leave the count short.
        told += note.object != nullptr;
      });
  replies.setFloor("15");
  // The reply id with floor "-100" brings in the floor lookup, and needGetUserAuthority brings in
  // the extra request for the rights, so this opening goes through every step of the chain.
  auto page = open({{"orderReplyId", "r15"}, {"orderReplyFloor", "-100"}, {"showOrderReply", true},
                    {"needGetUserAuthority", true}});
  // Accepts either the loading text or a usable reply bar, because the load may already be over
  // when the condition is first checked.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return page->hintLayer().m_messageCenterView()->message() ==
                                                       TopicReplyListViewController::kLoadingText ||
                                                   page->replyBar().enabled(); }, 30));
  settle(*page);
  std::vector<std::string> paths;
  // The friend ids are left out because they are loaded beside the chain, with a flag of their
  // own, and so have no fixed place in its order.
  for (const auto& request : service.requests())
    if (request.path != GroupAPI::kFriendIds) paths.push_back(request.path);
  EXPECT_EQ(paths, (std::vector<std::string>{GroupAPI::kGetCircle, GroupAPI::kCurDataRecord, GroupAPI::kGetTopic,
                                             GroupAPI::kGetTopic, GroupAPI::kGetReplys}))
      << "the rights come from a first topic request";
  // The topic was requested twice but told once: the first request served only the rights and must
  // not count as a reading.
  EXPECT_EQ(told, 1);
  EXPECT_EQ(page->title().titleBar().title(), TopicReplyListViewController::kDefaultTitle)
      << "the title is decided when the bar is built, before the group came";

  // A failing group request is not told: the topic and its replies still load.
  replies.setGroupFails(true);
  auto alone = open();
  settle(*alone);
  ASSERT_TRUE(alone->topicInfor());
  EXPECT_EQ(alone->replyDataArray().size(), 10u);
  EXPECT_EQ(told, 2);
  EXPECT_EQ(alone->title().titleBar().title(), TopicReplyListViewController::kDefaultTitle);
  // The observer writes to the local variable told by reference, so it has to go before this
  // function returns.
  NSNotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(TopicReplyListViewControllerTest, OpeningAtAFloor) {
  struct Case {
    const char* name;
    const char* floor;      // as the lookup answers
    const char* asked;      // the first reply page
    std::string scrolledTo; // the reply at the top of the list
    bool secondLine;
  };
  const Case cases[] = {
      {"floor 15: page 2, its fifth reply", "15", "a2", "r15", true},
      {"floor 20: page 2, clamped to the last", "20", "a2", "r20", true},
      {"floor 7: page 1", "7", "a1", "r7", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    replies.setFloor(c.floor);
    // All cases share one log, so its length before the opening marks where this opening's first
    // reply request will stand.
    const size_t before = replies.asked().size();
    // The id "x" is arbitrary: the fake lookup ignores it and answers with the floor set above.
    auto page = open({{"orderReplyId", "x"}, {"orderReplyFloor", "-100"}, {"showOrderReply", true}});
    settle(*page);
    ASSERT_GT(replies.asked().size(), before);
    EXPECT_EQ(replies.asked()[before], c.asked);
    ASSERT_FALSE(page->replyDataArray().empty());
    // Page 2 lists r11 to r20, so r15 is at index 4 and r20 at index 9. That index is compared
    // with the visible rows of section 1, which holds the replies.
    const auto ids = replyPageIds(*page);
    const auto target = std::find(ids.begin(), ids.end(), c.scrolledTo);
    ASSERT_NE(target, ids.end());
    const auto visible = page->table().tableView().indexPathsForVisibleRows();
    EXPECT_TRUE(std::any_of(visible.begin(), visible.end(), [&](const NSIndexPath& p) {
      return p.section == 1 && p.row == target - ids.begin();
    })) << "scrolled to its reply";
    EXPECT_EQ(page->isFirstPage(), !c.secondLine);
    ASSERT_NE(page->praiseHeader().loadAllButton(), nullptr);
    EXPECT_EQ(page->praiseHeader().loadAllButton()->isHidden(), !c.secondLine);
    if (c.secondLine) {
      EXPECT_EQ(page->praiseHeader().loadAllButton()->currentTitle(), TopicReplyListViewController::kLoadAllTitle);
      // One case is enough to press the button. The screenshot comes first, while the second line
      // is still there to be seen.
      if (std::string(c.floor) == "15") {
        ui.screenshot(screenshotPath("topic-page-floor.png", "qm-topic-page-shots"));
        // The second line reloads from page 1 and goes.
        page->praiseHeader().loadAllButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
        settle(*page);
        EXPECT_EQ(replies.asked().back(), "a1");
        EXPECT_EQ(page->replyDataArray().front()->replyID, "r1");
        EXPECT_TRUE(page->praiseHeader().loadAllButton()->isHidden());
      }
    }
  }
}

// Runs once with a reason from the service, which is shown as it came, and once with an empty one,
// for which the page uses its own failure text.
TEST_F(TopicReplyListViewControllerTest, AFailedFloorLookupShowsItsTextAndLoadsNothing) {
  for (const char* text : {"该评论已删除", ""}) {
    SCOPED_TRACE(text);
    replies.setFloor("", text);
    auto page = open({{"orderReplyId", "x"}, {"orderReplyFloor", "-100"}, {"showOrderReply", true}});
    const std::string expected = *text ? text : TopicReplyListViewController::kFailedText;
    // Waits for the hint and not with settle, because the reply bar stays disabled after a failed
    // lookup.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return page->hintBox().message() == expected; }, 30));
    EXPECT_FALSE(page->topicInfor());
    EXPECT_TRUE(page->replyDataArray().empty());
    EXPECT_FALSE(page->replyBar().enabled());
    EXPECT_EQ(page->table().tableView().numberOfRowsInSection(0), 0);
  }
  // Counted over both openings: the floor comes before the topic in the chain, so a failed lookup
  // ends it before any topic request.
  EXPECT_EQ(service.requestCount(GroupAPI::kGetTopic), 0u);
}

TEST_F(TopicReplyListViewControllerTest, ARefusedTopicShowsTheServicesText) {
  replies.setTopicError("你不是该小组成员，不能查看话题");
  auto page = open();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return page->hintBox().message() == "你不是该小组成员，不能查看话题"; }, 30));
  EXPECT_FALSE(page->topicInfor());
  // The replies are asked for only after a topic has come, so a refusal ends the chain with none
  // requested.
  EXPECT_EQ(service.requestCount(GroupAPI::kGetReplys), 0u);
}

TEST_F(TopicReplyListViewControllerTest, PagesOfTenToTheEnd) {
  // Exactly ten: one page, the end text, pull-up closed.
  replies.setCount(10);
  auto ten = open();
  settle(*ten);
  EXPECT_EQ(ten->replyDataArray().size(), 10u);
  ASSERT_NE(ten->frame().footerLabel.get(), nullptr);
  EXPECT_EQ(ten->frame().footerLabel->text(), TopicReplyListViewController::kNoMoreText);
  EXPECT_FALSE(ten->table().pullUpRefreshEnabled());
  EXPECT_TRUE(ten->praiseHeader().orderbyEnabled());

  // 45: two quick pull-ups ask one page; then to the end with no reply twice.
  replies.setCount(45);
  auto page = open();
  settle(*page);
  EXPECT_EQ(page->replyDataArray().size(), 10u);
  // The second pull-up arrives while the first one's request is running and has to be ignored, so
  // the log may grow by one entry only.
  const size_t before = replies.asked().size();
  pullUp(*page);
  pullUp(*page);
  settle(*page);
  EXPECT_EQ(replies.asked().size(), before + 1);
  // 20 replies are listed by now; three more pages take the list to 30, 40 and 45.
  for (int i = 0; i < 3; ++i) {
    pullUp(*page);
    settle(*page);
  }
  EXPECT_EQ(page->replyDataArray().size(), 45u);
  EXPECT_EQ(page->frame().footerLabel->text(), TopicReplyListViewController::kNoMoreText);
  const auto ids = replyPageIds(*page);
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 45u);

  // Nine left of a full first page after a deletion: page 1 again, none twice.
  replies.setCount(45);
  auto cut = open();
  settle(*cut);
  // Stands in for a deletion: one loaded reply leaves the list and the page is told that one was
  // deleted. With 9 listed the next request is page 1 again. The service still answers r1 to r10,
  // so nine copies are replaced, r1 comes back, and the list holds ten.
  cut->replies().mutableReplies().erase(cut->replies().mutableReplies().begin());
  cut->replies().setDeleteTopReplyNum(1);
  pullUp(*cut);
  settle(*cut);
  EXPECT_EQ(replies.asked().back(), "a1");
  const auto again = replyPageIds(*cut);
  EXPECT_EQ(again.size(), 10u);
  EXPECT_EQ(std::set<std::string>(again.begin(), again.end()).size(), again.size());
}

TEST_F(TopicReplyListViewControllerTest, AReplyPageThatIsNoJsonKeepsTheList) {
  auto page = open();
  settle(*page);
  replies.setNotJson(true);
  pullUp(*page);
  settle(*page);
  EXPECT_EQ(page->replyDataArray().size(), 10u);
  // The pull-up had moved on to page 2; the failure puts the number back to 1, as rolledBack does
  // for ten listed.
  EXPECT_EQ(page->replies().currPageNum(), 1) << "the failed page is asked again next time";
  EXPECT_EQ(page->hintLayer().alpha(), 0) << "the loading hint goes";
}

// Switching the order and back at once: only the last list asked for shows.
TEST_F(TopicReplyListViewControllerTest, AQuickSwitchBackShowsOnlyTheLastList) {
  auto page = open();
  settle(*page);
  replies.holdNewestFirst();
  page->orderbyBtnPressedInTopicDetailViewCell(false);  // newest first, held
  // Waits until the request is in the log, which shows that it has reached the service and picked
  // up the gate. Switching back earlier could leave nothing held to test.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return replies.asked().back() == "d1"; }, 30));
  page->orderbyBtnPressedInTopicDetailViewCell(true);  // oldest first again
  // Loading has to end while the newest-first answer is still held, so the loading flag follows
  // the latest request and not the number still open.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !page->replies().isLoadingReplyData(); }, 30));
  replies.release();
  // The held answer arrives and is dropped.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return page->replies().replyPagesAnswered() == 3; }, 30));
  // Three answers are in by now: the opening's page, the second oldest-first page and the held
  // one. The counter includes the dropped answer, so waiting for it proves that the late list
  // arrived and still did not replace the shown one.
  EXPECT_EQ(page->replyDataArray().front()->replyID, "r1");
  EXPECT_EQ(page->replyDataArray().size(), 10u);
  EXPECT_EQ(page->sortOrderType, 0);

  // A single switch shows newest first.
  page->orderbyBtnPressedInTopicDetailViewCell(false);
  settle(*page);
  EXPECT_EQ(page->replyDataArray().front()->replyID, "r45");
  EXPECT_TRUE(page->isOrderbySelected());
}

// Friend marks come from the friend ids; the rows are sized like the laid-out cells.
TEST_F(TopicReplyListViewControllerTest, FriendMarksAndRowHeights) {
  auto page = open();
  settle(*page);
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    return std::any_of(page->replyDataArray().begin(), page->replyDataArray().end(),
                       [](const auto& r) { return r->isMyFriend; });
  }, 30));
  // Checks both directions: on this page r7 is marked, and the other nine, written by other users,
  // are not.
  for (const auto& reply : page->replyDataArray()) EXPECT_EQ(reply->isMyFriend, reply->createrID == "7") << reply->replyID;
  EXPECT_EQ(page->table().tableView().numberOfRowsInSection(1), 10);
}

// The way in with no window: what each opening learns before the topic, and where
// it stops.
TEST_F(TopicReplyListViewControllerTest, TheWayInLearnsTheGroupTheFloorAndTheRightsBeforeTheTopic) {
  // The first fields are what the opening is given and how the service answers; those from
  // learnedFloor on are what the loader should have learned when it ends.
  struct Case {
    const char* name;
    std::string replyId, floor, answeredFloor, floorError;
    bool groupFails, needRights;
    std::string learnedFloor;
    bool firstPage, group, rights, topic;
    std::string hint;
  };
  // A lookup that succeeds replaces "-100" and decides the first page: 15 is not on it, 5 is. One
  // that fails leaves "-100" standing, reports a single hint and brings no topic. A failing group
  // only leaves the group empty, and the topic still comes.
  const std::vector<Case> cases = {
      {"no reply to open at", "", "", "", "", false, false, "", true, true, false, true, ""},
      {"a floor looked up on the second page", "r15", "-100", "15", "", false, false, "15", false, true, false, true, ""},
      {"a floor looked up on the first page", "r5", "-100", "5", "", false, false, "5", true, true, false, true, ""},
      {"a floor the service does not find", "r5", "-100", "", "无此回复", false, false, "-100", true, true, false, false,
       "无此回复"},
      {"a floor lookup without a reason", "r5", "-100", "", "", false, false, "-100", true, true, false, false,
       TopicPageLoading::kFailedText},
      {"the group failing", "", "", "", "", true, false, "", true, false, false, true, ""},
      // With the rights the first page follows the floor alone (none: not the first).
      {"the rights asked for", "", "", "", "", false, true, "", false, true, true, true, ""},
  };
  for (const Case& c : cases) {
    replies.setFloor(c.answeredFloor, c.floorError);
    replies.setGroupFails(c.groupFails);
    TopicPageLoading::Opening opening;
    opening.topicId = "t1";
    opening.groupID = "g1";
    opening.orderReplyId = c.replyId;
    opening.orderReplyFloor = c.floor;
    opening.needGetUserAuthority = c.needRights;
    std::vector<std::string> hints;
    // Starts as a copy of the opening, so if the loader never reports anything new, the checks
    // below compare against what it was given.
    TopicPageLoading::Opening learned = opening;
    bool topic = false, ended = false;
    // The loader runs here without a page; its host is a set of callbacks. The first two are of no
    // interest. The others collect the hint texts, the opening as it is completed, and the topic
    // result.
    auto loading = std::make_shared<TopicPageLoading>(
        opening, TopicPageLoading::Host{[](bool) {}, [](const std::string&) {},
                                        [&](const std::string& text) {
                                          hints.push_back(text);
                                          // A hint ends the chain just as a result does. Without
                                          // this the failing cases would wait until the time ran
                                          // out.
                                          ended = true;
                                        },
                                        [&](const TopicPageLoading::Opening& now) { learned = now; },
                                        [&](const std::optional<GroupAPIResult>& result) {
                                          // A result counts as a topic only when it is there and
                                          // carries topic info; an empty or refused one still ends
                                          // the wait.
                                          topic = result && result->topicInfo;
                                          ended = true;
                                        }});
    loading->start();
    // The callbacks write to variables of this iteration by reference, so the chain and the rights
    // request have to be over before the next case begins.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return ended && !loading->isLoadAuthority(); }, 30)) << c.name;
    EXPECT_EQ(learned.orderReplyFloor, c.learnedFloor) << c.name;
    EXPECT_EQ(learned.isFirstPage, c.firstPage) << c.name;
    EXPECT_EQ(learned.groupInfo != nullptr, c.group) << c.name;
    EXPECT_EQ(learned.userAuth != nullptr, c.rights) << c.name;
    EXPECT_EQ(topic, c.topic) << c.name;
    // Compares the whole list, so a hint shown twice, or one in a case that should show none,
    // fails as well.
    EXPECT_EQ(hints, c.hint.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.hint}) << c.name;
  }
}
