/*
 * Runs the contacts search screen against a local service and a freshly filled contacts store, and
 * checks what it finds, shows and hands back. The fixture logs in, fetches departments and persons
 * and saves them, then puts a navigation controller in the test window; each screen test pushes
 * its search screens onto that. Searches answer through the run loop, so a test types, waits for
 * the screen's answer count to rise and only then reads results or taps rows. Picks are followed
 * out through a delegate, posted notifications or the forwarding alert. The user, run loop and
 * cookies are shared state, which is why teardown resets them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/addressbook/screens/ContactsWordsPanel.h"
#include "app/addressbook/screens/DepartmentViewController.h"
#include "app/addressbook/screens/SearchContactsViewController.h"
#include "app/chat/data/ChatMemberManager.h"
#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/data/PersonListEngine.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/AppState.h"
#include "app/friends/data/records/SelectPersonFinished.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/MessageCenterView.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace search_contacts_test {

using Persons = std::vector<std::shared_ptr<PersonInfo>>;

// Builds a person in memory, without touching the store. Just these four fields are set, so a test
// that needs others, such as hasSelected, must get them from the screen itself.
std::shared_ptr<PersonInfo> searchPerson(const std::string& uid, const std::string& name, const std::string& pinyin,
                                         const std::string& email = "") {
  auto person = std::make_shared<PersonInfo>();
  person->uid = uid;
  person->name = name;
  person->pinyin = pinyin;
  person->email = email;
  return person;
}

// Exercises the static matcher by itself, so no service, store or screen is needed and a plain
// TEST is enough.
TEST(SearchContactsMatcher, AHandedOverListMatchesWithoutCaseAndDiacritics) {
  struct Case {
    std::shared_ptr<PersonInfo> person;
    std::string word;
    bool match;
  };
  // Name, pinyin and email each get a hit: "ZHANG" through the pinyin "zhang san", "W5@MAIL"
  // through the email. "é" also finds the unaccented "Rene", so accents fold on the typed word
  // too. "%" matches since "100%" really contains it, while "_" must not act as a wildcard for 赵六.
  const std::vector<Case> cases = {
      {searchPerson("1", "张三", "zhang san"), "ZHANG", true},
      {searchPerson("2", "René", "", "rene@mail.test"), "é", true},
      {searchPerson("3", "Rene", ""), "é", true},
      {searchPerson("4", "李四", "li si"), "zhang", false},
      {searchPerson("5", "王五", "wang wu", "w5@mail.test"), "W5@MAIL", true},
      {searchPerson("6", "100%", ""), "%", true},
      {searchPerson("7", "赵六", "zhao liu"), "_", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SearchContactsViewController::matches(*c.person, c.word), c.match) << c.person->name << " / " << c.word;
}

class SearchContactsTest : public ::testing::Test {
 protected:
  // Login comes before the directory requests, and the tables exist before saveDirectory writes to
  // them. A failed ASSERT here makes gtest skip the test body, though TearDown still runs.
  void SetUp() override {
    service.emplace("qm-contacts-search");
    ASSERT_TRUE(service->ok()) << service->error();
    ASSERT_TRUE(service->logIn());
    auto user = std::make_shared<User_Infor>();
    user->uuid = "80001";
    user->ppFidStr = "20001";
    // The signed-in user is set before the store is opened, and its two ids, 80001 and 20001, are
    // the ones passed to the directory requests below.
    AppState::shared().setUserInfor(user);
    ContactsSqlite store;
    ASSERT_TRUE(store.createContactsSqlite());
    ASSERT_TRUE(store.createPersonInfoTable());
    ASSERT_TRUE(store.createDepartmentInfoTable());
    ASSERT_TRUE(store.createSearchRecordTable());
    auto departments = ContactsAPI::getDepartmentListInfo("20001", "", "1", "99999", "unit");
    auto groups = ContactsAPI::getPersonListInfoNew("20001", "", "", "80001", "1", "99999", "bycata");
    ASSERT_TRUE(departments && groups);
    // Only the "innerUsers" part of the person answer is saved, along with the departments. This
    // is the data the typed searches run over.
    ASSERT_TRUE(store.saveDirectory((*groups)["innerUsers"], *departments));
    nav = std::make_shared<UINavigationController>();
    // A plain bottom screen gives every pushed search screen something to go back to.
    nav->pushViewController(std::make_shared<UIViewController>(), false);
    ui.window().setRootViewController(nav);
    ui.advance(0.1);
  }
  // An alert left open by a test, as the friend removal question is, is closed without animation
  // before the run loop is reset. The service is destroyed last, after the user and cookies have
  // been cleared.
  void TearDown() override {
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    RunLoop::main().reset();
    AppState::shared().setUserInfor(std::make_shared<User_Infor>());
    HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
    service.reset();
  }
  // The set callback runs before the push, so the delegate, purpose flags and preselected
  // departments are in place when the screen appears. Anything a test assigns to the returned
  // screen comes after the push and a 0.3 advance.
  std::shared_ptr<SearchContactsViewController> open(bool picking = false,
                                                     const std::function<void(SearchContactsViewController&)>& set = {}) {
    auto search = std::make_shared<SearchContactsViewController>();
    search->isSelectMode = picking;
    if (set) set(*search);
    nav->pushViewController(search, false);
    ui.advance(0.3);
    return search;
  }
  // The count belongs to one screen and keeps growing, so callers pass the total expected so far:
  // 1 after the first search, 2 after the second. The result is false if the limit passes first,
  // which the callers' ASSERT_TRUE turns into a failure.
  bool answered(SearchContactsViewController& search, int64_t answers) {
    return RunLoop::main().runUntil([&] { return search.answersApplied() >= answers; }, 20);
  }
  // Stands in for a keystroke: the text goes in first, so textChanged already sees the new words.
  void type(SearchContactsViewController& search, const std::string& text) {
    search.searchField()->setText(text);
    search.textChanged();
  }

  // Members are destroyed in reverse order, so the store's home, declared first, outlives the
  // service, the driver and the navigation controller.
  StoreTestHome home;
  std::optional<LocalServiceFixture> service;
  SettingsOverride pictures{Json::object(), {"images"}};
  UIDriver ui;
  std::shared_ptr<UINavigationController> nav;
};

TEST_F(SearchContactsTest, TypingSearchesTheCacheWithDepartmentsFirstAndNothingSaysSo) {
  auto search = open();
  EXPECT_FALSE(search->wordsPanel()->noWordsLabel()->isHidden()) << "暂无搜索记录！";
  EXPECT_EQ(search->searchField()->placeholder(), "请输入关键字");
  type(*search, "文");
  ASSERT_TRUE(answered(*search, 1));
  ASSERT_FALSE(search->departmentListArray().empty()) << "文学院 and 中文系, 外文系";
  UITableView& table = search->myTableView()->tableView();
  // Departments take one section ahead of the persons, who get one per index entry: three index
  // entries make four sections, with persons starting at section 1.
  EXPECT_EQ(table.numberOfSections(), 1 + static_cast<int64_t>(search->engine().indexArray.size()));
  EXPECT_TRUE(ui.screenshot(screenshotPath("contacts-search-results.png")));

  type(*search, "zzzz");
  ASSERT_TRUE(answered(*search, 2));
  EXPECT_EQ(search->hints()->messageView()->message(), SearchContactsViewController::kNothingFoundText);
  // In an SQL LIKE pattern "%" and "_" are wildcards and a bare quote ends a string. An empty
  // person list shows that each is searched as an ordinary character.
  for (const char* odd : {"%", "_", "'"}) {
    // Read afresh in each round because the count carries on from the searches before.
    const int64_t before = search->answersApplied();
    type(*search, odd);
    ASSERT_TRUE(answered(*search, before + 1));
    EXPECT_TRUE(search->engine().personListArray.empty()) << odd << " only as plain text";
  }
}

TEST_F(SearchContactsTest, OnlyTheLatestWordsAnswerIsShown) {
  auto search = open();
  type(*search, "林");
  // Taken between the two words, so this is the number of the search for 林, which the second word
  // makes outdated.
  const uint64_t first = search->generation();
  type(*search, "周以宁");
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return search->answersApplied() >= 1 && !search->engine().personListArray.empty(); }, 20));
  // Delivers a late answer by hand under the old number. Had it been accepted, 林某 would replace
  // 周以宁 in the list.
  search->applyAnswer(first, true, {searchPerson("1", "林某", "lin mou")}, {});
  ASSERT_EQ(search->engine().personListArray.size(), 1u);
  EXPECT_EQ(search->engine().personListArray[0]->name, "周以宁") << "the older answer was dropped";
}

TEST_F(SearchContactsTest, ReturnSavesTheTrimmedWordAndTheWordsKeepTenNewestFirst) {
  auto search = open();
  // Eleven words go in, each with a leading space and a trailing tab. With room for ten, 词10 to 词1
  // remain and 词0 drops out; the front entry equals 词10 exactly, so the blanks were removed before
  // saving.
  for (int i = 0; i < 11; ++i) {
    search->searchField()->setText(" 词" + std::to_string(i) + "\t");
    search->searchReturned();
  }
  ASSERT_EQ(search->wordsPanel()->words().size(), 10u);
  EXPECT_EQ(search->wordsPanel()->words().front(), "词10");
  // 词5 is already in the list, so saving it again moves it instead of adding a second copy, and
  // the count stays at ten.
  search->searchField()->setText("词5");
  search->searchReturned();
  EXPECT_EQ(search->wordsPanel()->words().front(), "词5") << "a repeat moves to the front";
  EXPECT_EQ(search->wordsPanel()->words().size(), 10u);
  // Emptying the field brings the panel of recent words back in place of results.
  search->searchField()->setText("");
  search->textChanged();
  ui.advance(0.3);
  EXPECT_FALSE(search->wordsPanel()->isHidden());
  EXPECT_TRUE(ui.screenshot(screenshotPath("contacts-search-words.png")));
  ASSERT_EQ(search->wordsPanel()->wordsBar()->buttons().size(), 10u) << "the words as the bar's buttons";
  EXPECT_EQ(search->wordsPanel()->wordsBar()->buttons()[3]->titleForState(UIControlStateNormal).value_or(""), search->wordsPanel()->words()[3]);
  // Copied before the tap, because the tap reorders the list. The order is now 词5, 词10, 词9, 词8, so
  // index 3 is 词8, which then moves to the front.
  const std::string tapped = search->wordsPanel()->words()[3];
  search->wordsPanel()->wordsBar()->buttons()[3]->sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(search->searchField()->text(), tapped);
  EXPECT_EQ(search->wordsPanel()->words().front(), tapped) << "a tapped word is saved again";
  search->wordsPanel()->clearWords();
  EXPECT_TRUE(search->wordsPanel()->words().empty());
  EXPECT_FALSE(search->wordsPanel()->noWordsLabel()->isHidden());
}

TEST_F(SearchContactsTest, APickIsHandedBackOnConfirm) {
  struct Receiver : SearchContactsViewDelegate {
    void didSearchContactsAddAllSelected(const Persons& persons, bool direct) override {
      got = persons;
      directs.push_back(direct);
    }
    Persons got;
    std::vector<bool> directs;
  };
  // Receiver keeps the persons from the latest call but one direct flag per call, so the number of
  // deliveries can be checked as well as their content.
  auto receiver = std::make_shared<Receiver>();
  auto search = open(true);
  search->delegate = receiver;
  type(*search, "林雨");
  ASSERT_TRUE(answered(*search, 1));
  UITableView& table = search->myTableView()->tableView();
  // The departments' section exists only when some department matched. Persons therefore begin at
  // section 0 without it and at section 1 with it, and a fixed index could tap a department.
  const int64_t first = search->departmentListArray().empty() ? 0 : 1;
  search->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, first));
  ASSERT_EQ(search->tempSelPersonArray().size(), 1u);
  EXPECT_EQ(search->confirmButton()->titleLabel()->text(), "确定(1)");
  EXPECT_FALSE(search->confirmButton()->isHidden());
  ui.advance(0.3);
  EXPECT_TRUE(ui.screenshot(screenshotPath("contacts-search-pick.png")));
  search->submitInvitePersons();
  ASSERT_EQ(receiver->got.size(), 1u);
  ui.advance(0.6);
  // A friend's button in the results asks before removing.
  auto again = open();
  ASSERT_NE(again->searchField(), nullptr);
  // The friends are given before typing, and the row found for this person then carries
  // attentioned 1, which is what makes its button a removal.
  again->friendListArray = {searchPerson("810001", "林雨桐", "lin yu tong")};
  type(*again, "林雨桐");
  ASSERT_TRUE(answered(*again, 1));
  auto friendRow = again->personAt(NSIndexPath::indexPathForRow(0, 0));
  ASSERT_NE(friendRow, nullptr);
  EXPECT_EQ(friendRow->attentioned, 1);
  // The call only raises the question at this point. The alert is left unanswered and TearDown
  // closes it.
  again->didAddOrCancelFriend(friendRow);
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "您确定要删除好友？");
  // Checked at the very end: a single true means the confirm above delivered once and nothing
  // later delivered again.
  EXPECT_EQ(receiver->directs, std::vector<bool>{true});
}

// Makes a department with just an id and a name, enough for a preselected entry and for the
// forwarding summary.
std::shared_ptr<DepartmentInfo> searchDepartment(const std::string& id, const std::string& name) {
  auto department = std::make_shared<DepartmentInfo>();
  department->departmentId = id;
  department->departmentName = name;
  return department;
}

TEST_F(SearchContactsTest, TicksAreToldToTheOpenerOncePerUid) {
  // Logs the callbacks by name in one list, so their order is checked along with their number.
  struct Receiver : SearchContactsViewDelegate {
    void didSearchContactsItemSelected(const std::shared_ptr<PersonInfo>&) override { calls.push_back("selected"); }
    void didSearchContactsAddObject(const std::shared_ptr<PersonInfo>&) override { calls.push_back("add"); }
    void didSearchContactsRemoveObjectAtIndex(const std::shared_ptr<PersonInfo>&) override { calls.push_back("removeAt"); }
    void didSearchContactsRemoveObject(const std::shared_ptr<PersonInfo>&) override { calls.push_back("remove"); }
    std::vector<std::string> calls;
  };
  auto receiver = std::make_shared<Receiver>();
  auto search = open(true, [&](SearchContactsViewController& s) {
    s.delegate = receiver;
    s.selectedDeptListArray = {searchDepartment("1201", "中文系")};
  });
  type(*search, "林雨桐");
  ASSERT_TRUE(answered(*search, 1));
  UITableView& table = search->myTableView()->tableView();
  const auto row = NSIndexPath::indexPathForRow(0, search->departmentListArray().empty() ? 0 : 1);
  // Three taps on one row tick, untick and tick it. Each tap reports "selected" first; a tick then
  // adds "add", an untick adds "removeAt" and "remove", giving 2 + 3 + 2 = 7 calls.
  for (int i = 0; i < 3; ++i) search->didSelectRowAtIndexPath(table, row);
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"selected", "add", "selected", "removeAt", "remove", "selected",
                                                         "add"}));
  ASSERT_EQ(search->tempSelPersonArray().size(), 1u) << "tick, untick, tick: one entry";
  EXPECT_EQ(search->confirmButton()->titleLabel()->text(), "确定(2)") << "the person and the opener's department";

  // Back in the field the ticks are committed; a returned word starts from them.
  search->searchField()->becomeFirstResponder();
  // Focusing the field moves the tick from the temporary list to selectedListArray and hides the
  // confirm button.
  EXPECT_EQ(search->selectedListArray.size(), 1u);
  EXPECT_TRUE(search->confirmButton()->isHidden());
  search->searchField()->setText("林雨桐");
  search->searchReturned();
  // The second answer on this screen comes from searchReturned. Its row must show as selected even
  // though it was not tapped again, so the mark has to come from the committed pick.
  ASSERT_TRUE(answered(*search, 2));
  ASSERT_NE(search->personAt(row), nullptr);
  EXPECT_TRUE(search->personAt(row)->hasSelected);
}

// Where each purpose's confirm delivers the pick and which screen is left on top.
TEST_F(SearchContactsTest, ConfirmDeliversByPurpose) {
  std::vector<Json> webPosts;
  // noticePosts adds up over the whole test, while the two other counts are overwritten by each
  // notice.
  size_t noticePersons = 0, noticeDepartments = 0, noticePosts = 0;
  auto& center = NSNotificationCenter::defaultCenter();
  auto webToken = center.addObserverForName(DepartmentViewController::kWebProtocolResult, nullptr,
                                            [&](const NSNotification& note) { webPosts.push_back(note.userInfo); });
  auto noticeToken = center.addObserverForName(SelectPersonFinished::kName, nullptr, [&](const NSNotification& note) {
    // The object arrives as an untyped pointer, so the cast relies on this name being posted with
    // a SelectPersonFinished. A notice without an object is not counted.
    if (auto* result = static_cast<const SelectPersonFinished*>(note.object)) {
      ++noticePosts;
      noticePersons = result->personinfolist.size();
      noticeDepartments = result->deptinfolist.size();
    }
  });
  // Needs a screen that has not searched yet, since it waits for answer number 1.
  const auto pickOne = [this](SearchContactsViewController& search) {
    type(search, "林雨桐");
    ASSERT_TRUE(answered(search, 1));
    const int64_t first = search.departmentListArray().empty() ? 0 : 1;
    search.didSelectRowAtIndexPath(search.myTableView()->tableView(), NSIndexPath::indexPathForRow(0, first));
  };

  // A hosted page: nothing chosen posts nothing and still goes back to the page.
  auto web = ScreenMakers::make("WebAppViewController");
  // The page must lie below the search screen for confirm to have it to return to.
  nav->pushViewController(web, false);
  open(true, [](SearchContactsViewController& s) { s.webProtocolResult = true; })->submitInvitePersons();
  ui.advance(0.5);
  EXPECT_TRUE(webPosts.empty());
  EXPECT_EQ(nav->topViewController(), web.get());
  auto page = open(true, [](SearchContactsViewController& s) {
    s.webProtocolResult = true;
    s.selectedDeptListArray = {searchDepartment("1201", "中文系")};
  });
  pickOne(*page);
  page->submitInvitePersons();
  ui.advance(0.5);
  // Exactly one post in total also confirms that the earlier empty confirm sent nothing. The post
  // carries the ticked person and the preselected department in separate arrays.
  ASSERT_EQ(webPosts.size(), 1u);
  EXPECT_EQ(webPosts[0]["selectedListArray"].size(), 1u);
  EXPECT_EQ(webPosts[0]["selectedDeptListArray"].size(), 1u);
  EXPECT_EQ(nav->topViewController(), web.get());

  // A notice pick without a composer below posts and stays; with one, goes back to it.
  auto alone = open(true, [](SearchContactsViewController& s) { s.isFromSendNotification = true; });
  pickOne(*alone);
  alone->submitInvitePersons();
  ui.advance(0.5);
  EXPECT_EQ(noticePosts, 1u);
  EXPECT_EQ(noticePersons, 1u);
  // The stack below holds the hosted page but no composer, so there is nowhere to go back to and
  // the search screen stays on top.
  EXPECT_EQ(nav->topViewController(), alone.get());
  auto composer = ScreenMakers::make("SendNotificationViewController");
  nav->pushViewController(composer, false);
  auto notice = open(true, [](SearchContactsViewController& s) {
    s.isFromSendNotification = true;
    s.selectedDeptListArray = {searchDepartment("1201", "中文系")};
  });
  // No person is ticked here: the preselected department alone is enough for the notice to be
  // posted.
  notice->submitInvitePersons();
  ui.advance(0.5);
  EXPECT_EQ(noticePosts, 2u);
  EXPECT_EQ(noticeDepartments, 1u);
  EXPECT_EQ(nav->topViewController(), composer.get());

  // The department page's choice replaces the ticks and goes to the opener at once.
  struct Receiver : SearchContactsViewDelegate {
    void didSearchContactsAddAllSelected(const Persons& persons, bool direct) override {
      got = persons.size();
      directs.push_back(direct);
    }
    size_t got = 0;
    std::vector<bool> directs;
  };
  auto receiver = std::make_shared<Receiver>();
  auto plain = open(true, [&](SearchContactsViewController& s) { s.delegate = receiver; });
  // Neither a search nor submitInvitePersons is involved: this call alone reaches the delegate
  // with both persons. The button counts persons and departments together, 2 + 1 = 3.
  plain->didSubmitAllSelectedInfo({{searchPerson("810001", "林雨桐", "lin yu tong"), searchPerson("810002", "周以宁", "")},
                                   {searchDepartment("1201", "中文系")}},
                                  1);
  EXPECT_EQ(receiver->got, 2u);
  EXPECT_EQ(plain->tempSelDeptArray().size(), 1u);
  EXPECT_EQ(plain->confirmButton()->titleLabel()->text(), "确定(3)");
  // The observers hold references to this test's local variables, so they must be gone before
  // those are.
  center.removeObserver(webToken);
  center.removeObserver(noticeToken);
}

TEST_F(SearchContactsTest, ForwardingAsksWithTheTargetsNamed) {
  // The manager is shared by the whole program, so the flag is put back to false at the end, or
  // later confirms would ask about forwarding too.
  ChatMemberManager::sharedManager().isFromTransmit = true;
  struct Case {
    std::vector<std::shared_ptr<DepartmentInfo>> departments;
    bool tickOne;
    std::string summary;
  };
  // Four departments show the first three names, then "..." and the group suffix; 丁 and the ticked
  // person are left out. A lone person is named without the suffix. With nothing chosen the alert
  // still appears, with the suffix alone.
  const std::vector<Case> cases = {
      {{searchDepartment("1", "甲"), searchDepartment("2", "乙"), searchDepartment("3", "丙"), searchDepartment("4", "丁")},
       true,
       "甲、乙、丙...(群聊)"},
      {{}, true, "林雨桐"},
      {{}, false, "(群聊)"},
  };
  for (const auto& c : cases) {
    // Every case gets a new screen, so ticks do not carry over and its first answer is again
    // number 1.
    auto search = open(true, [&](SearchContactsViewController& s) {
      s.actionCreateGroupChat = true;
      s.selectedDeptListArray = c.departments;
    });
    if (c.tickOne) {
      type(*search, "林雨桐");
      ASSERT_TRUE(answered(*search, 1));
      const int64_t first = search->departmentListArray().empty() ? 0 : 1;
      search->didSelectRowAtIndexPath(search->myTableView()->tableView(), NSIndexPath::indexPathForRow(0, first));
    }
    search->submitInvitePersons();
    UIAlertView* alert = UIAlertView::visibleAlert();
    ASSERT_NE(alert, nullptr) << c.summary;
    EXPECT_EQ(alert->title(), ContactsPicking::kTransmitTitle);
    EXPECT_EQ(alert->message(), c.summary);
    // Closed before the next round, so that visibleAlert there can only return that round's alert.
    alert->dismissWithClickedButtonIndex(0, false);
    ui.advance(0.3);
  }
  ChatMemberManager::sharedManager().isFromTransmit = false;
}

TEST_F(SearchContactsTest, TheRecentWordsStayAboveTheKeyboard) {
  auto search = open();
  // Ten long words fill the list to its limit, giving the word bar plenty to lay out in the
  // reduced space.
  for (int i = 0; i < 10; ++i) {
    search->searchField()->setText("很长的一个搜索词" + std::to_string(i));
    search->searchReturned();
  }
  // Measured before the keyboard appears: the distance from the panel's top to the bottom of the
  // view, which the panel must fill again at the end.
  const CGFloat full = search->view()->bounds().size.height - search->wordsPanel()->frame().origin.y;
  search->searchField()->becomeFirstResponder();
  // Being visible does not mean the keyboard has finished moving, so time is advanced once more
  // before any frame is read.
  ASSERT_TRUE(RunLoop::main().runUntil([] { return UIKeyboard::shared().isVisible(); }, 5));
  ui.advance(0.5);
  const CGRect panel = search->wordsPanel()->frame();
  const CGFloat keyboardTop = UIKeyboard::shared().frame().origin.y;
  EXPECT_LE(panel.origin.y + panel.size.height, keyboardTop + 0.5);
  // The bar's frame is relative to the panel, so the panel's top is added before comparing with
  // the keyboard. This catches a bar that sticks out of a correctly shortened panel.
  const CGRect words = search->wordsPanel()->wordsBar()->frame();
  EXPECT_LE(panel.origin.y + words.origin.y + words.size.height, keyboardTop + 0.5) << "the word bar's lower edge";
  // Ends editing so the keyboard goes away, then allows time for the panel to grow back.
  search->view()->endEditing(true);
  ui.advance(0.5);
  EXPECT_NEAR(search->wordsPanel()->frame().size.height, full, 0.5) << "the full height again";
}

}  // namespace search_contacts_test
