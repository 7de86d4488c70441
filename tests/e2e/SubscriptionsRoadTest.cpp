/*
 * Drives the client in process against a local service, through four tests that share one fixture.
 * SetUp starts the service session, clears the shared app state and installs the screen makers; a
 * test then launches the client, waits for the start view to go and picks a tab. From there a step
 * acts on a screen, runs the main run loop until a condition holds or the time is up, and checks
 * the screen, the local store or AppState. Steps build on each other within a test, so one cannot
 * be moved without looking at the rows, folders and stack that the earlier ones leave behind.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/account/screens/AccountScreens.h"
#include "app/account/data/AccountNotifications.h"
#include "app/account/screens/loginInputView.h"
#include "app/bookstore/screens/BookStoreRecommendCon.h"
#include "app/bookstore/screens/BookStoreScreens.h"
#include "app/bookstore/data/records/BookStoreScreenRequests.h"
#include "app/me/screens/ChangeInvitationCodeViewController.h"
#include "app/me/screens/MeMessageScreens.h"
#include "app/foundation/state/AppState.h"
#include "app/friendcircle/screens/FocusScreens.h"
#include "app/friendcircle/screens/ShareDataViewController.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/data/ResSync.h"
#include "app/resource/screens/ResourceScreens.h"
#include "app/resource/data/records/MoveToFolderRequest.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/HomeAddMenu.h"
#include "app/shell/HomeCodeHistory.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/subscriptions/screens/InviteCodeHistoryView.h"
#include "app/subscriptions/screens/mine/MyResEditViewController.h"
#include "app/subscriptions/screens/mine/MySubscribedResViewController.h"
#include "app/subscriptions/screens/mine/MySubscribedSearchView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/subscriptions/screens/mine/MySubscriptionSync.h"
#include "app/subscriptions/screens/mine/SubscriptionScreens.h"
#include "app/subscriptions/screens/mine/UserCreatedSpecialTopicViewController.h"
#include "app/resource/screens/MoveToFolderViewController.h"
#include "app/webapp/screens/WebAppScreens.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenRegistry.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UITableView.h"
#include "tests/e2e/HomePageItem.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/e2e/RoadWaits.h"
#include "tests/e2e/ServiceSession.h"
#include "app/subscriptions/screens/mine/CreateResAreaViewController.h"
#include "app/subscriptions/screens/mine/MyResRecentlyViewController.h"
#include "app/subscriptions/screens/mine/MySubscribeMarket.h"
#include "app/subscriptions/data/MySubscribedResLists.h"
#include "app/subscriptions/screens/mine/UserBookShelfViewController.h"
#include "app/subscriptions/screens/mine/UserSubscribedResViewController.h"
#include "app/webapp/screens/AppMarketCell.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/MessageView.h"
#include "platform/system/UIImagePickerController.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "tests/support/PhotoLibraryFixture.h"
#include "tests/support/UIPanelDriver.h"
#include "platform/ui/UIAlertView.h"

namespace {

// The my-subscriptions roads against the local service as the demo user: the "我的"
// tab with its folders, changes the service keeps or refuses, the unit switch,
// the batch editor and the special topics.
class SubscriptionsRoad : public ::testing::Test {
 protected:
  // SetUp registers the focus screens under this name and TearDown finds them by it, so both have
  // to use the same constant.
  static constexpr const char* kFocusScope = "subscriptions-road-focus";
  // A failed ASSERT in here skips the test body, but TearDown still runs, so TearDown may meet a
  // client that was never launched and screens that were never installed.
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-subscriptions");
    ASSERT_TRUE(session_->ok()) << session_->error();
    // The test framework builds a new fixture for each test, but these shared objects live as long
    // as the process. Without the two resets a test would start with the user and the windows of
    // the one before.
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    SubscriptionScreens::install();
    // The pages and the folder screens the subscription screens open by their requests.
    WebAppScreens::install();
    ResourceScreens::install();
    BookStoreScreens::install();
    {
      // The focus screens only for this road ("好友订阅"), taken away at its end.
      ScreenRegistry::Scope scope(kFocusScope);
      // The scope object lives until the closing brace, so just this install is recorded under
      // kFocusScope. The installs above stay outside it, and the loop in TearDown does not match
      // them.
      FocusScreens::install();
    }
    // The shared sync object remembers that the list has already appeared. Reset here, the first
    // visit to the tab fetches again, and that is the answer the tests wait for after selectTab.
    MySubscriptionSync::shared()->resetFirstAppearance();
  }
  void TearDown() override {
    // The client stops while the service is still there. The other way round it would go on
    // running against a session that is gone.
    client_.quit();
    session_.reset();
    for (const char* name : {WebAppPageRequest::kScreen, MoveToFolderRequest::kScreen, CreateFolderRequest::kScreen,
                             BookStoreHomeRequest::kScreen})
      ScreenMakers::removeMaker(name);
    // The names are read from the registry's own records, so a screen added to
    // FocusScreens::install is taken away as well, with no list to keep up here.
    for (const auto& screen : ScreenRegistry::registrations())
      if (screen.subsystem == kFocusScope) ScreenMakers::removeMaker(screen.name);
  }

  // Selects the tab whose stack starts with a `Screen` and answers that screen.
  template <class Screen>
  Screen* selectTab() {
    // Tabs are told apart by the type of the first controller in their stack, so their order does
    // not matter to the tests. A tab that is no navigation controller, or whose stack is empty, is
    // passed over. The first match wins, and null means that no tab has such a screen.
    const auto& tabs = client_.root().viewControllers();
    for (size_t i = 0; i < tabs.size(); ++i) {
      auto* tab = dynamic_cast<UINavigationController*>(tabs[i].get());
      if (!tab || tab->viewControllers().empty()) continue;
      if (auto* screen = dynamic_cast<Screen*>(tab->viewControllers().front().get())) {
        client_.root().setSelectedIndex(static_cast<long>(i));
        // The outcome of this wait is not passed on. A non-null answer says that the tab was found
        // and selected, not that its view reached a window in time.
        awaitThenStill([&] { return screen->view()->window() != nullptr; });
        return screen;
      }
    }
    return nullptr;
  }
  // Follows the selected tab, so after a selectTab it answers another stack. Ask again instead of
  // keeping the pointer across a change of tab.
  UINavigationController* stack() { return client_.selectedStack(); }
  // Looks in the local store and not in a screen's list, so a check made with it does not depend
  // on what a screen has loaded. Null means the current user has no such row, which is how the
  // first test proves that a cancelled course is gone.
  static std::shared_ptr<QMResInfo> row(const std::string& key) {
    for (const auto& res : rssSqlite().allResInforForCurrentUser())
      if (res->resUID == key) return res;
    return nullptr;
  }
  // Waits until the owner has handled `count` more answers of the service.
  bool awaitAnswers(size_t before, size_t count = 1) {
    // The count goes on from test to test, so the wait is relative. Read `before` ahead of the
    // action that asks the service: with 4 read and a count of 1 the wait ends at 5. Read too
    // late, it would already include the awaited answer, and the wait would run out.
    return RunLoop::main().runUntil([&] { return MySubscriptionSync::shared()->answersHandled() >= before + count; }, 20);
  }
  // Once the covers have come and the hints have faded out.
  static void shot(const std::string& name) {
    // A picture that cannot be written fails the test without ending it, so the steps after it
    // still run.
    awaitStillScreens();
    EXPECT_TRUE(writeRoadPicture(name));
  }

  // Members are destroyed in reverse order, so the client goes before the session even where
  // TearDown did not get that far. Keep this order of declaration.
  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

TEST_F(SubscriptionsRoad, TheDemoUsersRowsChangeOnTheServiceAndTheUnitSwitches) {
  ASSERT_TRUE(client_.launch());
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  // Logged in behind the first start's view, which then goes.
  if (client_.root().userStartView()) client_.root().dismissUserStartView();
  RunLoop::main().runUntil([this] { return client_.root().userStartView() == nullptr; }, 10);

  // "我的": the first appearance fetches the list with its folders.
  size_t answers = MySubscriptionSync::shared()->answersHandled();
  // The counter was read before this call because showing the tab is what starts the fetch. Read
  // afterwards, it could already contain the answer that is awaited below.
  auto* mine = selectTab<MySubscribedResViewController>();
  ASSERT_NE(mine, nullptr);
  ASSERT_TRUE(awaitAnswers(answers));
  const auto& rows = mine->lists().arrCurResList();
  const auto has = [&](const std::string& key) {
    return std::any_of(rows.begin(), rows.end(), [&](const auto& res) { return res->resUID == key; });
  };
  EXPECT_TRUE(has("501") && has("503")) << "the root folders";
  EXPECT_TRUE(has("sub-daily"));
  EXPECT_FALSE(has("502")) << "a subfolder stands in its folder";
  shot("subscriptions-road-list.png");

  // The title bar's "好友订阅": what the people the demo user follows shared, below
  // the bar in place of the list; "我的" brings the list back.
  ASSERT_NE(mine->segment(), nullptr);
  // A tap is acted out in two steps. The index is set first, so that whoever handles the
  // value-changed event finds the new choice in place.
  mine->segment()->setSelectedSegmentIndex(1);
  mine->segment()->sendActionsForControlEvents(UIControlEventValueChanged);
  auto* shared = dynamic_cast<ShareDataViewController*>(mine->sharedDataScreen());
  ASSERT_NE(shared, nullptr) << "the shared resources, not a stand-in";
  EXPECT_TRUE(shared->hideTopbar);
  // Both halves are needed: before the load has begun the screen is not loading either, and its
  // list is still empty.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !shared->isLoading() && !shared->shareDataArray().empty(); }, 20));
  EXPECT_FALSE(shared->view()->isHidden());
  EXPECT_TRUE(mine->listTableView()->isHidden());
  shot("subscriptions-road-friends.png");
  mine->segment()->setSelectedSegmentIndex(0);
  mine->segment()->sendActionsForControlEvents(UIControlEventValueChanged);
  // Going back hides the shared screen and leaves it in place, so the pointer taken above can
  // still be asked.
  EXPECT_TRUE(shared->view()->isHidden());
  EXPECT_FALSE(mine->listTableView()->isHidden());

  // Into "常用工具" (503), and a course cancelled; the service keeps both.
  mine->changes().moveResourceToFolder(row("sub-daily"), 503);
  ASSERT_TRUE(mine->didTriggerDeleteEventInCellWithInfo(row("stu3102")));
  // The changes are sent in the background. The sync may start only when none is pending, or the
  // list it fetches could still show the old folder and the cancelled course.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !mine->changes().hasPendingChanges(); }, 20));
  // Read again right before the sync. The value from the start of the test has already been
  // passed, so awaitAnswers would return at once on it.
  answers = MySubscriptionSync::shared()->answersHandled();
  mine->sync();
  ASSERT_TRUE(awaitAnswers(answers));
  ASSERT_NE(row("sub-daily"), nullptr);
  EXPECT_EQ(row("sub-daily")->parentFid, 503) << "as the service now has it";
  EXPECT_EQ(row("stu3102"), nullptr);

  // A row the service does not know for this user comes back with its text.
  auto foreign = std::make_shared<QMResInfo>();
  foreign->resUID = "sub-of-80002";
  foreign->cateIdStr = QMResInfo::kCateNewspaper;
  foreign->resJsonContent = R"({"rzid":"7199","npName":"他人的报纸"})";
  rssSqlite().addToResSubscription(*foreign);
  // The row was put straight into the store, so the screen has to load its list again before the
  // row can be cancelled from it.
  mine->reLoadListTableView();
  ASSERT_TRUE(mine->didTriggerDeleteEventInCellWithInfo(row("sub-of-80002")));
  // The cancel is accepted at first and refused later, when the service answers. The row is looked
  // up only after the message has come, since before that its presence would not show that it was
  // brought back.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return mine->lastMessage() == "不能取消不属于您的订阅"; }, 20));
  EXPECT_NE(row("sub-of-80002"), nullptr);
  shot("subscriptions-road-refused.png");

  // The home title's code panel: the other unit's row switches to it.
  auto* home = selectTab<MyHomepageViewController>();
  ASSERT_NE(home, nullptr);
  home->codeHistory()->showAndDissmissCodeHistory();
  // The panel comes with a delay, so the pointer is tested before its list is asked. Both units
  // have to be listed before row 1 can be tapped.
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return home->codeHistory()->codeHistoryView() && home->codeHistory()->codeHistoryView()->arrListdata().size() == 2; }, 20));
  InviteCodeHistoryView* panel = home->codeHistory()->codeHistoryView();
  // Fixes which unit stands in row 1 before that row is tapped. Were the order different, the tap
  // could choose the present unit and the switch would prove nothing.
  ASSERT_EQ(panel->arrListdata()[1].dwcode, "QCLIB");
  shot("subscriptions-road-codes.png");
  panel->didSelectRowAtIndexPath(panel->listTableView(), NSIndexPath::indexPathForRow(1, 0));
  // From here on `panel` must not be used, as its owner no longer holds the view. The unit is
  // checked after the closing because the panel closes once the switch has succeeded.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return home->codeHistory()->codeHistoryView() == nullptr; }, 20)) << "closed on success";
  EXPECT_EQ(AppState::shared().userInfor()->inviteCode, "QCLIB");
}

// The search of "我的" finds the library, whose control record asks for a login, and
// opens it; the batch editor moves two rows into a folder on the service and drags
// one; the demo user's special topics open by their registry name, two pages.
TEST_F(SubscriptionsRoad, TheSearchOpensALoginFunctionTheEditorMovesRowsAndTheTopicsComeInTwoPages) {
  ASSERT_TRUE(client_.launchLoggedIn());
  RunLoop::main().runUntil([this] { return client_.root().userStartView() == nullptr; }, 10);
  size_t answers = MySubscriptionSync::shared()->answersHandled();
  auto* mine = selectTab<MySubscribedResViewController>();
  ASSERT_NE(mine, nullptr);
  ASSERT_TRUE(awaitAnswers(answers));

  mine->search().showSearchView();
  auto* search = mine->search().searchSubView();
  ASSERT_NE(search, nullptr);
  search->searchField().insertText("图书馆");
  ASSERT_TRUE(awaitThenStill([&] { return search->shown().size() == 1; })) << "the search's one row";
  EXPECT_EQ(search->shown().front()->resUID, "sub-library");
  shot("subscriptions-edit-road-search.png");
  search->didTriggerSingleTapEventInCellWithInfo(SubscribedItem(search->shown().front()));
  // What opens is not tied to one type, so the wait just asks whether something now stands above
  // the list.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return stack()->topViewController() != mine; }, 20))
      << "the demo user passes the login gate";
  stack()->popToRootViewControllerAnimated(false);
  search->cancelSearch();
  EXPECT_TRUE(awaitThenStill([&] { return search->superview() == nullptr; })) << "the search view goes";

  mine->opening().didChooseAddMenuItem(3);
  // Having an editor is not enough: it must also be the top screen, because the picker is later
  // looked for on the same stack.
  ASSERT_TRUE(awaitThenStill([&] { return mine->opening().editViewController() &&
                                          stack()->topViewController() == mine->opening().editViewController().get(); }));
  auto editor = mine->opening().editViewController();
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(stack()->topViewController(), editor.get());
  // Gives the row number of a key in the editor's present list, or -1 when it is missing. It is
  // worked out anew for each key, so the test does not rely on fixed positions: a key standing
  // third gives 2.
  const auto indexOf = [&](const std::string& key) {
    const auto& rows = editor->arrListdata();
    const auto at = std::find_if(rows.begin(), rows.end(), [&](const auto& res) { return res->resUID == key; });
    return at == rows.end() ? int64_t{-1} : static_cast<int64_t>(at - rows.begin());
  };
  for (const char* key : {"sub-daily", "sub-journal"}) {
    ASSERT_GE(indexOf(key), 0) << key;
    editor->didSelectRowAtIndexPath(*editor->listTableView(), NSIndexPath::indexPathForRow(indexOf(key), 0));
  }
  ASSERT_EQ(editor->arrSelectedData().size(), 2u);
  shot("subscriptions-edit-road-editor.png");
  // Moving takes two screens: the editor opens the folder picker for its selected rows, and the
  // picker is then told the target folder directly, in place of a tap on the folder.
  editor->moveSelected();
  auto* picker = awaitTopScreen<MoveToFolderViewController>(*stack());
  ASSERT_NE(picker, nullptr);
  picker->moveDataToDestinationFid(503);
  // The editor started this move, but the wait is on the changes of the list screen beneath it,
  // which has to be free of pending ones before it syncs.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !mine->changes().hasPendingChanges(); }, 20));
  answers = MySubscriptionSync::shared()->answersHandled();
  mine->sync();
  ASSERT_TRUE(awaitAnswers(answers));
  for (const char* key : {"sub-daily", "sub-journal"}) {
    ASSERT_NE(row(key), nullptr) << key;
    EXPECT_EQ(row(key)->parentFid, 503) << key << " as the service now has it";
  }

  // A drag of the first row below the second writes the positions.
  editor->reloadFromDataSource();
  ASSERT_GE(editor->arrListdata().size(), 2u);
  const std::string first = editor->arrListdata()[0]->resUID;
  const std::string second = editor->arrListdata()[1]->resUID;
  // The keys were noted beforehand because the drag reorders the list. With A and B in rows 0 and
  // 1, the list becomes B, A, so B is stored with order 0 and A with order 1.
  editor->moveRow(0, 1);
  // The positions are written apart from the drag itself. Without this wait row() could still read
  // the old ones.
  editor->waitForOrderWrites();
  EXPECT_EQ(row(second)->resOrder, 0);
  EXPECT_EQ(row(first)->resOrder, 1);
  stack()->popToRootViewControllerAnimated(false);
  ASSERT_TRUE(awaitTopIs(*stack(), mine));

  // The special topics of the demo user, by name.
  auto made = ScreenMakers::make(UserCreatedSpecialTopicViewController::kScreenName,
                                 Json{{"showUserName", "林晓"}, {"showUserUID", "80001"}});
  auto topics = std::dynamic_pointer_cast<UserCreatedSpecialTopicViewController>(made);
  ASSERT_NE(topics, nullptr);
  stack()->pushViewController(topics, false);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return topics->topics().size() == 30; }, 20));
  shot("subscriptions-edit-road-topics.png");
  topics->DidPullUpTriggerRefreshInTableView(topics->listTableView()->tableView());
  // The second page adds one topic to the 30 of the first, so 31 also shows that the first page
  // was kept. The footer is checked only when loading has ended, as it tells that no page is left.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return topics->topics().size() == 31 && !topics->isLoading(); }, 20));
  EXPECT_EQ(topics->listTableView()->tableView().tableFooterView().get(), topics->endFooter());
}

// Another person's subscriptions, the market and publishing, from the real start.
TEST_F(SubscriptionsRoad, TheMarketSubscribesOthersListsFollowTheirOwnersAndAFolderIsPublished) {
  // Puts the photo in place that the publishing step near the end loads from the album folder.
  PhotoLibraryFixture::addSample();
  ASSERT_TRUE(client_.launchLoggedIn());
  RunLoop::main().runUntil([this] { return client_.root().userStartView() == nullptr; }, 10);
  // Answers the text of a hint only while it can be seen. A layer that is missing or faded to an
  // alpha of 0.01 or less gives an empty string, so comparing with a text also checks that the
  // hint is showing.
  const auto hint = [](MessageView* layer) {
    return layer && layer->alpha() > 0.01 ? layer->m_messageCenterView()->textLabel().text() : std::string();
  };
  // The picture once the screens are still and the covers have come (shot).
  const auto shotOthers = [](const std::string& name) { shot(name); };

  // The home page's row "资源市场" opens the market as the page posts it; its poetry
  // folder the next level.
  auto* home = selectTab<MyHomepageViewController>();
  ASSERT_NE(home, nullptr);
  // As the login screen ends: the home page loads again in the demo user's session.
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  const std::optional<Json> marketRow = homePageInfoMatching(*home, kHomePageMarketRow);
  ASSERT_TRUE(marketRow) << "the home page with the market's row";
  home->dispatchPageCommand("CLIENT_SUBSCRIPTION_MARKET", *marketRow);
  auto* market = awaitTopScreen<MySubscribeMarket>(*stack());
  ASSERT_NE(market, nullptr);
  EXPECT_EQ(market->resTitle(), "资源市场");
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !market->isLoading() && !market->arrListdata().empty(); }, 20));
  EXPECT_EQ(market->arrListdata().size(), 4u);
  shotOthers("market-road-top.png");
  // Its "书城" is the book store.
  market->didSelectRowAtIndexPath(*market->listTableView(), NSIndexPath::indexPathForRow(3, 0));
  EXPECT_NE(awaitTopScreen<BookStoreRecommendCon>(*stack()), nullptr) << "the book store";
  stack()->popViewControllerAnimated(false);
  // The market has to be on top again before the next row is tapped. With the book store still
  // there, the wait for "not the market" further down would be met at once.
  ASSERT_TRUE(awaitTopIs(*stack(), market));
  market->didSelectRowAtIndexPath(*market->listTableView(), NSIndexPath::indexPathForRow(0, 0));
  // The next level is a MySubscribeMarket too, so waiting for that type would be content with the
  // market itself. The wait is therefore for a different top screen, and the cast comes after it.
  ASSERT_TRUE(awaitThenStill([&] { return stack()->topViewController() != market; })) << "the next level";
  auto* poetry = dynamic_cast<MySubscribeMarket*>(stack()->topViewController());
  ASSERT_NE(poetry, nullptr);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !poetry->isLoading() && !poetry->arrListdata().empty(); }, 20));
  EXPECT_EQ(poetry->resTitle(), "诗词专题");

  // "唐诗三百首" into the folder "常用工具" (503): stored as a bound app.
  auto* tang = dynamic_cast<AppMarketCell*>(
      poetry->listTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(tang, nullptr);
  tang->stateButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  auto* picker = awaitTopScreen<MoveToFolderViewController>(*stack());
  ASSERT_NE(picker, nullptr);
  picker->moveDataToDestinationFid(503);
  EXPECT_TRUE(awaitThenStill([&] { return hint(poetry->messageView()) == "订阅成功"; })) << hint(poetry->messageView());
  // The store is asked by the siteUUID column of the bound-app table, so the topic must have
  // landed there and not just among the ordinary rows.
  EXPECT_TRUE(rssSqlite().rssExist("8841", rssSqlite::kBoundAppTable, "siteUUID"));
  shotOthers("market-road-subscribed.png");
  stack()->popToRootViewControllerAnimated(false);
  ASSERT_TRUE(awaitTopIs(*stack(), home));

  // 周以宁's list from a home page item naming her: her ordinary top-level rows.
  home->openUserResWithUserInfo(Json{{"userInfo", {{"realName", "周以宁"}, {"uid", "80003"}}}});
  auto* zhou = awaitTopScreen<UserSubscribedResViewController>(*stack());
  ASSERT_NE(zhou, nullptr);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !zhou->isLoading(); }, 20));
  std::vector<std::string> keys;
  for (const auto& res : zhou->listedRows()) keys.push_back(res->resUID);
  // Compared as whole vectors, so an extra row, a missing one or a changed order fails as well.
  EXPECT_EQ(keys, (std::vector<std::string>{"601", "zyn-shelf", "zyn-topic-song", "zyn-topic-notes"}));
  EXPECT_EQ(zhou->title(), "周以宁的订阅");
  RunLoop::main().runUntil([&] { return hint(zhou->messageView()).empty(); }, 5);  // the loading hint fades
  shotOthers("other-user-road-list.png");
  // An ASSERT in a lambda leaves the lambda and not the test, so each use is followed by its own
  // check of the screen that is now on top.
  const auto open = [&](const std::string& key) {
    for (const auto& res : zhou->listedRows())
      if (res->resUID == key) zhou->didSelectedResInfo(res);
    ASSERT_TRUE(awaitThenStill([&] { return !zhou->isCheckingRights(); }));
  };
  // Her bookshelf app shows her shelf.
  open("zyn-shelf");
  auto* shelf = dynamic_cast<UserBookShelfViewController*>(stack()->topViewController());
  ASSERT_NE(shelf, nullptr);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !shelf->isLoading(); }, 20));
  EXPECT_EQ(shelf->showUserUID(), "80003");
  EXPECT_EQ(shelf->bookList().size(), 2u);
  shotOthers("other-user-road-shelf.png");
  stack()->popViewControllerAnimated(false);
  ASSERT_TRUE(awaitTopIs(*stack(), zhou));
  // Her friends-only topic is refused with the service's text.
  open("zyn-topic-notes");
  EXPECT_EQ(stack()->topViewController(), zhou);
  EXPECT_EQ(hint(zhou->messageView()), "该专题仅对周以宁的好友开放");
  shotOthers("other-user-road-refused.png");
  // Her refusal's hint is off the screen before the next list shows one of its own.
  const auto refusal = std::static_pointer_cast<UIView>(zhou->messageView()->shared_from_this());
  // `refusal` shares ownership of the message view, so its window and alpha can still be asked
  // after this pop has let go of the screen that showed it.
  stack()->popToRootViewControllerAnimated(false);
  ASSERT_TRUE(awaitTopIs(*stack(), home));
  ASSERT_TRUE(awaitThenStill([&] { return !refusal->window() || refusal->alpha() <= 0.01; }, 10));

  // 韦佳丽 keeps her list to herself.
  home->openUserResWithUserInfo(Json{{"userInfo", {{"realName", "韦佳丽"}, {"uid", "80002"}}}});
  auto* julia = awaitTopScreen<UserSubscribedResViewController>(*stack());
  ASSERT_NE(julia, nullptr);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !julia->isLoading(); }, 20));
  EXPECT_TRUE(julia->listedRows().empty());
  // Here the screen shows a general error text, unlike the refused topic above, where the
  // service's own words are passed on.
  EXPECT_EQ(hint(julia->messageView()), "未知网络错误!");
  stack()->popToRootViewControllerAnimated(false);

  // "我的": "最新使用" lists the log; "常用工具", now holding the topic, is published
  // with a logo from the album.
  size_t answers = MySubscriptionSync::shared()->answersHandled();
  auto* mine = selectTab<MySubscribedResViewController>();
  ASSERT_NE(mine, nullptr);
  awaitAnswers(answers);
  // This entry is named by its title alone, with no stored record behind it, so the item is built
  // from a string and not from a row.
  mine->didTriggerSingleTapEventInCellWithInfo(SubscribedItem(std::string(MySubscribedResLists::kRecentUseTitle)));
  auto* recent = awaitTopScreen<MyResRecentlyViewController>(*stack());
  ASSERT_NE(recent, nullptr);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !recent->isLoading(); }, 20));
  EXPECT_FALSE(recent->arrListdata().empty());
  shotOthers("recent-use-road.png");
  stack()->popViewControllerAnimated(false);
  ASSERT_TRUE(awaitTopIs(*stack(), mine));

  auto folder = row("503");
  ASSERT_NE(folder, nullptr);
  mine->didTriggerPublicAreaEventInCellWithInfo(SubscribedItem(folder));
  ASSERT_NE(awaitTopScreen<CreateResAreaViewController>(*stack()), nullptr);
  // The screen leaves the stack by itself after publishing. The shared pointer keeps it alive, so
  // the waits and checks after submitToServer can still ask it.
  auto publish = std::dynamic_pointer_cast<CreateResAreaViewController>(stack()->viewControllers().back());
  ASSERT_NE(publish, nullptr);
  publish->chooseLogo();
  ASSERT_TRUE(awaitThenStill([&] { return publish->actionSheet() != nullptr; }));
  publish->actionSheet()->tapButtonAtIndex(0);  // "相册"
  ASSERT_TRUE(awaitThenStill([&] { return dynamic_cast<UIImagePickerController*>(publish->presentedViewController()); }))
      << "the album";
  auto* album = dynamic_cast<UIImagePickerController*>(publish->presentedViewController());
  ASSERT_NE(album, nullptr);
  UIImagePickerMediaInfo picked;
  picked.editedImage = UIImage::imageWithContentsOfFile(PhotoLibraryFixture::root() + "/" +
                                                        PhotoLibraryFixture::kSavedPhotosFolder + "/IMG_0001.JPG");
  ASSERT_NE(picked.editedImage, nullptr);
  // Choosing a photo is acted out by handing the picker an image read from disk. The form needs
  // the picker closed and its image data filled before it is submitted.
  album->finishPicking(picked);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return publish->presentedViewController() == nullptr; }, 10));
  ASSERT_FALSE(publish->postImageData().empty());
  shotOthers("publish-area-road.png");
  publish->submitToServer();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !publish->isSubmitting(); }, 20));
  // The message is read before the wait for the screen to leave, as it is shown only in the short
  // time between the two.
  EXPECT_EQ(hint(publish->messageView()), "发布域成功！");
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return stack()->topViewController() == mine; }, 5)) << "back after 0.4 s";
}

// The home tab's code entry opens the me page's code screen; a code of the
// service's club is taken into the user's code information and closes it, an
// account problem stays with its alert.
TEST_F(SubscriptionsRoad, TheCodeScreenTakesAClubsCodeAndShowsAnAccountProblem) {
  // SetUp does not install these screens, so this test adds them itself and removes two of their
  // makers again at its end.
  MeMessageScreens::install();
  ASSERT_TRUE(client_.launchLoggedIn());
  RunLoop::main().runUntil([this] { return client_.root().userStartView() == nullptr; }, 10);
  auto* home = selectTab<MyHomepageViewController>();
  ASSERT_NE(home, nullptr);
  // Opens the code screen and waits until its text field exists, since the callers write into it
  // at once. It is needed twice because an accepted code closes the screen; null means that it did
  // not come up.
  const auto openCodes = [&]() -> ChangeInvitationCodeViewController* {
    home->addMenu()->showInviteCodeViewController();
    RunLoop::main().runUntil(
        [&] {
          auto* top = dynamic_cast<ChangeInvitationCodeViewController*>(stack()->topViewController());
          return top && top->codeField();
        },
        10);
    return dynamic_cast<ChangeInvitationCodeViewController*>(stack()->topViewController());
  };
  auto* codes = openCodes();
  ASSERT_NE(codes, nullptr);
  codes->codeField()->setText("CLUB2026");
  shot("me-page-code-road.png");
  codes->triggerVerifyCodeEvent();
  // The accepted screen has closed, so `codes` is out of use until openCodes gives it a new
  // screen.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return stack()->topViewController() == home; }, 20)) << "closed";
  EXPECT_EQ(AppState::shared().userInfor()->dictCodeInfo.value("codeName", ""), "青川大学读书会");

  codes = openCodes();
  ASSERT_NE(codes, nullptr);
  codes->codeField()->setText("ACCOUNT26");
  codes->triggerVerifyCodeEvent();
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return codes->lastMessage() == ChangeInvitationCodeViewController::kAccountInfoText; }, 20));
  shot("me-page-code-road-refused.png");
  EXPECT_EQ(stack()->topViewController(), codes) << "the screen stays";
  // Answers the alerts one after another with button 0, so that none is left for a later test. The
  // limit of five keeps the loop from running on if an alert does not go away.
  for (int i = 0; i < 5 && UIAlertView::visibleAlert(); ++i) UIPanelDriver::answerPanel(0);
  ScreenMakers::removeMaker(ChangeInvitationCodeViewController::kScreenName);
  ScreenMakers::removeMaker(ScreenMakers::kUserCenter);
}

}  // namespace
