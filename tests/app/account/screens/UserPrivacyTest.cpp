/*
 * Checks the privacy screen, which loads a list of switches from the service and sends a request
 * for each flip. push() signs in and shows the screen on top of a plain one; the tests then
 * compare the parsed items with the cells and the message at the bottom. Answers are often delayed
 * on purpose, so that the state between request and reply can be observed. The list answer must be
 * registered before push(), because opening the screen already asks for it.
 */
#include <gtest/gtest.h>

#include "app/account/screens/UserPrivacyViewController.h"
#include "app/widgets/MessageCenterView.h"
#include "app/account/data/records/AccountScreenRequests.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISwitch.h"
#include "tests/app/account/screens/AccountScreenFixture.h"

namespace {

constexpr const char* kList = UserPrivacyViewController::kListPath;
constexpr const char* kFlip = UserPrivacyViewController::kFlipPath;

class UserPrivacyTest : public AccountScreenFixture {
 protected:
  // The sign-in comes first because the requests carry the user's uid. The plain controller
  // underneath gives the screen something to go back to. The pause of 0.3 seconds is shorter than
  // the slow answers, so the loading message can still be read afterwards.
  std::shared_ptr<UserPrivacyViewController> push() {
    signIn({});
    stack = present(std::make_shared<UIViewController>());
    auto screen = std::static_pointer_cast<UserPrivacyViewController>(
        ScreenMakers::make(UserPrivacyRequest{}));
    stack->pushViewController(screen, false);
    ui->advance(0.3);
    return screen;
  }
  // Each item has a section of its own with one row. The result is null if the table gives no cell
  // or one of another class.
  UserPrivacyTableCell* row(UserPrivacyViewController& screen, int64_t section) {
    ui->advance(0.1);
    return dynamic_cast<UserPrivacyTableCell*>(
        screen.tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, section)));
  }
  // A faded message counts as no message, so an empty result means that nothing is visible.
  static std::string bottomText(UserPrivacyViewController& screen) {
    return screen.messageView()->alpha() > 0 ? screen.messageView()->m_messageCenterView()->textLabel().text() : "";
  }
  // Moves the row's switch as a finger does.
  void flip(UserPrivacyTableCell& cell) {
    ui->tap(*cell.statusSwitch());
    ui->advance(0.1);
  }

  std::shared_ptr<UINavigationController> stack;
  // Numbers and numeric strings are mixed, since both must parse, and the bare 5 must be skipped.
  // Status 2 and "1" show as on, 0 as off. Two items share code 4 and differ only in type, so code
  // alone does not identify an item.
  const Json items = Json::array({{{"type", 1}, {"code", 8}, {"status", 2}, {"typeName", "允许他人查看我的订阅"}},
                                  {{"type", "2"}, {"code", "4"}, {"status", 0}, {"typeName", "手机号找到我"}},
                                  5,
                                  {{"type", 3}, {"code", 4}, {"status", "1"}, {"typeName", "邮箱找到我"}}});
};

TEST_F(UserPrivacyTest, ItemsShowAsRowsInServerOrder) {
  FakeService::Answer slow;
  slow.body = Json{{"result", 1}, {"msg", items}}.dump();
  slow.delaySeconds = 0.5;
  service.on(kList, slow);
  auto screen = push();
  EXPECT_EQ(bottomText(*screen), "正在载入数据，请稍候...");
  ASSERT_TRUE(awaitRequests(kList));
  EXPECT_EQ(service.lastRequest(kList).queryValue("uid"), "u-1");
  EXPECT_FALSE(service.lastRequest(kList).queryValue("inf_enc").empty()) << "signed";
  ASSERT_EQ(screen->items().size(), 3u) << "the entry that is no object is skipped";
  EXPECT_EQ(screen->tableView()->numberOfSections(), 3);
  const struct {
    const char* title;
    bool on;
  } rows[] = {{"允许他人查看我的订阅", true}, {"手机号找到我", false}, {"邮箱找到我", true}};
  for (int64_t section = 0; section < 3; ++section) {
    auto* cell = row(*screen, section);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->titleLabel()->text(), rows[section].title);
    EXPECT_EQ(cell->statusSwitch()->isOn(), rows[section].on) << section;
  }
  EXPECT_EQ(screen->items()[1].code, screen->items()[2].code) << "two items of one code, two rows";
  EXPECT_EQ(bottomText(*screen), "");
}

// The switch moves at once, but the item changes only when the reply accepts the flip. On a
// refusal the item keeps its status and the switch returns to it.
TEST_F(UserPrivacyTest, AFlipSentForTheItemSetsItsStateOrSpringsBack) {
  service.onJson(kList, Json{{"result", 1}, {"msg", items}});
  auto screen = push();
  ASSERT_TRUE(awaitRequests(kList));

  FakeService::Answer slow;
  slow.body = Json{{"result", 1}, {"msg", "设置成功"}}.dump();
  slow.delaySeconds = 0.5;
  service.on(kFlip, slow);
  flip(*row(*screen, 0));
  EXPECT_EQ(bottomText(*screen), "正在处理");
  ASSERT_TRUE(awaitRequests(kFlip));
  const auto request = service.lastRequest(kFlip);
  EXPECT_EQ(request.queryValue("code"), "8");
  EXPECT_EQ(request.queryValue("type"), "1");
  EXPECT_EQ(request.queryValue("uid"), "u-1");
  EXPECT_EQ(screen->items()[0].status, 0) << "status 2 flipped to 0";
  EXPECT_FALSE(row(*screen, 0)->statusSwitch()->isOn());
  EXPECT_EQ(bottomText(*screen), "设置成功");
  // Lets the message fade, so that the next check cannot read it by mistake.
  ui->advance(3.5);

  // A refusal, a status 500 whose body claims success, and an empty body all count as failures.
  // They share one fixed message; the errorMsg of the first is not shown.
  for (const auto& [status, body] : {std::pair<int, std::string>{200, R"({"result":0,"errorMsg":"不行"})"},
                                     {500, R"({"result":1})"}, {200, ""}}) {
    SCOPED_TRACE(body);
    FakeService::Answer refusal;
    refusal.status = status;
    refusal.body = body;
    refusal.delaySeconds = 0.5;
    service.on(kFlip, refusal);
    service.clearRequests();
    flip(*row(*screen, 1));
    // flip() and row() use 0.2 seconds together, less than the 0.5 of the answer, so the switch is
    // seen before the reply moves it back.
    EXPECT_TRUE(row(*screen, 1)->statusSwitch()->isOn()) << "moved by the finger";
    ASSERT_TRUE(awaitRequests(kFlip));
    EXPECT_EQ(service.lastRequest(kFlip).queryValue("type"), "2");
    EXPECT_EQ(bottomText(*screen), "操作失败");
    EXPECT_EQ(screen->items()[1].status, 0);
    EXPECT_FALSE(row(*screen, 1)->statusSwitch()->isOn()) << "springs back";
    ui->advance(3.5);
  }
}

// An empty list or a msg that is no array reads as a failed load, even with result 1. The server's
// errorMsg is shown if there is one. With status 500 the body is ignored, although it holds a
// list, and the connection message appears.
TEST_F(UserPrivacyTest, ListsWithoutItemsShowWhy) {
  const struct {
    int status;
    std::string body;
    const char* shown;
  } cases[] = {
      {200, R"({"result":1,"msg":[]})", "读取信息失败"},
      {200, R"({"result":1,"msg":{"type":1}})", "读取信息失败"},
      {200, R"({"result":0,"errorMsg":"请先登录"})", "请先登录"},
      {200, R"({"result":0})", "读取信息失败"},
      {500, R"({"result":1,"msg":[{"code":8}]})", "连接服务器出错，请稍后重试"},
      {200, "", "连接服务器出错，请稍后重试"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    service.clearRequests();
    service.onText(kList, c.body, c.status);
    auto screen = push();
    ASSERT_TRUE(awaitRequests(kList));
    EXPECT_TRUE(screen->items().empty());
    EXPECT_EQ(bottomText(*screen), c.shown);
    closePresented();
  }
}

// The screen is left before the one-second answer comes. The test's own pointer keeps the object
// alive, so the late reply may still reach it and must not fill the items. The one controller left
// is the plain one underneath.
TEST_F(UserPrivacyTest, RepliesAfterGoingBackChangeNothing) {
  FakeService::Answer late;
  late.body = Json{{"result", 1}, {"msg", items}}.dump();
  late.delaySeconds = 1;
  service.on(kList, late);
  auto screen = push();
  screen->triggerGoBack();
  ASSERT_TRUE(awaitRequests(kList));
  ui->advance(1.5);
  EXPECT_TRUE(screen->hasLeft());
  EXPECT_TRUE(screen->items().empty());
  EXPECT_EQ(stack->viewControllers().size(), 1u);
}

}  // namespace
