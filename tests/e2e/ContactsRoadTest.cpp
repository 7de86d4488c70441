#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/account/AccountScreens.h"
#include "app/account/records/AccountNotifications.h"
#include "app/addressbook/ContactsMainViewController.h"
#include "app/addressbook/ContactsScreens.h"
#include "app/addressbook/DepartmentViewController.h"
#include "app/contacts/PersonListEngine.h"
#include "app/contacts/PersonListViews.h"
#include "app/contacts/records/DepartmentInfo.h"
#include "app/contacts/records/PersonInfo.h"
#include "app/foundation/AppState.h"
#include "app/foundation/BaseUserConfigInfo.h"
#include "app/friends/FriendScreens.h"
#include "app/friends/FriendsViewController.h"
#include "app/petal/PetalResultView.h"
#include "app/petal/PetalScreens.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/HtmlEntities.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWebView.h"
#include "platform/ui/UIWindow.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// The contacts road against the local service: the demo user's home page carries
// the item "通讯录"; handed to the home tab as the page's bridge hands it, it opens
// the contacts home, which loads the unit's directory; a department opens its level
// and a sub-department the next; back, the user's own row's badge opens the person
// pop-up, whose row "好友" opens "我的好友".
class ContactsRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-contacts");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    ContactsScreens::install();
    FriendScreens::install();
    PetalScreens::install();
  }

  void TearDown() override {
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    client_.quit();
    for (const char* name : {ContactsMainViewController::kScreen, FriendsViewController::kScreen, "ParticularConcernViewController",
                             "SendCheckMessageViewController", PetalScreens::kPetalResultView})
      ScreenMakers::removeMaker(name);
    session_.reset();
  }

  UINavigationController* stack() {
    return dynamic_cast<UINavigationController*>(client_.root().selectedViewController());
  }
  void shot(const std::string& name) {
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
    RunLoop::main().runFor(0.8);
    EXPECT_TRUE(UIScreenWriteSnapshotPNG(screenshotPath(name, "main-road")));
  }
  template <class Screen>
  Screen* topAs() {
    return dynamic_cast<Screen*>(stack()->topViewController());
  }
  static std::optional<NSIndexPath> rowNamed(UITableView& table, const std::function<std::string(const NSIndexPath&)>& nameAt,
                                             const std::string& name) {
    for (int64_t section = 0; section < table.numberOfSections(); ++section)
      for (int64_t row = 0; row < table.numberOfRowsInSection(section); ++row)
        if (nameAt(NSIndexPath::indexPathForRow(row, section)) == name) return NSIndexPath::indexPathForRow(row, section);
    return std::nullopt;
  }
  static PetalResultView* findPopUp(UIView* root) {
    if (!root) return nullptr;
    if (auto* popUp = dynamic_cast<PetalResultView*>(root)) return popUp;
    for (const auto& child : root->subviews())
      if (auto* found = findPopUp(child.get())) return found;
    return nullptr;
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

}  // namespace

TEST_F(ContactsRoad, TheHomeItemOpensTheContactsADepartmentASubDepartmentAndTheOwnRowsFriends) {
  ASSERT_TRUE(client_.launch());
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  client_.root().dismissUserStartView();
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  ASSERT_EQ(BaseUserConfigInfo::getUserUID(), "80001");
  auto* home = dynamic_cast<MyHomepageViewController*>(stack()->topViewController());
  ASSERT_NE(home, nullptr);

  // The home page as the service sends it, and its item "通讯录".
  std::smatch found;
  std::string body;
  const std::regex contactsItem("data-key=\"home-contacts\"[^>]*data-bridge-name=\"CLIENT_OPEN_RES\" "
                                "data-bridge-info=\"([^\"]*)\"[^>]*><span class=\"title\">通讯录</span>");
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] {
        std::vector<UIView*> todo{home->view()};
        while (!todo.empty()) {
          UIView* next = todo.back();
          todo.pop_back();
          if (auto* web = dynamic_cast<UIWebView*>(next)) body = web->document().body;
          for (const auto& child : next->subviews()) todo.push_back(child.get());
        }
        return std::regex_search(body, found, contactsItem);
      },
      30))
      << "the home page with the item 通讯录";
  const Json item = parseJsonLenient(HtmlEntities::decode(found[1].str())).value_or(Json());
  ASSERT_EQ(item["content"].value("appurl", ""), "vesk://webapp_tongxunlu");
  home->dispatchPageCommand("CLIENT_OPEN_RES", item);

  // The contacts home: the entry rows, the unit's top departments, the members.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return topAs<ContactsMainViewController>() != nullptr; }, 30))
      << "the item opens the contacts home";
  auto* contacts = topAs<ContactsMainViewController>();
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] {
        return contacts->loadsApplied() >= 1 && !contacts->isLoadingData() && !contacts->engine().personListArray.empty() &&
               contacts->hints()->messageView()->alpha() == 0;
      },
      30))
      << "the directory from the service";
  EXPECT_EQ(contacts->departmentListArrayLev1().size(), 4u);
  shot("contacts-home.png");

  // 文学院, then 中文系, each a level of the unit's tree.
  UITableView& table = contacts->myTableView()->tableView();
  contacts->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 1));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return topAs<DepartmentViewController>() != nullptr; }, 10));
  auto* faculty = topAs<DepartmentViewController>();
  ASSERT_EQ(faculty->departmentInfo->departmentName, "文学院");
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return faculty->loadsApplied() >= 1; }, 30));
  EXPECT_EQ(faculty->deptCount(), 2);
  shot("contacts-level.png");
  UITableView& levelTable = faculty->myTableView()->tableView();
  const auto chinese = rowNamed(levelTable, [&](const NSIndexPath& at) {
    auto department = faculty->departmentAt(at);
    return department ? department->departmentName : "";
  }, "中文系");
  ASSERT_TRUE(chinese);
  faculty->didSelectRowAtIndexPath(levelTable, *chinese);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return topAs<DepartmentViewController>() != faculty; }, 10));
  auto* department = topAs<DepartmentViewController>();
  ASSERT_NE(department, nullptr);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return department->loadsApplied() >= 1; }, 30));
  EXPECT_EQ(department->personCount(), 55);
  shot("contacts-sub-level.png");

  // Back to the contacts home.
  department->goBack();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return topAs<DepartmentViewController>() == faculty; }, 10));
  faculty->goBack();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return topAs<ContactsMainViewController>() == contacts; }, 10));

  // The user's own row: its badge opens the person pop-up; its row "好友" the friends.
  std::shared_ptr<PersonInfo> own;
  for (const auto& section : contacts->engine().personSectionArray)
    for (const auto& person : section)
      if (person->uid == "80001") own = person;
  ASSERT_NE(own, nullptr) << "the demo user is among the unit's members";
  contacts->didClickPital(own);
  PetalResultView* popUp = nullptr;
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return (popUp = findPopUp(contacts->view()->window())) != nullptr; }, 10))
      << "the person pop-up";
  RunLoop::main().runFor(0.6);
  shot("contacts-own-badge.png");
  std::optional<int64_t> friendsRow;
  for (size_t i = 0; i < popUp->petalTagArray.size(); ++i)
    if (popUp->petalTagArray[i] == 1003) friendsRow = static_cast<int64_t>(i);
  ASSERT_TRUE(friendsRow) << "the pop-up of the own page has the row 好友";
  popUp->didSelectRowAtIndexPath(popUp->tableView(), NSIndexPath::indexPathForRow(*friendsRow, 1));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return topAs<FriendsViewController>() != nullptr; }, 10)) << "我的好友";
  auto* friends = topAs<FriendsViewController>();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !friends->isUpdating() && friends->data().size() == 4; }, 30));
  shot("contacts-friends.png");
}
