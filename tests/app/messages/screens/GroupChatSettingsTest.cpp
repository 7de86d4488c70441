// A chat's settings as the demo user, owner of a group chat the local service made
// on the tests' loopback Prosody (the shared kit logged in as "80001"), and the
// service's group chat routes; the codes' record and the group's QR card alone.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/contacts/data/records/PersonTongInfo.h"
#include "app/messages/screens/members/GroupChatMemberListCell.h"
#include "app/messages/screens/members/GroupMembersInfoCell.h"
#include "app/messages/data/members/QRMessageInfo.h"
#include "app/chat/data/ChatMemberManager.h"
#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/sqliteObject.h"
#include "app/group/data/records/MemberInfo.h"
#include "app/messages/screens/MessageCentreScreens.h"
#include "app/chat/data/records/CourseGroupChatDetailRequest.h"
#include "app/messages/screens/settings/CourseGroupChatDetailViewController.h"
#include "app/messages/screens/settings/GroupChatDetailViewController.h"
#include "app/messages/screens/settings/GroupChatMemberListSearchView.h"
#include "app/messages/screens/settings/GroupChatMemberListViewController.h"
#include "app/messages/screens/settings/GroupChatMemberScores.h"
#include "app/messages/screens/settings/GroupChatQRCodeJoinViewController.h"
#include "app/messages/screens/settings/GroupChatQRCodeViewController.h"
#include "app/messages/screens/settings/QRCodeViewCell.h"
#include "app/messages/screens/settings/RenameChatGroupViewController.h"
#include "app/petal/data/NewPetalArchives.h"
#include "app/petal/screens/NewPetalViews.h"
#include "app/petal/data/records/NewpetalConfigModel.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/Clock.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/media/PixelBuffer.h"
#include "platform/media/QRCodeReader.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIWindow.h"
#include "service/routes/ChatRoutes.h"
#include "tests/app/messages/screens/ServiceFlowerRules.h"
#include "tests/platform/kits/chat/ChatKitFixture.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace group_chat_settings_test {

// The day `days` ahead as "yyyy-MM-dd", on the tests' clock.
std::string settingsDayAhead(int days) {
  // The sum runs in double, so it goes to milliseconds before the cast cuts off the fraction. Days
  // count as 86400 seconds each: `days` = 2 adds 172800 s, or 172800000 ms.
  return BaseApi::getDateTimeWithTimeStr(Json(static_cast<int64_t>((Clock::nowSeconds() + days * 86400.0) * 1000)),
                                         "yyyy-MM-dd");
}

// Works on the record and the row alone, with no service, chat login or window.
TEST(GroupChatCodes, ThePicturesAddressTakesItsSizeOnceAndTheExpiryReadsAsLocalTime) {
  struct Case {
    std::string address;
    std::string sized;
  };
  // Two spaces mark where the picture's width and height go, and what follows the second is
  // dropped: "A B C" splits into A, B and C and comes back as A, 220, B, 220. One space is not
  // enough, so "A B" stays as it is. An address already sized has no spaces left, so a second pass
  // changes nothing.
  const std::vector<Case> cases = {
      {"A B C", "A220B220"},
      {"http://q.test/qr?id=1&w= &h= ", "http://q.test/qr?id=1&w=220&h=220"},
      {"A B", "A B"},
      {"http://q.test/qr.png", "http://q.test/qr.png"},
      {"A220B220", "A220B220"},
  };
  for (const auto& c : cases) EXPECT_EQ(QRMessageInfo::sizedCode2Url(c.address), c.sized) << c.address;
  // An expiry of 0 reads as an empty text, not as a date in 1970, and the record is still made
  // with its code. A reply that is no JSON object gives no record at all.
  const auto none = QRMessageInfo::dicWithQRMessageInfo(Json{{"inviteCode", "QC1"}, {"expireTime", 0}});
  ASSERT_TRUE(none);
  EXPECT_EQ(none->expireTime, "");
  EXPECT_EQ(none->inviteCode, "QC1");
  EXPECT_FALSE(QRMessageInfo::dicWithQRMessageInfo(Json("no object")));
  auto row = std::make_shared<QRCodeViewCell>(1);
  // With an empty expiry the label stops at its colon. The last argument decides on the link: true
  // shows "设置", false hides it, while the middle one stays true in both calls.
  row->showExpiry(none->expireTime, true, true);
  EXPECT_EQ(row->mainLabel().text(), "有效期至：");
  EXPECT_EQ(row->linkLabel()->text(), "设置");
  row->showExpiry("2027-01-01 23:59", true, false);
  EXPECT_TRUE(row->linkLabel()->isHidden()) << "no link for a member who is not the owner";
}

// The demo user's group chat of 周以宁 and 林雨桐, made by the service on Prosody.
class GroupChatSettingsTest : public chat_kit_test::ChatKitTest {
 protected:
  // The order counts. The room maker, the accounts and the chat login must all stand before
  // createGroupChat at the end, since the service makes the room through the maker. Each ASSERT
  // leaves SetUp early, so TearDown has to cope with members that were not filled yet.
  void SetUp() override {
    ChatKitTest::SetUp();
    service_.emplace("qm-chat-settings");
    ASSERT_TRUE(service_->ok()) << service_->error();
    ASSERT_TRUE(service_->logIn());
    ChatServer& chatServer = server();
    // The maker is kept beyond this function. It captures the server object itself through the
    // reference, not the local name, so it holds good as long as that server does; TearDown clears
    // it before the base class takes its part down.
    ServiceChatRooms::setMaker([&chatServer](const ServiceChatRoom& room) {
      return chatServer.createRoom({room.id, room.subject, room.description, room.owner, room.members});
    });
    // Two of the group's three members get chat accounts. The third, 810001, gets none, and the
    // tests rely on that difference.
    ASSERT_TRUE(server().registerAccount("80001", "pw-demo"));
    ASSERT_TRUE(server().registerAccount("80003", "pw-newcomer"));
    auto user = std::make_shared<User_Infor>();
    // The app's id and the chat name are the same text, so a member's createrId can be compared
    // with a chat occupant directly.
    user->uuid = "80001";
    user->im_username = "80001";
    AppState::shared().setUserInfor(user);
    // SQLite makes a missing database file but not a missing folder, so the folder comes before
    // the tables. A folder that is already there is no error.
    std::filesystem::create_directories(sqliteObject::storeFolder());
    ContactsSqlite store;
    ASSERT_TRUE(store.createContactsSqlite());
    ASSERT_TRUE(store.createPersonInfoTable());
    // The names the screens can find in the cache. 810001 gets no row here on purpose: the join
    // screen's test expects its bare id in the list of names.
    store.insertIm_name("80001", "林晓", "", "晓读", "1", "", "");
    store.insertIm_name("80003", "周以宁", "", "以宁", "1", "", "");
    EaseMob::sharedInstance().setOptions(optionsFor("shared"));
    // The recorder joins before the login starts, so that nothing the login brings slips past it;
    // the second wait below depends on one of those events.
    chat().addDelegate(mine_);
    bool done = false;
    chat().asyncLoginWithUsername("80001", "pw-demo", [&](const Json&, const EMErrorPtr&) { done = true; });
    // The callback alone does not prove a login, since it also runs with an error; isLoggedIn
    // settles it.
    ASSERT_TRUE(waitFor([&] { return done && chat().isLoggedIn(); }));
    // A login is followed by the end of the offline messages. Waiting for it keeps them from
    // arriving in the middle of a test.
    ASSERT_TRUE(waitFor([&] { return !mine_->offlineEnds.empty(); }));
    // The group chat, as the member picker makes it.
    auto newcomer = std::make_shared<PersonInfo>();
    // One member is picked by id, the other is known by a typed phone number and appears in the
    // group as 810001. With the owner that makes the three members the tests count.
    newcomer->uid = "80003";
    auto typed = std::make_shared<PersonInfo>();
    typed->addPersonType = PersonInfo::kTypedPhone;
    typed->mphone = "13900810001";
    std::optional<std::string> made;
    ChatMemberManager::createGroupChat({newcomer}, {typed}, [&](std::optional<std::string>, std::optional<std::string> id, int64_t) {
      // A missing id becomes an empty text, so the wait ends as soon as the callback runs, whether
      // or not a group was made. The ASSERT on the empty text then tells a refusal from a timeout.
      made = id.value_or("");
    });
    ASSERT_TRUE(waitFor([&] { return made.has_value(); }));
    ASSERT_FALSE(made->empty());
    group_ = *made;
    ui_ = std::make_unique<UIDriver>();
    // Comes before the tests ask ScreenMakers for a screen, either by request or by name.
    MessageCentreScreens::install();
    // The stub's records are static and would otherwise carry over from the test before.
    RecordingScreenStub::clearRecords();
    nav_ = std::make_shared<UINavigationController>();
    nav_->setNavigationBarHidden(true);
    // An empty screen lies at the bottom of the stack, so the screen under test is pushed on top
    // of something, as in the app, and can be left again.
    nav_->pushViewController(std::make_shared<UIViewController>(), false);
    ui_->window().setRootViewController(nav_);
    ui_->advance(0.1);
  }
  // Goes roughly backwards through SetUp: alerts and screens first, then the chat login, the
  // shared app state, the service, and last the base class with its chat server.
  void TearDown() override {
    // Closing one alert can bring up the next, so this goes round three times, with time between
    // for it to appear. `ui_` is tested because a SetUp that failed early never made it.
    for (int i = 0; i < 3; ++i) {
      if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
      if (ui_) ui_->advance(0.3);
    }
    // The fixture lets go of its screens and window while the chat login and the service still
    // run, so neither is pulled away under a screen in use.
    settings_.reset();
    nav_.reset();
    ui_.reset();
    bool off = false;
    chat().asyncLogoffWithUnbindDeviceToken(true, [&off](const Json&, const EMErrorPtr&) { off = true; });
    // EXPECT and not ASSERT: a fatal failure would return from here and leave the maker, the user
    // and the cookies behind for the next test.
    EXPECT_TRUE(waitFor([&] { return off; }));
    // The delegate is taken out by its raw address, so `mine_` must still own it here.
    chat().removeDelegate(mine_.get());
    // The maker refers to this fixture's chat server, which does not outlast the base class's
    // TearDown below.
    ServiceChatRooms::setMaker(nullptr);
    // The user and the cookies live in objects shared by the whole process; an empty user and an
    // empty store keep this login out of later tests.
    AppState::shared().setUserInfor(std::make_shared<User_Infor>());
    HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
    service_.reset();
    ChatKitTest::TearDown();
  }
  static EMChatManager& chat() { return EaseMob::sharedInstance().chatManager(); }

  // Opens the settings of the fixture's group, or with false those of the single chat with 80003.
  // Only the group is waited for; a test in single mode has to wait for what it reads. The
  // settings stay owned by `settings_`, so the reference holds until TearDown.
  GroupChatDetailViewController& open(bool group = true) {
    GroupChatDetailRequest request;
    request.chatter = group ? group_ : "80003";
    request.isGroup = group;
    // Every title the screen sends is kept in order, so a test reads the last one and can wait for
    // a later one to come.
    request.changeTitleBlock = [this](const std::string& title) { titles_.push_back(title); };
    auto screen = ScreenMakers::make(request);
    settings_ = std::dynamic_pointer_cast<GroupChatDetailViewController>(screen);
    EXPECT_TRUE(settings_);
    nav_->pushViewController(screen, false);
    ui_->advance(0.4);
    if (group) settle();
    return *settings_;
  }
  // The group and its members load separately, and both must be done before rows or members are
  // read. The extra half second lets the table draw what came.
  void settle() {
    EXPECT_TRUE(waitFor([&] { return !settings_->isFetching() && !settings_->isLoadingMembers(); }, 30));
    ui_->advance(0.5);
  }
  // Takes the section first, while indexPathForRow takes the row first. The layout before it makes
  // sure the cells match the current data; a row out of view can give null, so scroll to it before
  // asking.
  UITableViewCell* row(int64_t section, int64_t index) {
    UITableView& table = settings_->tableView();
    table.layoutIfNeeded();
    return table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(index, section));
  }

  // Declared first, so it is built before the other members and destroyed after them.
  SettingsOverride strings_{Json::object(), {"images", "Localizable.strings"}};
  // An optional, so the service starts and stops at chosen points in SetUp and TearDown rather
  // than with the fixture object.
  std::optional<LocalServiceFixture> service_;
  std::shared_ptr<chat_kit_test::Recorder> mine_ = std::make_shared<chat_kit_test::Recorder>();
  // The group `open` shows. A test may put another room's id here before it calls `open`.
  std::string group_;
  std::vector<std::string> titles_;
  std::unique_ptr<UIDriver> ui_;
  std::shared_ptr<UINavigationController> nav_;
  std::shared_ptr<GroupChatDetailViewController> settings_;
};

TEST_F(GroupChatSettingsTest, TheOwnersSettingsShowTheMembersAndTheCodes) {
  // Returns with the group and its members loaded, so the first checks need no wait.
  GroupChatDetailViewController& settings = open();
  EXPECT_TRUE(settings.isGroupChatManage());
  ASSERT_FALSE(titles_.empty());
  // The number in the title counts the owner, 80003 and 810001.
  EXPECT_EQ(titles_.back(), "群聊（3）") << "a subject nobody chose";
  UITableView& table = settings.tableView();
  // The rows with the code switched off; the same count is 7 once it is on.
  EXPECT_EQ(table.numberOfRowsInSection(0), 4);
  EXPECT_EQ(row(0, 0)->detailTextLabel()->text(), "未命名");
  EXPECT_EQ(settings.quitButton().currentTitle(), "解散群聊");
  // The owner first; a friend 1, the user 2, others 0.
  ASSERT_EQ(settings.membersData().size(), 3u) << "林雨桐 has no chat account but is a member";
  EXPECT_EQ(settings.membersData()[0]->createrId, "80001");
  EXPECT_EQ(settings.membersData()[0]->memberManageType, MemberInfo::kCreator);
  EXPECT_EQ(settings.membersData()[0]->attentioned, 2);
  // The order of the two members after the owner is not fixed here, so they are told apart by id.
  for (const auto& member : settings.membersData()) {
    if (member->createrId == "80003") {
      EXPECT_EQ(member->attentioned, 1) << "a friend";
    } else if (member->createrId == "810001") {
      EXPECT_EQ(member->attentioned, 0);
    }
  }
  // Section 1 holds the members, with the owner in row 0. Editing is what lets a row be swiped for
  // removal.
  EXPECT_FALSE(settings.canEditRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 1))) << "never the owner's row";
  EXPECT_TRUE(settings.canEditRowAtIndexPath(table, NSIndexPath::indexPathForRow(1, 1)));

  ASSERT_NE(settings.settingsSection().qrSwitch(), nullptr);
  // Calls the switch's action directly. It turns the display on from off, and the code itself
  // comes later with the service's reply, hence the wait for QRInfo.
  settings.codes().cellSwitchAction();
  ASSERT_TRUE(waitFor([&] { return settings.codes().QRInfo() != nullptr; }));
  ui_->advance(0.5);
  EXPECT_TRUE(settings.codes().isDisplayTwoDimensionalCode());
  // Showing the code adds three rows, 4 + 3 = 7. The code and its expiry stand at rows 2 and 3,
  // and the last two places go to adding members and the silent switch.
  EXPECT_EQ(table.numberOfRowsInSection(0), 7);
  const auto rows = settings.settingsSection().settingsRows();
  EXPECT_EQ(rows[5], GroupChatSettingsRows::SettingsRow::AddMembers);
  EXPECT_EQ(rows[6], GroupChatSettingsRows::SettingsRow::Silent);
  auto* code = dynamic_cast<QRCodeViewCell*>(row(0, 2));
  ASSERT_NE(code, nullptr);
  // The label holds an attributed text, so its plain string is compared.
  EXPECT_EQ(code->mainLabel().attributedText().string(), "邀请码：" + settings.codes().QRInfo()->inviteCode);
  auto* expiry = dynamic_cast<QRCodeViewCell*>(row(0, 3));
  ASSERT_NE(expiry, nullptr);
  EXPECT_EQ(expiry->linkLabel()->text(), "设置") << "the owner moves the expiry";
  // An address from the service has gaps for the size; no space left means they were filled, as in
  // the table of sizedCode2Url above.
  EXPECT_EQ(settings.codes().QRInfo()->code2Url.find(' '), std::string::npos) << "the picture's size is in its address";
  // The flag reached the room's description.
  ASSERT_TRUE(waitFor([&] {
    // Asks the server afresh on each round, since the description changes some time after the
    // switch. The search is for exact text, so the description must be written as compact JSON,
    // with no space after the colon.
    EMErrorPtr error;
    const auto fetched = chat().fetchGroupInfo(group_, &error);
    return fetched && fetched->groupDescription().find("\"showQRCode\":1") != std::string::npos;
  }));
  // Brings the code's rows to the top, so that the picture shows them.
  table.scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0), UITableViewScrollPositionTop, false);
  ui_->advance(1);
  EXPECT_TRUE(ui_->screenshot(screenshotPath("group-chat-settings-qr-rows.png")));

  // An expiry 100 days ahead, at 23:59 local time.
  settings.codes().submitInviteCodeExpireDate(settingsDayAhead(100));
  ASSERT_TRUE(waitFor([&] { return settings.messageView().message() == "设置成功"; }));
  // The record on screen carries the new expiry at once with the success text; no second fetch is
  // waited for.
  EXPECT_EQ(settings.codes().QRInfo()->expireTime, settingsDayAhead(100) + " 23:59");
}

// The settings' member search: laid over the screen with the members as they are,
// a name found, then taken off again with the back swipe given back.
TEST_F(GroupChatSettingsTest, TheMemberSearchFindsAMemberAndGoesAwayAgain) {
  GroupChatDetailViewController& settings = open();
  // The view searches the list it is handed, so the members must be loaded before this call, which
  // `open` sees to.
  settings.memberSearch().showMemberSearchView(settings.membersData());
  ui_->advance(0.5);
  GroupChatMemberListSearchView* search = settings.memberSearch().memberSearchView();
  ASSERT_NE(search, nullptr);
  // Laid on the screen's own view and not on the table, so it does not scroll with the rows.
  EXPECT_EQ(search->superview(), settings.view());
  search->goSearchGroupChatMember("周");
  // One of the three members has this character in the name, so a single result shows that the
  // others were left out.
  ASSERT_EQ(search->results().size(), 1u);
  EXPECT_EQ(search->results()[0]->createrId, "80003");
  settings.memberSearch().didDismissSearchViewCompletion();
  ui_->advance(0.5);
  // The pointer is read after the view left the screen, so memberSearch must still own the view at
  // this point.
  EXPECT_EQ(search->superview(), nullptr);
  // The swipe is checked where the navigation controller has one; it may have none.
  if (auto* swipe = nav_->interactivePopGestureRecognizer()) { EXPECT_TRUE(swipe->isEnabled()); }
}

TEST_F(GroupChatSettingsTest, DoNotDisturbFollowsTheKitAndRemovalsWaitForTheServer) {
  GroupChatDetailViewController& settings = open();
  ASSERT_NE(settings.settingsSection().silentSwitch(), nullptr);
  // Setting a switch from code does not send its action, as in UIKit, so the action is called by
  // hand on the next line.
  settings.settingsSection().silentSwitch()->setOn(true);
  settings.silentSwitchAction(true);
  ASSERT_TRUE(waitFor([&] { return ui_->findView("设置成功") != nullptr; }));
  // The switch must still be on after the answer: a refused change would have to turn it back.
  EXPECT_TRUE(settings.settingsSection().silentSwitch()->isOn());

  ASSERT_EQ(settings.membersData().size(), 3u);
  std::shared_ptr<MemberInfo> newcomer;
  // Found by id and kept as the shared object itself, because the row is recognised below by that
  // same object.
  for (const auto& member : settings.membersData())
    if (member->createrId == "80003") newcomer = member;
  ASSERT_TRUE(newcomer);
  // The owner swipes the newcomer's row: the table's "删除", then the question's "确定".
  UITableView& table = settings.tableView();
  // The cell is found by what it shows. Cells are reused while scrolling, so each row is brought
  // into view, given time to settle and asked for its member; the loop ends with the first match.
  GroupChatMemberListCell* newcomerRow = nullptr;
  for (int64_t at = 0; at < table.numberOfRowsInSection(1) && !newcomerRow; ++at) {
    table.scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(at, 1), UITableViewScrollPositionMiddle, false);
    ui_->advance(0.3);
    auto* cell = dynamic_cast<GroupChatMemberListCell*>(row(1, at));
    if (cell && cell->memInfo() == newcomer) newcomerRow = cell;
  }
  ASSERT_NE(newcomerRow, nullptr);
  // A drag of 150 points to the left across the row, as a finger would do it, so the table's own
  // swipe handling is tested too.
  ui_->drag(*newcomerRow, -150, 0, 0.15, 6);
  ui_->advance(0.5);
  ASSERT_TRUE(newcomerRow->showingDeleteConfirmation()) << "the row's own panel leaves the swipe to the table";
  UIButton* confirm = newcomerRow->deleteConfirmationButton();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->currentTitle(), "删除");
  ui_->tap(*confirm);
  ui_->advance(0.5);
  UIAlertView* question = UIAlertView::visibleAlert();
  ASSERT_NE(question, nullptr);
  // The question must name the member who is about to go, so that the wrong row would be noticed.
  EXPECT_NE(question->message().find(newcomer->realName), std::string::npos);
  // The button is asked for by its role, not by a fixed number, so the test does not depend on the
  // order of the buttons.
  UIButton* yes = question->buttonAtIndex(question->firstOtherButtonIndex());
  ASSERT_NE(yes, nullptr);
  EXPECT_EQ(yes->currentTitle(), "确定");
  ui_->tap(*yes);
  ui_->advance(0.5);
  // Down from 3 to 2 before the chat server has been seen to answer: the list does not wait for
  // it.
  EXPECT_EQ(settings.membersData().size(), 2u);
  for (const auto& member : settings.membersData()) EXPECT_NE(member->createrId, "80003") << "gone from the list";
  // Asked again until the server's own list lacks the member. A fetch that fails counts as not
  // yet, not as a removal.
  ASSERT_TRUE(waitFor([&] {
    EMErrorPtr error;
    const auto fetched = chat().fetchGroupInfo(group_, &error);
    if (!fetched) return false;
    const auto& occupants = fetched->occupants();
    return std::find(occupants.begin(), occupants.end(), "80003") == occupants.end();
  })) << "the chat server took the member out";
  // Looks at the list again after the server has done its part: the row taken out early must not
  // have come back.
  ASSERT_TRUE(waitFor([&] { return settings.membersData().size() == 2; }));

  // One the chat server refuses (the room's last owner): the row comes back with the error.
  const auto owner = settings.membersData().front();
  // Called directly, past the swipe and the question, because the owner's row cannot be edited and
  // a finger could not get here.
  settings.submitDeleteMember(owner);
  EXPECT_EQ(settings.membersData().size(), 1u) << "the row goes while the server is asked";
  ASSERT_TRUE(waitFor([&] { return settings.membersData().size() == 2; })) << "and comes back";
  // The very same object returns to index 0, not a copy or a row added at the end.
  EXPECT_EQ(settings.membersData().front(), owner) << "in its place";
  EXPECT_FALSE(settings.messageView().message().empty()) << "with the error's text";
}

TEST_F(GroupChatSettingsTest, RenamingChecksTheNameAndTheServiceKeepsItOnTheRoom) {
  GroupChatDetailViewController& settings = open();
  settings.renameGroup();
  ui_->advance(0.5);
  auto* rename = dynamic_cast<RenameChatGroupViewController*>(nav_->topViewController());
  ASSERT_NE(rename, nullptr);
  // The settings row shows "未命名" for such a group, but that stands for no name and must not reach
  // the field as if it were one.
  EXPECT_EQ(rename->nameField().text(), "") << "a subject nobody chose starts empty";
  // Spaces alone count as no name: nothing is saved, and the hint appears over the screen.
  rename->nameField().setText("   ");
  rename->saveBtnAction();
  EXPECT_TRUE(waitFor([&] { return ui_->findView(RenameChatGroupViewController::kEmptyNameText) != nullptr; }));
  EXPECT_EQ(nav_->topViewController(), rename) << "the screen stays";
  // Gives the hint time to go before the picture is taken.
  ui_->advance(2.5);
  EXPECT_TRUE(ui_->screenshot(screenshotPath("group-chat-settings-rename.png")));
  // The two leading spaces stay in the name. The check for an empty name looks past them, but what
  // is sent is the text as typed.
  rename->nameField().setText("  读书会");
  rename->saveBtnAction();
  ui_->advance(0.5);
  // The screen closes without waiting for the service, so the new name can only be seen later,
  // when the title reaches `titles_`.
  EXPECT_EQ(nav_->topViewController(), settings_.get()) << "it leaves at once";
  ASSERT_TRUE(waitFor([&] { return !titles_.empty() && titles_.back() == "  读书会"; }, 30)) << "sent as typed";
  // The renamed group is loaded again; the row is read after that has come in.
  settle();
  EXPECT_EQ(row(0, 0)->detailTextLabel()->text(), "  读书会");

  // The service refuses a stranger's rename and a member's expiry.
  ASSERT_TRUE(service_->logIn("newcomer", "join2026"));
  // The id belongs to no group, and the refusal shows as an empty result.
  EXPECT_FALSE(ContactsAPI::updateGroupChatInfo("cg-nobody", std::string("x"), std::nullopt, std::nullopt));
  const auto code = ContactsAPI::getGroupChatQR(Json{{"id", group_}}, std::nullopt);
  ASSERT_TRUE(code && code->contains("data")) << "a member sees the code";
  // The member uses the real code just read, so the refusal is about who asks and not about a
  // wrong code.
  const auto moved = ContactsAPI::updateGroupChatQRExpireTime(group_, (*code)["data"].value("inviteCode", ""),
                                                              "4102444800000");
  // Here the refusal is a reply of its own with its reason in errorMsg, unlike the rename above,
  // which gives no result. A caller has to look at both.
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->value("errorMsg", ""), "只有群主可以设置有效期");
}

TEST_F(GroupChatSettingsTest, SingleModeShowsThePartnerAndTheAddTile) {
  // Returns without waiting for the partner's details, so the name has its own wait below.
  GroupChatDetailViewController& settings = open(false);
  UITableView& table = settings.tableView();
  // The group's member section and its quit button have no place in a single chat.
  EXPECT_EQ(table.numberOfSections(), 1);
  EXPECT_EQ(table.numberOfRowsInSection(0), 1);
  EXPECT_TRUE(settings.quitButton().isHidden());
  ASSERT_TRUE(waitFor([&] { return ui_->findView("周以宁") != nullptr; })) << "the partner's name";
  ui_->advance(0.5);
  EXPECT_TRUE(ui_->screenshot(screenshotPath("group-chat-settings-single.png")));
  // Picks the add tile by calling its handler directly.
  settings.didPraiseSelected(0, 1);
  ui_->advance(0.5);
  // The picker's starting members live in the shared manager, not in the screen. The partner comes
  // first and the user second, and both are marked as always selected.
  const auto& picked = ChatMemberManager::sharedManager().originMembers;
  ASSERT_EQ(picked.size(), 2u);
  EXPECT_EQ(picked[0]->uid, "80003");
  EXPECT_EQ(picked[1]->uid, "80001");
  EXPECT_TRUE(picked[0]->alwaysSelected && picked[1]->alwaysSelected);
  EXPECT_EQ(ScreenMakers::nameOf(*nav_->topViewController()), "ChatMemberCategoryViewController");
}

TEST_F(GroupChatSettingsTest, TheGroupCardDrawsItsJoinLink) {
  // A group put together by hand is enough: the card draws from the id and the occupants it is
  // given, with no fetch before it.
  auto group = std::make_shared<EMGroup>(group_);
  group->setOccupants({"80001", "80003"});
  auto card = std::make_shared<GroupChatQRCodeViewController>();
  card->setGroup(group);
  nav_->pushViewController(card, false);
  ui_->advance(0.4);
  ASSERT_TRUE(waitFor([&] { return card->QRImageView().image() != nullptr; }));
  const auto image = card->QRImageView().image();
  // The side is given in points and the picture in pixels, so the screen's scale comes in: at
  // scale 2 a side of 100 points would be 200 pixels.
  EXPECT_EQ(image->pixelWidth(), static_cast<int>(GroupChatQRCodeViewController::kPictureSide * UIScreen::mainScreen().scale()));
  // The light modules are clear: read it on white, as the card shows it.
  const int side = image->pixelWidth();
  // One byte a pixel, row after row: with a side of 200, the pixel at x = 3, y = 2 lands at 2 *
  // 200 + 3 = 403. The cast keeps the product in size_t.
  std::vector<uint8_t> grey(static_cast<size_t>(side) * side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // A clear pixel has no useful colour of its own, so it is written as 255, the white behind
      // it. For the others the red channel serves as the grey.
      const auto pixel = image->pixelAt(x, y);
      grey[static_cast<size_t>(y) * side + x] = pixel.a == 0 ? 255 : pixel.r;
    }
  EXPECT_EQ(image->pixelAt(0, 0).a, 0) << "the quiet zone is clear";
  // Reads the drawn picture back, so the test covers the modules themselves and not just the text
  // that went in.
  const auto texts = QRCodeReader::decodedTexts(grey.data(), side, side);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "dazidovuro://imGroup/" + group_);
  ui_->advance(0.5);
  EXPECT_TRUE(ui_->screenshot(screenshotPath("group-chat-settings-qr-card.png")));
}

}  // namespace group_chat_settings_test

namespace group_chat_settings_test {

TEST_F(GroupChatSettingsTest, TheJoinScreenTellsAMemberAndLetsOthersTry) {
  // Made by name and JSON, the way the scanner does it. `member` owns the screen, and the cast
  // pointer is a view onto it.
  auto member = ScreenMakers::make("GroupChatQRCodeJoinViewController", Json{{"groupId", group_}});
  auto* join = dynamic_cast<GroupChatQRCodeJoinViewController*>(member.get());
  ASSERT_NE(join, nullptr) << "the scanner's screen is registered by its name";
  nav_->pushViewController(member, false);
  ui_->advance(0.4);
  // The screen looks the group up first; until that is done neither the bar nor the button tells
  // anything about membership.
  ASSERT_TRUE(waitFor([&] { return !join->isBusy(); }));
  ui_->advance(0.5);
  EXPECT_FALSE(join->memberBar().isHidden()) << "the owner is a member";
  EXPECT_TRUE(join->joinButton().isHidden());
  // Counts 810001 as well, though it has no chat account.
  EXPECT_EQ(join->countLabel().text(), "（共3人）");
  // One label holds all the names, so each is searched for within it and the order is left open.
  const std::string name = join->nameLabel().text();
  for (const char* each : {"林晓", "周以宁", "810001"})
    EXPECT_NE(name.find(each), std::string::npos) << name << ": the cached names, else the id";
  EXPECT_TRUE(ui_->screenshot(screenshotPath("group-chat-settings-join-member.png")));

  // A room the user is not in: the kit's join is refused, the button stays.
  auto stranger = ScreenMakers::make("GroupChatQRCodeJoinViewController", Json{{"groupId", "cg-nobody-made"}});
  auto* other = dynamic_cast<GroupChatQRCodeJoinViewController*>(stranger.get());
  ASSERT_NE(other, nullptr);
  nav_->pushViewController(stranger, false);
  ui_->advance(0.4);
  ASSERT_TRUE(waitFor([&] { return !other->isBusy(); }));
  EXPECT_FALSE(other->joinButton().isHidden());
  // The join itself. The screen is busy again until the refusal arrives, so the wait is repeated.
  other->viewButtonPressed();
  ASSERT_TRUE(waitFor([&] { return !other->isBusy(); }));
  EXPECT_TRUE(waitFor([&] { return ui_->findView(GroupChatQRCodeJoinViewController::kJoinFailedText) != nullptr; }));
  EXPECT_FALSE(other->joinButton().isHidden()) << "to try again";
  ui_->advance(2.5);
  EXPECT_TRUE(ui_->screenshot(screenshotPath("group-chat-settings-join.png")));
}

}  // namespace group_chat_settings_test

namespace group_chat_settings_test {

// The puid differs from the uid by its "p", so a test can see which of the two ids was used. The
// search reads the name and fullPin.
std::shared_ptr<MemberInfo> searchMember(const std::string& uid, const std::string& name, const std::string& fullPin) {
  auto member = std::make_shared<MemberInfo>();
  member->createrId = uid;
  member->uid = uid;
  member->puid = "p" + uid;
  member->realName = name;
  member->fullPin = fullPin;
  return member;
}

// The first half needs no window, as scoreBatches only sorts members into request rows. The search
// view in the second half gets a UIDriver.
TEST(GroupChatMemberList, ScoresGoInBatchesOfTwentyAndTheSearchIsCaseSensitive) {
  struct Case {
    size_t members;
    std::vector<size_t> batches;
  };
  // Full batches of 20 and then the rest: 41 members give 20, 20 and 1. Exactly 40 give no empty
  // third batch, and no members give no batch at all.
  for (const Case& c : {Case{40, {20, 20}}, Case{41, {20, 20, 1}}, Case{0, {}}}) {
    GroupChatMemberListViewController::Members members;
    for (size_t i = 0; i < c.members; ++i) members.push_back(searchMember(std::to_string(i), "m", ""));
    const auto batches = GroupChatMemberScores::scoreBatches(members, "c1", "");
    std::vector<size_t> sizes;
    for (const auto& batch : batches) sizes.push_back(batch.size());
    EXPECT_EQ(sizes, c.batches) << c.members;
    if (!batches.empty()) {
      // The row's "uid" carries the member's puid: the first member has uid "0" and goes out as
      // "p0".
      EXPECT_EQ(batches[0][0].value("uid", ""), "p0");
      // The course is passed as an empty text here.
      EXPECT_FALSE(batches[0][0].contains("courseId")) << "a key without a value is left out";
    }
  }

  UIDriver ui;
  auto search = GroupChatMemberListSearchView::create(CGRectMake(0, 0, 320, 568));
  // Managers and members are two lists, and the search goes through both: "li" below is found
  // among the managers, "Li" among the members.
  search->managerData = std::make_shared<GroupChatMemberListSearchView::Members>(
      GroupChatMemberListSearchView::Members{searchMember("80001", "林晓", "lin xiao")});
  search->membersData = std::make_shared<GroupChatMemberListSearchView::Members>(GroupChatMemberListSearchView::Members{
      searchMember("80003", "周以宁", "zhou yi ning"), searchMember("810042", "李晨曦", "Li Chen Xi")});
  struct Word {
    std::string word;
    std::vector<std::string> found;
  };
  // The word is looked for inside the name or the pinyin, upper and lower case apart: "li" is in
  // "lin xiao" but not in "Li Chen Xi", and "Li" the other way round. An empty word finds nobody,
  // although it is part of every text.
  for (const Word& w : {Word{"li", {"80001"}}, Word{"Li", {"810042"}}, Word{"周", {"80003"}}, Word{"", {}}}) {
    search->goSearchGroupChatMember(w.word);
    std::vector<std::string> ids;
    for (const auto& member : search->results()) ids.push_back(member->createrId);
    EXPECT_EQ(ids, w.found) << w.word;
  }
  // Reads the hint left by the last word of the table, the empty one.
  EXPECT_EQ(search->hintBox().message(), GroupChatMemberListSearchView::kNoMatchText) << "nothing for an empty word";
  search->goSearchGroupChatMember("周");
  // The search writes its mark into the member record itself, which the lists share. Each search
  // must therefore clear the mark of the one before, as the pinyin word shows next.
  EXPECT_EQ((*search->membersData)[0]->attRealName, "周以宁") << "a name match is marked";
  search->goSearchGroupChatMember("zhou");
  EXPECT_EQ((*search->membersData)[0]->attRealName, "") << "a pinyin match is not";
}

TEST_F(GroupChatSettingsTest, TheMemberListPutsTheOwnerFirstAndRemovesWithTheServer) {
  // The permissions come in with the arguments; the screen is told that its viewer may add and
  // remove members.
  auto made = ScreenMakers::make("GroupChatMemberListViewController",
                                 Json{{"groupID", group_}, {"canDeleteMember", true}, {"canAddMember", true}});
  auto* list = dynamic_cast<GroupChatMemberListViewController*>(made.get());
  ASSERT_NE(list, nullptr) << "made by its name";
  EMErrorPtr error;
  // A blocking call that gives the group or nothing. It stops the test here if the chat server
  // cannot tell about the group.
  ASSERT_TRUE(chat().fetchGroupInfo(group_, &error));
  nav_->pushViewController(made, false);
  ui_->advance(0.4);
  ASSERT_TRUE(waitFor([&] { return !list->isLoading() && !list->membersData().empty(); }, 30));
  ui_->advance(0.5);
  // Three members split 1 and 2: the owner is taken out of the members' list, not shown twice.
  ASSERT_EQ(list->managersData().size(), 1u);
  EXPECT_EQ(list->managersData()[0]->createrId, "80001") << "the owner alone in section 0";
  ASSERT_EQ(list->membersData().size(), 2u);
  list->showMemberSearchView();
  ui_->advance(0.5);
  ASSERT_NE(list->memberSearchView(), nullptr);
  list->memberSearchView()->goSearchGroupChatMember("周");
  ASSERT_EQ(list->memberSearchView()->results().size(), 1u);
  list->didDismissSearchViewCompletion();
  ui_->advance(0.5);
  // The two members may come in either order, so the one to remove is chosen by id.
  const auto newcomer = list->membersData()[0]->createrId == "80003" ? list->membersData()[0] : list->membersData()[1];
  list->submitDeleteMember(newcomer);
  // Gone at once, before the server has answered.
  EXPECT_EQ(list->membersData().size(), 1u);
  ASSERT_TRUE(waitFor([&] {
    EMErrorPtr failure;
    const auto fetched = chat().fetchGroupInfo(group_, &failure);
    if (!fetched) return false;
    const auto& occupants = fetched->occupants();
    return std::find(occupants.begin(), occupants.end(), "80003") == occupants.end();
  }));
  // Checked again after the server's list has changed: the early removal stands.
  EXPECT_EQ(list->membersData().size(), 1u) << "the server took it";
}

}  // namespace group_chat_settings_test

namespace group_chat_settings_test {

// The switch goes on before the code is there, so a reply without one has to undo it on screen as
// well as in the state.
TEST_F(GroupChatSettingsTest, ACodeReplyWithoutDataTurnsTheSwitchBack) {
  // A room the service keeps no record of: its code reply carries no "data".
  const std::string room = uniqueName("room");
  // Made on the chat server directly, past the service. Its description is not JSON either, and
  // the settings must still open.
  ASSERT_TRUE(server().createRoom({room, "外来群", "not json", "80001", {"80003"}}));
  // `open` reads this member, so the settings shown are those of the new room.
  group_ = room;
  GroupChatDetailViewController& settings = open();
  ASSERT_NE(settings.settingsSection().qrSwitch(), nullptr);
  settings.codes().cellSwitchAction();
  // Both the state and the visible switch have to be back; one alone would leave the screen saying
  // something else than the rows.
  ASSERT_TRUE(waitFor([&] { return !settings.codes().isDisplayTwoDimensionalCode() && !settings.settingsSection().qrSwitch()->isOn(); }));
  EXPECT_TRUE(waitFor([&] { return ui_->findView("获取二维码失败") != nullptr; })) << "group.fetchQRCodeFail";
  EXPECT_EQ(settings.tableView().numberOfRowsInSection(0), 4) << "the rows stay hidden";
  EXPECT_EQ(settings.codes().QRInfo(), nullptr);
}

}  // namespace group_chat_settings_test

namespace group_chat_settings_test {

// The scanner opens the join screen by name with the scanned group id; the chat
// server lets the user in only where the room shows its code.
TEST_F(GroupChatSettingsTest, AScannedGroupChatLetsAStrangerInOnlyWhileItShowsItsCode) {
  // Within this test `open` is a room's id and hides the fixture's method of that name.
  const std::string open = uniqueName("coded"), closed = uniqueName("closed");
  // Both rooms belong to 80003 and list no other member. They differ in the flag in their
  // description, which decides whether 80001 may join.
  ASSERT_TRUE(server().createRoom({open, "读书会", "{\"showQRCode\":1}", "80003", {}}));
  ASSERT_TRUE(server().createRoom({closed, "写作课", "{\"showQRCode\":0}", "80003", {}}));
  // The pointer it returns stays good because the navigation stack owns the pushed screen. ASSERT
  // cannot be used in a lambda that returns a value, so the callers check for null.
  const auto joinScreen = [&](const std::string& room) {
    auto made = ScreenMakers::make("GroupChatQRCodeJoinViewController", Json{{"groupId", room}});
    auto* join = dynamic_cast<GroupChatQRCodeJoinViewController*>(made.get());
    EXPECT_NE(join, nullptr);
    nav_->pushViewController(made, false);
    ui_->advance(0.4);
    EXPECT_TRUE(waitFor([&] { return !join->isBusy(); }));
    ui_->advance(0.5);
    return join;
  };

  GroupChatQRCodeJoinViewController* refused = joinScreen(closed);
  ASSERT_NE(refused, nullptr);
  EXPECT_FALSE(refused->joinButton().isHidden()) << "not a member";
  refused->viewButtonPressed();
  ASSERT_TRUE(waitFor([&] { return !refused->isBusy(); }));
  EXPECT_TRUE(waitFor([&] { return ui_->findView(GroupChatQRCodeJoinViewController::kJoinFailedText) != nullptr; }));
  EXPECT_FALSE(refused->joinButton().isHidden()) << "to try again";
  // A refused join must not open the chat.
  EXPECT_EQ(nav_->topViewController(), refused);
  ui_->advance(2.5);  // the hint's time

  // Pushed on top of the refused screen, which stays on the stack.
  GroupChatQRCodeJoinViewController* join = joinScreen(open);
  ASSERT_NE(join, nullptr);
  EXPECT_FALSE(join->joinButton().isHidden());
  EXPECT_TRUE(join->memberBar().isHidden());
  EXPECT_EQ(join->nameLabel().text(), "读书会");
  EXPECT_TRUE(ui_->screenshot(screenshotPath("group-chat-settings-join-card.png")));
  join->viewButtonPressed();
  ASSERT_TRUE(waitFor([&] { return !join->isBusy(); }));
  ui_->advance(0.5);
  // Button and bar change places on the same screen, without it being made again.
  EXPECT_TRUE(join->joinButton().isHidden());
  EXPECT_FALSE(join->memberBar().isHidden()) << "a member now";
  // The chat is pushed over the join screen, which stays below; that is why `join` can still be
  // read after it.
  ASSERT_NE(nav_->topViewController(), join) << "the chat opens";
  EXPECT_EQ(ScreenMakers::nameOf(*nav_->topViewController()), "SimpleChatViewController");
  // The chat gets the room's id to talk to and the subject as its title.
  const Json opened = ScreenMakers::argumentsOf(*nav_->topViewController());
  EXPECT_EQ(opened.value("chatter", ""), open);
  EXPECT_EQ(opened.value("chatTitle", ""), "读书会");
  // The chat server counts the user in.
  EMErrorPtr error;
  // The screen's own view of the join is not enough; the server's list of occupants is asked as
  // well.
  const auto room = chat().fetchGroupInfo(open, &error);
  ASSERT_TRUE(room) << (error ? error->description() : "");
  const auto& occupants = room->occupants();
  EXPECT_NE(std::find(occupants.begin(), occupants.end(), "80001"), occupants.end());
}

// The owner swipes a member's row open on the member list; members invited on another
// screen make the list ask for the group again, and its answer changes the rows in place:
// the row stays open, and "删除" and "确定" take that member out, on screen and at the
// chat server.
TEST_F(GroupChatSettingsTest, ASwipedMemberStaysOpenWhileTheListIsAskedAgain) {
  auto made = ScreenMakers::make("GroupChatMemberListViewController",
                                 Json{{"groupID", group_}, {"canDeleteMember", true}, {"canAddMember", true}});
  auto* list = dynamic_cast<GroupChatMemberListViewController*>(made.get());
  ASSERT_NE(list, nullptr);
  EMErrorPtr error;
  ASSERT_TRUE(chat().fetchGroupInfo(group_, &error));
  nav_->pushViewController(made, false);
  ui_->advance(0.4);
  // Waits for both members and not just for any, since the swipe needs 80003 on screen.
  ASSERT_TRUE(waitFor([&] { return !list->isLoading() && list->membersData().size() == 2; }, 30));
  // The list fades in; the drag waits until that is over, with half a second to spare.
  ui_->advance(MessageCenterView::kFadeDuration + 0.5);
  UITableView& table = list->listView().tableView();
  table.layoutIfNeeded();
  // Looks at the visible cells alone, so null means that the member is not on screen, whether
  // removed or scrolled away. A cell may have no member yet, hence the check before its id is
  // read.
  const auto rowOf = [&](const std::string& uid) -> GroupChatMemberListCell* {
    for (const auto& cell : table.visibleCells())
      if (auto* member = dynamic_cast<GroupChatMemberListCell*>(cell.get());
          member && member->memInfo() && member->memInfo()->createrId == uid)
        return member;
    return nullptr;
  };
  GroupChatMemberListCell* swiped = rowOf("80003");
  ASSERT_NE(swiped, nullptr);
  ui_->drag(*swiped, -150, 0, 0.15, 6);
  ui_->advance(0.5);
  // Here the row opens its own panel. On the settings screen the same cell class leaves the swipe
  // to the table, and showingDeleteConfirmation is asked instead.
  ASSERT_TRUE(swiped->showsSwipeActions());

  // Notifications are delivered before the post returns, so the list is already loading on the
  // next line. That also makes sure the wait below sees a new load and not the finished old one.
  NSNotificationCenter::defaultCenter().postNotificationName(GroupChatMemberListViewController::kInviteFinished);
  ASSERT_TRUE(list->isLoading());
  ASSERT_TRUE(waitFor([&] { return !list->isLoading(); }, 30));
  ui_->advance(0.5);
  // Looked up again, because the answer may have given the member another cell; what counts is
  // that the row shown for 80003 is open.
  GroupChatMemberListCell* open = rowOf("80003");
  ASSERT_NE(open, nullptr);
  EXPECT_TRUE(open->showsSwipeActions()) << "the swiped row stays open through the answer";
  EXPECT_EQ(open->deleteButton().currentTitle(), GroupChatMemberListCell::kDeleteTitle);
  ui_->tap(open->deleteButton());
  ui_->advance(0.5);
  UIAlertView* question = UIAlertView::visibleAlert();
  ASSERT_NE(question, nullptr);
  // Read while the row is still there; after "确定" the cell no longer stands for this member.
  EXPECT_NE(question->message().find(open->memInfo()->realName), std::string::npos);
  UIButton* yes = question->buttonAtIndex(question->firstOtherButtonIndex());
  ASSERT_NE(yes, nullptr);
  ui_->tap(*yes);
  ui_->advance(0.5);
  ASSERT_EQ(list->membersData().size(), 1u);
  EXPECT_NE(list->membersData()[0]->createrId, "80003");
  EXPECT_EQ(rowOf("80003"), nullptr) << "gone from the screen";
  ASSERT_TRUE(waitFor([&] {
    EMErrorPtr failure;
    const auto fetched = chat().fetchGroupInfo(group_, &failure);
    if (!fetched) return false;
    const auto& occupants = fetched->occupants();
    return std::find(occupants.begin(), occupants.end(), "80003") == occupants.end();
  })) << "the chat server took the member out";
}

TEST_F(GroupChatSettingsTest, TheMemberListShowsScoresTheirPopUpAndTheEndOfTheList) {
  // The rules for the flowers are stored before the list is made, so they are there when it draws
  // its scores.
  saveServiceFlowerRules();
  // The class and course ids are what the scores are asked for; isTeacher passes on to the pop-up
  // and is checked there.
  auto made = ScreenMakers::make("GroupChatMemberListViewController",
                                 Json{{"groupID", group_}, {"classId", "31"}, {"courseId", "12"}, {"isTeacher", true}});
  auto* list = dynamic_cast<GroupChatMemberListViewController*>(made.get());
  ASSERT_NE(list, nullptr);
  EMErrorPtr error;
  ASSERT_TRUE(chat().fetchGroupInfo(group_, &error));
  nav_->pushViewController(made, false);
  ui_->advance(0.4);
  std::shared_ptr<MemberInfo> scored;
  // The members come first and their scores later, so a filled list is not enough. The wait keeps
  // the member whose petalDataArray has arrived.
  ASSERT_TRUE(waitFor([&] {
    for (const auto& member : list->membersData())
      if (member->createrId == "80003" && !member->petalDataArray.is_null()) scored = member;
    return scored != nullptr;
  }, 30)) << "the member with course scores";
  ui_->advance(MessageCenterView::kFadeDuration + 0.5);
  UITableView& table = list->listView().tableView();
  // Gives the text of the first label in a section's header, or an empty text where there is no
  // header or no label in it.
  const auto headerText = [&](int64_t section) {
    const auto header = list->viewForHeaderInSection(table, section);
    for (const auto& view : header ? header->subviews() : std::vector<std::shared_ptr<UIView>>{})
      if (auto* label = dynamic_cast<UILabel*>(view.get())) return label->text();
    return std::string();
  };
  EXPECT_EQ(headerText(0), GroupChatMemberListViewController::kCreatorHeader);
  EXPECT_EQ(headerText(1), GroupChatMemberListViewController::kMembersHeader);

  // The end of the list: a drag that pulls the short list up and ends there.
  table.setContentOffset(CGPointMake(0, 30));
  list->listView().scrollViewDidEndDragging(table, false);
  table.setContentOffset(CGPointMake(0, 0));
  ASSERT_NE(list->endFooter(), nullptr);
  // The footer must be the table's own, not just made and kept aside.
  EXPECT_EQ(table.tableFooterView().get(), list->endFooter());
  EXPECT_EQ(list->endFooter()->text(), GroupChatMemberListViewController::kEndText);
  ui_->advance(0.3);
  EXPECT_TRUE(ui_->screenshot(screenshotPath("group-chat-settings-members.png")));

  // The flower of the member's row: the pop-up with the four scores.
  const int requestsBefore = list->scoreRequests();
  GroupChatMemberListCell* row = nullptr;
  table.layoutIfNeeded();
  for (const auto& cell : table.visibleCells())
    if (auto* member = dynamic_cast<GroupChatMemberListCell*>(cell.get()); member && member->memInfo() == scored)
      row = member;
  ASSERT_NE(row, nullptr);
  // Sends the control's event straight to the flower, without a finger on the screen.
  row->nPetalView().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_NE(list->scorePopup(), nullptr);
  NewPetalResult& popup = *list->scorePopup();
  // One line of text for each score, the sign-ins first.
  ASSERT_EQ(popup.textArray().size(), 4u);
  EXPECT_EQ(popup.textArray()[0], "签到: 3次");
  EXPECT_TRUE(popup.isTeacher);
  ui_->advance(0.5);
  EXPECT_TRUE(ui_->screenshot(screenshotPath("group-chat-settings-members-scores.png")));
  // A teacher's points taken: the scores load again; refused: only the text.
  popup.reloadData(Json{{"result", 0}, {"msg", "只有任课教师可以加分"}});
  EXPECT_EQ(list->scoreRequests(), requestsBefore);
  EXPECT_EQ(list->hintBox().message(), "只有任课教师可以加分");
  popup.reloadData(Json{{"result", 1}, {"msg", "加分成功"}});
  // The three members fit into one batch of up to 20, so the count goes up by exactly one; it does
  // so as the request leaves, before any answer.
  EXPECT_EQ(list->scoreRequests(), requestsBefore + 1) << "the members in one batch";
  EXPECT_EQ(list->hintBox().message(), "加分成功");
  // Lets that load end before another screen covers the list.
  ASSERT_TRUE(waitFor([&] { return !list->isLoading(); }));
  // Its explanation page.
  popup.clickExplain();
  ui_->advance(0.5);
  ASSERT_EQ(ScreenMakers::nameOf(*nav_->topViewController()), "WebAppViewController");
  const Json page = ScreenMakers::argumentsOf(*nav_->topViewController());
  EXPECT_EQ(page.value("title", ""), NewPetalResult::kExplanationTitle);
  // Looks for the path within the link, so the host in front of it does not matter.
  EXPECT_NE(page.value("link", "").find(NewPetalResult::kExplanationPath), std::string::npos);
  EXPECT_EQ(page.value("toolbarType", 0), 1);
  EXPECT_TRUE(page.value("webscaleEnabled", false));

  // An empty list shows no end footer.
  auto empty = ScreenMakers::make("GroupChatMemberListViewController", Json{{"groupID", ""}});
  auto* none = dynamic_cast<GroupChatMemberListViewController*>(empty.get());
  nav_->pushViewController(empty, false);
  ui_->advance(0.4);
  ASSERT_TRUE(waitFor([&] { return !none->isLoading(); }));
  // The handler is asked directly: false means that it put no footer there.
  EXPECT_FALSE(none->DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(none->listView().tableView()));
  EXPECT_EQ(none->endFooter(), nullptr);
}

// A course chat's page rows, as a student sees them: the row's own title, and a tap on it
// opens its page under the page's title and address.
TEST_F(GroupChatSettingsTest, ACourseChatsPageRowsOpenTheirPagesByATap) {
  // The course's values come as one JSON object, and the pages' addresses are built from its ids.
  // With isTeacher false the screen shows the student's rows.
  CourseGroupChatDetailRequest request;
  request.chatter = group_;
  request.chatCourse = Json{{"chatid", group_},      {"classid", "k-77"},        {"courseid", "c-88"},
                            {"coursename", "高等数学"}, {"teacherfactor", "周以宁"}, {"isTeacher", false}};
  auto screen = ScreenMakers::make(request);
  auto* course = dynamic_cast<CourseGroupChatDetailViewController*>(screen.get());
  ASSERT_NE(course, nullptr);
  nav_->pushViewController(screen, false);
  ui_->advance(0.4);
  ASSERT_TRUE(waitFor([&] { return !course->isFetching(); }, 30));
  ui_->advance(0.5);
  // The row's title and the page's are kept apart because they can differ: the first case swaps
  // the words' order between them.
  struct Case {
    const char* row;
    const char* title;
    const char* path;
  };
  // The course id goes in before the class id: "c-88" and "k-77" are unlike enough to show it if
  // the two were exchanged.
  const std::vector<Case> cases = {
      {"课堂活动历史", "课堂历史活动", "/phoneactivehistory/phonetimelist?courseId=c-88&classId=k-77"},
      {"考试", "考试", "/phone/moocAnalysis/examList?courseId=c-88&classId=k-77"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    course->tableView().layoutIfNeeded();
    UIView* row = ui_->findView(c.row);
    ASSERT_NE(row, nullptr) << "the row reads its own title";
    // The tap lands on the label and has to reach the row beneath it.
    ui_->tap(*row);
    ui_->advance(0.5);
    ASSERT_EQ(ScreenMakers::nameOf(*nav_->topViewController()), "WebAppViewController");
    const Json page = ScreenMakers::argumentsOf(*nav_->topViewController());
    EXPECT_EQ(page.value("title", ""), c.title);
    EXPECT_NE(page.value("link", "").find(c.path), std::string::npos) << page.value("link", "");
    // The course pages open with toolbar type 2, the scores' explanation page with 1.
    EXPECT_EQ(page.value("toolbarType", 0), 2);
    // Back to the course chat, so the next row is found on the screen and its page is pushed from
    // there.
    nav_->popViewControllerAnimated(false);
    ui_->advance(0.3);
  }
}

// A student's finger comes down on "课堂活动历史" as the course chat's page opens; the
// group's answers and the members' come while it rests there: the row stays lit under
// the finger, and lifted, it opens its page.
TEST_F(GroupChatSettingsTest, ACourseChatsPressedRowOpensItsPageWhileTheAnswersCome) {
  // The same course as in the test before, seen by a student.
  CourseGroupChatDetailRequest request;
  request.chatter = group_;
  request.chatCourse = Json{{"chatid", group_},      {"classid", "k-77"},        {"courseid", "c-88"},
                            {"coursename", "高等数学"}, {"teacherfactor", "周以宁"}, {"isTeacher", false}};
  auto screen = ScreenMakers::make(request);
  auto* course = dynamic_cast<CourseGroupChatDetailViewController*>(screen.get());
  ASSERT_NE(course, nullptr);
  nav_->pushViewController(screen, false);
  // Just long enough to draw the rows. A longer wait could let the answers in before the finger is
  // down, and the next line makes sure that they are still out.
  ui_->advance(0.05);
  ASSERT_TRUE(course->isFetching());
  UITableView& table = course->tableView();
  table.layoutIfNeeded();
  UIView* title = ui_->findView("课堂活动历史");
  ASSERT_NE(title, nullptr);
  // The point is fixed before the touch, and the finger goes up at the same place, so the touch
  // cannot turn into a drag.
  const CGPoint at = UIDriver::screenCenterOf(*title);
  const int finger = UITouchInjector::shared().touchDown(at);
  // A row lights up a moment after the touch, since the table first waits to see whether it is a
  // scroll.
  ui_->advance(0.3);
  // Goes by the text in the lit cell and not by the cell itself, because the answers may change
  // the cells. It gives an empty text if no row is lit or another one is.
  const auto litRow = [&]() -> std::string {
    for (const auto& cell : table.visibleCells())
      if (cell->isHighlighted())
        for (UIView* label : ui_->findViewsByText("课堂活动历史"))
          if (label->isDescendantOfView(cell.get())) return "课堂活动历史";
    return "";
  };
  ASSERT_EQ(litRow(), "课堂活动历史");
  // The answers arrive here, with the finger still down; the members checked below prove that they
  // did.
  ASSERT_TRUE(waitFor([&] { return !course->isFetching(); }, 30));
  ui_->advance(0.1);
  EXPECT_FALSE(course->members().empty()) << "the members came while the finger rested";
  EXPECT_EQ(litRow(), "课堂活动历史") << "the row stays lit under the finger";
  // Lifting the finger is what selects the row, so the page opens now and not before.
  UITouchInjector::shared().touchUp(finger, at);
  ui_->advance(0.5);
  ASSERT_EQ(ScreenMakers::nameOf(*nav_->topViewController()), "WebAppViewController");
  const Json page = ScreenMakers::argumentsOf(*nav_->topViewController());
  EXPECT_EQ(page.value("title", ""), "课堂历史活动");
}

}  // namespace group_chat_settings_test

// A member row keeps the creator's own name whole: the button it hides and the
// flowers it leaves out take no room beside the name (the settings' row; the
// member list's row with its star badge).
TEST(GroupChatMemberRows, TheCreatorsOwnNameIsNotCutForWhatTheRowHides) {
  // `listRow` chooses between the member list's cell and the settings' cell.
  struct Case {
    bool listRow;
    const char* name;
  };
  // The list's row shares its 320 points with the star badge, so its name is shorter: five
  // characters against seven.
  for (const Case& c : {Case{false, "欧阳晓月的书房"}, Case{true, "欧阳晓月明"}}) {
    SCOPED_TRACE(c.name);
    auto member = std::make_shared<MemberInfo>();
    member->realName = c.name;
    // The creator is the case where the row leaves the flowers out.
    member->memberManageType = MemberInfo::kCreator;
    member->attentioned = 2;  // the viewer's own row: no friend button
    member->tongInfo = std::make_shared<PersonTongInfo>();
    // Gives the list's row a star badge to make room for.
    member->tongInfo->myStarCount = 3;
    // The list's cell derives from the settings' cell, so one pointer type serves for both and the
    // same checks run on each.
    std::shared_ptr<GroupMembersInfoCell> row =
        c.listRow ? std::make_shared<GroupChatMemberListCell>(UITableViewCellStyleDefault, "m")
                  : std::make_shared<GroupMembersInfoCell>(UITableViewCellStyleDefault, "m");
    row->setFrame(CGRectMake(0, 0, 320, 60));
    // The content comes before the layout, since the name's width depends on its text and on what
    // is hidden. The layout is called by hand, as the row is in no window.
    row->setContent(member);
    row->layoutSubviews();
    ASSERT_TRUE(row->friendButton().isHidden());
    const UILabel& name = row->nameLabel();
    // The text's width is a fraction and is rounded up to whole points: 97.3 asks for a label of
    // at least 98. A label any narrower could cut the name.
    EXPECT_GE(name.frame().size.width, std::ceil(sizeWithFont(c.name, name.font()).width));
  }
}
