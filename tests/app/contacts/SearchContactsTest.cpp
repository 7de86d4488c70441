/*
 * Drives the contacts search screen from typed text to shown result. A word goes into the search
 * field, textChanged starts the search, and the answer is applied on the main run loop, so the
 * tests wait for the answersApplied counter before they read the result lists. SetUp logs in to a
 * local service, fills the contacts cache from its replies and puts a navigation controller in the
 * window, on which open() pushes the screen. The matcher test needs none of this and calls the
 * static matches on hand-made persons.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/records/User_Infor.h"
#include "app/addressbook/SearchContactsViewController.h"
#include "app/contacts/ContactsAPI.h"
#include "app/contacts/ContactsSqlite.h"
#include "app/contacts/PersonListEngine.h"
#include "app/contacts/PersonListViews.h"
#include "app/contacts/records/DepartmentInfo.h"
#include "app/contacts/records/PersonInfo.h"
#include "app/foundation/AppState.h"
#include "app/widgets/MessageCenterView.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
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

std::shared_ptr<PersonInfo> searchPerson(const std::string& uid, const std::string& name, const std::string& pinyin,
                                         const std::string& email = "") {
  auto person = std::make_shared<PersonInfo>();
  person->uid = uid;
  person->name = name;
  person->pinyin = pinyin;
  person->email = email;
  return person;
}

TEST(SearchContactsMatcher, AHandedOverListMatchesWithoutCaseAndDiacritics) {
  struct Case {
    std::shared_ptr<PersonInfo> person;
    std::string word;
    bool match;
  };
  // "é" has to match both "René" and "Rene", so the accent must be ignored in the word as well as
  // in the name. "W5@MAIL" can only match through the email. "%" and "_" count as plain
  // characters: "100%" contains the first, while person 7 has no underscore and must not match, as
  // it would under a SQL wildcard.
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
  // A failed ASSERT here keeps the test body from running, while TearDown still runs. The tables
  // must exist before saveDirectory writes to them, and the directory must be stored before a test
  // types a word, because the searches read the cache.
  void SetUp() override {
    service.emplace("qm-contacts-search");
    ASSERT_TRUE(service->ok()) << service->error();
    ASSERT_TRUE(service->logIn());
    auto user = std::make_shared<User_Infor>();
    user->uuid = "80001";
    user->ppFidStr = "20001";
    AppState::shared().setUserInfor(user);
    ContactsSqlite store;
    ASSERT_TRUE(store.createContactsSqlite());
    ASSERT_TRUE(store.createPersonInfoTable());
    ASSERT_TRUE(store.createDepartmentInfoTable());
    ASSERT_TRUE(store.createSearchRecordTable());
    auto departments = ContactsAPI::getDepartmentListInfo("20001", "", "1", "99999", "unit");
    auto groups = ContactsAPI::getPersonListInfoNew("20001", "", "", "80001", "1", "99999", "bycata");
    ASSERT_TRUE(departments && groups);
    // Only the inner users of the reply go into the cache, together with the departments.
    ASSERT_TRUE(store.saveDirectory((*groups)["innerUsers"], *departments));
    nav = std::make_shared<UINavigationController>();
    nav->pushViewController(std::make_shared<UIViewController>(), false);
    ui.window().setRootViewController(nav);
    ui.advance(0.1);
  }
  // The alert, the run loop, the signed-in user and the cookies are shared by the whole process,
  // so they are put back here or they would leak into the next test. The run loop is reset before
  // the service goes away, so that no queued work runs against a stopped service.
  void TearDown() override {
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    RunLoop::main().reset();
    AppState::shared().setUserInfor(std::make_shared<User_Infor>());
    HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
    service.reset();
  }
  // The mode is set before the push, so the screen already has it when it appears.
  std::shared_ptr<SearchContactsViewController> open(bool picking = false) {
    auto search = std::make_shared<SearchContactsViewController>();
    search->isSelectMode = picking;
    nav->pushViewController(search, false);
    ui.advance(0.3);
    return search;
  }
  // The counter runs on for the life of a screen, so callers pass a total and not an increment: 1
  // after the first word, 2 after the second. The result is false when the limit of 20 passes
  // first.
  bool answered(SearchContactsViewController& search, int64_t answers) {
    return RunLoop::main().runUntil([&] { return search.answersApplied() >= answers; }, 20);
  }
  // Setting the text alone is not relied on to start a search; the explicit textChanged call does
  // that.
  void type(SearchContactsViewController& search, const std::string& text) {
    search.searchField()->setText(text);
    search.textChanged();
  }

  // Members are built in this order and destroyed in reverse, so the store's home exists before
  // the service and the UI and outlives them.
  StoreTestHome home;
  std::optional<LocalServiceFixture> service;
  SettingsOverride pictures{Json::object(), {"images"}};
  UIDriver ui;
  std::shared_ptr<UINavigationController> nav;
};

TEST_F(SearchContactsTest, TypingSearchesTheCacheWithDepartmentsFirstAndNothingSaysSo) {
  auto search = open();
  EXPECT_FALSE(search->noWordsLabel()->isHidden()) << "暂无搜索记录！";
  EXPECT_EQ(search->searchField()->placeholder(), "请输入关键字");
  type(*search, "文");
  ASSERT_TRUE(answered(*search, 1));
  ASSERT_FALSE(search->departmentListArray().empty()) << "文学院 and 中文系, 外文系";
  UITableView& table = search->myTableView()->tableView();
  // Departments take one section in front, and the persons take one section for each index entry.
  EXPECT_EQ(table.numberOfSections(), 1 + static_cast<int64_t>(search->engine().indexArray.size()));
  EXPECT_TRUE(ui.screenshot(screenshotPath("contacts-search-results.png")));

  type(*search, "zzzz");
  ASSERT_TRUE(answered(*search, 2));
  EXPECT_EQ(search->hints()->messageView()->message(), SearchContactsViewController::kNothingFoundText);
  // "%" and "_" are LIKE wildcards and the quote ends a SQL string. Unescaped, the first two would
  // list everybody and the third would break the statement.
  for (const char* odd : {"%", "_", "'"}) {
    const int64_t before = search->answersApplied();
    type(*search, odd);
    ASSERT_TRUE(answered(*search, before + 1));
    EXPECT_TRUE(search->engine().personListArray.empty()) << odd << " only as plain text";
  }
}

TEST_F(SearchContactsTest, OnlyTheLatestWordsAnswerIsShown) {
  auto search = open();
  type(*search, "林");
  const uint64_t first = search->generation();
  type(*search, "周以宁");
  // The first word's answer may or may not be applied before the second's, so the wait asks for at
  // least one answer and a filled list instead of an exact count.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return search->answersApplied() >= 1 && !search->engine().personListArray.empty(); }, 20));
  // Replays a late answer by hand under the first word's generation. Typing the second word made
  // that generation stale, so 林某 must not replace 周以宁.
  search->applyAnswer(first, true, {searchPerson("1", "林某", "lin mou")}, {});
  ASSERT_EQ(search->engine().personListArray.size(), 1u);
  EXPECT_EQ(search->engine().personListArray[0]->name, "周以宁") << "the older answer was dropped";
}

TEST_F(SearchContactsTest, ReturnSavesTheTrimmedWordAndTheWordsKeepTenNewestFirst) {
  auto search = open();
  // Eleven words, 词0 to 词10, go into a list of ten, so 词0 falls out. The blank and the tab around
  // each must be gone from the stored word.
  for (int i = 0; i < 11; ++i) {
    search->searchField()->setText(" 词" + std::to_string(i) + "\t");
    search->searchReturned();
  }
  ASSERT_EQ(search->recentWords().size(), 10u);
  EXPECT_EQ(search->recentWords().front(), "词10");
  search->searchField()->setText("词5");
  search->searchReturned();
  EXPECT_EQ(search->recentWords().front(), "词5") << "a repeat moves to the front";
  EXPECT_EQ(search->recentWords().size(), 10u);
  search->searchField()->setText("");
  search->textChanged();
  ui.advance(0.3);
  EXPECT_FALSE(search->historyPanel()->isHidden());
  EXPECT_TRUE(ui.screenshot(screenshotPath("contacts-search-words.png")));
  // The field was emptied above, so text found in it now can only come from picking a remembered
  // word.
  search->didChangeChannel(3);
  EXPECT_FALSE(search->searchField()->text().empty());
  search->clearWords();
  EXPECT_TRUE(search->recentWords().empty());
  EXPECT_FALSE(search->noWordsLabel()->isHidden());
}

TEST_F(SearchContactsTest, APickIsHandedBackOnConfirm) {
  struct Receiver : SearchContactsViewDelegate {
    void didSearchContactsAddAllSelected(const Persons& persons, bool direct) override {
      got = persons;
      // Keeping one flag per call lets the last check prove that the delegate was called exactly
      // once, with direct set.
      directs.push_back(direct);
    }
    Persons got;
    std::vector<bool> directs;
  };
  auto receiver = std::make_shared<Receiver>();
  auto search = open(true);
  search->delegate = receiver;
  type(*search, "林雨");
  ASSERT_TRUE(answered(*search, 1));
  UITableView& table = search->myTableView()->tableView();
  // Persons start at section 1 when departments were found and at section 0 otherwise.
  const int64_t first = search->departmentListArray().empty() ? 0 : 1;
  search->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, first));
  ASSERT_EQ(search->tempSelPersonArray().size(), 1u);
  EXPECT_EQ(search->confirmButton()->titleLabel()->text(), "确定(1)");
  EXPECT_FALSE(search->confirmButton()->isHidden());
  EXPECT_TRUE(ui.screenshot(screenshotPath("contacts-search-pick.png")));
  search->submitInvitePersons();
  ASSERT_EQ(receiver->got.size(), 1u);
  ui.advance(0.6);
  // A friend's button in the results asks before removing.
  auto again = open();
  ASSERT_NE(again->searchField(), nullptr);
  // The friend list is handed over before typing, so that the row found for uid 810001 can be
  // marked as a friend (attentioned 1).
  again->friendListArray = {searchPerson("810001", "林雨桐", "lin yu tong")};
  type(*again, "林雨桐");
  ASSERT_TRUE(answered(*again, 1));
  auto friendRow = again->personAt(NSIndexPath::indexPathForRow(0, 0));
  ASSERT_NE(friendRow, nullptr);
  EXPECT_EQ(friendRow->attentioned, 1);
  // The alert stays open at the end of the test; TearDown dismisses it.
  again->didAddOrCancelFriend(friendRow);
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "您确定要删除好友？");
  EXPECT_EQ(receiver->directs, std::vector<bool>{true});
}

}  // namespace search_contacts_test
