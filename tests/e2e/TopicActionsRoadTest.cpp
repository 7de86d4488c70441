/*
 * Exercises a group's topic page, the lists of a user's topics and the feed of replies, through
 * one fixture against a local service. The tests bring a screen onto the selected navigation
 * stack, fire its controls or call its delegate methods, and run the main loop until the screen's
 * busy flags clear before they read its records. Steps within a test share the data they change:
 * the written reply, the praise and the read mark are all looked for again further on. Each test
 * has a service session and a client of its own.
 */
#include <gtest/gtest.h>

#include "app/widgets/ToolbarWithTitle.h"
#include "app/account/screens/AccountScreens.h"
#include "app/account/data/AccountNotifications.h"
#include "app/foundation/state/AppState.h"
#include "app/group/screens/composer/CreateTopicViewController.h"
#include "app/group/data/records/GroupScreenRequests.h"
#include "app/group/screens/composer/MyTopicListViewController.h"
#include "app/group/screens/composer/ReplyMineListViewController.h"
#include "app/group/screens/composer/ReplyMineTableCell.h"
#include "app/group/screens/widgets/TopicThumbnails.h"
#include "app/group/data/records/ReplyMyInfo.h"
#include "app/group/screens/composer/NewTopicReplyView.h"
#include "app/group/screens/home/GroupHomeScreens.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/screens/topic/EnterSectionViewController.h"
#include "app/group/screens/topic/ReportDetailViewController.h"
#include "app/group/screens/topic/SearchDetailTopicsView.h"
#include "app/group/screens/topic/TopicPageActions.h"
#include "app/group/screens/topic/TopicPageRows.h"
#include "app/group/screens/topic/TopicPageTitle.h"
#include "app/group/screens/topic/TopicReplyComposing.h"
#include "app/group/screens/topic/TopicReplyListViewController.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/LinkedTextView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "tests/e2e/HomePageItem.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// A topic's page against the local service, reached as a user reaches it: the
// demo login, the home page's group row, the group's page and a topic row. On the
// topic of 25 replies the road replies, praises, reports the topic and searches its
// replies; a plain member's deletion of another user's topic is refused.
class TopicActionsRoad : public ::testing::Test {
 protected:
  // Registers the screens that are opened by name. The two list screens are missing here because
  // the tests that open them install them first.
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-topic-actions");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    GroupHomeScreens::install();
    CreateTopicViewController::install();
    TopicReplyListViewController::install();
  }

  // The client quits before the makers and the service go, so its screens do not outlive what they
  // call. The makers are registered for the whole process and would otherwise reach the next test.
  void TearDown() override {
    client_.quit();
    ScreenMakers::removeMaker(ScreenMakers::kEnterSection);
    ScreenMakers::removeMaker(CreateTopicViewController::kScreen);
    ScreenMakers::removeMaker(TopicReplyListViewController::kScreen);
    ScreenMakers::removeMaker(MyTopicListViewController::kScreen);
    ScreenMakers::removeMaker(ReplyMineListViewController::kScreen);
    session_.reset();
  }

  UINavigationController* stack() { return client_.selectedStack(); }
  // Null while another screen is on top, so it serves both as a probe in waits and, after a wait
  // has passed, as the page itself.
  TopicReplyListViewController* topicPage() {
    return dynamic_cast<TopicReplyListViewController*>(stack()->topViewController());
  }
  void shot(const std::string& name) {
    awaitStillScreens();
    EXPECT_TRUE(writeRoadPicture(name));
  }
  // Waits for the page to have no work under way. After an action this holds only if the action
  // raises its flag before it returns; otherwise the wait could pass before the work starts. A
  // failed ASSERT here leaves just this helper and the calling test runs on, which is why callers
  // assert again on what they need.
  void settleTopic(TopicReplyListViewController& topic) {
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
          // The loaded view is asked first, so the bar and the loaders are looked at only once it
          // is there.
          return topic.isViewLoaded() && topic.replyBar().enabled() && !topic.replies().isLoadingReplyData() &&
                 !topic.loading().isLoadAuthority() && !topic.isLoadingFriendIds() && !topic.actions().isPraising() &&
                 !topic.actions().isDeleting() && !stack()->isTransitioning();
        },
        30));
  }
  // The home page's group row, handed to the home tab as the page's bridge hands it.
  EnterSectionViewController* openGroupFromHome() {
    // Gives null when the home page is not on top or holds no matching row; the caller asserts on
    // that before using the group.
    auto* home = dynamic_cast<MyHomepageViewController*>(stack()->topViewController());
    if (!home) return nullptr;
    const std::optional<Json> row = homePageInfoMatching(*home, kHomePageGroupRow);
    if (!row) return nullptr;
    home->dispatchPageCommand("CLIENT_OPEN_GROUP", *row);
    EnterSectionViewController* group = nullptr;
    RunLoop::main().runUntil(
        [&] {
          // Assigned anew on each poll, so it follows whatever is on top. The list must have
          // topics because the test looks for its row in it as soon as this returns.
          group = dynamic_cast<EnterSectionViewController*>(stack()->topViewController());
          return group && !group->lists().topicList().empty() && !group->isBusy();
        },
        30);
    return group;
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

}  // namespace

TEST_F(TopicActionsRoad, ATopicOfTheHomePagesGroupTakesAReplyAPraiseAReportAndASearch) {
  ASSERT_TRUE(client_.launchLoggedIn());
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  EnterSectionViewController* group = openGroupFromHome();
  ASSERT_NE(group, nullptr) << "the group's page from the home page's row";
  EXPECT_EQ(group->groupInfo()->groupId, "9144");

  // The topic with 25 replies.
  int64_t row = -1;
  // Found by id, so the order in which the service lists the topics does not matter. The row stays
  // -1 when the topic is absent, and the ASSERT stops the test before an index path is made from
  // it.
  for (size_t i = 0; i < group->lists().topicList().size(); ++i)
    if (group->lists().topicList()[i]->ID == "9144002") row = static_cast<int64_t>(i);
  ASSERT_GE(row, 0);
  group->didSelectRowAtIndexPath(group->table().tableView(), NSIndexPath::indexPathForRow(row, 1));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return topicPage() != nullptr; }, 10));
  // The page stays on the stack to the end of the test, beneath the report screen and the second
  // topic, so this reference holds and its address later tells this page from another topic page.
  TopicReplyListViewController& topic = *topicPage();
  settleTopic(topic);
  ASSERT_TRUE(topic.topicInfor());
  EXPECT_EQ(topic.replyDataArray().size(), 10u);
  for (int i = 0; i < 2; ++i) {
    // Two pulls complete the list: 10 + 10 = 20, then the last 5 make 25. Settling after each lets
    // one page land before the next is asked for. The whole list is needed so that a new reply can
    // be checked as its last row.
    topic.DidPullUpTriggerRefreshInTableView(topic.table().tableView());
    settleTopic(topic);
  }
  ASSERT_EQ(topic.replyDataArray().size(), 25u);

  // A reply written in the composer the bar opens lands as the last row.
  topic.replyBar().replyButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return topic.composing().replyComposer() != nullptr; }, 10));
  // The test keeps its own handle, because the composer closes itself after publishing and is
  // still asked for its message and its superview then. The reset below lets it go.
  auto composer = topic.composing().replyComposer();
  LinkedTextView& box = composer->panel().replyBox();
  // Typing goes through the shared keyboard, so the box has to hold the focus first.
  box.becomeFirstResponder();
  const std::string text = "明天早上八点图书馆门口见";
  EXPECT_TRUE(UIKeyboard::shared().typeText(text));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return box.text() == text; }, 10));
  shot("topic-road-composer.png");
  composer->panel().publishButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  // The size is compared first, so the last row is read only when there is one. On failure the
  // composer's hint gives the reason.
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return topic.replyDataArray().size() == 26 && topic.replyDataArray().back()->replyContent == text; }, 30))
      << composer->hintBox().message();
  EXPECT_EQ(topic.replyDataArray().back()->createrName, "林晓");
  // The floor is text and counts on from the 25 replies already there.
  EXPECT_EQ(topic.replyDataArray().back()->replyFloor, "26");
  ASSERT_NE(topic.frame().footerLabel.get(), nullptr);
  // The added row must not make the list look unfinished: the footer still says that nothing more
  // is to come.
  EXPECT_EQ(topic.frame().footerLabel->text(), TopicReplyListViewController::kNoMoreText);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return composer->superview() == nullptr; }, 10)) << "the composer closes";
  composer.reset();
  // The keyboard is shared and does not go with the composer, so it is put away before the page is
  // used again.
  UIKeyboard::shared().dismiss();
  settleTopic(topic);
  shot("topic-road-reply.png");

  // Praise from the bottom bar.
  topic.replyBar().praiseButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  settleTopic(topic);
  EXPECT_TRUE(topic.topicInfor()->isPraise);
  // A count of 1 also shows that nobody had praised the topic before; the record and the bar's
  // label must agree on it.
  EXPECT_EQ(topic.topicInfor()->praiseCount, 1);
  EXPECT_EQ(topic.replyBar().praiseCountLabel().text(), "1");

  // A report of the topic: "广告", sent, and the screen leaves by itself.
  topic.rows().reportTopicInTopicDetailViewCell();
  // Set inside the wait, which also lets the transition end, so that the row is not picked on a
  // screen still moving in.
  ReportDetailViewController* report = nullptr;
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    report = dynamic_cast<ReportDetailViewController*>(stack()->topViewController());
    return report && !stack()->isTransitioning();
  }, 10));
  report->didSelectRowAtIndexPath(report->table().tableView(), NSIndexPath::indexPathForRow(2, 0));
  EXPECT_EQ(report->lastRowIndex(), 2);
  shot("topic-road-report.png");
  report->submitButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !report->isSending(); }, 30));
  // Read as soon as sending ends. The screen then leaves by itself, and this plain pointer is not
  // used after that.
  EXPECT_EQ(report->hintBox().message(), "举报成功，我们会尽快处理");
  // Comparing addresses shows that the same page is back, not a new one for the same topic.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return topicPage() == &topic && !stack()->isTransitioning(); }, 10))
      << "back on the topic";

  // The reply search: 25 replies hold the words, in pages of 10, 10 and 5.
  topic.rows().showSectionSearchView();
  SearchDetailTopicsView* search = topic.rows().searchDetailView();
  ASSERT_NE(search, nullptr);
  search->searchField().setText("自习室");
  // Calls the delegate method that the keyboard's return key leads to.
  search->textFieldShouldReturn(search->searchField());
  // Not updating is also true of a search that has not begun, so results are asked for as well.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !search->isUpdating() && !search->results().empty(); }, 30));
  EXPECT_EQ(search->results().size(), 10u);
  // The topic has 26 replies by now, but the one written above does not hold the searched word, so
  // the total is 25.
  EXPECT_EQ(search->totalResult(), 25);
  shot("topic-road-search.png");
  for (int i = 0; i < 2; ++i) {
    search->DidPullUpTriggerRefreshInTableView(search->resultTable().tableView());
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !search->isUpdating(); }, 30));
  }
  EXPECT_EQ(search->results().size(), 25u);
  // With 25 of 25 loaded there is no further page, and pulling up is switched off.
  EXPECT_FALSE(search->resultTable().pullUpRefreshEnabled());
  search->cancelSearch();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return search->superview() == nullptr; }, 10));

  // A plain member may not delete another user's topic: the service refuses.
  stack()->pushViewController(
      ScreenMakers::make(TopicReplyListViewController::kScreen, Json{{"topicId", "2004"}, {"groupID", "1002"}}), false);
  // A topic page is already on top before the push, so the wait must ask for a different one; a
  // check for null alone would pass at once.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return topicPage() && topicPage() != &topic; }, 10));
  TopicReplyListViewController& other = *topicPage();
  settleTopic(other);
  ASSERT_TRUE(other.topicInfor());
  // The refusal comes back from the service, so the deletion has to settle before the hint is
  // read.
  other.actions().cancelTopic();
  settleTopic(other);
  EXPECT_EQ(other.hintLayer().m_messageCenterView()->message(), TopicReplyListViewController::kTopicDeleteFailedText);
  EXPECT_EQ(topicPage(), &other) << "the page stays";
}

// A user's topics, opened by name as the me page and a person's page open them:
// the demo account's own 35 in two pages under the row of its replies, and
// another user's with the hint of those the demo account may not see.
TEST_F(TopicActionsRoad, TheTopicListsOfTheUserAndOfAnotherUser) {
  MyTopicListViewController::install();
  ASSERT_TRUE(client_.launchLoggedIn());
  const auto listed = [&]() { return dynamic_cast<MyTopicListViewController*>(stack()->topViewController()); };
  // As in the fixture's helper, a failed ASSERT leaves only this lambda and not the test.
  const auto settleList = [&](MyTopicListViewController& list) {
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] { return list.isViewLoaded() && !list.isUpdating() && !stack()->isTransitioning(); }, 30));
  };
  MyTopicListRequest ownTopics;
  ownTopics.uuId = "80001";
  ownTopics.title = "我的话题";
  stack()->pushViewController(ScreenMakers::make(ownTopics), false);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return listed() != nullptr; }, 10));
  MyTopicListViewController& own = *listed();
  settleList(own);
  EXPECT_EQ(own.totalResult(), 35);
  EXPECT_EQ(own.topics().size(), 20u);
  // The title carries the service's total and not the rows loaded: 35 while the list still holds
  // 20. The pull below brings the other 15.
  EXPECT_EQ(own.titleBar().title(), "我的话题(35)");
  // This count is not covered by the list's busy flag, so it is waited for separately.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return own.myReplyTotalCount() > 0; }, 10)) << "the replies' count";
  shot("user-topics-road-own.png");
  own.DidPullUpTriggerRefreshInTableView(own.table().tableView());
  settleList(own);
  EXPECT_EQ(own.topics().size(), 35u);
  own.goBack();
  // The next list is of the same type, so the first must be gone before it is pushed, or the probe
  // would find the old one.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return listed() == nullptr && !stack()->isTransitioning(); }, 10));

  // "周以宁" (80003) writes in groups the demo account has not all joined.
  MyTopicListRequest othersTopics;
  othersTopics.uuId = "80003";
  othersTopics.title = "周以宁的话题";
  othersTopics.isMyTopic = false;
  // The opener hands in the user's count of topics. The hint is expected because the total the
  // service gives for the demo account falls short of this 40.
  othersTopics.topicPrivacyCount = 40;
  stack()->pushViewController(ScreenMakers::make(othersTopics), false);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return listed() != nullptr; }, 10));
  MyTopicListViewController& other = *listed();
  settleList(other);
  ASSERT_GT(other.totalResult(), 0);
  EXPECT_LT(other.totalResult(), 40);
  ASSERT_NE(other.privacyLabel(), nullptr);
  EXPECT_FALSE(other.privacyLabel()->isHidden());
  shot("user-topics-road-other.png");
}

// The feed of replies to the demo account, opened by name as the message centre's
// replies row opens it: 45 items in pages of 20, quotes and thumbnails; opening an
// unread item marks it read on the service, so that the next load has it read.
TEST_F(TopicActionsRoad, TheRepliesToTheUserAreListedAndAnOpenedOneIsMarkedRead) {
  ReplyMineListViewController::install();
  ASSERT_TRUE(client_.launchLoggedIn());
  const auto feed = [&]() { return dynamic_cast<ReplyMineListViewController*>(stack()->topViewController()); };
  const auto settleFeed = [&](ReplyMineListViewController& list) {
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
          // The marks in flight are included because opening an item sends its read mark apart
          // from the feed's own loading.
          return list.isViewLoaded() && !list.feed().isUpdating() && list.readMarksInFlight() == 0 &&
                 !stack()->isTransitioning();
        },
        30));
  };
  // Kept in one value, so that the second opening asks for exactly the same feed as the first.
  const Json opening{{"uuId", "80001"}, {"replyStyle", 0}, {"title", "回复我的"}};
  stack()->pushViewController(ScreenMakers::make(ReplyMineListViewController::kScreen, opening), false);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return feed() != nullptr; }, 10));
  ReplyMineListViewController& replies = *feed();
  settleFeed(replies);
  EXPECT_EQ(replies.feed().total(), 45);
  ASSERT_EQ(replies.feed().items().size(), 20u);
  // The thumbnails in view have come.
  RunLoop::main().runUntil(
      [&] {
        // Looks only at the rows in view and passes over cells of other types. The outcome of this
        // wait is not asserted: a thumbnail that does not settle in time affects the picture but
        // does not fail the test.
        for (const NSIndexPath& path : replies.table().tableView().indexPathsForVisibleRows())
          if (auto* row = dynamic_cast<ReplyMineTableCell*>(replies.table().tableView().cellForRowAtIndexPath(path));
              row && row->imageRequests().unsettled() > 0)
            return false;
        return true;
      },
      10);
  shot("replies-road-feed.png");
  // 20 + 20 = 40, and the second pull adds the last 5.
  for (int i = 0; i < 2; ++i) {
    replies.DidPullUpTriggerRefreshInTableView(replies.table().tableView());
    settleFeed(replies);
  }
  EXPECT_EQ(replies.feed().items().size(), 45u);
  // This refers to the feed's own record, so the change made by opening the item shows up in it.
  // It must start out unread, or the rest would prove nothing.
  const auto unread = replies.feed().items()[0];
  ASSERT_FALSE(unread->isRead);
  const std::string id = unread->replyID;
  replies.didSelectRowAtIndexPath(replies.table().tableView(), NSIndexPath::indexPathForRow(0, 0));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return topicPage() != nullptr; }, 10)) << "the topic at the reply";
  settleTopic(*topicPage());
  EXPECT_EQ(topicPage()->topicInfor()->ID, "9144001");
  // Both parts are needed. The local flag may turn before the service has answered, and a feed
  // loaded in between could still bring the item unread.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return unread->isRead && replies.readMarksInFlight() == 0; }, 30));
  topicPage()->toGoBack();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return feed() == &replies && !stack()->isTransitioning(); }, 10));

  // Opened again, the item comes read from the service.
  replies.goBack();
  // The old feed has to leave the top first, or the probe would return it and no fresh load would
  // be checked.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return feed() == nullptr && !stack()->isTransitioning(); }, 10));
  stack()->pushViewController(ScreenMakers::make(ReplyMineListViewController::kScreen, opening), false);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return feed() != nullptr; }, 10));
  ReplyMineListViewController& again = *feed();
  settleFeed(again);
  ASSERT_FALSE(again.feed().items().empty());
  // The item must come first again, so the flag checked next belongs to the reply that was opened.
  EXPECT_EQ(again.feed().items()[0]->replyID, id);
  EXPECT_TRUE(again.feed().items()[0]->isRead);
}
