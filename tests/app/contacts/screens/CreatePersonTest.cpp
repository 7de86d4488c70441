/*
 * Tests the screen that adds a person to one of the user's own contact lists, in three settings:
 * its input check alone, the screen against the local service, and the screen against a scripted
 * service that can fail. A small harness holds the window and navigation stack for both fixtures.
 * The tests fill the form or pick from a source, start the submit, spin the run loop until the
 * screen closes or stops submitting, and then look at the hint, the stack and what the service
 * received. The signed-in user, the cookies and the address book access are process-wide and are
 * put back afterwards.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/addressbook/screens/ContactsMainViewController.h"
#include "app/addressbook/screens/CreatePersonViewController.h"
#include "app/addressbook/screens/MyContactsViewController.h"
#include "app/contacts/data/ContactsDirectoryLoad.h"
#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/ContactsAddressBook.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/AppState.h"
#include "app/friends/data/records/SelectGroupFinished.h"
#include "app/widgets/MessageCenterView.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/system/ABAddressBook.h"
#include "platform/system/AddressBookAccess.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace create_person_test {

// Sets only the app's own idea of who is signed in and sends nothing. The service's session cookie
// is separate and comes from the fixture's logIn.
void createPersonSignIn() {
  auto user = std::make_shared<User_Infor>();
  user->uuid = "80001";
  user->im_username = "im80001";
  user->ppFidStr = "20001";
  AppState::shared().setUserInfor(user);
}

// Builds just enough of a record for the screen: the id to send and the mark of a user-made list.
std::shared_ptr<DepartmentInfo> createPersonList(const std::string& id) {
  auto list = std::make_shared<DepartmentInfo>();
  list->departmentId = id;
  list->custom = 1;
  return list;
}

// A plain class and not a fixture, so that fixtures with different services can hold it as a
// member. They declare it last, which destroys it first, while their service settings and home
// still exist.
class CreatePersonHarness {
 public:
  CreatePersonHarness() {
    nav = std::make_shared<UINavigationController>();
    nav->pushViewController(std::make_shared<UIViewController>(), false);
    ui.window().setRootViewController(nav);
    ui.advance(0.1);
  }
  ~CreatePersonHarness() {
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    RunLoop::main().reset();
  }
  // The list is set before the push, so the screen has its target when it appears. With no id the
  // screen gets no list.
  std::shared_ptr<CreatePersonViewController> open(const std::string& listId) {
    auto screen = std::make_shared<CreatePersonViewController>();
    if (!listId.empty()) screen->departmentInfo = createPersonList(listId);
    nav->pushViewController(screen, false);
    ui.advance(0.3);
    return screen;
  }
  void type(CreatePersonViewController& screen, const std::string& name, const std::string& phone,
            const std::string& email) {
    screen.nameField()->setText(name);
    screen.phoneField()->setText(phone);
    screen.emailField()->setText(email);
  }
  // Waits for the screen to leave the stack (the pop's animation runs on the driver's clock).
  bool closed(const CreatePersonViewController& screen, double seconds) {
    // Compares addresses only, so the caller must keep its own pointer to the screen; otherwise it
    // could be freed on leaving the stack. The result is false if the time runs out first.
    return RunLoop::main().runUntil(
        [&] {
          ui.advance(0.05);
          return nav->topViewController() != &screen;
        },
        seconds);
  }
  static std::string hint(CreatePersonViewController& screen) {
    // There may be no message view as long as no hint has been shown, so it is tested before use.
    return screen.hints()->messageView() ? screen.hints()->messageView()->message() : "";
  }

  UIDriver ui;
  std::shared_ptr<UINavigationController> nav;
};

TEST(CreatePersonChecks, TheTypedPersonIsCheckedInOrder) {
  struct Case {
    const char* name;
    const char* phone;
    const char* email;
    std::optional<std::string> refusal;
  };
  // The name is checked first, then that a phone or an email is given, then their forms. One of
  // the two is enough, but a bad phone is refused even beside a good email. A phone has eleven
  // digits starting with 1: "1380013800" has ten, and "+86" in front is refused too. The last part
  // of an email's domain may have four letters, as in "info", but not five, as in "infos".
  const std::vector<Case> cases = {
      {"", "13800138000", "", CreatePersonViewController::kEmptyNameText},
      {"nil", "13800138000", "", CreatePersonViewController::kInvalidNameText},
      {"NULL", "13800138000", "", CreatePersonViewController::kInvalidNameText},
      {"(nil)", "13800138000", "", CreatePersonViewController::kInvalidNameText},
      {"（null）", "13800138000", "", CreatePersonViewController::kInvalidNameText},
      {"nil1", "13800138000", "", std::nullopt},
      {"张三", "", "", CreatePersonViewController::kNoAddressText},
      {"张三", "1380013800", "", CreatePersonViewController::kBadPhoneText},
      {"张三", "+8613800138000", "", CreatePersonViewController::kBadPhoneText},
      {"张三", "23800138000", "a@b.cn", CreatePersonViewController::kBadPhoneText},
      {"张三", "", "a@b", CreatePersonViewController::kBadEmailText},
      {"张三", "", "a@b.info", std::nullopt},
      {"张三", "", "a@b.infos", CreatePersonViewController::kBadEmailText},
      {"张三", "13800138000", "a@b.cn", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CreatePersonViewController::refusalOf(c.name, c.phone, c.email), c.refusal)
        << c.name << " " << c.phone << " " << c.email;
}

class CreatePersonOnTheServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    service.emplace("qm-create-person");
    ASSERT_TRUE(service->ok()) << service->error();
    ASSERT_TRUE(service->logIn());
    createPersonSignIn();
    // The store and its tables are created before a screen opens, so that a directory load started
    // by the picker finds them in place.
    ContactsSqlite store;
    store.createContactsSqlite();
    store.createPersonInfoTable();
    store.createDepartmentInfoTable();
  }
  void TearDown() override {
    // Cache writes from a directory load may still be running, so they are waited for before the
    // user, the session and the home go away.
    ContactsDirectoryLoad::waitForCacheWrites();
    AppState::shared().setUserInfor(std::make_shared<User_Infor>());
    HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
    service.reset();
  }

  StoreTestHome home;
  std::optional<LocalServiceFixture> service;
  SettingsOverride pictures{Json::object(), {"images"}};
  CreatePersonHarness screens;
};

TEST_F(CreatePersonOnTheServiceTest, ATypedPersonIsAddedOnceAndTheScreenCloses) {
  auto screen = screens.open("c303");
  EXPECT_TRUE(screens.ui.screenshot(screenshotPath("contacts-add-person.png")));
  std::atomic<int> finished{0};
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      CreatePersonViewController::kAddPersonFinished, nullptr, [&](const NSNotification&) { ++finished; });
  screens.type(*screen, "  新朋友 ", "13900000009", "");
  screen->okBtnAction();
  // Calling the action directly gets round the button's disabled state, so the screen itself must
  // ignore a second submit while the first is out.
  screen->okBtnAction();
  EXPECT_TRUE(screen->isSubmitting());
  EXPECT_EQ(CreatePersonHarness::hint(*screen), CreatePersonViewController::kSubmittingText);
  // The result is kept and asserted only after the observer is removed. The observer's block
  // refers to the local counter, and a failed ASSERT returns at once, which would leave it
  // registered with a dangling reference.
  const bool closed = screens.closed(*screen, 20);
  NSNotificationCenter::defaultCenter().removeObserver(token);
  ASSERT_TRUE(closed) << "closes after the answer: " << CreatePersonHarness::hint(*screen);
  EXPECT_EQ(finished.load(), 1);
  const auto members = ContactsAPI::getPersonListInfo("20001", "c303", "", "", "1", "99999", "");
  ASSERT_TRUE(members);
  int added = 0;
  // Matches the name without the spaces typed around it, so this checks the trimming as well as
  // the single entry.
  for (const auto& person : *members) added += person->name == "新朋友" ? 1 : 0;
  EXPECT_EQ(added, 1) << "the second tap sent nothing";
}

TEST_F(CreatePersonOnTheServiceTest, AnotherUsersListIsRefusedAndTheFormStays) {
  auto screen = screens.open("c302");
  screens.type(*screen, "新朋友", "", "friend@mail.test");
  screen->okBtnAction();
  // A refusal ends the submit but doesn't close the screen, so the wait is on isSubmitting and not
  // on the stack.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->isSubmitting(); }, 20));
  EXPECT_EQ(CreatePersonHarness::hint(*screen), "只能修改自己创建的通讯录");
  EXPECT_EQ(screens.nav->topViewController(), screen.get());
  EXPECT_TRUE(screen->addButton()->isEnabled());
}

TEST_F(CreatePersonOnTheServiceTest, PicksFromTheSourcesAreSubmittedAndAGroupPickWithoutMembersIsIgnored) {
  auto screen = screens.open("c303");
  // The notification carries the address of this local record, which stays alive until the test
  // ends.
  SelectGroupFinished nobody;
  NSNotificationCenter::defaultCenter().postNotification(NSNotification{SelectGroupFinished::kName, &nobody, Json()});
  EXPECT_FALSE(screen->isSubmitting()) << "no members, nothing sent";

  screen->openSource(CreatePersonViewController::kUnitContacts);
  screens.ui.advance(0.5);
  // The cast gives null if some other screen is on top, so the assert below also checks which
  // screen was opened.
  auto* picker = dynamic_cast<MyContactsViewController*>(screens.nav->topViewController());
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(picker->isSelectMode);
  EXPECT_EQ(picker->dataInfoType, 2u);
  // Both conditions are needed: a picker that hasn't begun loading may also report that it isn't
  // loading, and only an applied load puts people in the table.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return picker->loadsApplied() >= 1 && !picker->isLoadingData(); }, 30));
  UITableView& table = picker->myTableView()->tableView();
  // Goes through the rows from section 1 on and selects by name, so the test doesn't depend on
  // where the person is listed. Rows without a person are skipped.
  for (int64_t section = 1; section < table.numberOfSections(); ++section)
    for (int64_t row = 0; row < table.numberOfRowsInSection(section); ++row)
      if (auto person = picker->personAt(NSIndexPath::indexPathForRow(row, section)); person && person->name == "林雨桐")
        picker->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(row, section));
  ASSERT_EQ(picker->picking().tempSelPersonArray().size(), 1u);
  picker->picking().submitInvitePersons();
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] {
        // Asks the service again on each turn of the loop, since nothing here signals that the
        // pick was stored. A failed read counts as not yet, and a person stored twice would never
        // satisfy the check.
        const auto members = ContactsAPI::getPersonListInfo("20001", "c303", "", "", "1", "99999", "");
        if (!members) return false;
        int found = 0;
        for (const auto& person : *members) found += person->name == "林雨桐" ? 1 : 0;
        return found == 1;
      },
      20))
      << "the picked person was sent";
}

class CreatePersonNoAnswerTest : public ::testing::Test {
 protected:
  void SetUp() override { createPersonSignIn(); }
  void TearDown() override { AppState::shared().setUserInfor(std::make_shared<User_Infor>()); }

  StoreTestHome home;
  FakeService service;
  // Built from the fake service's address, so it must stay declared after `service`.
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl()), {"images"}};
  CreatePersonHarness screens;
};

TEST_F(CreatePersonNoAnswerTest, NoAnswerSaysSoAndTheFormCanSendAgain) {
  service.onText("/apis/dept/addUserDept", "down", 502);
  auto screen = screens.open("c303");
  screens.type(*screen, "新朋友", "13900000009", "");
  screen->okBtnAction();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->isSubmitting(); }, 30));
  EXPECT_EQ(CreatePersonHarness::hint(*screen), CreatePersonViewController::kNoAnswerText);
  EXPECT_EQ(screens.nav->topViewController(), screen.get());
  // Replaces the 502 for the same path. The form still holds what was typed, so the second submit
  // needs no new input.
  service.onJson("/apis/dept/addUserDept", Json{{"result", 1}, {"msg", "添加成功"}});
  screen->okBtnAction();
  ASSERT_TRUE(screens.closed(*screen, 30));
  // One request for each submit: the screen doesn't repeat a failed one by itself.
  EXPECT_EQ(service.requestsTo("/apis/dept/addUserDept").size(), 2u);
}

TEST_F(CreatePersonNoAnswerTest, AClosedOrEmptyPhoneBookSaysOneThingAndOpensNothing) {
  struct Case {
    ABAuthorizationStatus access;
    const char* said;
  };
  auto screen = screens.open("c303");
  for (const Case c : {Case{ABAuthorizationStatus::Denied, ContactsAddressBook::kNoAccessText},
                       Case{ABAuthorizationStatus::Authorized, ContactsAddressBook::kEmptyBookText}}) {
    SCOPED_TRACE(c.said);
    // Opening the stream truncates the phone book file, and the temporary closes it at the end of
    // the statement, before the screen reads it.
    std::ofstream(ABAddressBook::defaultFilePath()) << "";
    AddressBookAccess::setStatus(c.access);
    screen->openSource(CreatePersonViewController::kPhoneBook);
    screens.ui.advance(0.3);
    UIAlertView* alert = UIAlertView::visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), c.said);
    // The alert has to be dismissed before the next case, and a second one queued behind it would
    // show up in the check below.
    alert->tapButtonAtIndex(0);
    screens.ui.advance(0.3);
    EXPECT_EQ(UIAlertView::visibleAlert(), nullptr) << "one alert only";
    EXPECT_EQ(screens.nav->topViewController(), screen.get()) << "no list opened";
  }
  // The access status is not part of the fixture, so it is set back by hand for the tests that
  // follow.
  AddressBookAccess::setStatus(ABAuthorizationStatus::NotDetermined);
}

}  // namespace create_person_test
