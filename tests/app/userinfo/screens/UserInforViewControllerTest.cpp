/*
 * Drives the personal page through its whole life against a fake service: opening, loading, friend
 * and star actions, contact links, editing, saving and logout. The first tests need no page and
 * pin down the row lists, the opening request and the link encoding. The others set the service's
 * answers first, open the page on a navigation stack, then wait for a visible sign that a reply
 * has been handled before they check anything. The own page and another person's page differ in
 * rows, buttons and the handling of a failed load, so most tests choose one of the two.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/account/data/AccountStore.h"
#include "app/petal/screens/PetalStarView.h"
#include "app/userinfo/screens/PersonalPageLogout.h"
#include "app/userinfo/screens/PersonalPageOpeners.h"
#include "app/userinfo/data/PersonalProfileLoad.h"
#include "app/userinfo/data/UserInforProfileCheck.h"
#include "app/foundation/BaseApi.h"
#include "app/petal/data/PetalApi.h"
#include "app/resource/data/records/PetalInfo.h"
#include "app/account/data/AccountNotifications.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/group/screens/members/GroupQRCodeScreens.h"
#include "app/group/screens/members/GroupQRCodeViewController.h"
#include "app/widgets/LoadView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIImage.h"
#include "tests/support/HeldAnswers.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISwitch.h"
#include "tests/app/userinfo/screens/PersonalPageFixture.h"

namespace {

using Page = UserInforViewController;

// The lists explain the row counts used by the page tests. The own page has 5 rows, and editing
// inserts name, gender and a gap after the head to make 8. Another person has the 5 plus topics,
// which is 6, and a close one gains a gap and the note switch, again 8. Order matters, because
// whole vectors are compared.
TEST(PersonalPageRows, EachModeHasItsRows) {
  const struct {
    bool own, editing, close;
    std::vector<std::string> keys;
  } cases[] = {
      {true, false, false, {Page::kHeadRow, Page::kMailRow, Page::kPhoneRow, Page::kUnitRow, Page::kDescriptionRow}},
      {true, true, false,
       {Page::kHeadRow, Page::kNameRow, Page::kGenderRow, Page::kEditGapRow, Page::kMailRow, Page::kPhoneRow,
        Page::kUnitRow, Page::kDescriptionRow}},
      {false, false, false,
       {Page::kHeadRow, Page::kMailRow, Page::kPhoneRow, Page::kUnitRow, Page::kDescriptionRow, Page::kTopicsRow}},
      {false, false, true,
       {Page::kHeadRow, Page::kMailRow, Page::kPhoneRow, Page::kUnitRow, Page::kDescriptionRow, Page::kTopicsRow,
        Page::kGapRow, Page::kNoteHidingRow}},
  };
  for (const auto& c : cases) EXPECT_EQ(Page::rowKeys(c.own, c.editing, c.close), c.keys) << c.own << c.editing << c.close;
}

TEST(PersonalPageRows, TheRequestIsReadFromTheKeysItsSendersUse) {
  // Without arguments the request means the own page with its buttons visible. A passport is
  // enough to identify another person, so the missing-uid fault is raised only when both ids are
  // absent. A flag of the wrong type is reported and reads as false instead of rejecting the whole
  // request.
  const struct {
    Json arguments;
    bool self;
    std::string uid, passport;
    bool hidden;
    std::vector<std::string> faults;
  } cases[] = {
      {Json{{"isSelfInfo", false}, {"userUUID", "u7"}, {"userHeadUrl", "http://h/p.png"}, {"editBtnHidden", true},
            {"quiteBtnHidden", true}},
       false, "u7", "", true, {}},
      // A web page's person by passport alone.
      {Json{{"isSelfInfo", false}, {"passportID", "p7"}, {"editBtnHidden", true}, {"quiteBtnHidden", true}},
       false, "", "p7", true, {}},
      {Json::object(), true, "", "", false, {}},
      // Another person without a uid or passport, and a flag sent as a text.
      {Json{{"isSelfInfo", false}}, false, "", "", false, {"userUUID: missing"}},
      {Json{{"isSelfInfo", false}, {"userUUID", "u7"}, {"editBtnHidden", "yes"}}, false, "u7", "", false,
       {"editBtnHidden: no flag"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.dump());
    const UserInforRequest request = UserInforRequest::fromJson(c.arguments);
    EXPECT_EQ(request.isSelfInfo, c.self);
    EXPECT_EQ(request.userUUID, c.uid);
    EXPECT_EQ(request.passportID, c.passport);
    EXPECT_EQ(request.editBtnHidden && request.quiteBtnHidden, c.hidden);
    EXPECT_EQ(request.faults.size(), c.faults.size());
    // Only the key before the colon is looked for: "userUUID: missing" is cut to "userUUID", so
    // the wording of a fault may change freely. The double bound keeps the loop inside both lists
    // when their sizes differ.
    for (size_t i = 0; i < c.faults.size() && i < request.faults.size(); ++i)
      EXPECT_NE(request.faults[i].find(c.faults[i].substr(0, c.faults[i].find(':'))), std::string::npos)
          << request.faults[i];
    // What a stub records reads back as the same request.
    const UserInforRequest again = UserInforRequest::fromJson(request.toJson());
    // The round trip matters because a recording stub keeps the arguments as JSON; a key written
    // under another name than the one read would lose the person here.
    EXPECT_EQ(again.userUUID, request.userUUID);
    EXPECT_EQ(again.isSelfInfo, request.isSelfInfo);
  }
  // The same id given twice makes a request for the own page, but with the edit and quit buttons
  // hidden.
  const auto person = UserInforRequest::person("u7", "u7", "http://h/p.png", "王芳");
  EXPECT_TRUE(person.isSelfInfo && person.editBtnHidden && person.quiteBtnHidden);
  EXPECT_EQ(person.userName, "王芳");
}

TEST(PersonalPageOpeners, TheValueIsOneEncodedComponentOfTheAddress) {
  // Characters with a meaning in an address are escaped: "+" becomes %2B, a space %20, "?" %3F and
  // "=" %3D, while "@", "." and "-" stay. An unescaped "?" would let a stored mail address add
  // header fields to the message. An empty value gives an empty address, not a bare scheme.
  const struct {
    const char* scheme;
    const char* value;
    std::string address;
  } cases[] = {
      {"tel:", "13812345678", "tel:13812345678"},
      {"tel:", "+86 138-1234", "tel:%2B86%20138-1234"},
      {"mailto:", "a.b@c.test", "mailto:a.b@c.test"},
      {"mailto:", "x@y.test?cc=z@w.test", "mailto:x@y.test%3Fcc%3Dz@w.test"},  // no second header
      {"sms:", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PersonalPageOpeners::address(c.scheme, c.value), c.address) << c.value;
}

class UserInforPageTest : public PersonalPageFixture {};

TEST_F(UserInforPageTest, AStrangerHasSixRowsAndBecomesAFriendWithEight) {
  // Unit "55" is not the signed-in user's "9", so only friendship can make this person close. The
  // answers must be in place before openOther, which already runs the page and waits for the
  // profile.
  serveProfile(person("u-7", "55"));
  serveFriendState(false, false);
  openOther("u-7");
  // Opening waits for the profile alone; the friend state is a separate request, and the button
  // appearing shows that its answer has been applied.
  ASSERT_TRUE(await([&] { return shown(page->bars().addFriendButton()); }));
  EXPECT_EQ(service.lastRequest(kProfilePath).queryValue("uid"), "u-7");
  EXPECT_EQ(rows(), 6);
  EXPECT_FALSE(shown(page->bars().isFriendButton()));
  EXPECT_FALSE(shown(page->rows().starButton()) || shown(page->rows().unstarButton())) << "no star for a stranger";
  EXPECT_TRUE(shown(page->bars().messageButton()));
  EXPECT_FALSE(shown(page->bars().quitButton()));
  EXPECT_FALSE(shown(page->bars().editButton()));
  EXPECT_EQ(page->passportID, "p-u-7") << "filled from the profile";

  // Result 1 means the friendship exists at once. The page then swaps the buttons and grows from 6
  // to 8 rows without being opened again.
  service.onJson(kAddFriendPath, Json{{"result", 1}, {"msg", "已添加"}});
  ui->tap(*page->bars().addFriendButton());
  ASSERT_TRUE(await([&] { return shown(page->bars().isFriendButton()); }));
  EXPECT_EQ(service.lastRequest(kAddFriendPath).queryValue("friendid"), "u-7");
  EXPECT_EQ(service.lastRequest(kAddFriendPath).queryValue("uid"), "u-1");
  EXPECT_FALSE(shown(page->bars().addFriendButton()));
  EXPECT_EQ(rows(), 8);
  EXPECT_EQ(hint(), "已添加");

  // Removing the friend again, after the question.
  service.onJson(kCancelFriendPath, Json{{"result", 1}, {"msg", "已删除"}});
  ui->tap(*page->bars().isFriendButton());
  ASSERT_TRUE(awaitAlert());
  EXPECT_EQ(alertText(), Page::kDeleteFriendQuestion);
  // Choice 1 goes ahead with the removal. The person is then neither friend nor colleague, so the
  // two extra rows go away again.
  UIPanelDriver::answerPanel(1);
  ASSERT_TRUE(await([&] { return shown(page->bars().addFriendButton()); }));
  EXPECT_EQ(rows(), 6) << "a person of another unit";
}

TEST_F(UserInforPageTest, AFriendRequestThatNeedsAMessageOpensTheRequestScreen) {
  serveProfile(person("u-7", "55"));
  serveFriendState(false, false);
  openOther("u-7");
  ASSERT_TRUE(await([&] { return shown(page->bars().addFriendButton()); }));
  // Result 2 means the person must approve first, so no friendship exists yet and the page keeps
  // its add button. The id arrives as the number 77 and is handed to the request screen as the
  // text "77".
  service.onJson(kAddFriendPath, Json{{"result", 2}, {"data", {{"friendid", 77}}}});
  ui->tap(*page->bars().addFriendButton());
  ASSERT_TRUE(await([&] { return !RecordingScreenStub::madeStubs().empty(); }));
  const auto made = RecordingScreenStub::madeStubs().back();
  EXPECT_EQ(made.screenName, "SendCheckMessageViewController");
  EXPECT_EQ(made.arguments["friendid"], "77");
  EXPECT_TRUE(shown(page->bars().addFriendButton())) << "the buttons stay";
}

TEST_F(UserInforPageTest, AFriendOrColleagueHasTheNoteSwitchAndAFailedChangeTurnsBack) {
  serveProfile(person("u-8", "9"));  // the user's own unit
  serveFriendState(true, true);
  openOther("u-8");
  ASSERT_TRUE(await([&] { return shown(page->rows().unstarButton()); }));
  EXPECT_TRUE(shown(page->bars().isFriendButton()));
  EXPECT_EQ(rows(), 8);
  // The row's controls get their content when the table hands out its cells, so this has to run
  // before label and switch are read, and again after a change.
  layOutRows();
  EXPECT_EQ(page->rows().noteLabel()->text(), "不看她的笔记");
  EXPECT_FALSE(page->rows().noteSwitch()->isOn());

  service.onJson(UserApi::kShieldingPath, Json{{"result", false}});
  // Setting the switch and calling the action by hand leaves things as a user's flip would: the
  // control is already on when the request fails. That makes the later off state proof that the
  // page turned it back.
  page->rows().noteSwitch()->setOn(true);
  page->switchAction(true);
  ASSERT_TRUE(await([&] { return hint() == Page::kNoteHidingFailedText; }));
  layOutRows();
  EXPECT_FALSE(page->userInfo->isHideLatestNote);
  EXPECT_FALSE(page->rows().noteSwitch()->isOn()) << "turned back";

  int refreshed = 0;
  // The handler counts into a local variable by reference, so the token has to be removed before
  // the test ends; a later notification would otherwise write to a dead variable.
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(Page::kRefreshShareNoteList, nullptr,
                                                                        [&](const NSNotification&) { ++refreshed; });
  service.onJson(UserApi::kShieldingPath, Json{{"result", true}});
  page->switchAction(true);
  ASSERT_TRUE(await([&] { return refreshed == 1; }));
  NSNotificationCenter::defaultCenter().removeObserver(token);
  EXPECT_TRUE(page->userInfo->isHideLatestNote);

  // Result 0 must leave the unstar button in place, since the star still stands on the service.
  // Only result 1 swaps the buttons, and the request carries topsign 0 to take the star away.
  service.onJson(kStarPath, Json{{"result", 0}});
  ui->tap(*page->rows().unstarButton());
  ASSERT_TRUE(await([&] { return hint() == Page::kStarFailedText; }));
  EXPECT_TRUE(shown(page->rows().unstarButton())) << "a failure keeps the state";
  service.onJson(kStarPath, Json{{"result", 1}, {"data", {{"msg", "已取消"}}}});
  ui->tap(*page->rows().unstarButton());
  ASSERT_TRUE(await([&] { return shown(page->rows().starButton()); }));
  EXPECT_EQ(service.lastRequest(kStarPath).queryValue("topsign"), "0");
  EXPECT_EQ(service.lastRequest(kStarPath).queryValue("friend"), "u-8");
}

TEST_F(UserInforPageTest, AnotherPersonsFailedLoadShowsWhyAndTheReloadView) {
  // The first two rows have empty bodies, so their texts can come only from the status. With
  // status 200 the server's own errorMsg is shown if it refuses, and an acceptance lacking the
  // profile is still treated as a failed load.
  const struct {
    int status;
    std::string body;
    std::string shown;
  } cases[] = {
      {404, "", Page::kNotFoundText},
      {500, "", Page::kLoadFailedText},
      {200, R"({"result":false,"errorMsg":"没有这个用户"})", "没有这个用户"},
      {200, R"({"result":true})", Page::kLoadFailedText},  // a profile without its record
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    FakeService::Answer answer;
    answer.status = c.status;
    answer.body = c.body;
    service.on(kProfilePath, answer);
    serveFriendState(false, false);
    openOther("u-9");
    ASSERT_TRUE(await([&] { return !page->status().refreshView()->isHidden(); }));
    EXPECT_EQ(hint(), c.shown);
    EXPECT_TRUE(page->tableView()->isHidden());
    // Closing the page lets the next row start from a new one, with no hint or reload view left
    // over from this row.
    closePresented();
  }
  serveProfile(person("u-9", "55"));
  openOther("u-9");
  // The opening load is wiped from the log, so a count of 1 can only come from the reload. The
  // event is sent directly to the control because a page that loaded well need not be showing it.
  service.clearRequests();
  page->status().refreshView()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_TRUE(await([&] { return service.requestCount(kProfilePath) == 1; })) << "the reload view loads again";
}

TEST_F(UserInforPageTest, TheNetworkIndicatorIsOnWhileTheProfileAndThePhotoLoad) {
  const auto indicator = [] { return UIApplication::sharedApplication().isNetworkActivityIndicatorVisible(); };
  const auto png = UIImagePNGRepresentation(*UIImage::imageWithPixelSize(8, 8));
  FakeService::Answer photo;
  photo.body = std::string(png.begin(), png.end());
  photo.contentType = "image/png";
  // A photo that arrives and one that fails: the placeholder stays, the indicator goes off alike.
  const struct {
    const char* path;
    bool arrives;
  } cases[] = {{"/head/arrives.png", true}, {"/head/fails.png", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Held answers keep a request open until release, which makes the time between sending and
    // answering observable. Profile and photo have separate holders because the indicator has to
    // be checked during each of the two loads.
    HeldAnswers heldProfile, heldPhoto;
    Json profile = person("u-7", "55");
    profile["pic"] = service.url(c.path);
    service.on(kProfilePath, heldProfile.answeringJson(Json{{"result", true}, {"msg", profile}}));
    FakeService::Answer failed;
    failed.status = 404;
    service.on(c.path, heldPhoto.answering(c.arrives ? photo : failed));
    serveFriendState(false, false);
    // The indicator belongs to the whole application, so it is switched off first; a value left on
    // from before would satisfy the check below without any loading.
    UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(false);
    // The false argument skips the wait for the profile, as its answer is being held until the
    // release further down.
    open(Json{{"isSelfInfo", false}, {"userUUID", "u-7"}, {"editBtnHidden", true}, {"quiteBtnHidden", true}}, false);
    ASSERT_TRUE(await([&] { return service.requestCount(kProfilePath) == 1; }));
    EXPECT_TRUE(indicator()) << "on while the profile is out";
    EXPECT_EQ(hint(), Page::kLoadingText);
    // Taken before the profile arrives, this is the placeholder that must still be there after the
    // photo fails.
    const UIImagePtr before = page->rows().headButton()->imageForState(UIControlStateNormal);

    heldProfile.release();
    // The photo's address is part of the profile, so its request can go out only after that
    // release. The indicator must stay on across the handover from one load to the other.
    ASSERT_TRUE(await([&] { return service.requestCount(c.path) == 1; }));
    EXPECT_FALSE(page->tableView()->isHidden());
    EXPECT_TRUE(indicator()) << "on while the photo is out";

    heldPhoto.release();
    ASSERT_TRUE(await([&] { return !indicator(); }));
    const UIImagePtr shownPhoto = page->rows().headButton()->imageForState(UIControlStateNormal);
    if (c.arrives) {
      ASSERT_TRUE(shownPhoto);
      // The served picture is 8 pixels wide, which tells it apart from the placeholder.
      EXPECT_EQ(shownPhoto->pixelWidth(), 8);
    } else {
      EXPECT_EQ(shownPhoto, before) << "the placeholder stays";
    }
    closePresented();
    // The log is emptied so that waiting for a count of exactly 1 works for the second path as
    // well.
    service.clearRequests();
  }
}

TEST_F(UserInforPageTest, TheOwnPageFallsBackToTheStoredUserWithoutAnError) {
  // For another person this reply would bring up the error text and the reload view. The own page
  // can fall back on the user stored at sign-in, so it shows its 5 rows and keeps logout and
  // editing within reach.
  service.onJson(kProfilePath, Json{{"result", false}, {"errorMsg", "不行"}});
  openOwn();
  ASSERT_TRUE(await([&] { return page->userInfo != nullptr; }));
  EXPECT_EQ(page->userInfo->realName, "李明");
  EXPECT_FALSE(page->tableView()->isHidden());
  EXPECT_TRUE(page->status().refreshView()->isHidden());
  EXPECT_NE(hint(), "不行");
  EXPECT_EQ(rows(), 5);
  EXPECT_TRUE(shown(page->bars().quitButton()));
  EXPECT_TRUE(shown(page->bars().editButton()));
}

TEST_F(UserInforPageTest, TheOwnPagesCodeButtonOpensTheUsersPersonalCode) {
  // The real code screen is registered here, so the tap builds it and its content can be examined.
  // The maker is taken out again at the end because the registry is shared beyond this test.
  GroupQRCodeScreens::install();
  Json own = person("u-1", "9");
  own["name"] = "李明";
  serveProfile(own);
  openOwn();
  ASSERT_TRUE(await([&] { return page->userInfo != nullptr && !page->tableView()->isHidden(); }));
  layOutRows();
  UIButton* code = page->rows().qrCodeButton();
  ASSERT_TRUE(shown(code));
  EXPECT_EQ(code->titleForState(UIControlStateNormal), "二维码");
  ui->tap(*code);
  ui->advance(0.5);
  auto* screen = dynamic_cast<GroupQRCodeViewController*>(stack->topViewController());
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->hidesBottomBarWhenPushed());
  // The code's content is a fixed prefix followed by the uid, here "u-1", so it identifies the
  // user even after a change of name.
  EXPECT_EQ(screen->codeText(), "userInfoQR:u-1");
  EXPECT_NE(screen->codeButton()->imageForState(UIControlStateNormal), nullptr);
  ScreenMakers::removeMaker(GroupQRCodeRequest::kScreen);
}

TEST_F(UserInforPageTest, AnotherPersonsPageHasNoCodeButton) {
  serveProfile(person("u-7", "55"));
  serveFriendState(false, false);
  openOther("u-7");
  ASSERT_TRUE(await([&] { return page->userInfo != nullptr && !page->tableView()->isHidden(); }));
  layOutRows();
  EXPECT_FALSE(shown(page->rows().qrCodeButton()));
}

TEST_F(UserInforPageTest, HiddenMailAndPhoneAreKeptButNeverShown) {
  // The flags hide the values on the page but do not erase them from the record. Fields, overlays
  // and buttons must therefore each respect the flags.
  Json profile = person("u-7", "55");
  profile["hiddenEmail"] = true;
  profile["hiddenPhone"] = true;
  serveProfile(profile);
  serveFriendState(false, false);
  openOther("u-7");
  ASSERT_TRUE(await([&] { return page->userInfo != nullptr; }));
  layOutRows();
  EXPECT_EQ(page->userInfo->phoneNumber, "13800000000") << "kept in the record";
  EXPECT_EQ(page->rows().fieldWithTag(Page::kMailTag)->text(), "");
  EXPECT_EQ(page->rows().fieldWithTag(Page::kPhoneTag)->text(), "");
  for (UIView* view : std::vector<UIView*>{page->rows().mailOverlay(), page->rows().phoneOverlay(), page->rows().mailButton(),
                                           page->rows().callButton(), page->rows().smsButton()}) {
    EXPECT_FALSE(shown(view));
  }
  // The openers are called directly with a record that still holds the number and mail. They have
  // to check the hiding flags themselves and cannot rely on the buttons being hidden.
  PersonalPageOpeners::callMe(page->userInfo.get());
  PersonalPageOpeners::mailToMe(page->userInfo.get());
  EXPECT_TRUE(UIApplication::sharedApplication().openedURLs().empty());
}

TEST_F(UserInforPageTest, ContactActionsOpenEncodedAddresses) {
  Json profile = person("u-7", "55");
  profile["email"] = "w+f@x.test";
  serveProfile(profile);
  serveFriendState(false, false);
  openOther("u-7");
  ASSERT_TRUE(await([&] { return page->userInfo != nullptr; }));
  // Opened addresses pile up in the application object, so the new ones are found by their offset
  // from this count.
  const size_t before = UIApplication::sharedApplication().openedURLs().size();
  PersonalPageOpeners::mailToMe(page->userInfo.get());
  PersonalPageOpeners::messageToMe(page->userInfo.get());
  PersonalPageOpeners::callMe(page->userInfo.get());
  const auto& opened = UIApplication::sharedApplication().openedURLs();
  ASSERT_EQ(opened.size(), before + 3);
  EXPECT_EQ(opened[before], "mailto:w%2Bf@x.test");
  EXPECT_EQ(opened[before + 1], "sms:13800000000");
  EXPECT_EQ(opened[before + 2], "tel:13800000000");
}

TEST_F(UserInforPageTest, TheContactRowsButtonsAndThePhoneTextOpenTheirAddresses) {
  serveProfile(person("u-7", "55"));
  serveFriendState(false, false);
  openOther("u-7");
  ASSERT_TRUE(await([&] { return page->userInfo != nullptr && !page->tableView()->isHidden(); }));
  layOutRows();
  const size_t before = UIApplication::sharedApplication().openedURLs().size();
  // The phone text dials as well as the call button, which is why four taps end in two identical
  // tel addresses. The order here is the order expected below.
  for (UIView* control : std::vector<UIView*>{page->rows().mailButton(), page->rows().smsButton(),
                                              page->rows().callButton(), page->rows().phoneOverlay()}) {
    ASSERT_TRUE(shown(control));
    ui->tap(*control);
    ui->advance(0.1);
  }
  const auto& opened = UIApplication::sharedApplication().openedURLs();
  ASSERT_EQ(opened.size(), before + 4);
  EXPECT_EQ(std::vector<std::string>(opened.begin() + before, opened.end()),
            (std::vector<std::string>{"mailto:wf@x.test", "sms:13800000000", "tel:13800000000", "tel:13800000000"}));
}

TEST_F(UserInforPageTest, ZeroCountersShowTheLazyText) {
  serveProfile(person("u-7", "55"));
  serveFriendState(false, false);
  // The record matches by uid but has an empty count object, so its counters are zero. The page
  // then answers a press on the counters with a hint.
  service.onJson("/apis/user/getUsersTong",
                 Json{{"result", true}, {"data", {{"list", Json::array({{{"uid", "u-7"}, {"count", Json::object()}}})}}}});
  openOther("u-7");
  // The petal record comes from a request of its own, so the profile being there would not be
  // enough to wait for.
  ASSERT_TRUE(await([&] { return page->petalInfo != nullptr; }));
  page->rows().psView()->btnClick();
  EXPECT_EQ(hint(), Page::kLazyPersonText);
}

TEST_F(UserInforPageTest, MessageFromThatPersonsChatGoesBackToIt) {
  serveProfile(person("u-7", "55"));
  serveFriendState(false, false);
  // This flag tells the page that the chat with the person lies beneath it. Messaging then pops
  // the page, leaving 1 controller of 2, where pushing would stack a second chat with the same
  // person.
  open(Json{{"isSelfInfo", false}, {"userUUID", "u-7"}, {"quiteBtnHidden", true}, {"editBtnHidden", true},
            {"isFromSingleChat", true}});
  ASSERT_TRUE(await([&] { return shown(page->bars().messageButton()); }));
  ui->tap(*page->bars().messageButton());
  ui->advance(0.6);
  EXPECT_EQ(stack->viewControllers().size(), 1u) << "popped back to the chat";
  EXPECT_TRUE(RecordingScreenStub::madeStubs().empty()) << "no second chat";
}

TEST_F(UserInforPageTest, MessageOpensTheChatWithThePerson) {
  serveProfile(person("u-7", "55"));
  serveFriendState(false, false);
  openOther("u-7");
  ASSERT_TRUE(await([&] { return shown(page->bars().messageButton()); }));
  ui->tap(*page->bars().messageButton());
  // Opening the chat needs no further reply from the service, so the stub is looked for straight
  // after the tap.
  ASSERT_FALSE(RecordingScreenStub::madeStubs().empty());
  const auto chat = RecordingScreenStub::madeStubs().back();
  EXPECT_EQ(chat.screenName, "SimpleChatViewController");
  EXPECT_EQ(chat.arguments["chatter"], "u-7");
  EXPECT_EQ(chat.arguments["chatTitle"], "王芳");
}

// --- editing and saving -------------------------------------------------------------------------

class UserInforEditTest : public PersonalPageFixture {
 protected:
  // Opens the own page and enters edit mode once the table is visible. The gender is served as -1,
  // not stated, so tests can see that it is neither preselected nor altered. The function returns
  // void because gtest's ASSERT macros require it.
  void openForEditing() {
    Json own = person("u-1", "9");
    own["name"] = "李明";
    own["sex"] = -1;
    serveProfile(own);
    openOwn();
    ASSERT_TRUE(await([&] { return page->userInfo != nullptr && !page->tableView()->isHidden(); }));
    ui->tap(*page->bars().editButton());
    ui->advance(0.2);
    ASSERT_TRUE(page->isEditing());
  }
  void type(long tag, const std::string& text) { page->rows().fieldWithTag(tag)->setText(text); }
};

TEST_F(UserInforEditTest, EditModeHasEightRowsAndAnUnchangedSaveSendsNothing) {
  openForEditing();
  EXPECT_EQ(rows(), 8);
  EXPECT_TRUE(shown(page->bars().saveButton()));
  EXPECT_FALSE(shown(page->bars().editButton()));
  EXPECT_FALSE(shown(page->bars().quitButton())) << "no logout from edit mode";
  EXPECT_FALSE(page->rows().maleButton()->isSelected() || page->rows().femaleButton()->isSelected()) << "sex -1 selects neither";
  // The added spaces are trimmed before the comparison, so the name equals the loaded one and
  // nothing counts as changed. Saving then simply ends edit mode, going from 8 rows back to 5,
  // without a request.
  type(Page::kNameTag, "  李明 ");
  ui->tap(*page->bars().saveButton());
  ui->advance(0.3);
  EXPECT_FALSE(page->isEditing());
  EXPECT_EQ(rows(), 5);
  EXPECT_EQ(service.requestCount(kSavePath), 0u);
}

TEST_F(UserInforEditTest, BadMailAndPhoneTogetherGiveThePhonesText) {
  openForEditing();
  type(Page::kMailTag, "no-mail");
  // Ten digits and a leading 2 make the phone bad along with the mail. Only one alert appears, and
  // the page stays in edit mode so that the typed texts can be corrected.
  type(Page::kPhoneTag, "2381234567");
  ui->tap(*page->bars().saveButton());
  ASSERT_TRUE(awaitAlert());
  EXPECT_EQ(alertText(), UserInforProfileCheck::kBadPhoneText);
  EXPECT_TRUE(page->isEditing());
  EXPECT_EQ(service.requestCount(kSavePath), 0u);
}

TEST_F(UserInforEditTest, ASavedProfileIsStoredAndAnnounced) {
  // The user table is created first so that the save has somewhere to write; the row count at the
  // end shows that the record reached the database as well as the shared state.
  marrowLitSqlite users;
  users.createSqlite();
  users.createTable_User();
  openForEditing();
  int modified = 0;
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(Page::kUserInfoModified, nullptr,
                                                                        [&](const NSNotification&) { ++modified; });
  service.onJson(kSavePath, Json{{"result", 1}});
  type(Page::kPhoneTag, "13912345678");
  // Clearing the mail is a valid edit, since an empty text passes the check. It must be stored as
  // empty and not be mistaken for a field left alone.
  type(Page::kMailTag, "");
  ui->tap(*page->bars().saveButton());
  // The notification is the signal that saving has finished, so the stored state is read only
  // after it.
  ASSERT_TRUE(await([&] { return modified == 1; }));
  NSNotificationCenter::defaultCenter().removeObserver(token);
  const auto sent = service.lastRequest(kSavePath);
  EXPECT_EQ(sent.queryValue("phone"), "13912345678");
  EXPECT_EQ(sent.queryValue("sex"), "-1") << "an untouched gender is sent as it was";
  EXPECT_EQ(sent.queryValue("uid"), "u-1");
  EXPECT_FALSE(page->isEditing());
  EXPECT_EQ(AppState::shared().userInfor()->phoneNumber, "13912345678");
  EXPECT_EQ(AppState::shared().userInfor()->mailAddress, "");
  EXPECT_EQ(storedRows(marrowLitSqlite::kUserTable), 1);
}

TEST_F(UserInforEditTest, FailedSavesOfferARetryAndNeverLockThePage) {
  openForEditing();
  // The bodies are a refusal with a reason, one without, an unknown result and JSON that is not an
  // object. Each has to end in an alert and leave the page usable.
  for (const char* body : {R"({"result":0,"errorMsg":"手机号已被占用"})", R"({"result":0})", R"({"result":9})", "[]"}) {
    SCOPED_TRACE(body);
    FakeService::Answer answer;
    answer.body = body;
    service.on(kSavePath, answer);
    // The first round starts in edit mode from the helper; later rounds have left it by answering
    // the alert and must enter it again.
    if (!page->isEditing()) {
      ui->tap(*page->bars().editButton());
      ui->advance(0.2);
    }
    // The number differs from the served 13800000000. Without a real change the save would send
    // nothing and no alert would come.
    type(Page::kPhoneTag, "13912345678");
    ui->tap(*page->bars().saveButton());
    ASSERT_TRUE(awaitAlert());
    EXPECT_EQ(alertText(), std::string(body).find("占用") != std::string::npos ? "手机号已被占用"
                                                                              : UserInforProfileCheck::kSaveFailedText);
    EXPECT_TRUE(page->bars().saveButton()->isEnabled());
    UIPanelDriver::answerPanel(0);  // "确认" leaves edit mode
    ui->advance(0.3);
    EXPECT_FALSE(page->isEditing());
  }
}

TEST_F(UserInforEditTest, TheCompletionDialogResendsWithItsCode) {
  openForEditing();
  // Result 3 neither saves nor fails: the page puts up the completion dialog and stays in edit
  // mode until a second request succeeds.
  service.onJson(kSavePath, Json{{"result", 3}});
  type(Page::kPhoneTag, "13912345678");
  ui->tap(*page->bars().saveButton());
  ASSERT_TRUE(await([&] {
    // The completion object, its view and the view's place on screen come into being step by step,
    // so each pointer is checked before the next is followed.
    return page->completion() && page->completion()->inforView() && page->completion()->inforView()->superview();
  }));
  EXPECT_EQ(ScreenMakers::argumentsOf(*page->completion()->inforScreen())["panelType"], 1) << "the phone panel";
  // The answer is replaced before the dialog submits, so the resend is the request that succeeds.
  // Together with the first attempt that makes two.
  service.onJson(kSavePath, Json{{"result", 1}});
  page->completion()->didTriggerUserInforSubmitEventWihtPhoneNumber(std::string("13912345678"), std::nullopt,
                                                                    std::string("12 34"));
  ASSERT_TRUE(await([&] { return !page->isEditing(); }));
  EXPECT_EQ(service.requestCount(kSavePath), 2u);
  // The space in "12 34" reaches the service as %20 inside the value, so the code is compared in
  // its escaped form.
  EXPECT_EQ(service.lastRequest(kSavePath).queryValue("code"), "12%2034") << "as the dialog's code was encoded";
  EXPECT_EQ(page->completion()->inforView()->superview(), nullptr);
}

// --- logout -----------------------------------------------------------------------------------

TEST_F(UserInforEditTest, LogoutAsksThenRunsItsStepsInOrder) {
  Json own = person("u-1", "9");
  serveProfile(own);
  openOwn();
  ASSERT_TRUE(await([&] { return !page->tableView()->isHidden(); }));
  ui->tap(*page->bars().quitButton());
  ASSERT_TRUE(awaitAlert());
  EXPECT_EQ(alertText(), Page::kLogoutQuestion);
  UIPanelDriver::answerPanel(0);
  ui->advance(0.3);
  // Choice 0 cancels, and the page stays open with its user signed in; the first round of the loop
  // goes on from this same page.
  EXPECT_TRUE(AppState::shared().userInfor()->bLogin) << "cancelling changes nothing";

  // Logout must run the same steps whether or not a device token is stored. The round without a
  // token comes first and ends signed out, so the second has to sign in and open a new page.
  for (const bool withToken : {false, true}) {
    SCOPED_TRACE(withToken);
    if (withToken) {
      signIn([](User_Infor& user) { user.ppFidStr = "9"; });
      NSUserDefaults::standardUserDefaults().setString("tok", AccountStore::kDeviceTokenKey);
      openOwn();
      ASSERT_TRUE(await([&] { return !page->tableView()->isHidden(); }));
    } else {
      // User defaults outlive a single page, so the key is removed explicitly to be sure this
      // round has no token.
      NSUserDefaults::standardUserDefaults().removeObjectForKey(AccountStore::kDeviceTokenKey);
    }
    std::vector<std::string> steps;
    // The observer writes into this round's vector, so it is cleared again before the vector goes
    // out of scope.
    PersonalPageLogout::setStepObserver([&](const std::string& step) { steps.push_back(step); });
    // A badge of 4 makes the reset to 0 visible. The notifications recorded so far are dropped for
    // the same reason: the count of 1 further down must belong to this logout alone.
    UIApplication::sharedApplication().setApplicationIconBadgeNumber(4);
    posted.clear();
    ui->tap(*page->bars().quitButton());
    ASSERT_TRUE(awaitAlert());
    UIPanelDriver::answerPanel(1);
    ui->advance(0.6);
    // The whole list is compared, so an added, missing or moved step fails. The change
    // notification comes after the user and facility have been set, so its listeners already find
    // the signed-out state, and leaving the page is the last step.
    EXPECT_EQ(steps, (std::vector<std::string>{"clearAllUserCookies", "reSetCourseCookieMark", "unbindPushService",
                                               "setUserInfor", "deleteAllContactsData", "setApplicationIconBadgeNumber",
                                               "asyncLogoffWithUnbindDeviceToken", "setFacilityInfor",
                                               "sendUserChangedNotification", "dropTable", "userlogout",
                                               "groupTimeStamp", "goBack"}));
    EXPECT_FALSE(AppState::shared().userInfor()->bLogin);
    EXPECT_EQ(UIApplication::sharedApplication().applicationIconBadgeNumber(), 0);
    EXPECT_EQ(std::count(posted.begin(), posted.end(), AccountNotifications::kUserDidChanged), 1);
    EXPECT_TRUE(page->hasLeft());
    PersonalPageLogout::setStepObserver({});
    closePresented();
  }
}

}  // namespace
