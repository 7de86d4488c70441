#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/account/data/service/UserApi.h"
#include "app/userinfo/screens/PersonalPageScreens.h"
#include "app/userinfo/screens/PersonalPageLogout.h"
#include "app/userinfo/screens/UserInforViewController.h"
#include "app/widgets/MessageCenterView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITableView.h"
#include "tests/app/account/screens/AccountScreenFixture.h"

// A signed-in user ("u-1" of unit "9") and the personal page pushed on a stack of its
// own, with the service's profile, friend and star answers set by the test.
class PersonalPageFixture : public AccountScreenFixture {
 protected:
  static constexpr const char* kProfilePath = UserApi::kGetUserPath;
  static constexpr const char* kIsFriendPath = "/apis/friend/isFriend2C";
  static constexpr const char* kAddFriendPath = "/apis/friend/needValidate";
  static constexpr const char* kCancelFriendPath = "/apis/friend/cancelUserFriend";
  static constexpr const char* kStarPath = "/apis/friend/updateFriendTopsign";
  static constexpr const char* kSavePath = UserInforViewController::kUpdateUserPath;

  void SetUp() override {
    AccountScreenFixture::SetUp();
    PersonalPageScreens::install();
    signIn([](User_Infor& user) {
      user.ppFidStr = "9";
      user.realName = "李明";
      user.phoneNumEditable = true;
      user.mailaddresEditable = true;
    });
  }
  void TearDown() override {
    PersonalPageLogout::setStepObserver({});
    page.reset();
    stack.reset();
    AccountScreenFixture::TearDown();
  }

  // A person's profile as the service sends it.
  static Json person(const std::string& uid, const std::string& fid) {
    return Json{{"uid", uid},       {"puid", "p-" + uid},        {"name", "王芳"}, {"nick", "芳"},
                {"email", "wf@x.test"}, {"phone", "13800000000"}, {"sex", 0},      {"dept", "图书馆"},
                {"fid", fid},       {"schoolname", "北方大学"},  {"mySpecialCount", 3}, {"pic", ""}};
  }
  void serveProfile(const Json& profile) { service.onJson(kProfilePath, Json{{"result", true}, {"msg", profile}}); }
  void serveFriendState(bool isFriend, bool starred) {
    service.on(kIsFriendPath, [isFriend, starred](const FakeService::Request& request) {
      FakeService::Answer answer;
      answer.body = request.queryValue("vs") == "1"
                        ? Json{{"result", true}, {"msg", isFriend}, {"data", {{"isCare", starred}}}}.dump()
                        : Json{{"result", true}, {"msg", isFriend}}.dump();
      return answer;
    });
  }

  // Opens the page with the arguments an opener gives and waits for the profile.
  std::shared_ptr<UserInforViewController> open(const Json& arguments, bool awaitProfile = true) {
    stack = present(std::make_shared<UIViewController>());
    page = std::dynamic_pointer_cast<UserInforViewController>(ScreenMakers::make(UserInforViewController::kScreen, arguments));
    stack->pushViewController(page, false);
    ui->advance(0.3);
    if (awaitProfile) awaitRequests(kProfilePath);
    return page;
  }
  std::shared_ptr<UserInforViewController> openOther(const std::string& uid) {
    return open(Json{{"isSelfInfo", false}, {"userUUID", uid}, {"editBtnHidden", true}, {"quiteBtnHidden", true}});
  }
  std::shared_ptr<UserInforViewController> openOwn() { return open(Json{{"isSelfInfo", true}, {"userUUID", "u-1"}}); }

  int64_t rows() const { return page->tableView()->numberOfRowsInSection(0); }
  // The hint box's text while it is up, else "".
  std::string hint() const {
    MessageCenterView* box = page->status().messageView();
    return box && box->alpha() > 0 ? box->message() : std::string();
  }
  static bool shown(UIView* view) { return view && !view->isHidden(); }
  // Lets the cells of the table be handed out (and so refreshed).
  void layOutRows() {
    for (int64_t row = 0; row < rows(); ++row) page->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
    ui->advance(0.1);
  }

  std::shared_ptr<UINavigationController> stack;
  std::shared_ptr<UserInforViewController> page;
};
