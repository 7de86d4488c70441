/*
 * Walks one long scenario through the friends' activity screens and the focus screen, against a
 * service session with the demo user logged in. Screens are made by name and pushed on the
 * client's selected stack, then driven through their handler methods while the main run loop is
 * polled for their state. Screens that these open in turn are read back from the recording stubs
 * by name and arguments. The steps depend on their order: the library book comes from a page
 * loaded earlier, and the logout is checked on the focus screen that has all three pages filled by
 * then.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/account/screens/AccountScreens.h"
#include "app/account/data/AccountNotifications.h"
#include "app/account/data/records/User_Infor.h"
#include "app/focus/data/records/GroupActivityInfo.h"
#include "app/focus/data/records/PersonalActivityInfo.h"
#include "app/focus/data/records/ShareDataInfo.h"
#include "app/focus/data/records/ShareNoteInfo.h"
#include "app/friendcircle/screens/FocusMainPageViewController.h"
#include "app/friendcircle/screens/FocusScreens.h"
#include "app/friendcircle/screens/GroupActivityViewController.h"
#include "app/friendcircle/screens/PersonalActivityViewController.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenStubs.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// The focus screens against the local service as the demo user: the friends'
// group activity with a topic link, a friend's and a private person's activity,
// then the focus screen's three pages, a praise, a library book, a logout and a
// login again.
class FocusListsRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-focus-lists");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    FocusScreens::install();
    // The records are static and outlive a test, so they are emptied before the first lookup by
    // index.
    RecordingScreenStub::clearRecords();
  }
  void TearDown() override {
    client_.quit();
    for (const char* name : {"ShareNoteListViewController", GroupActivityViewController::kScreen,
                             PersonalActivityViewController::kScreen, "ShareDataViewController",
                             FocusMainPageViewController::kScreen})
      ScreenMakers::removeMaker(name);
    session_.reset();
  }
  UINavigationController* stack() { return client_.selectedStack(); }
  // Null while a push or pop is running, so a wait on top() also waits for the transition to end.
  // The stack must hold at least one screen, because back() is taken without a check.
  UIViewController* top() { return stack()->isTransitioning() ? nullptr : stack()->viewControllers().back().get(); }
  // Keeps the main run loop turning for up to 30 seconds and returns whether the condition came
  // true.
  static bool await(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 30); }
  // The hint box must be hidden or faded below 0.01 alpha, so that its message does not cover the
  // lists. The result of this wait is not looked at, so a hint that stays up delays the picture
  // but does not prevent it.
  void shot(const std::string& name, const MessageCenterView& hint) {
    await([&] { return hint.isHidden() || hint.alpha() < 0.01; });
    awaitStillScreens();  // its fade's animation over
    EXPECT_TRUE(writeRoadPicture(name));
  }
  // Returns a plain pointer that owns nothing: the stack keeps the screen, so the pointer must not
  // be used after the screen is popped. It is null when the maker yields another class. The push
  // is not animated, so no transition has to be awaited here.
  template <class Screen>
  Screen* open(const char* name, const Json& arguments = Json::object()) {
    auto made = ScreenMakers::make(name, arguments);
    stack()->pushViewController(made, false);
    return dynamic_cast<Screen*>(made.get());
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

}  // namespace

TEST_F(FocusListsRoad, ActivityListsAndTheFocusScreensPagesPraiseABookAndALoginAgain) {
  ASSERT_TRUE(client_.launchLoggedIn());
  AccountNotifications::post(AccountNotifications::kUserDidChanged);

  // "好友动态" as the friends screen pushes it; a topic link, and back.
  auto* activity = open<GroupActivityViewController>(GroupActivityViewController::kScreen);
  ASSERT_NE(activity, nullptr);
  // The list must be filled as well as idle, since the count and the element at index 1 are read
  // next.
  ASSERT_TRUE(await([&] { return activity->isViewLoaded() && !activity->isLoading() && !activity->groupActivityArray().empty(); }));
  EXPECT_EQ(activity->groupActivityArray().size(), 9u) << "every group action of the sample";
  shot("focus-lists-group-activity.png", activity->hintBox());
  activity->openTopicInGroupActivityTableViewCell(activity->groupActivityArray()[1]);
  // The record may exist while the push is still running; asking for top() too keeps the pop below
  // from cutting into the transition.
  ASSERT_TRUE(await([&] { return !screenStubsNamed("TopicReplyListViewController").empty() && top(); }));
  EXPECT_EQ(screenStubsNamed("TopicReplyListViewController")[0].arguments["topicId"], "2001");
  stack()->popViewControllerAnimated(false);
  ASSERT_TRUE(await([&] { return top() == activity; }));
  stack()->popViewControllerAnimated(false);

  // A friend's activity as the petal pop-up opens it; a private person's is refused.
  auto* friendActivity = open<PersonalActivityViewController>(PersonalActivityViewController::kScreen,
                                                              Json{{"uid", "80003"}, {"sex", 0}});
  ASSERT_TRUE(await([&] { return friendActivity->isViewLoaded() && !friendActivity->isLoading(); }));
  EXPECT_EQ(friendActivity->personalActivityArray().size(), 3u);
  shot("focus-lists-personal-activity.png", friendActivity->hintBox());
  stack()->popViewControllerAnimated(false);
  auto* refused = open<PersonalActivityViewController>(PersonalActivityViewController::kScreen, Json{{"uid", "80002"}});
  // No rows are expected here, so the wait ends on the load alone, and the message and the refresh
  // view tell the refusal from an empty list.
  ASSERT_TRUE(await([&] { return refused->isViewLoaded() && !refused->isLoading(); }));
  EXPECT_EQ(refused->hintBox().message(), "该用户的动态不公开");
  EXPECT_FALSE(refused->refreshView().isHidden());
  stack()->popViewControllerAnimated(false);

  // The focus screen: "好友动态" first, then the other two pages.
  auto* focus = open<FocusMainPageViewController>(FocusMainPageViewController::kScreen);
  using F = FocusMainPageViewController;
  // Each page has its own loading flag, so the feed is named in the question.
  ASSERT_TRUE(await([&] { return focus->isViewLoaded() && !focus->isLoading(F::kGroupActivityFeed) && !focus->groupActivityArray().empty(); }));
  EXPECT_EQ(focus->shownPage(), F::kGroupActivityFeed);
  EXPECT_TRUE(focus->shareDataArray().empty() && focus->shareNoteArray().empty()) << "the other pages wait";
  shot("focus-lists-focus-activity.png", focus->hintBox());
  focus->scrollToTable(focus->segmentButton(F::kShareDataFeed));
  // The size is part of the condition, so a list of three or five rows shows up as a timeout of
  // this wait.
  ASSERT_TRUE(await([&] { return !focus->isLoading(F::kShareDataFeed) && focus->shareDataArray().size() == 4; }));
  shot("focus-lists-focus-resources.png", focus->hintBox());
  focus->scrollToTable(focus->segmentButton(F::kShareNoteFeed));
  ASSERT_TRUE(await([&] { return !focus->isLoading(F::kShareNoteFeed) && !focus->shareNoteArray().empty(); }));
  // Holds the record itself, not a copy: praising has to change this very object for the later
  // check to see it.
  std::shared_ptr<ShareNoteInfo> ferry;
  for (const auto& note : focus->shareNoteArray())
    if (note->cid == "note-4001") ferry = note;
  ASSERT_NE(ferry, nullptr);
  // A note that was praised already would make the check after the request prove nothing.
  ASSERT_FALSE(ferry->isPraise);
  focus->praiseShareNote(1, ferry);
  // The flag falls when the request is over, whether it was accepted or not; isPraise on the note
  // then tells which.
  ASSERT_TRUE(await([&] { return !focus->isPraisingNote(); }));
  EXPECT_TRUE(ferry->isPraise) << "the service took the praise";
  shot("focus-lists-focus-notes.png", focus->hintBox());

  // A library book (source 2): the invitation code, the library account, a login
  // again, then its detail page, as far as the demo account needs them.
  std::vector<std::string> asked;
  // The null object makes the observer hear the notification from whatever sender. Both blocks
  // write to the local vector by reference, so they have to be removed before it goes out of
  // scope.
  auto code = NSNotificationCenter::defaultCenter().addObserverForName(
      "UserInviteCodeNotification", nullptr, [&](const NSNotification& note) { asked.push_back(note.name); });
  auto login = NSNotificationCenter::defaultCenter().addObserverForName(
      "ToPresentUserLoginComponent", nullptr, [&](const NSNotification& note) { asked.push_back(note.name); });
  std::shared_ptr<ShareDataInfo> library;
  for (const auto& item : focus->shareDataArray())
    if (item->dataSource == 2) library = item;
  ASSERT_NE(library, nullptr);
  // Starts the detail page's records from nothing, so that a later entry can come only from the
  // steps below.
  RecordingScreenStub::clearRecords();
  focus->openShareData(*library);
  // Ends on whichever outcome comes first: a notification, a detail page or one of the two failure
  // texts. A wrong turn therefore fails at the comparison below with its names printed, and not
  // after a silent 30 seconds.
  ASSERT_TRUE(await([&] { return !asked.empty() || !screenStubsNamed("DetailViewController").empty() ||
                                 focus->hintBox().message() == FocusFeedScreen::kDetailFailedText ||
                                 focus->hintBox().message() == FocusFeedScreen::kLoginFailedText; }));
  NSNotificationCenter::defaultCenter().removeObserver(code);
  NSNotificationCenter::defaultCenter().removeObserver(login);
  // The demo account has its code but no library account: the login is asked for.
  EXPECT_EQ(asked, (std::vector<std::string>{"ToPresentUserLoginComponent"}));
  // Bound on this device only, the book asks a login again, which the service refuses
  // (the demo account has no library account there).
  AppState::shared().updateUserInfor([](User_Infor& user) { user.boundId |= 1; });
  // The update above sets only the lowest bit and keeps the others, so 0 becomes 1 and 6 becomes
  // 7. The same book now takes the login path, and the hint is read right after the call without a
  // wait, so openShareData must set it before it returns.
  focus->openShareData(*library);
  EXPECT_EQ(focus->hintBox().message(), FocusFeedScreen::kLoggingInText);
  ASSERT_TRUE(await([&] { return focus->hintBox().message() == FocusFeedScreen::kLoginFailedText; }));
  EXPECT_TRUE(screenStubsNamed("DetailViewController").empty());
  // Its detail address on the book search gives the detail page.
  focus->showQuillmarBookDetail(library->dataInterfdetailurl);
  // The hint still holds the login failure from the step before, which is not one of the two
  // outcomes awaited here, so it cannot end the wait early.
  ASSERT_TRUE(await([&] { return !screenStubsNamed("DetailViewController").empty() ||
                                 focus->hintBox().message() == FocusFeedScreen::kDetailFailedText; }));
  ASSERT_FALSE(screenStubsNamed("DetailViewController").empty()) << focus->hintBox().message();
  // A missing argument reads as 0 and fails the comparison.
  EXPECT_EQ(screenStubsNamed("DetailViewController")[0].arguments.value("m_nType", 0), 3);
  stack()->popViewControllerAnimated(false);

  // A logout empties the three pages; a login loads only the page in view.
  AppState::shared().updateUserInfor([](User_Infor& user) { user.bLogin = false; });
  // The state is changed first and announced second, so that a listener reading it finds the user
  // logged out already.
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  ASSERT_TRUE(await([&] { return focus->groupActivityArray().empty() && focus->shareDataArray().empty() &&
                                 focus->shareNoteArray().empty(); }));
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  // The notes page was the last one scrolled to, so it is the page in view that has to load again.
  ASSERT_TRUE(await([&] { return !focus->isLoading(F::kShareNoteFeed) && !focus->shareNoteArray().empty(); }));
  // Read only after the notes have arrived; the two pages out of view must still be as the logout
  // left them.
  EXPECT_TRUE(focus->groupActivityArray().empty() && focus->shareDataArray().empty());
}
