/*
 * Runs the invite-code panel against a fake service: it loads its list, and a tap or a deletion
 * sends a further request whose answer decides what happens next. The result is read from the
 * host's record of dismissals and pushed screens, the panel's message and marked row, the user in
 * AppState and the stored user. A row exists only once the list has arrived, so a test calls
 * showPanel before it chooses or deletes. Host, broadcasts and request counts live on within a
 * test, so loops reset them or compare with an earlier count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/account/data/AccountStore.h"
#include "app/account/data/InviteCodeVerifier.h"
#include "app/account/data/UserAuthorityActions.h"
#include "app/foundation/state/marrowLitSqlite.h"
#include "app/subscriptions/screens/InviteCodeHistoryView.h"
#include "tests/app/account/screens/AccountScreenFixture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// The host screen's side of the panel: what the panel asked it to do.
struct PanelHost : InviteCodeHistoryViewDelegate {
  int dismissals = 0;
  std::vector<std::string> pushed;
  // Removes the panel as well as counting, so a test can tell from its superview whether it was
  // closed.
  void dismissCodeHistoryView(InviteCodeHistoryView& view, bool animated) override {
    EXPECT_TRUE(animated);
    ++dismissals;
    view.removeFromSuperview();
  }
  void triggerPushEventInInviteCodeHistoryViewWithViewController(const std::shared_ptr<UIViewController>& screen,
                                                                 bool) override {
    // Keeps the registry name instead of the screen, so the record does not hold the screen alive.
    // A null screen is recorded as "", which differs from no push at all.
    pushed.push_back(screen ? ScreenMakers::nameOf(*screen) : "");
  }
};

// Makes a list reply in which row number and code number agree: row 0 is the active unit and row 1
// the one that may be deleted. codes(3) gives C0, C1 and C2 with canDel 0, 1, 0.
Json codes(int count) {
  Json list = Json::array();
  for (int i = 0; i < count; ++i) {
    list.push_back(Json{{"displayname", "单位" + std::to_string(i)},
                        {"dwcode", "C" + std::to_string(i)},
                        {"canDel", i == 1 ? 1 : 0},
                        {"isActive", i == 0 ? 1 : 0}});
  }
  return Json{{"result", 1}, {"data", {{"list", list}}}};
}

class InviteCodeHistoryViewTest : public AccountScreenFixture {
 protected:
  void SetUp() override {
    AccountScreenFixture::SetUp();
    // The code matches row 0 of codes(), so the signed-in user and the list name the same unit in
    // use.
    signIn([](User_Infor& user) {
      user.uuid = "80001";
      user.inviteCode = "C0";
    });
    // The user is stored too, since an accepted switch is checked both in memory and in the table.
    // The table has to exist before the save.
    marrowLitSqlite store;
    store.createTable_User();
    store.saveInforOfUser(*AppState::shared().userInfor());
  }
  void TearDown() override {
    // The panel is still null if a test stopped before showing one.
    if (panel) panel->removeFromSuperview();
    panel.reset();
    AccountScreenFixture::TearDown();
  }

  // Places the panel under a 64-point title bar, as the home tab does, and waits
  // for its list.
  void showPanel(const Json& list, CGFloat height = 504) {
    // The reply is set before the panel exists, so the panel's own request finds it. The count is
    // taken beforehand because an earlier panel in the same test may have asked already;
    // isNetWorking then tells that the answer was handled, not just requested.
    service.onJson(InviteCodeHistoryView::kListPath, list);
    const size_t before = service.requestCount(InviteCodeHistoryView::kListPath);
    panel = std::make_shared<InviteCodeHistoryView>(CGRectMake(0, 64, 320, height));
    panel->setDelegate(host);
    root->view()->addSubview(panel);
    ASSERT_TRUE(await([&] {
      return service.requestCount(InviteCodeHistoryView::kListPath) > before && !panel->isNetWorking();
    }));
    ui->advance(0.3);
  }
  UITableViewCell* row(int64_t index) {
    return panel->listTableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(index, 0));
  }
  // Chooses a row and waits until the panel has handled the verification's answer.
  void choose(int64_t index) {
    ASSERT_NE(row(index), nullptr);
    ui->tap(*row(index));
    // The wait ends on a dismissal, a pushed screen or a message other than the verifying one. A
    // host record left from an earlier round would end it at once, so loops put in a fresh
    // PanelHost first.
    ASSERT_TRUE(await([&] {
      return host->dismissals > 0 || !host->pushed.empty() ||
             panel->lastMessage() != InviteCodeHistoryView::kVerifyingText;
    }));
    ui->advance(0.1);
  }

  // Tests reset it by assigning through the pointer, so a panel's delegate remains the same
  // object.
  std::shared_ptr<PanelHost> host = std::make_shared<PanelHost>();
  std::shared_ptr<InviteCodeHistoryView> panel;
};

TEST_F(InviteCodeHistoryViewTest, TheListMarksTheUnitInUseAndItsRowOnlyCloses) {
  showPanel(codes(12), 400);
  EXPECT_EQ(service.lastRequest(InviteCodeHistoryView::kListPath).queryValue("uid"), "80001");
  ASSERT_EQ(panel->arrListdata().size(), 12u);
  EXPECT_EQ(panel->listTableView().frame().size.height, 400) << "12 × 44 is more than the panel: the table scrolls";
  EXPECT_EQ(panel->listTableView().contentSize().height, 528);
  EXPECT_EQ(row(0)->accessoryType(), UITableViewCellAccessoryCheckmark);
  EXPECT_EQ(row(1)->accessoryType(), UITableViewCellAccessoryNone);
  ui->screenshot(screenshotPath("subscriptions-code-panel.png"));

  // The row of the unit in use closes the panel without asking anything.
  ui->tap(*row(0));
  ui->advance(0.1);
  EXPECT_EQ(host->dismissals, 1);
  EXPECT_EQ(service.requestCount(InviteCodeVerifier::kPath), 0u);

  // An empty list leaves no table; a tap anywhere closes; a refusal keeps the old list.
  showPanel(Json{{"result", 1}, {"data", {{"list", Json::array()}}}});
  EXPECT_EQ(panel->listTableView().frame().size.height, 0);
  // The point lies 36 points into the panel, which starts at 64. The table has no height, so the
  // tap meets the panel itself.
  ui->tap(CGPointMake(160, 100));
  EXPECT_EQ(host->dismissals, 2);
  // The reply's own errorMsg is shown when there is one, otherwise the fixed text.
  for (const auto& [reply, text] : std::vector<std::pair<Json, std::string>>{
           {Json{{"result", 0}, {"errorMsg", "请先登录"}}, "请先登录"},
           {Json{{"result", 0}}, InviteCodeHistoryView::kReadFailedText}}) {
    showPanel(reply);
    EXPECT_EQ(panel->lastMessage(), text);
  }
}

TEST_F(InviteCodeHistoryViewTest, OnlyRemovableCodesGoAndARefusalKeepsTheRow) {
  showPanel(codes(3));
  // Row 2 cannot be deleted, yet pressing it starts editing: the mode belongs to the whole table,
  // and canEditRowAtIndexPath then decides row by row.
  ui->longPress(*row(2));
  ui->advance(0.5);
  ASSERT_TRUE(panel->listTableView().isEditing()) << "a long press starts editing";
  EXPECT_FALSE(panel->canEditRowAtIndexPath(panel->listTableView(), NSIndexPath::indexPathForRow(0, 0)));
  EXPECT_FALSE(panel->canEditRowAtIndexPath(panel->listTableView(), NSIndexPath::indexPathForRow(2, 0)));
  EXPECT_TRUE(panel->canEditRowAtIndexPath(panel->listTableView(), NSIndexPath::indexPathForRow(1, 0)));
  ui->screenshot(screenshotPath("subscriptions-code-panel-editing.png"));

  struct Case {
    Json reply;
    int status;
    std::string text;
  };
  // A refusal without text and a 500 give the same fixed message; only a text from the service
  // replaces it.
  for (const auto& c : std::vector<Case>{{Json{{"result", 0}}, 200, InviteCodeHistoryView::kNetworkErrorText},
                                         {Json{{"result", 0}, {"errorMsg", "该邀请码不能删除"}}, 200, "该邀请码不能删除"},
                                         {Json::object(), 500, InviteCodeHistoryView::kNetworkErrorText}}) {
    service.onJson(InviteCodeHistoryView::kQuitPath, c.reply, c.status);
    const size_t before = service.requestCount(InviteCodeHistoryView::kQuitPath);
    panel->commitEditingStyle(panel->listTableView(), UITableViewCellEditingStyleDelete, NSIndexPath::indexPathForRow(1, 0));
    // Seeing the working text here also shows that the previous round's message is gone, so the
    // wait below cannot be met by an old one.
    EXPECT_EQ(panel->lastMessage(), InviteCodeHistoryView::kWorkingText);
    ASSERT_TRUE(await([&] { return panel->lastMessage() == c.text; })) << c.text;
    EXPECT_EQ(service.lastRequest(InviteCodeHistoryView::kQuitPath).queryValue("invitecode"), "C1");
    EXPECT_EQ(service.requestCount(InviteCodeHistoryView::kQuitPath), before + 1);
    EXPECT_EQ(panel->arrListdata().size(), 3u) << "the row stays";
    EXPECT_TRUE(panel->listTableView().isEditing());
  }

  // Accepted: only the shown list changes, editing ends, nobody is told.
  posted.clear();
  service.onJson(InviteCodeHistoryView::kQuitPath, Json{{"result", 1}});
  panel->commitEditingStyle(panel->listTableView(), UITableViewCellEditingStyleDelete, NSIndexPath::indexPathForRow(1, 0));
  ASSERT_TRUE(await([&] { return panel->arrListdata().size() == 2u; }));
  ui->advance(0.3);  // the table shrinks to its rows
  // With C1 removed, C2 moves up from index 2 to 1. The mark stays at 0 because the removed row
  // was below it.
  EXPECT_EQ(panel->arrListdata()[1].dwcode, "C2");
  EXPECT_FALSE(panel->listTableView().isEditing());
  EXPECT_EQ(panel->selectedRow(), std::optional<int64_t>(0));
  EXPECT_EQ(AppState::shared().userInfor()->inviteCode, "C0");
  EXPECT_TRUE(posted.empty());

  // A tap on a row while editing only leaves edit mode.
  ui->longPress(*row(1));
  ui->advance(0.5);
  ASSERT_TRUE(panel->listTableView().isEditing());
  ui->tap(*row(1));
  ui->advance(0.5);
  EXPECT_FALSE(panel->listTableView().isEditing());
  EXPECT_EQ(service.requestCount(InviteCodeVerifier::kPath), 0u);
}

// Every answer of the verification, for the second row of the list (code "C1").
TEST_F(InviteCodeHistoryViewTest, TheSwitchFollowsTheVerificationsAnswer) {
  struct Case {
    const char* name;
    std::string body;
    int status;
    std::string text;                 // the hint or alert up afterwards
    std::vector<std::string> posted;  // the account broadcasts
    std::string pushed;               // the screen handed to the host
    bool closes;
    bool markMoves;
  };
  const std::vector<std::string> changed{"UserDidChanged"};
  // The first two answers are accepted, the others leave C0 in use. With errorCode -2 the kind of
  // msg decides: an object leads to the verification screen, a plain text to no screen and no
  // message. A 502 and a 200 with an unreadable body have different texts.
  const std::vector<Case> cases{
      {"accepted", R"({"result":1})", 200, "", changed, "", true, true},
      {"new code information", R"({"result":2,"data":{"homeType":1}})", 200, "", changed, "", true, true},
      {"one more field", R"({"result":4,"data":{"des":"补充学号","field":"学号"}})", 200, "", {}, "UserInfoInputViewController",
       false, false},
      {"account problem", R"({"result":0,"errorCode":-4})", 200, InviteCodeHistoryView::kAccountInfoText, {}, "", false,
       false},
      {"binding needed", R"({"result":0,"errorCode":-2,"msg":{"dwcode":"C1"}})", 200, "", {},
       "AccountVerificationViewController", false, false},
      {"binding text only", R"({"result":0,"errorCode":-2,"msg":"x"})", 200, "", {}, "", false, false},
      {"other result", R"({"result":5})", 200, InviteCodeHistoryView::kVerifyFailedText, {}, "", false, false},
      {"refused with text", R"({"result":0,"errorMsg":"邀请码已过期"})", 200, "邀请码已过期", {}, "", false, false},
      {"no server", "", 502, InviteCodeHistoryView::kNoServerText, {}, "", false, false},
      {"not JSON", "<html>", 200, InviteCodeHistoryView::kUnreadableText, {}, "", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    signIn([](User_Infor& user) {
      user.uuid = "80001";
      user.inviteCode = "C0";
    });
    AccountStore::storeUser(*AppState::shared().userInfor());
    // Changed in memory only: the stored user shows whether the switch rewrote it.
    AppState::shared().updateUserInfor([](User_Infor& user) { user.realName = "李新"; });
    *host = PanelHost();
    closeAlerts();
    FakeService::Answer answer;
    answer.status = c.status;
    answer.body = c.body;
    // The type says JSON even for "<html>", so that case depends on the body failing to parse.
    answer.contentType = "application/json";
    service.on(InviteCodeVerifier::kPath, answer);
    showPanel(codes(3));
    // Cleared after sign-in and loading, so that the comparison covers the broadcasts of the
    // choice alone.
    posted.clear();
    choose(1);
    EXPECT_EQ(service.lastRequest(InviteCodeVerifier::kPath).queryValue("invitecode"), "C1");
    EXPECT_FALSE(service.lastRequest(InviteCodeVerifier::kPath).queryValue("version").empty());
    EXPECT_EQ(panel->lastMessage(), c.text);
    // The account problem is the one case shown as an alert. Wrapping the literal in std::string
    // compares the characters; two char pointers would compare addresses.
    EXPECT_EQ(alertText(), c.name == std::string("account problem") ? c.text : "");
    EXPECT_EQ(posted, c.posted);
    EXPECT_EQ(host->pushed, c.pushed.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.pushed});
    EXPECT_EQ(host->dismissals, c.closes ? 1 : 0);
    EXPECT_EQ(panel->selectedRow(), std::optional<int64_t>(c.markMoves ? 1 : 0)) << "the mark moves on success only";
    // A moved mark does not imply a new code in memory. For {"result":1} the code becomes C1; for
    // {"result":2} the mark moves to row 1 and dictCodeInfo is replaced, but inviteCode stays C0.
    EXPECT_EQ(AppState::shared().userInfor()->inviteCode, c.markMoves && c.body.find("\"result\":1") != std::string::npos
                                                              ? "C1"
                                                              : "C0");
    marrowLitSqlite store;
    // The rows are loaded by this call and fetched by the next. Checking the count first keeps
    // front() off an empty list.
    ASSERT_TRUE(store.EnumInforOfUser());
    const auto rows = store.arrayDataOf<User_Infor>();
    ASSERT_EQ(rows.size(), 1u) << "one stored user";
    EXPECT_EQ(rows.front()->realName, c.markMoves ? "李新" : "") << "an accepted switch rewrites the stored user";
    if (c.name == std::string("new code information")) {
      EXPECT_EQ(AppState::shared().userInfor()->dictCodeInfo, Json({{"homeType", 1}}));
      EXPECT_EQ(rows.front()->dictCodeInfo, Json({{"homeType", 1}}));
    }
    // An accepted switch has already had the host remove the panel. In the other rounds it must go
    // here, so the next round does not start with two panels on the root view.
    if (panel->superview()) panel->removeFromSuperview();
  }
}

TEST_F(InviteCodeHistoryViewTest, AnAccountThatMustLogInAgainEndsLoggedInOrLoggedOut) {
  // A guest or a user whose last login failed with 601 is not logged in again.
  service.onJson(InviteCodeVerifier::kPath, Json{{"result", 3}});
  for (const auto& change : std::vector<std::function<void(User_Infor&)>>{
           [](User_Infor& u) { u.name = User_Infor::kGuestName; },
           [](User_Infor& u) { u.errorCode = 601; }}) {
    signIn(change);
    *host = PanelHost();
    showPanel(codes(2));
    posted.clear();
    choose(1);
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(host->dismissals, 0) << "the list stays open";
    EXPECT_EQ(panel->selectedRow(), std::optional<int64_t>(0));
    // The absence of a login request separates this from the case below, where the same answer,
    // result 3, does lead to a login attempt.
    EXPECT_EQ(service.requestCount(UserAuthorityActions::kUserLoginPath), 0u);
    panel->removeFromSuperview();
  }

  // A failed re-login logs out; every account screen hears of it and the list closes.
  signIn(nullptr);
  service.onJson(UserAuthorityActions::kUserLoginPath, Json{{"result", 0}}, 500);
  *host = PanelHost();
  showPanel(codes(2));
  posted.clear();
  // Tapped directly because choose() would return at the first message other than the verifying
  // one, while the end awaited here is the dismissal.
  ui->tap(*row(1));
  ASSERT_TRUE(await([&] { return host->dismissals == 1; }));
  EXPECT_EQ(service.requestCount(UserAuthorityActions::kUserLoginPath), 1u);
  EXPECT_EQ(panel->lastMessage(), InviteCodeHistoryView::kLoginFailedText);
  EXPECT_EQ(posted, std::vector<std::string>{"UserDidChanged"});
  EXPECT_EQ(AppState::shared().userInfor()->name, User_Infor::kGuestName);
  // The logout does not move the mark: the chosen row 1 was not accepted.
  EXPECT_EQ(panel->selectedRow(), std::optional<int64_t>(0));
}

TEST_F(InviteCodeHistoryViewTest, AnInvalidAccountIsLoggedOutAndTheAppIsTold) {
  service.onJson(InviteCodeVerifier::kPath, Json{{"result", 0}, {"errorCode", -3}});
  showPanel(codes(2));
  posted.clear();
  // This logout leaves the panel up, unlike the failed login above, so choose() returns on the
  // changed message rather than on a dismissal.
  choose(1);
  EXPECT_EQ(panel->lastMessage(), InviteCodeHistoryView::kAccountLoggedOutText);
  EXPECT_EQ(AppState::shared().userInfor()->name, User_Infor::kGuestName);
  // The stored user is gone too, so the guest in memory is not contradicted by an old row.
  EXPECT_EQ(storedRows(marrowLitSqlite::kUserTable), 0);
  EXPECT_EQ(posted, std::vector<std::string>{"UserDidChanged"}) << "the logout is announced";
  EXPECT_EQ(host->dismissals, 0) << "the former account's list stays open";
  EXPECT_EQ(panel->arrListdata().size(), 2u);
}

}  // namespace
