#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

#include "app/account/AccountScreens.h"
#include "app/account/records/AccountNotifications.h"
#include "app/contest/AboutBeautifulCampusViewController.h"
#include "app/contest/ContestPageScrollView.h"
#include "app/contest/awardsBeautifulCapusViewController.h"
#include "app/contest/ContestScreens.h"
#include "app/contest/CustomItem.h"
#include "app/contest/CustomTabbarView.h"
#include "app/contest/EventBeautifulCampusController.h"
#include "app/contest/MyWorksTableCell.h"
#include "app/contest/MyWorksView.h"
#include "app/contest/NewPublishedItem.h"
#include "app/contest/records/ContestPageInfo.h"
#include "app/foundation/AppState.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/HtmlEntities.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWebView.h"
#include "platform/ui/webengine/WebEnginePageHost.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// The client's own start against the local service: the home page's "最美图书馆"
// opens the contest's main page; its tabs and the user's own entries.
class ContestMainRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-contest-main");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    ContestScreens::install();
  }
  void TearDown() override {
    while (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    ScreenMakers::removeMaker(EventBeautifulCampusController::kScreen);
    client_.quit();
    session_.reset();
  }
  UINavigationController* stack() {
    return dynamic_cast<UINavigationController*>(client_.root().selectedViewController());
  }
  bool await(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 60); }
  void shot(const std::string& name) {
    RunLoop::main().runFor(0.6);
    EXPECT_TRUE(UIScreenWriteSnapshotPNG(screenshotPath(name, "main-road")));
  }
  void choose(EventBeautifulCampusController& page, int64_t tab) {
    page.bottomBar().items()[static_cast<size_t>(tab)]->sendActionsForControlEvents(UIControlEventTouchUpInside);
    RunLoop::main().runFor(0.3);
  }
  // Whether no tile under `root` still fetches its picture.
  static bool tilesSettled(UIView* root) {
    std::vector<UIView*> todo{root};
    while (!todo.empty()) {
      UIView* next = todo.back();
      todo.pop_back();
      if (auto* tile = dynamic_cast<NewPublishedItem*>(next); tile && tile->isLoadingCover()) return false;
      for (const auto& child : next->subviews()) todo.push_back(child.get());
    }
    return true;
  }
  static bool cardsSettled(MyWorksView& mine) {
    for (int64_t row = 0; row < static_cast<int64_t>(mine.myWorksArray().size()); ++row)
      if (auto* card = mine.cardAtRow(row); card && card->isLoadingPicture()) return false;
    return true;
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

}  // namespace

TEST_F(ContestMainRoad, TheHomeItemOpensTheTabsAndTheOwnEntriesDeleteOne) {
  ASSERT_TRUE(WebEnginePageHost::installForEveryWebView()) << "the web engine needs a display (scripts/test starts Xvfb)";
  ASSERT_TRUE(client_.launch());
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  client_.root().dismissUserStartView();
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  auto* home = dynamic_cast<MyHomepageViewController*>(stack()->topViewController());
  ASSERT_NE(home, nullptr);

  // "最美图书馆" on the home page, handed to the home tab as the page's bridge hands it.
  std::smatch found;
  std::string body;
  const std::regex contestItem("data-key=\"home-contest\"[^>]*data-bridge-info=\"([^\"]*)\"");
  ASSERT_TRUE(await([&] {
    std::vector<UIView*> todo{home->view()};
    while (!todo.empty()) {
      UIView* next = todo.back();
      todo.pop_back();
      if (auto* web = dynamic_cast<UIWebView*>(next)) body = web->document().body;
      for (const auto& child : next->subviews()) todo.push_back(child.get());
    }
    return std::regex_search(body, found, contestItem);
  })) << "the home page with the item 最美图书馆";
  home->dispatchPageCommand("CLIENT_OPEN_RES", parseJsonLenient(HtmlEntities::decode(found[1].str())).value_or(Json()));
  EventBeautifulCampusController* page = nullptr;
  ASSERT_TRUE(await([&] {
    page = dynamic_cast<EventBeautifulCampusController*>(stack()->topViewController());
    return page && !page->isLoadingData() && !page->newItems().empty();
  })) << "最美图书馆 opens the contest";
  ASSERT_TRUE(await([&] { return tilesSettled(page->view()); }));
  EXPECT_EQ(page->newItems().size(), 15u);
  EXPECT_EQ(page->newPublishTotalCount(), 20);
  shot("contest-main-newest.png");

  // The information button: the service's banner and description page.
  page->infoButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  auto* about = dynamic_cast<AboutBeautifulCampusViewController*>(page->presentedViewController());
  ASSERT_NE(about, nullptr);
  ASSERT_TRUE(await([&] {
    auto* engine = dynamic_cast<WebEnginePageHost*>(about->webView().pageHost().get());
    return !about->isLoading() && !about->contentView().isHidden() && about->bannerView().image() && engine &&
           engine->pageFinished() && engine->framesDrawn() > 0;
  })) << "the description with its banner";
  EXPECT_NE(about->webView().document().body.find("最美图书馆摄影大赛"), std::string::npos);
  shot("contest-description.png");
  about->doneButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(await([&] { return page->presentedViewController() == nullptr; }));

  choose(*page, EventBeautifulCampusController::kTabRanking);
  ASSERT_TRUE(await([&] { return !page->isLoadingOrder() && page->pageScrollView(); }));
  ASSERT_EQ(page->orderItems().size(), 15u);
  RunLoop::main().runFor(0.5);
  ASSERT_TRUE(await([&] {
    for (const auto& each : page->pageScrollView()->pages())
      if (each->isLoadingPicture()) return false;
    return true;
  }));
  EXPECT_GE(page->orderItems()[0]->voteCount, page->orderItems()[1]->voteCount);
  shot("contest-main-ranking.png");

  choose(*page, EventBeautifulCampusController::kTabMyWorks);
  ASSERT_NE(page->myWorksView(), nullptr);
  MyWorksView& mine = *page->myWorksView();
  ASSERT_TRUE(await([&] { return !mine.isLoading() && !mine.myWorksArray().empty(); }));
  ASSERT_EQ(mine.myWorksArray().size(), 3u);
  ASSERT_TRUE(await([&] { return cardsSettled(mine); }));
  EXPECT_FALSE(page->awardsButton().isHidden());
  page->awardsButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  auto* awards = dynamic_cast<awardsBeautifulCapusViewController*>(page->presentedViewController());
  ASSERT_NE(awards, nullptr);
  ASSERT_TRUE(await([&] { return !awards->isLoading(); }));
  EXPECT_EQ(awards->awardNames(), (std::vector<std::string>{"一等奖", "二等奖"})) << "the empty award has no section";
  shot("contest-awards.png");
  awards->doneButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(await([&] { return page->presentedViewController() == nullptr; }));
  int rejected = 0, reviewing = 0;
  for (const auto& entry : mine.myWorksArray()) {
    rejected += entry->checkState == MyWorksTableCell::kRejected;
    reviewing += entry->checkState == MyWorksTableCell::kUnderReview;
  }
  EXPECT_EQ(rejected, 1);
  EXPECT_EQ(reviewing, 1);
  shot("contest-my-works.png");

  // The first card deleted through the question.
  const std::string gone = mine.myWorksArray().front()->eventID;
  mine.cardAtRow(0)->deleteButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(await([] { return UIAlertView::visibleAlert() != nullptr; }));
  RunLoop::main().runFor(0.5);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), MyWorksView::kDeleteQuestion);
  shot("contest-my-works-delete.png");
  UIAlertView::visibleAlert()->tapButtonAtIndex(1);
  ASSERT_TRUE(await([&] { return !mine.isDeleting() && mine.myWorksArray().size() == 2u; }));
  for (const auto& entry : mine.myWorksArray()) EXPECT_NE(entry->eventID, gone);
  RunLoop::main().runFor(0.5);
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr) << "a granted deletion says nothing";

  // The list again from the service: the entry stays gone.
  mine.reloadData();
  ASSERT_TRUE(await([&] { return !mine.isLoading(); }));
  EXPECT_EQ(mine.myWorksArray().size(), 2u);
}
