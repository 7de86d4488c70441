/*
 * Runs the contacts client and the list editor screen against a real service started inside the
 * test process, so a call goes through signing, HTTP, the service's own rules and back into
 * records. The first fixture owns the service and the login. The second builds on it and adds a
 * window, a navigation stack and a counter of finished edits. Tests change the service's data and
 * then read it back through the same client, so expected sizes depend on the sample data and on
 * the order of the calls before them. The session cookie, the notification center, the run loop
 * and the host override are shared by the process and have to be put back after use.
 */
#include <gtest/gtest.h>

#include <optional>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/screens/CreateDeptViewController.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"
#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "platform/core/Clock.h"
#include "platform/core/DictionaryValues.h"
#include "platform/crypto/Des.h"
#include "platform/crypto/Hex.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpConnectTo.h"
#include "platform/net/QueryBuilder.h"
#include "platform/net/HttpCookieStorage.h"
#include "service/LocalService.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/TestFiles.h"

namespace contacts_service_test {

namespace fs = std::filesystem;

// The client against the local service in this process, logged in as the demo
// user (the session cookie in the shared jar), every host connected to it.
class ContactsServiceTest : public ::testing::Test {
 protected:
  // The service is built here and not in the constructor because the ASSERT macros need a function
  // that can return early. Login comes last, as it needs a service that came up.
  void SetUp() override {
    service.emplace("qm-contacts-service");
    ASSERT_TRUE(service->ok()) << service->error();
    ASSERT_TRUE(service->logIn());
  }
  // The cookie jar outlives the fixture, so a session left in it would still be there for the next
  // test in this process.
  void TearDown() override {
    HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
    service.reset();
  }

  // Declared before the service and so destroyed after it. The service is also reset explicitly in
  // TearDown, while this home still exists.
  StoreTestHome home;
  std::optional<LocalServiceFixture> service;
};

TEST_F(ContactsServiceTest, TheDemoUserDownloadsAndCachesTheUnitsDirectory) {
  // The last argument picks the kind of list: "unit" gives the nine departments, "custom" the
  // user's own lists. The second names the parent whose children are wanted, as with "1103" below.
  const auto departments = ContactsAPI::getDepartmentListInfo("-1", "", "1", "99999", "unit");
  ASSERT_TRUE(departments);
  ASSERT_EQ(departments->size(), 9u);
  EXPECT_EQ(departments->front()->departmentName, "文学院");
  const auto lists = ContactsAPI::getDepartmentListInfo("-1", "", "1", "99999", "custom");
  ASSERT_TRUE(lists);
  ASSERT_EQ(lists->size(), 1u) << "the demo user's own list only";
  EXPECT_EQ(lists->front()->custom, 1);
  EXPECT_EQ(lists->front()->creatorId, "80001");
  const auto children = ContactsAPI::getDepartmentListInfo("-1", "1103", "1", "99999", "unit");
  ASSERT_TRUE(children);
  EXPECT_EQ(children->size(), 2u);

  // The "bycata" form answers with one map of two groups: the unit's people under "innerUsers" and
  // the members of the user's own lists under "ownerUsers". `at` throws if a group is missing,
  // which also fails the test.
  const auto groups = ContactsAPI::getPersonListInfoNew("-1", "", "", "80001", "1", "99999", "bycata");
  ASSERT_TRUE(groups);
  const auto& inner = groups->at("innerUsers");
  EXPECT_GE(inner.size(), 300u);
  EXPECT_EQ(groups->at("ownerUsers").size(), 5u);
  EXPECT_EQ(groups->at("ownerUsers").front()->custom, 1);
  EXPECT_FALSE(inner.front()->im_username.empty());
  EXPECT_EQ(inner.front()->schoolName, "青川大学");

  // Both groups and both kinds of list are joined before saving, so the store receives one mixed
  // directory. The own-list query below then has to pick exactly the five "ownerUsers" out of more
  // than three hundred people.
  std::vector<std::shared_ptr<PersonInfo>> persons = inner;
  persons.insert(persons.end(), groups->at("ownerUsers").begin(), groups->at("ownerUsers").end());
  std::vector<std::shared_ptr<DepartmentInfo>> all = *departments;
  all.insert(all.end(), lists->begin(), lists->end());
  ContactsSqlite store;
  ASSERT_TRUE(store.createContactsSqlite());
  ASSERT_TRUE(store.createPersonInfoTable());
  ASSERT_TRUE(store.saveDirectory(persons, all));
  // A query returns only whether it worked; its rows stay in the store and are fetched with
  // arrayDataOf, typed by the record wanted.
  ASSERT_TRUE(store.enumPersonInfoList(ContactsSqlite::kOwnListPersons));
  EXPECT_EQ(store.arrayDataOf<PersonInfo>().size(), 5u);
  ASSERT_TRUE(store.searchPerson("lin"));
  EXPECT_FALSE(store.arrayDataOf<PersonInfo>().empty());

  const auto named = ContactsAPI::getPersonListInfo("-1", "1101", "林", "80001", "1", "99999", "");
  ASSERT_TRUE(named);
  // An empty answer would let the loop below pass without checking a single name.
  ASSERT_FALSE(named->empty());
  for (const auto& person : *named) EXPECT_NE(person->name.find("林"), std::string::npos);
}

TEST_F(ContactsServiceTest, FriendsSearchAndOwnListsAnswerForTheSessionsUser) {
  // Starts at -1 so that a callback that never ran can be told from a reported count of zero. The
  // value is checked right after the call, so the callback must run before getFriends returns.
  int64_t starred = -1;
  const auto friends = ContactsAPI::getFriends(0, 1, 0, [&starred](int64_t count) { starred = count; });
  ASSERT_TRUE(friends);
  EXPECT_EQ(friends->size(), 4u);
  EXPECT_EQ(starred, 2);
  // The same call with the last two flags swapped narrows the four friends to the two starred
  // ones, matching the count reported above. The empty braces pass no callback.
  const auto stars = ContactsAPI::getFriends(0, 0, 1, {});
  ASSERT_TRUE(stars);
  EXPECT_EQ(stars->size(), 2u);
  EXPECT_TRUE(ContactsAPI::isFriend("80003"));
  EXPECT_FALSE(ContactsAPI::isFriend("810001"));

  const auto found = ContactsAPI::searchUser("zhao yi", 1, 99999);
  ASSERT_TRUE(found);
  ASSERT_EQ(found->size(), 1u);
  EXPECT_EQ(found->front()->name, "赵一鸣");

  // The innermost braces are key and value pairs, which form one object, and that object is the
  // array's single element: one person with a name and a phone.
  const Json users = Json::array({{{"name", "新朋友"}, {"phone", "13900000000"}}});
  // A refusal by the service is still an answer: the optional is filled, "result" is 0 and
  // "errorMsg" holds the reason. Callers must look at both levels.
  const auto refused = ContactsAPI::addUser2Dept("c302", users);
  ASSERT_TRUE(refused);
  EXPECT_EQ((*refused)["result"], 0);
  EXPECT_EQ((*refused)["errorMsg"], "只能修改自己创建的通讯录");
  const auto added = ContactsAPI::addUser2Dept("c301", users);
  ASSERT_TRUE(added);
  EXPECT_EQ((*added)["result"], 1);
  const auto members = ContactsAPI::getPersonListInfo("-1", "c301", "", "80001", "1", "99999", "");
  ASSERT_TRUE(members);
  // Relies on the service listing the newest member last.
  EXPECT_EQ(members->back()->name, "新朋友");
}

TEST_F(ContactsServiceTest, OwnListsAreDeletedByTheirMakerAndLeftByTheirMembers) {
  struct Case {
    const char* what;
    std::optional<Json> answer;
    int result;
    const char* text;
  };
  // The requests are sent while this table is being built, not in the loop below. A braced list is
  // evaluated from left to right, so the rows run in the order written, and that order matters:
  // "c304" lies inside "c301", so its cases must come before "c301" is deleted, and the second
  // delete of "c301" must come after the first.
  const std::vector<Case> cases = {
      {"deleting another user's list", ContactsAPI::deleteDept("c304"), 0, "只能删除自己创建的通讯录"},
      {"taking another member out of another user's list", ContactsAPI::deleteUserFromDept("c304", Json::array({"80003"})),
       0, "只能修改自己创建的通讯录"},
      {"an empty list of persons", ContactsAPI::deleteUserFromDept("c303", Json::array()), 0, "联系人格式不对"},
      {"leaving another user's list", ContactsAPI::deleteUserFromDept("c304", Json::array({"80001"})), 1, "退出成功"},
      {"taking a member out of the user's list", ContactsAPI::deleteUserFromDept("c303", Json::array({"810003"})), 1,
       "删除成功"},
      {"deleting the user's list", ContactsAPI::deleteDept("c301"), 1, "删除成功"},
      {"deleting a list that is gone", ContactsAPI::deleteDept("c301"), 0, "通讯录不存在"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.answer);
    EXPECT_EQ((*c.answer)["result"], c.result);
    // Success and refusal put their text under different keys: "msg" when the result is 1,
    // "errorMsg" when it is 0.
    EXPECT_EQ(DictionaryValues::text(*c.answer, c.result == 1 ? "msg" : "errorMsg"), c.text);
  }
  const auto lists = ContactsAPI::getDepartmentListInfo("-1", "", "1", "99999", "custom");
  ASSERT_TRUE(lists);
  EXPECT_TRUE(lists->empty()) << "the demo user's only top list went";
  EXPECT_TRUE(ContactsAPI::getDepartmentListInfo("-1", "c301", "1", "99999", "custom")->empty())
      << "and the lists inside it with it";
  // "c304" was refused earlier because it belongs to someone else. Now the reason is that it
  // doesn't exist, which shows that deleting the outer list took it along.
  const auto inside = ContactsAPI::deleteDept("c304");
  ASSERT_TRUE(inside);
  EXPECT_EQ((*inside)["errorMsg"], "通讯录不存在") << "another user's list inside it went too";
}

TEST_F(ContactsServiceTest, AForgedDigestIsRefused) {
  const std::string query = ContactsAPI::signedQuery(Json{{"fid", "0"}, {"_time", ContactsAPI::getSystemTimeStamp()}});
  const std::string base = "http://learning.client.test/apis/roster/getDepts?";
  // The untouched query has to pass first; otherwise the 403 answers below could come from
  // something other than the digest.
  EXPECT_EQ(HttpClient::shared().send(HttpRequest(base + query)).statusCode, 200);
  std::string forged = query;
  // Changes the last character whatever it is: '0' becomes '1' and anything else becomes '0', so a
  // query ending in "3f" ends in "30". The length stays the same. This works on the digest because
  // signedQuery puts it at the end.
  forged.back() = forged.back() == '0' ? '1' : '0';
  const HttpResponse refused = HttpClient::shared().send(HttpRequest(base + forged));
  EXPECT_EQ(refused.statusCode, 403);
  // A 403 is turned into an empty optional, unlike the refusals with "result" 0, which arrive as a
  // filled reply.
  EXPECT_FALSE(ContactsAPI::replyFromBody(refused.statusCode, refused.bodyText()));
  // Cuts the query just before the digest. If the marker were not found, substr would keep the
  // whole valid query and the 403 check below would fail.
  const std::string unsignedQuery = query.substr(0, query.find("&inf_enc="));
  EXPECT_EQ(HttpClient::shared().send(HttpRequest(base + unsignedQuery)).statusCode, 403);
}

// The persons' counters come through this layer's signed POST (`uid` before
// `_time` in the signed query), which the counters' route takes as readily as the
// petal badge's GET; a forged digest in that form is still refused.
TEST_F(ContactsServiceTest, ThePersonsCountersAnswerTheSignedPostAndAForgedOneIsRefused) {
  const auto counts = ContactsAPI::getUserTongInfoWithUid("80001", {"80001", "80002", "99999"});
  ASSERT_TRUE(counts) << "the signed POST is answered";
  // Three ids are asked for and two come back, so callers can't assume an entry for an id they
  // sent.
  ASSERT_EQ(counts->size(), 2u) << "an unknown person is left out";
  // The default of 0 stands in for a missing counter, so its absence shows up as a wrong number.
  EXPECT_EQ(counts->at("80001").value("pv", 0), 356);
  EXPECT_EQ(counts->at("80002").value("noteCount", 0), 6);

  const std::string query =
      ContactsAPI::signedQuery(Json{{"uid", "80001"}, {"_time", ContactsAPI::getSystemTimeStamp()}});
  // Both searches include the leading "&". If "&uid=" were absent, find would return npos, the
  // largest value, and the comparison would fail.
  ASSERT_LT(query.find("&uid="), query.find("&_time=")) << "the contacts form";
  const std::string base = "http://group.client.test/apis/user/getUsersTong?";
  // Puts the signed part in the URL and the wanted ids in the form body. The digest is computed
  // without "uids", so the same query can be sent with a different body.
  const auto postTo = [&](const std::string& signedPart) {
    HttpRequest post(base + signedPart, "POST");
    QueryBuilder form;
    form.add("uids", "80002");
    post.setFormBody(form);
    return HttpClient::shared().send(post).statusCode;
  };
  EXPECT_EQ(postTo(query), 200);
  std::string forged = query;
  forged.back() = forged.back() == '0' ? '1' : '0';
  EXPECT_EQ(postTo(forged), 403);
}

TEST_F(ContactsServiceTest, OwnListsAreMadeAndRenamedOnlyByTheirMaker) {
  // A parent of "-1" makes the list at the top level; an id such as "c301" makes it inside that
  // list.
  const auto made = ContactsAPI::createDept("家人", "-1");
  ASSERT_TRUE(made);
  EXPECT_EQ((*made)["result"], 1);
  const auto inner = ContactsAPI::createDept("表亲", "c301");
  ASSERT_TRUE(inner);
  EXPECT_EQ((*inner)["result"], 1);
  // Making a list inside "c302" fails because the parent belongs to another user, even though the
  // new list would be the caller's own.
  const auto foreignParent = ContactsAPI::createDept("别人的", "c302");
  ASSERT_TRUE(foreignParent);
  EXPECT_EQ((*foreignParent)["result"], 0);
  auto lists = ContactsAPI::getDepartmentListInfo("-1", "", "1", "99999", "custom");
  ASSERT_TRUE(lists);
  ASSERT_EQ(lists->size(), 2u) << "the fixture's list and the new top-level one";
  EXPECT_EQ(lists->back()->departmentName, "家人");
  EXPECT_EQ(lists->back()->creatorId, "80001");
  const auto children = ContactsAPI::getDepartmentListInfo("-1", "c301", "1", "99999", "custom");
  ASSERT_TRUE(children);
  ASSERT_EQ(children->size(), 3u) << "the sample's two lists inside it and the new one";
  EXPECT_EQ(children->back()->departmentName, "表亲");

  const auto renamed = ContactsAPI::updateDeptName("读书会（新）", "c301");
  ASSERT_TRUE(renamed);
  EXPECT_EQ((*renamed)["result"], 1);
  // The id of the new list is taken from the directory read above, where the newest list stands
  // last.
  const auto renamedNew = ContactsAPI::updateDeptName("家", lists->back()->departmentId);
  ASSERT_TRUE(renamedNew);
  EXPECT_EQ((*renamedNew)["result"], 1);
  lists = ContactsAPI::getDepartmentListInfo("-1", "", "1", "99999", "custom");
  ASSERT_TRUE(lists);
  // Renaming must not move a list: the old one is still first and the new one last.
  EXPECT_EQ(lists->front()->departmentName, "读书会（新）");
  EXPECT_EQ(lists->back()->departmentName, "家");

  const auto refused = ContactsAPI::updateDeptName("我的", "c302");
  ASSERT_TRUE(refused);
  EXPECT_EQ((*refused)["result"], 0);
  EXPECT_EQ((*refused)["errorMsg"], "只能修改自己创建的通讯录");
  const auto missing = ContactsAPI::updateDeptName("我的", "c999");
  ASSERT_TRUE(missing);
  EXPECT_EQ((*missing)["result"], 0);

  // Signed and for a signed-in user only.
  const std::string query =
      ContactsAPI::signedQuery(Json{{"name", "x"}, {"pid", "-1"}, {"_time", ContactsAPI::getSystemTimeStamp()}});
  std::string forged = query;
  forged.back() = forged.back() == '0' ? '1' : '0';
  EXPECT_EQ(HttpClient::shared().send(HttpRequest("http://learning.client.test/apis/dept/createDept?" + forged)).statusCode,
            403);
  // Dropping the cookies ends the session, so this has to stay the last step. The call is still
  // correctly signed, and the service answers it without making the list.
  HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
  const auto loggedOut = ContactsAPI::createDept("游客的", "-1");
  ASSERT_TRUE(loggedOut);
  EXPECT_NE((*loggedOut)["result"], 1);
}

// The list editor tapped through against the service.
class CreateDeptEditorTest : public ContactsServiceTest {
 protected:
  void SetUp() override {
    ContactsServiceTest::SetUp();
    // A plain screen under the editor gives it something to return to, so a test can tell that the
    // editor closed by seeing this one on top.
    root = std::make_shared<UIViewController>();
    nav = std::make_shared<UINavigationController>();
    nav->pushViewController(root, false);
    ui.window().setRootViewController(nav);
    ui.advance(0.1);
    finishedObserver = NSNotificationCenter::defaultCenter().addObserverForName(
        CreateDeptViewController::kFinishedNotification, nullptr, [this](const NSNotification&) { ++finished; });
  }
  // The observer's block captures this fixture, so it must be gone before the fixture is. An alert
  // still showing and the shared run loop are cleared before the base class stops the service.
  void TearDown() override {
    NSNotificationCenter::defaultCenter().removeObserver(finishedObserver);
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    RunLoop::main().reset();
    ContactsServiceTest::TearDown();
  }
  // Opens the editor in one of two modes: with `renamed` null it makes a list inside `parent`, or
  // at the top if that is null too; with `renamed` set it changes that list's name. Both are set
  // before the push so that the title and the name field can be filled from them.
  std::shared_ptr<CreateDeptViewController> open(std::shared_ptr<DepartmentInfo> parent,
                                                 std::shared_ptr<DepartmentInfo> renamed = nullptr) {
    auto editor = std::make_shared<CreateDeptViewController>();
    editor->departmentInfo = std::move(parent);
    editor->modifyDepartmentInfo = std::move(renamed);
    nav->pushViewController(editor, false);
    ui.advance(0.5);
    return editor;
  }
  // Sets the text directly and taps the real button. The short advance lets the tap be handled but
  // stays below the half second after which a successful editor closes.
  void submit(CreateDeptViewController& editor, const std::string& name) {
    editor.nameField()->setText(name);
    ui.tap(*editor.okButton());
    ui.advance(0.1);
  }
  // Waits for the service's answer to come back to the editor.
  bool waitForAnswer(CreateDeptViewController& editor) {
    // The button is disabled while a request is out, so its return to enabled marks the answer,
    // whether success, refusal or no connection. Check that a request was really sent before
    // relying on this, as an idle editor satisfies it at once.
    return RunLoop::main().runUntil([&] { return editor.okButton()->isEnabled(); }, 20);
  }
  std::string hint(CreateDeptViewController& editor) { return editor.hints()->messageView()->message(); }

  SettingsOverride pictures{Json::object(), {"images"}};
  UIDriver ui;
  std::shared_ptr<UIViewController> root;
  std::shared_ptr<UINavigationController> nav;
  NSNotificationCenter::ObserverToken finishedObserver;
  int finished = 0;
};

TEST_F(CreateDeptEditorTest, NamesAreCheckedBeforeAnythingIsSent) {
  // An empty optional means the name is accepted. The words are matched whole and without regard
  // to case, with or without ASCII or full-width brackets: "(Nil)" is refused, while "nullable"
  // passes.
  const std::vector<std::pair<std::string, std::optional<std::string>>> names = {
      {"", "亲，请输入部门名称"},          {"nil", "亲，请输入有效的部门名称"},
      {"NULL", "亲，请输入有效的部门名称"}, {"(Nil)", "亲，请输入有效的部门名称"},
      {"(null)", "亲，请输入有效的部门名称"}, {"（NIL）", "亲，请输入有效的部门名称"},
      {"（null）", "亲，请输入有效的部门名称"}, {"nullable", std::nullopt},
      {"读书会", std::nullopt},
  };
  for (const auto& [name, refusal] : names) EXPECT_EQ(CreateDeptViewController::refusalOf(name), refusal) << name;

  auto editor = open(nullptr);
  EXPECT_EQ(editor->titleBar()->title(), "创建部门");
  // Spaces and a tab are trimmed away before the check, so this counts as no name at all.
  submit(*editor, " \t ");
  UIAlertView* alert = UIAlertView::visibleAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->message(), "亲，请输入部门名称");
  EXPECT_EQ(alert->buttonTitleAtIndex(0), "确认");
  // The first alert must be gone before the next submit, or visibleAlert could return the old one.
  alert->tapButtonAtIndex(0);
  ui.advance(0.5);
  submit(*editor, " (NULL) ");
  alert = UIAlertView::visibleAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->message(), "亲，请输入有效的部门名称");
  alert->tapButtonAtIndex(0);
  ui.advance(0.5);
  // A name refused on the client never starts a request, so the button stays enabled and no
  // finished notification is posted.
  EXPECT_TRUE(editor->okButton()->isEnabled());
  EXPECT_EQ(finished, 0);
  auto lists = ContactsAPI::getDepartmentListInfo("-1", "", "1", "99999", "custom");
  ASSERT_TRUE(lists);
  EXPECT_EQ(lists->size(), 1u) << "nothing was made";
}

TEST_F(CreateDeptEditorTest, ANewListIsMadeAtTheTopAndTheEditorClosesHalfASecondLater) {
  auto editor = open(nullptr);
  submit(*editor, "  家人 ");
  EXPECT_FALSE(editor->okButton()->isEnabled());
  EXPECT_EQ(hint(*editor), "信息提交中，请稍候...");
  EXPECT_TRUE(ui.screenshot(screenshotPath("contacts-dept-editor.png")));
  ASSERT_TRUE(waitForAnswer(*editor));
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(hint(*editor), "创建成功");
  // The answer is in and the notification posted, yet the editor stays on top so that its success
  // hint can be read. Advancing 0.6 seconds takes it past the half second.
  EXPECT_EQ(nav->topViewController(), editor.get());
  ui.advance(0.6);
  EXPECT_EQ(nav->topViewController(), root.get());
  const auto lists = ContactsAPI::getDepartmentListInfo("-1", "", "1", "99999", "custom");
  ASSERT_TRUE(lists);
  ASSERT_EQ(lists->size(), 2u);
  EXPECT_EQ(lists->back()->departmentName, "家人") << "trimmed, at the top";

  // Inside a list: its id is the parent; a parent without an id means the top.
  auto parent = std::make_shared<DepartmentInfo>();
  parent->departmentId = "c301";
  auto inside = open(parent);
  submit(*inside, "表亲");
  ASSERT_TRUE(waitForAnswer(*inside));
  const auto children = ContactsAPI::getDepartmentListInfo("-1", "c301", "1", "99999", "custom");
  ASSERT_TRUE(children);
  ASSERT_EQ(children->size(), 3u) << "the sample's two and the new one";
  EXPECT_EQ(children->back()->departmentName, "表亲");
  // The record is shared with the editor just used, so its id is cleared only after that editor's
  // answer has arrived. The advance then lets it close before the next one opens.
  parent->departmentId.clear();
  ui.advance(0.6);
  auto top = open(parent);
  submit(*top, "同学");
  ASSERT_TRUE(waitForAnswer(*top));
  // Three top lists: the sample's one, the first made in this test and this last one.
  EXPECT_EQ(ContactsAPI::getDepartmentListInfo("-1", "", "1", "99999", "custom")->size(), 3u);
}

TEST_F(CreateDeptEditorTest, ARefusedOrUnansweredRenameKeepsTheEditorUsable) {
  auto theirs = std::make_shared<DepartmentInfo>();
  theirs->departmentId = "c302";
  theirs->departmentName = "历史读书小组";
  // A null parent with a list to rename puts the editor in rename mode, which changes the title
  // and fills in the current name.
  auto editor = open(nullptr, theirs);
  EXPECT_EQ(editor->titleBar()->title(), "修改部门名称");
  EXPECT_EQ(editor->nameField()->text(), "历史读书小组");
  submit(*editor, "我的小组");
  ASSERT_TRUE(waitForAnswer(*editor));
  EXPECT_EQ(hint(*editor), "只能修改自己创建的通讯录");
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(nav->topViewController(), editor.get());

  // No answer at all: the hint says so and "确定" works again.
  HttpConnectTo::setEveryHost("127.0.0.1:1");
  // Nothing is expected to listen on the port set above, so the connection fails. The override
  // covers every host, including the client's direct calls, and must point back at the service
  // before the next request.
  submit(*editor, "我的小组");
  ASSERT_TRUE(waitForAnswer(*editor));
  EXPECT_EQ(hint(*editor), "网络出错，请稍后再试哦！");

  // Renaming the user's own list works.
  ASSERT_TRUE(HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(service->port())));
  auto mine = std::make_shared<DepartmentInfo>();
  mine->departmentId = "c301";
  mine->departmentName = "读书会";
  ASSERT_NE(ui.findView("取消"), nullptr);
  ui.tap(*ui.findView("取消"));
  ui.advance(0.5);
  EXPECT_EQ(nav->topViewController(), root.get());
  auto own = open(nullptr, mine);
  submit(*own, "读书会二");
  ASSERT_TRUE(waitForAnswer(*own));
  // The counter runs across both editors, so 1 means that the refusal, the failed connection and
  // the cancel posted nothing.
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(ContactsAPI::getDepartmentListInfo("-1", "", "1", "99999", "custom")->front()->departmentName, "读书会二");
}

}  // namespace contacts_service_test
