/*
 * Runs the message centre against a fake service on the local machine: channel list, paged message
 * lists, login placeholder, offline cache and the opening of messages. A test sets the replies
 * with serveChannels() and servePages(), calls open() and then waits for the channels and the
 * first page before it looks at the screen. Message bodies go to an opener that the fixture
 * installs, which records them and answers as the test has chosen. Replies arrive through the run
 * loop, so results are awaited, except where the screen has to react at once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/state/webAppSqlite.h"
#include "app/me/screens/QMMessageCellView.h"
#include "app/me/screens/QMMessageCenterViewController.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/MessageView.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpConnectTo.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/me/MeTestHome.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace message_centre_test {

// Channel ids count up from 100 while names count from 1, so index 1 is id 101 with the name
// "栏目2". The default index of -1 matches no channel, so none of them asks for a login.
Json centreChannels(int count, int needsLoginIndex = -1) {
  Json results = Json::array();
  for (int i = 0; i < count; ++i)
    results.push_back({{"id", 100 + i}, {"name", "栏目" + std::to_string(i + 1)}, {"needLogin", i == needsLoginIndex}});
  return {{"result", 1}, {"msg", {{"results", results}}}};
}

// Builds one page whose rows start at the zero-based position first within the channel. An id is
// channel * 100 + position, so the second row of channel 100 is 10001. The total is passed
// separately and need not match the rows, which lets a test announce 0 while rows exist.
Json centrePage(int channel, int first, int count, int total) {
  Json results = Json::array();
  for (int i = first; i < first + count; ++i)
    results.push_back({{"id", channel * 100 + i},
                       {"cataid", channel},
                       {"typeid", 8},
                       {"typename", "通知"},
                       {"title", "第" + std::to_string(i + 1) + "条"},
                       {"sendtime", 1765951200000LL},
                       {"unread", 1}});
  return {{"result", 1}, {"msg", {{"totalCount", total}, {"results", results}}}};
}

// A message opener that records what it was given and answers as told.
struct CentreOpenerLog {
  std::vector<std::string> bodies;
  // With Nothing the opener calls neither callback, which shows how the screen copes when no
  // answer comes.
  enum class Answer { Screen, Failure, Nothing } answer = Answer::Screen;
};

class QMMessageCenterViewControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(home.service.port())));
    AppState::shared().setInternetReach([] { return 1; });
    // The opener takes its own shared reference to the log, so the log stays alive as long as the
    // opener does. A test that changes the answer in opened changes what this opener does on the
    // next message.
    auto log = opened;
    QMMessageCenterViewController::setMessageOpener(
        [log](const std::string& body, const QMMessageInfor&, QMMessageCenterViewController::OpenedScreen finished,
              std::function<void()> failed) -> std::shared_ptr<void> {
          log->bodies.push_back(body);
          if (log->answer == CentreOpenerLog::Answer::Screen) finished(std::make_shared<UIViewController>());
          if (log->answer == CentreOpenerLog::Answer::Failure) failed();
          return nullptr;
        });
    nav = UINavigationController::withRootViewController(std::make_shared<UIViewController>());
    ui.window().setRootViewController(nav);
    readsObserver = NSNotificationCenter::defaultCenter().addObserverForName(
        QMMessageCenterViewController::kUserMessageReaded, nullptr, [this](const NSNotification&) { ++readsPosted; });
  }
  void TearDown() override {
    // The observer's function uses this fixture, so it has to be gone before the fixture is. The
    // opener and the host setting are shared beyond one test and are cleared for the same reason.
    NSNotificationCenter::defaultCenter().removeObserver(readsObserver);
    QMMessageCenterViewController::setMessageOpener(nullptr);
    centre.reset();
    nav.reset();
    HttpConnectTo::setEveryHost("");
  }

  void serveChannels(const Json& channels) { home.service.onJson("/apis/message/menus.jspx", channels); }
  // Pages of 20 for every channel, `total` messages each.
  void servePages(int total, int announcedTotal) {
    home.service.on("/apis/message/messageList.jspx", [total, announcedTotal](const FakeService::Request& request) {
      // With a total of 25, page 1 starts at 0 and holds 20 rows, page 2 starts at 20 and holds 5,
      // and page 3 starts at 40, where 25 - 40 is negative and is raised to 0 rows. Both totals
      // are captured by value because the handler runs after servePages() has returned.
      const int channel = std::stoi(request.queryValue("cataid"));
      const int page = std::stoi(request.queryValue("cpage"));
      const int first = (page - 1) * 20;
      const int count = std::max(0, std::min(20, total - first));
      return FakeService::jsonAnswer(centrePage(channel, first, count, announcedTotal));
    });
  }
  void open() {
    centre = std::make_shared<QMMessageCenterViewController>();
    nav->pushViewController(centre, false);
    ui.advance(0.1);
  }
  bool await(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 20); }
  bool channelsShown(size_t count) {
    return await([&] { return !centre->isLoadingChannels() && centre->channels().size() == count; });
  }
  // Both conditions are needed: the spinner also stands still before loading has begun, and rows
  // alone do not show that loading has ended. A channel whose first page is empty does not satisfy
  // this.
  bool firstPageIn(size_t channel) {
    return await([&] { return !centre->spinnerOf(channel).isAnimating() && !centre->messagesOf(channel).empty(); });
  }
  // Replaces the current user without announcing it. The test posts "UserDidChanged" itself
  // afterwards.
  static void becomeRegistered() {
    auto user = std::make_shared<User_Infor>();
    user->name = "demo";
    user->uuid = "80001";
    user->userTypeCode = 1;
    user->bLogin = true;
    AppState::shared().setUserInfor(user);
  }

  // Declared first and so destroyed last, which keeps the service alive until the driver and the
  // controllers are gone.
  MeTestHome home;
  UIDriver ui;
  std::shared_ptr<CentreOpenerLog> opened = std::make_shared<CentreOpenerLog>();
  std::shared_ptr<UINavigationController> nav;
  std::shared_ptr<QMMessageCenterViewController> centre;
  NSNotificationCenter::ObserverToken readsObserver;
  std::atomic<int> readsPosted{0};
};

TEST_F(QMMessageCenterViewControllerTest, TheChannelBarFollowsTheChannelCount) {
  struct Case {
    int channels;
    double barHeight;
    double buttonWidth;
  };
  servePages(3, 3);
  // A single channel needs no bar. Three share the width of 320, about 106.7 each. Five would get
  // 64 each that way, so they take 90 instead and need 450, more than the screen shows at once.
  for (const Case& c : {Case{1, 0, 0}, Case{3, 45, 320.0 / 3}, Case{5, 45, 90}}) {
    serveChannels(centreChannels(c.channels));
    open();
    ASSERT_TRUE(channelsShown(static_cast<size_t>(c.channels))) << c.channels;
    EXPECT_DOUBLE_EQ(centre->channelBar()->frame().size.height, c.barHeight) << c.channels;
    EXPECT_DOUBLE_EQ(centre->pageScroller()->frame().origin.y, 64 + c.barHeight) << "the lists start under the bar";
    EXPECT_DOUBLE_EQ(centre->segmentWidth(), c.buttonWidth);
    if (c.channels > 1) {
      EXPECT_DOUBLE_EQ(centre->buttonOf(1).frame().size.width, c.buttonWidth);
      EXPECT_DOUBLE_EQ(centre->buttonOf(0).frame().size.height, 42);
    }
    if (c.channels == 5) {
      EXPECT_GT(centre->channelBar()->contentSize().width, centre->channelBar()->bounds().size.width) << "it scrolls";
      ASSERT_TRUE(firstPageIn(0));
      ui.screenshot(screenshotPath("message-centre-channels.png"));
      // A tap on a button selects its channel and loads its first page.
      ui.tap(centre->buttonOf(3));
      EXPECT_EQ(centre->currSelectedIndex(), 3);
      EXPECT_TRUE(centre->buttonOf(3).isSelected());
      ASSERT_TRUE(firstPageIn(3));
    }
    // Leaves the stack with its root only, so the next case starts from the same state.
    nav->popViewControllerAnimated(false);
    ui.advance(0.1);
  }
}

TEST_F(QMMessageCenterViewControllerTest, ANeedsLoginChannelAsksForALoginThenLoadsAfterTheUserChanged) {
  serveChannels(centreChannels(2, 1));
  servePages(3, 3);
  int loginAsked = 0;
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      "ToPresentUserLoginComponent", nullptr, [&](const NSNotification&) { ++loginAsked; });
  open();
  ASSERT_TRUE(channelsShown(2));
  ASSERT_TRUE(firstPageIn(0));
  // Channel 0 has loaded by now. Clearing its requests makes the count below speak for the login
  // channel alone.
  home.service.clearRequests();
  centre->setCurrentSegmentWithIndex(1);
  ASSERT_NE(centre->loginPlaceholder(), nullptr);
  ASSERT_NE(centre->loginPlaceholder()->superview(), nullptr);
  EXPECT_EQ(centre->loginPlaceholder()->mainDescribe()->text(), "未登录");
  EXPECT_EQ(centre->loginPlaceholder()->describe()->text(), "登录后查看消息");
  // Gives an unwanted request time to arrive before the count is compared with 0.
  ui.advance(0.5);
  EXPECT_EQ(home.service.requestCount("/apis/message/messageList.jspx"), 0u) << "nothing is asked logged out";
  ui.screenshot(screenshotPath("message-centre-login.png"));

  ui.tap(*centre->loginPlaceholder()->goNextBtn());
  EXPECT_EQ(loginAsked, 1);
  // The user is replaced before the notification is posted, because the screen reacts during the
  // post and looks at the current user then. The checks right after it need no waiting for the
  // same reason.
  becomeRegistered();
  NSNotificationCenter::defaultCenter().postNotificationName("UserDidChanged");
  EXPECT_EQ(centre->currSelectedIndex(), 1) << "the same channel again";
  EXPECT_EQ(centre->loginPlaceholder()->superview(), nullptr);
  ASSERT_TRUE(firstPageIn(1));
  EXPECT_EQ(home.service.lastRequest("/apis/message/messageList.jspx").queryValue("uid"), "80001");
  // Index 1 has the id 101, so the request belongs to the channel that had been waiting for the
  // login.
  EXPECT_EQ(home.service.lastRequest("/apis/message/messageList.jspx").queryValue("cataid"), "101");
  // The observer refers to a local counter and has to be removed before the test returns.
  NSNotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(QMMessageCenterViewControllerTest, PullUpEndsAtTheTotalAndAZeroTotalKeepsIt) {
  serveChannels(centreChannels(1));
  servePages(25, 25);
  open();
  ASSERT_TRUE(channelsShown(1));
  ASSERT_TRUE(firstPageIn(0));
  EXPECT_EQ(centre->messagesOf(0).size(), 20u);
  EXPECT_EQ(centre->totalOf(0), 25);
  EXPECT_FALSE(centre->listOf(0).hasLoadAllData());
  centre->DidPullUpTriggerRefreshInTableView(centre->listOf(0).tableView());
  ASSERT_TRUE(await([&] { return centre->messagesOf(0).size() == 25; }));
  // The counter names the page to ask for next, so it is 3 after two loaded pages.
  EXPECT_EQ(centre->currentPageOf(0), 3);
  EXPECT_TRUE(centre->listOf(0).hasLoadAllData()) << "the total is reached";

  // Announces a total of 0 along with three rows. If 0 were taken as a real total, three rows
  // would already exceed it and the list would end.
  servePages(3, 0);
  nav->popViewControllerAnimated(false);
  open();
  ASSERT_TRUE(channelsShown(1));
  ASSERT_TRUE(firstPageIn(0));
  EXPECT_FALSE(centre->listOf(0).hasLoadAllData()) << "a total of 0 keeps pull-up";
  // A page without items is a silent failure: the list can be pulled again.
  centre->DidPullUpTriggerRefreshInTableView(centre->listOf(0).tableView());
  ASSERT_TRUE(await([&] { return home.service.requestCount("/apis/message/messageList.jspx") >= 3; }));
  ASSERT_TRUE(await([&] { return !centre->listOf(0).isUpdating(); }));
  EXPECT_EQ(centre->messagesOf(0).size(), 3u);
  // Page 2 of three rows is empty. The counter stays where it was, so the next pull asks for page
  // 2 again, and the rows already shown are kept.
  EXPECT_EQ(centre->currentPageOf(0), 2);
}

TEST_F(QMMessageCenterViewControllerTest, OfflineTheCachedChannelsAndFirstPagesShow) {
  serveChannels(centreChannels(2));
  servePages(4, 4);
  open();
  ASSERT_TRUE(channelsShown(2));
  ASSERT_TRUE(firstPageIn(0));
  // The second channel has to be opened while online too, so that its first page gets loaded and
  // can be cached.
  centre->setCurrentSegmentWithIndex(1);
  ASSERT_TRUE(firstPageIn(1));
  nav->popViewControllerAnimated(false);

  AppState::shared().setInternetReach([] { return 0; });
  home.service.clearRequests();
  open();
  // There is no waiting here: offline, the channels and rows are read from the cache while the
  // screen opens.
  ASSERT_EQ(centre->channels().size(), 2u) << "at once, from the cache";
  EXPECT_EQ(centre->channels()[1]->channelTitle, "栏目2");
  ASSERT_EQ(centre->messagesOf(0).size(), 4u);
  EXPECT_EQ(centre->messagesOf(0)[0]->msgTitle, "第1条");
  EXPECT_EQ(centre->currentPageOf(0), 2) << "cached rows count as the first page";
  // The rows come back from the cache but the total does not, so it stays at 0.
  EXPECT_EQ(centre->totalOf(0), 0);
  centre->setCurrentSegmentWithIndex(1);
  EXPECT_EQ(centre->messagesOf(1).size(), 4u);
  EXPECT_EQ(home.service.requests().size(), 0u);

  // Nothing cached: only the title bar.
  webAppSqlite store;
  // Without stored channels there is nothing to attach message lists to, so neither the bar nor
  // any channel appears.
  store.clearAllChannelInforsInTable();
  nav->popViewControllerAnimated(false);
  open();
  EXPECT_TRUE(centre->channels().empty());
  EXPECT_EQ(centre->channelBar(), nullptr);
}

TEST_F(QMMessageCenterViewControllerTest, AReadMessageTurnsGreyAtOnceAndLeavingThenTellsTheRoot) {
  serveChannels(centreChannels(1));
  servePages(3, 3);
  // The body is itself JSON text inside a JSON string. The opener is expected to receive that
  // inner text unchanged.
  home.service.onJson("/apis/message/messageDetail.jspx",
                      {{"result", 1}, {"msg", {{"body", "{\"content\":\"<p>正文</p>\"}"}}}});
  open();
  ASSERT_TRUE(channelsShown(1));
  ASSERT_TRUE(firstPageIn(0));
  UITableView& table = centre->listOf(0).tableView();
  centre->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(1, 0));
  ASSERT_TRUE(await([&] { return !opened->bodies.empty(); }));
  EXPECT_EQ(opened->bodies[0], "{\"content\":\"<p>正文</p>\"}");
  EXPECT_EQ(centre->messagesOf(0)[1]->unReadFlag, 0);
  // The row on screen is inspected, not just the message object, to show that the visible cell was
  // updated too.
  auto* row = dynamic_cast<QMMessageCellView*>(table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->titleLabel().textColor(), UIColor::grayColor());
  EXPECT_EQ(home.service.lastRequest("/apis/message/messageDetail.jspx").queryValue("id"), "10001");
  // The three controllers are the root, the message centre and the opener's screen.
  ASSERT_TRUE(await([&] { return nav->viewControllers().size() == 3; })) << "the opener's screen is pushed";
  nav->popViewControllerAnimated(false);
  ui.advance(0.5);
  // A body fetched once opens again without a request.
  centre->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(1, 0));
  // The second opening is checked without waiting, since the kept body reaches the opener during
  // the selection itself.
  EXPECT_EQ(opened->bodies.size(), 2u);
  EXPECT_EQ(home.service.requestCount("/apis/message/messageDetail.jspx"), 1u);
  ASSERT_TRUE(await([&] { return nav->viewControllers().size() == 3; }));
  nav->popViewControllerAnimated(false);
  ui.advance(0.5);
  // Reading alone posts nothing. The notification is held back until the screen is left, and two
  // openings lead to a single one.
  EXPECT_EQ(readsPosted.load(), 0);
  centre->goBackToContentView();
  EXPECT_EQ(readsPosted.load(), 1);

  // Leaving without reading posts nothing.
  ui.advance(0.5);
  // A new message centre starts without a read message, so the count stays at 1 when it is left.
  open();
  ASSERT_TRUE(channelsShown(1));
  centre->goBackToContentView();
  EXPECT_EQ(readsPosted.load(), 1);
}

TEST_F(QMMessageCenterViewControllerTest, AFailedBodyOrAnOpenerWithoutAnswerShowsTheFailureHint) {
  serveChannels(centreChannels(1));
  servePages(3, 3);
  home.service.on("/apis/message/messageDetail.jspx", [](const FakeService::Request& request) {
    // Id 10000 is row 0 of channel 100, the message whose body request is refused. The other rows
    // receive a body with empty content, which still reaches the opener.
    if (request.queryValue("id") == "10000") return FakeService::jsonAnswer({{"result", 0}, {"errorMsg", "x"}});
    return FakeService::jsonAnswer({{"result", 1}, {"msg", {{"body", "{\"content\":\"\"}"}}}});
  });
  open();
  ASSERT_TRUE(channelsShown(1));
  ASSERT_TRUE(firstPageIn(0));
  UITableView& table = centre->listOf(0).tableView();
  // Reads the hint anew on each call, so it can be polled while the text changes from loading to
  // failure.
  const auto hintText = [&] { return centre->hintLayer().m_messageCenterView()->message(); };
  centre->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0));
  EXPECT_EQ(hintText(), QMMessageCenterViewController::kLoadingText);
  ASSERT_TRUE(await([&] { return hintText() == QMMessageCenterViewController::kReadFailedText; }));
  // A message counts as read only once its body has arrived, so this one stays unread.
  EXPECT_EQ(centre->messagesOf(0)[0]->unReadFlag, 1) << "nothing marked";
  EXPECT_TRUE(opened->bodies.empty());

  // The opener is given a message it cannot open and answers neither way.
  opened->answer = CentreOpenerLog::Answer::Nothing;
  centre->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(2, 0));
  EXPECT_EQ(hintText(), QMMessageCenterViewController::kLoadingText);
  ASSERT_TRUE(await([&] { return opened->bodies.size() == 1; }));
  // The opener returned without calling either callback, so the screen itself has to replace the
  // loading hint with the failure text.
  ASSERT_TRUE(await([&] { return hintText() == QMMessageCenterViewController::kReadFailedText; }))
      << "the loading hint does not stay";
  // Only the root and the message centre are on the stack: no screen was pushed for either
  // message.
  EXPECT_EQ(nav->viewControllers().size(), 2u);
}

}  // namespace message_centre_test
