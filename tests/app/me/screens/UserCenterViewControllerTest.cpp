/*
 * Runs the "me" page against a fake service and checks its rows, header, actions, gates, password
 * check, borrowing links and cache clearing. Tests set the user with signIn before or after
 * open(), and a posted kUserDidChanged makes an open page take up the change. Actions come in by
 * tapping a row or by calling the page directly, and end in a new top screen, an alert, a hint box
 * or a posted notification. Work that waits for the service or a worker is awaited before its
 * result is read. Loops over cases go back to the page each time, so one case does not see the
 * screen of another.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/account/data/service/UserApi.h"
#include "app/foundation/ConfigUtil.h"
#include "app/foundation/LoginSecrets.h"
#include "app/resource/data/store/UserInfoMationTool.h"
#include "app/foundation/sqliteObject.h"
#include "app/shelf/data/files/BookFileManager.h"
#include "app/me/screens/AboutVersionController.h"
#include "app/me/screens/BorrowInforViewController.h"
#include "app/me/screens/ChangeInvitationCodeViewController.h"
#include "app/me/screens/QMMessageCenterViewController.h"
#include "app/me/screens/SetupViewController.h"
#include "app/me/screens/StudyHistoryWebViewController.h"
#include "app/me/screens/TwoDimensionCodeTableViewCell.h"
#include "app/me/screens/UserCenterView.h"
#include "app/me/screens/UserCenterViewController.h"
#include "app/me/screens/UserFeedbackViewController.h"
#include "app/petal/screens/PetalStarView.h"
#include "app/resource/data/records/PetalInfo.h"
#include "app/widgets/MessageCenterView.h"
#include "platform/crypto/Md5.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITableViewCell.h"
#include "tests/app/account/screens/AccountScreenFixture.h"
#include "tests/support/ScreenshotPath.h"

namespace user_center_test {

// The me page pushed over a plain screen in a presented stack, as the root pushes it
// onto a tab's stack; the library's web site and the password host on the fake service.
class UserCenterViewControllerTest : public AccountScreenFixture {
 protected:
  // The base fixture comes first. The switch key and the stored counters outlive a single page, so
  // they are cleared here as well as in TearDown. The reply set here supplies the invite code
  // QC2026 that the code rows show.
  void SetUp() override {
    AccountScreenFixture::SetUp();
    NSUserDefaults::standardUserDefaults().removeObjectForKey(UserCenterView::kOpenSwitchKey);
    UserInfoMationTool::shareInfoMationTool().removeAllUserData();
    service.onJson(UserApi::kGetUserPath,
                   Json{{"result", 1}, {"msg", {{"uid", "80001"}, {"name", "林晓"}, {"inviteCode", "QC2026"}}}});
  }
  // The page and its stack are released before the base fixture takes down what they run on.
  void TearDown() override {
    page.reset();
    stack.reset();
    NSUserDefaults::standardUserDefaults().removeObjectForKey(UserCenterView::kOpenSwitchKey);
    UserInfoMationTool::shareInfoMationTool().removeAllUserData();
    AccountScreenFixture::TearDown();
  }
  // The two names have different places on the page: realName becomes the header's title and name
  // its detail line.
  static void signInDemo() {
    signIn([](User_Infor& user) {
      user.uuid = "80001";
      user.name = "demo";
      user.realName = "林晓";
    });
  }
  // Takes the user as it is at this moment, so a test that needs the logged-in sections from the
  // start signs in first.
  void open() {
    page = std::make_shared<UserCenterViewController>();
    stack = present(std::make_shared<UIViewController>());
    stack->pushViewController(page, false);
    ui->advance(0.6);
  }
  // Reaches through the page, so it is valid after open() and no longer once the page has been
  // reset.
  UserCenterView& view() const { return *page->userCenterView(); }
  std::vector<std::string> titlesOf(size_t section) const {
    std::vector<std::string> titles;
    // at() throws for a section that does not exist, so a missing section fails the test and is
    // not read out of bounds.
    for (const auto& row : view().arrCellInfo().at(section)) titles.push_back(row.title);
    return titles;
  }
  std::vector<int32_t> idsOf(size_t section) const {
    std::vector<int32_t> ids;
    for (const auto& row : view().arrCellInfo().at(section)) ids.push_back(row.fuctionId);
    return ids;
  }
  // Scrolls the row into view and taps it.
  // `after`: the clock's run after the tap.
  void tapRow(int32_t id, double after = 0.6) {
    const auto path = view().indexPathOfRow(id);
    ASSERT_TRUE(path) << "row " << id;
    view().tableView().scrollToRowAtIndexPath(*path, UITableViewScrollPositionMiddle, false);
    ui->advance(0.1);
    // Looked up after the scrolling, because a table has cells just for the rows on screen.
    UITableViewCell* cell = view().tableView().cellForRowAtIndexPath(*path);
    ASSERT_NE(cell, nullptr) << "row " << id << " is on screen";
    ui->tap(*cell);
    ui->advance(after);
  }
  // Scrolls the switch row into view and turns its switch.
  void turnSwitch() {
    view().tableView().scrollToRowAtIndexPath(*view().indexPathOfRow(UserCenterView::kQrSwitch),
                                              UITableViewScrollPositionMiddle, false);
    ui->advance(0.1);
    ui->tap(view().qrSwitch());
    ui->advance(0.5);
  }
  UIViewController* top() const { return stack->topViewController(); }
  // Gives an empty name when the stack has no top screen, so a comparison fails cleanly and
  // nothing null is read.
  std::string topName() const { return top() ? ScreenMakers::nameOf(*top()) : ""; }
  Json topArguments() const { return top() ? ScreenMakers::argumentsOf(*top()) : Json(); }
  // Alerts are closed before the stack is popped, and popping is skipped when the page is already
  // on top. That makes it usable after cases that opened a screen and after those that ended in an
  // alert.
  void backToPage() {
    closeAlerts();
    if (top() != page.get()) stack->popToViewController(page.get(), false);
    ui->advance(0.6);
  }
  bool awaitHintGone() {
    return await([&] { return page->hintBox().alpha() == 0; });
  }

  // Initialised when the fixture is constructed, after the base class and so with the service's
  // port already available. Being declared before page and stack, it is also destroyed after them.
  SettingsOverride domains{Json{{"searchServiceDomains", {{"webDomain", "127.0.0.1:" + std::to_string(service.port())}}}},
                           {"images"}};
  std::shared_ptr<UserCenterViewController> page;
  std::shared_ptr<UINavigationController> stack;
};


template <class Screen>
std::function<bool(UIViewController*)> userCenterOpens() {
  // A null screen gives false, since dynamic_cast of a null pointer is null.
  return [](UIViewController* screen) { return dynamic_cast<Screen*>(screen) != nullptr; };
}

// Nobody is signed in here, so the page has a single section, and both the switch and a row that
// needs a user lead to the login.
TEST_F(UserCenterViewControllerTest, ALoggedOutPageHasTheSettingsOnlyAndTheSwitchAsksForTheLogin) {
  open();
  ui->screenshot(screenshotPath("me-page-logged-out.png"));
  ASSERT_EQ(view().arrCellInfo().size(), 1u);
  EXPECT_EQ(titlesOf(0), (std::vector<std::string>{"个人二维码", "个人隐私", "密码设置", "清除缓存", "软件版本"}));
  for (int64_t row = 0; row < 5; ++row)
    EXPECT_EQ(view().tableView().rectForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)).size.height, 44);
  EXPECT_EQ(view().headerDetail(), UserCenterView::kNotLoggedInText);
  EXPECT_TRUE(view().titleLabel().isHidden());
  EXPECT_EQ(service.requestCount(UserApi::kGetUserPath), 0u) << "nothing is fetched without a user";

  turnSwitch();
  // The tap turned the switch, but without a user it has to end up off again, with no rows added
  // and nothing stored for the device.
  EXPECT_FALSE(view().qrSwitch().isOn());
  EXPECT_EQ(posted, (std::vector<std::string>{AccountNotifications::kToPresentUserLoginComponent}));
  EXPECT_EQ(view().arrCellInfo()[0].size(), 5u) << "no code rows";
  EXPECT_FALSE(NSUserDefaults::standardUserDefaults().boolForKey(UserCenterView::kOpenSwitchKey));

  // The list of posted names grows through a test, so it is emptied before the next one is
  // expected.
  posted.clear();
  tapRow(UserCenterView::kPrivacy);
  EXPECT_EQ(posted, (std::vector<std::string>{AccountNotifications::kToPresentUserLoginComponent}))
      << "the login screen at once, no alert";
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(top(), page.get());
  EXPECT_EQ(page->pendingActionType(), 0) << "nothing to resume";
}

TEST_F(UserCenterViewControllerTest, ALoggedInPageHasItsSectionsAndTheSwitchAddsExactlyTheCodeRows) {
  // Saved before the page opens, because the first section is filled from the stored counters.
  PetalInfo counters;
  counters.starCount = 2;
  counters.visitCount = 12;
  counters.note_topic_count = 3;
  counters.friendCount = 5;
  counters.subCount = 8;
  counters.readDuration = 95;
  counters.mySpecialCount = 1;
  counters.subscribeCount = 4;
  ASSERT_TRUE(UserInfoMationTool::shareInfoMationTool().saveUserinfoMation(counters));
  signInDemo();
  open();
  ASSERT_EQ(view().arrCellInfo().size(), 3u);
  EXPECT_EQ(titlesOf(0), (std::vector<std::string>{"自建专题", "自建专题订阅量", "使用", "笔记", "好友", "订阅", "阅读"}));
  // 95 minutes are one hour and 35 minutes. The index follows the titles above: 6 is the reading
  // time and 2 the visits.
  EXPECT_EQ(view().arrCellInfo()[0][6].numberString, "1小时35分钟");
  EXPECT_EQ(view().arrCellInfo()[0][2].numberString, "12");
  EXPECT_EQ(titlesOf(1), (std::vector<std::string>{"我的收藏", "消息中心", "邀请码", "借阅信息", "扫描历史", "学习历程",
                                                   "意见反馈", "设置"}));
  EXPECT_EQ(idsOf(2), (std::vector<int32_t>{56, 18, 21, 11, 9})) << "the settings stay last";
  EXPECT_EQ(view().headerTitle(), "林晓");
  EXPECT_EQ(view().headerDetail(), "demo");
  EXPECT_FALSE(view().petalBadge().isHidden());
  // The width grows by 15.6 for each star: two stars give 31 + 31.2 = 62.2.
  EXPECT_EQ(view().petalBadge().frame().size.width, 31 + 15.6 * 2);
  // The fetched record carries the invite code, so it has to be there before the switch adds the
  // rows that show it.
  ASSERT_TRUE(await([&] { return view().userInfo() != nullptr; })) << "the user record is fetched";
  EXPECT_EQ(service.lastRequest(UserApi::kGetUserPath).queryValue("uid"), "80001");
  ui->advance(0.5);
  ui->screenshot(screenshotPath("me-page-logged-in.png"));

  // On: the code row and the QR row right after the switch, kept for the device.
  turnSwitch();
  // Row 56 is the switch. 102 and 100 are inserted directly behind it, and the rows after them
  // keep their order.
  EXPECT_EQ(idsOf(2), (std::vector<int32_t>{56, 102, 100, 18, 21, 11, 9}));
  ASSERT_NE(view().rowWithId(102), nullptr);
  ASSERT_TRUE(view().rowWithId(102)->attributedString);
  EXPECT_EQ(view().rowWithId(102)->attributedString->string(), "邀请码: QC2026");
  // The QR row needs its own height, 220 against the 44 of the plain rows.
  EXPECT_EQ(view().tableView().rectForRowAtIndexPath(*view().indexPathOfRow(100)).size.height, 220);
  EXPECT_TRUE(NSUserDefaults::standardUserDefaults().boolForKey(UserCenterView::kOpenSwitchKey));
  view().tableView().scrollToRowAtIndexPath(*view().indexPathOfRow(100), UITableViewScrollPositionMiddle, false);
  ui->advance(0.3);
  auto* qr = dynamic_cast<TwoDimensionCodeTableViewCell*>(
      view().tableView().cellForRowAtIndexPath(*view().indexPathOfRow(100)));
  ASSERT_NE(qr, nullptr);
  EXPECT_EQ(qr->qrCode(), "QC2026");
  ui->screenshot(screenshotPath("me-page-qr.png"));

  // A new page (as after a restart) has them again; off removes exactly those two.
  page.reset();
  // The old stack goes too, so what the next page shows can come just from stored values and the
  // service.
  closePresented();
  open();
  EXPECT_EQ(idsOf(2), (std::vector<int32_t>{56, 102, 100, 18, 21, 11, 9}));
  EXPECT_TRUE(view().qrSwitch().isOn());
  // The new page fetches the user record again and redraws the code rows beside the
  // switch when it comes: the tap waits for that, as on the first page.
  ASSERT_TRUE(await([&] { return view().userInfo() != nullptr; })) << "the user record is fetched again";
  ui->advance(0.5);
  turnSwitch();
  EXPECT_EQ(idsOf(2), (std::vector<int32_t>{56, 18, 21, 11, 9}));
  EXPECT_FALSE(NSUserDefaults::standardUserDefaults().boolForKey(UserCenterView::kOpenSwitchKey));
}

TEST_F(UserCenterViewControllerTest, TheHeaderFollowsTheUser) {
  struct Case {
    // The expected title depends on three user fields together: bLogin, the type code and the
    // login status.
    const char* name;
    bool loggedIn;
    int32_t typeCode;
    int32_t loginStatus;
    std::string account;
    std::string title;
    std::string detail;
  };
  // A user who is not logged in still gets the title with the login suffix if the type code is 1
  // and a login runs. With type code 0 the same login status shows the logged-out text. The
  // account name "Guest" empties the detail line but not the title.
  const std::vector<Case> cases{
      {"logged in", true, 1, 0, "demo", "林晓", "demo"},
      {"a guest account", true, 1, 0, "Guest", "林晓", ""},
      {"a login running", false, 1, 1, "demo", "林晓 (登录中)", "demo"},
      {"logged out", false, 1, 0, "demo", "", "尚未登录"},
      {"not a registered user", false, 0, 1, "demo", "", "尚未登录"},
  };
  // The page opens once for all cases, so each one also checks that the header drops what the case
  // before it showed.
  open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The block may set bLogin to false, so signIn also produces users who are not logged in.
    signIn([&c](User_Infor& user) {
      user.bLogin = c.loggedIn;
      user.userTypeCode = c.typeCode;
      user.loginStatus = c.loginStatus;
      user.name = c.account;
      user.realName = "林晓";
    });
    AccountNotifications::post(AccountNotifications::kUserDidChanged);
    ui->advance(0.1);
    EXPECT_EQ(view().headerTitle(), c.title);
    EXPECT_EQ(view().headerDetail(), c.detail);
    // The label is hidden exactly when there is no title, and is not left visible with an empty
    // text.
    EXPECT_EQ(view().titleLabel().isHidden(), c.title.empty());
  }
}

TEST_F(UserCenterViewControllerTest, SizesAndReadingTimesAreWrittenAsThePageShowsThem) {
  // Zero has a short form of its own, while 1 byte is already written with decimals: 1 / 1024
  // rounds to 0.00KB. The step to megabytes comes after 1048576, as on the settings screen, but
  // there the text stands in brackets and zero has decimals.
  for (const auto& [bytes, text] : std::vector<std::pair<uint64_t, std::string>>{
           {0, "0KB"}, {1, "0.00KB"}, {1048576, "1024.00KB"}, {1048577, "1.00MB"}, {5242880, "5.00MB"}})
    EXPECT_EQ(UserCenterView::cacheSizeText(bytes), text) << bytes;
  // From 60 minutes on both parts are written, even a zero: 60 gives 1小时0分钟, and 605 is 10 * 60 +
  // 5. Zero minutes stay a bare 0 without a unit.
  for (const auto& [minutes, text] : std::vector<std::pair<int64_t, std::string>>{
           {0, "0"}, {1, "1分钟"}, {59, "59分钟"}, {60, "1小时0分钟"}, {90, "1小时30分钟"}, {605, "10小时5分钟"}})
    EXPECT_EQ(UserCenterView::readingTimeText(minutes), text) << minutes;
}

// Every code the page carries out, logged in with the network up.
TEST_F(UserCenterViewControllerTest, EveryActionCodeOpensItsScreen) {
  struct Case {
    int32_t code;
    std::string screen;                                 // by name, or
    std::function<bool(UIViewController*)> own = {};    // a screen of this page's own
    Json arguments = Json();                            // some of what the stub got
    // True for the whole table but code 49, whose screen keeps the tab bar.
    bool hidesTabBar = true;
  };
  // Some codes share a screen and differ in the arguments alone. 12 and 13 are told apart by
  // isFriendFollow, 15 and 22 by replyStyle 0 and 3, and 53 opens the same as 13.
  const std::vector<Case> cases{
      {0, "UserInforViewController", {}, Json{{"isSelfInfo", true}, {"userUUID", "80001"}, {"userName", "林晓"}}},
      {1, "NewsListViewController", {}, Json{{"listStyle", 2}, {"fromMainPage", 1}}},
      {5, "", userCenterOpens<QMMessageCenterViewController>()},
      {6, "EnterSectionViewController", {}, Json{{"groupId", "199315"}, {"groupName", "在线客服"}}},
      {8, "ShareViewController"},
      {9, "", userCenterOpens<AboutVersionController>()},
      {10, "", userCenterOpens<ChangeInvitationCodeViewController>()},
      {12, "FriendsViewController", {}, Json{{"viewType", 1}}},
      {13, "FriendsViewController", {}, Json{{"viewType", 1}, {"isFriendFollow", true}}},
      {53, "FriendsViewController", {}, Json{{"viewType", 1}, {"isFriendFollow", true}}},
      {14, "MyTopicListViewController", {}, Json{{"uuId", "80001"}, {"title", "我的话题"}}},
      {15, "ReplyMineListViewController", {}, Json{{"uuId", "80001"}, {"replyStyle", 0}, {"title", "回复我的"}}},
      {16, "MyContactsViewController", {}, Json{{"needBackButton", true}}},
      {18, "UserPrivacyViewController"},
      {20, "GroupActivityViewController"},
      {22, "ReplyMineListViewController", {}, Json{{"uuId", "80001"}, {"replyStyle", 3}, {"title", "我的回复"}}},
      {49, "UserCreatedSpecialTopicViewController", {}, Json{{"showUserName", "林晓"}, {"showUserUID", "80001"}},
       false},
      {51, "PersonalActivityViewController", {}, Json{{"uid", "80001"}}},
      {52, "ShareNoteListViewController", {}, Json{{"type", 2}, {"uid", "80001"}, {"toolbarTitle", "demo"}}},
      {54, "UserSubscribedResViewController", {}, Json{{"showUserName", "林晓"}, {"showUserUID", "80001"}}},
      {55, "WebAppViewController", {}, Json{{"title", " "}, {"toolbarType", 1}}},
      {100, "WebAppViewController", {}, Json{{"link", ConfigUtil::appDownloadUrl()}, {"toolbarType", 1}}},
      {102, "QRCodeInstructionViewController"},
      {UserCenterView::kScanHistory, "ScanHistoryViewController"},
      {UserCenterView::kStudyHistory, "", userCenterOpens<StudyHistoryWebViewController>()},
      {UserCenterView::kFeedback, "", userCenterOpens<UserFeedbackViewController>()},
      {UserCenterView::kSettings, "", userCenterOpens<SetupViewController>()},
  };
  signInDemo();
  open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // Called directly, so a code can be tested without a row in the table.
    page->userCenterAction(c.code);
    ui->advance(0.6);
    ASSERT_NE(top(), page.get()) << "something opened";
    if (c.own) {
      EXPECT_TRUE(c.own(top()));
    } else {
      EXPECT_EQ(topName(), c.screen);
      // Compares just the listed keys, so further arguments do not matter. A listed key that is
      // absent reads as null and fails.
      for (const auto& [key, value] : c.arguments.items()) EXPECT_EQ(topArguments().value(key, Json()), value) << key;
    }
    EXPECT_EQ(top()->hidesBottomBarWhenPushed(), c.hidesTabBar);
    backToPage();
  }
  // The subscriber count is an ordinary row with code 50, yet it opens nothing, as the loop below
  // checks. The same goes for 56, the switch row, which is turned and not opened.
  EXPECT_EQ(page->userCenterView()->rowWithId(UserCenterView::kTopicSubscribers)->fuctionId, 50);
  for (int32_t nothing : {50, 56, 7, 999}) {
    page->userCenterAction(nothing);
    ui->advance(0.3);
    EXPECT_EQ(top(), page.get()) << nothing << " opens nothing";
  }
  // The learning record's address on the library's web site.
  page->userCenterAction(UserCenterView::kStudyHistory);
  ui->advance(0.6);
  auto* record = dynamic_cast<StudyHistoryWebViewController*>(top());
  ASSERT_NE(record, nullptr);
  // rfind with position 0 can match at the very start alone, so a result of 0 means that the
  // address begins with this text. The product id behind it is left open.
  EXPECT_EQ(record->RemoteUrl().rfind("http://127.0.0.1:" + std::to_string(service.port()) + "/other/process?productId=", 0),
            0u);
}

// Gate A for codes that need a user, gate N for those that need the network, gate L
// for the actions resumed after a login.
TEST_F(UserCenterViewControllerTest, TheGatesStopActionsAndALoginResumesThem) {
  signIn([](User_Infor& user) {
    user.loginStatus = 1;  // a login runs
  });
  open();
  // The same row asks for the login at once when no login runs. While one does, the page shows a
  // hint and stays where it is.
  page->userCenterAction(UserCenterView::kPrivacy);
  ui->advance(0.2);
  EXPECT_EQ(page->hintBox().message(), UserCenterViewController::kLoggingInText);
  EXPECT_EQ(page->hintBox().alpha(), 1);
  EXPECT_EQ(top(), page.get());
  // Waits until the first hint has gone, so the network hint below cannot be confused with what is
  // left of it.
  ASSERT_TRUE(awaitHintGone()) << "the hint goes after two seconds";

  signInDemo();
  // A reach of 0 means no network. The override holds until it is set again, so it is put back to
  // 1 before the borrowing links are asked for.
  AppState::shared().setInternetReach([] { return 0; });
  for (int32_t code : {int32_t{UserCenterView::kPassword}, int32_t{UserCenterView::kBorrowInfo},
                       int32_t{UserCenterView::kStudyHistory}, int32_t{UserCenterView::kScanHistory}}) {
    SCOPED_TRACE(code);
    page->userCenterAction(code);
    ui->advance(0.2);
    EXPECT_EQ(page->hintBox().message(), UserCenterViewController::kNetworkText);
    EXPECT_EQ(top(), page.get());
  }
  // The gate comes before the request: the password action was stopped without asking the service
  // about the account name.
  EXPECT_EQ(service.requestCount("/api/boolean-modified"), 0u);
  AppState::shared().setInternetReach([] { return 1; });

  // A guest taps "借阅信息": the alert, "取消" forgets it.
  signIn([](User_Infor& user) {
    user.bLogin = false;
    user.userTypeCode = 0;
  });
  service.onJson("/api/opac/showOpacLink.jspx",
                 Json{{"result", 1},
                      {"opacUrl", Json::array({{{"showName", "总馆借阅"}, {"opaclendurl", "http://opac.test/a"}},
                                               {{"showName", "东区借阅"}, {"opaclendurl", "http://opac.test/b"}}})}});
  page->showBorrowInfo();
  ASSERT_TRUE(awaitAlert());
  EXPECT_EQ(alertText(), UserCenterViewController::kNeedLoginText);
  EXPECT_EQ(UIAlertView::visibleAlert()->tag(), UserCenterViewController::kNeedLoginAlertTag);
  // The wish is kept in the pending type while the alert is up. Button 0 sets it back to 0, so a
  // later login resumes nothing.
  EXPECT_EQ(page->pendingActionType(), UserCenterViewController::kBorrowInfoAction);
  UIPanelDriver::answerPanel(0);
  ui->advance(0.5);
  EXPECT_EQ(page->pendingActionType(), 0);

  // "确定" asks for the login; the login resumes the borrowing links.
  posted.clear();
  page->showBorrowInfo();
  ASSERT_TRUE(awaitAlert());
  UIPanelDriver::answerPanel(1);
  ui->advance(0.5);
  EXPECT_EQ(posted, (std::vector<std::string>{AccountNotifications::kToPresentUserLoginComponent}));
  // Confirming posts the wish for a login and no more; the links are not requested until the user
  // is known.
  EXPECT_EQ(service.requestCount("/api/opac/showOpacLink.jspx"), 0u);
  signInDemo();
  // signInDemo changes the user, and this notification is what makes the page look at its pending
  // action again. The user therefore has to be in place before it is posted.
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  ASSERT_TRUE(await([&] { return dynamic_cast<BorrowInforViewController*>(top()) != nullptr; }));
  EXPECT_EQ(dynamic_cast<BorrowInforViewController*>(top())->urls().size(), 2u);
  // The position found equals the length of the path, so newSign is the first query parameter and
  // follows the path directly.
  EXPECT_EQ(service.lastRequest("/api/opac/showOpacLink.jspx").target.find("?newSign"),
            std::string("/api/opac/showOpacLink.jspx").size());

  // While a login of a registered user runs, gate L only hints.
  backToPage();
  signIn([](User_Infor& user) {
    user.bLogin = false;
    user.userTypeCode = 0;
    user.loginStatus = 1;
  });
  // A running login must neither raise the alert nor open the screen, and its hint is worded
  // differently from the one at the first gate.
  page->showStudyHistory();
  ui->advance(0.2);
  EXPECT_EQ(page->hintBox().message(), UserCenterViewController::kLoggingInWaitText);
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);
}

TEST_F(UserCenterViewControllerTest, BorrowingLinksOpenTheBrowserTheListOrTheEmptyAlert) {
  const Json one = Json::array({{{"showName", "我的借阅"}, {"opaclendurl", "http://opac.test/lend"}}});
  Json three = Json::array();
  // The three entries share a link and differ by name, as the list is compared as a whole and no
  // link is opened.
  for (const char* name : {"总馆", "东区", "医学"}) three.push_back({{"showName", name}, {"opaclendurl", "http://opac.test/x"}});
  struct Case {
    const char* name;
    std::string body;
    int status;
    std::string opened;  // "" for the alert
  };
  // One link opens the browser directly and several open the list. Everything else ends in the
  // same alert, including a usable body sent with status 500. The result has to be the number 1:
  // the text "1" is refused here, although the password check accepts it.
  const std::vector<Case> cases{
      {"one", jsonCompact(Json{{"result", 1}, {"opacUrl", one}}), 200, "VCMyWebBrowser"},
      {"three", jsonCompact(Json{{"result", 1}, {"opacUrl", three}}), 200, "list"},
      {"none", R"({"result":1,"opacUrl":[]})", 200, ""},
      {"not a list", R"({"result":1,"opacUrl":{"showName":"x"}})", 200, ""},
      {"refused", jsonCompact(Json{{"result", 0}, {"opacUrl", one}}), 200, ""},
      {"result as text", jsonCompact(Json{{"result", "1"}, {"opacUrl", one}}), 200, ""},
      {"no JSON", "<html>busy</html>", 200, ""},
      {"empty", "", 200, ""},
      {"server error", jsonCompact(Json{{"result", 1}, {"opacUrl", one}}), 500, ""},
  };
  signInDemo();
  open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    service.onText("/api/opac/showOpacLink.jspx", c.body, c.status);
    // The counter runs on through all cases, so the check compares with its value before the call
    // and expects exactly one more.
    const size_t before = service.requestCount("/api/opac/showOpacLink.jspx");
    page->showBorrowInfo();
    // Read before the clock runs, so the loading hint has to be up when the call returns.
    EXPECT_EQ(page->hintBox().message(), UserCenterViewController::kLoadingText);
    // Either outcome ends the wait, so a wrong one shows up in the checks below and not as a
    // timeout.
    ASSERT_TRUE(await([&] { return top() != page.get() || UIAlertView::visibleAlert() != nullptr; }));
    ui->advance(0.5);
    EXPECT_EQ(service.requestCount("/api/opac/showOpacLink.jspx"), before + 1);
    EXPECT_EQ(page->hintBox().alpha(), 0) << "the hint closes";
    if (c.opened.empty()) {
      EXPECT_EQ(alertText(), UserCenterViewController::kEmptyContentText);
      EXPECT_EQ(top(), page.get());
    } else if (c.opened == "list") {
      auto* list = dynamic_cast<BorrowInforViewController*>(top());
      ASSERT_NE(list, nullptr);
      // The whole list is compared, so the order and each name have to arrive unchanged.
      EXPECT_EQ(list->urls(), three);
    } else {
      EXPECT_EQ(topName(), c.opened);
      // Compares the arguments in full, so an additional one would fail here.
      EXPECT_EQ(topArguments(), (Json{{"link", "http://opac.test/lend"}, {"quoteType", 2}, {"title", "我的借阅"}}));
    }
    backToPage();
  }
}

TEST_F(UserCenterViewControllerTest, TheAccountNameCheckDecidesThePasswordScreen) {
  // The expected checksum is computed with the same salt that the page uses, so salt and test
  // cannot drift apart.
  const std::string salt = LoginSecrets::passwordCheckSalt();
  ASSERT_EQ(salt.size(), 11u);
  struct Case {
    const char* name;
    std::string body;
    int status;
    int eventType;      // the password screen's mode, or 0 for the alert
    std::string alert;
  };
  // The first number is the HTTP status and the second the screen's mode, so 200, 200 in the first
  // case are two different things. Result 0 opens mode 200 and result 1 mode 300, as a number or
  // as text. Result 2 shows the server's own text if there is one, and the remaining cases fall
  // back to the network text.
  const std::vector<Case> cases{
      {"no password yet", R"({"result":0})", 200, 200, ""},
      {"a password", R"({"result":1})", 200, 300, ""},
      {"a password, as text", R"({"result":"1"})", 200, 300, ""},
      {"another name", R"({"result":2,"mes":"只能修改自己的密码"})", 200, 0, "只能修改自己的密码"},
      {"refused without a text", R"({"result":2})", 200, 0, UserCenterViewController::kNetworkText},
      {"unknown result", R"({"result":3})", 200, 0, UserCenterViewController::kNetworkText},
      {"no result", R"({"mes":"x"})", 200, 0, UserCenterViewController::kNetworkText},
      {"cut short", "{", 200, 0, UserCenterViewController::kNetworkText},
      {"server error", R"({"result":1})", 500, 0, UserCenterViewController::kNetworkText},
  };
  signIn([](User_Infor& user) {
    user.uuid = "80001";
    // The space and the ampersand are there on purpose: sent unencoded, the ampersand would end
    // the value after "li ming".
    user.name = "li ming&co";
  });
  open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    service.onText("/api/boolean-modified", c.body, c.status);
    tapRow(UserCenterView::kPassword);
    ASSERT_TRUE(await([&] { return top() != page.get() || UIAlertView::visibleAlert() != nullptr; }));
    ui->advance(0.5);
    const auto request = service.lastRequest("/api/boolean-modified");
    EXPECT_EQ(request.queryValue("name"), "li ming&co") << "the name travels encoded";
    // The checksum is taken over the plain name followed by the salt, not over the encoded form
    // that travels in the query.
    EXPECT_EQ(request.queryValue("enc"), Md5::hex(std::string("li ming&co") + salt));
    if (c.eventType != 0) {
      EXPECT_EQ(topName(), "UserPswdViewController");
      EXPECT_EQ(topArguments().value("eventType", 0), c.eventType);
    } else {
      EXPECT_EQ(alertText(), c.alert);
      EXPECT_EQ(top(), page.get());
    }
    backToPage();
  }
  // Checks the form of the last value sent: 16 bytes of MD5 written as 32 digits.
  const std::string enc = service.lastRequest("/api/boolean-modified").queryValue("enc");
  EXPECT_EQ(enc.size(), 32u);
  EXPECT_EQ(enc.find_first_not_of("0123456789abcdef"), std::string::npos) << "lower-case hexadecimal";
}

TEST_F(UserCenterViewControllerTest, ClearingTwiceRunsOnceAndTheFigureIsMeasuredAgain) {
  // A cache folder with one file of 3000 bytes, which the page has to show as 3000 / 1024 = 2.93KB
  // and later remove together with the folder.
  const std::filesystem::path cache = std::filesystem::path(BookFileManager::privateFolder()) / "onlinecache_7";
  std::filesystem::create_directories(cache);
  { std::ofstream(cache / "page.bin") << std::string(3000, 'x'); }
  signInDemo();
  open();
  // The measuring waits for the row to appear, so the row is scrolled into view before the figure
  // is awaited.
  view().tableView().scrollToRowAtIndexPath(*view().indexPathOfRow(UserCenterView::kClearCache),
                                            UITableViewScrollPositionMiddle, false);
  ASSERT_TRUE(await([&] { return view().cacheSizeKnown(); })) << "measured once the row shows";
  EXPECT_EQ(view().cacheSize(), "2.93KB");
  // Looked at before the clearing's work begins (0.3 s after the tap): a fast build
  // clears a small cache within the clock's usual run after a tap.
  tapRow(UserCenterView::kClearCache, 0.1);
  EXPECT_TRUE(page->isClearCache());
  EXPECT_EQ(page->clearBox().message(), UserCenterViewController::kClearingText);
  // A second call while the first is still at work must be ignored, so the count of started
  // clearings stays at 1.
  page->clearAppDataCache();
  EXPECT_EQ(page->clearingsStarted(), 1);
  ASSERT_TRUE(await([&] { return !page->isClearCache(); }));
  EXPECT_EQ(page->clearBox().message(), UserCenterViewController::kClearedText);
  EXPECT_FALSE(std::filesystem::exists(cache));
  // Clearing makes the old figure invalid, so the new one is awaited and not read at once. An
  // empty cache gives the short form 0KB.
  ASSERT_TRUE(await([&] { return view().cacheSizeKnown(); }));
  EXPECT_EQ(view().cacheSize(), "0KB");
  ASSERT_TRUE(await([&] { return page->clearBox().alpha() == 0; })) << "the box closes";

  // While the figure is measured the row takes no tap.
  view().refreshFuntionCellIndicator();
  // The refresh makes the figure unknown again. The row is selected directly, with no clock run in
  // between that could finish the measuring, and the count of 1 from before shows that nothing was
  // started.
  page->userCenterView()->didSelectRowAtIndexPath(view().tableView(), *view().indexPathOfRow(UserCenterView::kClearCache));
  EXPECT_EQ(page->clearingsStarted(), 1);
}

TEST_F(UserCenterViewControllerTest, ThePetalBadgeWithoutCountersHints) {
  signInDemo();
  open();
  // Without counters there is nothing to show in a popup, so the page answers with a hint.
  page->userCenterPetalTapEventWithPetalInfo(nullptr);
  EXPECT_EQ(page->hintBox().message(), UserCenterViewController::kNoPetalsText);
  EXPECT_GT(page->hintBox().frame().size.height, 60) << "a long text makes the box taller";
  auto zero = std::make_shared<PetalInfo>();
  // Stars alone do not count as content: with three stars and the other counters at zero, the
  // popup stays away and the tag remains 0.
  zero->starCount = 3;
  page->userCenterPetalTapEventWithPetalInfo(zero);
  EXPECT_EQ(page->prViewTag(), 0) << "no popup for counters all zero";
  auto some = std::make_shared<PetalInfo>();
  // One counter above zero is enough for the popup.
  some->visitCount = 4;
  page->userCenterPetalTapEventWithPetalInfo(some);
  // The exact tag is left open and just its range is checked, from 100000 to 1099998.
  EXPECT_GE(page->prViewTag(), 100000);
  EXPECT_LE(page->prViewTag(), 100000 + 999998);
  // The page writes the signed-in user's id into the object it was given, so the caller's counters
  // are changed by the call.
  EXPECT_EQ(some->uid, "80001");
  ui->advance(0.6);
  EXPECT_FALSE(ui->findViewsByTag(page->prViewTag()).empty()) << "the popup carries the tag";
}

}  // namespace user_center_test
