// The contest's main page with its tab bar and the user's own entries, against a
// loopback service with canned contest answers.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "app/contest/screens/AboutBeautifulCampusViewController.h"
#include "app/contest/screens/BeautifulCampusDetailViewController.h"
#include "app/contest/screens/ContestPageScrollView.h"
#include "app/contest/screens/ContestViewerLists.h"
#include "app/contest/screens/CustomItem.h"
#include "app/contest/screens/CustomTabbarView.h"
#include "app/contest/screens/EventBeautifulCampusController.h"
#include "app/contest/screens/MyWorksTableCell.h"
#include "app/contest/screens/MyWorksView.h"
#include "app/contest/screens/awardsBeautifulCapusCell.h"
#include "app/contest/screens/awardsBeautifulCapusViewController.h"
#include "app/contest/screens/NewPublishedItem.h"
#include "app/contest/data/records/ContestPageInfo.h"
#include "app/foundation/state/AppState.h"
#include "app/account/data/records/User_Infor.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpConnectTo.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace {

// The constants serve twice: a test registers an answer under a path and can later ask the service
// for the requests that reached the same path.
constexpr const char* kMainNewest = "/apis/activity/newPosters.jspx";
constexpr const char* kMainRanking = "/apis/activity/superPosters.jspx";
constexpr const char* kMainMine = "/apis/activity/myPosters.jspx";
constexpr const char* kMainDelete = "/apis/activity/delMyPoster.jspx";

// Builds one entry from its number. Entry 3 gets id "e3", number "3003", orders "4" and, with
// votes left at -1, a goodSize of 30. A votes value of 0 is not negative, so it is sent as zero
// and not replaced by 10 * n. An entry has either a picture address or a text, and the other field
// is empty.
Json mainEntryJson(int n, bool picture, int check = 1, const std::string& note = "", long long votes = -1) {
  return Json{{"id", "e" + std::to_string(n)},
              {"number", std::to_string(3000 + n)},
              {"orders", std::to_string(n + 1)},
              {"goodSize", votes >= 0 ? votes : 10LL * n},
              {"schoolName", "青川大学"},
              {"displayName", "作者" + std::to_string(n)},
              {"image", picture ? "http://www.search.client.test/pictures/e" + std::to_string(n) + "_{type}.png" : ""},
              {"content", picture ? "" : "图书馆的第" + std::to_string(n) + "个早晨"},
              {"insertTime", 1796083200000.0},
              {"isCheck", check},
              {"checkMsg", note}};
}

// Builds one page of a list: count entries starting at number first. The total is passed on its
// own because the service reports the size of the whole list with each page, so mainPageJson(10,
// 10, 23) holds e10 to e19 and says allCount 23. A count of 0 still sends a list, an empty one.
Json mainPageJson(int first, int count, int total, bool pictures = false) {
  Json list = Json::array();
  for (int i = first; i < first + count; ++i) list.push_back(mainEntryJson(i, pictures));
  return Json{{"result", 1}, {"msg", {{"list", list}, {"allCount", total}}}};
}

// The main page on a navigation stack, the service answering the contest's calls.
struct ContestMainScreens {
  // The service member is already built when this body runs, so its port can be used. The
  // redirection and the sign-in come before any page exists, because a page starts its first
  // request when it is opened.
  ContestMainScreens() {
    HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(service.port()));
    StoreTestHome::signIn("80001", "20001");
    navigation = std::make_shared<UINavigationController>();
    navigation->setNavigationBarHidden(true);
    // A plain controller lies at the bottom of the stack, so that a page pushed above it can be
    // popped again and openMine() has a view to add to.
    navigation->pushViewController(std::make_shared<UIViewController>(), false);
    ui.window().setRootViewController(navigation);
    ui.advance(0.1);
  }
  // The members are still alive while this body runs, so picture loads can finish against a
  // service that still answers. The steps run from the screen outwards: alerts, pending pictures,
  // then the network settings.
  ~ContestMainScreens() {
    while (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    // Waits until no grid item and no card reports a load in progress. The result is not checked,
    // so teardown goes on after the time limit as well.
    waitFor([this] {
      // The static_cast relies on findViewsByClass matching exactly the class named in the string,
      // so name and cast have to change together.
      for (UIView* view : ui.findViewsByClass("NewPublishedItem"))
        if (static_cast<NewPublishedItem*>(view)->isLoadingCover()) return false;
      for (UIView* view : ui.findViewsByClass("MyWorksTableCell"))
        if (static_cast<MyWorksTableCell*>(view)->isLoadingPicture()) return false;
      return true;
    });
    // The redirection and the kept connections are reached through static calls and outlast this
    // object. Without the reset the next test would start with the port of a service that is gone.
    HttpConnectTo::setEveryHost("");
    HttpClient::closeIdleConnections();
  }
  // Runs the main run loop instead of sleeping, because the pages finish their requests on it. It
  // returns false when the condition has not come true within the limit, so callers wrap it in an
  // assertion.
  bool waitFor(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 20); }
  // Opens the page and returns once its first list has been answered or has failed. The answer for
  // kMainNewest has to be registered before the call if the test depends on it.
  std::shared_ptr<EventBeautifulCampusController> openMain() {
    auto page = std::make_shared<EventBeautifulCampusController>();
    navigation->pushViewController(page, false);
    // Gives the page a moment to appear and start loading. Polled too early, isLoadingData() could
    // still be false and the wait would end before the request began.
    ui.advance(0.1);
    EXPECT_TRUE(waitFor([&] { return !page->isLoadingData(); }));
    ui.advance(0.5);
    return page;
  }
  // Taps the real tab item, so the change passes through the bar and its delegate. The tab number
  // is used as an index into items(), which fits only while no pair of the page's bar is skipped,
  // as a skipped pair would shift the items after it.
  void choose(EventBeautifulCampusController& page, int64_t tab) {
    ui.tap(*page.bottomBar().items()[static_cast<size_t>(tab)]);
    ui.advance(0.2);
  }
  // Shows the list of own entries without the main page around it, on whichever controller is on
  // top. The answer for kMainMine has to be registered first, because the view fetches its first
  // page here.
  std::shared_ptr<MyWorksView> openMine(int width = 320) {
    auto view = MyWorksView::create(CGRectMake(0, 64, width, 400));
    navigation->topViewController()->view()->addSubview(view);
    EXPECT_TRUE(waitFor([&] { return !view->isLoading(); }));
    ui.advance(0.2);
    return view;
  }
  // Returns an empty string when no alert shows, which lets a case expect "no alert" as a plain
  // value. An alert with an empty message reads the same, so tests that must tell the two apart
  // look at visibleAlert().
  std::string alertText() {
    auto* alert = UIAlertView::visibleAlert();
    return alert ? alert->message() : "";
  }

  // The order of the members matters: they are built downwards and destroyed upwards. The
  // navigation stack goes first, then the service, and the home with the stored state goes last.
  StoreTestHome home;
  SettingsOverride settings{Json::object(), {"images"}};
  UIDriver ui;
  FakeService service;
  std::shared_ptr<UINavigationController> navigation;
};

// Turns the signed-in user into a guest. A loginStatus of 0 is a guest who is not logging in and
// gets the alert, while 1 is a guest whose automatic login is running and gets only a message.
void contestMainSignInGuest(int loginStatus) {
  StoreTestHome::signOut("20001");
  // Works on a copy, so the object the app state hands out is not changed behind its back. The new
  // user takes effect only with setUserInfor() below.
  auto user = std::make_shared<User_Infor>(*AppState::shared().userInfor());
  user->userTypeCode = 0;
  user->loginStatus = loginStatus;
  AppState::shared().setUserInfor(user);
}

// Keeps the indexes it is told in order, so a test can tell a selection that was announced from
// one that was made silently.
class RecordingTabDelegate : public CustomTabbarDelegate {
 public:
  void itemSelected(CustomItem&, int64_t index) override { chosen.push_back(index); }
  std::vector<int64_t> chosen;
};

}  // namespace

TEST(ContestTabBar, ItemsShareTheWidthSkipShortPairsAndTellOnlyChanges) {
  UIDriver ui;
  CustomTabbarView bar(CGRectMake(0, 436, 320, 44));
  auto delegate = std::make_shared<RecordingTabDelegate>();
  bar.setDelegate(delegate);
  // The second pair has a picture but no title, so it yields no item. It still counts as a
  // position, which the checks of tag and frame below depend on.
  bar.setItems({{"eb_new.png", "最新"}, {"eb_order.png"}, {"eb_takepart.png", "发表"}, {"eb_my_work.png", "我的作品"}});
  ASSERT_EQ(bar.items().size(), 3u) << "a pair without a title is skipped";
  EXPECT_EQ(bar.items()[1]->tag(), 2) << "the tag is the pair's position";
  // The width is shared by the pairs given, not by the items shown: 320 / 4 = 80. The item at
  // index 1 comes from the third pair and starts at 2 * 80 = 160, leaving a gap where the skipped
  // pair would be.
  EXPECT_DOUBLE_EQ(bar.items()[1]->frame().origin.x, 160);
  EXPECT_DOUBLE_EQ(bar.items()[1]->frame().size.width, 80);
  EXPECT_EQ(bar.selectedIndex(), 0);
  // The selected item shows the picture whose name carries the prefix "selected_", and the others
  // show the name as given.
  EXPECT_EQ(bar.items()[0]->shownImageName(), "selected_eb_new.png");
  EXPECT_EQ(bar.items()[1]->shownImageName(), "eb_takepart.png");

  bar.itemSelectedWithIndex(*bar.items()[0]);
  EXPECT_TRUE(delegate->chosen.empty()) << "the selected item again tells nothing";
  // The argument is a pair position, not an index into items(). Only three items exist, at indexes
  // 0 to 2, and 3 is the tag of "我的作品".
  bar.selectedWithIndex(3);
  EXPECT_EQ(delegate->chosen, (std::vector<int64_t>{3}));
  EXPECT_EQ(bar.selectedIndex(), 3);
  // Moves the selection without calling the delegate, so chosen still holds the single 3 from
  // before.
  bar.resetItemSelectedStatusWihtIndex(0);
  EXPECT_EQ(bar.selectedIndex(), 0);
  EXPECT_EQ(delegate->chosen.size(), 1u) << "a reset tells nobody";
}

// Two kinds of guest try two closed tabs from two different starting tabs. In both cases the
// selection must go back to where it was, and the view behind the refused tab must not be made.
TEST(ContestMainPage, GuestsKeepTheTabAndAreAskedToLogIn) {
  ContestMainScreens s;
  s.service.onJson(kMainNewest, mainPageJson(0, 6, 6));
  auto page = s.openMain();
  EXPECT_EQ(page->titleBar().title(), EventBeautifulCampusController::kDefaultTitle);
  EXPECT_EQ(page->newItems().size(), 6u);
  EXPECT_FALSE(page->infoButton().isHidden());

  // The user changes while the page is already open, so the page has to look at the current user
  // when a tab is tapped and not remember the one it was opened with.
  contestMainSignInGuest(0);
  s.choose(*page, EventBeautifulCampusController::kTabMyWorks);
  EXPECT_EQ(page->bottomBar().selectedIndex(), 0) << "最新 stays selected";
  // The bar and the page each keep a selected index. After a refusal both have to name the old
  // tab, otherwise the highlighted tab and the shown list would disagree.
  EXPECT_EQ(page->customTabbarSelectedIndex(), 0);
  EXPECT_EQ(page->myWorksView(), nullptr);
  EXPECT_EQ(s.alertText(), EventBeautifulCampusController::kNotLoggedInText);
  // The alert has to go before the second half, which expects that no alert is visible.
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);

  // The ranking, then "发表" during an automatic login: the ranking stays.
  StoreTestHome::signIn("80001", "20001");
  // Registered before the tab is tapped, because choosing the ranking starts its request.
  s.service.onJson(kMainRanking, mainPageJson(0, 5, 5));
  s.choose(*page, EventBeautifulCampusController::kTabRanking);
  ASSERT_TRUE(s.waitFor([&] { return !page->isLoadingOrder(); }));
  // With the login under way there is nothing to ask the user, so the page shows a passing message
  // in its message view and leaves alerts alone.
  contestMainSignInGuest(1);
  s.choose(*page, EventBeautifulCampusController::kTabPublish);
  EXPECT_EQ(page->bottomBar().selectedIndex(), 1);
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(page->messageView().m_messageCenterView()->message(), EventBeautifulCampusController::kLoggingInText);
  EXPECT_EQ(page->publishMyPhotoView(), nullptr);
}

// Follows the newest list through failure, retry and a failing refresh. The placeholder has to
// appear whenever the list is left empty by a failure and disappear as soon as entries arrive.
TEST(ContestMainPage, AFailedFirstPageShowsThePlaceholderAndAFullFirstPageEndsLoading) {
  ContestMainScreens s;
  s.service.onText(kMainNewest, "busy", 500);
  auto page = s.openMain();
  EXPECT_TRUE(page->newItems().empty());
  EXPECT_FALSE(page->refreshView().isHidden());
  EXPECT_EQ(page->refreshView().noticeLabel().text(), EventBeautifulCampusController::kFailedText);

  // All fifteen entries fit on the first page and allCount is 15 too. The page is full, so its
  // length alone would suggest more; it is the total that ends loading here.
  s.service.onJson(kMainNewest, mainPageJson(0, 15, 15));
  // The placeholder itself is the retry button, and tapping it asks for page 1 again.
  s.ui.tap(page->refreshView());
  ASSERT_TRUE(s.waitFor([&] { return !page->isLoadingData(); }));
  EXPECT_EQ(page->newItems().size(), 15u);
  EXPECT_TRUE(page->refreshView().isHidden());
  EXPECT_FALSE(page->newPublishedView().npTable().pullUpRefreshEnabled()) << "15 of 15: nothing more to load";
  EXPECT_EQ(s.service.lastRequest(kMainNewest).queryValue("page"), "1");
  EXPECT_EQ(s.service.lastRequest(kMainNewest).queryValue("pageSize"), "15");

  // A failing refresh of page 1 empties the grid again.
  s.service.onText(kMainNewest, "busy", 500);
  // Calls the method the pull-down gesture leads to, without playing the gesture.
  page->didTriggerRefreshNewPublishedData();
  ASSERT_TRUE(s.waitFor([&] { return !page->isLoadingData(); }));
  EXPECT_TRUE(page->newItems().empty());
  // The list and the table are checked apart, since a table goes on showing its old rows until it
  // is reloaded after the list has been cleared.
  EXPECT_EQ(page->newPublishedView().npTable().tableView().numberOfRowsInSection(0), 0);
  EXPECT_FALSE(page->refreshView().isHidden());
}

// Runs two paths through one page: from an empty list of own entries over the invitation to the
// form, then from the ranking into the viewer and back with a vote.
TEST(ContestMainPage, TheInvitationOpensTheFormAndARankingVoteRedrawsOnePage) {
  ContestMainScreens s;
  s.service.onJson(kMainNewest, mainPageJson(0, 3, 3));
  // An empty list with a total of 0 is a good reply, not a failure, and it is what brings up the
  // invitation.
  s.service.onJson(kMainMine, mainPageJson(0, 0, 0));
  s.service.onJson(kMainRanking, mainPageJson(0, 4, 4));
  auto page = s.openMain();
  s.choose(*page, EventBeautifulCampusController::kTabMyWorks);
  ASSERT_NE(page->myWorksView(), nullptr);
  ASSERT_TRUE(s.waitFor([&] { return !page->myWorksView()->isLoading(); }));
  s.ui.advance(0.2);
  // The button in the title bar depends on the tab: information on the newest list, awards on the
  // own entries, submit on the form. Each change has to hide the previous button as well as show
  // the new one.
  EXPECT_FALSE(page->awardsButton().isHidden());
  EXPECT_TRUE(page->infoButton().isHidden());
  ASSERT_FALSE(page->myWorksView()->promptView().isHidden());
  // The invitation changes the tab from inside the list, not through a tap on the bar, so the bar
  // and the page have to be brought into step with each other.
  s.ui.tap(page->myWorksView()->promptView());
  s.ui.advance(0.2);
  EXPECT_EQ(page->bottomBar().selectedIndex(), EventBeautifulCampusController::kTabPublish);
  EXPECT_EQ(page->customTabbarSelectedIndex(), EventBeautifulCampusController::kTabPublish);
  EXPECT_FALSE(page->submitButton().isHidden());
  EXPECT_EQ(page->submitButton().titleForState(UIControlStateNormal), std::optional<std::string>("提交"));
  EXPECT_TRUE(page->awardsButton().isHidden());
  EXPECT_EQ(page->myWorksView()->superview(), nullptr) << "the own entries leave the screen but stay";

  s.choose(*page, EventBeautifulCampusController::kTabRanking);
  ASSERT_TRUE(s.waitFor([&] { return !page->isLoadingOrder(); }));
  s.ui.advance(0.3);
  ASSERT_EQ(page->orderItems().size(), 4u);
  ContestPageScrollView& carousel = *page->pageScrollView();
  ASSERT_EQ(carousel.pages().size(), 4u);
  std::vector<std::string> before;
  // A carousel page may have no vote label. It is recorded as an empty text here and in the loop
  // below, so both sides of the comparison treat it alike.
  for (const auto& each : carousel.pages()) before.push_back(each->voteLabel() ? each->voteLabel()->text() : "");
  // Calls what the carousel calls for a tapped page. The viewer it opens gets the tag of the list
  // it came from, and that tag later decides which list a vote changes.
  page->selectPageView(*carousel.pages()[2], 2);
  s.ui.advance(0.5);
  ASSERT_NE(page->viewer().detailViewController(), nullptr);
  BeautifulCampusDetailViewController& viewer = *page->viewer().detailViewController();
  EXPECT_EQ(viewer.tag(), BeautifulCampusDetailViewController::kTagRanking);
  EXPECT_EQ(page->viewer().pageCountInBeautifulCampusDetailViewController(viewer), 4);
  // The count is read before the vote, so the check rests on the step of one and not on the canned
  // number.
  const int64_t votes = page->orderItems()[2]->voteCount;
  // One call has to do two things: raise the count in the shared entry and redraw page 2 of the
  // carousel. The loop below compares the other pages to show that the carousel was not rebuilt.
  page->viewer().updateVoteCountAtIndex(viewer, 2);
  EXPECT_EQ(page->orderItems()[2]->voteCount, votes + 1);
  for (size_t i = 0; i < carousel.pages().size(); ++i) {
    const std::string now = carousel.pages()[i]->voteLabel() ? carousel.pages()[i]->voteLabel()->text() : "";
    if (i == 2) {
      EXPECT_NE(now, before[i]) << "the voted page is redrawn";
    } else {
      EXPECT_EQ(now, before[i]) << "page " << i << " is left alone";
    }
  }
  // The list has four entries, so index 9 is out of range and is answered with null.
  EXPECT_EQ(page->viewer().pageItemWithIndex(viewer, 9), nullptr);
}

// This list ends on a short page, not on the reported total. With 10 entries the first page is
// full, so the list still counts as unfinished and ends only after an empty second page. With 23
// the pages hold 10, 10 and 3, and the third ends it.
TEST(ContestMyWorks, PagesOfTenEndTheListWhereTheyShould) {
  struct Case {
    int total;
    std::vector<int> pages;  // entries per page asked for
  };
  for (const Case& c : {Case{10, {10, 0}}, Case{23, {10, 10, 3}}}) {
    SCOPED_TRACE(c.total);
    ContestMainScreens s;
    // The total is copied into the handler, which the service keeps and calls for each page.
    s.service.on(kMainMine, [total = c.total](const FakeService::Request& request) {
      const int page = std::stoi(request.queryValue("page"));
      const int first = (page - 1) * 10;
      // Page 3 of 23 starts at 20 and gets min(10, 3) = 3 entries. Page 2 of 10 starts at 10 and
      // gets none. Beyond that the difference turns negative, and max() brings it back to 0.
      const int count = std::max(0, std::min(10, total - first));
      return FakeService::jsonAnswer(mainPageJson(first, count, total));
    });
    auto mine = s.openMine();
    for (size_t step = 0; step < c.pages.size(); ++step) {
      if (step > 0) {
        // The outer tableView() is the app's pull-to-refresh table and the inner one the platform
        // table it wraps, which is what the callback expects.
        mine->DidPullUpTriggerRefreshInTableView(mine->tableView().tableView());
        ASSERT_TRUE(s.waitFor([&] { return !mine->isLoading(); }));
      }
      const bool last = step + 1 == c.pages.size();
      EXPECT_EQ(mine->tableView().hasLoadAllData(), last) << "after page " << step + 1;
    }
    // The exact total shows that later pages are appended and that none is dropped or added twice.
    EXPECT_EQ(mine->myWorksArray().size(), static_cast<size_t>(c.total));
    EXPECT_EQ(s.service.lastRequest(kMainMine).queryValue("pageSize"), "10");
    EXPECT_TRUE(mine->promptView().isHidden());
  }
}

// The entries carry the three values of isCheck: 1 for an accepted entry, 0 for one under review
// and -1 for a rejected one, which also brings the reason in checkMsg.
TEST(ContestMyWorks, CardsShowTheReviewStateVotesAndTime) {
  ContestMainScreens s;
  Json list = Json::array();
  list.push_back(mainEntryJson(1, true, 1, "", 1500));
  list.push_back(mainEntryJson(2, false, 0));
  list.push_back(mainEntryJson(3, false, -1, "照片与主题不符"));
  s.service.onJson(kMainMine, Json{{"result", 1}, {"msg", {{"list", list}, {"allCount", 3}}}});
  auto mine = s.openMine();
  ASSERT_EQ(mine->myWorksArray().size(), 3u);
  UITableView& table = mine->tableView().tableView();
  // Rows 1 and 2 both hold a short text and no picture, so the rejection and its reason are what
  // makes their heights differ.
  const CGFloat under = table.rectForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)).size.height;
  const CGFloat rejected = table.rectForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0)).size.height;
  EXPECT_DOUBLE_EQ(rejected - under, 35) << "a rejected card is 35 points taller";

  MyWorksTableCell* reviewed = mine->cardAtRow(1);
  MyWorksTableCell* refused = mine->cardAtRow(2);
  ASSERT_NE(reviewed, nullptr);
  ASSERT_NE(refused, nullptr);
  EXPECT_NE(reviewed->auditImageView().image(), nullptr) << "the under-review badge";
  EXPECT_EQ(refused->auditImageView().image(), nullptr);
  ASSERT_NE(refused->checkMessageLabel(), nullptr);
  EXPECT_EQ(refused->checkMessageLabel()->text(), "照片与主题不符");
  EXPECT_EQ(refused->checkMessageLabel()->textColor(), UIColor::colorWithRed(0.686, 0.122, 0.122));
  // The select button has to grow with the card by the same 35 points, or the added part of a
  // rejected card would not react to a tap.
  EXPECT_DOUBLE_EQ(refused->selectButton().frame().size.height - reviewed->selectButton().frame().size.height, 35);
  // Row 1 holds entry 2, whose number is 3000 + 2.
  EXPECT_EQ(reviewed->publishNumberLabel().text(), "编号：3002");

  // From a thousand on, votes are shortened to whole thousands with a plus, so 1500 loses its 500.
  // 999 is the last count shown in full.
  EXPECT_EQ(MyWorksTableCell::voteText(1500), "1k+");
  EXPECT_EQ(MyWorksTableCell::voteText(999), "999");
  const auto morning = DateFormatter::parse("2026-03-03 09:05", "yyyy-MM-dd HH:mm");
  ASSERT_TRUE(morning.has_value());
  // The parser gives seconds and the card takes milliseconds, the unit of insertTime, hence the
  // factor. Month, day and hour lose their leading zero but the minutes keep it: 09:05 becomes
  // 9:05.
  EXPECT_EQ(MyWorksTableCell::publishTimeText(*morning * 1000), "3月3日9:05");
  const auto evening = DateFormatter::parse("2026-11-23 21:40", "yyyy-MM-dd HH:mm");
  EXPECT_EQ(MyWorksTableCell::publishTimeText(*evening * 1000), "11月23日21:40");
}

// Three failing deletions, one declined question and two granted deletions run on the same list,
// so each step depends on the one before having left the entries and the button as they were.
TEST(ContestMyWorks, DeletingAsksFirstAndFailuresRestoreTheButton) {
  ContestMainScreens s;
  s.service.onJson(kMainMine, mainPageJson(0, 2, 2));
  auto mine = s.openMine();
  ASSERT_EQ(mine->myWorksArray().size(), 2u);

  struct Case {
    const char* name;
    // A function and not a finished answer, because each case needs its own unopened gate, made
    // when the case starts and not when the table is built.
    std::function<void()> answer;
    std::string message;
  };
  // Each answer waits until the test has seen the card while it deletes.
  auto held = std::make_shared<std::promise<void>>();
  // Registers an answer that is held back until held->set_value(). share() turns the future into
  // one that can be copied, so the handler holding it can be copied too. Each call replaces held,
  // so set_value() is used once per promise.
  const auto holdThen = [&](FakeService::Answer answer) {
    held = std::make_shared<std::promise<void>>();
    s.service.on(kMainDelete, [gate = held->get_future().share(), answer](const FakeService::Request&) {
      // The wait has a limit, so an assertion that ends the test before the gate opens cannot
      // block the service for good.
      gate.wait_for(std::chrono::seconds(20));
      return answer;
    });
  };
  FakeService::Answer down;
  down.status = 502;
  down.body = "down";
  const std::vector<Case> cases = {
      {"the service's reason",
       [&] { holdThen(FakeService::jsonAnswer(Json{{"result", 0}, {"errorMsg", "作品已进入评选"}})); }, "作品已进入评选"},
      {"no reason", [&] { holdThen(FakeService::jsonAnswer(Json{{"result", 0}, {"errorMsg", ""}})); },
       MyWorksView::kDeleteFailedText},
      {"no reply", [&] { holdThen(down); }, MyWorksView::kNoServiceText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.answer();
    // Looked up again in each round, since the table may show the row with another cell after the
    // previous one.
    MyWorksTableCell* card = mine->cardAtRow(0);
    ASSERT_NE(card, nullptr);
    s.ui.tap(card->deleteButton());
    s.ui.advance(0.5);
    ASSERT_EQ(s.alertText(), MyWorksView::kDeleteQuestion);
    // Button 0 is "否" and button 1 is "是"; only the second sends the request.
    UIAlertView::visibleAlert()->tapButtonAtIndex(1);  // "是"
    s.ui.advance(0.5);
    ASSERT_EQ(UIAlertView::visibleAlert(), nullptr);
    EXPECT_TRUE(card->isDeleting());
    // The disabled button prevents a second request for the same entry while the first is open.
    EXPECT_FALSE(card->deleteButton().isEnabled());
    // Opens the gate. It has to come after the checks above, which look at the card while its
    // deletion is still unanswered.
    held->set_value();
    ASSERT_TRUE(s.waitFor([&] { return !mine->isDeleting(); }));
    s.ui.advance(0.5);
    EXPECT_EQ(s.alertText(), c.message);
    EXPECT_TRUE(card->deleteButton().isEnabled());
    EXPECT_NE(card->deleteButton().imageForState(UIControlStateNormal), nullptr);
    EXPECT_EQ(mine->myWorksArray().size(), 2u);
    // Closes the failure alert, because the next round expects the visible alert to be the
    // question.
    UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
    s.ui.advance(0.5);
  }

  // "否" keeps the entry; "是" with a granted deletion removes the row, and the last
  // one gone brings the invitation.
  s.service.onJson(kMainDelete, Json{{"result", 1}, {"msg", "删除成功"}});
  s.ui.tap(mine->cardAtRow(0)->deleteButton());
  s.ui.advance(0.5);
  UIAlertView::visibleAlert()->tapButtonAtIndex(0);
  s.ui.advance(0.5);
  // The three requests come from the three failing cases, so answering "否" has sent nothing.
  EXPECT_EQ(s.service.requestCount(kMainDelete), 3u);
  // Row 0 is used both times: once e0 is gone, e1 moves up into its place. That is why the last
  // request below carries the id "e1".
  for (int i = 0; i < 2; ++i) {
    s.ui.tap(mine->cardAtRow(0)->deleteButton());
    s.ui.advance(0.5);
    ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
    UIAlertView::visibleAlert()->tapButtonAtIndex(1);
    s.ui.advance(0.5);
    ASSERT_TRUE(s.waitFor([&] { return !mine->isDeleting(); }));
    s.ui.advance(0.5);
  }
  EXPECT_EQ(s.service.lastRequest(kMainDelete).queryValue("id"), "e1");
  EXPECT_TRUE(mine->myWorksArray().empty());
  EXPECT_FALSE(mine->promptView().isHidden());
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);
}

// readAwards() is tried on raw bodies, without a screen or a service. It returns the section names
// in order and the winners looked up by name.
TEST(ContestAwards, OnlyPublishedAwardsWithWinnersBecomeSections) {
  const auto body = [](const Json& json) {
    const std::string text = json.dump();
    return std::vector<uint8_t>(text.begin(), text.end());
  };
  const Json winner = Json{{"schoolName", "青川大学"}, {"displayName", "林清远"}, {"phone", "13800001001"}};
  const Json other = Json{{"schoolName", "南湖师范学院"}, {"displayName", "陈一帆"}, {"phone", "13800001003"}};
  const auto reply = [&](int result, int status, const Json& rewards) {
    return Json{{"result", result}, {"msg", {{"status", status}, {"rewards", rewards}}}};
  };
  // Five awards cover the cases: winners present, an empty list, no list at all, and the name
  // "一等奖" used twice with different winners.
  const Json rewards = Json::array({Json{{"name", "一等奖"}, {"users", Json::array({winner})}},
                                    Json{{"name", "人气奖"}, {"users", Json::array()}},
                                    Json{{"name", "人气奖"}},
                                    Json{{"name", "二等奖"}, {"users", Json::array({winner})}},
                                    Json{{"name", "一等奖"}, {"users", Json::array({other, winner})}}});
  auto read = awardsBeautifulCapusViewController::readAwards(body(reply(1, 2, rewards)));
  EXPECT_EQ(read.names, (std::vector<std::string>{"一等奖", "二等奖", "一等奖"})) << "no winners, no section";
  // The first award of this name has one winner and the last has two. A size of 2 shows that the
  // later list replaces the earlier one, as adding them up would give 3.
  EXPECT_EQ(read.winners["一等奖"].size(), 2u) << "the later award of a name lists its winners in both";
  struct Case {
    const char* name;
    std::vector<uint8_t> body;
  };
  const std::string broken = "{\"result\": 1, \"msg\":";
  // A status of 1 and a result of 0 each suppress awards that are present in the body. Cut-off
  // JSON and an empty body must give an empty answer as well, not an exception.
  for (const Case& c : {Case{"waiting", body(reply(1, 1, rewards))}, Case{"refused", body(reply(0, 2, rewards))},
                        Case{"no JSON", std::vector<uint8_t>(broken.begin(), broken.end())}, Case{"empty", {}}}) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(awardsBeautifulCapusViewController::readAwards(c.body).names.empty());
  }
}

TEST(ContestAwards, TheWaitingPictureStaysUntilTheAwardsArePublished) {
  ContestMainScreens s;
  const char* rewards = "/apis/activity/rewards.jspx";
  const Json users = Json::array({Json{{"schoolName", "青川大学"}, {"displayName", "林清远"}, {"phone", "13800001001"}}});
  // Status 1 means not yet published; the same path answers with status 2 further down.
  s.service.onJson(rewards, Json{{"result", 1}, {"msg", {{"status", 1}, {"rewards", Json::array()}}}});
  auto waiting = std::make_shared<awardsBeautifulCapusViewController>();
  s.navigation->pushViewController(waiting, false);
  ASSERT_TRUE(s.waitFor([&] { return !waiting->isLoading(); }));
  EXPECT_NE(waiting->waitingView()->superview(), nullptr);
  EXPECT_EQ(waiting->tableView().numberOfSections(), 0);
  // Takes the first awards screen off the stack, because openMain() pushes the main page onto the
  // same one.
  s.navigation->popViewControllerAnimated(false);

  s.service.onJson(rewards, Json{{"result", 1},
                                 {"msg", {{"status", 2}, {"rewards", Json::array({Json{{"name", "一等奖"}, {"users", users}}})}}}});
  auto page = s.openMain();
  s.choose(*page, EventBeautifulCampusController::kTabMyWorks);
  s.ui.tap(page->awardsButton());
  s.ui.advance(0.5);
  // The awards are presented over the page and not pushed, so they are found through the page. The
  // cast gives null both when nothing is presented and when it is a different screen, and the
  // assertion below catches either.
  auto* shown = dynamic_cast<awardsBeautifulCapusViewController*>(page->presentedViewController());
  ASSERT_NE(shown, nullptr) << "the awards button presents the awards";
  ASSERT_TRUE(s.waitFor([&] { return !shown->isLoading(); }));
  s.ui.advance(0.3);
  EXPECT_EQ(shown->waitingView()->superview(), nullptr);
  ASSERT_EQ(shown->tableView().numberOfSections(), 1);
  auto* row = dynamic_cast<awardsBeautifulCapusCell*>(shown->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->labelPhoneNum().text(), "13800001001");
  // Writes the screen to a file for people to look at. Only the writing is checked, not the
  // picture's content.
  EXPECT_TRUE(UIScreenWriteSnapshotPNG(screenshotPath("contest-awards.png")));
  s.ui.tap(shown->doneButton());
  s.ui.advance(0.6);
  EXPECT_EQ(page->presentedViewController(), nullptr);
}

// readDescription() cleans the body before parsing it and returns nothing when no usable object
// comes out.
TEST(ContestDescription, BodiesReadAsOneLineWithoutZeroBytes) {
  const auto bytes = [](const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); };
  std::string split = "{\"result\": 1, ";
  // The zero byte is added on its own, because a C string literal appended to the text would end
  // at it.
  split.push_back('\0');
  split += "\"msg\": {\"des\": \"<p>a</p>\"}}";
  const auto joined = AboutBeautifulCampusViewController::readDescription(bytes(split));
  ASSERT_TRUE(joined.has_value()) << "zero bytes between fragments are dropped";
  EXPECT_EQ((*joined)["msg"].value("des", ""), "<p>a</p>");
  const auto lines = AboutBeautifulCampusViewController::readDescription(
      bytes("{\n\t\"result\": 1,\r\n\t\"msg\": {\"des\": \"<p>第一段\n\t第二段</p>\"}\n}"));
  // JSON does not allow raw line breaks and tabs inside a string, so they have to go before
  // parsing. They are removed and not replaced by spaces, which is why the two paragraphs join
  // directly.
  ASSERT_TRUE(lines.has_value()) << "line breaks and tabs inside strings are removed too";
  EXPECT_EQ((*lines)["msg"].value("des", ""), "<p>第一段第二段</p>");
  // Valid JSON alone is not enough: an empty object and an array are refused like an empty body
  // and plain text.
  for (const std::string& bad : {std::string(), std::string("{}"), std::string("[1]"), std::string("no json")})
    EXPECT_FALSE(AboutBeautifulCampusViewController::readDescription(bytes(bad)).has_value()) << bad;
}

// Each case opens a fresh main page, looks at the description and then takes part. Taking part has
// to work after a refusal too, as it does not need the description.
TEST(ContestDescription, TheInfoButtonShowsTheDescriptionOrTheServicesReason) {
  ContestMainScreens s;
  const char* describe = "/apis/activity/describe.jspx";
  s.service.onJson(kMainNewest, mainPageJson(0, 3, 3));
  struct Case {
    const char* name;
    Json reply;
    std::string alert;
    bool shown;
  };
  for (const Case& c : {Case{"quiet refusal", Json{{"result", 0}, {"errorMsg", ""}}, "", false},
                        Case{"refusal", Json{{"result", 0}, {"errorMsg", "活动已结束"}}, "活动已结束", false},
                        Case{"no banner", Json{{"result", 1}, {"msg", {{"image", ""}, {"des", "<p>说明</p>"}}}}, "", true}}) {
    SCOPED_TRACE(c.name);
    // Registered before the button is tapped, since the description is fetched when its screen
    // opens.
    s.service.onJson(describe, c.reply);
    auto page = s.openMain();
    s.ui.tap(page->infoButton());
    s.ui.advance(0.5);
    auto* about = dynamic_cast<AboutBeautifulCampusViewController*>(page->presentedViewController());
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(s.waitFor([&] { return !about->isLoading(); }));
    s.ui.advance(0.5);
    EXPECT_EQ(s.alertText(), c.alert);
    // The content stays hidden until a description has arrived, so a refusal leaves it hidden
    // whether or not it gave a reason.
    EXPECT_EQ(!about->contentView().isHidden(), c.shown);
    if (c.shown) {
      EXPECT_EQ(about->bannerView().image(), nullptr) << "an empty banner address leaves the banner empty";
    }
    // An alert left open would still be the visible one in the next case, which compares the
    // alert's text.
    if (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    s.ui.advance(0.5);
    // Taking part as a registered user opens the form's tab.
    about->partakeButtonDown();
    // Lets the description leave the screen. The tab checked next belongs to the main page
    // underneath, which has to be told about the choice.
    s.ui.advance(0.8);
    EXPECT_EQ(page->presentedViewController(), nullptr);
    EXPECT_EQ(page->bottomBar().selectedIndex(), EventBeautifulCampusController::kTabPublish);
    // Pops this round's page, so the next round starts again from the plain controller.
    s.navigation->popViewControllerAnimated(false);
    s.ui.advance(0.2);
  }
}

// The viewer's two lists without the home: each viewer tag reads and changes its own
// list, only the newest list loads on, any closing after votes fetches the ranking, and
// a viewer of neither list reads nothing.
TEST(ContestViewer, EachTagReadsAndChangesItsOwnList) {
  auto entry = [](int64_t votes) {
    auto info = std::make_shared<ContestPageInfo>();
    info->voteCount = votes;
    return info;
  };
  // Three entries against one, so index 2 exists in the newest list and is out of range in the
  // ranking. The calls below use that same index for both.
  ContestEntries newest{entry(1), entry(2), entry(3)};
  ContestEntries ranking{entry(10)};
  std::vector<std::string> told;
  // Builds a lane that notes each call as text. The entries are captured by reference, so both
  // lists have to outlive the lanes. The name is copied, because the parameter refers to a
  // temporary that is gone once this returns.
  auto lane = [&told](ContestEntries& entries, const std::string& name, bool loadsMore) {
    ContestViewerLists::Lane each;
    each.entries = [&entries] { return &entries; };
    each.showIndex = [&told, name](int64_t i) { told.push_back(name + " shows " + std::to_string(i)); };
    each.showVotes = [&told, name](int64_t i) { told.push_back(name + " votes " + std::to_string(i)); };
    // A lane without this function does not load more, so the call for the ranking below must pass
    // without a note.
    if (loadsMore) each.loadMore = [&told, name] { told.push_back(name + " more"); };
    each.refresh = [&told, name] { told.push_back(name + " refresh"); };
    return each;
  };
  auto lists = std::make_shared<ContestViewerLists>(
      ContestViewerLists::Host{lane(newest, "newest", true), lane(ranking, "ranking", false), {}});
  // The notes are expected in the order of the four calls in the loop. Tag 0 belongs to neither
  // list, and of the four calls only the refresh leaves a note for it.
  const struct {
    int64_t tag;
    int64_t count;
    ContestEntries* list;
    std::vector<std::string> told;
  } cases[] = {
      {BeautifulCampusDetailViewController::kTagNewest, 3, &newest,
       {"newest shows 2", "newest votes 2", "newest more", "ranking refresh"}},
      {BeautifulCampusDetailViewController::kTagRanking, 1, &ranking, {"ranking shows 2", "ranking refresh"}},
      {0, 0, nullptr, {"ranking refresh"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    told.clear();
    auto viewer = std::make_shared<BeautifulCampusDetailViewController>();
    viewer->setTag(c.tag);
    EXPECT_EQ(lists->pageCountInBeautifulCampusDetailViewController(*viewer), c.count);
    EXPECT_EQ(lists->pageItemWithIndex(*viewer, 0), c.list ? c.list->front() : nullptr);
    // The count itself is the first index past the end, so it has to give null for both lists and
    // for a viewer without one.
    EXPECT_EQ(lists->pageItemWithIndex(*viewer, c.count), nullptr);
    const int64_t votes = c.list && c.list->size() > 2 ? (*c.list)[2]->voteCount : 0;
    // The index is handed on without a look at the list's size: the ranking is told to show 2
    // although it has one entry. A vote for the same index is dropped.
    lists->detailViewExitWithIndex(*viewer, 2);
    lists->updateVoteCountAtIndex(*viewer, 2);  // out of the ranking's range: nothing
    lists->didTriggerLoadMoreAtIndex(*viewer, 2);
    // The ranking is refreshed for each of the three tags, because votes given in the newest list
    // can change the ranking's order. The newest lane's own refresh is not called.
    lists->beautifulCampusDetailViewControllerNeedRefresh(*viewer, true);
    EXPECT_EQ(told, c.told);
    if (c.list && c.list->size() > 2) { EXPECT_EQ((*c.list)[2]->voteCount, votes + 1); }
  }
  // The vote at index 2 in the ranking must not land on another entry, so its only count is still
  // 10.
  EXPECT_EQ(ranking.front()->voteCount, 10);
}
