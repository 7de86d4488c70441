/*
 * Checks the native side of the home tab: title, login prompt, history panel, search strip, plus
 * menu and badge. The tests set up the shared user, unit and statistics records, show the tab,
 * then tap its views or call its parts directly. Results are read from the views, from the
 * recorded broadcasts that ask for the login or user centre, and from the navigation stack. The
 * shared records and the first-appearance mark outlive a screen, so the order of setting them and
 * showing the tab matters.
 */
#include <gtest/gtest.h>

#include "app/account/data/records/area_Infor.h"
#include "app/account/data/records/facility_Infor.h"
#include "app/foundation/ConfigUtil.h"
#include "app/resource/data/store/UserInfoMationTool.h"
#include "app/resource/data/records/PetalInfo.h"
#include "app/petal/screens/PetalImageButton.h"
#include "app/petal/screens/PetalStarView.h"
#include "app/shell/HomeAddMenu.h"
#include "app/shell/HomeCodeHistory.h"
#include "app/shell/HomeSearchStrip.h"
#include "app/shell/HomeTitleBar.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/subscriptions/screens/HomepageTopButton.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/PopMenuView.h"
#include "app/widgets/QMDiscoverySQLite.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "app/shell/HomeScanner.h"
#include "tests/app/shell/HomeTabFixture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

class MyHomepageScreenTest : public HomeTabFixture {
 protected:
  // The two names live in different records, the display name in the user's home configuration and
  // the unit name in the facility. The whole dictCodeInfo is replaced, so any earlier home
  // configuration is lost.
  void setUnit(const std::string& displayName, const std::string& unitName) {
    AppState::shared().updateUserInfor([&](User_Infor& user) {
      user.dictCodeInfo = Json{{"homeConfig", {{"dwtype", 0}, {"displayname", displayName}}}};
    });
    AppState::shared().updateFacilityInfor([&](facility_Infor& unit) { unit.facilityName = unitName; });
  }
  // A message that has faded out counts as no hint, because the label may still hold its old text
  // while the layer is transparent.
  std::string hint() const {
    auto* layer = screen->messageView();
    if (!layer || layer->alpha() < 0.01) return "";
    return layer->m_messageCenterView()->textLabel().text();
  }
  // Puts the user's figures into the store without telling the screen. A tab already on screen
  // needs a notification or an update call to show them.
  void loggedInWithBadge() {
    logIn(0, 0);
    setUnit("星河大学图书馆", "星河大学");
    PetalInfo stats;
    stats.visitCount = 120;
    stats.note_topic_count = 8;
    stats.friendCount = 30;
    stats.subCount = 12;
    stats.readDuration = 600;
    UserInfoMationTool::shareInfoMationTool().saveUserinfoMation(stats);
  }
};

TEST_F(MyHomepageScreenTest, TheTitleStandsOnTheButtonWhenLoggedInElseInTheBar) {
  struct Case {
    int32_t typeCode;
    std::string displayName, unitName;
    std::string title;
  };
  const std::string app = ConfigUtil::appName();
  // For a logged-in user the title falls back from display name to unit name to the app's name.
  // With type code 0 both names are ignored, although they are set, and the app's name is used.
  const Case cases[] = {
      {1, "星河图书馆", "星河大学", "星河图书馆"},
      {1, "", "星河大学", "星河大学"},
      {1, "", "", app},
      {0, "星河图书馆", "星河大学", app},
  };
  showHome();
  for (const auto& c : cases) {
    AppState::shared().updateUserInfor([&](User_Infor& user) { user.userTypeCode = c.typeCode; });
    setUnit(c.displayName, c.unitName);
    // The title is worked out from the records at the time of this call, so both have to be
    // changed before it.
    screen->titleBar()->setCurrTopTitle();
    EXPECT_EQ(screen->titleBar()->currentHomepageTitle(), c.title);
    if (c.typeCode == 1) {
      // One of the two places carries the title. When the button has it, the toolbar's own title
      // has to be empty, or the two texts would lie over each other.
      EXPECT_FALSE(screen->titleBar()->titleButton()->isHidden());
      EXPECT_EQ(screen->titleBar()->titleButton()->title(), c.title);
      EXPECT_EQ(screen->titleBar()->topToolbar()->title(), "");
    } else {
      EXPECT_TRUE(screen->titleBar()->titleButton()->isHidden());
      EXPECT_EQ(screen->titleBar()->topToolbar()->title(), c.title);
    }
  }
}

TEST_F(MyHomepageScreenTest, TheLoginPromptComesOnTheFirstAppearanceOnly) {
  // The first appearance happens without network, so the prompt has to stay away.
  setNetwork(0);
  showHome(true);
  EXPECT_TRUE(broadcasts.empty()) << "not without network";
  screen.reset();
  nav.reset();
  // The mark for the first appearance belongs to the class, not to the screen, so a new screen
  // alone would not ask again.
  MyHomepageViewController::resetFirstAppearance();
  setNetwork(1);
  showHome(true);
  ASSERT_EQ(broadcastNames(), (std::vector<std::string>{"ToPresentUserLoginComponent"}));
  EXPECT_EQ(broadcasts.back().value, 0);
  // Covering the tab and returning gives it a second appearance, which must leave the broadcast
  // count at 1.
  nav->pushViewController(std::make_shared<UIViewController>(), false);
  ui->advance(0.1);
  nav->popViewControllerAnimated(false);
  ui->advance(0.1);
  EXPECT_EQ(broadcasts.size(), 1u) << "later appearances never ask";
}

TEST_F(MyHomepageScreenTest, TappingTheTitleOpensTheLoginTheHintOrTheHistoryPanel) {
  MyHomepageViewController::resetFirstAppearance();
  setNetwork(0);
  showHome();
  // Two states count as not logged in: the name Guest, and a named user whose errorCode is 601.
  // The changes build on each other, so the second one also has to replace the name.
  for (const auto& change : std::vector<std::function<void(User_Infor&)>>{
           [](User_Infor& u) { u.name = "Guest"; },
           [](User_Infor& u) {
             u.name = "li";
             u.errorCode = 601;
           }}) {
    broadcasts.clear();
    AppState::shared().updateUserInfor(change);
    screen->codeHistory()->showAndDissmissCodeHistory();
    ASSERT_EQ(broadcastNames(), (std::vector<std::string>{"ToPresentUserLoginComponent"}));
    EXPECT_EQ(broadcasts.back().value, 0);
  }

  broadcasts.clear();
  // A login in progress is looked at before the rest: errorCode is still 601 from the loop above,
  // yet the user gets the waiting hint and no second login request.
  AppState::shared().updateUserInfor([](User_Infor& u) { u.loginStatus = 1; });
  screen->codeHistory()->showAndDissmissCodeHistory();
  ui->advance(0.1);
  EXPECT_EQ(hint(), "正在登录，请稍候...");
  EXPECT_TRUE(broadcasts.empty());

  ui->advance(3);
  logIn(0, 0);
  // Brings the title button on screen after the login; until then it is hidden and could not be
  // tapped.
  screen->titleBar()->setCurrTopTitle();
  ui->tap(*screen->titleBar()->titleButton());
  ui->advance(0.3);
  ASSERT_NE(screen->codeHistory()->codeHistoryView(), nullptr);
  EXPECT_TRUE(screen->titleBar()->titleButton()->isSelected());
  // The panel starts at 64, the lower edge of the title bar, and so leaves the bar's buttons free
  // for the taps that follow.
  EXPECT_EQ(screen->codeHistory()->codeHistoryView()->frame().origin.y, 64);

  // With the panel open, "+" and the head picture only close it.
  ui->tap(*screen->titleBar()->addButton());
  ui->advance(0.3);
  EXPECT_EQ(screen->codeHistory()->codeHistoryView(), nullptr);
  EXPECT_FALSE(screen->titleBar()->titleButton()->isSelected());
  EXPECT_FALSE(screen->addMenu()->popMenuView()->isShowing());
  // The panel is opened again for the head picture, whose first tap is used up by closing it. The
  // second tap, with no panel open, asks for the user centre.
  ui->tap(*screen->titleBar()->titleButton());
  ui->advance(0.3);
  ui->tap(*screen->titleBar()->userCenterBtn());
  ui->advance(0.3);
  EXPECT_EQ(screen->codeHistory()->codeHistoryView(), nullptr);
  EXPECT_TRUE(broadcasts.empty());
  ui->tap(*screen->titleBar()->userCenterBtn());
  ui->advance(0.3);
  EXPECT_EQ(broadcastNames(), (std::vector<std::string>{"ToPresentUserCenterComponent"}));

  // A tap on the dimmed sheet below the (here empty) code list closes the panel.
  ui->tap(*screen->titleBar()->titleButton());
  ui->advance(0.3);
  ASSERT_NE(screen->codeHistory()->codeHistoryView(), nullptr);
  // A point halfway across and well below the empty list, so it lands on the dimmed sheet and not
  // on an entry.
  ui->tap(CGPointMake(160, 400));
  ui->advance(0.3);
  EXPECT_EQ(screen->codeHistory()->codeHistoryView(), nullptr);
  EXPECT_FALSE(screen->titleBar()->titleButton()->isSelected());
}

TEST_F(MyHomepageScreenTest, TapThroughSearchAHistoryWordAndThePlusMenu) {
  // The area record is copied and the copy set as current, so other holders of the old record keep
  // their values. Its wapdomain now points at the local service, from which the search address is
  // built.
  auto area = std::make_shared<area_Infor>(*AppState::shared().areaInfor());
  area->wapdomain = service.baseUrl();
  AppState::shared().setAreaInfor(area);
  // The table has to exist before a word can be saved, and the word before the search view lists
  // its history.
  QMDiscoverySQLite().createSqliteAndTable();
  QMDiscoverySQLite().saveSearchRecord("C++ & co");
  showHome();

  ui->tap(*screen->searchStrip()->searchButton());
  ui->advance(0.5);
  ASSERT_NE(screen->searchStrip()->discoverySearchView(), nullptr);
  EXPECT_EQ(screen->searchStrip()->discoverySearchView()->superview(), screen->view());
  // The history word turns up some time after the view has opened, so the loop is turned until it
  // can be found.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return ui->findView("C++ & co") != nullptr; }, 10));
  ui->advance(0.1);
  EXPECT_FALSE(answers("CLIENT_DISMISS_MASK").empty()) << "the page's mask goes first";
  ui->tap(*ui->findView("C++ & co"));
  ui->advance(0.8);
  // The strip keeps its search view after closing, so it is the missing superview that shows it
  // has gone.
  EXPECT_EQ(screen->searchStrip()->discoverySearchView()->superview(), nullptr);
  auto* host = dynamic_cast<WebAppViewController*>(nav->topViewController());
  ASSERT_NE(host, nullptr) << "the search opens as the discovery web app";
  EXPECT_EQ(host->options().appHomeTitle(), "岚岫发现");
  // Each special character of "C++ & co" is encoded: + as %2B, the space as %20 and & as %26. A
  // bare & would end the sw value after "C++ ".
  EXPECT_EQ(host->options().appHomeLink(), service.url("/msearch.jsp?sw=C%2B%2B%20%26%20co")) << "one encoded component";
  nav->popToRootViewControllerAnimated(false);
  ui->advance(0.6);

  // Empty words only close the view.
  screen->searchStrip()->dismissDiscoverySearchViewWithSearchWords(std::string());
  ui->advance(0.5);
  EXPECT_EQ(nav->viewControllers().size(), 1u);

  ui->tap(*screen->titleBar()->addButton());
  ui->advance(0.3);
  ASSERT_TRUE(screen->addMenu()->popMenuView()->isShowing());
  ASSERT_NE(ui->findView("扫一扫"), nullptr);
  ui->tap(*ui->findView("扫一扫"));
  ui->advance(0.6);
  EXPECT_EQ(stubsNamed("BookScanController").size(), 1u);
  // The type tells this scanner from one opened by the page, which decides who hears about a
  // cancel.
  EXPECT_EQ(screen->scanner().scannerShowType(), HomeScanner::kScannerFromMenu);
  nav->dismissViewControllerAnimated(false);
  ui->advance(0.6);

  ui->tap(*screen->titleBar()->addButton());
  ui->advance(0.3);
  ui->tap(*ui->findView("邀请码"));
  ui->advance(0.3);
  ASSERT_EQ(broadcastNames().back(), "ToPresentUserLoginComponent");
  // A null value marks this request, while the title button and the first appearance send 0.
  EXPECT_TRUE(broadcasts.back().value.is_null()) << "the invitation code asks for a plain login";
}

TEST_F(MyHomepageScreenTest, TheBadgeShowsTheUsersCountsWhenLoggedIn) {
  showHome();
  EXPECT_TRUE(screen->titleBar()->psView()->isHidden());
  loggedInWithBadge();
  // The login has already changed the records, but it is this notification that makes the badge
  // read them. The figures keep the order visits, notes and topics, friends, subscriptions,
  // reading time; 600 minutes end up as 10.
  NSNotificationCenter::defaultCenter().postNotificationName("AutoLoginThreadOver");
  ASSERT_FALSE(screen->titleBar()->psView()->isHidden());
  // Minutes read become hours.
  EXPECT_EQ(screen->titleBar()->psView()->petalView().petalSizeArray(), (std::vector<double>{120, 8, 30, 12, 10}));
  // In the title bar, below the status bar.
  const CGRect badge = screen->titleBar()->psView()->convertRectToView(screen->titleBar()->psView()->bounds(), nullptr);
  // Measured in window coordinates, so the badge's place inside its parent views does not matter:
  // its top is not under the status bar and its bottom not below 64.
  EXPECT_GE(badge.origin.y, UINavigationController::kStatusBarHeight);
  EXPECT_LE(CGRectGetMaxY(badge), 64);
  screen->titleBar()->psView()->coverBtn().sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(broadcastNames().back(), "ToPresentUserCenterComponent");
}

// Registers the real maker, makes one screen and removes the maker again before checking, so a
// failed check leaves nothing registered. The empty stub list shows that no recording stub was
// made in its place.
TEST_F(MyHomepageScreenTest, TheRegistryMakesTheHomeTab) {
  MyHomepageScreen::registerScreenMaker();
  auto made = ScreenMakers::make(ScreenMakers::kHomepage);
  ScreenMakers::removeMaker(ScreenMakers::kHomepage);
  EXPECT_NE(dynamic_cast<MyHomepageViewController*>(made.get()), nullptr);
  EXPECT_TRUE(stubsNamed(ScreenMakers::kHomepage).empty());
}

TEST_F(MyHomepageScreenTest, Screenshots) {
  // The data is in place before the tab is shown, so title and badge can be drawn complete.
  // Writing the picture is what is checked; its content is not compared.
  loggedInWithBadge();
  showHome();
  screen->titleBar()->setCurrTopTitle();
  screen->titleBar()->updateUI();
  ui->advance(0.5);
  ASSERT_TRUE(ui->screenshot(screenshotPath("home-tab.png")));
  ui->tap(*screen->titleBar()->addButton());
  ui->advance(0.5);
  ASSERT_TRUE(ui->screenshot(screenshotPath("home-tab-menu.png")));
}

}  // namespace
