// The group page against a fake group service whose topics the tests change.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/foundation/state/AppState.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupSqlite.h"
#include "app/group/screens/home/GroupDetailInfoViewController.h"
#include "app/group/screens/home/GroupInfoOptionViewController.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/data/records/UserAuthority.h"
#include "app/group/data/records/GroupScreenRequests.h"
#include "app/notices/data/records/NoticeScreenRequests.h"
#include "app/notes/data/records/NoteScreenRequests.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "app/group/data/records/CreateTopicRequest.h"
#include "app/group/screens/topic/EnterSectionViewController.h"
#include "app/group/screens/topic/SearchTopicsView.h"
#include "app/group/screens/topic/SectionTopicCell.h"
#include "app/group/data/SectionGroupChat.h"
#include "app/group/screens/widgets/ChannelBarView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "platform/ui/UILabel.h"
#include "app/group/screens/topic/TopTopicTableViewCell.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMPromptView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace {

// Topic n comes from author n % 3, so t1 and t4 share u1 while t3 belongs to u0. The creation time
// falls by 1000 per number, so counting upwards lists the newest first.
Json sectionTestTopic(int n) {
  return {{"id", "t" + std::to_string(n)},
          {"createrId", "u" + std::to_string(n % 3)},
          {"createrName", "作者" + std::to_string(n % 3)},
          {"title", "话题" + std::to_string(n)},
          {"content", "第" + std::to_string(n) + "个话题的内容"},
          {"create_time", std::to_string(1766000000000LL - n * 1000)},
          {"praise_count", 0},
          {"reply_count", 0},
          {"top", 0}};
}

// Adding topics is granted to everyone here. Deleting and pinning go together with `manager`, chat
// and notices with `chatAndNotice`, so a test cannot grant one of a pair without the other.
Json sectionTestRights(bool manager, bool chatAndNotice) {
  return {{"groupAuth", {{"groupChat", chatAndNotice ? 1 : 0}, {"sendNotice", chatAndNotice ? 1 : 0}}},
          {"operationAuth", {{"add", 1}, {"delete", manager ? 1 : 0}, {"topSet", manager ? 1 : 0}}}};
}

// The group "g1" and its topics as the fake service serves them, paged by 20.
class SectionTestGroup {
 public:
  // The handlers read the fields anew on each request, so a setter called between two requests
  // changes the next answer without registering anything again.
  explicit SectionTestGroup(FakeService& service) {
    for (int i = 1; i <= 35; ++i) listed_.push_back(sectionTestTopic(i));
    // The group's answer carries only the `groupAuth` half of the rights; the `operationAuth` half
    // reaches the page with the topic lists.
    service.on(GroupAPI::kGetCircle, [this](const FakeService::Request&) {
      std::lock_guard lock(mutex_);
      return answer({{"result", 1},
                     {"data",
                      {{"id", "g1"}, {"name", "测试小组"}, {"status_join", joined_ ? 1 : 0}, {"mem_count", 3},
                       {"userAuth", sectionTestRights(manager_, chat_)["groupAuth"]}}}});
    });
    // Pinned topics are picked out of `listed_` and so come in listing order, not in the order of
    // the `pin` calls. A topic removed from the listing leaves this answer too, though its id
    // stays in `pinned_`.
    service.on(GroupAPI::kGetTopTopicList, [this](const FakeService::Request&) {
      std::lock_guard lock(mutex_);
      Json list = Json::array();
      for (const Json& topic : listed_)
        if (pinned_.count(topic["id"].get<std::string>())) list.push_back(topic);
      for (const Json& topic : pinnedOnly_) list.push_back(topic);
      return answer({{"result", 1}, {"data", {{"allCount", list.size()}, {"list", list}, {"userAuth", rights()}}}});
    });
    // Pages count from 1. The page number is noted before the failure check, so `pagesAsked` also
    // shows requests that were answered with 503.
    service.on(GroupAPI::kGetTopicList, [this](const FakeService::Request& request) {
      std::lock_guard lock(mutex_);
      const int64_t page = std::stoll(request.queryValue("page"));
      pagesAsked_.push_back(page);
      if (failPages_.count(page)) return FakeService::Answer{503, "busy"};
      // The search words match anywhere in the title, case and all. With 45 topics "话题4" finds 7
      // of them: 4 and 40 to 45.
      const std::string words = request.queryValue("kw");
      std::vector<Json> matching;
      for (const Json& topic : listed_)
        if (words.empty() || topic["title"].get<std::string>().find(words) != std::string::npos) matching.push_back(topic);
      Json list = Json::array();
      // Page p covers the indexes from (p - 1) * 20 up to p * 20, cut off at the end of the
      // matches. With 35 topics, page 2 runs from 20 to 34 and holds 15; a page past the end comes
      // back as an empty list.
      for (size_t i = (page - 1) * 20; i < matching.size() && i < static_cast<size_t>(page) * 20; ++i)
        list.push_back(matching[i]);
      // `allCount` is the number of all matches, not of this page's rows. The page compares it
      // with what it already shows to decide whether there is more to ask for.
      return answer({{"result", 1},
                     {"data", {{"allCount", matching.size()}, {"list", list}, {"userAuth", rights()},
                               {"update_time", 1766000000000LL}}}});
    });
  }

  // Replaces the whole listing with t1 to t<count>. Pins, failing pages and the record of asked
  // pages are left as they were.
  void setTopicCount(int count) {
    std::lock_guard lock(mutex_);
    listed_.clear();
    for (int i = 1; i <= count; ++i) listed_.push_back(sectionTestTopic(i));
  }
  void setTopics(std::vector<Json> topics) {
    std::lock_guard lock(mutex_);
    listed_ = std::move(topics);
  }
  // Changes only what the service will answer from now on. An open page is not told, so the tests
  // post the deletion notification themselves.
  void removeTopic(const std::string& id) {
    std::lock_guard lock(mutex_);
    std::erase_if(listed_, [&](const Json& topic) { return topic["id"] == id; });
  }
  void pin(const std::string& id) {
    std::lock_guard lock(mutex_);
    pinned_.insert(id);
  }
  void addPinnedOnly(Json topic) {
    std::lock_guard lock(mutex_);
    pinnedOnly_.push_back(std::move(topic));
  }
  // The failure lasts until it is switched off for the same page number, and it holds for searches
  // as well, since they use the same path.
  void failPage(int64_t page, bool fail) {
    std::lock_guard lock(mutex_);
    if (fail) failPages_.insert(page);
    else failPages_.erase(page);
  }
  // Takes effect with the next answers. A page that is already open keeps the rights it was given
  // until it loads again.
  void setMember(bool joined, bool manager, bool chat) {
    std::lock_guard lock(mutex_);
    joined_ = joined;
    manager_ = manager;
    chat_ = chat;
  }
  // Returns a copy made under the lock, so the caller can go through it while further requests are
  // being noted. It covers every page opened in the test, not just the latest one.
  std::vector<int64_t> pagesAsked() {
    std::lock_guard lock(mutex_);
    return pagesAsked_;
  }

 private:
  // Called by handlers that already hold `mutex_`. It must not lock by itself, because a
  // `std::mutex` cannot be taken twice by one thread.
  Json rights() const { return sectionTestRights(manager_, chat_); }
  static FakeService::Answer answer(const Json& json) {
    FakeService::Answer a;
    a.body = json.dump();
    a.contentType = "application/json";
    return a;
  }

  // Guards all the fields below: the handlers read them while answering and the test changes them
  // in between.
  std::mutex mutex_;
  std::vector<Json> listed_;
  std::vector<Json> pinnedOnly_;
  std::set<std::string> pinned_;
  std::set<int64_t> failPages_;
  std::vector<int64_t> pagesAsked_;
  // By default the user is a member who may pin and delete but has no chat or notice rights, so
  // the page's menu has its two basic entries.
  bool joined_ = true;
  bool manager_ = true;
  bool chat_ = false;
};

// The ids in list order, so one comparison checks both which topics are there and where they
// stand.
std::vector<std::string> sectionIds(const std::vector<std::shared_ptr<TopicInfo>>& topics) {
  std::vector<std::string> ids;
  for (const auto& topic : topics) ids.push_back(topic->ID);
  return ids;
}

class EnterSectionViewControllerTest : public ::testing::Test {
 protected:
  // The sign-in comes before the group store is opened, and the tables are made once the store
  // exists. `install` makes the page available to `ScreenMakers`, which `open` relies on.
  void SetUp() override {
    StoreTestHome::signIn("me", "");
    GroupSqlite store;
    ASSERT_TRUE(store.createGroupSqlite());
    store.createGroupTables();
    EnterSectionViewController::install();
    RecordingScreenStub::clearRecords();
  }
  // Undoes what outlives the test object: the page's registered maker and the shared app state.
  // Without this the next test would start with this one's registration and state.
  void TearDown() override {
    ScreenMakers::removeMaker(ScreenMakers::kEnterSection);
    AppState::shared().resetState();
  }
  // Makes the page from JSON arguments, the way other screens reach it. Tests that need a ready
  // `GroupInfo` build the page themselves and call `show` instead.
  std::shared_ptr<EnterSectionViewController> open(const Json& arguments = Json{{"groupId", "g1"}}) {
    auto page = std::dynamic_pointer_cast<EnterSectionViewController>(
        ScreenMakers::make(ScreenMakers::kEnterSection, arguments));
    EXPECT_TRUE(page);
    show(page);
    return page;
  }
  // Puts the page above an empty controller in a new navigation stack and waits for its first
  // load. Each call replaces `nav`, so `topScreen` speaks of the page shown last.
  void show(const std::shared_ptr<EnterSectionViewController>& page) {
    nav = std::make_shared<UINavigationController>();
    nav->pushViewController(std::make_shared<UIViewController>(), false);
    ui.window().setRootViewController(nav);
    nav->pushViewController(page, false);
    settle(*page);
  }
  // Runs the main loop until the page has no load left, then moves the UI on a little so that the
  // rows reflect the result. It follows only the loads that `isBusy` knows of; requests a row
  // makes on its own need a separate wait.
  void settle(EnterSectionViewController& page) {
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !page.isBusy(); }, 30));
    ui.advance(0.1);
  }
  // Calls the refresh callback directly instead of dragging the table, so the result does not
  // depend on row heights or scroll position. When the page decides to ask for nothing, it returns
  // almost at once.
  void pullUp(EnterSectionViewController& page) {
    page.DidPullUpTriggerRefreshInTableView(page.table().tableView());
    settle(page);
  }
  std::string hint(EnterSectionViewController& page) { return page.hintBox().message(); }
  std::string topScreen() { return ScreenMakers::nameOf(*nav->topViewController()); }
  // The delete question answered with "删除".
  void confirmDelete() {
    // The request goes out only after this answer, so callers settle the page afterwards, not
    // before. A failed ASSERT leaves just this helper; the test itself goes on.
    UIAlertView* alert = UIAlertView::visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), TopicActions::kDeleteQuestion);
    alert->tapButtonAtIndex(alert->firstOtherButtonIndex());
    ui.advance(0.5);
  }

  // The members are built in this order and destroyed in reverse. The settings need the running
  // service's address, and the group registers its handlers with that service, so `service` has to
  // come before both.
  StoreTestHome home_;
  UIDriver ui;
  FakeService service;
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl()), {"images"}};
  SectionTestGroup group{service};
  std::shared_ptr<UINavigationController> nav;
};

}  // namespace

// Paging: the count decides the next page, a re-asked page drops what is already
// shown, a failed page is asked again.
TEST_F(EnterSectionViewControllerTest, PagesTwentyAtATimeAndMergesAReaskedPage) {
  struct Case {
    const char* name;
    // How many topics the service has in all, against `shown`, the rows expected after the first
    // load plus `pullUps` further pages.
    int topics;
    int pullUps;
    size_t shown;
    bool pullUpOn;
  };
  // With 45 topics the first load and one pull-up show 40 of 45, and the second pull-up brings the
  // last 5. With 35 topics a single pull-up is enough: 20 and then 15.
  const Case cases[] = {
      {"35 topics: 20, then 15", 35, 1, 35, false},
      {"45 topics, two pages", 45, 1, 40, true},
      {"45 topics, three pages", 45, 2, 45, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    group.setTopicCount(c.topics);
    auto page = open();
    EXPECT_EQ(page->lists().topicList().size(), 20u);
    for (int i = 0; i < c.pullUps; ++i) pullUp(*page);
    EXPECT_EQ(page->lists().topicList().size(), c.shown);
    // Despite its name the value is the number of topics the service reports, here 35 or 45, not a
    // number of pages.
    EXPECT_EQ(page->lists().totalResultPages(), c.topics);
    // The table keeps a footer whether or not more topics remain.
    EXPECT_EQ(page->table().tableView().tableFooterView() == nullptr, false);
  }

  // 35: pulled past the end, the end footer and no request.
  group.setTopicCount(35);
  auto page = open();
  pullUp(*page);
  // The record runs across all the pages opened above, so only the difference between before and
  // after says anything.
  const size_t asked = group.pagesAsked().size();
  pullUp(*page);
  EXPECT_EQ(group.pagesAsked().size(), asked) << "the count equals the total: no request";
  UITableView& table = page->table().tableView();
  // Dragged a little past the last row (the bounce that the offset's clamp does not allow).
  CGRect past = table.bounds();
  // Scrolled to the very end, the offset equals the content height minus the visible height. With
  // a content of 900 and a height of 500 that is 400, and the test goes to 410.
  past.origin.y = table.contentSize().height - past.size.height + 10;
  table.setBounds(past);
  EXPECT_TRUE(page->DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(table))
      << table.bounds().size.height << " " << table.contentSize().height << " " << table.contentOffset().y;
  // Compares addresses: the table must carry the page's own end footer, not merely some footer.
  EXPECT_EQ(table.tableFooterView().get(), &page->endFooter());
  EXPECT_NE(ui.findView(EnterSectionViewController::kEndText), nullptr);
}

// The authors' petal badges come with the list: one statistics request for the listed
// authors, and the rows of an author with counts show them.
TEST_F(EnterSectionViewControllerTest, TheAuthorsPetalBadgesComeWithTheList) {
  // Only u1 gets counts. The request will name three authors, and the other two must be left
  // without a badge.
  service.onJson("/apis/user/getUsersTong",
                 {{"result", 1},
                  {"data", {{"list", Json::array({{{"uid", "u1"},
                                                   {"count", {{"pv", 41}, {"friendsCount", 3}, {"myStarCount", 2}}}}})}}}});
  group.setTopicCount(3);
  auto page = open();
  // The counts come by a request of their own after the list, so the test waits for the record to
  // be filled instead of trusting that the page has settled.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return page->lists().topicList()[0]->petalInfo != nullptr; }, 30));
  ui.advance(0.1);
  const std::string uids = service.lastRequest("/apis/user/getUsersTong").formValue("uids");
  // Three topics have the authors u1, u2 and u0 in that order, and one request has to name them
  // all. The order of the ids within it is left open.
  for (const char* author : {"u0", "u1", "u2"}) EXPECT_NE(uids.find(author), std::string::npos) << author;
  const auto& topics = page->lists().topicList();
  ASSERT_EQ(topics.size(), 3u);
  EXPECT_EQ(topics[0]->createrID, "u1");
  EXPECT_FALSE(topics[2]->petalInfo) << "u0 has no counts";
  // Section 0 holds the pinned topics and section 1 the ordinary list, so row 0 of section 1 is
  // the first listed topic even when nothing is pinned.
  auto* row = dynamic_cast<SectionTopicCell*>(
      page->table().tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1)));
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->psView().isHidden());

  // The badge opens the author's pop-up, tagged for the tab bar's cover.
  ui.tap(row->psView());
  ui.advance(0.5);
  // The pop-up is looked up by its tag, so the tag must not be 0, which is what views have by
  // default.
  ASSERT_NE(page->rows().prViewTag(), 0);
  EXPECT_FALSE(ui.findViewsByTag(page->rows().prViewTag()).empty());
}

// A topic opened from its row takes the rights the list came with to its page (the
// page's pin, edit and delete go by them).
TEST_F(EnterSectionViewControllerTest, ATopicOpensWithTheListsRights) {
  // The fake's default user is a manager, so the list arrives with both the pin and the delete
  // right set to 1.
  group.setTopicCount(1);
  auto page = open();
  ASSERT_EQ(page->lists().topicList().size(), 1u);
  ASSERT_TRUE(page->lists().topicList()[0]->userAuthority);
  auto* row = dynamic_cast<SectionTopicCell*>(
      page->table().tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1)));
  ASSERT_NE(row, nullptr);
  ui.tap(row->contentLab());
  ui.advance(0.5);
  ASSERT_EQ(topScreen(), TopicReplyListRequest::kScreen);
  const Json arguments = ScreenMakers::argumentsOf(*nav->topViewController());
  EXPECT_EQ(arguments.value("topicId", ""), "t1");
  // The fallback is false, so an argument that was not passed at all fails the check just like a
  // refused right.
  EXPECT_EQ(arguments.value("canOperateTopicTopState", false), true);
  EXPECT_EQ(arguments.value("userAuthority", false), true);
}

// A row's "加好友": the request for its author, then the row shows a friend.
TEST_F(EnterSectionViewControllerTest, ARowsAuthorIsAddedAsAFriend) {
  // The friend list holds the number 502 while topics name their authors by strings such as "502".
  // The page has to match the two to tell the friend from the stranger.
  service.onJson(GroupAPI::kFriendIds, {{"result", 1}, {"msg", Json::array({502})}});
  service.onJson("/apis/friend/needValidate", {{"result", 1}, {"msg", "已添加为好友"}});
  Json stranger = sectionTestTopic(1), known = sectionTestTopic(2);
  stranger["createrId"] = "501";
  known["createrId"] = "502";
  group.setTopics({stranger, known});
  auto page = open();
  // `friendState` is 0 for a stranger and 1 for a friend. The add button can be checked only after
  // the friend list has been answered and the state is known.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return page->lists().topicList()[0]->friendState == 0; }, 30));
  ui.advance(0.1);
  auto* row = dynamic_cast<SectionTopicCell*>(
      page->table().tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1)));
  ASSERT_NE(row, nullptr);
  ASSERT_FALSE(row->addFriendBtn().isHidden());
  ui.tap(row->addFriendBtn());
  // The request is the row's own, outside the page's loads: wait for its answer on the row.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return page->lists().topicList()[0]->friendState == 1; }, 30));
  settle(*page);
  // The request must carry the author's id, 501, and not the topic's id, t1.
  EXPECT_EQ(service.lastRequest("/apis/friend/needValidate").queryValue("friendid"), "501");
  EXPECT_EQ(hint(*page), "已添加为好友");
  EXPECT_EQ(page->lists().topicList()[0]->friendState, 1);
  // The same cell object is checked again, so the button has to vanish from the row in place,
  // without the page being reopened.
  EXPECT_TRUE(row->addFriendBtn().isHidden());
}

TEST_F(EnterSectionViewControllerTest, ADeletionElsewhereReasksTheLastPageAndAFailedPageIsAskedAgain) {
  // The first load and one pull-up give pages 1 and 2, that is t1 to t40 out of 45.
  group.setTopicCount(45);
  auto page = open();
  pullUp(*page);
  ASSERT_EQ(page->lists().topicList().size(), 40u);
  // Topic 5 is deleted elsewhere: the page hears of it and the service lists 44.
  group.removeTopic("t5");
  // The notification names the topic by id only. The page drops the row from its own list, 40 to
  // 39, and asks the service again only with the next pull-up.
  NSNotificationCenter::defaultCenter().postNotification(
      NSNotification{EnterSectionViewController::kCancelTopicFinished, nullptr, Json{{"topicID", "t5"}}});
  ASSERT_EQ(page->lists().topicList().size(), 39u);
  pullUp(*page);
  EXPECT_EQ(group.pagesAsked().back(), 2) << "39 is no multiple of 20: page 2 again";
  // Without t5 the service's page 2 runs from t22 to t41. The rows t22 to t40 are already shown,
  // so they are taken out and put back with t41 behind them: 39 - 19 + 20 = 40.
  const auto ids = sectionIds(page->lists().topicList());
  EXPECT_EQ(ids.size(), 40u);
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size()) << "no topic twice";
  EXPECT_EQ(ids[3], "t4") << "page 1's topics stay in their places";
  EXPECT_EQ(ids[19], "t21") << "the re-sent topics move to the end";
  EXPECT_EQ(ids.back(), "t41") << "page 2 now reaches topic 41";

  // 40 rows are two full pages, so page 3 is next. Its failure adds no rows, the count stays at
  // 40, and the next pull-up therefore works out page 3 again.
  group.failPage(3, true);
  pullUp(*page);
  EXPECT_EQ(group.pagesAsked().back(), 3);
  EXPECT_EQ(page->lists().topicList().size(), 40u) << "the rows stay";
  EXPECT_EQ(hint(*page), EnterSectionViewController::kFailedText);
  group.failPage(3, false);
  pullUp(*page);
  EXPECT_EQ(group.pagesAsked().back(), 3) << "the failed page is asked again";
  // Page 3 of the 44 topics holds the last four, t42 to t45.
  EXPECT_EQ(page->lists().topicList().size(), 44u);
}

TEST_F(EnterSectionViewControllerTest, OpeningWithARecordEmptyGroupAndFailure) {
  // A record at hand: no group request, the title at once.
  auto record = std::make_shared<GroupInfo>();
  record->groupId = "g1";
  record->groupName = "带来的小组";
  record->hasJoin = true;
  // Built by hand because the record has to be set before the page is shown; `open` would pass
  // only the group's id and make the page fetch the group.
  auto page = std::make_shared<EnterSectionViewController>();
  page->setGroupInfo(record);
  show(page);
  // This works as an absolute count because no other page has been opened in this test yet. The
  // pages opened further down do ask for the group.
  EXPECT_EQ(service.requestCount(GroupAPI::kGetCircle), 0u);
  EXPECT_EQ(page->lists().topicList().size(), 20u);
  EXPECT_FALSE(page->search().searchStrip().isHidden());

  // No topics: the prompt, no search strip.
  group.setTopicCount(0);
  auto empty = open();
  EXPECT_FALSE(empty->promptView().isHidden());
  EXPECT_EQ(empty->promptView().promptLab().text(), EnterSectionViewController::kEmptyText);
  // With nothing to search in, the strip is hidden, unlike on the filled page above.
  EXPECT_TRUE(empty->search().searchStrip().isHidden());

  // The list fails: its text, nothing listed.
  group.setTopicCount(3);
  // Page 1 is what a first load asks for, so the new page gets its group but no topics.
  group.failPage(1, true);
  auto failed = open();
  EXPECT_EQ(hint(*failed), EnterSectionViewController::kFailedText);
  EXPECT_TRUE(failed->lists().topicList().empty());
  // Lifted before the next part, where the reload has to list three topics from page 1.
  group.failPage(1, false);

  // The group fails: the service's text and the reload view, which loads again.
  service.onJson(GroupAPI::kGetCircle, {{"result", 0}, {"errorMsg", "小组不存在"}});
  // The group is asked for first. When that is refused, the page shows the service's own text
  // rather than the general failure text.
  auto missing = open();
  EXPECT_EQ(hint(*missing), "小组不存在");
  EXPECT_FALSE(missing->reloadView().isHidden());
  EXPECT_EQ(missing->reloadView().noticeLabel().text(), EnterSectionViewController::kReloadText);
  // From here this fixed reply answers for the group in place of the fake's handler. It carries no
  // rights at all, and the page must still load its topics.
  service.onJson(GroupAPI::kGetCircle, {{"result", 1}, {"data", {{"id", "g1"}, {"name", "测试小组"}, {"status_join", 1}}}});
  ui.tap(missing->reloadView());
  settle(*missing);
  EXPECT_EQ(missing->lists().topicList().size(), 3u);
  EXPECT_TRUE(missing->reloadView().isHidden());
}

// A list reply that is no JSON, or that comes without its list, is a failure: the rows stay.
TEST_F(EnterSectionViewControllerTest, AListReplyWithoutItsListKeepsTheRows) {
  // 25 topics leave 5 for a second page, so the pull-up below really has something to ask for and
  // does not stop at the end of the list.
  group.setTopicCount(25);
  auto page = open();
  ASSERT_EQ(page->lists().topicList().size(), 20u);
  struct Case {
    const char* name;
    // Picks how the answer is sent; when it is false, `reply` is not used and HTML text goes out
    // instead.
    bool json;
    Json reply;
  };
  // Both JSON replies claim success and give a count, so only the list itself can reveal the
  // failure. In the last one the inner braces build an object with the key "id", not an array.
  const Case cases[] = {
      {"no JSON", false, Json()},
      {"no list", true, Json{{"result", 1}, {"data", {{"allCount", 25}}}}},
      {"a list that is no list", true, Json{{"result", 1}, {"data", {{"allCount", 25}, {"list", {{"id", "t1"}}}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.json) service.onJson(GroupAPI::kGetTopicList, c.reply);
    else service.onText(GroupAPI::kGetTopicList, "<html>busy</html>");
    // Pulling down asks for page 1 again, which would normally replace the rows. They may be
    // dropped only once a usable list has arrived.
    page->DidPullDownTriggerRefreshInTableView(page->table().tableView());
    settle(*page);
    EXPECT_EQ(page->lists().topicList().size(), 20u) << "pulled down";
    pullUp(*page);
    EXPECT_EQ(page->lists().topicList().size(), 20u) << "pulled up";
    EXPECT_EQ(hint(*page), EnterSectionViewController::kFailedText);
    // A failed load must not pass for an empty group, so the "no topics" prompt stays hidden.
    EXPECT_TRUE(page->promptView().isHidden());
  }
}

// Rows: a pinned topic in both sections, pinning and unpinning, deleting, praise.
TEST_F(EnterSectionViewControllerTest, PinnedTopicsShowInBothSectionsAndMoveWithPinning) {
  group.setTopicCount(5);
  // The topic is pinned at the service before the page opens, so it arrives in both answers: as
  // the only pinned topic and as the second of the five listed ones.
  group.pin("t2");
  auto page = open();
  ASSERT_EQ(sectionIds(page->lists().topTopicList()), std::vector<std::string>{"t2"});
  EXPECT_EQ(page->lists().topicList().size(), 5u) << "the pinned topic stays listed";

  // Pinning t4: "置顶成功！" and a copy at the head of the pinned section.
  service.onJson(GroupAPI::kTopicTopSet, {{"result", 1}});
  // Row 3 of section 1 is t4. The cell's callback is called directly, without opening the row's
  // menu.
  page->rows().setTopicTopState(true, NSIndexPath::indexPathForRow(3, 1));
  settle(*page);
  EXPECT_EQ(hint(*page), TopicActions::kPinnedText);
  EXPECT_EQ(sectionIds(page->lists().topTopicList()), (std::vector<std::string>{"t4", "t2"}));
  // The two sections hold separate records, so the pin flag of the listed one has to be set on its
  // own, as the next check shows.
  EXPECT_NE(page->lists().topTopicList()[0], page->lists().topicList()[3]) << "a copy";
  EXPECT_TRUE(page->lists().topicList()[3]->top);

  // Unpinning it from its pinned row: "取消置顶成功！" and the copy goes.
  service.onJson(GroupAPI::kTopicTopCancel, {{"result", 1}});
  // Row 0 of section 0 is the copy of t4 made above. Unpinning starts from that copy but must also
  // clear the flag on the listed record.
  page->rows().TopTopicCellLabelSetTopicTopState(false, NSIndexPath::indexPathForRow(0, 0));
  settle(*page);
  EXPECT_EQ(hint(*page), TopicActions::kUnpinnedText);
  EXPECT_EQ(sectionIds(page->lists().topTopicList()), std::vector<std::string>{"t2"});
  EXPECT_FALSE(page->lists().topicList()[3]->top);

  // A refused pin shows the service's text.
  service.onJson(GroupAPI::kTopicTopSet, {{"result", 0}, {"errorMsg", "只有管理员可以置顶"}});
  // Row 0 of section 1 is t1. The fixed reply set just before refuses the pin.
  page->rows().setTopicTopState(true, NSIndexPath::indexPathForRow(0, 1));
  settle(*page);
  EXPECT_EQ(hint(*page), "只有管理员可以置顶");

  // Deleting the pinned topic removes both rows.
  service.onJson(GroupAPI::kDeleteTopic, {{"result", 1}});
  // After the unpinning, the first pinned row is t2 again.
  page->rows().TopTopicCellLabelDeleteTopicWithIndexPath(NSIndexPath::indexPathForRow(0, 0));
  confirmDelete();
  settle(*page);
  EXPECT_EQ(hint(*page), TopicActions::kDeletedText);
  EXPECT_TRUE(page->lists().topTopicList().empty());
  // The fake still lists t2, so a reload would bring it back. Its absence shows that the page
  // takes the topic out of its own two lists by id.
  EXPECT_EQ(sectionIds(page->lists().topicList()), (std::vector<std::string>{"t1", "t3", "t4", "t5"}));

  // This refusal comes without a text, so the page has to fall back on its own failure message and
  // keep the row.
  service.onJson(GroupAPI::kDeleteTopic, {{"result", 0}});
  page->rows().sectionCellLabelDeleteTopicWithIndexPath(NSIndexPath::indexPathForRow(0, 1));
  confirmDelete();
  settle(*page);
  EXPECT_EQ(hint(*page), TopicActions::kDeleteFailedText);
  EXPECT_EQ(page->lists().topicList().size(), 4u);
}

TEST_F(EnterSectionViewControllerTest, ASecondPraiseWhileOneRunsDoesNothing) {
  group.setTopicCount(3);
  auto page = open();
  FakeService::Answer slow;
  // The answer is held back, so the first praise is still running when the second one comes in.
  slow.stall = true;
  service.on(GroupAPI::kAddPraise, slow);
  const auto topic = page->lists().topicList()[1];
  page->rows().pariseButtionAction(topic);
  page->rows().pariseButtionAction(topic);
  // Waits for the first request to arrive, then gives the loop more time, so that a wrongly sent
  // second request would have been counted before the check.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return service.requestCount(GroupAPI::kAddPraise) == 1; }, 30));
  ui.advance(0.5);
  EXPECT_EQ(service.requestCount(GroupAPI::kAddPraise), 1u);
  // The praised topic is the second one listed, so the page has to remember row 1 of section 1.
  EXPECT_EQ(page->lists().selectedIndexPath(), NSIndexPath::indexPathForRow(1, 1));
}

TEST_F(EnterSectionViewControllerTest, JoiningTheGroup) {
  group.setTopicCount(2);
  group.setMember(false, false, false);
  auto page = open();
  // One button serves both purposes: it joins the group for an outsider and opens the composer for
  // a member.
  ASSERT_FALSE(page->joining().publishButton().isHidden()) << "the join button";
  bool heard = false;
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      EnterSectionViewController::kAddGroupFinished, nullptr, [&](const NSNotification&) { heard = true; });

  struct Case {
    const char* name;
    // An empty value stands for a failed request, sent as a 503 with plain text; otherwise the
    // JSON is sent as a normal answer.
    std::optional<Json> reply;
    std::string shown;
    bool joined;
  };
  // All three cases run on the same page, so the accepted one has to come last: after it the
  // button no longer joins. `heard` also stays false only as long as nothing has succeeded.
  const Case cases[] = {
      {"no answer", std::nullopt, EnterSectionViewController::kFailedText, false},
      {"refused", Json{{"result", 0}, {"errorMsg", "小组已满"}}, "小组已满", false},
      {"accepted", Json{{"result", 1}, {"msg", "加入成功"}}, "加入成功", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.reply) service.onJson(GroupAPI::kJoinCircle, *c.reply);
    else service.onText(GroupAPI::kJoinCircle, "busy", 503);
    // Counted anew for each case, since the page's first load has already asked for the list.
    const size_t lists = service.requestCount(GroupAPI::kGetTopicList);
    // Set before the tap, so that the reload following the accepted request already finds the user
    // a member.
    if (c.joined) group.setMember(true, false, false);
    ui.tap(page->joining().publishButton());
    settle(*page);
    EXPECT_EQ(hint(*page), c.shown);
    EXPECT_EQ(page->groupInfo()->hasJoin, c.joined);
    EXPECT_EQ(heard, c.joined);
    EXPECT_EQ(service.requestCount(GroupAPI::kGetTopicList) > lists, c.joined) << "a reload after joining";
  }
  // The observer writes to a local variable of this test and therefore has to be removed before
  // the test ends.
  NSNotificationCenter::defaultCenter().removeObserver(token);

  // A member's compose button opens the composer; a published topic reloads the page.
  ui.tap(page->joining().publishButton());
  ui.advance(0.5);
  EXPECT_EQ(topScreen(), CreateTopicRequest::kScreen);
  EXPECT_EQ(ScreenMakers::argumentsOf(*nav->topViewController())["groupId"], "g1");
  // Back to the group page, so that the notification reaches it as the screen in view, as after
  // publishing.
  nav->popViewControllerAnimated(false);
  const size_t lists = service.requestCount(GroupAPI::kGetTopicList);
  NSNotificationCenter::defaultCenter().postNotificationName(EnterSectionViewController::kPublishTopicFinished);
  settle(*page);
  EXPECT_GT(service.requestCount(GroupAPI::kGetTopicList), lists);
}

TEST_F(EnterSectionViewControllerTest, TheMenuFollowsTheRightsAndReportsTags) {
  group.setTopicCount(1);
  auto page = open();
  ASSERT_TRUE(page->menu().menuButton().isEnabled());
  ui.tap(page->menu().menuButton());
  ui.advance(0.5);
  ASSERT_NE(page->menu().popMenu(), nullptr);
  // The exact list is compared, so an entry offered without its right fails the test just like a
  // missing one, and so does a changed order.
  EXPECT_EQ(page->menu().popMenu()->menuTitleArray(),
            (std::vector<std::string>{SectionPageMenu::kDetailsEntry,
                                      SectionPageMenu::kSettingsEntry}));
  ui.tap(*ui.findView(SectionPageMenu::kSettingsEntry));
  ui.advance(0.5);
  EXPECT_EQ(topScreen(), GroupInfoOptionViewController::kScreen);
  nav->popViewControllerAnimated(false);
  ui.advance(0.5);
  // The first menu has done its work, so a new one is opened directly, without the button.
  page->menu().showInfoView();
  ui.advance(0.5);
  ui.tap(*ui.findView(SectionPageMenu::kDetailsEntry));
  ui.advance(0.5);
  EXPECT_EQ(topScreen(), GroupDetailInfoViewController::kScreen);
  nav->popViewControllerAnimated(false);

  // With chat and notice rights the two come first; the notice goes to the page's own group.
  group.setMember(true, true, true);
  // The open page keeps its old rights, so the changed ones are tried on a newly opened page.
  auto rich = open();
  rich->menu().showInfoView();
  ui.advance(0.5);
  EXPECT_EQ(rich->menu().popMenu()->menuTitleArray(),
            (std::vector<std::string>{SectionPageMenu::kChatEntry, SectionPageMenu::kNoticeEntry,
                                      SectionPageMenu::kDetailsEntry,
                                      SectionPageMenu::kSettingsEntry}));
  ui.tap(*ui.findView(SectionPageMenu::kNoticeEntry));
  ui.advance(0.5);
  EXPECT_EQ(topScreen(), SectionPageMenu::kNoticeComposer);
  // The composer has to start with the group already entered as the first receiver, by id.
  EXPECT_EQ(ScreenMakers::argumentsOf(*nav->topViewController())["receivers"][0]["receiverId"], "g1");
}

// Opened with a record at hand, the page still creates the group chat for its own group
// (through the chat entries the program sets at start; here a stand-in that answers at
// once), sends the card waiting to be forwarded into it and opens it.
TEST_F(EnterSectionViewControllerTest, TheOneKeyGroupChatIsMadeForThePagesOwnGroup) {
  group.setTopicCount(1);
  std::vector<std::string> asked, carded;
  SectionGroupChat chat;
  // Calls back at once, before `create` returns, so the page must cope with an answer that comes
  // while it is still asking. The empty first value leads to the chat being opened; chat9 and 4
  // are the chat's id and its member count.
  chat.create = [&](const std::string& groupId, SectionGroupChat::Made made) {
    asked.push_back(groupId);
    made(std::nullopt, std::string("chat9"), 4);
  };
  chat.sendPendingCard = [&](const std::string& chatId) { carded.push_back(chatId); };
  SectionGroupChat::set(chat);
  auto record = std::make_shared<GroupInfo>();
  record->groupId = "g1";
  record->groupName = "带来的小组";
  record->hasJoin = true;
  // Deliberately different from the 4 the chat reports, so that the title shows which of the two
  // numbers was used.
  record->groupMemberCount = 3;
  auto page = std::make_shared<EnterSectionViewController>();
  page->setGroupInfo(record);
  show(page);
  // Hands the menu's tag to the callback with a newly made menu, so no menu has to be on screen
  // and no right to show the entry is needed.
  page->menu().qmpopMenuView(*QMPopMenuView::create(page->view()->sharedView()), SectionPageMenu::kGroupChatTag);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return topScreen() == SectionPageMenu::kChatScreen; }, 30));
  // The entries are shared by the whole program and these refer to local variables of the test, so
  // they are cleared once the chat screen is up.
  SectionGroupChat::set({});
  EXPECT_EQ(asked, std::vector<std::string>{"g1"});
  EXPECT_EQ(carded, std::vector<std::string>{"chat9"});
  const Json arguments = ScreenMakers::argumentsOf(*nav->topViewController());
  EXPECT_EQ(arguments["chatter"], "chat9");
  // The number in the title is the 4 from the chat's answer, not the 3 of the group record.
  EXPECT_EQ(arguments["chatTitle"], "群聊（4）");
}

// The pinned row.
TEST(TopTopicTableViewCellTest, TextSeparatorAndMenuByRights) {
  UIDriver ui;
  struct TextCase {
    const char* title;
    const char* text;
    int pictures;
    const char* shown;
  };
  // The title wins, then the body; the pictures text appears only when both are empty and there is
  // at least one picture. With nothing at all the row stays blank.
  const TextCase texts[] = {
      {"标题", "正文", 1, "标题"},
      {"", "正文", 1, "正文"},
      {"", "", 2, TopTopicTableViewCell::kPicturesOnly},
      {"", "", 0, ""},
  };
  for (const TextCase& c : texts) {
    auto cell = TopTopicTableViewCell::create(TopTopicTableViewCell::kReuseIdentifier);
    auto topic = std::make_shared<TopicInfo>();
    topic->title = c.title;
    topic->textContent = c.text;
    topic->imgData = std::make_shared<Json>(Json::array());
    for (int i = 0; i < c.pictures; ++i) topic->imgData->push_back(Json{{"litimg", "x"}});
    cell->setTopicInfo(topic);
    EXPECT_EQ(cell->contentLabel().text(), c.shown);
    // The same record again leaves the label alone.
    cell->contentLabel().setText("changed");
    cell->setTopicInfo(topic);
    EXPECT_EQ(cell->contentLabel().text(), "changed");
  }

  auto cell = TopTopicTableViewCell::create(TopTopicTableViewCell::kReuseIdentifier);
  cell->setFrame(CGRectMake(0, 0, 320, 44));
  // An empty flag text gives the default flag. Index 0 insets the separator by 10 on both sides,
  // 320 - 2 * 10 = 300, while index 1 below lets it run over the full width.
  cell->setFlagTitle("", 0, false);
  EXPECT_EQ(cell->flagLabel().text(), TopTopicTableViewCell::kDefaultFlag);
  EXPECT_EQ(cell->separator().frame().origin.x, 10);
  EXPECT_EQ(cell->separator().frame().size.width, 300);
  cell->setFlagTitle("", 1, false);
  EXPECT_EQ(cell->separator().frame().origin.x, 0);
  EXPECT_EQ(cell->separator().frame().size.width, 320);
  EXPECT_TRUE(cell->bottomView().isHidden());

  struct MenuCase {
    const char* name;
    bool hasRights;
    int64_t topSet, remove;
    bool pinned;
    QMEditMenuFlags expected;
  };
  // The flags stand in the order copying, deleting, pinning, unpinning. Pinning and unpinning
  // exclude each other: with the pin right, a pinned topic offers only the second and an unpinned
  // one only the first. Without the right neither appears, even on a pinned topic.
  const MenuCase menus[] = {
      {"pin but not delete, pinned: unpin only", true, 1, 0, true, {false, false, false, true}},
      {"pin and delete, not pinned", true, 1, 1, false, {false, true, true, false}},
      {"no pin right, pinned", true, 0, 1, true, {false, true, false, false}},
      {"no rights record", false, 1, 1, false, {}},
  };
  for (const MenuCase& c : menus) {
    SCOPED_TRACE(c.name);
    auto topic = std::make_shared<TopicInfo>();
    topic->title = c.name;
    topic->top = c.pinned;
    // A new `TopicInfo` already comes with a rights record to fill in. The other branch takes it
    // away, and the row must then offer nothing, although the case names both rights as 1.
    if (c.hasRights) {
      topic->userAuthority->operationAuth->topSet = c.topSet;
      topic->userAuthority->operationAuth->deleteTopic = c.remove;
    } else {
      topic->userAuthority = nullptr;
    }
    auto row = TopTopicTableViewCell::create(TopTopicTableViewCell::kReuseIdentifier);
    row->setFrame(CGRectMake(0, 0, 320, 44));
    row->setTopicInfo(topic);
    row->layoutIfNeeded();
    row->layoutSubviews();
    const QMEditMenuFlags& flags = row->menuSheet().flags();
    EXPECT_EQ(flags.top, c.expected.top);
    EXPECT_EQ(flags.cancelTop, c.expected.cancelTop);
    EXPECT_EQ(flags.deleting, c.expected.deleting);
    EXPECT_FALSE(flags.copying);
  }
}

// The topic search over the page.
class SearchTopicsViewTest : public EnterSectionViewControllerTest {
 protected:
  // The search view exists only after the button has been tapped. The page holds it, so the
  // reference must not be used after the page is gone.
  SearchTopicsView& openSearch(EnterSectionViewController& page) {
    ui.tap(page.search().searchButton());
    ui.advance(0.5);
    EXPECT_NE(page.search().searchView(), nullptr);
    return *page.search().searchView();
  }
  // Enters the words without the keyboard and submits them as the return key would. It expects a
  // search to run; blank words bring up an alert instead and are tested without this helper.
  void search(SearchTopicsView& view, const std::string& words) {
    view.searchField().setText(words);
    view.textFieldShouldReturn(view.searchField());
    waitSearch(view);
  }
  // The search keeps its own loading state, apart from the page's `isBusy`, so `settle` would not
  // wait for it.
  void waitSearch(SearchTopicsView& view) {
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !view.isLoading(); }, 30));
    ui.advance(0.5);
  }
  // The history can change later than the results arrive, so this waits for the exact words in the
  // exact order, newest first. It returns false when they never come.
  bool waitForWords(SearchTopicsView& view, const std::vector<std::string>& words) {
    return RunLoop::main().runUntil([&] { return view.recentWords() == words; }, 30);
  }
  // Gives an empty string for a missing label and for a hidden one alike, so an expected text has
  // to be really visible.
  std::string barHint(SearchTopicsView& view) {
    auto* label = dynamic_cast<UILabel*>(view.keywordBar().viewWithTag(ChannelBarView::kHintLabelTag));
    return label && !label->isHidden() ? label->text() : "";
  }
};

TEST_F(SearchTopicsViewTest, SearchesTheGroupKeepsItsHistoryAndPages) {
  group.setTopicCount(45);
  auto page = open();
  SearchTopicsView& view = openSearch(*page);
  EXPECT_FALSE(view.keywordArea().isHidden());
  EXPECT_EQ(barHint(view), SearchTopicsView::kNoRecordsText);

  // Blanks only: the alert and no request.
  const size_t lists = service.requestCount(GroupAPI::kGetTopicList);
  // The tab is there because trimming spaces alone would let it through as a search word.
  view.searchField().setText(" \t ");
  view.textFieldShouldReturn(view.searchField());
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), SearchTopicsView::kInvalidWordsText);
  UIAlertView::visibleAlert()->tapButtonAtIndex(0);
  ui.advance(0.5);
  EXPECT_EQ(service.requestCount(GroupAPI::kGetTopicList), lists);

  // "话题" matches all 45: 20, then 20, then 5, and the end footer.
  search(view, " 话题 ");
  // The blanks around the word are cut off before it is sent, and the history below holds the
  // trimmed form too.
  EXPECT_EQ(service.lastRequest(GroupAPI::kGetTopicList).queryValue("kw"), "话题");
  EXPECT_EQ(view.results().size(), 20u);
  // The results come in pages of 20 like the page's own list: 20, 40 and then 45.
  for (int i = 0; i < 2; ++i) {
    view.DidPullUpTriggerRefreshInTableView(view.resultTable().tableView());
    waitSearch(view);
  }
  EXPECT_EQ(view.results().size(), 45u);
  const size_t asked = service.requestCount(GroupAPI::kGetTopicList);
  view.DidPullUpTriggerRefreshInTableView(view.resultTable().tableView());
  EXPECT_EQ(service.requestCount(GroupAPI::kGetTopicList), asked) << "45 of 45: nothing more";
  UITableView& table = view.resultTable().tableView();
  CGRect past = table.bounds();
  past.origin.y = table.contentSize().height - past.size.height + 10;
  table.setBounds(past);
  EXPECT_TRUE(view.DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(table));
  ASSERT_NE(view.endFooter(), nullptr);
  EXPECT_EQ(table.tableFooterView().get(), view.endFooter());

  // A second word, then the first again: it moves to the front.
  search(view, "话题4");
  // Repeating a word must move its entry, not add a second one, so the list keeps two words
  // throughout.
  ASSERT_TRUE(waitForWords(view, {"话题4", "话题"}));
  search(view, "话题");
  ASSERT_TRUE(waitForWords(view, {"话题", "话题4"}));

  // No match.
  search(view, "没有的词");
  EXPECT_TRUE(view.results().empty());
  EXPECT_EQ(view.hintBox().message(), SearchTopicsView::kNoMatchText);

  // Clearing the history: editing brings the words back.
  ui.tap(view.searchField());
  ui.advance(1);
  ASSERT_FALSE(view.keywordArea().isHidden());
  ui.tap(view.trashButton());
  EXPECT_TRUE(view.recentWords().empty());
  EXPECT_EQ(barHint(view), SearchTopicsView::kNoRecordsText);

  // Back to the page, which takes touches again.
  ui.tap(view.backButton());
  ui.advance(1);
  EXPECT_EQ(view.superview(), nullptr);
  // The page beneath takes no touches while the search lies over it, so closing the search has to
  // switch them on again.
  EXPECT_TRUE(page->table().isUserInteractionEnabled());
}

TEST_F(SearchTopicsViewTest, ReaskedPartialPageKeepsOneRowPerTopic) {
  group.setTopicCount(45);
  auto page = open();
  SearchTopicsView& view = openSearch(*page);
  search(view, "话题");
  view.DidPullUpTriggerRefreshInTableView(view.resultTable().tableView());
  waitSearch(view);
  ASSERT_EQ(view.results().size(), 40u);
  // One result is deleted elsewhere: 39 is no multiple of 20, so page 2 is asked again.
  group.removeTopic("t5");
  NSNotificationCenter::defaultCenter().postNotification(
      NSNotification{EnterSectionViewController::kCancelTopicFinished, nullptr, Json{{"topicID", "t5"}}});
  // The search view hears the same notification as the page and drops the topic from its own
  // results.
  ASSERT_EQ(view.results().size(), 39u);
  view.DidPullUpTriggerRefreshInTableView(view.resultTable().tableView());
  waitSearch(view);
  EXPECT_EQ(service.lastRequest(GroupAPI::kGetTopicList).queryValue("page"), "2");
  // Page 2 now brings t22 to t41, of which only t41 is new. 39 rows and one more make 40.
  const auto ids = sectionIds(view.results());
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size()) << "no topic twice";
  EXPECT_EQ(ids.size(), 40u);
}

TEST_F(SearchTopicsViewTest, EachScopeHasItsOwnHistoryAndRequest) {
  // The other two scopes do not go through the group's topic list, so each gets a fixed answer
  // with a single topic.
  const Json ownPage = {{"result", 1}, {"data", {{"allCount", 1}, {"list", Json::array({sectionTestTopic(1)})}}}};
  service.onJson(GroupAPI::kMyTopics, ownPage);
  service.onJson(GroupAPI::kUidTopicList, ownPage);
  // The view runs on a plain controller here, to show that it needs nothing from the group page
  // but the values set on it.
  auto root = std::make_shared<UIViewController>();
  ui.window().setRootViewController(root);
  auto groupRecord = std::make_shared<GroupInfo>();
  groupRecord->groupId = "g1";
  struct Case {
    int64_t scope;
    int64_t history;
    const char* path;
  };
  // The scope decides both where the words are remembered and which request is sent: 0 searches
  // the group, 1 the user's own topics and 2 those of another user.
  const Case cases[] = {{0, GroupSqlite::kGroupTopicSearch, GroupAPI::kGetTopicList},
                        {1, GroupSqlite::kMyTopicSearch, GroupAPI::kMyTopics},
                        {2, GroupSqlite::kOtherTopicSearch, GroupAPI::kUidTopicList}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scope);
    auto view = SearchTopicsView::create(root->view()->bounds());
    // Scope, group and user are set before the bar is shown, because the history to be loaded and
    // the request to be sent depend on them.
    view->setSearchType(c.scope);
    view->setGroupInfo(groupRecord);
    view->setUuId("u9");
    root->view()->addSubview(view);
    view->showSearchBar();
    EXPECT_EQ(view->historyType(), c.history);
    // The earlier rounds have stored their words by now, so a history shared between the scopes
    // would show up here as a leftover word.
    EXPECT_TRUE(view->recentWords().empty()) << "no word of another scope";
    const size_t before = service.requestCount(c.path);
    // Each scope searches for a different word, 话题1 to 话题3, so a word turning up in the wrong
    // history can be recognised.
    search(*view, "话题" + std::to_string(c.scope + 1));
    EXPECT_EQ(service.requestCount(c.path), before + 1);
    EXPECT_FALSE(view->results().empty());
    ASSERT_TRUE(waitForWords(*view, {"话题" + std::to_string(c.scope + 1)}));
    view->removeFromSuperview();
  }
}

// A finger on a result while a topic above it is deleted on its own page and the next
// page joins: lifted, it opens the topic it came down on, not the one that moved under it.
TEST_F(SearchTopicsViewTest, APressedResultOpensItsOwnTopicWhileTheResultsChange) {
  group.setTopicCount(45);
  auto page = open();
  SearchTopicsView& view = openSearch(*page);
  search(view, "话题");
  ASSERT_EQ(view.results().size(), 20u);
  UITableView& table = view.resultTable().tableView();
  table.layoutIfNeeded();
  // The results have only one section, so they stand in section 0, unlike the page's list with the
  // pinned topics above it.
  auto* row = dynamic_cast<SectionTopicCell*>(table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(view.results()[1]->ID, "t2");
  // The point is worked out once and used for lifting as well. The finger stays still while the
  // rows move beneath it.
  const CGPoint at = UIDriver::screenCenterOf(row->contentLab());
  const int finger = UITouchInjector::shared().touchDown(at);
  // Without t1 the second row, under the finger, is t3. The touch came down on t2, which is now
  // the first row.
  group.removeTopic("t1");
  NSNotificationCenter::defaultCenter().postNotification(
      NSNotification{EnterSectionViewController::kCancelTopicFinished, nullptr, Json{{"topicID", "t1"}}});
  ASSERT_EQ(sectionIds(view.results()).front(), "t2") << "the row above went";
  // 19 results are less than one page, so page 1 is asked again. It now runs from t2 to t21 and
  // brings the count back to 20, replacing rows while the finger is still down.
  view.DidPullUpTriggerRefreshInTableView(table);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !view.isLoading(); }, 30));
  ASSERT_EQ(view.results().size(), 20u) << "the page asked again fills the list";
  UITouchInjector::shared().touchUp(finger, at);
  ui.advance(0.5);
  ASSERT_EQ(topScreen(), TopicReplyListRequest::kScreen);
  EXPECT_EQ(ScreenMakers::argumentsOf(*nav->topViewController()).value("topicId", ""), "t2");
}

// A resource group's page: the sheet instead of the menu, and its way back.
TEST_F(EnterSectionViewControllerTest, AResourceGroupsSheetLeadsBackToItsResource) {
  group.setTopicCount(1);
  struct Case {
    // The kind of resource the group belongs to; together with `sinfo`, a JSON text, it decides
    // the way back.
    int64_t stype;
    const char* sinfo;
    const char* entry;
    const char* screen;
    const char* key;
    const char* value;
  };
  // A book is opened by its id, which goes from `bookuid` to the argument `bookRzid`. The other
  // two kinds open the web page named by `url`, passed on as `link`.
  const Case cases[] = {
      {2, R"({"bookuid":"rz-7"})", "返回图书", "BookDetailCon", "bookRzid", "rz-7"},
      {3, R"({"title":"专题","url":"http://127.0.0.1:9/topic","showClientToolbar":2})", "返回专题",
       "WebAppViewController", "link", "http://127.0.0.1:9/topic"},
      {4, R"({"title":"期刊","url":"http://127.0.0.1:9/journal","showClientToolbar":2})", "返回期刊",
       "WebAppViewController", "link", "http://127.0.0.1:9/journal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    auto record = std::make_shared<GroupInfo>();
    record->groupId = "g1";
    record->hasJoin = true;
    record->stype = c.stype;
    record->sinfo = c.sinfo;
    auto page = std::make_shared<EnterSectionViewController>();
    page->setGroupInfo(record);
    show(page);
    // The sheet button takes the place of the menu button, so the two are never shown together for
    // such a group.
    EXPECT_TRUE(page->menu().menuButton().isHidden());
    ASSERT_FALSE(page->menu().sheetButton().isHidden());
    ui.tap(page->menu().sheetButton());
    ui.advance(0.3);
    ASSERT_FALSE(page->menu().sheet().isHidden());
    ASSERT_NE(ui.findView(c.entry), nullptr);
    EXPECT_NE(ui.findView(SectionPageMenu::kGroupInfoEntry), nullptr);
    ui.tap(*ui.findView(c.entry));
    ui.advance(0.5);
    // Choosing an entry also closes the sheet, so that it is not still open when the user comes
    // back to the page.
    EXPECT_TRUE(page->menu().sheet().isHidden());
    EXPECT_EQ(topScreen(), c.screen);
    EXPECT_EQ(ScreenMakers::argumentsOf(*nav->topViewController())[c.key], c.value);
  }

  // "小组信息" opens the menu; a board's page shows neither button.
  auto record = std::make_shared<GroupInfo>();
  record->groupId = "g1";
  record->stype = 2;
  auto page = std::make_shared<EnterSectionViewController>();
  page->setGroupInfo(record);
  show(page);
  // Called directly on a page just shown, where the sheet is still hidden, so the toggle opens it.
  page->menu().showOrhideSheet();
  ui.tap(*ui.findView(SectionPageMenu::kGroupInfoEntry));
  ui.advance(0.5);
  ASSERT_NE(page->menu().popMenu(), nullptr);
  EXPECT_NE(ui.findView(SectionPageMenu::kSettingsEntry), nullptr);
  // A board is opened by its board id and has no `groupId` among its arguments.
  auto board = open(Json{{"groupbbsid", "bbs-1"}, {"isFrombbsid", true}});
  EXPECT_TRUE(board->menu().menuButton().isHidden());
  EXPECT_TRUE(board->menu().sheetButton().isHidden());
}

// A row's forwarded item opens what it names: a note's page, a notice's page (a
// topic discussion under its own title).
TEST_F(EnterSectionViewControllerTest, ARowsForwardedItemOpensWhatItNames) {
  struct Case {
    int64_t type;
    Json payload;
    const char* screen;
    // The argument to look up on the opened screen and the value expected there.
    const char* key;
    const char* value;
  };
  // The notice tagged `topicDiscuss` must open under the title "主题讨论", not under the "读书会通知" of
  // its payload.
  const Case cases[] = {
      {TransmitAttachment::kNote, {{"cid", "n-7"}, {"creatorId", "u9"}, {"title", "读书笔记"}, {"noteBookName", "摘抄"}},
       NoteReplyRequest::kScreen, "noteCid", "n-7"},
      {TransmitAttachment::kNotice, {{"id", "nt-3"}, {"title", "读书会通知"}, {"tag", "topicDiscuss"}},
       NoticeReplyListRequest::kScreen, "toolbarTitle", "主题讨论"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    Json topic = sectionTestTopic(1);
    // The forwarded item travels as an attachment of the topic in the service's answer, so the
    // test also covers reading it from the list.
    topic["attachment"] = Json::array({TransmitAttachment::record(c.type, c.payload)});
    group.setTopics({topic});
    auto page = open();
    auto* row = dynamic_cast<SectionTopicCell*>(
        page->table().tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1)));
    ASSERT_NE(row, nullptr);
    // The tap has to land on the forwarded item inside the row, since a tap on the row's own text
    // opens the topic instead.
    ui.tap(row->transmitView().contentLabel());
    ui.advance(0.5);
    EXPECT_EQ(topScreen(), c.screen);
    EXPECT_EQ(ScreenMakers::argumentsOf(*nav->topViewController())[c.key], c.value);
  }
}

// The library search's book lookup sends each value as one query component.
TEST(EnterSectionBookLookupTest, EveryValueIsOneComponent) {
  EXPECT_EQ(SectionPageMenu::bookLookupUrl("opac.test", "10086", "2001", "abc"),
            "http://opac.test/views/specific/mobilejson/searchbookforiphone.jsp?json=mjson&rzNumber=10086&unitid=2001&d=abc")
      << "plain values stay as they were";
  // An unescaped & would begin a new parameter, = would split a value, # would end the query and +
  // could be read as a space. So "1&x=2" has to arrive as the single value 1%26x%3D2.
  EXPECT_EQ(SectionPageMenu::bookLookupUrl("opac.test", "C++ & co", "1&x=2", "a#b"),
            "http://opac.test/views/specific/mobilejson/searchbookforiphone.jsp?json=mjson&rzNumber=C%2B%2B%20%26%20co"
            "&unitid=1%26x%3D2&d=a%23b");
}
