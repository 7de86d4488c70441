/*
 * Checks adding, removing and inviting friends, and the screen that sends a validation message,
 * against a fake service whose answers each test sets. FriendActions sends the request and reports
 * the outcome to its host; ActionsHostScreen is that host, which records the calls, changes the
 * person's mark and opens the validation screen when asked to. Answers arrive through the main
 * loop, so tests wait for a busy flag, a hint or a request count before checking. The length limit
 * of the message is tested both on its static functions and in the live text field.
 */
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/AppState.h"
#include "app/friends/screens/FriendActions.h"
#include "app/friends/screens/SendCheckMessageViewController.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMCopyableLabel.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace friend_actions_test {

std::shared_ptr<PersonInfo> friendActionsPerson(const std::string& uid, int64_t attentioned = 0) {
  auto person = std::make_shared<PersonInfo>();
  person->uid = uid;
  person->name = "人" + uid;
  person->mphone = "1390000" + uid;
  person->email = uid + "@client.test";
  person->attentioned = attentioned;
  return person;
}

// A person list as the friend actions see it: it records what it is told.
class ActionsHostScreen : public UIViewController, public FriendActionsHost {
 public:
  // The hints are built on the view and so do not exist before it is loaded. Until then
  // friendActionHints and hint would dereference null.
  void viewDidLoad() override {
    hints = std::make_unique<PersonListViews>(*view(), 64);
    hints->createMessageView();
  }
  PersonListViews& friendActionHints() override { return *hints; }
  // Changes the caller's own record, not a copy. That is what makes a second didAddOrCancelFriend
  // with the same person ask about removal and not add again.
  void addUserFriendSucced(const std::shared_ptr<PersonInfo>& person) override {
    person->attentioned = 1;
    added.push_back(person->uid);
  }
  void cancelUserFriendSucced(const std::shared_ptr<PersonInfo>& person) override {
    person->attentioned = 0;
    removed.push_back(person->uid);
  }
  // Opens the real screen besides recording the uid, so tests can look at the top of the stack to
  // see where an answer led.
  void needCheckInfo(const std::string& friendUid) override {
    checked.push_back(friendUid);
    FriendActions::pushValidationScreen(*this, friendUid);
  }
  std::string hint() const { return hints->messageView() ? hints->messageView()->message() : ""; }

  std::unique_ptr<PersonListViews> hints;
  std::vector<std::string> added, removed, checked;
};

// The actions and the validation screen against a fake contacts service, as the
// user 80001 "林晓".
class FriendActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto user = std::make_shared<User_Infor>();
    user->uuid = "80001";
    user->realName = "林晓";
    AppState::shared().setUserInfor(user);
    host = std::make_shared<ActionsHostScreen>();
    nav = std::make_shared<UINavigationController>();
    nav->pushViewController(host, false);
    ui.window().setRootViewController(nav);
    ui.advance(0.1);
    // Made last, after the window has shown the host, because the host's hints appear with its
    // view.
    actions = FriendActions::create(host);
  }
  void TearDown() override {
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    RunLoop::main().reset();
    AppState::shared().setUserInfor(std::make_shared<User_Infor>());
  }
  // The flag is up from the tap until the answer has been handled. If nothing was started it is
  // already down and this returns true at once, so a test that needs proof of a request has to
  // check for that separately.
  bool waitForActions() {
    return RunLoop::main().runUntil([&] { return !actions->isAddorCancelFriend(); }, 20);
  }
  SendCheckMessageViewController* validationScreen() {
    return dynamic_cast<SendCheckMessageViewController*>(nav->topViewController());
  }
  // Returns an owning pointer, so the screen can still be examined after it has left the stack.
  // The result is null if the last screen is of another kind.
  std::shared_ptr<SendCheckMessageViewController> openValidation(const std::string& uid, const std::string& puid = "") {
    FriendActions::pushValidationScreen(*host, uid, puid);
    ui.advance(0.5);
    return std::dynamic_pointer_cast<SendCheckMessageViewController>(nav->viewControllers().back());
  }

  FakeService service;
  // Built from the address of the fake service, so service has to stay declared above it: members
  // are initialized in declaration order.
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl()), {"images"}};
  UIDriver ui;
  std::shared_ptr<ActionsHostScreen> host;
  std::shared_ptr<UINavigationController> nav;
  std::shared_ptr<FriendActions> actions;
};

TEST_F(FriendActionsTest, TheAddAnswerDecidesWhatHappens) {
  struct Case {
    const char* name;
    Json answer;
    bool added;
    std::optional<std::string> validationFor;
    std::string toast;
  };
  // Result 1 adds and 2 asks for a validation message, provided the answer names a friendid; that
  // arrives as a number and is handed on as text. An unknown result stays silent even with both
  // messages present, and 0 shows the errorMsg.
  const std::vector<Case> cases = {
      {"added at once", {{"result", 1}, {"msg", "添加好友成功"}}, true, std::nullopt, "添加好友成功"},
      {"checks requests", {{"result", 2}, {"data", {{"friendid", 810005}}}}, false, "810005", ""},
      {"checks, no data", {{"result", 2}}, false, std::nullopt, ""},
      {"unknown result", {{"result", 3}, {"msg", "x"}, {"errorMsg", "y"}}, false, std::nullopt, ""},
      {"refused", {{"result", 0}, {"errorMsg", "对方已经是您的好友了"}}, false, std::nullopt, "对方已经是您的好友了"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The host serves all cases, so its records and hint are emptied first; otherwise an earlier
    // toast could pass for this case's.
    host->added.clear();
    host->checked.clear();
    host->hints->messageView()->setMessage("");
    service.onJson("/apis/friend/needValidate", c.answer);
    auto person = friendActionsPerson("810005");
    actions->didAddOrCancelFriend(person);
    // Raised within the call itself, before the loop has run. This is what makes the wait below
    // meaningful.
    EXPECT_TRUE(actions->isAddorCancelFriend());
    ASSERT_TRUE(waitForActions()) << "the button is free again";
    ui.advance(0.6);
    const auto sent = service.lastRequest("/apis/friend/needValidate");
    EXPECT_EQ(sent.queryValue("uid"), "80001");
    EXPECT_EQ(sent.queryValue("friendid"), "810005");
    EXPECT_EQ(host->added.size(), c.added ? 1u : 0u);
    EXPECT_EQ(person->attentioned, c.added ? 1 : 0);
    EXPECT_EQ(host->hint(), c.toast);
    if (c.validationFor) {
      ASSERT_NE(validationScreen(), nullptr);
      EXPECT_EQ(validationScreen()->friendid, *c.validationFor);
      EXPECT_EQ(validationScreen()->topToolBar()->title(), "验证信息");
      // The field starts with 我是 followed by the signed-in user's realName.
      EXPECT_EQ(validationScreen()->checkMsgTextView()->text(), "我是林晓");
      // The next case expects the host on top when its answer opens no screen.
      nav->popToRootViewControllerAnimated(false);
      ui.advance(0.5);
    } else {
      EXPECT_EQ(nav->topViewController(), host.get());
    }
  }
}

TEST_F(FriendActionsTest, OneRequestAtATimeAndAFriendIsAlwaysAskedAboutFirst) {
  // Holds the service's answer back until the test lets it go, which keeps the request running
  // while more taps are made. The shared future can be copied into the handler. Should the test
  // end early, destroying the promise also ends the wait.
  std::promise<void> release;
  std::shared_future<void> gate = release.get_future().share();
  service.on("/apis/friend/needValidate", [gate](const FakeService::Request&) {
    gate.wait();
    FakeService::Answer answer;
    answer.body = R"({"result":1,"msg":"添加好友成功"})";
    return answer;
  });
  auto stranger = friendActionsPerson("810006");
  actions->didAddOrCancelFriend(stranger);
  // Makes sure the first request has reached the service, so the three taps below really fall
  // within it. They cover the same person, another stranger and a friend.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return service.requestCount("/apis/friend/needValidate") == 1; }, 20));
  actions->didAddOrCancelFriend(stranger);
  actions->didAddOrCancelFriend(friendActionsPerson("810007"));
  actions->didAddOrCancelFriend(friendActionsPerson("810008", 1));
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr) << "a friend's button is ignored too while a request runs";
  release.set_value();
  ASSERT_TRUE(waitForActions());
  EXPECT_EQ(service.requestCount("/apis/friend/needValidate"), 1u) << "taps during the request send nothing";
  EXPECT_EQ(host->added, std::vector<std::string>{"810006"});

  // Now a friend: the question first, "取消" sends nothing, "确定" removes.
  service.onJson("/apis/friend/cancelUserFriend", {{"result", 1}, {"msg", "删除好友成功"}});
  // The host set this person's mark when the add succeeded, so the same call now takes the path
  // for friends.
  actions->didAddOrCancelFriend(stranger);
  UIAlertView* alert = UIAlertView::visibleAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->message(), "您确定要删除好友？");
  alert->tapButtonAtIndex(alert->cancelButtonIndex());
  ui.advance(0.5);
  EXPECT_EQ(service.requestCount("/apis/friend/cancelUserFriend"), 0u);
  EXPECT_EQ(service.requestCount("/apis/friend/needValidate"), 1u) << "a friend is never added again";
  actions->didAddOrCancelFriend(stranger);
  alert = UIAlertView::visibleAlert();
  ASSERT_NE(alert, nullptr);
  alert->tapButtonAtIndex(1);
  ui.advance(0.5);
  // Waits for the report to the host, which comes after the service's answer and not with the tap
  // on the alert.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !host->removed.empty(); }, 20));
  EXPECT_EQ(service.lastRequest("/apis/friend/cancelUserFriend").queryValue("friendid"), "810006");
  EXPECT_EQ(stranger->attentioned, 0);
  EXPECT_EQ(host->hint(), "删除好友成功");

  // A refused removal says why and keeps the friend.
  service.onJson("/apis/friend/cancelUserFriend", {{"result", 0}, {"errorMsg", "对方还不是您的好友"}});
  auto other = friendActionsPerson("810009", 1);
  actions->didAddOrCancelFriend(other);
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  UIAlertView::visibleAlert()->tapButtonAtIndex(1);
  ui.advance(0.5);
  ASSERT_TRUE(waitForActions());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return host->hint() == "对方还不是您的好友"; }, 20));
  // The mark is cleared by the host when a removal is reported, so a value of 1 shows that the
  // refusal was not reported as a success.
  EXPECT_EQ(other->attentioned, 1);
}

TEST_F(FriendActionsTest, AnInvitationAlwaysEndsItsHint) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    std::string hint;
  };
  // The last case has a failing status and an empty body, so there is no message to show and the
  // general network text takes its place.
  const std::vector<Case> cases = {
      {"sent", 200, R"({"result":1,"msg":"邀请已发送"})", "邀请已发送"},
      {"refused", 200, R"({"result":0,"errorMsg":"该用户不存在"})", "该用户不存在"},
      {"no answer", 500, "", "网络出错，请稍后再试哦！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeService::Answer answer;
    answer.status = c.status;
    answer.body = c.body;
    service.on("/apis/service/sendInviteMsg", answer);
    actions->didSendInvite(friendActionsPerson("810010"));
    // The progress hint is up before the loop runs. The wait that follows ends as soon as it is
    // replaced, and each of the three outcomes has to replace it or the hint would stay.
    EXPECT_EQ(host->hint(), "正在发送，请稍候...");
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return host->hint() != "正在发送，请稍候..."; }, 20));
    EXPECT_EQ(host->hint(), c.hint);
    const auto sent = service.lastRequest("/apis/service/sendInviteMsg");
    // This is the uid of the invited person, not of the signed-in user 80001 as in the request to
    // add a friend.
    EXPECT_EQ(sent.queryValue("uid"), "810010");
    EXPECT_EQ(sent.queryValue("phone"), "1390000810010");
    EXPECT_EQ(sent.queryValue("email"), "810010@client.test");
    ui.advance(1.5);
  }
}

// A plain TEST, because the functions under test are static and need neither a screen nor the
// service.
TEST(FriendValidationCapTest, TypingAndPastingStopAt25UnitsWhileComposingNeverDoes) {
  const std::string twentyFive(25, 'a');
  const std::string twentyFour(24, 'a');
  struct Case {
    const char* name;
    std::string text;
    NSRange range;
    std::string replacement;
    bool composing;
    bool accepted;
  };
  // A change passes if the old length, less the selection, plus the new text is at most 25. The
  // four characters of 我是林晓 plus 21 make 25 and pass, plus 22 make 26 and fail. Replacing 5 of 25
  // with 你好 leaves 22. An emoji takes two units, so 24 becomes 26. While composing, the sum is not
  // applied: 25 plus 5 is accepted.
  const std::vector<Case> cases = {
      {"25th character", twentyFour, {24, 0}, "b", false, true},
      {"26th character", twentyFive, {25, 0}, "b", false, false},
      {"paste past 25", "我是林晓", {4, 0}, std::string(22, 'x'), false, false},
      {"paste up to 25", "我是林晓", {4, 0}, std::string(21, 'x'), false, true},
      {"replacing a selection", twentyFive, {0, 5}, "你好", false, true},
      {"deleting at the limit", twentyFive, {24, 1}, "", false, true},
      {"an emoji counts 2", twentyFour, {24, 0}, "😀", false, false},
      {"composing past 25", twentyFive, {25, 0}, "zhong", true, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SendCheckMessageViewController::acceptsChange(c.text, c.range, c.replacement, c.composing), c.accepted)
        << c.name;

  struct Cut {
    std::string text;
    std::string capped;
  };
  // With 24 letters the emoji would fill units 25 and 26; a cut at 25 would leave half of a
  // surrogate pair, so the result has 24. After 我是, which counts 2, there is room for 23 letters.
  const std::vector<Cut> cuts = {
      {std::string(30, 'a'), twentyFive},
      {twentyFour + "😀", twentyFour},        // the emoji across the limit goes whole
      {std::string(23, 'a') + "😀", std::string(23, 'a') + "😀"},  // exactly 25 units: kept
      {"我是" + std::string(30, 'x'), "我是" + std::string(23, 'x')},
  };
  for (const Cut& cut : cuts) {
    EXPECT_EQ(SendCheckMessageViewController::capped(cut.text), cut.capped) << cut.text;
    // Measured in UTF-16 units because the size of a std::string counts bytes: 我是 is 2 units but 6
    // bytes in UTF-8.
    EXPECT_LE(Strings::utf16Length(SendCheckMessageViewController::capped(cut.text)), 25u);
  }
}

TEST_F(FriendActionsTest, TheValidationFieldCutsACommitAndLetsComposingRun) {
  auto screen = openValidation("810005");
  ASSERT_TRUE(screen);
  UITextView& field = *screen->checkMsgTextView();
  EXPECT_TRUE(field.isFirstResponder()) << "the field takes the keyboard";
  EXPECT_TRUE(screen->placeholderLab()->isHidden());
  field.setText(std::string(23, 'a'));
  // The field holds 23 letters, so b and c fill it to 25 and d is turned away.
  field.insertText("b");
  field.insertText("c");
  field.insertText("d");
  EXPECT_EQ(field.text(), std::string(23, 'a') + "bc") << "the 26th typed character is refused";
  // The input method composes past the limit, then commits: composing is never
  // blocked, the commit is cut to 25 units.
  field.setText(std::string(20, 'a'));
  // Eight composed letters after 20 make 28 units, which the field allows for now. The commit
  // keeps the first 25, so five letters remain of the composed word.
  field.setMarkedText("zhongwen");
  EXPECT_EQ(field.markedText(), "zhongwen");
  field.unmarkText();
  EXPECT_EQ(field.text(), std::string(20, 'a') + "zhong");
  field.setText(std::string(24, 'a'));
  field.setMarkedText("xiao");
  // The inserted text takes the place of the composed xiao, so the sum is 24 plus 2 and not 28
  // plus 2. That is still one unit too many.
  field.insertText("😀");
  EXPECT_EQ(field.text(), std::string(24, 'a')) << "an emoji across the limit is dropped whole";
  field.setText("");
  // The placeholder is hidden while the field has the keyboard, so the field is emptied and then
  // gives the keyboard up before the check.
  field.resignFirstResponder();
  EXPECT_FALSE(screen->placeholderLab()->isHidden()) << "an empty field shows the placeholder again";
}

TEST_F(FriendActionsTest, SendingShowsTheAnswerAndClosesOnlyOnSuccess) {
  // A refusal keeps the text and lets the user send again.
  service.onJson("/apis/friend/sendValidate", {{"result", 0}, {"errorMsg", "对方拒绝接收好友请求"}});
  auto screen = openValidation("810005");
  ASSERT_TRUE(screen);
  screen->checkMsgTextView()->setText("我是林晓，读书会见过");
  EXPECT_TRUE(ui.screenshot(screenshotPath("friends-validation.png")));
  // Called twice without running the loop in between, so the second call comes while the first
  // message is still being sent.
  screen->sendCheckMessage();
  screen->sendCheckMessage();
  EXPECT_TRUE(UIApplication::sharedApplication().isNetworkActivityIndicatorVisible());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->isSend(); }, 20));
  EXPECT_EQ(service.requestCount("/apis/friend/sendValidate"), 1u) << "a double tap sends one request";
  const auto sent = service.lastRequest("/apis/friend/sendValidate");
  EXPECT_EQ(sent.queryValue("friendid"), "810005");
  EXPECT_EQ(sent.queryValue("msg"), "我是林晓，读书会见过");
  EXPECT_EQ(screen->messageView()->message(), "对方拒绝接收好友请求");
  EXPECT_FALSE(UIApplication::sharedApplication().isNetworkActivityIndicatorVisible());
  EXPECT_EQ(screen->checkMsgTextView()->text(), "我是林晓，读书会见过");
  // Longer than the 1.3 s after which a success closes the screen, so still being here shows that
  // a refusal does not close it.
  ui.advance(2);
  EXPECT_EQ(nav->topViewController(), screen.get());

  // Success: a one-second toast, and the screen leaves 1.3 s later.
  service.onJson("/apis/friend/sendValidate", {{"result", 1}, {"msg", "验证信息已发送"}});
  screen->checkMsgTextView()->setText("");
  screen->sendCheckMessage();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->messageView()->message() == "验证信息已发送"; }, 20));
  EXPECT_EQ(service.lastRequest("/apis/friend/sendValidate").queryValue("msg"), "") << "an empty message is sent";
  // At 1.1 s the toast's second is over but the screen has not left yet; another 0.5 makes 1.6 s,
  // past the 1.3.
  ui.advance(1.1);
  EXPECT_EQ(nav->topViewController(), screen.get());
  ui.advance(0.5);
  EXPECT_EQ(nav->topViewController(), host.get());
}

TEST_F(FriendActionsTest, WithoutARecipientNothingIsSentAndAPassportUidIsUsedWhenThatIsAllThereIs) {
  // The service would accept a message, so a count of 0 and an empty hint show that it was not
  // asked at all.
  service.onJson("/apis/friend/sendValidate", {{"result", 1}, {"msg", "验证信息已发送"}});
  auto nobody = openValidation("");
  ASSERT_TRUE(nobody);
  nobody->sendCheckMessage();
  // The sending flag must come down here too, although no answer will arrive to clear it.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !nobody->isSend(); }, 20));
  EXPECT_EQ(service.requestCount("/apis/friend/sendValidate"), 0u);
  EXPECT_EQ(nobody->messageView()->message(), "");
  nobody->goBack();
  ui.advance(0.5);
  // With an empty uid the second id is used, and it goes out under its own name, friendPuid, and
  // not as friendid.
  auto byPassport = openValidation("", "p810005");
  byPassport->sendCheckMessage();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return service.requestCount("/apis/friend/sendValidate") == 1; }, 20));
  EXPECT_EQ(service.lastRequest("/apis/friend/sendValidate").queryValue("friendPuid"), "p810005");
}

}  // namespace friend_actions_test
