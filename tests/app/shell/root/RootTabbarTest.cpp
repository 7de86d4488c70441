/*
 * Launches the client and drives its tab bar root by tab choices, button taps and notifications,
 * with a fake service answering the requests. A guarded tab either opens, shows a hint, starts a
 * login with the stored account or brings the login screen; the wanted stack is remembered until a
 * user change selects it or a cancel forgets it. Tests start the root first, then set the user,
 * then act, since start() also removes the first-start view. Time has to be moved by hand:
 * advance() plays fades and slides, and settle() first waits for background work. The last tests
 * cover the first-start view, the user's counts and the stored install time.
 */
#include <gtest/gtest.h>

#include "app/account/screens/AccountScreens.h"
#include "app/account/screens/UserStartView.h"
#include "app/resource/data/store/UserInfoMationTool.h"
#include "app/resource/data/records/PetalInfo.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/account/data/records/AccountScreenRequests.h"
#include "app/shell/root/RootClassGroups.h"
#include "app/shell/root/RootHintBox.h"
#include "app/shell/root/RootInstallTime.h"
#include "app/shell/root/RootNameCompletion.h"
#include "app/shell/root/RootTabGuard.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIUserNotificationSettings.h"
#include "tests/app/shell/root/RootTabbarFixture.h"

namespace {

constexpr long kHomeTab = 0;
constexpr long kNotesTab = 1;
constexpr long kMessagesTab = 2;
constexpr long kMineTab = 3;

class RootTabbarTest : public RootTabbarFixture {
 protected:
  // Takes the presented stacks away again.
  void dismissPresented() {
    // A presented screen is taken away through the one that presented it. With nothing presented
    // this does nothing, so loops can call it before their first case.
    if (UIViewController* top = presentedTop()) top->presentingViewController()->dismissViewControllerAnimated(false);
    ui->advance(0.5);
  }
  void tapTab(long index) {
    root->userDidSelectTab(static_cast<size_t>(index));
    // Short on purpose: a hint raised by the tap is still on the screen when the test looks.
    ui->advance(0.05);
  }
  const Json kLoginReply = Json{{"result", 1}, {"msg", {{"uid", "u1"}, {"uname", "li"}, {"fid", "9"}}}};
};

TEST_F(RootTabbarTest, TheDelegateBuildsTheRootWithItsFourTabs) {
  start();
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->viewControllers().size(), 4u);
  EXPECT_EQ(root->selectedIndex(), kHomeTab);
  EXPECT_EQ(root->getMyAppTabIndex(), kHomeTab);
  EXPECT_EQ(ScreenMakers::nameOf(*root->userCenterViewViewController()), ScreenMakers::kUserCenter);
}

TEST_F(RootTabbarTest, ALoggedInUserOpensTheGuardedTabs) {
  start();
  signIn();
  tapTab(kNotesTab);
  EXPECT_EQ(root->selectedIndex(), kNotesTab);
  tapTab(kMessagesTab);
  EXPECT_EQ(root->selectedIndex(), kMessagesTab);
  // A stack left waiting here would be selected by the next user change, away from the tab the
  // user is on.
  EXPECT_EQ(root->tabGuard().navToBeSelected(), nullptr);
  EXPECT_EQ(presentedTop(), nullptr);
}

TEST_F(RootTabbarTest, WhileALoginRunsTheGuardOnlySaysSo) {
  start();
  becomeUser([](User_Infor& user) {
    user.name = "li";
    // The status alone makes the difference: with the name "li" and no running login, the same tap
    // would start one, as the next test shows.
    user.loginStatus = 1;
  });
  tapTab(kNotesTab);
  EXPECT_EQ(shownHint(), RootTabGuard::kLoggingInText);
  EXPECT_EQ(root->selectedIndex(), kHomeTab);
  // The time the message stays, then its fade, then a small margin so that the check falls after
  // the end of both.
  ui->advance(RootHintBox::kMessageSeconds + MessageCenterView::kFadeDuration + 0.1);
  EXPECT_EQ(shownHint(), "") << "gone after two seconds and the fade";
  EXPECT_EQ(service->requestCount(kLoginPath), 0u) << "no second login";
  EXPECT_EQ(presentedTop(), nullptr);
}

TEST_F(RootTabbarTest, AStoredAccountIsLoggedInAgainAndTheWaitingTabSelected) {
  start();
  // becomeUser() starts from an empty record, so this user has a name but is neither logged in nor
  // being logged in, the state that leads to a new login.
  becomeUser([](User_Infor& user) { user.name = "li"; });
  FakeService::Answer slow;
  slow.body = kLoginReply.dump();
  slow.delaySeconds = 1;  // real time: the login is still running for the second tap
  service->on(kLoginPath, slow);
  tapTab(kNotesTab);
  EXPECT_EQ(shownHint(), RootTabGuard::kLoggingInText);
  EXPECT_EQ(root->selectedIndex(), kHomeTab) << "the tab does not open now";
  EXPECT_FALSE(root->view()->isUserInteractionEnabled()) << "the hint keeps touches off";
  tapTab(kMessagesTab);
  // Waits for the delayed login to end, then plays the fade, so that both the chosen tab and the
  // vanished hint can be checked.
  settle(MessageCenterView::kFadeDuration + 0.1);
  EXPECT_EQ(service->requestCount(kLoginPath), 1u) << "a second tap starts no second login";
  EXPECT_EQ(loginOutcomes, std::vector<bool>{true});
  EXPECT_EQ(root->selectedIndex(), kMessagesTab) << "the tab that waited last";
  EXPECT_TRUE(AppState::shared().userInfor()->bLogin);
  EXPECT_EQ(AppState::shared().userInfor()->userTypeCode, 1);
  EXPECT_EQ(shownHint(), "");
  EXPECT_TRUE(root->view()->isUserInteractionEnabled());
}

TEST_F(RootTabbarTest, AFailedReloginSaysSoAndKeepsTheTabWaiting) {
  start();
  becomeUser([](User_Infor& user) { user.name = "li"; });
  service->onJson(kLoginPath, Json{{"result", 0}, {"errorCode", 3}, {"errorMsg", "no"}});
  tapTab(kNotesTab);
  // The advance is kept short, because the failure hint fades by itself and must still be shown
  // below.
  settle(0.1);
  EXPECT_EQ(loginOutcomes, std::vector<bool>{false});
  EXPECT_EQ(shownHint(), RootTabGuard::kLoginFailedText);
  EXPECT_EQ(root->selectedIndex(), kHomeTab);
  // The notes stack is still remembered after the failure, so a later successful login can open
  // it.
  EXPECT_EQ(root->tabGuard().navToBeSelected(), delegate->navNote().get());
  EXPECT_FALSE(AppState::shared().userInfor()->bLogin);
}

TEST_F(RootTabbarTest, WithoutAnAccountToTryTheLoginScreenComes) {
  // A guest has an untouched record, the second user an empty name, and the third has a name but
  // error 601. The last one matters most: a name alone would lead to a login in the background,
  // and the error sends the user to the login screen instead.
  const struct {
    const char* state;
    std::function<void(User_Infor&)> user;
  } states[] = {{"guest", [](User_Infor&) {}},
                {"no name", [](User_Infor& user) { user.name = ""; }},
                {"error 601", [](User_Infor& user) {
                   user.name = "li";
                   user.errorCode = 601;
                 }}};
  start();
  for (const auto& state : states) {
    SCOPED_TRACE(state.state);
    // Each state needs a clean start, or the login screen of the state before would satisfy the
    // checks.
    dismissPresented();
    becomeUser(state.user);
    tapTab(kMessagesTab);
    ui->advance(0.5);
    const auto [name, arguments] = presentedScreen();
    EXPECT_EQ(name, UserLoginRequest::kScreen);
    // The fallback of -1 tells a missing argument from a real 0.
    EXPECT_EQ(arguments.value("requestLoginID", -1), 0);
    EXPECT_EQ(root->selectedIndex(), kHomeTab);
    EXPECT_EQ(root->tabGuard().navToBeSelected(), delegate->navMessage().get()) << "the tab waits for the login";
    EXPECT_EQ(service->requestCount(kLoginPath), 0u) << "no re-login";
  }
}

TEST_F(RootTabbarTest, TheWaitingTabIsSelectedAfterTheLoginAndForgottenAfterACancel) {
  start();
  tapTab(kNotesTab);
  ui->advance(0.5);
  // Signing in only changes the stored state. The root acts on the notification that follows,
  // which is why the two come as a pair.
  signIn();
  center().postNotificationName(RootTabbarViewController::kUserDidChanged);
  EXPECT_EQ(root->selectedIndex(), kNotesTab) << "without a second tap";

  root->setSelectedIndex(kHomeTab);
  becomeUser([](User_Infor&) {});
  tapTab(kMessagesTab);
  center().postNotificationName(RootTabbarViewController::kUserLoginCancelNotification);
  EXPECT_EQ(root->tabGuard().navToBeSelected(), nullptr);
  // The same sign-in as above, now after a cancel: with no stack remembered, the user change must
  // leave the home tab selected.
  signIn();
  center().postNotificationName(RootTabbarViewController::kUserDidChanged);
  EXPECT_EQ(root->selectedIndex(), kHomeTab) << "a cancelled login forgets the tab";
}

TEST_F(RootTabbarTest, HomeAndMineAreNeverGuarded) {
  start();
  // No user is signed in here, so a guarded tab would have brought the login screen or a hint.
  tapTab(kMineTab);
  EXPECT_EQ(root->selectedIndex(), kMineTab);
  tapTab(kHomeTab);
  EXPECT_EQ(root->selectedIndex(), kHomeTab);
  ui->advance(0.5);
  EXPECT_EQ(presentedTop(), nullptr);
  EXPECT_EQ(shownHint(), "");
}

TEST_F(RootTabbarTest, TheLoginAndInvitationScreensAreAskedForByNumber) {
  // Only a real number under "object" is taken as the login id: 2 stays 2, while the text "2" and
  // a missing object both give 0.
  const struct {
    const char* notification;
    Json userInfo;
    const char* screen;
    int64_t loginId;
  } asks[] = {
      {RootTabbarViewController::kToPresentUserLoginComponent, Json{{"object", 2}}, UserLoginRequest::kScreen, 2},
      {RootTabbarViewController::kToPresentUserLoginComponent, Json{{"object", "2"}}, UserLoginRequest::kScreen, 0},
      {RootTabbarViewController::kToPresentUserLoginComponent, Json(), UserLoginRequest::kScreen, 0},
      {RootTabbarViewController::kUserInviteCodeNotification, Json{{"object", 1}}, InvitationCodeRequest::kScreen, 1},
      {RootTabbarViewController::kUserInviteCodeNotification, Json(), InvitationCodeRequest::kScreen, 0},
  };
  start();
  for (const auto& ask : asks) {
    SCOPED_TRACE(std::string(ask.notification) + " " + ask.userInfo.dump());
    dismissPresented();
    center().postNotificationName(ask.notification, nullptr, ask.userInfo);
    ui->advance(0.5);
    const auto [name, arguments] = presentedScreen();
    EXPECT_EQ(name, ask.screen);
    EXPECT_EQ(arguments.value("requestLoginID", int64_t{-1}), ask.loginId);
    if (name == UserLoginRequest::kScreen) { EXPECT_EQ(arguments.value("user_login_type", -1), 0); }
  }
}

TEST_F(RootTabbarTest, TheUserCentreIsPushedAndTakenOffWhenTheLoginCloses) {
  start();
  center().postNotificationName(RootTabbarViewController::kToPresentUserCenterComponent);
  ui->advance(0.5);
  EXPECT_EQ(selectedStack()->topViewController(), root->userCenterViewViewController().get());
  center().postNotificationName(RootTabbarViewController::kUserLoginDismissNotification, nullptr,
                                Json{{"object", true}});
  // One screen left means that only the tab's own root screen remains on the stack.
  EXPECT_EQ(selectedStack()->viewControllers().size(), 1u);

  center().postNotificationName(RootTabbarViewController::kToPresentUserCenterComponent);
  ui->advance(0.5);
  // Home is already selected, so this also shows that choosing the current tab again is acted on.
  tapTab(kHomeTab);
  EXPECT_EQ(selectedStack()->viewControllers().size(), 1u) << "choosing home takes the user centre off";
}

TEST_F(RootTabbarTest, ARefusalWithAPageConfigurationOpensThatPageForGood) {
  service->onText("/must", "<html><title>必读</title></html>");
  start();
  auto refuse = [this] {
    becomeUser([this](User_Infor& user) {
      user.name = "li";
      user.errorCode = -5;
      // The type 7 is neither 0 nor 1, so the page must open with 2.
      user.dictErrorConfig = Json{{"url", service->url("/must")}, {"toolbarType", 7}};
    });
  };
  refuse();
  center().postNotificationName(RootTabbarViewController::kAutoLoginThreadOver, nullptr, Json{{"object", false}});
  ui->advance(0.6);
  auto* page = dynamic_cast<WebAppViewController*>(selectedStack()->topViewController());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->options().appHomeLink(), service->url("/must"));
  EXPECT_EQ(page->options().toolbarType(), 2) << "a type other than 0 or 1 gives 2";
  EXPECT_TRUE(page->options().backButtonHidden()) << "no way back";
  EXPECT_TRUE(page->hidesBottomBarWhenPushed());

  // The page hides its back button, so the test takes it off the stack itself to see whether the
  // next user change brings it back.
  selectedStack()->popToRootViewControllerAnimated(false);
  ui->advance(0.1);
  center().postNotificationName(RootTabbarViewController::kUserDidChanged);
  ui->advance(0.6);
  EXPECT_NE(dynamic_cast<WebAppViewController*>(selectedStack()->topViewController()), nullptr)
      << "a later user change opens it again";

  selectedStack()->popToRootViewControllerAnimated(false);
  // The error code stays -5, but becomeUser() has emptied the record and with it the page
  // configuration. The code alone must not open a page.
  becomeUser([](User_Infor& user) { user.errorCode = -5; });
  center().postNotificationName(RootTabbarViewController::kUserDidChanged);
  ui->advance(0.6);
  EXPECT_EQ(selectedStack()->viewControllers().size(), 1u) << "no page configuration, no page";
  // Lets work begun by the user changes end before the fixture takes the root down.
  settle();
}

TEST_F(RootTabbarTest, TheMessagesTabChosenAgainPopsItsStackAndClearsTheBadge) {
  start();
  signIn();
  UIApplication& application = UIApplication::sharedApplication();
  // As on iOS, the badge type has to be registered before a badge number counts.
  application.registerUserNotificationSettings(
      UIUserNotificationSettings::settingsForTypes(UIUserNotificationTypeBadge | UIUserNotificationTypeAlert, {}));
  tapTab(kMessagesTab);
  selectedStack()->pushViewController(std::make_shared<UIViewController>(), false);
  application.setApplicationIconBadgeNumber(5);
  // The first tap selected the tab; this second one finds it selected already and must pop the
  // pushed screen and zero the badge of 5.
  tapTab(kMessagesTab);
  ui->advance(0.5);
  EXPECT_EQ(selectedStack()->viewControllers().size(), 1u);
  EXPECT_EQ(application.applicationIconBadgeNumber(), 0);
}

TEST_F(RootTabbarTest, TheUserChangeStepsRunInTheirOrder) {
  start();
  std::vector<std::string> steps;
  root->setStepObserver([&](const std::string& step) { steps.push_back(step); });
  signIn();
  center().postNotificationName(RootTabbarViewController::kUserDidChanged);
  // The steps are compared straight after the post, with no loop turn between, so they have to run
  // inside the notification. The waiting tab is handled before the book list and the forced page.
  EXPECT_EQ(steps, (std::vector<std::string>{"schoolSystemType", "doTheNextSelectEvent", "doTheNextShareEvent",
                                             "switchCurrentSelectedTab", "toRefreshGroupTabImage",
                                             "asyGetBookListInfo", "forceIntoWebCompenentIfNeeded",
                                             "updatePetalInfo"}));
  steps.clear();
  center().postNotificationName(RootTabbarViewController::kAutoLoginThreadOver, nullptr, Json{{"object", true}});
  // The end of an automatic login runs just these two steps; selecting a tab and asking for the
  // book list are left to the user change.
  EXPECT_EQ(steps, (std::vector<std::string>{"toRefreshGroupTabImage", "forceIntoWebCompenentIfNeeded"}));
  steps.clear();
  becomeUser([](User_Infor&) {});
  center().postNotificationName(RootTabbarViewController::kUserDidChanged);
  EXPECT_EQ(steps.front(), "doTheNextSelectEvent") << "a guest has no school-system type";
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "asyGetBookListInfo"), 0) << "nor a book list";
}

TEST_F(RootTabbarTest, TheNameDialogSubmitsInOneStepAndStaysOnAFailure) {
  // The user is stored before the launch so that the launch itself logs in. The login reply
  // carries no real name, which is the state the dialog is for.
  storeUser("li", "u1");
  service->onJson(kLoginPath, kLoginReply);
  start();
  ASSERT_TRUE(AppState::shared().userInfor()->bLogin);
  ASSERT_TRUE(AppState::shared().userInfor()->realName.empty());
  root->nameCompletion().forceCompleteUserName();
  ui->advance(0.5);
  ASSERT_NE(root->nameCompletion().userCompleteInforView(), nullptr);
  EXPECT_NE(root->nameCompletion().userCompleteInforView()->superview(), nullptr);
  const char* kUpdatePath = RootNameCompletion::kUpdateUserPath;

  // Each row is one way to fail: a refusal with the service's own text, a refusal without one,
  // which leaves the message empty, a page that is not JSON, and an error status.
  const struct {
    const char* reply;
    int status;
    const char* text;
  } failures[] = {{R"({"result":0,"errorMsg":"姓名不合法"})", 200, "姓名不合法"},
                  {R"({"result":2})", 200, ""},
                  {"<html>", 200, RootNameCompletion::kParseErrorText},
                  {"", 500, RootNameCompletion::kNetworkErrorText}};
  for (const auto& failure : failures) {
    SCOPED_TRACE(failure.reply);
    service->onText(kUpdatePath, failure.reply, failure.status);
    root->nameCompletion().didTriggerUserInforSubmitEventWihtName("李明");
    EXPECT_EQ(shownHint(), RootNameCompletion::kSubmittingText);
    settle(0.1);
    // Read from the box directly, because shownHint() gives "" for a hidden box as well and could
    // not tell it from the empty message.
    EXPECT_EQ(root->hintBox().messageView()->message(), failure.text);
    EXPECT_NE(root->nameCompletion().userCompleteInforView()->superview(), nullptr) << "the dialog stays for another try";
    // Lets the hint go before the next failure, so that the following check sees a new one.
    ui->advance(3.5);
  }

  service->onJson(kUpdatePath, Json{{"result", 1}});
  root->nameCompletion().didTriggerUserInforSubmitEventWihtName("李明");
  settle(0.5);
  EXPECT_EQ(service->lastRequest(kUpdatePath).queryValue("name"), "李明");
  EXPECT_EQ(service->lastRequest(kUpdatePath).queryValue("uid"), "u1");
  EXPECT_EQ(AppState::shared().userInfor()->realName, "李明");
  EXPECT_EQ(root->nameCompletion().userCompleteInforView()->superview(), nullptr);
  // A fresh store object reads the database itself, so the name is shown to be saved and not just
  // held in memory.
  marrowLitSqlite store;
  ASSERT_TRUE(store.EnumInforOfUser());
  const auto rows = store.arrayDataOf<User_Infor>();
  ASSERT_EQ(rows.size(), 1u) << "the stored user is replaced in one step";
  EXPECT_EQ(rows.front()->realName, "李明");
}

TEST_F(RootTabbarTest, AClassGroupWaitsForTheGroupsTab) {
  start();
  // The notification only keeps the group's data; nothing is opened until the groups stack is
  // chosen.
  center().postNotificationName(RootTabbarViewController::kInitClassGroupInfo, nullptr,
                                Json{{"object", {{"GroupId", "g7"}, {"Groupbbsid", ""}}}});
  ASSERT_TRUE(root->classGroups().classGroupInfo().is_object());
  // The tab constants above have no index for the groups stack, so the guard is called directly
  // with the stack.
  root->tabGuard().didSelectViewController(*root, *delegate->navNote());
  EXPECT_TRUE(root->classGroups().classGroupInfo().is_object()) << "only the groups tab opens it";
  root->tabGuard().didSelectViewController(*root, *delegate->navGroup());
  ASSERT_EQ(delegate->navGroup()->viewControllers().size(), 1u);
  const auto& page = *delegate->navGroup()->viewControllers().front();
  EXPECT_EQ(ScreenMakers::nameOf(page), ScreenMakers::kEnterSection);
  // "GroupId" is handed on as "groupId", and the empty "Groupbbsid" is left out.
  EXPECT_EQ(ScreenMakers::argumentsOf(page), (Json{{"groupId", "g7"}}));
  EXPECT_EQ(root->classGroups().classGroupRecord().value("GroupId", ""), "g7");
  // The first opening used up the waiting data, so choosing the stack again must not add a second
  // page. The record of the opened group stays until the reset below.
  root->tabGuard().didSelectViewController(*root, *delegate->navGroup());
  EXPECT_EQ(delegate->navGroup()->viewControllers().size(), 1u) << "only once";

  root->classGroups().resetClassGroupStatus();
  EXPECT_TRUE(root->classGroups().classGroupRecord().is_null());
  EXPECT_TRUE(root->classGroups().classGroupInfo().is_null());
}

}  // namespace

namespace {

// The account screens registered for one test, taken out again after it.
class RegisteredAccountScreens {
 public:
  RegisteredAccountScreens() { AccountScreens::install(); }
  ~RegisteredAccountScreens() {
    // Makers are registered for the whole process. A name left out of this list would stay
    // registered and change what later tests see.
    for (const char* name : {UserLoginRequest::kScreen, InvitationCodeRequest::kScreen, UserInfoInputRequest::kScreen,
                             AreaListRequest::kScreen, UserStartRequest::kScreen}) {
      ScreenMakers::removeMaker(name);
    }
  }
};

}  // namespace

TEST_F(RootTabbarTest, TheFirstStartViewOffersTheLoginAndATrial) {
  // Must come before the launch, because the root builds the view and the login screen while this
  // test runs. It takes the makers out when the test body ends.
  const RegisteredAccountScreens screens;
  // start() is not used here, since it would dismiss the very view under test; its cast of the
  // root is repeated instead.
  launch();
  root = std::dynamic_pointer_cast<RootTabbarViewController>(delegate->rootViewController());
  settle();
  auto* start = dynamic_cast<UserStartView*>(root->userStartView());
  ASSERT_NE(start, nullptr) << "a start without a registered user shows the view";
  const auto keep = start->sharedView();  // looked at after the root let it go
  EXPECT_EQ(start->superview(), root->view());
  EXPECT_EQ(start->frame(), root->view()->bounds());
  // The root has several base classes, so it is cast to the delegate type before the addresses are
  // compared.
  EXPECT_EQ(start->delegate().get(), static_cast<UserStartViewDelegate*>(root.get()));
  EXPECT_EQ(start->user_start_view_type(), UserStartView::kLoginKind);
  EXPECT_EQ(presentedTop(), nullptr) << "the home tab's login request is not shown over the view";

  ui->tap(*start->mainButton());
  ui->advance(0.8);
  EXPECT_EQ(presentedScreen().first, UserLoginRequest::kScreen);
  EXPECT_EQ(presentedScreen().second.value("user_login_type", -1), 0);
  EXPECT_EQ(root->userStartView(), start) << "the view stays under the login until it succeeds";
  dismissPresented();

  ui->tap(*start->tryButton());
  // The root drops the view at once, while the slide still needs time; only after the advance has
  // the view left its parent.
  EXPECT_EQ(root->userStartView(), nullptr);
  ui->advance(0.5);
  EXPECT_EQ(start->superview(), nullptr) << "slid up and taken off";
  center().postNotificationName(RootTabbarViewController::kToPresentUserLoginComponent);
  ui->advance(0.5);
  EXPECT_EQ(presentedScreen().first, UserLoginRequest::kScreen) << "without the view a login request is shown";
}

TEST_F(RootTabbarTest, TheUsersCountsFollowTheUser) {
  start();
  signIn();
  center().postNotificationName(RootTabbarViewController::kUserDidChanged);
  ASSERT_NE(delegate->timer(), nullptr) << "the user-data timer runs for a logged-in user";
  // Lets the work begun by the user change end first, so that it does not mix with the counts
  // saved by hand below.
  settle();
  PetalInfo counts;
  counts.uid = "u1";
  counts.visitCount = 12;
  ASSERT_TRUE(UserInfoMationTool::shareInfoMationTool().saveUserinfoMation(counts));
  ASSERT_NE(UserInfoMationTool::shareInfoMationTool().personMation(), nullptr);
  // Becoming a guest must stop the timer and drop the counts, or the former user's numbers would
  // still be there for the next one.
  becomeUser([](User_Infor&) {});
  center().postNotificationName(RootTabbarViewController::kUserDidChanged);
  EXPECT_EQ(delegate->timer(), nullptr);
  EXPECT_EQ(UserInfoMationTool::shareInfoMationTool().personMation(), nullptr);
}

// At the first appearance the root stores the service's time for the message
// centre's pages, once: a failed ask leaves the empty text, a stored time stays.
struct InstallTimeCase {
  // Also used as the end of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  // The time already stored before the launch; none means the key is absent.
  std::optional<std::string> stored;
  std::optional<Json> answer;  // none: the service has no such page
  std::string kept;
  size_t asked;
};

// The fixture already derives from the test base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class RootInstallTimeTest : public RootTabbarTest, public ::testing::WithParamInterface<InstallTimeCase> {};

TEST_P(RootInstallTimeTest, TheFirstAppearanceStoresTheServicesTimeOnce) {
  constexpr const char* kKey = RootInstallTime::kKey;
  const InstallTimeCase& c = GetParam();
  const std::string path = std::string("/") + RootInstallTime::kPath;
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  // The defaults are shared by the tests in the process, so the key is cleared before and after
  // each case.
  defaults.removeObjectForKey(kKey);
  if (c.stored) defaults.setString(*c.stored, kKey);
  if (c.answer) service->onJson(path, *c.answer);
  start();
  ASSERT_NE(root, nullptr);
  // A failed ask also ends this wait, because it stores the empty text and the key is then no
  // longer null. A case that expects no request has nothing to wait for.
  if (c.asked) {
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !defaults.objectForKey(kKey).is_null(); }, 20));
  }
  // The "?" stands for an absent key, which keeps it apart from the empty text that a failed ask
  // stores.
  EXPECT_EQ(defaults.stringForKey(kKey).value_or("?"), c.kept);
  EXPECT_EQ(service->requestCount(path), c.asked);
  defaults.removeObjectForKey(kKey);
}

// A time sent as a number and one sent as text are both kept as text. Without a page the empty
// text is kept after one ask. With "1700000000000" stored before, the service's 5 is never asked
// for and the old value stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, RootInstallTimeTest,
    ::testing::Values(
        InstallTimeCase{"answered", std::nullopt, Json{{"result", 1}, {"msg", {{"time", 1767225600000}}}},
                        "1767225600000", 1},
        InstallTimeCase{"textTime", std::nullopt, Json{{"result", 1}, {"msg", {{"time", "1767225600001"}}}},
                        "1767225600001", 1},
        InstallTimeCase{"notFound", std::nullopt, std::nullopt, "", 1},
        InstallTimeCase{"storedBefore", std::string("1700000000000"), Json{{"result", 1}, {"msg", {{"time", 5}}}},
                        "1700000000000", 0}),
    [](const ::testing::TestParamInfo<InstallTimeCase>& info) { return std::string(info.param.name); });
