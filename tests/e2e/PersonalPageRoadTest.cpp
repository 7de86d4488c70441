/*
 * Walks the personal page through its three faces in one test: a colleague who becomes a starred
 * friend, a friend with a hidden phone, and the user's own page with edit, save and logout. Each
 * page is made by its registered maker with JSON arguments, pushed on the client's selected stack
 * and used only once its data has come. Changes are checked twice where possible, on the page and
 * in the shared contacts or user state. The logout ends the road, since it takes away the login
 * that the earlier steps rest on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/account/screens/AccountScreens.h"
#include "app/userinfo/screens/PersonalPageScreens.h"
#include "app/userinfo/screens/UserInforViewController.h"
#include "app/account/data/AccountNotifications.h"
#include "app/contacts/data/ContactsAPI.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/RoadWaits.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// The personal page against the local service: the demo user opens a colleague's
// page as a group's member list does, adds her as a friend, stars her and hides her
// notes; looks at a friend whose phone is hidden; then on the own page (made as the
// me page makes it) edits and saves the phone with the SMS code the service asks
// for, and logs out.
class PersonalPageRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-personal");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    PersonalPageScreens::install();
  }
  // An alert left open by a failed step is closed first. The maker is removed by name because its
  // registry outlives the fixture.
  void TearDown() override {
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    client_.quit();
    ScreenMakers::removeMaker(UserInforViewController::kScreen);
    session_.reset();
  }

  UINavigationController* stack() { return client_.selectedStack(); }
  // Once the page's hints are gone (the loading hint, a change's toast), then the
  // picture's content (writeRoadPicture).
  void shot(const std::string& name) {
    awaitHintsGone();
    EXPECT_TRUE(writeRoadPicture(name)) << name;
  }
  // Makes, pushes and waits for a page. Null covers every way this can fail: no page of this class
  // from the maker, or no data within 30. One null check is therefore enough for the caller.
  std::shared_ptr<UserInforViewController> open(const Json& arguments) {
    auto page = std::dynamic_pointer_cast<UserInforViewController>(
        ScreenMakers::make(UserInforViewController::kScreen, arguments));
    if (!page) return nullptr;
    // Set before the push, because UIKit reads this flag while it pushes.
    page->setHidesBottomBarWhenPushed(true);
    stack()->pushViewController(page, true);
    // The table stays hidden until there is something to show, so the user record and the visible
    // table are both awaited.
    if (!RunLoop::main().runUntil([&] { return page->userInfo && !page->tableView()->isHidden(); }, 30)) return nullptr;
    return page;
  }
  // Looks at the view's own flag only, and a null view counts as not shown, so it can be polled
  // before the button exists.
  static bool shown(UIView* view) { return view && !view->isHidden(); }
  // Sends the action without any hit test, so a hidden button would react too. The friend and star
  // buttons are therefore awaited with shown() first.
  static void tap(UIButton* button) { button->sendActionsForControlEvents(UIControlEventTouchUpInside); }
  // Returns void because ASSERT needs that; a failure in here ends this helper and not the test
  // that called it.
  void answer(long button) {
    UIAlertView* asked = UIAlertView::visibleAlert();
    ASSERT_NE(asked, nullptr);
    asked->tapButtonAtIndex(button);
    // The answered alert gone, and what its answer started on the screens done.
    awaitThenStill([&] { return UIAlertView::visibleAlert() != asked; }, 10);
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

}  // namespace

TEST_F(PersonalPageRoad, AColleagueBecomesAStarredFriendThenTheOwnProfileIsSavedAndTheUserLeaves) {
  ASSERT_TRUE(client_.launchLoggedIn());
  // Tells the client's listeners about the user before any page is opened.
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  // The own page further down is opened for this uid, so the road stops here if someone else is
  // logged in.
  ASSERT_EQ(BaseUserConfigInfo::getUserUID(), "80001");

  // 林晨曦 of the demo user's unit, as a member list opens her.
  auto colleague = open(Json{{"userUUID", "810010"}, {"userName", "林晨曦"}, {"isSelfInfo", false}, {"editBtnHidden", true},
                             {"quiteBtnHidden", true}});
  ASSERT_NE(colleague, nullptr);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return shown(colleague->bars().addFriendButton()); }, 30));
  EXPECT_EQ(colleague->tableView()->numberOfRowsInSection(0), 8) << "a colleague sees the note switch";
  tap(colleague->bars().addFriendButton());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return shown(colleague->bars().isFriendButton()); }, 30));
  // Asks the contacts and not the page, so the friendship is known beyond the button that changed.
  EXPECT_TRUE(ContactsAPI::isFriend("810010"));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return shown(colleague->rows().starButton()); }, 5));
  tap(colleague->rows().starButton());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return shown(colleague->rows().unstarButton()); }, 30));
  EXPECT_TRUE(ContactsAPI::isconcer("810010", "1"));
  // Setting a switch in code doesn't fire its event in UIKit, so the event is sent by hand.
  colleague->rows().noteSwitch()->setOn(true);
  colleague->rows().noteSwitch()->sendActionsForControlEvents(UIControlEventValueChanged);
  // Ends on the changed flag or on any message other than the loading text, so a refusal doesn't
  // use up the whole 30. Which of the two it was is settled by the next check.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return colleague->status().messageView()->message() != UserInforViewController::kLoadingText
                                                     || colleague->userInfo->isHideLatestNote; }, 30));
  EXPECT_TRUE(awaitThenStill([&] { return colleague->userInfo->isHideLatestNote; }, 10));
  shot("personal-page-friend-star.png");
  stack()->popViewControllerAnimated(false);
  // The shared pointer keeps the page alive after the pop, so its view can still be asked; without
  // a window it has left the screen.
  ASSERT_TRUE(awaitThenStill([&] { return colleague->view()->window() == nullptr; })) << "the page goes";

  // 周以宁, a friend who hides her phone.
  auto hidden = open(Json{{"isSelfInfo", false}, {"userUUID", "80003"}, {"editBtnHidden", true}, {"quiteBtnHidden", true}});
  ASSERT_NE(hidden, nullptr);
  EXPECT_EQ(hidden->rows().fieldWithTag(UserInforViewController::kPhoneTag)->text(), "");
  EXPECT_FALSE(shown(hidden->rows().callButton()));
  shot("personal-page-hidden-phone.png");
  stack()->popViewControllerAnimated(false);
  ASSERT_TRUE(awaitThenStill([&] { return hidden->view()->window() == nullptr; })) << "the page goes";

  // The own page, as the me page opens it.
  auto own = open(Json{{"isSelfInfo", true}, {"userUUID", "80001"}, {"userHeadUrl", BaseUserConfigInfo::getUserHeadPicUrl()},
                       {"userName", BaseUserConfigInfo::getUserRealName()}});
  ASSERT_NE(own, nullptr);
  // The own page has 5 rows, against the 8 of the colleague's.
  EXPECT_EQ(own->tableView()->numberOfRowsInSection(0), 5);
  shot("personal-page-own.png");
  tap(own->bars().editButton());
  ASSERT_TRUE(awaitThenStill([&] { return own->isEditing(); }));
  own->rows().fieldWithTag(UserInforViewController::kPhoneTag)->setText("13911112222");
  shot("personal-page-edit.png");
  tap(own->bars().saveButton());
  // The form is made only after the save, so each part is checked for null before the next is
  // asked; a superview means that it is on screen.
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return own->completion() && own->completion()->inforView() && own->completion()->inforView()->superview(); },
      30))
      << "a new phone number needs its SMS code";
  // Calls the form's submit handler directly, with the same number that was typed into the field.
  own->completion()->didTriggerUserInforSubmitEventWihtPhoneNumber(std::string("13911112222"), std::nullopt,
                                                                   std::string("246810"));
  // The page leaves edit mode when the save has gone through, so the shared user is read only
  // after that.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !own->isEditing(); }, 30));
  EXPECT_EQ(AppState::shared().userInfor()->phoneNumber, "13911112222");
  // No picture is uploaded: the handler for a finished upload is called with a ready answer, and
  // the address in its msg must end up in the shared user.
  own->headPhoto().didQMUploadLogoViewUploadSucced(
      true, Json{{"msg", "http://user.client.test/sample-pictures/avatar/80001.png"}});
  EXPECT_EQ(AppState::shared().userInfor()->headPicUrl, "http://user.client.test/sample-pictures/avatar/80001.png");

  tap(own->bars().quitButton());
  // Checked without a wait, so the question has to be on screen as soon as the tap returns.
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), UserInforViewController::kLogoutQuestion);
  shot("personal-page-logout.png");
  // Button 1 agrees to leave; the login flag and the icon's badge must then both be cleared.
  answer(1);
  EXPECT_FALSE(AppState::shared().userInfor()->bLogin);
  EXPECT_EQ(UIApplication::sharedApplication().applicationIconBadgeNumber(), 0);
}
