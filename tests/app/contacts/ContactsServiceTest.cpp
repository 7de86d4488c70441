/*
 * Runs the contacts client against the local service in the same process, covering downloads,
 * caching, friends, search, list editing and the signature check. Setup starts the service, sends
 * every host name to it and logs in, so later calls carry the session cookie; teardown undoes
 * these process-wide settings. The expected counts and names come from the data folder the service
 * is started with, while its changing state lives in a temporary folder, which lets a test add a
 * person without affecting the next one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/contacts/ContactsAPI.h"
#include "app/contacts/ContactsSqlite.h"
#include "app/contacts/records/DepartmentInfo.h"
#include "app/contacts/records/PersonInfo.h"
#include "platform/core/Clock.h"
#include "platform/crypto/Des.h"
#include "platform/crypto/Hex.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpConnectTo.h"
#include "platform/net/HttpCookieStorage.h"
#include "service/LocalService.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/TestFiles.h"

namespace contacts_service_test {

namespace fs = std::filesystem;

// The client against the local service in this process, logged in as the demo
// user (the session cookie in the shared jar), every host connected to it.
class ContactsServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs that go on at the same time out of each other's state.
    stateFolder = (fs::temp_directory_path() / ("qm-contacts-service-" + std::to_string(::getpid()))).string();
    // Clears what an aborted run with the same process id may have left.
    fs::remove_all(stateFolder);
    LocalService::Options options;
    // Without the variable the current folder must be the source root, or the service data is not
    // found.
    const char* source = std::getenv("QM_SOURCE_DIR");
    options.dataFolder = std::string(source ? source : ".") + "/service/data";
    options.stateFolder = stateFolder;
    // Service and client read the same clock, so the timestamps in signed requests agree with the
    // service's time.
    options.clock = [] { return Clock::nowSeconds(); };
    std::string error;
    service = LocalService::start(options, error);
    ASSERT_TRUE(service) << error;
    // Has to come before the login, whose host name is meant to reach the local service.
    ASSERT_TRUE(HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(service->port())));
    const std::string settings = test_files::readFile(options.dataFolder + "/service.json");
    const std::string loginKey = parseJsonLenient(settings).value_or(Json::object()).value("loginKey", "");
    // DES takes a key of 8 bytes, so only the first eight characters of the configured one are
    // used.
    const auto cipher = Des::encryptEcb(asBytes(std::string("read2026")), asBytes(loginKey.substr(0, 8)));
    const HttpResponse login = HttpClient::shared().send(
        HttpRequest("http://sso.client.test/apis/login/userLogin.do?username=demo&password=" + Hex::encode(*cipher) +
                    "&encrypted=0"));
    ASSERT_EQ(login.statusCode, 200);
    // The status alone does not prove a login; the body must say so as well.
    ASSERT_NE(login.bodyText().find("\"result\":1"), std::string::npos) << login.bodyText();
  }
  void TearDown() override {
    // The routing and the open connections are dropped while the service still runs, then the
    // cookies, so that the next test starts logged out. The state folder goes only after the
    // service that uses it.
    HttpConnectTo::setEveryHost("");
    HttpClient::closeIdleConnections();
    HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
    service.reset();
    fs::remove_all(stateFolder);
  }

  StoreTestHome home;
  std::unique_ptr<LocalService> service;
  std::string stateFolder;
};

TEST_F(ContactsServiceTest, TheDemoUserDownloadsAndCachesTheUnitsDirectory) {
  const auto departments = ContactsAPI::getDepartmentListInfo("-1", "", "1", "99999", "unit");
  ASSERT_TRUE(departments);
  ASSERT_EQ(departments->size(), 9u);
  EXPECT_EQ(departments->front()->departmentName, "文学院");
  const auto lists = ContactsAPI::getDepartmentListInfo("-1", "", "1", "99999", "custom");
  ASSERT_TRUE(lists);
  ASSERT_EQ(lists->size(), 1u) << "the demo user's own list only";
  EXPECT_EQ(lists->front()->custom, 1);
  EXPECT_EQ(lists->front()->creatorId, "80001");
  // The second argument picks the parent department; the empty one above asked for the top level.
  const auto children = ContactsAPI::getDepartmentListInfo("-1", "1103", "1", "99999", "unit");
  ASSERT_TRUE(children);
  EXPECT_EQ(children->size(), 2u);

  // One reply split by category: the unit's people and those on the user's own lists.
  const auto groups = ContactsAPI::getPersonListInfoNew("-1", "", "", "80001", "1", "99999", "bycata");
  ASSERT_TRUE(groups);
  const auto& inner = groups->at("innerUsers");
  EXPECT_GE(inner.size(), 300u);
  EXPECT_EQ(groups->at("ownerUsers").size(), 5u);
  EXPECT_EQ(groups->at("ownerUsers").front()->custom, 1);
  EXPECT_FALSE(inner.front()->im_username.empty());
  EXPECT_EQ(inner.front()->schoolName, "青川大学");

  // A copy, because `inner` refers into the reply and the user's own people are added to it here.
  std::vector<std::shared_ptr<PersonInfo>> persons = inner;
  persons.insert(persons.end(), groups->at("ownerUsers").begin(), groups->at("ownerUsers").end());
  std::vector<std::shared_ptr<DepartmentInfo>> all = *departments;
  all.insert(all.end(), lists->begin(), lists->end());
  ContactsSqlite store;
  // The store and its person table must exist before the directory is saved.
  ASSERT_TRUE(store.createContactsSqlite());
  ASSERT_TRUE(store.createPersonInfoTable());
  ASSERT_TRUE(store.saveDirectory(persons, all));
  ASSERT_TRUE(store.enumPersonInfoList(ContactsSqlite::kOwnListPersons));
  // The rows belong to the latest query, so they are read before the search below replaces them.
  EXPECT_EQ(store.arrayDataOf<PersonInfo>().size(), 5u);
  ASSERT_TRUE(store.searchPerson("lin"));
  EXPECT_FALSE(store.arrayDataOf<PersonInfo>().empty());

  const auto named = ContactsAPI::getPersonListInfo("-1", "1101", "林", "80001", "1", "99999", "");
  ASSERT_TRUE(named);
  ASSERT_FALSE(named->empty());
  for (const auto& person : *named) EXPECT_NE(person->name.find("林"), std::string::npos);
}

TEST_F(ContactsServiceTest, FriendsSearchAndOwnListsAnswerForTheSessionsUser) {
  int64_t starred = -1;
  const auto friends = ContactsAPI::getFriends(0, 1, 0, [&starred](int64_t count) { starred = count; });
  ASSERT_TRUE(friends);
  EXPECT_EQ(friends->size(), 4u);
  // The callback brings the count of starred friends, 2 of the 4, which matches the starred-only
  // list fetched next.
  EXPECT_EQ(starred, 2);
  const auto stars = ContactsAPI::getFriends(0, 0, 1, {});
  ASSERT_TRUE(stars);
  EXPECT_EQ(stars->size(), 2u);
  EXPECT_TRUE(ContactsAPI::isFriend("80003"));
  EXPECT_FALSE(ContactsAPI::isFriend("810001"));

  // A search in Latin letters finds the Chinese name by its sound, even with only part of it
  // typed.
  const auto found = ContactsAPI::searchUser("zhao yi", 1, 99999);
  ASSERT_TRUE(found);
  ASSERT_EQ(found->size(), 1u);
  EXPECT_EQ(found->front()->name, "赵一鸣");

  const Json users = Json::array({{{"name", "新朋友"}, {"phone", "13900000000"}}});
  // The demo user did not create this list. The refusal is still a readable reply with result 0,
  // not a failed call.
  const auto refused = ContactsAPI::addUser2Dept("c302", users);
  ASSERT_TRUE(refused);
  EXPECT_EQ((*refused)["result"], 0);
  EXPECT_EQ((*refused)["errorMsg"], "只能修改自己创建的通讯录");
  const auto added = ContactsAPI::addUser2Dept("c301", users);
  ASSERT_TRUE(added);
  EXPECT_EQ((*added)["result"], 1);
  const auto members = ContactsAPI::getPersonListInfo("-1", "c301", "", "80001", "1", "99999", "");
  ASSERT_TRUE(members);
  // The new person is stored at once and comes last in the list.
  EXPECT_EQ(members->back()->name, "新朋友");
}

TEST_F(ContactsServiceTest, AForgedDigestIsRefused) {
  const std::string query = ContactsAPI::signedQuery(Json{{"fid", "0"}, {"_time", ContactsAPI::getSystemTimeStamp()}});
  const std::string base = "http://learning.client.test/apis/roster/getDepts?";
  EXPECT_EQ(HttpClient::shared().send(HttpRequest(base + query)).statusCode, 200);
  std::string forged = query;
  // Swaps the digest's last character for a different one, so the length stays right and only the
  // value is wrong.
  forged.back() = forged.back() == '0' ? '1' : '0';
  const HttpResponse refused = HttpClient::shared().send(HttpRequest(base + forged));
  EXPECT_EQ(refused.statusCode, 403);
  // A refused reply must not be taken for data.
  EXPECT_FALSE(ContactsAPI::replyFromBody(refused.statusCode, refused.bodyText()));
  // Cuts the digest off altogether; a missing one is refused just like a wrong one.
  const std::string unsignedQuery = query.substr(0, query.find("&inf_enc="));
  EXPECT_EQ(HttpClient::shared().send(HttpRequest(base + unsignedQuery)).statusCode, 403);
}

}  // namespace contacts_service_test
