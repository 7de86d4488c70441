/*
 * Runs the demo user's client inside the test process against a local service session and checks
 * what the petal pop-ups show and which notes they open. SetUp clears the process-wide state and
 * registers the screens before the test launches the client. The page's own bridge data feeds the
 * first pop-up, while hand-built records feed the two person pop-ups. Results are read back from
 * the views and from the recorded screen stubs, always after pumping the main run loop.
 */
#include <gtest/gtest.h>

#include "app/account/screens/AccountScreens.h"
#include "app/foundation/state/AppState.h"
#include "app/petal/screens/PetalButtonHelper.h"
#include "app/petal/screens/PetalResultView.h"
#include "app/petal/data/records/PetalResultRequest.h"
#include "app/petal/screens/PetalScreens.h"
#include "app/resource/data/records/PetalInfo.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "tests/e2e/HomePageItem.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/RoadWaits.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenStubs.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// The petal road against the local service: the demo user's home page lists a
// petal line under the library item; handed to the home tab as the page's bridge
// hands it, it opens the resource pop-up. Then the person pop-up of a friend opens
// the friend's notes, and that of a stranger refuses them, the service deciding
// the friendship.
class PetalRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-petal");
    // A fatal failure here makes GoogleTest skip the test body, yet TearDown still runs.
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    PetalScreens::install();
    // The test later reads record 0 and expects a total of one, so the list has to start empty.
    RecordingScreenStub::clearRecords();
  }

  void TearDown() override {
    ScreenMakers::removeMaker(PetalResultRequest::kScreen);
    // The client quits while its service is still up; the session goes last.
    client_.quit();
    session_.reset();
  }

  UINavigationController* stack() { return client_.selectedStack(); }
  // Waits for the screens to settle before drawing them. A failed picture is reported without
  // ending the test.
  void shot(const std::string& name) {
    awaitStillScreens();
    EXPECT_TRUE(writeScreenPicture(screenshotPath(name, "petal-road")));
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

TEST_F(PetalRoad, TheHomePagesPetalLineOpensThePopUpAndAFriendsNotesOpenOnlyForTheFriend) {
  ASSERT_TRUE(client_.launch());
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  auto* home = dynamic_cast<MyHomepageViewController*>(stack()->topViewController());
  ASSERT_NE(home, nullptr);

  // The home page as the service sends it, and its petal line.
  const std::optional<Json> info =
      homePageInfoMatching(*home, "data-bridge-name=\"CLIENT_SHOW_PETAL\" data-bridge-info=\"([^\"]*)\"");
  // The optional is empty when no petal line was found, so this has to pass before it is
  // dereferenced.
  ASSERT_TRUE(info) << "the home page with its petal line";
  ASSERT_EQ((*info)["petalInfo"]["title"], "馆藏检索");
  home->showPetalResultFourView(*info);
  PetalResultView* resource = nullptr;
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] {
        // The pop-up may be presented by the home screen or by its navigation stack, so both are
        // searched on each poll.
        for (const auto& screen : {home->presentedViewController(), stack()->presentedViewController()}) {
          // Nothing presented yet, or a view not loaded yet, just means another poll until the 15
          // seconds are up.
          if (!screen || !screen->isViewLoaded()) continue;
          for (const auto& child : screen->view()->subviews())
            if (auto* view = dynamic_cast<PetalResultView*>(child.get())) resource = view;
        }
        return resource != nullptr;
      },
      15))
      << "the resource pop-up";
  ASSERT_EQ(resource->rows().size(), 4u);
  EXPECT_EQ(resource->rows()[2].title, "12人评论");
  shot("petal-road-resource.png");
  // Shares ownership of the view, because the wait after close() still asks for its window and a
  // raw pointer might dangle by then.
  const auto resourceView = std::static_pointer_cast<UIView>(resource->shared_from_this());
  resource->close();
  ASSERT_TRUE(awaitThenStill([&] { return resourceView->window() == nullptr; })) << "the pop-up closes";

  // A friend's notes open; a stranger's are refused, each after the service's check.
  auto person = [&](const std::string& uid, const std::string& name) {
    // Both people get the same record apart from uid and name, so the different outcomes below
    // come from the service's answer and not from the input. This info hides the outer one, which
    // holds the page's data.
    auto info = std::make_shared<PetalInfo>();
    info->uid = uid;
    info->userName = name;
    info->note_topic_count = 2;
    return PetalButtonHelper::showPetalResultView(info, Json{{"uid", uid}, {"name", name}},
                                                  std::static_pointer_cast<UIViewController>(home->shared_from_this()));
  };
  auto friendPopUp = person("80003", "newcomer");
  ASSERT_TRUE(awaitThenStill([&] { return friendPopUp->window() != nullptr; })) << "the friend's pop-up";
  // Row 1 of section 1, both counted from zero: the second row of the second section. The
  // selection is handed over directly, without a tap.
  friendPopUp->didSelectRowAtIndexPath(friendPopUp->tableView(), NSIndexPath::indexPathForRow(1, 1));
  ASSERT_TRUE(RunLoop::main().runUntil([] { return !screenStubsNamed("ShareNoteListViewController").empty(); }, 20))
      << "the friend's notes";
  // Index 0 exists because the wait above ended on a non-empty list. The uid must have travelled
  // from the pop-up to the notes screen.
  EXPECT_EQ(screenStubsNamed("ShareNoteListViewController")[0].arguments["uid"], "80003");
  friendPopUp->close();
  ASSERT_TRUE(awaitThenStill([&] { return friendPopUp->window() == nullptr; })) << "the pop-up closes";
  // Back to the root, so that the stranger's pop-up starts from the same place as the friend's.
  stack()->popToRootViewControllerAnimated(false);

  auto stranger = person("80002", "reader");
  ASSERT_TRUE(awaitThenStill([&] { return stranger->window() != nullptr; })) << "the stranger's pop-up";
  stranger->didSelectRowAtIndexPath(stranger->tableView(), NSIndexPath::indexPathForRow(1, 1));
  // Any hint ends the wait; its wording is compared separately, so a wrong text shows up as a
  // mismatch and not as a timeout.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !stranger->lastHint().empty(); }, 20));
  EXPECT_EQ(stranger->lastHint(), "成为对方好友才可以看");
  // The friend's record is still counted: 1 means that nothing was added for the stranger, 2 would
  // mean the notes opened.
  EXPECT_EQ(screenStubsNamed("ShareNoteListViewController").size(), 1u);
  shot("petal-road-refused.png");
  stranger->close();
  EXPECT_TRUE(awaitThenStill([&] { return stranger->window() == nullptr; })) << "the pop-up closes";
}

}  // namespace
