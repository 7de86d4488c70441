// The topic page's replies and actions against a fake group service: where a
// composer's reply lands, praise, pinning, deleting, friends and the answers that
// do not read; and the report screen.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/foundation/state/AppState.h"
#include "app/group/screens/composer/NewTopicReplyView.h"
#include "app/group/data/GroupAPI.h"
#include "app/notes/data/records/NoteScreenRequests.h"
#include "app/group/data/GroupSqlite.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/ReportInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/screens/topic/ReplyRowCell.h"
#include "app/group/screens/topic/ReportDetailTableCell.h"
#include "app/group/screens/topic/ReportDetailViewController.h"
#include "app/group/screens/topic/TopicDetailTableViewCell.h"
#include "app/group/screens/topic/TopicPageActions.h"
#include "app/group/screens/topic/TopicPageRows.h"
#include "app/group/screens/topic/TopicPageTitle.h"
#include "app/group/screens/topic/TopicPraiseBar.h"
#include "app/group/screens/topic/TopicReplyComposing.h"
#include "app/group/data/records/GroupScreenRequests.h"
#include "app/group/screens/topic/TopicReplyListViewController.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/userinfo/data/records/UserInforRequest.h"
#include "platform/core/Clock.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace {

FakeService::Answer topicActionJson(const Json& json) {
  FakeService::Answer a;
  a.body = json.dump();
  a.contentType = "application/json";
  return a;
}

std::string topicActionQuery(const FakeService::Request& request, const std::string& key) {
  // The first match wins and a missing key gives "". The reply list handler passes the "page"
  // value to std::stoll, which throws on an empty string, so that request has to carry a page
  // number.
  for (const auto& [name, value] : request.query)
    if (name == key) return value;
  return "";
}

// Topic "t1" of group "g1" with `count` top-level replies "r1"…, ten a page; the
// third floor has a sub-reply "s3" by "Z". The action paths answer what the test set.
class TopicActionService {
 public:
  // The handlers capture this and read the members when a request comes in, not when they are
  // registered. A test can therefore change the answers between two requests, and the object has
  // to exist as long as requests are answered.
  explicit TopicActionService(FakeService& service) {
    service.on(GroupAPI::kGetCircle, [](const FakeService::Request&) {
      return topicActionJson({{"result", 1}, {"data", {{"id", "g1"}, {"name", "测试小组"}, {"status_join", 1}}}});
    });
    service.on(GroupAPI::kGetTopic, [this](const FakeService::Request&) {
      // The lock keeps a setter called by the test from changing the members while an answer is
      // built. praise_count is taken from the size of the praiser list, so the two cannot
      // disagree; userAuth allows deleting and pinning.
      std::lock_guard lock(mutex_);
      return topicActionJson({{"result", 1},
                              {"data",
                               {{"id", "t1"}, {"createrId", "u1"}, {"createrName", "作者"}, {"title", "话题"},
                                {"content", "内容"}, {"create_time", "1766000000000"},
                                {"praise_count", praisers_.size()}, {"praise_users", praisers_},
                                {"reply_count", count_}, {"top", 0},
                                {"userAuth", {{"operationAuth", {{"delete", 1}, {"topSet", 1}}}}}}}});
    });
    service.on(GroupAPI::kFriendIds, [](const FakeService::Request&) {
      return topicActionJson({{"result", 1}, {"msg", Json::array()}});
    });
    service.on(GroupAPI::kGetReplys, [this](const FakeService::Request& request) {
      // Pages count from 1, and order "1" means newest first, the same value the tests pass as
      // sortOrderType.
      const int64_t page = std::stoll(topicActionQuery(request, "page"));
      const bool desc = topicActionQuery(request, "order") == "1";
      std::lock_guard lock(mutex_);
      Json list = Json::array();
      // The loop cuts one page out of count_ replies. With 25 replies page 3 runs i from 20 to 24
      // and has five rows; a page past the end gives an empty list.
      for (int64_t i = (page - 1) * 10; i < count_ && i < page * 10; ++i) {
        // Newest first counts down from the end: with 25 replies i = 0 gives floor 25 and i = 9
        // gives floor 16, so the first page runs from r25 to r16.
        const int64_t floor = desc ? count_ - i : i + 1;
        Json reply = {{"id", "r" + std::to_string(floor)}, {"topic_id", "t1"}, {"floor", floor},
                      {"creater_id", "c" + std::to_string(floor)}, {"creater_name", "人" + std::to_string(floor)},
                      {"content", "第" + std::to_string(floor) + "楼"}, {"create_time", "1766000000000"},
                      {"praiseCount", 2}};
        // On the other floors the member "second_data" is absent, not an empty array, so the page
        // also has to read replies without it.
        if (floor == 3)
          reply["second_data"] = Json::array({{{"id", "s3"}, {"creater_id", "z"}, {"creater_name", "Z"},
                                               {"content", "楼中楼"}, {"create_time", "1766000000000"}}});
        list.push_back(reply);
      }
      // Adding 9 rounds the division up: 25 replies give 34 / 10 = 3 pages and 30 give 39 / 10 =
      // 3. An empty list still reports one page.
      const int64_t pages = count_ == 0 ? 1 : (count_ + 9) / 10;
      return topicActionJson({{"result", 1}, {"data", {{"pageCount", pages}, {"allCount", count_}, {"list", list}}}});
    });
    for (const char* path : {GroupAPI::kAddPraise, GroupAPI::kCancelPraise, GroupAPI::kAddReplyPraise,
                             GroupAPI::kCancelReplyPraise, GroupAPI::kDeleteTopic, GroupAPI::kDeleteReply,
                             GroupAPI::kTopicTopSet, GroupAPI::kTopicTopCancel, "/apis/friend/needValidate"}) {
      // The path is copied into a string of its own for each lambda, so each handler looks up its
      // own entry in answers_ and not that of the last path in the loop.
      const std::string key = path;
      service.on(path, [this, key](const FakeService::Request&) {
        std::lock_guard lock(mutex_);
        const auto found = answers_.find(key);
        // A path the test has not set succeeds with a plain message, so a test states only the
        // answers it is about.
        if (found == answers_.end()) return topicActionJson({{"result", 1}, {"msg", "好的"}});
        FakeService::Answer a;
        a.body = found->second;
        a.contentType = "application/json";
        return a;
      });
    }
  }

  void setCount(int64_t count) {
    // A new count shows only in requests answered afterwards, so a test that needs it for the
    // first page sets it before open().
    std::lock_guard lock(mutex_);
    count_ = count;
  }
  void setPraisers(Json praisers) {
    std::lock_guard lock(mutex_);
    praisers_ = std::move(praisers);
  }
  // The body an action path answers with (JSON or any text).
  void answer(const std::string& path, const std::string& body) {
    // The body replaces an earlier one for the same path and stays until it is replaced, which
    // lets one test go through several answers on the same page. It is sent as it stands and need
    // not be JSON.
    std::lock_guard lock(mutex_);
    answers_[path] = body;
  }

 private:
  std::mutex mutex_;
  // Twenty-five replies make two full pages and one of five rows. The first load and two pull-ups
  // therefore reach the last page.
  int64_t count_ = 25;
  Json praisers_ = Json::array();
  // Bodies by path, filled only through answer().
  std::map<std::string, std::string> answers_;
};

std::vector<std::string> topicActionIds(const TopicReplyListViewController& page) {
  // Copies of the ids, in the order of the rows. A list taken before an action can still be
  // compared after the records have changed or gone.
  std::vector<std::string> ids;
  for (const auto& reply : page.replyDataArray()) ids.push_back(reply->replyID);
  return ids;
}

// A composer's report of a new reply.
Json topicActionReport(const std::string& id, int64_t level, const std::string& answered) {
  // The level is 0 for a reply to the topic, with no answered id, and 2 for one to a sub-reply.
  // Floor "26" is the place after the 25 replies the service lists by default. The report names no
  // creater id, so the page has to take that from the signed-in user.
  return {{"replyId", id}, {"oldreplyId", answered}, {"floor", "26"}, {"replyLevel", level},
          {"content", "新的回复"}, {"imgdata", Json::array()}, {"atTo", Json::array()},
          {"reply", {{"createrName", "我"}}}};
}

// Runs a real topic page inside a navigation controller and a window, against the service above.
// Tests open a page, act on it through its parts, settle() it and then check both the page and the
// requests the service received.
class TopicReplyActionsTest : public ::testing::Test {
 protected:
  // The user is signed in before a page is built, as new replies and praise are entered under the
  // id "me".
  void SetUp() override {
    StoreTestHome::signIn("me", "");
    TopicReplyListViewController::install();
  }
  void TearDown() override {
    // An alert left open by a test that stopped early would still be the visible one in the next
    // test. Index 0 is the answer that deletes nothing.
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    ScreenMakers::removeMaker(TopicReplyListViewController::kScreen);
    // The signed-in user is shared state, so it is reset for the tests that follow.
    AppState::shared().resetState();
  }
  // The topic and group ids are set last and override whatever the caller passed; other members,
  // such as sortOrderType or fromType, go through to the request unchanged.
  std::shared_ptr<TopicReplyListViewController> open(Json arguments = Json::object()) {
    arguments["topicId"] = "t1";
    arguments["groupID"] = "g1";
    auto page = TopicReplyListViewController::fromRequest(TopicReplyListRequest::fromJson(arguments));
    nav = std::make_shared<UINavigationController>();
    // A plain controller lies under the page so that toGoBack() and the leaving after a deletion
    // have somewhere to return to.
    nav->pushViewController(std::make_shared<UIViewController>(), false);
    ui.window().setRootViewController(nav);
    nav->pushViewController(page, false);
    settle(*page);
    return page;
  }
  void settle(TopicReplyListViewController& page) {
    // A time-out fails the test but, being an ASSERT inside a helper, returns only from settle();
    // the caller goes on with its next line.
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
          // Each kind of request has its own flag, and the reply bar's state covers the first
          // load. A new kind of request needs its flag here, or the checks after settle() may run
          // before its answer has arrived.
          return page.replyBar().enabled() && !page.replies().isLoadingReplyData() && !page.loading().isLoadAuthority() &&
                 !page.isLoadingFriendIds() && !page.actions().isPraising() && !page.actions().isReplyPraising() &&
                 !page.actions().isChangingTopicTopState() && !page.actions().isDeleting() && !page.actions().isAddingFriend();
        },
        30));
    ui.advance(0.1);
  }
  void pullUp(TopicReplyListViewController& page) {
    // The refresh event is delivered directly, without a drag, so the next page is asked for
    // wherever the table is scrolled to.
    page.DidPullUpTriggerRefreshInTableView(page.table().tableView());
    settle(page);
  }
  std::string bottomHint(TopicReplyListViewController& page) {
    // This is the text of the hint layer, where pinning and deleting report. The answer to a
    // friend request is read from hintBox() instead, so the two are not interchangeable in a
    // check.
    return page.hintLayer().m_messageCenterView()->message();
  }

  // The order of these members matters, as they are built from top to bottom: settings needs the
  // address of the running service, and topic registers its handlers on it. They are destroyed in
  // reverse, the navigation controller first.
  StoreTestHome home_;
  UIDriver ui;
  FakeService service;
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl()), {"images"}};
  TopicActionService topic{service};
  std::shared_ptr<UINavigationController> nav;
};

}  // namespace

// Where a reply to the topic lands, by the order and the last page loaded.
TEST_F(TopicReplyActionsTest, ANewReplyToTheTopicByOrderAndLoadedPage) {
  struct Case {
    const char* name;
    int32_t order;
    int pullUps;
    // The numbers follow from ten rows a page: 10 + 1 = 11 after the first page and 25 + 1 = 26
    // after two pull-ups. Oldest first with pages left stays at 10, since the new reply belongs
    // after rows that are not loaded yet.
    size_t rows;         // after the reply
    const char* first;   // the first row
    const char* last;    // the last row
    const char* footer;  // nullptr: not set by the reply
  };
  const Case cases[] = {
      {"newest first, pages left: at the top", 1, 0, 11, "n1", "r16", nullptr},
      {"newest first, last page: at the top", 1, 2, 26, "n1", "r1", TopicReplyListViewController::kNoMoreText},
      {"oldest first, pages left: no row", 0, 0, 10, "r1", "r10", nullptr},
      {"oldest first, last page: the last row", 0, 2, 26, "r1", "n1", TopicReplyListViewController::kNoMoreText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto page = open({{"sortOrderType", c.order}});
    for (int i = 0; i < c.pullUps; ++i) pullUp(*page);
    // Both counts are taken before the reply and must rise by one in each case, also in the one
    // where no row is added.
    const int64_t replies = page->topicInfor()->relplyCount, total = page->replies().totalResult();
    // The names are kept in the order they arrive, and the comparison below is exact, so the order
    // of the three notices and their number are part of what is tested.
    std::vector<std::string> seen;
    std::string lastReply;
    auto& center = NSNotificationCenter::defaultCenter();
    const auto added = center.addObserverForName(TopicReplyListViewController::kAddTopReplyFinished, nullptr,
                                                 [&](const NSNotification& n) { seen.push_back(n.name); });
    const auto last = center.addObserverForName(
        TopicReplyListViewController::kRefreshLastReplyOnly, nullptr, [&](const NSNotification& n) {
          seen.push_back(n.name);
          lastReply = n.userInfo["lastReplyInfo"].value("id", "");
        });
    const auto single = center.addObserverForName(TopicReplyListViewController::kRefreshSingleTopic, nullptr,
                                                  [&](const NSNotification& n) { seen.push_back(n.name); });
    // The report is handed over as a composer would do it, without opening one, so the test covers
    // only what the page does with a published reply.
    page->composing().didPublishedInNewTopicReplyView(true, topicActionReport("n1", 0, ""), 1);
    // The observers go before the first ASSERT, which could leave the test early: their lambdas
    // refer to locals of this loop and must not be called once those are gone.
    center.removeObserver(added);
    center.removeObserver(last);
    center.removeObserver(single);
    EXPECT_EQ(seen, (std::vector<std::string>{TopicReplyListViewController::kRefreshSingleTopic,
                                              TopicReplyListViewController::kRefreshLastReplyOnly,
                                              TopicReplyListViewController::kAddTopReplyFinished}));
    EXPECT_EQ(lastReply, "n1");
    EXPECT_EQ(page->topicInfor()->relplyCount, replies + 1);
    EXPECT_EQ(page->replies().totalResult(), total + 1);
    const auto ids = topicActionIds(*page);
    ASSERT_EQ(ids.size(), c.rows);
    EXPECT_EQ(ids.front(), c.first);
    EXPECT_EQ(ids.back(), c.last);
    // Replies are section 1 of the table. Its row count has to follow the data array, or the table
    // would show rows that no longer match the records.
    EXPECT_EQ(page->table().tableView().numberOfRowsInSection(1), static_cast<int64_t>(c.rows));
    if (c.footer) {
      ASSERT_NE(page->frame().footerLabel.get(), nullptr);
      EXPECT_EQ(page->frame().footerLabel->text(), c.footer);
    }
    EXPECT_TRUE(page->composing().replyUUID().empty());
    // Chosen by the start of the case's name, because only here is the new reply the last row and
    // back() the right record. Its floor comes from the report and its creater from the signed-in
    // user.
    if (std::string(c.name).rfind("oldest first, last", 0) == 0) {
      const auto& added = page->replyDataArray().back();
      EXPECT_EQ(added->replyFloor, "26");
      EXPECT_EQ(added->createrID, "me");
      EXPECT_EQ(added->createrFacility, TopicReplyListViewController::kNoUnitText) << "a user without a unit";
      ui.advance(0.5);
      ui.screenshot(screenshotPath("topic-new-reply.png", "qm-topic-action-shots"));
    }
    page->toGoBack();
  }
}

TEST_F(TopicReplyActionsTest, RepliesToRepliesAndEdits) {
  auto page = open();
  // To the sub-reply of "Z" on floor 3: it lands there and names Z.
  const auto floor3 = page->replyDataArray()[2];
  // ASSERT, since the next step takes element 0 of this list.
  ASSERT_EQ(floor3->subReplyListArray.size(), 1u);
  page->rows().addSubReplyInTopicReplyTableViewCell(floor3->subReplyListArray[0], 2);
  // The page remembers what is being answered: the level, the sub-reply's id and the row of its
  // floor. Row 2 is floor 3, as rows count from 0.
  EXPECT_EQ(page->composing().replyLevel(), 2);
  EXPECT_EQ(page->composing().replyID(), "s3");
  EXPECT_EQ(page->composing().subRelyCellIndex(), 2);
  ASSERT_TRUE(page->composing().replyComposer());
  EXPECT_EQ(page->composing().replyComposer()->publication().replyId, "s3");
  EXPECT_FALSE(page->composing().replyUUID().empty()) << "a client id for the composer";
  // The page and the composer hold the same client id; a composer with an id of its own could not
  // be matched to the page's.
  EXPECT_EQ(page->composing().replyComposer()->publication().replyUUId, page->composing().replyUUID());
  page->composing().replyComposer()->close();
  // The answered id in the report is that of the sub-reply, s3, not of the floor. The page has to
  // find the floor that contains it, append n2 there and take Z's name and id from s3.
  page->composing().didPublishedInNewTopicReplyView(true, topicActionReport("n2", 2, "s3"), 1);
  ASSERT_EQ(floor3->subReplyListArray.size(), 2u);
  EXPECT_EQ(floor3->subReplyListArray[1]->replyToName, "Z");
  EXPECT_EQ(floor3->subReplyListArray[1]->replyToUid, "z");

  // An edit whose answer has no "updateText".
  page->rows().editReplyInTopicReplyTableViewCell(page->replyDataArray()[4], 4);
  // The edited reply is in row 4, floor 5, and the composer starts from its present text.
  EXPECT_TRUE(page->composing().isEditReplyMode());
  ASSERT_TRUE(page->composing().replyComposer());
  EXPECT_EQ(page->composing().replyComposer()->publication().topicStyle, 3);
  EXPECT_EQ(page->composing().replyComposer()->publication().textContent, "第5楼");
  page->composing().replyComposer()->close();
  // An old hint is planted first, so the empty one found afterwards shows that the edit cleared it
  // and not that it was never set.
  page->replyDataArray()[4]->replyEditHint = "旧的";
  // The report of an edit carries no reply id here, so the page has to know the row from the
  // editing started above. The last argument, 3, is the style that composer was opened with.
  page->composing().didPublishedInNewTopicReplyView(
      true, Json{{"replyLevel", 0}, {"content", "改过了"}, {"imgdata", Json::array()}, {"atTo", Json::array()}}, 3);
  EXPECT_EQ(page->replyDataArray()[4]->replyContent, "改过了");
  EXPECT_EQ(page->replyDataArray()[4]->replyEditHint, "");

  // A reply to a floor that is no longer listed loads the list again instead of
  // landing on the first row.
  const size_t askedBefore = service.requestCount(GroupAPI::kGetReplys);
  // No listed reply has the id "gone". The count was taken just before because opening the page
  // has already asked for replies.
  page->composing().didPublishedInNewTopicReplyView(true, topicActionReport("n3", 1, "gone"), 1);
  // Checked before settling, while the old rows are still there: once the list has been loaded
  // again, a reply wrongly added to r1 could no longer be seen.
  EXPECT_EQ(page->replyDataArray()[0]->subReplyListArray.size(), 0u);
  settle(*page);
  EXPECT_GT(service.requestCount(GroupAPI::kGetReplys), askedBefore);

  // A failed publication changes nothing.
  const auto before = topicActionIds(*page);
  // The first argument tells whether publishing worked. With false the report must not be used,
  // although it is otherwise a complete one.
  page->composing().didPublishedInNewTopicReplyView(false, topicActionReport("n4", 0, ""), 1);
  EXPECT_EQ(topicActionIds(*page), before);
}

TEST_F(TopicReplyActionsTest, TheBarOpensNothingBeforeTheFirstReplyPage) {
  // The page is built by hand because open() waits until everything has loaded, and the state
  // before that is the one wanted here.
  auto page = TopicReplyListViewController::fromRequest(TopicReplyListRequest::fromJson(Json{{"topicId", "t1"}, {"groupID", "g1"}}));
  nav = std::make_shared<UINavigationController>();
  ui.window().setRootViewController(nav);
  nav->pushViewController(page, false);
  ASSERT_FALSE(page->replyBar().enabled());
  // The same event is sent twice, before and after loading. The first must leave no composer, and
  // the second shows that the event itself works, so the first result is due to the disabled bar.
  page->composing().didTriggerReplyEventInReplyBar();
  EXPECT_FALSE(page->composing().replyComposer());
  settle(*page);
  page->composing().didTriggerReplyEventInReplyBar();
  ASSERT_TRUE(page->composing().replyComposer());
  EXPECT_EQ(page->composing().replyComposer()->publication().topicStyle, 1);
  page->composing().replyComposer()->close();
}

// Opened from a shared-note feed the bar shows the share icon and the group's name,
// which opens the group; an author's topics show "<name>的话题" with the name tappable.
TEST_F(TopicReplyActionsTest, TheTitleBarsNamesOpenTheGroupAndTheAuthor) {
  // Stubs stand for the pages opened, whatever another test registered.
  ScreenMakers::removeMaker(ScreenMakers::kEnterSection);
  ScreenMakers::removeMaker(TopicReplyListViewController::kPersonScreen);
  const UIColor blue = UIColor::colorWithRGB255(0, 153, 255);
  // Both name buttons sit nine points below the top of the title area, which fills the lower part
  // of the bar; hence the bar's height less the title's, plus nine.
  const CGFloat nameTop = ScreenParts::barHeight() - ToolbarWithTitle::kTitleHeight + 9;

  auto shared = open({{"isFromNewNoteAndTopic", true}, {"groupName", "读书会"}});
  // The plain title is empty because the group's button takes its place; with both, the name would
  // be drawn twice.
  EXPECT_EQ(shared->title().titleBar().title(), "");
  UIButton* group = shared->title().groupNameButton();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->currentTitle(), "读书会");
  EXPECT_EQ(group->currentTitleColor(), blue);
  const CGRect button = group->frame();
  EXPECT_EQ(button.origin.y, nameTop);
  EXPECT_EQ(button.size.height, 25);
  EXPECT_GT(button.size.width, 0);
  EXPECT_LE(button.size.width, ToolbarWithTitle::titleWidth());
  const UIImageView* icon = nullptr;
  // The icon is found by its position: an image view that has an image and whose right edge is
  // exactly the button's left edge. Other images in the bar fail the second condition.
  for (const auto& view : shared->title().titleBar().subviews())
    if (auto* image = dynamic_cast<UIImageView*>(view.get()); image && image->image() &&
                                                               CGRectGetMaxX(image->frame()) == button.origin.x)
      icon = image;
  ASSERT_NE(icon, nullptr) << "the icon stands just left of the name";
  const CGFloat width = shared->title().titleBar().bounds().size.width;
  // Equal margins mean the pair is centred: in a bar 320 wide, an icon starting at 100 needs a
  // button ending at 220, as 320 - 220 = 100.
  EXPECT_NEAR(icon->frame().origin.x, width - CGRectGetMaxX(button), 1e-9) << "icon and name centred together";
  group->sendActionsForControlEvents(UIControlEventTouchUpInside);
  ui.advance(0.5);
  auto* opened = dynamic_cast<RecordingScreenStub*>(nav->topViewController());
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->screenName(), ScreenMakers::kEnterSection);
  // The group's id is the one the page was opened with, not something taken from the name on the
  // button.
  EXPECT_EQ(opened->arguments().value("groupId", ""), "g1");
  EXPECT_FALSE(opened->hidesBottomBarWhenPushed()) << "the group page keeps the bottom bar";
  // Popped without animation, so the topic page is on top again before it is asked to go back.
  nav->popViewControllerAnimated(false);
  shared->toGoBack();

  auto authored = open({{"showUserName", "林晓"}, {"showUserID", "u7"}});
  // Without the feed flag there is no group button, and the author's name within the title becomes
  // the part to tap.
  EXPECT_EQ(authored->title().groupNameButton(), nullptr);
  EXPECT_EQ(authored->title().titleBar().title(), "林晓的话题");
  EXPECT_TRUE(authored->title().titleBar().isAttrTitle());
  UIButton* name = authored->title().titleBar().nameButton();
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->frame().origin.y, nameTop);
  EXPECT_EQ(name->frame().size.height, 25);
  // Strictly less: a button as wide as the title would also take taps meant for the words after
  // the name.
  EXPECT_LT(name->frame().size.width, ToolbarWithTitle::titleWidth()) << "as wide as the name only";
  name->sendActionsForControlEvents(UIControlEventTouchUpInside);
  ui.advance(0.5);
  opened = dynamic_cast<RecordingScreenStub*>(nav->topViewController());
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->screenName(), TopicReplyListViewController::kPersonScreen);
  EXPECT_EQ(opened->arguments().value("userUUID", ""), "u7");
  nav->popViewControllerAnimated(false);
  authored->toGoBack();

  // A given title without the name stays plain.
  auto titled = open({{"showUserName", "林晓"}, {"toolbarTitle", "小组笔记"}});
  // The given title wins over the one made from the name. As the name does not occur in it, there
  // is nothing to make tappable and no button is built.
  EXPECT_EQ(titled->title().titleBar().title(), "小组笔记");
  EXPECT_FALSE(titled->title().titleBar().isAttrTitle());
  EXPECT_EQ(titled->title().titleBar().nameButton(), nullptr);
}

// The group's unsent reply shows as the bar's placeholder when it reads.
TEST_F(TopicReplyActionsTest, TheUnsentReplyInTheBar) {
  struct Case {
    const char* name;
    // The stored text goes into the cache as it is, so a case can hold something that is not JSON.
    // The page then falls back to its usual placeholder, as it does for a map without "content".
    const char* stored;
    const char* shown;
  };
  const Case cases[] = {
      {"a JSON map", R"({"content":"abc","topicid":"t1"})", "abc"},
      {"not a map", "plain words", "回复主帖"},
      {"a map without content", R"({"topicid":"t1"})", "回复主帖"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GroupSqlite store;
    // The tables have to exist before the text is saved, and the text has to be saved before the
    // page opens, since the page reads it while loading.
    store.createGroupSqlite();
    store.createGroupTables();
    // Both leading arguments are the group's id: the unsent reply is kept for the group, while the
    // topic is named only inside the stored text. The removal below uses the same pair.
    ASSERT_TRUE(store.saveTopicCacheInfo("g1", "g1", "", c.stored, {}));
    auto page = open();
    // settle() does not wait for the stored reply, so the placeholder gets a wait of its own; when
    // the time runs out, the message shows what stood there instead.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return page->replyBar().replyField().placeholder() == c.shown; }, 10))
        << page->replyBar().replyField().placeholder();
    page->toGoBack();
    // Removed so that the next case does not start with this one's text.
    store.deleteTopicCacheInfo("g1", "g1");
  }
}

TEST_F(TopicReplyActionsTest, TopicPraise) {
  // The praisers are set before the page opens; the count of 3 the page then shows comes from the
  // length of this list.
  topic.setPraisers(Json::array({{{"uid", "a"}, {"uname", "甲"}}, {{"uid", "b"}, {"uname", "乙"}},
                                 {{"uid", "c"}, {"uname", "丙"}}}));
  auto page = open();
  ASSERT_EQ(page->topicInfor()->praiseCount, 3);
  std::vector<Json> told;
  const auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      TopicReplyListViewController::kPraiseOrReplyFinished, nullptr,
      [&](const NSNotification& n) { told.push_back(n.userInfo); });
  // A double tap sends one request.
  page->composing().didTriggerPariseEventInReplyBar();
  // The second tap comes from the topic's cell while the request of the reply bar is still under
  // way. Both ways in must respect the same state, or the service would count two requests.
  page->rows().praiseBtnPressedInTopicDetailViewCell();
  settle(*page);
  EXPECT_EQ(service.requestCount(GroupAPI::kAddPraise), 1u);
  EXPECT_TRUE(page->topicInfor()->isPraise);
  // The service's list still holds three praisers, so the 4 is the page's own count after the
  // answer, 3 + 1. The header and the bar have to show the same number.
  EXPECT_EQ(page->topicInfor()->praiseCount, 4);
  ASSERT_NE(page->praiseHeader().praiseCountLabel(), nullptr);
  EXPECT_EQ(page->praiseHeader().praiseCountLabel()->text(), " 等4人赞过");
  EXPECT_EQ(page->replyBar().praiseCountLabel().text(), "4");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], (Json{{"isPraise", true}, {"isAddPraise", true}, {"isReply", false}}));

  // Withdrawn: the own entry goes although its id differs in letter case.
  page->topicInfor()->praiseUserArray.front()->uuid = "ME";
  // The own entry was put at the front of the list. Once it is withdrawn the three from the
  // service are left and "a" leads again.
  page->actions().triggerPariseEvent();
  settle(*page);
  EXPECT_EQ(service.requestCount(GroupAPI::kCancelPraise), 1u);
  EXPECT_FALSE(page->topicInfor()->isPraise);
  EXPECT_EQ(page->topicInfor()->praiseUserArray.size(), 3u);
  EXPECT_EQ(page->topicInfor()->praiseUserArray.front()->uuid, "a");
  // The notices are checked by now, and the observer writes to a local list, so it goes before the
  // test ends.
  NSNotificationCenter::defaultCenter().removeObserver(token);

  // The praisers' line of the bar opens the topic's praiser list.
  UIButton* praisers = page->praiseHeader().praisersButton();
  ASSERT_NE(praisers, nullptr);
  ASSERT_FALSE(praisers->isHidden());
  // A real tap at the button's place, so the button also has to be reachable on the screen, not
  // only wired up.
  ui.tap(*praisers);
  ui.advance(0.5);
  auto* opened = dynamic_cast<RecordingScreenStub*>(nav->topViewController());
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->screenName(), NotePraiseListRequest::kScreen);
  EXPECT_EQ(opened->arguments().value("type", 0), 1);
  EXPECT_EQ(opened->arguments().value("topicId", ""), page->topicInfor()->ID);
  // A count above zero is required first: the next check reads the argument with a default of 0,
  // and a missing count would otherwise equal a topic without praise.
  ASSERT_GT(page->topicInfor()->praiseCount, 0);
  EXPECT_EQ(opened->arguments().value("praiseCount", 0), page->topicInfor()->praiseCount) << "the list's title counts them";
}

TEST_F(TopicReplyActionsTest, ReplyPraiseFromTheRowAndFromTheSearch) {
  auto page = open();
  std::vector<std::pair<std::string, bool>> told;
  const auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      TopicReplyListViewController::kPraiseSearchReplyFinished, nullptr, [&](const NSNotification& n) {
        // The notice carries a plain pointer to the reply. Its id and state are copied at once, as
        // nothing here keeps the record alive after the call.
        const auto* reply = static_cast<const ReplyInfo*>(n.object);
        told.emplace_back(reply->replyID, reply->isPraise);
      });
  page->rows().didTopicReplyTableViewCellPraisePressedWithReplyInfo(page->replyDataArray()[1], 1);
  // The second press on r2 comes before the first is answered and must send nothing, so the praise
  // count goes from 2 to 3 and not to 4.
  page->rows().didTopicReplyTableViewCellPraisePressedWithReplyInfo(page->replyDataArray()[1], 1);
  settle(*page);
  EXPECT_EQ(service.requestCount(GroupAPI::kAddReplyPraise), 1u);
  EXPECT_EQ(page->replyDataArray()[1]->praiseCount, 3);
  EXPECT_TRUE(page->replyDataArray()[1]->isPraise);
  // A reply the page does not list: a record of only the id and the state.
  page->rows().topicReplyPraiseInSearchDetailViewWithAction(1, "r20");
  // Only r1 to r10 are loaded, so r20 has no row whose state could change; the notice is what
  // tells the search about it.
  settle(*page);
  EXPECT_EQ(told, (std::vector<std::pair<std::string, bool>>{{"r2", true}, {"r20", true}}));
  NSNotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(TopicReplyActionsTest, PinningAndItsTexts) {
  struct Case {
    const char* name;
    bool pin;
    std::string body;
    const char* shown;
    // The pinned state expected after the answer, not the one before it.
    bool top;
  };
  // An empty or missing message gives way to the page's own text for the action and its outcome,
  // while a message from the service is shown as it is. An answer without "result" counts as
  // refused.
  const Case cases[] = {
      {"pinned, no message", true, R"({"result":1,"msg":""})", "置顶成功！", true},
      {"pinned, the service's message", true, R"({"result":1,"msg":"已置顶"})", "已置顶", true},
      {"unpinning refused without a message", false, R"({"result":0})", "取消置顶失败！", true},
      {"an answer without result", true, R"({"msg":""})", "置顶失败！", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    topic.answer(c.pin ? GroupAPI::kTopicTopSet : GroupAPI::kTopicTopCancel, c.body);
    auto page = open();
    // The topic starts in the opposite state of what is asked for, so a change can be told from
    // none: the refused unpinning has to leave true, the unreadable pinning false.
    page->topicInfor()->top = !c.pin ? true : false;
    if (c.pin) page->rows().topTopicInTopicDetailViewCell();
    else page->rows().cancelTopTopicInTopicDetailViewCell();
    // Checked before the run loop turns, while the request is still open; this is also the state
    // settle() waits on.
    EXPECT_TRUE(page->actions().isChangingTopicTopState());
    settle(*page);
    EXPECT_EQ(bottomHint(*page), c.shown);
    EXPECT_EQ(page->topicInfor()->top, c.top);
    page->toGoBack();
  }
}

TEST_F(TopicReplyActionsTest, DeletingTheTopic) {
  struct Case {
    const char* name;
    std::string body;
    int32_t fromType;
    const char* shown;
    bool leaves;
  };
  // The page shows its own texts here, not the service's: the refusal's errorMsg does not appear,
  // and success reads "删除话题成功！" although the answer says "删除成功". Type 3, the web page, is the case
  // that also expects the web refresh notice.
  const Case cases[] = {
      {"refused", R"({"result":0,"errorMsg":"无权删除他人的话题"})", 1, "删除话题失败！", false},
      {"not JSON", "<html>", 1, "删除话题失败！", false},
      {"deleted, from a hosted web page", R"({"result":1,"msg":"删除成功"})", 3, "删除话题成功！", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    topic.answer(GroupAPI::kDeleteTopic, c.body);
    auto page = open({{"fromType", c.fromType}});
    // This only puts the question. The request goes out when the alert is answered with button 1
    // further down, which is why the observers can still be added in between.
    page->rows().cancelTopicInTopicDetailViewCell();
    ASSERT_NE(page->actions().deleteAlert(), nullptr);
    EXPECT_EQ(page->actions().deleteAlert()->message(), TopicReplyListViewController::kDeleteTopicQuestion);
    ui.advance(0.5);
    // The whole screen: the question stands in a window of its own.
    if (c.leaves) {
      EXPECT_TRUE(UIScreenWriteSnapshotPNG(screenshotPath("topic-delete-question.png", "qm-topic-action-shots")));
    }
    std::vector<std::pair<std::string, double>> told;
    auto& center = NSNotificationCenter::defaultCenter();
    const double start = Clock::nowSeconds();
    std::vector<NSNotificationCenter::ObserverToken> tokens;
    // One lambda serves both names and stores when each notice came, in seconds from start, as the
    // delay between them is checked as well as their order.
    for (const char* name : {TopicReplyListViewController::kCancelTopicFinished, TopicReplyListViewController::kWebRefresh})
      tokens.push_back(center.addObserverForName(name, nullptr, [&](const NSNotification& n) {
        told.emplace_back(n.name, Clock::nowSeconds() - start);
      }));
    page->actions().deleteAlert()->dismissWithClickedButtonIndex(1, false);
    settle(*page);
    EXPECT_EQ(bottomHint(*page), c.shown);
    // One second is longer than the 0.6 between the two notices, so the second has been posted
    // before the observers are removed.
    ui.advance(1);
    for (const auto& token : tokens) center.removeObserver(token);
    EXPECT_EQ(nav->topViewController() != page.get(), c.leaves);
    if (c.leaves) {
      ASSERT_EQ(told.size(), 2u);
      EXPECT_EQ(told[0].first, TopicReplyListViewController::kCancelTopicFinished);
      EXPECT_EQ(told[1].first, TopicReplyListViewController::kWebRefresh);
      // The web page is told 0.6 seconds after the topic's removal was announced; the tolerance of
      // 0.11 allows for the steps in which the test's time moves.
      EXPECT_NEAR(told[1].second - told[0].second, 0.6, 0.11);
    } else {
      EXPECT_TRUE(told.empty());
      // Only a page that stayed has to be closed. After a deletion the page has already left by
      // itself.
      page->toGoBack();
    }
  }
}

TEST_F(TopicReplyActionsTest, DeletingReplies) {
  auto page = open();
  // The questions: a floor with sub-replies, and any other reply.
  page->rows().cancelReplyInTopicReplyTableViewCell("r3", "t1");
  // Floor 3 has the sub-reply s3, so its question is the one about the whole floor; s3 itself gets
  // the ordinary question below.
  ASSERT_NE(page->actions().deleteAlert(), nullptr);
  EXPECT_EQ(page->actions().deleteAlert()->message(), TopicReplyListViewController::kDeleteFloorQuestion);
  page->actions().deleteAlert()->dismissWithClickedButtonIndex(0, false);
  // Putting the question and cancelling it must not reach the service at all.
  EXPECT_EQ(service.requestCount(GroupAPI::kDeleteReply), 0u) << "cancelled";
  page->rows().cancelReplyInTopicReplyTableViewCell("s3", "t1");
  EXPECT_EQ(page->actions().deleteAlert()->message(), TopicReplyListViewController::kDeleteReplyQuestion);
  page->actions().deleteAlert()->dismissWithClickedButtonIndex(0, false);

  // A replacement text keeps the row, marked deleted.
  topic.answer(GroupAPI::kDeleteReply, R"({"result":1,"msg":"删除成功","data":"该评论已被删除"})");
  const int64_t replies = page->topicInfor()->relplyCount, total = page->replies().totalResult();
  // Called directly, past the question, so the rest of the test is only about what each answer
  // does to the list.
  page->actions().cancelReply("r3");
  settle(*page);
  const auto& kept = page->replyDataArray()[2];
  EXPECT_EQ(kept->replyID, "r3");
  EXPECT_TRUE(kept->isDelete);
  EXPECT_EQ(kept->replyContent, "该评论已被删除");
  EXPECT_EQ(page->topicInfor()->relplyCount, replies - 1);
  // The two counts part here: the topic has one reply fewer, but the list keeps its total because
  // the marked row still takes up a place.
  EXPECT_EQ(page->replies().totalResult(), total);
  EXPECT_EQ(bottomHint(*page), "删除成功");

  // Without one the row goes and the next page is asked one place earlier.
  topic.answer(GroupAPI::kDeleteReply, R"({"result":1,"msg":"删除成功","data":""})");
  page->actions().cancelReply("r4");
  settle(*page);
  // Ten rows less r4 make nine; r3 is still among them as a deleted row.
  EXPECT_EQ(page->replyDataArray().size(), 9u);
  EXPECT_EQ(page->replies().totalResult(), total - 1);
  // Only r4 counts, as the marked r3 still holds its place. With r4 gone the service's list moves
  // up by one, and without this correction the next page would skip a reply.
  EXPECT_EQ(page->replies().deleteTopReplyNum(), 1);

  // A refusal and an answer without "result" change nothing.
  for (const std::string body : {R"({"result":0,"errorMsg":"无权删除他人的评论"})", R"({"msg":"删除成功"})"}) {
    SCOPED_TRACE(body);
    topic.answer(GroupAPI::kDeleteReply, body);
    // Taken anew for each body, so each answer is compared with the rows just before it.
    const auto before = topicActionIds(*page);
    page->actions().cancelReply("r5");
    settle(*page);
    EXPECT_EQ(topicActionIds(*page), before);
    EXPECT_FALSE((*page->frame().indicatorView).isHidden() == false);
  }
}

TEST_F(TopicReplyActionsTest, TheOnlyReplyOnTheLastPageDeletedEmptiesTheFooter) {
  topic.setCount(1);
  auto page = open();
  // This answer has no "data" member at all, which has to work like the empty text: the row goes
  // and no deleted mark stays. With no rows left, the footer must not go on saying that there is
  // no more.
  topic.answer(GroupAPI::kDeleteReply, R"({"result":1,"msg":"删除成功"})");
  page->actions().cancelReply("r1");
  settle(*page);
  EXPECT_TRUE(page->replyDataArray().empty());
  ASSERT_NE(page->frame().footerLabel.get(), nullptr);
  EXPECT_EQ(page->frame().footerLabel->text(), "");
}

TEST_F(TopicReplyActionsTest, AddingAFriendByTheAnswer) {
  struct Case {
    const char* name;
    std::string body;
    bool opens;
    // nullptr where no text is checked: either the validation screen opens instead, or the answer
    // gives nothing to show.
    const char* shown;
  };
  // Result 2 asks for a validation message, but it takes the data with the friend's id to open
  // that screen; without data the page stays where it is.
  const Case cases[] = {
      {"added", R"({"result":1,"msg":"已添加"})", false, "已添加"},
      {"refused", R"({"result":0,"errorMsg":"不能添加自己"})", false, "不能添加自己"},
      {"a validation message first", R"({"result":2,"data":{"friendid":77}})", true, nullptr},
      {"2 without data", R"({"result":2})", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    topic.answer("/apis/friend/needValidate", c.body);
    auto page = open();
    page->actions().addUserFriend(0);
    settle(*page);
    ui.advance(0.5);
    auto* stub = dynamic_cast<RecordingScreenStub*>(nav->topViewController());
    EXPECT_EQ(stub != nullptr, c.opens);
    if (stub) {
      EXPECT_EQ(stub->screenName(), TopicReplyListViewController::kCheckMessageScreen);
      // The service sends the id as the number 77 and the screen gets it as text, so a number
      // passed on unchanged would fail here.
      EXPECT_EQ(stub->arguments().value("friendid", ""), "77");
      nav->popViewControllerAnimated(false);
    }
    if (c.shown) {
      EXPECT_EQ(page->hintBox().message(), c.shown);
    }
    page->toGoBack();
  }
}

TEST_F(TopicReplyActionsTest, PraiseAnswersThatDoNotReadChangeNothing) {
  auto page = open();
  for (const std::string body : {R"({"msg":"ok"})", "not json"}) {
    SCOPED_TRACE(body);
    // Both praise paths get the same body, as the topic and the reply are praised in the same pass
    // before settling.
    topic.answer(GroupAPI::kAddPraise, body);
    topic.answer(GroupAPI::kAddReplyPraise, body);
    page->actions().triggerPariseEvent();
    page->rows().didTopicReplyTableViewCellPraisePressedWithReplyInfo(page->replyDataArray()[0], 0);
    settle(*page);
    EXPECT_FALSE(page->topicInfor()->isPraise);
    // The topic has no praisers in this test and each reply comes with a count of 2, so these are
    // the numbers from before the taps. The spinner has to go as well, or the page would look busy
    // after an answer it could not read.
    EXPECT_EQ(page->topicInfor()->praiseCount, 0);
    EXPECT_EQ(page->replyDataArray()[0]->praiseCount, 2);
    EXPECT_TRUE((*page->frame().indicatorView).isHidden());
  }
}

// --- The report screen ---

namespace {

// The report screen needs no data from the service to show itself, so this fixture does without
// the topic's answers and registers only the one path it sends to.
class ReportDetailViewControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { StoreTestHome::signIn("me", ""); }
  void TearDown() override { AppState::shared().resetState(); }
  std::shared_ptr<ReportDetailViewController> open(const std::string& id, uint64_t type) {
    auto report = std::make_shared<ReportDetailViewController>();
    // What is reported is set before the push, so it is there when the screen comes up.
    report->sourceId = id;
    report->sourceType = type;
    nav = std::make_shared<UINavigationController>();
    nav->pushViewController(std::make_shared<UIViewController>(), false);
    ui.window().setRootViewController(nav);
    nav->pushViewController(report, false);
    ui.advance(0.1);
    return report;
  }
  void answer(const std::string& body) {
    // The body is copied into the handler. Calling this again for the same path changes what the
    // next report is answered with, which the tests use on a screen that stays open.
    service.on(GroupAPI::kAddReport, [body](const FakeService::Request&) {
      FakeService::Answer a;
      a.body = body;
      a.contentType = "application/json";
      return a;
    });
  }

  StoreTestHome home_;
  UIDriver ui;
  FakeService service;
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl()), {"images"}};
  std::shared_ptr<UINavigationController> nav;
};

}  // namespace

TEST_F(ReportDetailViewControllerTest, EachReasonSendsItsCodeAndTitle) {
  // A refusal is chosen because the screen stays open after it, so one screen can send all five
  // reasons in turn.
  answer(R"({"result":0,"errorMsg":"稍后再试"})");
  struct Case {
    int64_t row;  // -1: the list untouched
    const char* code;
    const char* title;
  };
  // The codes are not row numbers: rows 0 to 3 send 1 to 4, and the last row sends 0. The first
  // case taps nothing and shows that row 0 is chosen from the start.
  const Case cases[] = {{-1, "1", "色情"}, {1, "2", "骚扰"}, {2, "3", "广告"}, {3, "4", "反动"}, {4, "0", "其它"}};
  auto report = open("t9", 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    if (c.row >= 0) {
      ui.tap(*report->table().tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(c.row, 0)));
      ui.advance(0.1);
    }
    int selected = 0;
    // Counted over all reasons because the screen is kept between cases: a tap that set the new
    // row without clearing the old would give 2.
    for (const auto& reason : report->reasons()) selected += reason->isSelected ? 1 : 0;
    EXPECT_EQ(selected, 1) << "exactly one reason";
    report->reportButtonPressed();
    // Checked before the run loop turns, as the button is released again once the answer is in.
    EXPECT_FALSE(report->submitButton().isEnabled()) << "locked while sending";
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !report->isSending(); }, 30));
    const auto sent = service.lastRequest(GroupAPI::kAddReport);
    EXPECT_EQ(sent.queryValue("reportType"), c.code);
    EXPECT_EQ(sent.queryValue("reportDescribe"), c.title);
    EXPECT_EQ(sent.queryValue("type"), "topic");
    EXPECT_EQ(sent.queryValue("sourceId"), "t9");
    EXPECT_TRUE(report->submitButton().isEnabled()) << "a refusal lets the user send again";
    EXPECT_EQ(report->hintBox().message(), "稍后再试");
  }
  // Tapping the chosen row again keeps it chosen.
  ui.tap(*report->table().tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(4, 0)));
  // A tap that toggled the row would leave no reason chosen and nothing to send.
  ui.advance(0.1);
  EXPECT_TRUE(report->reasons()[4]->isSelected);
  EXPECT_EQ(report->lastRowIndex(), 4);
}

TEST_F(ReportDetailViewControllerTest, SourceTypesAndAnswers) {
  EXPECT_EQ(ReportDetailViewController::typeText(0), "topic");
  EXPECT_EQ(ReportDetailViewController::typeText(1), "reply");
  // An unknown type gives an empty text, not the text of one of the known types.
  EXPECT_EQ(ReportDetailViewController::typeText(7), "");

  answer("<html>busy</html>");
  auto report = open("r1", 1);
  ui.screenshot(screenshotPath("topic-report.png", "qm-topic-action-shots"));
  // The answer is not JSON. The screen has to show its own text, stop the spinner and stay open,
  // so that the same screen can send again below.
  report->reportButtonPressed();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !report->isSending(); }, 30));
  EXPECT_EQ(service.lastRequest(GroupAPI::kAddReport).queryValue("type"), "reply");
  EXPECT_EQ(report->hintBox().message(), ReportDetailViewController::kUnreadableText);
  EXPECT_FALSE(report->spinner().isAnimating());
  EXPECT_EQ(nav->topViewController(), report.get()) << "the screen stays";

  answer(R"({"result":1,"msg":"举报成功"})");
  report->reportButtonPressed();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !report->isSending(); }, 30));
  EXPECT_EQ(report->hintBox().message(), "举报成功");
  // The two steps enclose the half second: at 0.4 the screen is still there with its message, and
  // at 0.6 it has gone.
  ui.advance(0.4);
  EXPECT_EQ(nav->topViewController(), report.get());
  ui.advance(0.2);
  EXPECT_NE(nav->topViewController(), report.get()) << "popped half a second later";
}

// A finger on a replier's name while the deletion of a reply above it is answered: the
// row goes in place, and lifted, the finger opens the page of the replier it came down on.
TEST_F(TopicReplyActionsTest, APressedRepliersNameOpensItsPageWhileTheRowsChange) {
  auto page = open();
  UITableView& table = page->table().tableView();
  // Laid out first, because the next step asks the table where the first reply's row lies.
  table.layoutIfNeeded();
  // The reader has moved past the topic: the first reply is the top one in sight.
  table.setContentOffset(CGPointMake(0, table.rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1)).origin.y + 20));
  // The table now starts twenty points into r1, so r1 is the row cut off at the top and r2, row 1
  // of the section, is whole below it.
  ui.advance(0.1);
  auto* row = dynamic_cast<ReplyRowCell*>(table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 1)));
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->replyInfo()->replyID, "r2");
  topic.answer(GroupAPI::kDeleteReply, R"({"result":1,"msg":"删除成功","data":""})");
  page->actions().cancelReply("r1");  // asked and confirmed before the finger comes down
  // The point is taken in screen coordinates before anything moves and is used for the touch down,
  // the check and the lift, so the finger itself stays still.
  const CGPoint at = UIDriver::screenCenterOf(row->nameButton());
  const int finger = UITouchInjector::shared().touchDown(at);
  // The answer to the deletion is handled only here, as the run loop turns, which puts the change
  // of rows between touch down and touch up.
  settle(*page);
  ASSERT_EQ(topicActionIds(*page).front(), "r2") << "the row above went under the finger";
  // Taking out a row above would move r2 up by that row's height. The table has to shift its
  // offset by the same amount, or the finger would end up over another row.
  EXPECT_EQ(UIDriver::screenCenterOf(row->nameButton()).y, at.y) << "the row in sight stays in its place";
  UITouchInjector::shared().touchUp(finger, at);
  ui.advance(0.5);
  // Read through ScreenMakers and not by a cast to the stub, since this test removes no maker.
  ASSERT_EQ(ScreenMakers::nameOf(*nav->topViewController()), UserInforRequest::kScreen);
  const Json person = ScreenMakers::argumentsOf(*nav->topViewController());
  // c2 is the creater of r2, the row under the finger. Row 1 is r3 by now, so a tap resolved by
  // its old row number would open c3 instead.
  EXPECT_EQ(person.value("userUUID", ""), "c2");
  EXPECT_EQ(person.value("userName", ""), "人2");
}
