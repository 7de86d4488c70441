/*
 * Walks through a whole login as a user would, by taps and typing: choose a city, choose a unit,
 * log in, then enter an invitation code on a second screen. The replies are registered in SetUp
 * and each step depends on the state left by the one before it. The notifications collected in
 * posted show when the login and the code have been dealt with. Screenshots are taken along the
 * way.
 */
#include <gtest/gtest.h>

#include "app/account/data/UserAuthorityActions.h"
#include "app/account/screens/AreaListViewController.h"
#include "app/account/screens/FacilityListViewController.h"
#include "app/account/screens/InvitationCodeViewController.h"
#include "app/account/screens/UserLoginViewController.h"
#include "app/account/screens/loginInputView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableViewCell.h"
#include "tests/app/account/screens/AccountScreenFixture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

class LoginTapThroughTest : public AccountScreenFixture {
 protected:
  // The base set-up runs first, because the replies are registered on the service it shares with
  // this class.
  void SetUp() override {
    AccountScreenFixture::SetUp();
    service.onJson("/org/allcity", Json{{"result", true},
                                        {"citys", Json::array({Json{{"id", 1}, {"name", "北京"}},
                                                               Json{{"id", 7}, {"name", "杭州"}},
                                                               Json{{"id", 9}, {"name", "上海"}}})}});
    service.onJson("/org/froms", Json{{"result", true},
                                      {"froms", Json::array({Json{{"rzfid", "R1"}, {"id", "P1"}, {"name", "浙江大学"}},
                                                             Json{{"rzfid", "R2"}, {"id", "P2"}, {"name", "杭州图书馆"}},
                                                             Json{{"rzfid", "R3"}, {"id", "P3"}, {"name", "杭州第二中学"}},
                                                             Json{{"rzfid", "R4"}, {"id", "P4"}, {"name", "西湖区图书馆"}}})}});
    // The uname of this reply is what the test later expects as the current user's name, in place
    // of the guest name.
    service.onJson(UserAuthorityActions::kUserLoginPath,
                   Json{{"result", 1},
                        {"msg", {{"uid", "u-3"}, {"uname", "13900000000"}, {"schoolname", "杭州图书馆"}, {"fid", "P2"},
                                 {"rzfid", "R2"}, {"maintype", 2}, {"phone", "13900000000"}}}});
    service.onJson("/apis/right/verifyIncode.jspx", Json{{"result", 1}, {"msg", "验证成功"}});
  }
  // Taps a text field and types into it with the keyboard.
  void typeInto(UITextField& field, const std::string& text) {
    // The tap gives the field the focus. The typed text goes to the shared keyboard, not to the
    // field, so without the tap and the pause it might not arrive there.
    ui->tap(field);
    ui->advance(0.4);
    UIKeyboard::shared().typeText(text);
    ui->advance(0.1);
  }
  UITableViewCell* row(UITableView& table, int64_t index) {
    return table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(index, 0));
  }
};

TEST_F(LoginTapThroughTest, AUnitIsChosenTheUserLogsInAndEntersTheCode) {
  signIn([](User_Infor& user) {
    // Turns the signed-in user into a guest who still has a unit. P2 is the second entry of the
    // unit reply, so row 1 is the one expected to carry the tick.
    user.bLogin = false;
    user.userTypeCode = 0;
    user.name = User_Infor::kGuestName;
    user.ppFidStr = "P2";
  });
  auto login = std::make_shared<UserLoginViewController>();
  login->setFacilityInfor(std::make_shared<facility_Infor>());
  auto stack = present(login);
  ASSERT_TRUE(ui->screenshot(screenshotPath("login.png")));

  ui->tap(*login->unitLabel());
  ui->advance(0.6);
  // A plain pointer that the test does not own: the stack holds the screen. The same goes for
  // units below, which is not used again once the choice has taken it off the stack.
  auto* areas = dynamic_cast<AreaListViewController*>(stack->topViewController());
  ASSERT_NE(areas, nullptr);
  ASSERT_TRUE(await([&] { return areas->regionList().size() == 3; }));
  // The wait covers the data; this pause lets the table show it before a row is asked for.
  ui->advance(0.5);
  // Row 1 is the city with id 7, which must turn up as cityid in the request for units.
  ui->tap(*row(*areas->listTable(), 1));
  ui->advance(0.8);
  auto* units = dynamic_cast<FacilityListViewController*>(stack->topViewController());
  ASSERT_NE(units, nullptr);
  ASSERT_TRUE(await([&] { return units->facilityList().size() == 4; }));
  ui->advance(0.8);
  EXPECT_EQ(service.lastRequest("/org/froms").queryValue("cityid"), "7");
  EXPECT_NE(row(*units->listTable(), 1)->accessoryView(), nullptr);
  ui->advance(1.0);
  ASSERT_TRUE(ui->screenshot(screenshotPath("unit-list.png")));

  ui->tap(*row(*units->listTable(), 0));
  ui->advance(0.8);
  // Compares addresses: the choice has to return to the same login screen, not to a new one.
  ASSERT_EQ(stack->topViewController(), login.get());
  EXPECT_EQ(login->unitLabel()->text(), "浙江大学");

  typeInto(*login->accountField(), "13900000000");
  typeInto(*login->passwordField(), "pw-1");
  ui->tap(*login->loginButton());
  // Two notifications mark the end of the login. The exact comparison after the pause also catches
  // a wrong order or a late third one.
  ASSERT_TRUE(await([&] { return posted.size() >= 2; }));
  ui->advance(0.8);
  EXPECT_EQ(posted, (std::vector<std::string>{"UserLoginDismissNotification=true", "UserDidChanged"}));
  EXPECT_EQ(service.lastRequest(UserAuthorityActions::kUserLoginPath).queryValue("username"), "13900000000");
  EXPECT_EQ(AppState::shared().userInfor()->name, "13900000000");
  EXPECT_EQ(root->presentedViewController(), nullptr);

  // Emptied so that the next wait counts afresh; with the two login entries left in place it would
  // end at once.
  posted.clear();
  auto code = std::make_shared<InvitationCodeViewController>();
  present(code);
  typeInto(*code->codeField(), "HZ2024");
  // The keyboard is put back and given time to settle before the picture is taken and the confirm
  // button is tapped.
  UIKeyboard::shared().reset();
  ui->advance(0.5);
  ASSERT_TRUE(ui->screenshot(screenshotPath("invitation-code.png")));
  ui->tap(*code->confirmButton());
  ASSERT_TRUE(await([&] { return posted.size() >= 2; }));
  ui->advance(0.8);
  EXPECT_EQ(AppState::shared().userInfor()->inviteCode, "HZ2024");
  EXPECT_EQ(posted, (std::vector<std::string>{"UserLoginDismissNotification=true", "UserDidChanged"}));
}

}  // namespace
