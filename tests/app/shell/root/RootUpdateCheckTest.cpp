/*
 * Runs the root screen's version check against a fake service that announces a version record, and
 * reads back the prompt, the stored check result and the addresses the application was asked to
 * open. The installed version and the answer are set before start(), because starting already runs
 * one check; later checks are triggered by posting notifications. Prompts are answered by tapping
 * their buttons and advancing the simulated clock. The screenshot fixture at the end reuses these
 * helpers behind a simple home tab.
 */
#include <gtest/gtest.h>

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/me/screens/views/VersionUpdateAlertView.h"
#include "app/me/screens/views/sideCellDefaultView.h"
#include "app/shell/root/RootUpdateCheck.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/shell/root/RootTabbarFixture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

class RootUpdateCheckTest : public RootTabbarFixture {
 protected:
  // Launches an installed `installed` against a service that announces `apkInfo`.
  void startWith(const std::string& installed, const Json& apkInfo) {
    // Both values must be in place before start(), whose check compares them.
    setBundleVersion(installed);
    serveVersion(apkInfo);
    start();
  }
  // An alert counts as shown only while it has a superview and is not closing, so one that is
  // still fading out after an answer already reads as null.
  VersionUpdateAlertView* shownPrompt() const {
    VersionUpdateAlertView* alert = root->updateCheck().updateAlert();
    return alert && alert->superview() && !alert->isClosing() ? alert : nullptr;
  }
  // Index 0 downloads, 1 postpones and 2 ignores the version. The fatal assertion leaves this
  // helper alone, not the calling test, which carries on after a failure here.
  void answer(long index) {
    ASSERT_NE(shownPrompt(), nullptr);
    ui->tap(*shownPrompt()->buttonWithIndex(index));
    ui->advance(0.5);
  }
};

// The announced version is measured against the installed one unless an ignored version takes its
// place: with 5.2 installed and 5.3 ignored, 5.3 brings no prompt and 5.4 does. The check counts
// as finished in either case.
TEST_F(RootUpdateCheckTest, WhetherTheUserIsToldDependsOnTheComparedVersion) {
  const struct {
    const char* name;
    const char* installed;
    std::vector<std::string> ignored;
    const char* server;
    bool prompt;
  } cases[] = {
      {"same digits", "5.2", {}, "5.2.0", false},
      {"ignored 5.3, server 5.3", "5.2", {"5.3"}, "5.3", false},
      {"ignored 5.3, server 5.4", "5.2", {"5.3"}, "5.4", true},
      {"trailing ideographic space and line feed", "5.2", {}, "5.2\u3000\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is rebuilt by hand so that no root, ignored version or finishedChecks count
    // carries over between rows. The first TearDown matches the framework's own SetUp, and the
    // last SetUp is matched by the framework's TearDown.
    TearDown();
    SetUp();
    // Has to come before startWith(), whose check already takes the ignored versions into account.
    storeIgnoredVersions(c.ignored);
    startWith(c.installed, Json{{"version", c.server}, {"downloadurl", "http://d.test/app"}, {"message", "更新"}});
    EXPECT_EQ(shownPrompt() != nullptr, c.prompt);
    EXPECT_EQ(BaseAppConfigInfo::hasNewVersion(), c.prompt);
    // 1 means that a usable answer came, newer or not; the failed checks further down leave -1.
    EXPECT_EQ(BaseAppConfigInfo::getCheckUpdateResult(), 1);
    EXPECT_EQ(finishedChecks, 1);
    // The version is kept in its cleaned form, which matters for the row whose answer ends in a
    // space and a line feed.
    EXPECT_EQ(root->updateCheck().lastestAppVersion(), AppVersionCheck::cleanVersion(c.server));
    EXPECT_TRUE(root->updateCheck().hasCheckUpdate());
    if (c.prompt) { EXPECT_EQ(shownPrompt()->title(), "发现新版本" + AppVersionCheck::cleanVersion(c.server)); }
  }
}

// Tries all three buttons on one root. Each answer closes the prompt, so ShowAppUpdateAlert brings
// it back, still with the address and version from the launch's answer.
TEST_F(RootUpdateCheckTest, TheOptionalPromptsAnswers) {
  startWith("5.2", Json{{"version", "5.4"}, {"downloadurl", "http://d.test/app"}, {"message", "更新"}});
  answer(1);
  EXPECT_EQ(shownPrompt(), nullptr) << "remind me later closes it";
  // Also the baseline for the exact one-element comparison after the download tap.
  EXPECT_TRUE(UIApplication::sharedApplication().openedURLs().empty());

  root->updateCheck().ShowAppUpdateAlert("更新");
  ui->advance(0.3);
  answer(0);
  EXPECT_EQ(UIApplication::sharedApplication().openedURLs(), std::vector<std::string>{"http://d.test/app"});
  EXPECT_EQ(shownPrompt(), nullptr);

  root->updateCheck().ShowAppUpdateAlert("更新");
  ui->advance(0.3);
  answer(2);
  EXPECT_EQ(AppVersionCheck::ignoredVersion(), "5.4") << "ignored from now on";
  // Ignoring lifts the comparison base from the installed 5.2 to 5.4, so another answer of 5.4
  // would not prompt.
  EXPECT_EQ(AppVersionCheck::getAppVersionTobeCompared(), "5.4");
}

// The scheme is in capitals here, so recognising an install link must not depend on case. Together
// with a forced update it ends the application once the link is opened.
TEST_F(RootUpdateCheckTest, AForcedInstallLinkLeavesTheApplication) {
  bool terminated = false;
  // The handler only sets a flag, which lets the test go on and look at the window afterwards.
  UIApplication::sharedApplication().setTerminationHandler([&] { terminated = true; });
  startWith("5.2", Json{{"version", "6.0"}, {"downloadurl", "ITMS-SERVICES://?action=download"},
                        {"isForcedUpdate", true}, {"message", "必须更新"}});
  ASSERT_NE(shownPrompt(), nullptr);
  EXPECT_EQ(shownPrompt()->buttonWithIndex(1), nullptr) << "forced: download alone";
  answer(0);
  // answer() has already let half a second pass; this one gives the window time to finish
  // shrinking before its alpha is read.
  ui->advance(0.5);
  EXPECT_EQ(UIApplication::sharedApplication().openedURLs().back(), "ITMS-SERVICES://?action=download");
  EXPECT_TRUE(terminated) << "the window shrinks away and the application ends";
  EXPECT_DOUBLE_EQ(delegate->mainWindow()->alpha(), 0);
}

// With an ordinary address the forced prompt survives its own download button: the second
// answer(0) still finds it, and each tap opens the address again, hence two entries. The answer
// carries no "message", which the prompt has to cope with.
TEST_F(RootUpdateCheckTest, AForcedOrdinaryDownloadKeepsThePromptUp) {
  bool terminated = false;
  UIApplication::sharedApplication().setTerminationHandler([&] { terminated = true; });
  startWith("5.2", Json{{"version", "6.0"}, {"downloadurl", "http://d.test/app"}, {"isForcedUpdate", true}});
  answer(0);
  answer(0);
  EXPECT_NE(shownPrompt(), nullptr);
  EXPECT_EQ(UIApplication::sharedApplication().openedURLs().size(), 2u);
  EXPECT_FALSE(terminated);
}

// The notes page opens although 5.2 is both installed and announced, and hasNewVersion() becomes
// true all the same.
TEST_F(RootUpdateCheckTest, ANotesAnswerOpensTheNotesPageInsteadOfThePrompt) {
  service->onText("/notes", "<html><title>更新说明</title></html>");
  int pagesAtNotification = -1;
  // Records the depth of the selected stack when the notification arrives. A depth of 1 is the
  // tab's first screen alone, so the page was pushed later; -1 would mean that no notification
  // came.
  const auto token = center().addObserverForName(AppVersionCheck::kUserCheckUpdateFinished, nullptr,
                                                 [&](const NSNotification&) {
                                                   pagesAtNotification = static_cast<int>(selectedStack()->viewControllers().size());
                                                 });
  startWith("5.2", Json{{"version", "5.2"}, {"needTooltip", true}, {"tooltipUrl", service->url("/notes")},
                        {"isForcedTooltip", true}});
  // The observer writes to a local variable by reference, so it must be gone before the test
  // returns.
  center().removeObserver(token);
  EXPECT_EQ(shownPrompt(), nullptr);
  auto* page = dynamic_cast<WebAppViewController*>(selectedStack()->topViewController());
  ASSERT_NE(page, nullptr) << "whatever the versions";
  EXPECT_EQ(page->options().appHomeTitle(), RootUpdateCheck::kUpdateNotesTitle);
  EXPECT_EQ(page->options().appHomeLink(), service->url("/notes"));
  EXPECT_EQ(page->options().toolbarType(), 1);
  EXPECT_TRUE(page->options().backButtonHidden()) << "a forced notes page";
  EXPECT_TRUE(BaseAppConfigInfo::hasNewVersion());
  EXPECT_EQ(pagesAtNotification, 1) << "the notification comes before the page";

  // "忽略" on a notes answer changes nothing.
  auto alert = VersionUpdateAlertView::initWithParentView(*root->view());
  // On a version prompt index 2 stores the ignored version. The handler is called directly because
  // no prompt is on screen to be tapped.
  root->updateCheck().dismissVersionUpdateAlertView(*alert, 2);
  EXPECT_FALSE(AppVersionCheck::ignoredVersion());
  settle();
}

// All four failures leave the result at -1 and show no prompt. They differ in whether the check
// counts as done: only an empty 503 leaves it open for the ordinary notification to repeat.
TEST_F(RootUpdateCheckTest, AFailedCheckPostsNothing) {
  const struct {
    const char* name;
    int status;
    const char* body;
    bool answered;
  } replies[] = {{"no answer", 503, "", false},
                 {"an error page", 500, "<html>error</html>", true},
                 {"refused", 200, R"({"result":0})", true},
                 {"no record", 200, R"({"result":1,"msg":{}})", true}};
  // The launch check has to fail too, or finishedChecks would not begin at 0.
  service->onText(kVersionPath, "", 503);
  start();
  for (const auto& reply : replies) {
    SCOPED_TRACE(reply.name);
    service->onText(kVersionPath, reply.body, reply.status);
    // The forced notification asks again even after an answered check, so the four rows can share
    // one root.
    center().postNotificationName(RootTabbarViewController::kForceCheckUpdateAppVersionNotification);
    settle();
    EXPECT_EQ(finishedChecks, 0);
    EXPECT_EQ(BaseAppConfigInfo::getCheckUpdateResult(), -1);
    EXPECT_EQ(shownPrompt(), nullptr);
    EXPECT_EQ(root->updateCheck().hasCheckUpdate(), reply.answered);
    // Taken after the forced check, so the difference is the ordinary notification's own request:
    // one after no answer, none otherwise.
    const size_t before = service->requestCount(kVersionPath);
    center().postNotificationName(RootTabbarViewController::kCheckUpdateAppVersionNotification);
    settle();
    EXPECT_EQ(service->requestCount(kVersionPath), before + (reply.answered ? 0 : 1))
        << "a reachable network tries again only after no answer";
  }
}

// The home tab's stand-in for the pictures: a title bar over an empty list.
class RootScreenshotTest : public RootUpdateCheckTest {
 protected:
  void SetUp() override {
    RootUpdateCheckTest::SetUp();
    // Must be registered before start() builds the tabs.
    ScreenMakers::registerMaker(ScreenMakers::kHomepage, [](const Json&) {
      auto screen = std::make_shared<UIViewController>();
      UIView* view = screen->view();
      view->setBackgroundColor(sideCellDefaultView::defaultBackgroundColor());
      auto bar = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, 320, 64));
      bar->setTitle("首页");
      auto empty = sideCellDefaultView::create(CGRectMake(0, 64, 320, 400), std::nullopt, std::string("还没有订阅内容"),
                                               std::string("到应用市场看看吧"), std::string("去看看"),
                                               sideCellDefaultView::defaultButtonColor());
      empty->setBackgroundColor(UIColor::clearColor());
      view->addSubview(empty);
      // Added after the empty view so that the bar lies on top.
      view->addSubview(bar);
      return screen;
    });
  }
  void TearDown() override {
    // Registered makers are shared between tests, and one left behind would supply a later test's
    // home tab.
    ScreenMakers::removeMaker(ScreenMakers::kHomepage);
    RootUpdateCheckTest::TearDown();
  }
};

// The launch check gets a 503 so that the first picture shows the tabs without a prompt; the
// answer is then replaced and the check forced for the second.
TEST_F(RootScreenshotTest, TheTabsAndThePrompt) {
  setBundleVersion("5.2");
  service->onText(kVersionPath, "", 503);
  start();
  EXPECT_EQ(root->selectedIndex(), 0);
  ASSERT_TRUE(ui->screenshot(screenshotPath("root-tabs.png"), delegate->mainWindow().get()));

  serveVersion(Json{{"version", "5.4"},
                    {"downloadurl", "http://d.test/app"},
                    {"message", "1. 首页订阅加载更快\n2. 阅读器支持夜间模式\n3. 修复了已知问题"}});
  center().postNotificationName(RootTabbarViewController::kForceCheckUpdateAppVersionNotification);
  settle(0.5);
  ASSERT_NE(shownPrompt(), nullptr);
  ASSERT_TRUE(ui->screenshot(screenshotPath("update-prompt.png"), delegate->mainWindow().get()));
}

TEST_F(RootScreenshotTest, TappingAGuardedTabLogsInAndThePromptIsAnswered) {
  becomeUser([](User_Infor&) {});
  setBundleVersion("5.2");
  serveVersion(Json{{"version", "5.4"}, {"downloadurl", "http://d.test/app"}, {"message", "更新"}});
  storeUser("li", "u1");
  // Served before start(), which tries the stored account by itself; the refusal is what leaves
  // the user logged out for the tap below.
  service->onJson(kLoginPath, Json{{"result", 0}, {"errorCode", 3}});
  start();
  ASSERT_FALSE(AppState::shared().userInfor()->bLogin) << "the automatic login failed";
  answer(1);

  // The stored account logs in again when the notes tab is tapped.
  service->onJson(kLoginPath, Json{{"result", 1}, {"msg", {{"uid", "u1"}, {"uname", "li"}}}});
  UITabBar* bar = root->tabBar();
  ASSERT_NE(bar, nullptr);
  const CGRect frame = bar->convertRectToView(bar->bounds(), nullptr);
  // The bar is divided into four equal tabs, so the middle of index 1 lies at 1.5/4 of the width:
  // 120 on a bar 320 wide, halfway between 80 and 160.
  ui->tap(CGPointMake(frame.origin.x + frame.size.width * 1.5 / 4, CGRectGetMidY(frame)));
  settle(MessageCenterView::kFadeDuration + 0.2);
  EXPECT_EQ(root->selectedIndex(), 1);
  EXPECT_TRUE(AppState::shared().userInfor()->bLogin);
  EXPECT_EQ(loginOutcomes.back(), true);

  // Postponing stored no ignored version, so 5.4 prompts once more.
  center().postNotificationName(RootTabbarViewController::kForceCheckUpdateAppVersionNotification);
  settle(0.5);
  answer(2);
  EXPECT_EQ(AppVersionCheck::ignoredVersion(), "5.4");
  EXPECT_EQ(shownPrompt(), nullptr);
}

}  // namespace
