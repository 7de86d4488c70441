/*
 * Runs the local service on copied fixtures and checks it from outside, as a client would, through
 * HTTP requests to a loopback port. LocalServiceTest gives each test its own folder and service,
 * and the derived fixtures add helpers for accounts, note copies and media sources. Most requests
 * follow one path: a login gives a cookie, signedTarget signs the query, get sends both to a named
 * host, and body parses the answer. Refusals are checked as closely as successes, because an HTTP
 * error status and a result of 0 mean different things to the client. Raw sockets, the password
 * hash, the database class and the shared settings are tested directly.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

#include "platform/core/Json.h"
#include "platform/core/JsonValues.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Strings.h"
#include "platform/core/TextEncoding.h"
#include "platform/crypto/Des.h"
#include "platform/crypto/Hex.h"
#include "platform/crypto/Md5.h"
#include "service/LocalService.h"
#include "service/PasswordHash.h"
#include "service/ServiceDatabase.h"
#include "service/SignedQuery.h"
#include "tests/support/LoopbackPort.h"
#include "tests/support/SlowClients.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

// The service on the copied fixtures must hold these same three values, or the signed targets and
// logins made here are refused. The token travels inside the query, the request key goes into the
// signature, and the login key enciphers passwords.
const std::string kServiceToken = "4f3a9c0d2e7b61a85d0c9e3f7a1b2c6d";
const std::string kServiceRequestKey = "dEv#k3y8";
const std::string kServiceLoginKey = "Lg7#qm2k";

std::string sourceDir() {
  // Without the variable the paths are relative to the working directory, so the tests then have
  // to be started from the root of the source tree.
  const char* dir = std::getenv("QM_SOURCE_DIR");
  return dir ? dir : ".";
}

long long nowMs() {
  using namespace std::chrono;
  // Wall clock time since the epoch, not a steady clock: the service compares the time in a
  // signature with the current time, and a steady clock counts from an arbitrary start.
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The password is enciphered and written as hex, which needs no further escaping in a URL. The
// user name is free text and is percent-encoded, so that a character such as an ampersand cannot
// end the parameter early.
std::string loginQuery(const std::string& user, const std::string& password) {
  const auto cipher = Des::encryptEcb(asBytes(password), asBytes(kServiceLoginKey));
  return "/apis/login/userLogin.do?username=" + Strings::percentEncode(user) +
         "&password=" + Hex::encode(*cipher) + "&encrypted=0";
}

// A service on a fresh copy of the shipped fixtures, with a books folder of its own.
class LocalServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together make the path unique, even when the tests are spread over
    // several processes running side by side.
    root_ = fs::temp_directory_path() / ("local-service-test-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "books");
    fs::copy(sourceDir() + "/service/data", root_ / "data", fs::copy_options::recursive);
    // The one book that exists from the start. Tests that need other books, pictures or videos
    // write them below this folder themselves, and one that asks for a book not written there
    // expects a 404.
    test_files::writeFile((root_ / "books" / "chunjiang-xiaoji.txt").string(), test_files::pattern(1000));
    start();
  }
  void TearDown() override {
    service_.reset();
    fs::remove_all(root_);
  }

  // Separate from SetUp so that a test can stop the service, change a fixture and start it again
  // on the same folders. Since it uses ASSERT it must stay a void function, and a failure here
  // called from SetUp keeps the test body from running.
  void start() {
    LocalService::Options options;
    options.dataFolder = (root_ / "data").string();
    options.stateFolder = (root_ / "state").string();
    options.booksFolder = (root_ / "books").string();
    // Small on purpose, so that a body over the general limit stays cheap to send: 200 KiB are
    // enough below. The head photo upload has a larger limit of its own and is not bound by this
    // one.
    options.maxBodyBytes = 64 * 1024;
    std::string error;
    service_ = LocalService::start(options, error);
    ASSERT_TRUE(service_) << error;
  }

  // Makes a new client for each call, so one request leaves no connection state for the next. The
  // Host header selects the site within the service. The result is empty when the exchange itself
  // failed, which is why callers check it before they look at the status.
  httplib::Result get(const std::string& host, const std::string& target, httplib::Headers headers = {}) {
    httplib::Client client("127.0.0.1", service_->port());
    headers.emplace("Host", host);
    return client.Get(target, headers);
  }

  // The pairs are given in the form "&name=value", already percent-encoded, and are covered by the
  // signature: a change made to them afterwards spoils it. The default time is taken anew at each
  // call. A finished target may be sent more than once, as several tests do, first without and
  // then with a session.
  std::string signedTarget(const std::string& path, const std::string& pairs, long long timeMs = nowMs()) {
    return path + "?" + SignedQuery::sign(pairs, kServiceToken, kServiceRequestKey, timeMs);
  }

  // The session cookie of a demo login.
  std::string demoSession() {
    // Logs in anew on every call, with the demo account's first password, so it no longer works in
    // a test that has changed that password.
    auto reply = get("sso.client.test", loginQuery("demo", "read2026"));
    EXPECT_TRUE(reply && reply->status == 200);
    const std::string field = reply ? reply->get_header_value("Set-Cookie") : "";
    // Set-Cookie carries attributes after the first semicolon, while a Cookie request header wants
    // the name and value alone: "a=b; HttpOnly" becomes "a=b". Without a semicolon the whole field
    // is kept.
    return field.substr(0, field.find(';'));
  }

  // Turns a failed exchange and an unreadable body alike into an empty Json, so a test can look at
  // fields in one expression and still fail on the value it expects.
  static Json body(const httplib::Result& reply) {
    return reply ? parseJsonLenient(reply->body).value_or(Json()) : Json();
  }

  fs::path root_;
  std::unique_ptr<LocalService> service_;
};

TEST_F(LocalServiceTest, TheRightPasswordLogsInAndTheSessionCookieLogsInAgain) {
  auto reply = get("sso.client.test", loginQuery("demo", "read2026"));
  ASSERT_TRUE(reply);
  ASSERT_EQ(reply->status, 200);
  const Json login = body(reply);
  EXPECT_EQ(login["result"], 1);
  EXPECT_EQ(login["msg"]["uid"], "80001");
  EXPECT_EQ(login["msg"]["schoolname"], "青川大学");
  EXPECT_EQ(login["msg"]["fid"], "20001");
  EXPECT_EQ(login["msg"]["unitConfigInfo"]["dwtype"], 0);
  // The account is stored with a password hash, which must not be copied into the answer along
  // with the other fields.
  EXPECT_FALSE(login["msg"].contains("passwordHash"));
  const std::string cookie = reply->get_header_value("Set-Cookie");
  EXPECT_NE(cookie.find("HttpOnly"), std::string::npos);
  EXPECT_NE(cookie.find("Domain=client.test"), std::string::npos);

  // The same route without a user name or password logs in by the cookie. The two requests after
  // it show that neither a missing cookie nor an invented session value is enough.
  auto again = get("sso.client.test", "/apis/login/userLogin.do", {{"Cookie", cookie.substr(0, cookie.find(';'))}});
  ASSERT_TRUE(again);
  EXPECT_EQ(body(again)["result"], 1);
  EXPECT_EQ(body(again)["msg"]["uname"], "demo");

  auto without = get("sso.client.test", "/apis/login/userLogin.do");
  ASSERT_TRUE(without);
  EXPECT_EQ(body(without)["result"], 0);
  auto forged = get("sso.client.test", "/apis/login/userLogin.do", {{"Cookie", "qm_session=00ff"}});
  EXPECT_EQ(body(forged)["result"], 0);
}

TEST_F(LocalServiceTest, AWrongPasswordOrAnUnknownAccountIsRefusedWithTheServersMessage) {
  // A wrong password, an empty one, an unknown account and the right pair in capitals. All four
  // get the same message, so the answer does not tell whether the account exists, and none of them
  // may set a cookie. The status stays 200, as a refused login is an answer and not an HTTP error.
  for (const auto& [user, password] : std::vector<std::pair<std::string, std::string>>{
           {"demo", "read2025"}, {"demo", ""}, {"nobody", "read2026"}, {"DEMO", "READ2026"}}) {
    auto reply = get("sso.client.test", loginQuery(user, password));
    ASSERT_TRUE(reply) << user;
    EXPECT_EQ(reply->status, 200) << user;
    EXPECT_EQ(body(reply)["result"], 0) << user << " " << password;
    EXPECT_EQ(body(reply)["errorMsg"], "账号或密码错误");
    EXPECT_FALSE(reply->has_header("Set-Cookie"));
  }
  // A password field that is no DES text is refused the same way.
  auto garbled = get("sso.client.test", "/apis/login/userLogin.do?username=demo&password=zz&encrypted=0");
  EXPECT_EQ(body(garbled)["result"], 0);
}

TEST_F(LocalServiceTest, SignedRequestsNeedTheRightTokenDigestAndTime) {
  const std::string path = "/apis/apk/apkInfos.jspx";
  const std::string pairs = "&clientType=IOS&apkid=org.example.learning-client";
  auto valid = get("apps.client.test", signedTarget(path, pairs));
  ASSERT_TRUE(valid);
  EXPECT_EQ(valid->status, 200);
  EXPECT_EQ(body(valid)["result"], 1);
  EXPECT_EQ(body(valid)["msg"]["apkInfo"]["version"], "1.0.0");

  // The text is changed after signing, so the digest no longer belongs to the pairs that are sent.
  // The replacement has the same length, which leaves everything else in the query as it was.
  std::string tampered = signedTarget(path, pairs);
  tampered.replace(tampered.find("IOS"), 3, "AND");
  // One hour back, 3600 * 1000 milliseconds. The signature itself is right for that time, so what
  // has to refuse it is the age.
  const std::string stale = signedTarget(path, pairs, nowMs() - 3600 * 1000);
  const std::string wrongKey = path + "?" + SignedQuery::sign(pairs, kServiceToken, "otherkey", nowMs());
  // The token has the usual length and the query is signed with the right key, so the digest fits
  // the text. Only the comparison with the service's own token can refuse it.
  const std::string wrongToken = path + "?" + SignedQuery::sign(pairs, std::string(32, 'a'), kServiceRequestKey, nowMs());
  // The trailing underscore is needed because the plain word is a C++ keyword.
  const std::string unsigned_ = path + "?clientType=IOS&apkid=org.example.learning-client";
  for (const std::string& target : {tampered, stale, wrongKey, wrongToken, unsigned_}) {
    auto reply = get("apps.client.test", target);
    ASSERT_TRUE(reply) << target;
    // A bad signature is refused at the HTTP level with 403, unlike a refused login. The body
    // still has result 0 and a message, so a client that reads just the JSON can show something.
    EXPECT_EQ(reply->status, 403) << target;
    EXPECT_EQ(body(reply)["result"], 0) << target;
    EXPECT_FALSE(body(reply)["errorMsg"].get<std::string>().empty());
  }
}

TEST_F(LocalServiceTest, ResourceListsNeedTheSession) {
  // The same signed target is sent twice, first without and then with the cookie: a valid
  // signature opens the route, but the list itself belongs to a session.
  const std::string target = signedTarget("/apis/subscribe/getSubscribe.jspx", "&version=1&refresh=1&cpage=1");
  EXPECT_EQ(body(get("apps.client.test", target))["result"], 0);
  const std::string session = demoSession();
  const Json list = body(get("apps.client.test", target, {{"Cookie", session}}));
  EXPECT_EQ(list["result"], 1);
  ASSERT_EQ(list["channelList"].size(), 12u) << "three folders, then nine subscriptions";
  EXPECT_EQ(list["channelList"][0]["cataid"], "100000017");
  EXPECT_EQ(list["channelList"][1]["cfid"], 501) << "a folder names the folder that holds it";
  EXPECT_EQ(list["channelList"][3]["cataid"], "100000005");
  // The control records are searched by id, since their position in the list is not part of what
  // is checked.
  const auto library = std::find_if(list["cataChannelList"].begin(), list["cataChannelList"].end(),
                                    [](const Json& control) { return control["cataid"] == "100000003"; });
  ASSERT_NE(library, list["cataChannelList"].end()) << "the list carries the control records";
  EXPECT_EQ((*library)["needLogin"], 1);

  const Json home = body(get("apps.client.test", signedTarget("/apis/app/getSubscribeApp.jspx", ""), {{"Cookie", session}}));
  EXPECT_EQ(home["channelList"].size(), 26u);
  // The control records alone need a signature but no session, unlike the list of subscriptions
  // that also carries them.
  const Json controls = body(get("apps.client.test", signedTarget("/apis/subscribe/getCataList.jspx", "")));
  EXPECT_FALSE(controls["cataChannelList"].empty());

  // The page size asks for the whole shelf at once, so the two books are the complete answer and
  // not just a first page.
  const Json books = body(get("apps.client.test", signedTarget("/apis/app/getUserBooks.jspx", "&uid=80001&pageSize=32767&cpage=1"),
                              {{"Cookie", session}}));
  ASSERT_EQ(books["msg"].size(), 2u);
  EXPECT_EQ(books["msg"][0]["key"], "7_b1005");
  EXPECT_EQ(books["msg"][0]["content"]["downloadUrl"], "http://books.client.test/books/liber-stellarum.pdf");
  // Another user's shelf: 周以宁 lets others see hers (without download addresses),
  // 韦佳丽 keeps hers private, an unknown user has none.
  const Json shared = body(get("apps.client.test", signedTarget("/apis/app/getUserBooks.jspx", "&uid=80003&pageSize=32767&cpage=1"),
                               {{"Cookie", session}}));
  EXPECT_EQ(shared["result"], 1);
  ASSERT_EQ(shared["msg"].size(), 2u);
  EXPECT_EQ(shared["msg"][0]["key"], "7_b1006");
  EXPECT_EQ(shared["msg"][0]["content"]["title"], "Via Fluminis");
  EXPECT_FALSE(shared["msg"][0]["content"].contains("downloadUrl")) << "no copy of another user's books";
  // A user who keeps the shelf private and one who does not exist are answered with the same text,
  // so the refusal does not give away which of the two it was.
  for (const char* refused : {"80002", "89999"}) {
    const Json others = body(get("apps.client.test", signedTarget("/apis/app/getUserBooks.jspx", std::string("&uid=") + refused),
                                 {{"Cookie", session}}));
    EXPECT_EQ(others["result"], 0) << refused;
    EXPECT_EQ(others["errorMsg"], "对方没有公开书架") << refused;
    EXPECT_TRUE(!others.contains("msg") || others["msg"].empty()) << refused;
  }

  // The home page comes by the session cookie alone, without a signature.
  auto page = get("home.client.test", "/home/getHomePage?incode=", {{"Cookie", session}});
  ASSERT_TRUE(page);
  EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
  EXPECT_NE(page->body.find("馆藏检索"), std::string::npos);
  EXPECT_NE(page->body.find("data-key=\"home-library-card\""), std::string::npos);
  EXPECT_EQ(page->body.find("data-cataid=\"100000004\""), std::string::npos)
      << "a book is the data type of shared items in feeds, never an item of the home page";
  EXPECT_NE(page->body.find("data-bridge-name=\"CLIENT_OPEN_GROUPLIST\" data-bridge-info=\"{}\""), std::string::npos)
      << "the signed-in user's row of groups";
  EXPECT_NE(page->body.find("data-bridge-name=\"CLIENT_SUBSCRIPTION_MARKET\" data-bridge-info=\"{}\""), std::string::npos)
      << "the market's row";

  // The home search ("资料") on the mobile site: the unit's items by their titles.
  const auto search = [&](const std::string& word) {
    return get("m.client.test", "/msearch.jsp?sw=" + Strings::percentEncode(word), {{"Cookie", session}});
  };
  const auto hits = search("检索");
  ASSERT_TRUE(hits && hits->status == 200);
  EXPECT_EQ(hits->get_header_value("Content-Type"), "text/html; charset=utf-8");
  EXPECT_NE(hits->body.find("<span class=\"title\">馆藏检索</span>"), std::string::npos);
  // A word with angle brackets that matches nothing. The page may show the word again, but not
  // with its brackets as they are, because the browser would then read them as markup.
  const auto none = search("<没有的词>");
  ASSERT_TRUE(none && none->status == 200);
  EXPECT_NE(none->body.find("没有找到相关的资料"), std::string::npos);
  EXPECT_EQ(none->body.find("<没有的词>"), std::string::npos) << "the word is escaped";
}

TEST_F(LocalServiceTest, TheMarketTheBoundAppsAndTheUsersFolders) {
  // Category 0 stands for the whole market, while a real category id narrows the same list to its
  // own apps.
  const Json all = body(get("apps.client.test", signedTarget("/apis/app/appInfos.jspx", "&cataid=0&page=1")));
  EXPECT_EQ(all["channelList"].size(), 14u);
  const Json libraries = body(get("apps.client.test", signedTarget("/apis/app/appInfos.jspx", "&cataid=100000003")));
  ASSERT_EQ(libraries["channelList"].size(), 2u);
  EXPECT_EQ(libraries["channelList"][0]["appid"], "guanchangchaxun");

  const std::string bound = signedTarget("/apis/app/boundApps.jspx", "&cataid=100000006&uid=80001");
  EXPECT_EQ(body(get("apps.client.test", bound))["result"], 0) << "the bound apps need the session";
  const std::string session = demoSession();
  const Json journals = body(get("apps.client.test", bound, {{"Cookie", session}}));
  ASSERT_EQ(journals["msg"].size(), 2u);
  EXPECT_EQ(journals["msg"][1]["appname"], "文学评论");
  // The session is valid but the uid names somebody else. The uid in the query does not choose
  // whose apps are shown.
  EXPECT_EQ(body(get("apps.client.test", signedTarget("/apis/app/boundApps.jspx", "&cataid=0&uid=80002"),
                     {{"Cookie", session}}))["result"], 0) << "only the session's own apps";

  // Captures the session by reference and gives back the parsed answer, so that accepted and
  // refused folders are compared in the same way.
  const auto folder = [&](const std::string& pairs) {
    return body(get("apps.client.test", signedTarget("/apis/subscribe/addCustomFolder.jspx", pairs), {{"Cookie", session}}));
  };
  // The name has spaces and an ampersand. Unless it were encoded before signing, the ampersand
  // would split it into two parameters and the folder would be stored under half its name.
  const Json made = folder("&uid=80001&cfname=" + Strings::percentEncode("期末 & 复习") + "&pid=501");
  ASSERT_EQ(made["result"], 1);
  EXPECT_EQ(made["msg"]["cataid"], "100000017");
  EXPECT_EQ(made["msg"]["cfid"], 501);
  EXPECT_EQ(made["msg"]["content"]["folderName"], "期末 & 复习");
  EXPECT_EQ(made["msg"]["content"]["pid"], 501);
  // Parent 999 does not exist and is refused, while parent -1 two lines below is accepted although
  // no folder has that id: it stands for the top level. In between, a name made of spaces alone
  // counts as no name.
  EXPECT_EQ(folder("&uid=80001&cfname=x&pid=999")["result"], 0) << "no such parent";
  EXPECT_EQ(folder("&uid=80001&cfname=%20%20&pid=-1")["result"], 0) << "a blank name";
  EXPECT_EQ(folder("&uid=80001&cfname=x&pid=-1")["result"], 1);

  // The key of the new folder is the id by which it is renamed, so the rename also proves that the
  // folder was stored. An id that no folder has is refused.
  const std::string cfid = made["msg"]["key"].get<std::string>();
  const Json renamed = body(get("apps.client.test",
                                signedTarget("/apis/subscribe/updateCustomFolder.jspx", "&uid=80001&cfname=new&cfid=" + cfid),
                                {{"Cookie", session}}));
  EXPECT_EQ(renamed["msg"]["content"]["folderName"], "new");
  EXPECT_EQ(body(get("apps.client.test",
                     signedTarget("/apis/subscribe/updateCustomFolder.jspx", "&uid=80001&cfname=new&cfid=9999"),
                     {{"Cookie", session}}))["result"], 0);
}

// The sample app's topic page: a stored topic with its floors and the reply bar's
// command (its group and topic); an unknown topic is no page.
TEST_F(LocalServiceTest, TheSampleTopicPageShowsAStoredTopicAndItsFloors) {
  // The first topic has no floors and shows the line that says so. The second has floors, and
  // there the element of that line is still in the page but hidden. The reply bar's data stands in
  // an HTML attribute, so its quotes are expected as entities. The unknown id has no texts to look
  // for, as its status says enough.
  const struct {
    std::string id;
    int status;
    std::vector<std::string> shows;
  } cases[] = {
      {"2006", 200, {"第三章习题答案", "CLIENT_SHOW_TOPIC_REPLY_BAR", "&quot;groupId&quot;:&quot;1006&quot;", "还没有回复"}},
      {"2001", 200, {"本周共读：《边城》", "读到第八章，端午那段写得真好。", "我刚开始读，周五见。", "class=\"none\" hidden"}},
      {"9999", 404, {}},
  };
  for (const auto& c : cases) {
    const auto page = get("sample.client.test", "/apps/commands/topic?id=" + c.id);
    ASSERT_TRUE(page) << c.id;
    EXPECT_EQ(page->status, c.status) << c.id;
    for (const auto& text : c.shows) EXPECT_NE(page->body.find(text), std::string::npos) << c.id << ": " << text;
  }
}

TEST_F(LocalServiceTest, PagesSubscribeAndRemoveOnlyWhatTheUserHas) {
  const auto page = get("sample.client.test", "/apps/commands");
  ASSERT_TRUE(page && page->status == 200);
  // The page is the sample for the client's commands, so it is enough that each name appears
  // somewhere in it. What a command does is not tested here.
  for (const char* command : {"CLIENT_SUBSCRIBE_RES", "CLIENT_REMOVE_RES", "CLIENT_APP_SUBSCRIPTION_STATUS",
                              "CLIENT_CHOOSE_IMAGE", "CLIENT_VOICE_RECORD", "CLIENT_DOWNLOAD_BOOK", "CLIENT_OPERATE_FRIEND",
                              "CLIENT_SHOW_TOPIC_REPLY_BAR", "jsBridge"})
    EXPECT_NE(page->body.find(command), std::string::npos) << command;

  // The resource goes as JSON inside one form field, so it is percent-encoded to survive the
  // form's own separators. An empty session sends no Cookie header at all, which is how the
  // refusal without a login is tested.
  const auto subscribe = [&](const Json& item, const std::string& session) {
    httplib::Client client("127.0.0.1", service_->port());
    httplib::Headers headers{{"Host", "apps.client.test"}};
    if (!session.empty()) headers.emplace("Cookie", session);
    return body(client.Post(signedTarget("/apis/app/addExternalSubscribe.jspx", "&uid=80001&cfid=-1"), headers,
                            "resinfo=" + Strings::percentEncode(jsonCompact(item)),
                            "application/x-www-form-urlencoded"));
  };
  const auto cancel = [&](const std::string& key, const std::string& cataid, const std::string& session) {
    return body(get("apps.client.test",
                    signedTarget("/apis/subscribe/cancelSubscribe.jspx", "&uid=80001&cataid=" + cataid + "&key=" + key),
                    {{"Cookie", session}}));
  };
  // ignoreFolder is an instruction for the client and not part of the resource. It is sent here to
  // show that it is dropped before the entry is stored.
  const Json paper{{"key", "np-7201"}, {"cataid", "100000005"}, {"ignoreFolder", "1"},
                   {"content", {{"rzid", "7201"}, {"npName", "青川晚报"}}}};
  EXPECT_EQ(subscribe(paper, "")["result"], 0) << "a session is needed";
  const std::string session = demoSession();
  const Json made = subscribe(paper, session);
  ASSERT_EQ(made["result"], 1);
  EXPECT_EQ(made["msg"]["key"], "np-7201");
  EXPECT_FALSE(made["msg"].contains("ignoreFolder")) << "the client's own keys are not stored";
  // The same resource again is refused instead of being stored a second time. The cancellations
  // below keep the same rule: a second removal finds nothing and fails.
  EXPECT_EQ(subscribe(paper, session)["result"], 0) << "once";

  // The key looks like another user's subscription. It must not be found under this session, and
  // the answer must carry a text to show.
  const Json foreign = cancel("sub-of-80002", "100000005", session);
  EXPECT_EQ(foreign["result"], 0) << "what the user does not have";
  EXPECT_FALSE(foreign.value("errorMsg", "").empty());
  EXPECT_EQ(cancel("np-7201", "100000005", session)["result"], 1);
  EXPECT_EQ(cancel("np-7201", "100000005", session)["result"], 0);

  // A market app subscribed from a page is bound; its removal unbinds it.
  const std::string bound = signedTarget("/apis/app/boundApps.jspx", "&cataid=100000009&uid=80001");
  // Compared with the count before, so the test does not depend on how many apps the fixtures
  // bind: one more after subscribing, the same as before after the removal.
  const size_t before = body(get("apps.client.test", bound, {{"Cookie", session}}))["msg"].size();
  ASSERT_EQ(subscribe(Json{{"key", "9103"}, {"cataid", "100000009"}}, session)["result"], 1);
  EXPECT_EQ(body(get("apps.client.test", bound, {{"Cookie", session}}))["msg"].size(), before + 1);
  EXPECT_EQ(cancel("9103", "100000009", session)["result"], 1);
  EXPECT_EQ(body(get("apps.client.test", bound, {{"Cookie", session}}))["msg"].size(), before);
}

TEST_F(LocalServiceTest, TheStartsPetalRequestsAreAnswered) {
  // The same path answers two questions. The first request asks for the version, the second for
  // the configuration itself, and both must name the same version, or a client that compares them
  // would see a change on every start.
  const Json version = body(get("user.client.test", signedTarget("/apis/user/getSuperFlowerConfigs", "&version=1")));
  EXPECT_EQ(version["result"], 1);
  EXPECT_EQ(version["msg"]["version"], 3);
  const Json config = body(get("user.client.test", signedTarget("/apis/user/getSuperFlowerConfigs", "&ftype=0&vs=4")));
  EXPECT_EQ(config["msg"]["version"], 3);
  // 2 * 4 * 4 = 32 entries, so index 31 further down is the last one.
  ASSERT_EQ(config["msg"]["flower"].size(), 32u) << "two flowers of four petals in four stages";
  EXPECT_EQ(config["msg"]["flower"][0]["flowerType"], 1);
  EXPECT_EQ(config["msg"]["flower"][31]["petalsName"], "收藏");

  const Json scoreVersion = body(get("score.client.test", signedTarget("/flowerApi/findFlowerScoreStatus", "&type=1")));
  EXPECT_EQ(scoreVersion["flowerVersion"]["fversion"], 2);
  // The path is the same as above, but on the entry host and with type 0 it lists the stages
  // instead of the version. An unknown type such as 7 is a malformed request and gets 400.
  const Json stages = body(get("score-entry.client.test", signedTarget("/flowerApi/findFlowerScoreStatus", "&type=0")));
  ASSERT_EQ(stages["scoreStatus"].size(), 12u);
  EXPECT_EQ(stages["scoreStatus"][11]["petals"], 4);
  EXPECT_EQ(get("score.client.test", signedTarget("/flowerApi/findFlowerScoreStatus", "&type=7"))->status, 400);

  // The persons' counts need the session; an unknown person is left out, a counted
  // one without an account (a group's volunteer) is not.
  const std::string counts =
      signedTarget("/apis/user/getUsersTong", "&uid=80001&uids=80001%2C80002%2C99999%2C10100");
  EXPECT_EQ(body(get("group.client.test", counts))["result"], 0);
  // Four ids are asked for, with %2C as the encoded comma. One is unknown and drops out, which
  // leaves three. The rest keep the order of the request, so the last id asked for is now at index
  // 2 and not 3.
  const Json list = body(get("group.client.test", counts, {{"Cookie", demoSession()}}));
  ASSERT_EQ(list["result"], 1) << list.dump();
  ASSERT_EQ(list["data"]["list"].size(), 3u);
  EXPECT_EQ(list["data"]["list"][0]["uid"], "80001");
  EXPECT_EQ(list["data"]["list"][0]["count"]["pv"], 356);
  EXPECT_EQ(list["data"]["list"][1]["count"]["noteCount"], 6);
  EXPECT_EQ(list["data"]["list"][2]["uid"], "10100");
  EXPECT_TRUE(list["data"]["list"][2]["count"].contains("pv"));
  // Unsigned, they are refused like every signed route.
  EXPECT_EQ(get("user.client.test", "/apis/user/getSuperFlowerConfigs?version=1")->status, 403);
}

TEST_F(LocalServiceTest, ResourceCountsCourseScoresAndBonusPointsAnswerTheSession) {
  const std::string session = demoSession();
  httplib::Client client("127.0.0.1", service_->port());
  // Sends the fields as a form, with the session unless a call turns it off. The one client is
  // reused, since these requests follow one another and none depends on a fresh connection.
  const auto post = [&](const std::string& host, const std::string& target, const httplib::Params& form,
                        bool withSession = true) {
    httplib::Headers headers = {{"Host", host}};
    if (withSession) headers.emplace("Cookie", session);
    return client.Post(target, headers, form);
  };
  // The id list ends in a comma, as the client sends it, so an empty last id must do no harm. The
  // unknown id is left out of the answer instead of being given zero counts.
  const Json counts = body(post("apps.client.test", signedTarget("/apis/app/getRecDatasCnts.jspx", "&cataid=0"),
                                {{"ids", "7101,9999,"}, {"cataid", "0"}}));
  ASSERT_EQ(counts["result"], 1) << counts.dump();
  EXPECT_EQ(counts["data"]["7101"]["topicCount"], 12);
  EXPECT_FALSE(counts["data"].contains("9999"));

  const Json asked = {{"data", {{{"uid", "80002"}, {"classId", "31"}}, {{"uid", "80009"}, {"classId", "31"}}}}};
  // The question is sent as indented JSON with line breaks, which the form encoding has to carry
  // unharmed. The compact form is used below for the refusal without a session.
  const Json scores = body(post("score.client.test", "/scoreApi/findScoreList", {{"data", asked.dump(2)}}));
  ASSERT_EQ(scores["result"], 1) << scores.dump();
  ASSERT_EQ(scores["data"]["80002"].size(), 4u);
  EXPECT_EQ(scores["data"]["80002"][2]["score"], 7);
  // The person without scores is missing from the answer, rather than being there with an empty
  // list.
  EXPECT_FALSE(scores["data"].contains("80009"));
  EXPECT_EQ(body(post("score.client.test", "/scoreApi/findScoreList", {{"data", asked.dump()}}, false))["result"], 0);

  // The demo account teaches class 31; the teacher comes from the cookie alone.
  const httplib::Params points = {{"naddScore", "10"}, {"type", "3"}, {"id", "7103"}, {"classId", "31"}, {"uid", "80002"}};
  const Json added = body(post("score-entry.client.test", "/scoreApi/addScore", points));
  EXPECT_EQ(added["result"], 1) << added.dump();
  // 17 is the 7 read as the third score above plus the 10 points sent.
  EXPECT_EQ(added["score"], 17);
  const Json anonymous = body(post("score-entry.client.test", "/scoreApi/addScore", points, false));
  EXPECT_EQ(anonymous["result"], 0);
  EXPECT_FALSE(anonymous.value("msg", "").empty());
  // A second real account, whose session is valid but which does not teach the class. The refusal
  // therefore comes from the role and not from a missing login, and it has a text of its own.
  const auto reader = get("sso.client.test", loginQuery("newcomer", "join2026"));
  ASSERT_TRUE(reader);
  const std::string readerCookie = reader->get_header_value("Set-Cookie");
  const Json refused = body(client.Post("/scoreApi/addScore",
                                        {{"Host", "score-entry.client.test"},
                                         {"Cookie", readerCookie.substr(0, readerCookie.find(';'))}},
                                        points));
  EXPECT_EQ(refused["result"], 0);
  EXPECT_EQ(refused["msg"], "只有任课教师可以加分");
  // The accepted request above gives 10 points; 0 and 11 lie just outside the range, and the other
  // two are no number and a negative one.
  for (const char* bad : {"0", "11", "x", "-3"}) {
    httplib::Params wrong = points;
    // The form is a multimap, so emplace adds a field beside an existing one of the same name.
    // Without the erase both values would be sent, the good one among them.
    wrong.erase("naddScore");
    wrong.emplace("naddScore", bad);
    EXPECT_EQ(body(post("score-entry.client.test", "/scoreApi/addScore", wrong))["result"], 0) << bad;
  }

  // The home page's counted item has a petal line that asks for the pop-up.
  auto page = get("home.client.test", "/home/getHomePage?incode=", {{"Cookie", session}});
  ASSERT_TRUE(page);
  EXPECT_NE(page->body.find("data-bridge-name=\"CLIENT_SHOW_PETAL\""), std::string::npos);
  // The counts stand as JSON inside an HTML attribute, so their quotes appear as entities. The 12
  // is the topic count that the counts route gave above.
  EXPECT_NE(page->body.find("&quot;topicCount&quot;:12"), std::string::npos);
}

TEST_F(LocalServiceTest, AnInvitationCodeIsVerifiedForTheSessionsUserAndJoinsTheirList) {
  const std::string session = demoSession();
  const auto verify = [&](const std::string& code) {
    return body(get("apps.client.test",
                    signedTarget("/apis/right/verifyIncode.jspx", "&invitecode=" + code + "&version=1.0.0"),
                    {{"Cookie", session}}));
  };
  // Reads the user's list of codes afresh on every call, so that the checks see the stored state
  // and not an earlier answer.
  const auto codes = [&] {
    return body(get("apps.client.test", signedTarget("/apis/right/getHomeConfigByUid.jspx", "&uid=80001"),
                    {{"Cookie", session}}))["data"]["list"];
  };
  Json list = codes();
  ASSERT_EQ(list.size(), 2u);
  // The whole object is compared, so a field added to the entry fails here too. This code cannot
  // be deleted, which the removal below relies on.
  EXPECT_EQ(list[0], (Json{{"displayname", "青川大学"}, {"dwcode", "QC2026"}, {"canDel", 0}, {"isActive", 1}}));
  EXPECT_EQ(list[1]["isActive"], 0);

  const Json refused = verify("NOPE42");
  EXPECT_EQ(refused["result"], 0);
  EXPECT_EQ(refused["errorMsg"], "邀请码无效，请核对后重新输入");
  EXPECT_EQ(verify("")["result"], 0);
  EXPECT_EQ(codes().size(), 2u) << "a refused code joins no list";

  // The code is typed in small letters and kept in capitals. Accepting it also moves the active
  // mark: the new entry has isActive 1 and the first one drops to 0.
  const Json accepted = verify("aurora");
  EXPECT_EQ(accepted["result"], 1);
  EXPECT_EQ(accepted["msg"], "验证成功！");
  list = codes();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[2]["dwcode"], "AURORA");
  EXPECT_EQ(list[2]["isActive"], 1);
  EXPECT_EQ(list[0]["isActive"], 0) << "one active code";

  // Only a removable code of the user's own list goes.
  const auto quit = [&](const std::string& code) {
    return body(get("apps.client.test", signedTarget("/apis/right/quitIncode.jspx", "&invitecode=" + code),
                    {{"Cookie", session}}));
  };
  // Two different reasons for a refusal: the first code is the user's but not removable, the
  // second is not in the user's list. The texts differ, so the user learns which it was, and the
  // count afterwards shows that nothing went.
  for (const auto& [code, refusal] : std::vector<std::pair<std::string, std::string>>{
           {"QC2026", "该邀请码不能删除"}, {"YLSF88", "您没有这个邀请码"}}) {
    const Json kept = quit(code);
    EXPECT_EQ(kept["result"], 0) << code;
    EXPECT_EQ(kept["errorMsg"], refusal);
  }
  EXPECT_EQ(codes().size(), 3u);
  EXPECT_EQ(quit("QCLIB")["result"], 1);
  // Removal ignores the letter case as well. This code was the active one, and the list is left
  // with the code that cannot be deleted.
  EXPECT_EQ(quit("aurora")["result"], 1);
  list = codes();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["dwcode"], "QC2026");
  EXPECT_EQ(body(get("apps.client.test", signedTarget("/apis/right/quitIncode.jspx", "&invitecode=QC2026")))["result"],
            0)
      << "no session, no removal";

  // Without the session, or for another user's list, nothing is told.
  EXPECT_EQ(body(get("apps.client.test", signedTarget("/apis/right/verifyIncode.jspx", "&invitecode=QC2026")))["result"], 0);
  // For another user's list the answer is 403, where a missing session above gives an ordinary
  // answer with result 0.
  EXPECT_EQ(get("apps.client.test", signedTarget("/apis/right/getHomeConfigByUid.jspx", "&uid=80002"),
                {{"Cookie", session}})->status, 403);
}

TEST_F(LocalServiceTest, ASpecialTopicListComesInPagesOfThirtyAndNarrowsToAKeyword) {
  const auto page = [&](const std::string& pairs) {
    return body(get("special.client.test", signedTarget("/apis/special/getHisSpecialList", pairs)))["data"];
  };
  // One request with the totals and the page it must give. firstName is looked at only when the
  // page has entries.
  struct Case {
    std::string pairs;
    long long allCount, pageCount;
    size_t listed;
    std::string firstName;
  };
  // 31 topics in pages of 30 make two pages. The list is newest first, so page 1 begins with
  // number 31 and page 2 holds number 1 alone. Page 3 is past the end: empty, but with the same
  // totals. The encoded keyword narrows the list to 4, and then the totals count just the matches.
  // A user without topics has 0 pages, not 1.
  for (const auto& c : std::vector<Case>{
           {"&hisUid=80001&pageNo=1&pageSize=30", 31, 2, 30, "古诗专题 31"},
           {"&hisUid=80001&pageNo=2&pageSize=30", 31, 2, 1, "古诗专题 1"},
           {"&hisUid=80001&pageNo=3&pageSize=30", 31, 2, 0, ""},
           {"&hisUid=80001&pageNo=1&pageSize=30&kw=" + std::string("%E5%8F%A4%E8%AF%97"), 4, 1, 4, "古诗专题 31"},
           {"&hisUid=80002&pageNo=1&pageSize=30", 0, 0, 0, ""},
       }) {
    SCOPED_TRACE(c.pairs);
    const Json data = page(c.pairs);
    EXPECT_EQ(data["allCount"], c.allCount);
    EXPECT_EQ(data["pageCount"], c.pageCount);
    ASSERT_EQ(data["list"].size(), c.listed);
    // An empty page has no element 0 to look at, so the name is checked only where entries are
    // expected.
    if (c.listed) { EXPECT_EQ(data["list"][0]["name"], c.firstName); }
  }
  EXPECT_EQ(body(get("special.client.test", signedTarget("/apis/special/getHisSpecialList", "&pageNo=1")))["result"], 0)
      << "no user named";
}

TEST_F(LocalServiceTest, TheRecentUseLogIsTheSessionUsersInPagesWithTheSectionPagesOfItsTopics) {
  const std::string session = demoSession();
  // A missing session is made by leaving out the Cookie header, while the signature stays valid,
  // so what is refused is the missing login.
  const auto call = [&](const std::string& path, const std::string& pairs, bool withSession = true) {
    httplib::Headers headers;
    if (withSession) headers.emplace("Cookie", session);
    return body(get("apps.client.test", signedTarget(path, pairs), headers));
  };
  const Json log = call("/apis/log/getUserOperLogs.jspx", "&version=1&uid=80001&pageSize=50&page=1");
  EXPECT_EQ(log["result"], 1);
  ASSERT_EQ(log["data"]["list"].size(), 4u);
  EXPECT_EQ(log["data"]["list"][0]["key"], "sub-topic-poetry");
  // Four entries in pages of three leave one for the second page.
  EXPECT_EQ(call("/apis/log/getUserOperLogs.jspx", "&uid=80001&pageSize=3&page=2")["data"]["list"].size(), 1u);
  EXPECT_EQ(call("/apis/log/getUserOperLogs.jspx", "&uid=80002&pageSize=50&page=1")["result"], 0) << "another user's log";
  EXPECT_EQ(call("/apis/log/getUserOperLogs.jspx", "&pageSize=50&page=1", false)["result"], 0) << "no session";

  const Json section = call("/apis/log/getUserOperLogSection.jspx", "&uid=80001&cataid=100000001&key=8801");
  EXPECT_EQ(section["result"], 1);
  EXPECT_EQ(section["data"]["url"], "http://m.client.test/sections/8801");
  // An entry of another category, a topic that is not there and a request without a key. None of
  // them has a section page, and all are answered with result 0 instead of an HTTP error.
  for (const std::string pairs : {"&uid=80001&cataid=100000005&key=7104", "&uid=80001&cataid=100000001&key=9999",
                                  "&uid=80001&cataid=100000001"}) {
    EXPECT_EQ(call("/apis/log/getUserOperLogSection.jspx", pairs)["result"], 0) << pairs;
  }
}

// An opened course of the user's goes to the front of the log, once; anything else is
// answered and not logged.
TEST_F(LocalServiceTest, AnOpenedCourseGoesToTheFrontOfTheRecentUseLog) {
  const std::string session = demoSession();
  const auto call = [&](const std::string& path, const std::string& pairs, bool withSession = true) {
    httplib::Headers headers;
    if (withSession) headers.emplace("Cookie", session);
    return body(get("apps.client.test", signedTarget(path, pairs), headers));
  };
  // Gives the keys in the order of the log, which is what this test is about. An entry without a
  // key would show as an empty string and not vanish unnoticed.
  const auto keys = [&] {
    std::vector<std::string> listed;
    const Json log = call("/apis/log/getUserOperLogs.jspx", "&uid=80001&pageSize=50&page=1");
    for (const Json& entry : log["data"]["list"]) listed.push_back(entry.value("key", ""));
    return listed;
  };
  const std::vector<std::string> before = keys();
  ASSERT_EQ(before.size(), 4u);
  // The course opened a second time below must be in the log already, or that step would add an
  // entry instead of moving one.
  ASSERT_NE(std::find(before.begin(), before.end(), "stu3101"), before.end());

  EXPECT_EQ(call("/apis/log/addUserOperLog.jspx", "&uid=80001&cataid=100000002&key=stu3102")["result"], 1);
  // The new key stands before the unchanged old list, so the comparison covers both the new
  // entry's place and the order of the others.
  std::vector<std::string> expected{"stu3102"};
  expected.insert(expected.end(), before.begin(), before.end());
  EXPECT_EQ(keys(), expected);

  // Opened again, a course already there moves to the front and stays once.
  EXPECT_EQ(call("/apis/log/addUserOperLog.jspx", "&uid=80001&cataid=100000002&key=stu3101")["result"], 1);
  // Before this step the log had 5 entries, and it still has 5. The reopened course moved from its
  // old place to index 0 and pushed the course opened before it to index 1.
  const std::vector<std::string> after = keys();
  ASSERT_EQ(after.size(), 5u);
  EXPECT_EQ(after[0], "stu3101");
  EXPECT_EQ(after[1], "stu3102");
  EXPECT_EQ(std::count(after.begin(), after.end(), "stu3101"), 1);

  // A resource that is no course, an unknown course and a request without a key. The client
  // reports openings without waiting for a verdict, so these get result 1, but the log must stay
  // as it was.
  for (const std::string pairs : {"&uid=80001&cataid=100000001&key=sub-topic-poetry", "&uid=80001&cataid=100000002&key=nope",
                                  "&uid=80001&cataid=100000002"}) {
    EXPECT_EQ(call("/apis/log/addUserOperLog.jspx", pairs)["result"], 1) << pairs;
    EXPECT_EQ(keys(), after) << pairs;
  }
  EXPECT_EQ(call("/apis/log/addUserOperLog.jspx", "&uid=80002&cataid=100000002&key=stu3102")["result"], 0)
      << "another user";
  EXPECT_EQ(call("/apis/log/addUserOperLog.jspx", "&cataid=100000002&key=stu3102", false)["result"], 0) << "no session";
  EXPECT_EQ(keys(), after);
}

TEST_F(LocalServiceTest, MySubscriptionsChangeOnlyTheSessionsOwnRowsAndFolders) {
  const std::string session = demoSession();
  const auto call = [&](const std::string& path, const std::string& pairs) {
    return body(get("apps.client.test", signedTarget(path, pairs), {{"Cookie", session}}));
  };
  // Fetches the list anew, so it shows what was stored after the changes and not what the single
  // answers claimed.
  const auto rows = [&] {
    return call("/apis/subscribe/getSubscribe.jspx", "&version=1&refresh=1&cpage=1")["channelList"];
  };
  // Gives an empty Json when no entry has the key. The checks at the end use that to prove that an
  // entry is gone.
  const auto find = [](const Json& list, const std::string& key) {
    for (const Json& item : list)
      if (item.value("key", "") == key) return item;
    return Json();
  };

  // The guest list needs no session, only the product.
  const Json guest = body(get("apps.client.test", signedTarget("/apis/subscribe/getGuestSubscirbe.jspx",
                                                                "&productId=1&version=1&clientType=4")));
  EXPECT_EQ(guest["result"], 1);
  EXPECT_EQ(guest["channelList"].size(), 2u);
  EXPECT_FALSE(guest["cataChannelList"].empty());

  // One change request and its answer. An empty errorMsg means that the text is not compared, as
  // with the changes that succeed.
  struct Case {
    const char* path;
    std::string pairs;
    int result;
    std::string errorMsg;
  };
  // The rows run in order against one service and build on each other. The first subscription is
  // accepted and its repetition refused, and folder 501 can be deleted once and is unknown the
  // second time. Moving a row or putting a new one in between can change what the later ones have
  // to answer.
  for (const auto& c : std::vector<Case>{
           {"/apis/subscribe/addSubscribe.jspx", "&cataid=100000001&cfid=-1&key=sub-new", 1, ""},
           {"/apis/subscribe/addSubscribe.jspx", "&cataid=100000001&cfid=-1&key=sub-new", 0, "已经订阅过了"},
           {"/apis/subscribe/addSubscribe.jspx", "&cataid=100000001&cfid=999&key=sub-x", 0, "文件夹不存在"},
           {"/apis/subscribe/stickSubscribe.jspx", "&cataid=100000005&key=sub-daily", 1, ""},
           {"/apis/subscribe/stickSubscribe.jspx", "&cataid=100000005&key=sub-of-80002", 0, "不能置顶不属于您的订阅"},
           {"/apis/subscribe/cancelStickSubscribe.jspx", "&cataid=100000003&key=sub-library", 1, ""},
           {"/apis/subscribe/moveFolderUserSubs.jspx", "&cataid=100000011&cfid=503&key=sub-video", 1, ""},
           {"/apis/subscribe/moveFolderUserSubs.jspx", "&cataid=100000011&cfid=777&key=sub-video", 0, "文件夹不存在"},
           {"/apis/subscribe/moveFolderUserSubs.jspx", "&cataid=100000005&cfid=503&key=sub-of-80002", 0,
            "不能移动不属于您的订阅"},
           {"/apis/subscribe/delCustomFolder.jspx", "&cfid=501", 1, ""},
           {"/apis/subscribe/delCustomFolder.jspx", "&cfid=501", 0, "文件夹不存在"},
       }) {
    const Json answer = call(c.path, c.pairs);
    EXPECT_EQ(answer["result"], c.result) << c.path << c.pairs;
    if (!c.errorMsg.empty()) { EXPECT_EQ(answer["errorMsg"], c.errorMsg) << c.path << c.pairs; }
  }
  // Read once after the whole table has run. Each check below belongs to one of the accepted rows,
  // the refused ones having left no trace in the list.
  const Json list = rows();
  EXPECT_EQ(find(list, "sub-new")["cfid"], -1);
  EXPECT_EQ(find(list, "sub-daily")["topsign"], 1);
  EXPECT_EQ(find(list, "sub-library")["topsign"], 0);
  EXPECT_EQ(find(list, "sub-video")["cfid"], 503);
  // Deleting one folder takes the folder inside it and the entries of both. Folder 503 is checked
  // last to show that its neighbour was left alone.
  EXPECT_TRUE(find(list, "501").is_null()) << "the folder went";
  EXPECT_TRUE(find(list, "502").is_null()) << "with its subfolder";
  EXPECT_TRUE(find(list, "sub-topic-poetry").is_null()) << "and what they held";
  EXPECT_TRUE(find(list, "stu3101").is_null());
  EXPECT_FALSE(find(list, "503").is_null());
  EXPECT_EQ(body(get("apps.client.test", signedTarget("/apis/subscribe/stickSubscribe.jspx",
                                                      "&cataid=100000005&key=sub-daily")))["result"], 0)
      << "nothing without the session";
}

// The classes a chat's unread messages name while the list lacks them: those the
// session's user studies are subscribed (once) and answered as course entries.
TEST_F(LocalServiceTest, TheCourseBatchSubscribesTheClassesTheUserStudies) {
  const std::string session = demoSession();
  httplib::Client client("127.0.0.1", service_->port());
  // The class ids go as one form field, separated by commas, while uid and version stand in the
  // signed query. Without the session no Cookie header is sent.
  const auto batch = [&](const std::string& keys, bool withSession = true) {
    httplib::Headers headers = {{"Host", "apps.client.test"}};
    if (withSession) headers.emplace("Cookie", session);
    return body(client.Post(signedTarget("/apis/facade/subsStuCourseBatch.jspx", "&version=1&productId=1&uid=80001"),
                            headers, httplib::Params{{"keys", keys}}));
  };
  // Keeps just the entries of the course category, so the user's other subscriptions cannot
  // disturb the comparison.
  const auto courses = [&] {
    std::vector<std::string> keys;
    const Json list = body(get("apps.client.test", signedTarget("/apis/subscribe/getSubscribe.jspx", "&version=1&refresh=1&cpage=1"),
                               {{"Cookie", session}}))["channelList"];
    for (const Json& item : list)
      if (item.value("cataid", "") == "100000002") keys.push_back(item.value("key", ""));
    return keys;
  };
  // The folder that held 高等数学 goes, and the course with it.
  ASSERT_EQ(body(get("apps.client.test", signedTarget("/apis/subscribe/delCustomFolder.jspx", "&cfid=501"),
                     {{"Cookie", session}}))["result"], 1);
  // Checks the starting point: one course was in the deleted folder and is gone, so the batch has
  // something to subscribe.
  ASSERT_EQ(courses(), (std::vector<std::string>{"stu3102"}));

  EXPECT_EQ(batch("3101", false)["result"], 0) << "nothing without the session";
  // The second round repeats the first with the course already subscribed. The answer must still
  // name the course, while the list must not hold it twice.
  for (int round = 0; round < 2; ++round) {
    // One class the user studies, one of somebody else, an empty id between two commas and an
    // unknown one. Just the first may come back, and the other three do not spoil the request.
    const Json answer = batch("3101,k-201,,nothing");
    ASSERT_EQ(answer["result"], 1) << round;
    ASSERT_EQ(answer["channelList"].size(), 1u) << "k-201 is another reader's class";
    const Json& entry = answer["channelList"][0];
    EXPECT_EQ(entry["key"], "stu3101");
    EXPECT_EQ(entry["cataid"], "100000002");
    EXPECT_EQ(entry["content"]["chatid"], "chat3101");
    EXPECT_EQ(entry["content"]["course"]["data"][0]["name"], "高等数学");
    std::vector<std::string> listed = courses();
    // The order in which the batch adds courses is not the point here, so both sides are compared
    // sorted.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"stu3101", "stu3102"})) << "subscribed once, round " << round;
  }
}

TEST_F(LocalServiceTest, BookDownloadsHonourByteRanges) {
  const std::string whole = test_files::pattern(1000);
  // One Range header and the answer it must get. An empty range means that the header is not sent.
  struct Case {
    std::string range;
    int status;
    std::string body;
    std::string contentRange;
  };
  // The file has 1000 bytes, numbered 0 to 999. "0-9" includes both ends and gives 10 bytes, "-5"
  // means the last five and starts at 995, and an end past the file is cut to 999. A start at 1000
  // lies just behind the last byte and gets 416 with the real length, as does a range whose end
  // comes before its start.
  const std::vector<Case> cases = {
      {"", 200, whole, ""},
      {"bytes=0-9", 206, whole.substr(0, 10), "bytes 0-9/1000"},
      {"bytes=990-", 206, whole.substr(990), "bytes 990-999/1000"},
      {"bytes=-5", 206, whole.substr(995), "bytes 995-999/1000"},
      {"bytes=500-5000", 206, whole.substr(500), "bytes 500-999/1000"},
      {"bytes=1000-", 416, "", "bytes */1000"},
      {"bytes=9-2", 416, "", "bytes */1000"},
  };
  for (const Case& c : cases) {
    httplib::Headers headers;
    if (!c.range.empty()) headers.emplace("Range", c.range);
    auto reply = get("books.client.test", "/books/chunjiang-xiaoji.txt", headers);
    ASSERT_TRUE(reply) << c.range;
    EXPECT_EQ(reply->status, c.status) << c.range;
    EXPECT_EQ(reply->body, c.body) << c.range;
    EXPECT_EQ(reply->get_header_value("Content-Range"), c.contentRange) << c.range;
  }
  // A book that is not in the folder, a path that tries to leave it by encoded slashes, and an
  // unknown name. All get the same 404, so the answer does not tell them apart.
  for (const char* target : {"/books/shanju-suibi.epub", "/books/..%2Fdata%2Fservice.json", "/books/unknown.txt"}) {
    auto reply = get("books.client.test", target);
    ASSERT_TRUE(reply) << target;
    EXPECT_EQ(reply->status, 404) << target;
  }
}

TEST_F(LocalServiceTest, SampleVideosComeWithTheirTypesAndRanges) {
  fs::create_directories(root_ / "books" / "videos" / "hls");
  test_files::writeFile((root_ / "books" / "videos" / "sample.mp4").string(), test_files::pattern(100));
  test_files::writeFile((root_ / "books" / "videos" / "hls" / "index.m3u8").string(), "#EXTM3U\n");
  // The file has 100 bytes, so the range from 90 on gives the last ten. The type has to be right
  // for partial answers as well, because players ask for ranges.
  auto ranged = get("content.client.test", "/videos/sample.mp4", {{"Range", "bytes=90-"}});
  ASSERT_TRUE(ranged);
  EXPECT_EQ(ranged->status, 206);
  EXPECT_EQ(ranged->body, test_files::pattern(100).substr(90));
  EXPECT_EQ(ranged->get_header_value("Content-Type"), "video/mp4");
  auto playlist = get("content.client.test", "/videos/hls/index.m3u8");
  ASSERT_TRUE(playlist);
  EXPECT_EQ(playlist->status, 200);
  EXPECT_EQ(playlist->get_header_value("Content-Type"), "application/vnd.apple.mpegurl");
  // A segment that is missing, a way out by encoded slashes, one by plain dots to a file that does
  // exist, a folder instead of a file, and a name that is not there. None may be served.
  for (const char* target : {"/videos/hls/missing.ts", "/videos/..%2F..%2Fdata%2Fservice.json", "/videos/hls/../sample.mp4",
                             "/videos/hls", "/videos/sample.txt"}) {
    auto reply = get("content.client.test", target);
    ASSERT_TRUE(reply) << target;
    EXPECT_EQ(reply->status, 404) << target;
  }
}

TEST_F(LocalServiceTest, VideoListsOnlyForSubscribedSourcesAndKnownLessons) {
  // The first request has a valid signature but no session and is refused. The same pairs are
  // signed again for the request with the cookie.
  const std::string pairs = "&rzid=7301&cpage=1&pagesize=32767&type=ios";
  EXPECT_EQ(body(get("user.client.test", signedTarget("/apis/scribe/getScribeVideoItems", pairs)))["result"], 0);
  const std::string session = demoSession();
  const Json items = body(get("user.client.test", signedTarget("/apis/scribe/getScribeVideoItems", pairs), {{"Cookie", session}}));
  // A granted list is a bare JSON array, while a refusal is an object with a result. The type is
  // therefore checked before the entries.
  ASSERT_TRUE(items.is_array());
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0]["m3u8Addre"], "http://content.client.test/videos/hls/index.m3u8");
  EXPECT_EQ(items[1]["m3u8Addre"], "http://content.client.test/videos/sample.mp4");
  // 7302 exists but the demo account has not subscribed it; 7101 is a newspaper.
  for (const char* other : {"7302", "7101", "../7301"}) {
    const std::string target = signedTarget("/apis/scribe/getScribeVideoItems", std::string("&rzid=") + other);
    EXPECT_EQ(body(get("user.client.test", target, {{"Cookie", session}}))["result"], 0) << other;
  }

  // A lesson of the open-class site needs neither signature nor session. An unknown id gives
  // result 0.
  const Json lesson = body(get("www.search.client.test", "/apis/video/videoVo.jspx?rzid=9101"));
  EXPECT_EQ(lesson["result"], 1);
  EXPECT_EQ(lesson["msg"]["video"]["videoname"], "古典诗词十讲");
  ASSERT_EQ(lesson["msg"]["itemList"].size(), 3u);
  EXPECT_EQ(lesson["msg"]["itemList"][0]["mpepath"], "http://content.client.test/videos/sample.mp4");
  EXPECT_EQ(body(get("www.search.client.test", "/apis/video/videoVo.jspx?rzid=1"))["result"], 0);

  // The loopback address (the player's streaming sources) reaches the sample videos only.
  fs::create_directories(root_ / "books" / "videos");
  test_files::writeFile((root_ / "books" / "videos" / "sample.mp4").string(), test_files::pattern(10));
  // The player reaches the service by its bare address, so that name has to work for the sample
  // videos. Everything else stays tied to the named hosts: the same lesson request that succeeded
  // above gets 421 here.
  EXPECT_EQ(get("127.0.0.1", "/videos/sample.mp4")->status, 200);
  EXPECT_EQ(get("127.0.0.1", "/apis/video/videoVo.jspx?rzid=9101")->status, 421);
}

// The open-class catalogue: recommended lessons, categories in pages of 15, all
// lessons or a category's in pages of 20, and the search, each listed lesson playable.
TEST_F(LocalServiceTest, TheOpenClassCatalogueListsPlayableLessons) {
  const auto list = [&](const std::string& target) { return body(get("www.search.client.test", target)); };
  const Json recommended = list("/apis/video/videoRecoms.jspx?page=1&pageSize=100");
  ASSERT_EQ(recommended["msg"]["list"].size(), 3u);
  EXPECT_EQ(recommended["msg"]["list"][0]["videoname"], "古典诗词十讲");
  const Json categories = list("/apis/video/videoCatas.jspx?page=1&pageSize=15");
  EXPECT_EQ(categories["msg"]["list"].size(), 15u);
  EXPECT_EQ(categories["msg"]["pageCount"], 2);
  // 15 categories on the first page and 3 on the second, 18 altogether, which gives the two pages
  // checked above.
  EXPECT_EQ(list("/apis/video/videoCatas.jspx?page=2&pageSize=15")["msg"]["list"].size(), 3u);
  // An unnamed struct, since just this table uses it. The target is sent as it stands, already
  // encoded and without a signature.
  const struct {
    const char* target;
    size_t lessons;
    int64_t pages;
  } cases[] = {
      {"/apis/video/videos.jspx?cataid=&page=1&pageSize=20", 20, 2},
      {"/apis/video/videos.jspx?cataid=&page=2&pageSize=20", 5, 2},
      {"/apis/video/videos.jspx?cataid=804&page=1&pageSize=20", 3, 1},
      {"/apis/video/videos.jspx?cataid=nothing&page=1&pageSize=20", 0, 0},
      {"/apis/video/searchVideos.jspx?sw=%E8%AF%97%E8%AF%8D&page=1&pageSize=20", 1, 1},
      {"/apis/video/searchVideos.jspx?sw=&page=1&pageSize=20", 0, 0},
      {"/apis/video/searchVideos.jspx?sw=%E6%9E%97%E5%90%AF%E8%88%AA&page=x&pageSize=20", 2, 1},
  };
  // An empty category lists all lessons, 20 and then 5, so 25 in two pages. An unknown category
  // and an empty search word give no lessons and 0 pages, still with result 1. The last row has a
  // page that is no number, which this route takes without an error, unlike the ones that answer
  // 400.
  for (const auto& c : cases) {
    const Json reply = list(c.target);
    EXPECT_EQ(reply["result"], 1) << c.target;
    EXPECT_EQ(reply["msg"]["list"].size(), c.lessons) << c.target;
    EXPECT_EQ(reply["msg"]["pageCount"], c.pages) << c.target;
  }
  const Json secondPage = list("/apis/video/videos.jspx?cataid=&page=2&pageSize=20");
  // Opens every lesson of the second page. A lesson that is listed but has no lectures would show
  // in the client and then fail to play.
  for (const Json& lesson : secondPage["msg"]["list"]) {
    const Json lectures = list("/apis/video/videoVo.jspx?rzid=" + lesson["videoid"].dump());
    EXPECT_EQ(lectures["result"], 1) << lesson.dump();
    EXPECT_FALSE(lectures["msg"]["itemList"].empty());
  }
}

TEST_F(LocalServiceTest, AudioPagesOnlyForSubscribedAudioSources) {
  const auto page = [&](const std::string& rzid, const std::string& cpage, const std::string& session) {
    const std::string target = signedTarget("/apis/scribe/getScribeAudioItems",
                                            "&st=audio&rzid=" + rzid + "&cpage=" + cpage + "&pagesize=25&type=ios");
    // With an empty session the request is sent without a cookie. The signature is valid in either
    // case.
    return session.empty() ? body(get("user.client.test", target)) : body(get("user.client.test", target, {{"Cookie", session}}));
  };
  EXPECT_EQ(page("7401", "1", "")["result"], 0);
  const std::string session = demoSession();
  const Json first = page("7401", "1", session);
  ASSERT_TRUE(first["audioItemList"].is_array());
  // Twelve items fit into one page of 25, so pages is 1 and the second page is empty without being
  // an error.
  ASSERT_EQ(first["audioItemList"].size(), 12u);
  EXPECT_EQ(first["pageInfo"]["pages"], 1);
  EXPECT_EQ(first["audioItemList"][0]["audioAddr"], "http://content.client.test/videos/sample.m4a");
  EXPECT_EQ(first["audioItemList"][11]["rzid"], "7401-12");
  EXPECT_TRUE(page("7401", "2", session)["audioItemList"].empty());
  // 7403 is an audio source the demo account has not subscribed; 7301 is a video source.
  for (const char* other : {"7403", "7301", "../7401"}) EXPECT_EQ(page(other, "1", session)["result"], 0) << other;
  // The signature is checked: a page asked for under another source's signature is refused.
  std::string tampered = signedTarget("/apis/scribe/getScribeAudioItems", "&st=audio&rzid=7402&cpage=1");
  // Signed for one source and then pointed at another that the account has subscribed. The session
  // would allow it, so the 403 can come from the signature alone.
  tampered.replace(tampered.find("7402"), 4, "7401");
  EXPECT_EQ(get("user.client.test", tampered, {{"Cookie", session}})->status, 403);
}

TEST_F(LocalServiceTest, DocumentsOpenedByAddressAndTheBookPathAnswerOfTheirBookLink) {
  test_files::writeFile((root_ / "books" / "guancang-tongji.docx").string(), "PK document");
  // The list needs no login. It names five documents whether or not their files are in the books
  // folder: just two of them exist at this point, and the list is complete all the same.
  const Json list = body(get("books.client.test", "/documents/list"));
  ASSERT_EQ(list["list"].size(), 5u);
  EXPECT_EQ(list["list"][0]["url"], "http://books.client.test/documents/hortus-litterarum.pdf");
  EXPECT_EQ(list["list"][3]["url"], "http://books.client.test/documents/shanju-suibi.epub");
  EXPECT_EQ(list["list"][3]["type"], 4);
  EXPECT_EQ(list["list"][4]["type"], 5);
  EXPECT_EQ(list["list"][0]["type"], 10);
  EXPECT_EQ(list["list"][1]["url"], "http://books.client.test/documents/guancang-tongji.docx");
  // The third entry is no file address but a link in the book scheme, which the client opens by
  // asking for a book path. The end of this test does that with the link's book.
  const std::string link = list["list"][2]["url"].get<std::string>();
  EXPECT_TRUE(link.starts_with("book://books.client.test/pagebook/path?")) << link;
  EXPECT_NE(link.find("usestyle=1"), std::string::npos);

  auto file = get("books.client.test", "/documents/guancang-tongji.docx");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->status, 200);
  EXPECT_EQ(file->body, "PK document");
  // A listed file that is there; one that is not there; one that is there but not listed.
  test_files::writeFile((root_ / "books" / "weilu-shoulu.txt").string(), "unlisted");
  // The text file was written by SetUp and is in the document list, so both conditions hold. The
  // loop below has one that is listed without a file, one that is a file but not listed, and one
  // that tries to leave the folder.
  auto listedText = get("books.client.test", "/documents/chunjiang-xiaoji.txt");
  ASSERT_TRUE(listedText);
  EXPECT_EQ(listedText->status, 200);
  EXPECT_EQ(listedText->get_header_value("Content-Type"), "text/plain; charset=utf-8");
  for (const char* target : {"/documents/hortus-litterarum.pdf", "/documents/weilu-shoulu.txt",
                             "/documents/..%2Fdata%2Fservice.json"}) {
    auto missing = get("books.client.test", target);
    ASSERT_TRUE(missing) << target;
    EXPECT_EQ(missing->status, 404) << target;
  }

  // The link's book answers the book-path request like the library's own books.
  httplib::Client client("127.0.0.1", service_->port());
  // The bytes must be in the encoding that the XML declaration names, so the text is converted
  // before it is sent.
  const std::string request = *TextEncoding::toGB18030(
      "<?xml version=\"1.0\" encoding=\"GB18030\"?><Request><FVID>qingchuan-tuzhi-zaixian</FVID>"
      "<Type>1</Type></Request>");
  auto answer = client.Post("/pagebook/path", {{"Host", "books.client.test"}}, request, "text/xml");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
  EXPECT_NE(answer->body.find("<FVID>qingchuan-tuzhi-zaixian</FVID>"), std::string::npos) << answer->body;
  EXPECT_NE(answer->body.find("<Code>0</Code>"), std::string::npos);
}

// Sends raw bytes and gives back the status line of the answer.
std::string rawExchange(int port, const std::string& bytes) {
  // Works on a bare socket because an HTTP client library would not send malformed bytes. The
  // receive timeout of two seconds ends the read if the service keeps the connection open, and
  // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a signal that would
  // end the whole test process. A failed connect gives an empty text, which matches no expected
  // status.
  const int fd = loopback_port::connect(port);
  if (fd < 0) {
    return {};
  }
  // The writing side stays open: the service answers before the client is done.
  timeval wait{2, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  std::string answer;
  char buffer[4096];
  // Reads until the service closes the connection, an error occurs or the timeout passes. All
  // three show as a value of 0 or less.
  for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, static_cast<size_t>(n));
  ::close(fd);
  // Without a line end find gives npos and the whole text is kept, so an empty answer stays empty.
  return answer.substr(0, answer.find("\r\n"));
}

TEST_F(LocalServiceTest, BadRequestsGetA4xxAndTheServiceAnswersTheNextOne) {
  httplib::Client client("127.0.0.1", service_->port());
  // A plain valid request on a connection of its own. It checks the content as well as the status,
  // so a service that still accepts but no longer reads its data is noticed.
  auto stillAnswers = [&] {
    auto reply = get("passport.client.test", "/org/allcity");
    return reply && reply->status == 200 && body(reply)["citys"].size() == 4;
  };
  // The request is kept as a function so that it is sent inside the loop, and the check that
  // follows it belongs to this one bad request.
  struct Case {
    std::string what;
    std::function<int()> send;
    int status;
  };
  // The statuses tell the client what was wrong: 404 for a path the host does not have, 421 for a
  // host the service does not play, 400 for a malformed or missing value, and 413 for a body above
  // the limit, here 200 KiB against 64 KiB.
  const std::vector<Case> cases = {
      {"unknown path", [&] { return get("apps.client.test", "/apis/nothing.jspx")->status; }, 404},
      {"unknown host", [&] { return get("elsewhere.test", "/org/allcity")->status; }, 421},
      {"malformed escape", [&] { return get("passport.client.test", "/org/froms?cityid=%zz")->status; }, 400},
      {"city no number", [&] { return get("passport.client.test", "/org/froms?cityid=5101;drop")->status; }, 400},
      {"login without password", [&] { return get("sso.client.test", "/apis/login/userLogin.do?username=demo")->status; }, 400},
      {"update check without apkid",
       [&] { return get("apps.client.test", signedTarget("/apis/apk/apkInfos.jspx", "&clientType=IOS"))->status; }, 400},
      {"malformed form",
       [&] {
         return client.Post("/apis/login/userLogin.do", {{"Host", "sso.client.test"}}, "a=%G1",
                            "application/x-www-form-urlencoded")->status;
       },
       400},
      {"oversized body",
       [&] {
         return client.Post("/apis/login/userLogin.do", {{"Host", "sso.client.test"}}, std::string(200 * 1024, 'x'),
                            "application/octet-stream")->status;
       },
       413},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.send(), c.status) << c.what;
    EXPECT_TRUE(stillAnswers()) << "after " << c.what;
  }
  // The first 12 characters are the protocol, a space and the three digits of the status. The
  // wording after them is not compared.
  EXPECT_EQ(rawExchange(service_->port(), "NOT HTTP AT ALL\r\n\r\n").substr(0, 12), "HTTP/1.1 400");
  // A request line that never ends is dropped.
  rawExchange(service_->port(), std::string(100 * 1024, 'A'));
  EXPECT_TRUE(stillAnswers()) << "after raw garbage";
}

// Sends `head` and then 64 KiB chunks, up to `most` bytes, until the service answers;
// gives the bytes sent and the answer's status line.
std::pair<size_t, std::string> chunkedUntilAnswered(int port, const std::string& head, size_t most) {
  // Opens a bare connection with a timeout of five seconds in both directions, so a service that
  // neither reads nor answers cannot block the test for good.
  const int fd = loopback_port::connect(port);
  if (fd < 0) {
    return {0, {}};
  }
  timeval wait{5, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
  // One chunk in the HTTP/1.1 chunked form: the length in hex, a line end, the data and another
  // line end. Hex 10000 is 65536, the same number as the 0x10000 bytes that follow. A length that
  // did not match would make the body malformed and give a different refusal.
  const std::string chunk = "10000\r\n" + std::string(0x10000, 'c') + "\r\n";
  size_t sent = 0;
  bool open = ::send(fd, head.data(), head.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(head.size());
  // poll waits one millisecond for something to read, and 0 means that nothing came, so another
  // chunk is sent. The loop ends when the service answers or closes, when a chunk cannot be sent
  // whole, or when the limit is reached. sent counts the data of the chunks without their framing
  // and includes the round in which sending failed.
  for (pollfd p{fd, POLLIN, 0}; open && sent < most && ::poll(&p, 1, 0) == 0; sent += 0x10000)
    open = ::send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(chunk.size());
  std::string answer;
  char buffer[4096];
  // Stops as soon as the status line is complete, so the service need not close the connection
  // first.
  for (ssize_t n; answer.find("\r\n") == std::string::npos && (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
    answer.append(buffer, static_cast<size_t>(n));
  ::close(fd);
  return {sent, answer.substr(0, answer.find("\r\n"))};
}

TEST_F(LocalServiceTest, AChunkedBodyOverItsRoutesCapIsRefusedAsItArrives) {
  const std::string head =
      "POST /apis/login/userLogin.do HTTP/1.1\r\nHost: sso.client.test\r\n"
      "Content-Type: application/octet-stream\r\nTransfer-Encoding: chunked\r\n\r\n";
  // Up to 256 MiB are on offer, which would take long to send in full. The body has no declared
  // length, so the service cannot refuse it by a header and has to count while it reads.
  const auto [sent, status] = chunkedUntilAnswered(service_->port(), head, 256u << 20);
  EXPECT_EQ(status.substr(0, 12), "HTTP/1.1 413");
  // The bound of 16 MiB is far above the cap because the socket buffers on both sides take in data
  // before the refusal is seen here. An exact number would depend on the system.
  EXPECT_LT(sent, 16u << 20) << "refused long before the end, not after reading it all (the cap is 64 KiB)";
  auto reply = get("passport.client.test", "/org/allcity");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
}

TEST_F(LocalServiceTest, AThousandStalledClientsLeaveTheServiceAnswering) {
  // Two requests that never finish: one breaks off inside a header, the other declares 50000 bytes
  // of body and ends after its headers. That length is below the 64 KiB cap, so the service has no
  // reason to refuse it early and has to wait.
  SlowClients slow(service_->port(), 1000, "GET /org/allcity HTTP/1.1\r\nHost: passport.client.test\r\nX-Slow: ",
                   "POST /apis/login/userLogin.do HTTP/1.1\r\nHost: sso.client.test\r\n"
                   "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 50000\r\n\r\n");
  ASSERT_EQ(slow.opened(), 1000u);
  slow.trickle();
  httplib::Client client("127.0.0.1", service_->port());
  client.set_read_timeout(5, 0);  // well before the stalled ones time out
  auto reply = client.Get("/org/allcity", {{"Host", "passport.client.test"}});
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  EXPECT_EQ(body(reply)["citys"].size(), 4u);
  // Checked after the answer. If the service had made room by dropping stalled clients, the answer
  // alone would prove little.
  EXPECT_EQ(slow.held(), 1000u) << "answered while every stalled client still held its connection";
}

TEST_F(LocalServiceTest, TheDatabaseIsMadeAgainWhenAFixtureChangesAndSessionsStay) {
  // The first start finds no state folder and has to build the database. The second start has the
  // same fixtures and must reuse it.
  EXPECT_TRUE(service_->rebuiltDatabase());
  const std::string session = demoSession();
  // The running service is ended before start makes the next one, as both use the same state
  // folder.
  service_.reset();
  start();
  EXPECT_FALSE(service_->rebuiltDatabase());

  service_.reset();
  const std::string areas = (root_ / "data" / "areas.json").string();
  // Replaces four cities by one with a new name, so the answer below shows that the new content
  // was read and not just that a rebuild was reported.
  test_files::writeFile(areas, R"([{"id": 7001, "name": "新城市"}])");
  start();
  EXPECT_TRUE(service_->rebuiltDatabase());
  const Json cities = body(get("passport.client.test", "/org/allcity"));
  ASSERT_EQ(cities["citys"].size(), 1u);
  EXPECT_EQ(cities["citys"][0]["name"], "新城市");
  // The cookie dates from before both restarts. Sessions have to outlive the rebuild, or every
  // change of a fixture would log the users out.
  EXPECT_EQ(body(get("sso.client.test", "/apis/login/userLogin.do", {{"Cookie", session}}))["result"], 1);
  // The database holds neither a clear password nor a session token.
  const std::string database = test_files::readFile((root_ / "state" / "service.sqlite3").string());
  EXPECT_EQ(database.find("read2026"), std::string::npos);
  EXPECT_EQ(database.find(session.substr(session.find('=') + 1)), std::string::npos);
}

// A multipart upload of `bytes` as the head photo, signed for `uid`.
httplib::Result uploadHeadPhoto(int port, const std::string& cookie, const std::string& uid, std::string bytes,
                                const std::string& field = "file") {
  // The signature covers the uid, and the cookie says who is logged in, so a test can make the two
  // disagree. The field name can be changed to send a form without the expected file. The file
  // name is the client's own and always the same.
  httplib::Client client("127.0.0.1", port);
  const std::string target = "/apis/user/uploadhead?" +
                             SignedQuery::sign("&uid=" + uid, kServiceToken, kServiceRequestKey, nowMs());
  httplib::MultipartFormDataItems items = {{field, std::move(bytes), "uh_post_image.jpg", "image/jpg"}};
  return client.Post(target, {{"Host", "user.client.test"}, {"Cookie", cookie}}, items);
}

std::string headPhotoBytes(const char* magic, size_t size) {
  // Builds a file that is recognised by its first bytes and filled up to the wanted size. The
  // marker is read as a C string and ends at its first zero byte, so it must not contain one. A
  // size below the marker's length would cut it.
  std::string bytes(magic);
  bytes.resize(size, 'x');
  return bytes;
}

TEST_F(LocalServiceTest, AnUploadedHeadPhotoIsStoredUnderTheServicesNameAndBecomesTheUsersPic) {
  const std::string session = demoSession();
  // Larger than the service's own cap (64 KiB here): the upload route takes 10 MB.
  const std::string jpeg = headPhotoBytes("\xFF\xD8\xFF\xE0", 300 * 1024);
  auto reply = uploadHeadPhoto(service_->port(), session, "80001", jpeg);
  ASSERT_TRUE(reply);
  ASSERT_EQ(reply->status, 200);
  EXPECT_EQ(body(reply)["result"], 1);
  const std::string address = body(reply)["msg"];
  const std::string prefix = "http://user.client.test/apis/user/headphoto/80001-";
  // The address begins with the user's id, followed by a part the service chooses. The user part
  // is checked here, the rest against the stored file below.
  ASSERT_EQ(address.rfind(prefix, 0), 0u) << address;
  EXPECT_NE(address.find(".jpg?psize=100_100c"), std::string::npos);
  // The stored file has the service's name, never the client's file name.
  std::vector<std::string> stored;
  for (const auto& entry : fs::directory_iterator(root_ / "state" / "heads")) stored.push_back(entry.path().filename());
  ASSERT_EQ(stored.size(), 1u);
  // The text after "/headphoto/", which is 11 characters long, must begin with the name of the
  // stored file. The size parameter that follows the name in the address is left out by taking
  // just as many characters as the name has.
  EXPECT_EQ(address.substr(address.find("/headphoto/") + 11, stored[0].size()), stored[0]);

  // Requests the address as a client would, with the size parameter. The full picture of 300 KiB
  // has to come back byte for byte.
  auto photo = get("user.client.test", address.substr(address.find("/apis/")));
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->status, 200);
  EXPECT_EQ(photo->body, jpeg);
  EXPECT_EQ(photo->get_header_value("Content-Type"), "image/jpeg");
  auto login = get("sso.client.test", "/apis/login/userLogin.do", {{"Cookie", session}});
  // The login answer is where the client learns the picture's address, so the upload has to change
  // it there too.
  EXPECT_EQ(body(login)["msg"]["pic"], address);

  // A new photo replaces the old file.
  auto png = uploadHeadPhoto(service_->port(), session, "80001", headPhotoBytes("\x89PNG\r\n\x1a\n", 2000));
  ASSERT_TRUE(png);
  EXPECT_EQ(body(png)["result"], 1);
  EXPECT_NE(body(png)["msg"].get<std::string>().find(".png?"), std::string::npos);
  // The second picture has another type and so another file name. The count of one shows that the
  // JPEG was deleted and not just no longer used.
  EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "state" / "heads"), fs::directory_iterator()), 1);
}

// The people of the focus feeds have no photos of their own: each comes with the
// sample photo of the person's id, and the posts' pictures are the service's own.
TEST_F(LocalServiceTest, TheFocusFeedsPeopleAndPicturesAreTheServicesSamples) {
  const std::string session = demoSession();
  const Json newest = body(get("group.client.test", signedTarget("/apis/note_note/getNewestNote", "&uid=80001&type=1"),
                               {{"Cookie", session}}));
  ASSERT_EQ(newest["result"], 1) << newest;
  const Json& list = newest["data"]["list"];
  ASSERT_FALSE(list.empty());
  // Builds the address that a person's photo must have. The id can be a number or a string in the
  // feed, and JsonValues::text makes the same text from both.
  const auto avatarOf = [](const Json& id) {
    return "http://user.client.test/sample-pictures/avatar/" + JsonValues::text(id).value_or("") + ".png";
  };
  int pictures = 0;
  for (const Json& item : list) {
    // The feed mixes two forms. An entry of type 1 carries a topic, with photo and content_imgs,
    // and the others carry a note, with createrPic and imgs, so the field names depend on this
    // flag.
    const bool topic = item["type"] == 1;
    const Json& post = topic ? item["topic"] : item["note"];
    EXPECT_EQ(post[topic ? "photo" : "createrPic"], avatarOf(post["createrId"])) << post;
    for (const Json& picture : post.value(topic ? "content_imgs" : "imgs", Json::array())) {
      const std::string address = picture.value("imgUrl", "");
      EXPECT_EQ(address.rfind("http://group.client.test/apis/topic/sample/", 0), 0u) << address;
      ++pictures;
    }
  }
  // Shows that the inner loop ran at all. With no pictures in the feed its checks would pass
  // without having looked at anything.
  EXPECT_GT(pictures, 0);

  const Json activity = body(get("group.client.test", signedTarget("/apis/activity/getActivity", "&myUid=80001&uid=80003"),
                                 {{"Cookie", session}}));
  ASSERT_EQ(activity["result"], 1) << activity;
  ASSERT_FALSE(activity["data"]["list"].empty());
  // The activity list names its people by uid and pic instead, but the photo must follow the same
  // rule.
  for (const Json& item : activity["data"]["list"]) EXPECT_EQ(item["pic"], avatarOf(item["uid"])) << item;
}

// The drawn sample pictures (written here as small stand-ins, one file per picture)
// come by an id: a person's photo on the user host and, as the course screens make
// its address, on the course host; a book's cover; a message kind's logo. The login
// names the demo user's photo, each store book and open-class lesson its cover.
TEST_F(LocalServiceTest, SamplePeopleBooksAndMessageKindsComeWithPicturesTheServiceServes) {
  // Writes files numbered from 0, such as avatar-0 to avatar-11. Each begins with a PNG marker,
  // then the name of its kind and its number, so the content of an answer tells which kind of
  // picture was served.
  for (const auto& [folder, count] : std::vector<std::pair<std::string, int>>{{"avatar", 12}, {"cover", 10}, {"logo", 8}}) {
    fs::create_directories(root_ / "books" / (folder + "s"));
    for (int n = 0; n < count; ++n)
      test_files::writeFile((root_ / "books" / (folder + "s") / (folder + "-" + std::to_string(n) + ".png")).string(),
                            "\x89PNG " + folder + std::to_string(n));
  }
  // Fetches an absolute address through the service. The host is the text between the 7 characters
  // of the scheme and the next slash: with a host of six characters that slash is at index 13, and
  // 13 - 7 = 6. Failures give a text in parentheses, which matches no picture and shows in the
  // message what went wrong.
  const auto picture = [&](const std::string& address) -> std::string {
    const size_t path = address.find('/', address.find("//") + 2);
    if (address.rfind("http://", 0) != 0 || path == std::string::npos) return "(no address: " + address + ")";
    auto reply = get(address.substr(7, path - 7), address.substr(path));
    if (!reply || reply->status != 200 || reply->get_header_value("Content-Type") != "image/png") return "(none)";
    return reply->body;
  };
  const Json login = body(get("sso.client.test", "/apis/login/userLogin.do", {{"Cookie", demoSession()}}));
  const std::string photo = picture(login["msg"].value("pic", ""));
  EXPECT_EQ(photo.rfind("\x89PNG avatar", 0), 0u) << login["msg"];
  // The same id must lead to the same picture again, under this address and under the one the
  // course screens build. Otherwise one person would have different faces in different places.
  EXPECT_EQ(picture("http://user.client.test/sample-pictures/avatar/80001.png"), photo) << "the same photo every time";
  EXPECT_EQ(picture("http://mooc.client.test/u/140/80001"), photo) << "the course screens' address of it";

  // Taken from the copied fixture itself and not from a list route, so books that no list shows
  // are covered as well.
  const Json books = parseJsonLenient(test_files::readFile((root_ / "data" / "bookstore.json").string())).value_or(Json());
  ASSERT_FALSE(books["books"].empty());
  for (const Json& book : books["books"])
    EXPECT_EQ(picture(book.value("bookCover", "")).rfind("\x89PNG cover", 0), 0u) << book["rzid"];
  EXPECT_EQ(picture("http://user.client.test/sample-pictures/logo/9101.png").rfind("\x89PNG logo", 0), 0u);
  // The open-class lessons, listed, recommended and opened, each with a cover of its own.
  for (const char* target : {"/apis/video/videoRecoms.jspx?page=1&pageSize=100",
                             "/apis/video/videos.jspx?cataid=&page=1&pageSize=20"}) {
    const Json lessons = body(get("www.search.client.test", target))["msg"]["list"];
    ASSERT_FALSE(lessons.empty()) << target;
    // Both cover fields are followed, the small and the big one, for every lesson of the two
    // lists.
    for (const Json& lesson : lessons) {
      EXPECT_EQ(picture(lesson.value("videocover", "")).rfind("\x89PNG cover", 0), 0u) << lesson["videoname"];
      EXPECT_EQ(picture(lesson.value("videobigcover", "")).rfind("\x89PNG cover", 0), 0u) << lesson["videoname"];
    }
  }
  const Json opened = body(get("www.search.client.test", "/apis/video/videoVo.jspx?rzid=9102"));
  EXPECT_EQ(picture(opened["msg"]["video"].value("videocover", "")).rfind("\x89PNG cover", 0), 0u) << opened;
  // The academic books and a category's journals, each with its cover.
  const struct {
    const char* target;
    const char* key;
  } academic[] = {{"/searchFBook?sw=&Pages=1", "coverurl"}, {"/magguide?go=magsearch&f=c01&pages=1&size=15", "imgLink"}};
  // The two lists name their picture field differently, so the key is part of the table.
  for (const auto& list : academic) {
    const Json items = body(get("journal.search.library.test", list.target))["results"];
    ASSERT_FALSE(items.empty()) << list.target;
    for (const Json& item : items) {
      if (item.value("magid", "") == "jm-broken") continue;  // the journal under repair answers nothing
      EXPECT_EQ(picture(item.value(list.key, "")).rfind("\x89PNG cover", 0), 0u) << list.target << ": " << item;
    }
  }
  // The books on a user's shelf and on a friend's, each with its cover.
  for (const char* uid : {"80001", "80003"}) {
    const Json shelf = body(get("apps.client.test",
                                signedTarget("/apis/app/getUserBooks.jspx", std::string("&uid=") + uid + "&cpage=1"),
                                {{"Cookie", demoSession()}}))["msg"];
    ASSERT_FALSE(shelf.empty()) << uid;
    for (const Json& book : shelf)
      EXPECT_EQ(picture(book["content"].value("bookCover", "")).rfind("\x89PNG cover", 0), 0u) << uid << ": " << book;
  }
  // The academic home's hot books, journals and newspapers.
  const Json hotBooks = body(get("www.search.client.test", "/apis/ird/reco.jspx?channel=book&start=&end="))["msg"];
  ASSERT_FALSE(hotBooks.empty());
  for (const Json& book : hotBooks)
    EXPECT_EQ(picture(book.value("upImgLink", "")).rfind("\x89PNG cover", 0), 0u) << book;
  for (const char* kind : {"jour", "np"}) {
    const Json hot = body(get("group.client.test", std::string("/api/group/hotinfo/hotInfo.jspx?schoolid=30001&hot=") + kind))["items"];
    ASSERT_FALSE(hot.empty()) << kind;
    for (const Json& item : hot) EXPECT_EQ(picture(item.value("imgLink", "")).rfind("\x89PNG cover", 0), 0u) << item;
  }
  // The newspapers' category list: each front page a path the client joins to the
  // newspaper-cover host of its settings (the one under repair has none).
  const Json papers = body(get("newspaper.search.library.test",
                               "/views/specific/mobilejson/searchNPInfobyjson.jsp?tag=npclassify&page=1"))["result"];
  ASSERT_FALSE(papers.empty());
  for (const Json& paper : papers)
    EXPECT_EQ(picture("http://covers.newspaper.library.test" + paper.value("imgLink", "")).rfind("\x89PNG cover", 0), 0u)
        << paper;
  const Json detail = body(get("journal.search.library.test", "/detail?d=ac1003"));
  EXPECT_EQ(picture(detail["bookinfo"][0].value("coverurl", "")).rfind("\x89PNG cover", 0), 0u) << detail;
  // The group inbox: each applicant's photo, and the photo of the manager who decided.
  const Json inbox = body(get("group.client.test", signedTarget("/apis/check/joinCheck", "&uid=80001&page=1"),
                              {{"Cookie", demoSession()}}))["data"]["list"];
  ASSERT_FALSE(inbox.empty());
  // An entry need not have both persons, so each photo is asked for only where the entry names the
  // person it belongs to.
  for (const Json& check : inbox) {
    if (check.contains("personId")) {
      EXPECT_EQ(picture(check.value("u_photo", "")).rfind("\x89PNG avatar", 0), 0u) << check;
    }
    if (check.contains("checkPersonId")) {
      EXPECT_EQ(picture(check.value("checkPersonPhoto", "")).rfind("\x89PNG avatar", 0), 0u) << check;
    }
  }
  // A topic's replies and the replies to them, each with its writer's photo.
  const Json floors = body(get("group.client.test", signedTarget("/apis/invitation/getReplys", "&topicId=2001&page=1"),
                               {{"Cookie", demoSession()}}))["data"]["list"];
  ASSERT_FALSE(floors.empty());
  // Floors are nested one level deep: the answers to a floor stand in its second_data and have
  // photos of their own.
  for (const Json& floor : floors) {
    EXPECT_EQ(picture(floor.value("photo", "")).rfind("\x89PNG avatar", 0), 0u) << floor;
    for (const Json& answer : floor["second_data"])
      EXPECT_EQ(picture(answer.value("photo", "")).rfind("\x89PNG avatar", 0), 0u) << answer;
  }
  // The courses of the classes the demo account subscribed to, each with its cover
  // (the course's message stream shows it as the course's avatar).
  const Json subscribed = body(get("apps.client.test",
                                   signedTarget("/apis/subscribe/getSubscribe.jspx", "&version=1&refresh=1&cpage=1"),
                                   {{"Cookie", demoSession()}}))["channelList"];
  int courses = 0;
  for (const Json& row : subscribed) {
    if (row.value("cataid", "") != "100000002") continue;
    ++courses;
    const Json& course = row["content"]["course"]["data"][0];
    EXPECT_EQ(picture(course.value("imageurl", "")).rfind("\x89PNG cover", 0), 0u) << row;
  }
  // Proves that the loop met courses at all, since rows of other categories are skipped in it.
  EXPECT_GE(courses, 2) << subscribed;

  // A wrong file type, an empty id, a path that leaves the kind's folder for another one, and a
  // kind that does not exist.
  for (const char* wrong : {"/sample-pictures/avatar/80001.jpg", "/sample-pictures/avatar/.png",
                            "/sample-pictures/avatar/../logos/logo-1.png", "/sample-pictures/poster/1.png"})
    EXPECT_EQ(get("user.client.test", wrong)->status, 404) << wrong;
}

TEST_F(LocalServiceTest, HeadPhotoUploadsOtherThanOnePictureOfTheOwnUserAreRefused) {
  const std::string session = demoSession();
  const std::string jpeg = headPhotoBytes("\xFF\xD8\xFF\xE0", 1000);
  const int port = service_->port();
  // Here the whole result is kept and not just a status, because most of these refusals have
  // status 200 and are told by the result in the body.
  struct Case {
    std::string what;
    std::function<httplib::Result()> send;
    int status;
    int result;
  };
  // Each case differs from a good upload in one point. The false picture has a JPEG name and type
  // but begins with other bytes, so the content has to decide. The picture that is too big has 10
  // * 1024 * 1024 + 1 bytes, one over the limit, and still gets a readable answer with result 0.
  // The unsigned one is stopped earlier, with 403.
  const std::vector<Case> cases = {
      {"no session", [&] { return uploadHeadPhoto(port, "", "80001", jpeg); }, 200, 0},
      {"another user", [&] { return uploadHeadPhoto(port, session, "80002", jpeg); }, 200, 0},
      {"not a picture", [&] { return uploadHeadPhoto(port, session, "80001", "GIF89a" + jpeg); }, 200, 0},
      {"no file field", [&] { return uploadHeadPhoto(port, session, "80001", jpeg, "image"); }, 200, 0},
      {"a picture over 10 MB",
       [&] { return uploadHeadPhoto(port, session, "80001", headPhotoBytes("\xFF\xD8\xFF", (10 << 20) + 1)); }, 200,
       0},
      {"unsigned",
       [&] {
         httplib::Client client("127.0.0.1", port);
         httplib::MultipartFormDataItems items = {{"file", jpeg, "a.jpg", "image/jpg"}};
         return client.Post("/apis/user/uploadhead?uid=80001", {{"Host", "user.client.test"}, {"Cookie", session}},
                            items);
       },
       403, 0},
  };
  for (const Case& c : cases) {
    auto reply = c.send();
    ASSERT_TRUE(reply) << c.what;
    EXPECT_EQ(reply->status, c.status) << c.what;
    EXPECT_EQ(body(reply)["result"], c.result) << c.what;
  }
  // A declared body over the route's cap is refused before it is read.
  const std::string oversized = "POST /apis/user/uploadhead?" +
                                SignedQuery::sign("&uid=80001", kServiceToken, kServiceRequestKey, nowMs()) +
                                " HTTP/1.1\r\nHost: user.client.test\r\nCookie: " + session +
                                "\r\nContent-Type: multipart/form-data; boundary=b\r\nContent-Length: " +
                                std::to_string(11 << 20) + "\r\n\r\n";
  EXPECT_EQ(rawExchange(port, oversized).substr(0, 12), "HTTP/1.1 413");
  // No refused upload may leave a file behind. The folder may not exist yet, and exists is asked
  // first because is_empty would throw on a missing path.
  EXPECT_FALSE(fs::exists(root_ / "state" / "heads") &&
               !fs::is_empty(root_ / "state" / "heads"));
  // Stored photos are found only by their own names.
  for (const char* target : {"/apis/user/headphoto/..%2Fservice.sqlite3", "/apis/user/headphoto/",
                                    "/apis/user/headphoto/80001-000000000000.jpg"}) {
    auto reply = get("user.client.test", target);
    ASSERT_TRUE(reply) << target;
    EXPECT_EQ(reply->status, 404) << target;
  }
}

TEST(PasswordHash, VerifiesOnlyItsOwnPasswordAndSaltsEachHash) {
  // The low iteration count keeps the test quick. The same password hashed twice must give
  // different texts, since each hash has a salt of its own, and both must still verify.
  const std::string first = PasswordHash::make("secret", 1000);
  const std::string second = PasswordHash::make("secret", 1000);
  EXPECT_NE(first, second);
  EXPECT_TRUE(PasswordHash::verify("secret", first));
  EXPECT_TRUE(PasswordHash::verify("secret", second));
  EXPECT_FALSE(PasswordHash::verify("Secret", first));
  // Stored texts that cannot be right: empty, without the format, with zero iterations, with a
  // hash one byte short (two hex digits), and with an iteration count too large for a 32-bit
  // integer. Each must simply fail to verify, without an exception and without an endless
  // computation.
  for (const std::string& stored : {std::string(), std::string("secret"), std::string("pbkdf2-sha256$0$00$00"),
                                    first.substr(0, first.size() - 2), std::string("pbkdf2-sha256$99999999999$00$00")}) {
    EXPECT_FALSE(PasswordHash::verify("secret", stored)) << stored;
  }
}

// The derivation gives what PBKDF2-HMAC-SHA256 gives: published vectors, and the
// library's own PBKDF2 for keys around the hash's block (64 bytes, over which the key
// is hashed first) and salts of every length.
TEST(PasswordHash, TheDerivationIsPbkdf2HmacSha256) {
  // One known result. The salt is plain text here and is turned into hex for the stored form,
  // while the hash is hex already.
  struct Vector {
    const char* password;
    const char* salt;
    int iterations;
    const char* hash;
  };
  for (const Vector& v : {Vector{"passwd", "salt", 1, "55a1fa4ae808556f7f2768adb58865222bdc39ffaea92a38ec66276b6d81d7a5"},
                          Vector{"Password", "NaCl", 80000,
                                 "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"}}) {
    SCOPED_TRACE(v.password);
    // Puts the known values into the stored format: name, iterations, salt and hash, separated by
    // dollar signs. verify then has to derive the same hash, which tests the derivation without
    // access to it.
    const std::string stored = "pbkdf2-sha256$" + std::to_string(v.iterations) + "$" +
                               Hex::encode(asBytes(v.salt)) + "$" + v.hash;
    EXPECT_TRUE(PasswordHash::verify(v.password, stored));
    EXPECT_FALSE(PasswordHash::verify(std::string(v.password) + "x", stored));
  }
  // 63, 64 and 65 lie around the block of 64 bytes. The salt of 61 has a similar reason to be
  // here: PBKDF2 appends a block number of four bytes, and 61 + 4 = 65 goes one over the block.
  for (const size_t length : {0, 1, 63, 64, 65, 200}) {
    for (const size_t saltLength : {0, 16, 61}) {
      for (const int iterations : {1, 2, 1000}) {
        SCOPED_TRACE(::testing::Message() << length << " " << saltLength << " " << iterations);
        std::string password(length, 'p');
        // The letters follow the alphabet and do not repeat one character, so a password whose
        // bytes were read in the wrong order or from the wrong place gives another hash.
        for (size_t i = 0; i < length; ++i) password[i] = static_cast<char>('a' + i % 26);
        Bytes salt(saltLength);
        // Gives varied salt bytes, zero-free at the start, and wraps at 256: for i = 37 the sum is
        // 262, which is stored as 6.
        for (size_t i = 0; i < saltLength; ++i) salt[i] = static_cast<uint8_t>(i * 7 + 3);
        Bytes expected(32);
        // The expected hash comes from OpenSSL, which returns 1 on success. It is asserted because
        // a failed call would leave a buffer that proves nothing.
        ASSERT_EQ(PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                                    static_cast<int>(salt.size()), iterations, EVP_sha256(),
                                    static_cast<int>(expected.size()), expected.data()),
                  1);
        const std::string stored = "pbkdf2-sha256$" + std::to_string(iterations) + "$" + Hex::encode(salt) + "$" +
                                   Hex::encode(expected);
        EXPECT_TRUE(PasswordHash::verify(password, stored));
        // Leaving out the first letter must spoil the match. An empty password has no letter to
        // leave out, so that length is skipped.
        if (length > 0) { EXPECT_FALSE(PasswordHash::verify(password.substr(1), stored)); }
      }
    }
  }
}

TEST(LocalServiceSettings, TheSharedKeysAgreeWithTheClientsSettings) {
  // Both files are read from the source tree and not from a test's copy, since the point is that
  // the two shipped files agree. If they drifted apart, the client's requests and logins would be
  // refused by the local service.
  const auto client = PropertyList::readFile(sourceDir() + "/resources/CustomizedConfig.plist");
  ASSERT_TRUE(client);
  const auto service = parseJsonLenient(test_files::readFile(sourceDir() + "/service/data/service.json"));
  ASSERT_TRUE(service);
  EXPECT_EQ((*client)["serviceSecurity"]["requestToken"], (*service)["requestToken"]);
  EXPECT_EQ((*client)["serviceSecurity"]["requestKey"], (*service)["requestKey"]);
  EXPECT_EQ((*client)["loginSecurity"]["loginKey"], (*service)["loginKey"]);
  // Every service host of the client is one the local service answers, in the role
  // of the server the client sends it.
  std::map<std::string, std::string> roleOfName;
  for (const auto& [role, names] : (*service)["hosts"].items()) {
    for (const Json& name : names) roleOfName[name.get<std::string>()] = role;
  }
  // Two of the client's hosts share the role "score", so the pairs are not one to one.
  const std::vector<std::pair<std::string, std::string>> roles = {
      {"appsHost", "apps"},       {"groupHost", "group"}, {"ssoHost", "sso"},   {"userHost", "user"},
      {"passportHost", "passport"}, {"homeHost", "home"}, {"scoreHost", "score"}, {"scoreEntryHost", "score"}};
  for (const auto& [key, role] : roles) {
    ASSERT_TRUE((*client)["serviceHosts"].contains(key)) << key;
    const std::string address = (*client)["serviceHosts"][key].get<std::string>();
    // The name is what follows the two slashes of the address. A host the service does not know
    // gives an empty role from the map, which fails the comparison and prints the key.
    EXPECT_EQ(roleOfName[address.substr(address.find("//") + 2)], role) << key << " " << address;
  }
}

// --- The account screens' requests ---

std::string accountCipher(const std::string& text, const std::string& key) {
  // DES takes a key of eight bytes, so a longer one is cut: the key of nine characters used for
  // the password change below loses its last.
  return Hex::encode(*Des::encryptEcb(asBytes(text), asBytes(key.substr(0, 8))));
}

// Adds what the account screens need to the common fixture: a session for any account, and the
// address by which a library card is bound.
class AccountRoutesTest : public LocalServiceTest {
 protected:
  std::string sessionOf(const std::string& user, const std::string& password) {
    auto reply = get("sso.client.test", loginQuery(user, password));
    // A refused login sets no cookie, so the result is then an empty string. The later requests
    // behave as if nobody were logged in.
    const std::string field = reply ? reply->get_header_value("Set-Cookie") : "";
    return field.substr(0, field.find(';'));
  }
  // The bind address of a login reply filled in as the client fills it.
  static std::string bindTarget(const Json& login, const std::string& card, const std::string& password,
                                const std::string& code) {
    // The login answer holds the bind address as a template. Taking it from there, and not writing
    // it out here, also tests that the service hands out a template that works.
    std::string url = login["msg"]["accountInfo"]["qm_opac"]["boundUrl"].get<std::string>();
    // Each placeholder must be in the template. If one is missing, find gives npos and replace
    // throws, which fails the test at this place.
    const auto fill = [&url](const std::string& from, const std::string& to) {
      url.replace(url.find(from), from.size(), to);
    };
    fill("${uname}", card);
    fill("${pwd}", accountCipher(password, kServiceLoginKey));
    fill("${rzfid}", "30002");
    fill("${ppfid}", "20002");
    // Keeps just the path and query, because get adds the host itself, and appends the two values
    // that the template does not have.
    return url.substr(url.find("/apis/")) + "&encrypted=0&invitecode=" + code;
  }
};

TEST_F(AccountRoutesTest, ACodeThatNeedsALibraryCardIsTakenOnceTheCardIsBound) {
  const Json login = body(get("sso.client.test", loginQuery("newcomer", "join2026")));
  const Json& library = login["msg"]["accountInfo"]["qm_opac"];
  EXPECT_EQ(library["tipuname"], "借阅证号");
  const std::string bindUrl = library["boundUrl"].get<std::string>();
  EXPECT_EQ(bindUrl.rfind("http://sso.client.test/apis/login/bindAccount.do?", 0), 0u) << bindUrl;
  const std::string session = sessionOf("newcomer", "join2026");
  const auto verify = [&](const std::string& code, const std::string& cookie) {
    return body(get("apps.client.test", signedTarget("/apis/right/verifyIncode.jspx", "&invitecode=" + code + "&version=8.0"),
                    {{"Cookie", cookie}}));
  };
  // Three refusals that the client treats differently: errorCode 2 without a session, result 0 for
  // an unknown code, and below errorCode -2 when the code is good but a library card has to be
  // bound first.
  EXPECT_EQ(verify("QCLIB2026", "")["errorCode"], 2) << "no session";
  EXPECT_EQ(verify("NOPE", session)["result"], 0);
  const Json needsCard = verify("QCLIB2026", session);
  EXPECT_EQ(needsCard["errorCode"], -2);
  // The answer carries what the client needs for the next step: the ids for the bind request, the
  // code to repeat and the library's name to show.
  EXPECT_EQ(needsCard["msg"], (Json{{"loginid", 1}, {"newrzfid", "30002"}, {"newfid", "20002"},
                                    {"invitecode", "QCLIB2026"}, {"newfname", "青川市图书馆"}}));

  const auto bind = [&](const std::string& card, const std::string& password, const std::string& cookie) {
    return body(get("sso.client.test", bindTarget(login, card, password, "QCLIB2026"), {{"Cookie", cookie}}));
  };
  // No session, a wrong card password and an unknown card. The last two share one text, so the
  // answer does not tell which cards exist.
  EXPECT_EQ(bind("L2026001", "card2026", "")["errorCode"], 2);
  EXPECT_EQ(bind("L2026001", "wrong", session)["errorMsg"], "借阅证号或密码错误");
  EXPECT_EQ(bind("L9999999", "card2026", session)["errorMsg"], "借阅证号或密码错误");
  // The answer has the form of a login, now with the library as the user's unit. It names the card
  // number, but the card's password must not come back.
  const Json bound = bind("L2026001", "card2026", session);
  ASSERT_EQ(bound["result"], 1) << bound.dump();
  EXPECT_EQ(bound["msg"]["invitecode"], "QCLIB2026");
  EXPECT_EQ(bound["msg"]["fid"], "20002");
  EXPECT_EQ(bound["msg"]["schoolname"], "青川市图书馆");
  EXPECT_EQ(bound["msg"]["boundaccount"], 1);
  EXPECT_EQ(bound["msg"]["accountInfo"]["qm_opac"]["uname"], "L2026001");
  EXPECT_FALSE(bound["msg"]["accountInfo"]["qm_opac"].contains("pwd"));
  EXPECT_EQ(verify("QCLIB2026", session)["result"], 1) << "the card is bound now";
  // A login by the same old cookie already shows the new unit, so the binding was stored with the
  // account and not just reported.
  EXPECT_EQ(body(get("sso.client.test", "/apis/login/userLogin.do", {{"Cookie", session}}))["msg"]["fid"], "20002");
}

TEST_F(AccountRoutesTest, ThePasswordChangesOnlyForTheSessionsOwnAccount) {
  const std::string session = demoSession();
  const std::string key = "Rn3w#pwd9";
  // Both passwords are enciphered with a key of this route, not with the login key. An empty old
  // password leaves its parameter out entirely instead of sending an enciphered empty text.
  const auto renew = [&](const std::string& name, const std::string& fresh, const std::string& old,
                         const std::string& cookie) {
    std::string target = "/api/renew-pwd?name=" + name + "&newPwd=" + accountCipher(fresh, key);
    if (!old.empty()) target += "&pwd=" + accountCipher(old, key);
    return body(get("pwd.client.test", target, {{"Cookie", cookie}}));
  };
  // The refusals come first, in the order no session, another user's name, wrong old password.
  // None may have changed anything, since the right old password is still accepted afterwards.
  EXPECT_EQ(renew("demo", "new2026", "read2026", "")["result"], 0);
  EXPECT_EQ(renew("reader", "new2026", "", session)["mes"], "只能修改自己的密码");
  EXPECT_EQ(renew("demo", "new2026", "wrong", session)["mes"], "原密码错误");
  const Json changed = renew("demo", "new2026", "read2026", session);
  EXPECT_EQ(changed, (Json{{"result", 1}, {"mes", "密码修改成功！"}}));
  // The change is proved by logging in: the old password fails and the new one works.
  EXPECT_EQ(body(get("sso.client.test", loginQuery("demo", "read2026")))["result"], 0);
  EXPECT_EQ(body(get("sso.client.test", loginQuery("demo", "new2026")))["result"], 1);
  EXPECT_EQ(renew("demo@client.test", "again", "", session)["result"], 1) << "the e-mail name is the user's too";
}

TEST_F(AccountRoutesTest, TheAccountNameCheckNeedsItsSignatureAndTheOwnName) {
  const std::string session = demoSession();
  const auto check = [&](const std::string& name, const std::string& enc, const std::string& cookie) {
    return body(get("pwd.client.test", "/api/boolean-modified?name=" + name + "&enc=" + enc, {{"Cookie", cookie}}));
  };
  const std::string demoEnc = "f16c88a654481aa48242a31cb6f49960";  // MD5 of "demo" and the shared salt
  EXPECT_EQ(check("demo", demoEnc, session), (Json{{"result", 1}})) << "the demo account has a password";
  // The same digest with just its last digit changed, and then none at all. Both get result 2,
  // like a name that is not the session's own.
  EXPECT_EQ(check("demo", "f16c88a654481aa48242a31cb6f49961", session)["result"], 2);
  EXPECT_EQ(check("demo", "", session)["result"], 2);
  const Json other = check("reader", "5fe46339db4c80137ac279a5bb3060d0", session);
  EXPECT_EQ(other, (Json{{"result", 2}, {"mes", "只能修改自己的密码"}}));
  EXPECT_EQ(check("demo", demoEnc, "")["result"], 2) << "no session";
  // The login keeps the e-mail address as the account name: it is the user's own too.
  const std::string mail = "demo@client.test";
  // The name is encoded for the URL, but the digest is made over the plain name. The service must
  // therefore decode the name before it checks the signature.
  EXPECT_EQ(check(Strings::percentEncode(mail), Md5::hex(mail + "pWdChk#2026"), session), (Json{{"result", 1}}));
}

// Each demonstration code answers with the result it stands for.
TEST_F(AccountRoutesTest, TheOtherDemonstrationCodesAnswerTheirResults) {
  const std::string session = demoSession();
  const auto verify = [&](const std::string& code) {
    return body(get("apps.client.test", signedTarget("/apis/right/verifyIncode.jspx", "&invitecode=" + code + "&version=8.0"),
                    {{"Cookie", session}}));
  };
  // The codes stand for different follow-ups, and the client chooses by result or by errorCode.
  // The fields checked with each are those the next step needs, such as the name of a field to
  // fill in or the address of a page to open.
  EXPECT_EQ(verify("CLUB2026")["result"], 2);
  EXPECT_TRUE(verify("CLUB2026")["data"].is_object());
  EXPECT_EQ(verify("RELOGIN26")["result"], 3);
  EXPECT_EQ(verify("FIELD2026")["data"]["field"], "学号");
  const Json page = verify("PAGE2026");
  EXPECT_EQ(page["result"], 5);
  const std::string pageUrl = page["data"].value("url", "");
  EXPECT_EQ(pageUrl.rfind("http://"), 0u) << pageUrl;
  // "/other/process" has 14 characters, so this compares the end of the address and leaves the
  // host open.
  EXPECT_EQ(pageUrl.substr(pageUrl.size() - 14), "/other/process") << "the service's learning-record page";
  const Json home = verify("HOME2026");
  EXPECT_EQ(home["data"]["bizType"], 1);
  EXPECT_EQ(home["data"]["params"]["uid"], "80001");
  EXPECT_EQ(verify("LOGOUT26")["errorCode"], -3);
  EXPECT_EQ(verify("ACCOUNT26")["errorCode"], -4);
}

TEST_F(AccountRoutesTest, PrivacyItemsFlipForTheirOwnerOnly) {
  const std::string session = demoSession();
  const auto list = [&](const std::string& uid) {
    return body(get("user.client.test", signedTarget("/apis/user/getUserRights", "&uid=" + uid), {{"Cookie", session}}));
  };
  const Json items = list("80001")["msg"];
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0], (Json{{"type", 1}, {"code", 8}, {"status", 2}, {"typeName", "允许他人查看我的订阅"}}));
  // Two items have the same code, so the code alone does not identify an item. The type has to go
  // with it, as the change to item 2 further down shows.
  EXPECT_EQ(items[2]["code"], items[3]["code"]);
  const auto flip = [&](const std::string& pairs) {
    return get("user.client.test", signedTarget("/apis/user/updateUserRights", pairs), {{"Cookie", session}});
  };
  // The request names no new state, it switches. From the default 2 the first switch goes to 0 and
  // the second to 1, so the default counts as open, and it does not come back once the user has
  // chosen.
  EXPECT_EQ(body(flip("&uid=80001&code=8&type=1"))["result"], 1);
  EXPECT_EQ(list("80001")["msg"][0]["status"], 0);
  EXPECT_EQ(body(flip("&uid=80001&code=8&type=1"))["result"], 1);
  EXPECT_EQ(list("80001")["msg"][0]["status"], 1);
  EXPECT_EQ(body(flip("&uid=80001&code=4&type=3"))["result"], 1);
  EXPECT_EQ(list("80001")["msg"][2]["status"], 1) << "the other item of code 4 keeps its state";
  EXPECT_EQ(list("80002")["msg"][0]["status"], 0) << "another user's items are their own (韦佳丽 keeps hers closed)";
  EXPECT_EQ(list("80003")["msg"][0]["status"], 2) << "the default for a user who never chose";
  // Three kinds of refusal: 403 for another user's item, result 0 for a code that no item has, and
  // 400 for a type that is no number.
  EXPECT_EQ(flip("&uid=80002&code=8&type=1")->status, 403);
  EXPECT_EQ(body(flip("&uid=80001&code=99&type=1"))["result"], 0);
  EXPECT_EQ(flip("&uid=80001&code=8&type=x")->status, 400);
  const auto shield = get("group.client.test", signedTarget("/apis/user/updateShieldingUser",
                                                            "&uid=80001&suids=80002&psuids=&status=1"),
                          {{"Cookie", session}});
  EXPECT_EQ(body(shield)["result"], 1);
}

TEST_F(AccountRoutesTest, TheProfileDialogsCodes) {
  EXPECT_EQ(body(get("www.search.library.test", "/apis/user/sendCheckCode.jspx?userinfo.phone=13800000001"))["result"], 1);
  // The encoded plus sign and country code make the number invalid for this route, which takes the
  // plain digits of the line above.
  EXPECT_EQ(get("www.search.library.test", "/apis/user/sendCheckCode.jspx?userinfo.phone=%2B8613800000001")->status, 400);
  auto image = get("www.library.test", "/vImage.jsp?border=no&mobile=3g");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->status, 200);
  EXPECT_EQ(image->get_header_value("Content-Type"), "image/bmp");
  EXPECT_EQ(image->body.substr(0, 2), "BM");
  // A BMP of 80 by 30 pixels at three bytes each: 54 bytes of headers and 7200 of pixels. A row
  // has 240 bytes, which divides by four, so no padding is added.
  EXPECT_EQ(image->body.size(), 54u + 80 * 30 * 3);
}

// The note-sync server's routes on the shipped fixtures.
class NoteSyncRoutesTest : public LocalServiceTest {
 protected:
  // The name is put into the query as it is and also serves as the file name of the part. The
  // caller has to escape it, and can do so once or twice on purpose.
  httplib::Result upload(const std::string& name, const std::string& content, const std::string& md5) {
    httplib::Client client("127.0.0.1", service_->port());
    httplib::MultipartFormDataItems items = {{"uploadedfile", content, name, "application/octet-stream"}};
    return client.Post("/quillmar_cloud/upload.php?fvid=qingchuan-tuzhi&user_name=" + name + "&content_md5=" + md5,
                       {{"Host", "notes.client.test"}}, items);
  }
};

TEST_F(NoteSyncRoutesTest, TheSampleCopyIsQueriedAndDownloadedWithItsRevision) {
  auto copy = get("notes.client.test", "/quillmar_cloud/download.php?fvid=qingchuan-tuzhi&user_name=qingchuan-tuzhi_80001.ann"
                  "&file_md5=&local_revison=");
  ASSERT_TRUE(copy);
  // This server answers through response headers, and the body is just the copy itself. The
  // results are therefore read from headers here and not through body().
  EXPECT_EQ(copy->get_header_value("Result-Code"), "1");
  EXPECT_EQ(copy->get_header_value("Svr-Revision"), "2");
  EXPECT_EQ(copy->get_header_value("Result-Md5"), Md5::hex(copy->body, true));
  EXPECT_NE(copy->body.find("<Notation Version=\"1.0\">"), std::string::npos);

  const std::string md5 = Md5::hex(copy->body, true);
  // The result code tells whether the client has to act: 0 when its digest matches the stored
  // copy, 1 when it differs. The download below likewise gives 0 for a client that has the same
  // digest and revision, and -1 for a user without a copy.
  EXPECT_EQ(get("notes.client.test", "/quillmar_cloud/query.php?fvid=qingchuan-tuzhi&user_name=qingchuan-tuzhi_80001.ann&file_md5=" + md5)
                ->get_header_value("Result-Code"), "0");
  EXPECT_EQ(get("notes.client.test", "/quillmar_cloud/query.php?fvid=qingchuan-tuzhi&user_name=qingchuan-tuzhi_80001.ann&file_md5=AB")
                ->get_header_value("Result-Code"), "1");
  EXPECT_EQ(get("notes.client.test", "/quillmar_cloud/download.php?fvid=qingchuan-tuzhi&user_name=qingchuan-tuzhi_80001.ann&file_md5=" +
                md5 + "&local_revison=2")->get_header_value("Result-Code"), "0");
  EXPECT_EQ(get("notes.client.test", "/quillmar_cloud/download.php?fvid=qingchuan-tuzhi&user_name=qingchuan-tuzhi_80002.ann&file_md5=")
                ->get_header_value("Result-Code"), "-1");
}

TEST_F(NoteSyncRoutesTest, UploadsAreCheckedAndCountRevisionsPerUserAndBook) {
  const std::string notes = "<Notation/>";
  const std::string md5 = Md5::hex(notes, false);  // either case
  auto first = upload("qingchuan-tuzhi_80001.ann", notes, md5);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->get_header_value("Result-Code"), "1");
  // The fixture's copy has revision 2, so the next upload makes 3. The user on the following line
  // has no copy yet and starts at 1.
  EXPECT_EQ(first->get_header_value("New-Revision"), "3");
  // The escaped slash is itself escaped. Decoding the query once leaves %2F in the name, so the
  // user id can contain a slash without the stored name becoming a path.
  EXPECT_EQ(upload("qingchuan-tuzhi_u%252F1.ann", notes, md5)->get_header_value("New-Revision"), "1");
  EXPECT_EQ(get("notes.client.test", "/quillmar_cloud/query.php?fvid=qingchuan-tuzhi&user_name=qingchuan-tuzhi_u%252F1.ann&file_md5=" + md5)
                ->get_header_value("Result-Code"), "0");

  // Each row spoils one thing: a digest that does not fit the content, a name that belongs to
  // another book, a wrong extension, and a user part that tries to climb out of the folder. No
  // revision may be counted for them.
  for (const auto& [name, digest] : {std::pair{std::string("qingchuan-tuzhi_80001.ann"), std::string("00")},
                                     {"other_80001.ann", md5},
                                     {"qingchuan-tuzhi_80001.txt", md5},
                                     {"qingchuan-tuzhi_..%2F..%2Fx.ann", md5}}) {
    auto refused = upload(name, notes, digest);
    ASSERT_TRUE(refused) << name;
    EXPECT_EQ(refused->get_header_value("Result-Code"), "-1") << name;
    EXPECT_FALSE(refused->has_header("New-Revision"));
  }
  httplib::Client client("127.0.0.1", service_->port());
  EXPECT_EQ(client.Get("/quillmar_cloud/upload.php", {{"Host", "notes.client.test"}})->status, 405);
}

}  // namespace

TEST_F(LocalServiceTest, MessageDetailsAreSignedInTheOlderForm) {
  // In this form the digest covers the whole query text, token and time included, followed by the
  // request key. What is sent must be the same text character by character, so the query is built
  // once and used for both.
  const auto target = [](const std::string& id, long long timeMs) {
    const std::string query = "token=" + kServiceToken + "&uid=u-1&id=" + id + "&_time=" + std::to_string(timeMs);
    return "/apis/msg/messageDetail?" + query + "&inf_enc=" + Md5::hex(query + "&DESKey=" + kServiceRequestKey);
  };
  const Json notice = body(get("group.client.test", target("7002", nowMs())));
  EXPECT_EQ(notice["result"], 1);
  EXPECT_EQ(notice["msg"]["typeid"], 30);
  // The body of the message is JSON written as a string inside the JSON answer, so it has to be
  // parsed a second time.
  EXPECT_EQ(parseJsonLenient(notice["msg"]["body"].get<std::string>()).value_or(Json())["noticeId"], 42);
  EXPECT_EQ(body(get("group.client.test", target("nope", nowMs())))["result"], 0);
  EXPECT_EQ(get("group.client.test", target("7002", nowMs() - 3600 * 1000))->status, 403);
  // Without time and digest the request is refused, although the token in it is right.
  EXPECT_EQ(get("group.client.test", "/apis/msg/messageDetail?token=" + kServiceToken + "&id=7002")->status, 403);
}

TEST_F(LocalServiceTest, ReadingRecordsAreKeptForTheSessionsOwnUser) {
  const std::string session = demoSession();
  httplib::Client client("127.0.0.1", service_->port());
  // The records go as JSON in one form field. The signed part of the query has no pairs of its
  // own, so the user is told by the cookie and by the uid inside the records.
  const auto post = [&](const Json& records) {
    return client.Post(signedTarget("/apis/app/recordUserBooks.jspx", ""),
                       {{"Host", "apps.client.test"}, {"Cookie", session}},
                       "data=" + Strings::percentEncode(records.dump()), "application/x-www-form-urlencoded");
  };
  const Json own = Json::array({{{"uid", "80001"}, {"key", "b1001"}, {"src", "7"}, {"op", "0"}}});
  EXPECT_EQ(body(post(own))["result"], 1);
  const Json others = Json::array({{{"uid", "80002"}, {"key", "b1002"}, {"src", "7"}, {"op", "0"}}});
  const Json refused = body(post(others));
  EXPECT_EQ(refused["result"], 0);
  // The refusal lists the keys of the records that were not kept, so a client can tell which ones
  // to drop or send again.
  EXPECT_EQ(refused["msg"], Json::array({"b1002"}));
}

TEST_F(LocalServiceTest, TheGatewayHandsTheDemoUsersPushToItsBoundDeviceOnce) {
  // Signs in the way of the push gateway: method, path and the parameters sorted by name are
  // joined without separators, followed by the secret, and hashed. The signature uses the plain
  // values, while the URL has them percent-encoded. The order in the URL is free, because the
  // receiver sorts again. The time is in seconds here, not in milliseconds.
  const auto gateway = [&](const std::string& path, std::vector<std::pair<std::string, std::string>> parameters) {
    parameters.emplace_back("access_id", "2200000001");
    parameters.emplace_back("timestamp", std::to_string(nowMs() / 1000));
    auto sorted = parameters;
    std::sort(sorted.begin(), sorted.end());
    std::string text = "GET" + path;
    for (const auto& [name, value] : sorted) text += name + "=" + value;
    std::string target = path + "?sign=" + Md5::hex(text + "IDEV0PUSH0K1");
    for (const auto& [name, value] : parameters) target += "&" + name + "=" + Strings::percentEncode(value);
    return body(get("push.vendor.test", target));
  };
  // Before the message server knows whose device it is, nothing is queued for it.
  EXPECT_EQ(gateway("/v1/device/messages", {{"device_token", "t-1"}, {"wait", "0"}})["messages"], Json::array());
  // Registering ties the device's token to the user. From then on the message waiting for the user
  // can reach the device.
  EXPECT_EQ(body(get("push.client.test", signedTarget("/apis/pmsg/register", "&uid=80001&m_token=t-1")))["result"], 1);
  const Json first = gateway("/v1/device/messages", {{"device_token", "t-1"}, {"wait", "0"}});
  EXPECT_EQ(first["ret_code"], 0);
  ASSERT_EQ(first["messages"].size(), 1u);
  EXPECT_EQ(first["messages"][0]["typeid"], "7");
  EXPECT_EQ(first["messages"][0]["messageID"], "7001");
  EXPECT_EQ(first["messages"][0]["xg"]["msgid"], "7001");
  // The same question again finds nothing, so fetching a message takes it out of the queue.
  EXPECT_EQ(gateway("/v1/device/messages", {{"device_token", "t-1"}, {"wait", "0"}})["messages"], Json::array());
  EXPECT_NE(body(get("push.vendor.test", "/v1/device/messages?device_token=t-1&access_id=2200000001&sign=0"))["ret_code"], 0);
}

// A held poll of the gateway ends as soon as a push is queued for its device, and
// at once when the service is stopping: the server's stop waits for the requests it
// is answering, and a poll held to its end would keep it waiting.
TEST_F(LocalServiceTest, AHeldPushPollEndsWhenAPushIsQueuedOrTheWaitsEnd) {
  std::string error;
  // The database is opened directly, with a state folder of its own, so the service of the fixture
  // and this test do not share a queue. The waits can then be tested without HTTP timeouts in
  // between.
  auto database = ServiceDatabase::open((root_ / "data").string(), (root_ / "own-state").string(), error);
  ASSERT_TRUE(database) << error;
  database->bindPushDevice("t-1", "80001");
  ASSERT_EQ(database->takePushesForDevice("t-1").size(), 1u);  // the sample message
  // An hour, in seconds. If a wake-up were missed, the test would hang visibly instead of passing
  // because the wait happened to run out.
  constexpr double kLongerThanAnyTest = 3600;
  std::vector<Json> queued;
  // The order of the two threads is open, and both orders must work: a push queued before the wait
  // begins is found at once, one queued later has to wake it. queued is read only after join, so
  // the threads do not touch it together.
  std::thread held([&] { queued = database->awaitPushesForDevice("t-1", kLongerThanAnyTest); });
  database->queuePush("80001", {{"id", "7900"}, {"typeid", 7}, {"cataname", "校园新闻"}, {"alert", "新通知"}});
  held.join();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0]["messageID"], "7900");

  // Starts with one element, so an empty vector afterwards proves that the call returned and
  // replaced it.
  std::vector<Json> ended{Json::object()};
  std::thread waiting([&] { ended = database->awaitPushesForDevice("t-1", kLongerThanAnyTest); });
  // This may run before the other thread has begun to wait. The test still ends, because the stop
  // also holds for waits that start later, as the last line checks.
  database->endPushWaits();
  waiting.join();
  EXPECT_TRUE(ended.empty());
  EXPECT_TRUE(database->awaitPushesForDevice("t-1", kLongerThanAnyTest).empty());  // later waits too
}

// The media shelves' sources, the app binding and the web reading covers.
class SourceRoutesTest : public LocalServiceTest {
 protected:
  // Sends the Cookie header even when the session is empty. The service has to treat an empty
  // cookie as no login, which the refusals without a session rely on.
  Json scribe(const std::string& path, const std::string& pairs, const std::string& session) {
    return body(get("user.client.test", signedTarget(path, pairs), {{"Cookie", session}}));
  }
  // An answer without a list gives no names instead of an error, so a refused request shows as a
  // failed comparison.
  static std::vector<std::string> names(const Json& answer) {
    std::vector<std::string> names;
    for (const Json& entry : answer.value("scribeList", Json::array())) names.push_back(entry.value("name", ""));
    return names;
  }
};

TEST_F(SourceRoutesTest, TheMarketsListCategoriesAndSourcesInPagesOf24WithoutASession) {
  // The newspaper answers keep their list one level deeper, below msg, and call the name npName.
  // The helper of the class cannot read them.
  const auto npNames = [](const Json& answer) {
    std::vector<std::string> names;
    for (const Json& entry : answer["msg"].value("list", Json::array())) names.push_back(entry.value("npName", ""));
    return names;
  };
  // The newspapers' areas, with how many papers each has; one area takes two pages.
  const Json areas = scribe("/apis/scribe/getScribeCatas", "&st=np", "");
  ASSERT_EQ(areas["result"], 1);
  ASSERT_EQ(areas["msg"]["list"].size(), 2u);
  EXPECT_EQ(areas["msg"]["list"][0], (Json{{"areaid", 11}, {"areaname", "青川"}, {"paperSize", 27}}));
  // One request, the number of entries on its page and the name of the first. For an empty page
  // the name is not looked at.
  struct Page {
    const char* pairs;
    size_t entries;
    const char* first;
  };
  // The area has 27 papers, so pages of 24 hold 24, 3 and 0. The page past the end is an empty
  // list with result 1. The last row leaves out page and size and still gets its two papers.
  for (const Page& page : {Page{"&st=np&cataid=11&cpage=1&pagesize=24&type=ios", 24, "青川日报"},
                           Page{"&st=np&cataid=11&cpage=2&pagesize=24&type=ios", 3, "青川乡镇报·第22期"},
                           Page{"&st=np&cataid=11&cpage=3&pagesize=24&type=ios", 0, ""},
                           Page{"&st=np&cataid=12", 2, "江南商报"}}) {
    SCOPED_TRACE(page.pairs);
    const Json answer = scribe("/apis/scribe/getScribeCataRes", page.pairs, "");
    ASSERT_EQ(answer["result"], 1);
    const auto names = npNames(answer);
    ASSERT_EQ(names.size(), page.entries);
    if (page.entries) { EXPECT_EQ(names[0], page.first); }
  }
  const Json second = scribe("/apis/scribe/getScribeCataRes", "&st=np&cataid=11&cpage=2&pagesize=24", "");
  EXPECT_EQ(second["msg"]["allCount"], 27);
  EXPECT_EQ(second["msg"]["pageCount"], 2);
  const std::string cover = second["msg"]["list"][0].value("cover", "");
  ASSERT_EQ(cover.rfind("http://content.client.test/rss/covers/", 0), 0u) << cover;
  // Cuts the host off the cover's address and asks for the picture, so the address is known to
  // lead somewhere.
  const auto picture = get("content.client.test", cover.substr(std::string("http://content.client.test").size()));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->status, 200);

  // Each kind in its own form.
  const Json reading = scribe("/apis/scribe/getScribeCataRes", "&st=rss&cataid=100000004&cpage=1&pagesize=24", "");
  ASSERT_EQ(reading["channelList"].size(), 3u);
  EXPECT_EQ(reading["totalPage"], 1);
  EXPECT_EQ(reading["channelList"][0]["uuid"], "rss-5101");
  EXPECT_EQ(reading["channelList"][0]["channel"], "图书馆新闻");
  EXPECT_EQ(reading["channelList"][0]["cataName"], "新闻资讯");
  const Json videos = scribe("/apis/scribe/getScribeCataRes", "&st=video&cataid=31", "");
  ASSERT_EQ(videos["videoList"].size(), 1u);
  EXPECT_EQ(videos["videoList"][0]["videoName"], "名师讲堂：宋词选读");
  EXPECT_EQ(videos["videoList"][0]["author"], "林清和");
  EXPECT_EQ(videos["pageInfo"]["pages"], 1);
  const Json audio = scribe("/apis/scribe/getScribeCataRes", "&st=audio&cataid=41", "");
  ASSERT_EQ(audio["audioList"].size(), 2u);
  EXPECT_EQ(audio["audioList"][1]["audioName"], "西游记（少儿版）");
  EXPECT_EQ(audio["audioList"][1]["itemCount"], 20);
  EXPECT_EQ(audio["audioList"][1]["cataid"], 41);
  EXPECT_EQ(scribe("/apis/scribe/getScribeCataRes", "&st=book&cataid=1", "")["result"], 0) << "no such kind";

  // Categories, recommendations and searches.
  EXPECT_EQ(scribe("/apis/scribe/getScribeCatas", "&st=video", ""),
            (Json::array({{{"cataid", 31}, {"cataName", "名师课堂"}}, {{"cataid", 32}, {"cataName", "纪录片"}}})));
  EXPECT_EQ(scribe("/apis/scribe/getScribeCatas", "&st=audio", "").size(), 2u);
  const Json rssCategories = body(get("www.search.library.test", signedTarget("/apis/rss/rssCataList.jspx", "")));
  ASSERT_EQ(rssCategories["msg"].size(), 2u);
  EXPECT_EQ(rssCategories["msg"][1]["cataName"], "读书文化");
  EXPECT_EQ(rssCategories["msg"][1]["resourceType"], "rss");
  EXPECT_EQ(scribe("/apis/scribe/getScribeRssRecomm", "", "")["channelList"].size(), 2u);
  EXPECT_EQ(npNames(scribe("/apis/scribe/getScribeNpRecs", "", "")),
            (std::vector<std::string>{"青川日报", "江南商报", "江南晨报"}));
  EXPECT_EQ(npNames(scribe("/apis/scribe/getScribeNpSearch", "&sw=%E6%B1%9F%E5%8D%97&cpage=1&pagesize=24", "")),
            (std::vector<std::string>{"江南商报", "江南晨报"}));
  // The word is an encoded "&x=1". It has to be searched for as text and must not turn into a
  // further parameter, so the result is simply empty.
  const Json none = scribe("/apis/scribe/getScribeNpSearch", "&sw=%26x%3D1", "");
  EXPECT_EQ(none["msg"]["allCount"], 0);
  const Json byAuthor = scribe("/apis/scribe/getScribeAudioSearch", "&sw=%E5%91%A8%E8%BF%9C%E5%B1%B1", "");
  EXPECT_EQ(byAuthor["audioList"].size(), 2u) << "audio books are found by their author too";

  // A market's newspaper is one the service knows: subscribed once, refused the second time.
  const std::string session = demoSession();
  EXPECT_EQ(scribe("/apis/scribe/addScribe", "&uid=80001&rzid=7224&st=np", session)["result"], 1);
  EXPECT_EQ(scribe("/apis/scribe/addScribe", "&uid=80001&rzid=7224&st=np", session)["result"], 0) << "a duplicate";
}

TEST_F(SourceRoutesTest, TheUsersSourcesAreListedByKindAndChangeOnlyForTheirOwner) {
  const std::string session = demoSession();
  EXPECT_EQ(scribe("/apis/scribe/getUserScribes", "", "")["result"], 0) << "the list needs the session";
  const Json all = scribe("/apis/scribe/getUserScribes", "", session);
  ASSERT_EQ(all["result"], 1);
  // The list without a kind holds the sources of all kinds. The three kinds asked for next give 2,
  // 2 and 3 of these eight.
  EXPECT_EQ(all["scribeList"].size(), 8u);
  const Json audio = scribe("/apis/scribe/getUserScribes", "&st=audio", session);
  EXPECT_EQ(names(audio), (std::vector<std::string>{"三国演义（评书）", "城南旧事"}));
  EXPECT_EQ(audio["scribeList"][0]["scribeType"], 4);
  EXPECT_EQ(audio["scribeList"][0]["itemCount"], 12);
  const Json reading = scribe("/apis/scribe/getUserScribes", "&st=rss", session);
  ASSERT_EQ(reading["scribeList"].size(), 2u);
  EXPECT_EQ(reading["scribeList"][0]["uuid"], "rss-5101");
  EXPECT_EQ(reading["scribeList"][0]["cataid"], 100000004);
  const Json newspapers = scribe("/apis/scribe/getUserScribes", "&st=np", session);
  EXPECT_EQ(names(newspapers), (std::vector<std::string>{"青川日报", "青川大学校报", "青川晚报"}));
  // A newspaper's cover is a picture on the content host.
  const std::string cover = newspapers["scribeList"][0].value("cover", "");
  const std::string prefix = "http://content.client.test";
  ASSERT_EQ(cover.rfind(prefix, 0), 0u) << cover;
  const auto picture = get("content.client.test", cover.substr(prefix.size()));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->status, 200);
  EXPECT_EQ(picture->body.rfind("\x89PNG", 0), 0u);
  // A source without a picture has an empty cover, not an address that leads nowhere.
  EXPECT_EQ(audio["scribeList"][0].value("cover", ""), "") << "an audio book without a picture";

  // Subscribing: new sources come last, once, and only sources the service knows.
  EXPECT_EQ(scribe("/apis/scribe/addScribe", "&uid=80001&rzid=7302&st=video", session)["result"], 1);
  EXPECT_EQ(scribe("/apis/scribe/addScribe", "&uid=80001&rzid=7302&st=video", session)["result"], 0) << "once";
  EXPECT_EQ(scribe("/apis/scribe/addScribe", "&uid=80001&uuid=rss-5103&st=rss", session)["result"], 1);
  EXPECT_EQ(scribe("/apis/scribe/addScribe", "&uid=80001&rzid=7302&st=np", session)["result"], 0) << "another kind";
  EXPECT_EQ(scribe("/apis/scribe/addScribe", "&uid=80001&rzid=9999&st=np", session)["result"], 0) << "unknown";
  // New sources are appended, so the last name of each list is the one just added.
  EXPECT_EQ(names(scribe("/apis/scribe/getUserScribes", "&st=video", session)).back(), "纪录片：大河之源");
  EXPECT_EQ(names(scribe("/apis/scribe/getUserScribes", "&st=rss", session)).back(), "读书周刊");

  // Cancelling: only the user's own sources, and never in another user's name.
  const Json foreign = scribe("/apis/scribe/cancelScribe", "&uid=80001&rzid=7103&st=np", session);
  EXPECT_EQ(foreign["result"], 0) << "80002's newspaper";
  EXPECT_FALSE(foreign.value("errorMsg", "").empty());
  const Json otherName = scribe("/apis/scribe/cancelScribe", "&uid=80002&rzid=7103&st=np", session);
  EXPECT_EQ(otherName["result"], 0) << "in 80002's name";
  EXPECT_FALSE(otherName.value("errorMsg", "").empty());
  EXPECT_EQ(scribe("/apis/scribe/cancelScribe", "&uid=80001&rzid=7101&st=np", "")["result"], 0) << "no session";
  EXPECT_EQ(scribe("/apis/scribe/cancelScribe", "&uid=80001&rzid=7101&st=np", session)["result"], 1);
  EXPECT_EQ(scribe("/apis/scribe/cancelScribe", "&uid=80001&rzid=7101&st=np", session)["result"], 0) << "gone";
  EXPECT_EQ(scribe("/apis/scribe/cancelScribe", "&uid=80001&uuid=rss-5102&st=rss", session)["result"], 1);
  // The remaining sources keep their order, and the one added above is still at the end.
  EXPECT_EQ(names(scribe("/apis/scribe/getUserScribes", "&st=np", session)),
            (std::vector<std::string>{"青川大学校报", "青川晚报"}));
  EXPECT_EQ(names(scribe("/apis/scribe/getUserScribes", "&st=rss", session)),
            (std::vector<std::string>{"图书馆新闻", "读书周刊"}));
}

TEST_F(SourceRoutesTest, AppsAreBoundAndUnboundForTheSessionsUser) {
  const std::string session = demoSession();
  const auto apps = [&](const std::string& path, const std::string& pairs) {
    return body(get("apps.client.test", signedTarget(path, pairs), {{"Cookie", session}}));
  };
  const std::string list = "&cataid=100000009&uid=80001";
  // Only the difference to this number is checked, so the fixtures may bind more apps without
  // breaking the test.
  const size_t before = apps("/apis/app/boundApps.jspx", list)["msg"].size();
  EXPECT_EQ(apps("/apis/app/bindApp.jspx", "&productId=1&uid=80001&aid=9103")["result"], 1);
  EXPECT_EQ(apps("/apis/app/bindApp.jspx", "&productId=1&uid=80001&aid=9103")["result"], 0) << "bound already";
  EXPECT_EQ(apps("/apis/app/bindApp.jspx", "&productId=1&uid=80001&aid=0000")["result"], 0) << "no such app";
  const Json bound = apps("/apis/app/boundApps.jspx", list);
  ASSERT_EQ(bound["msg"].size(), before + 1);
  EXPECT_EQ(bound["msg"].back()["aid"], "9103") << "after the others";
  // Refused although the app is bound at this moment, because the uid is not the session's. The
  // next line removes it under the right uid, and a second removal finds nothing.
  EXPECT_EQ(apps("/apis/app/unbindApp.jspx", "&productId=1&uid=80002&aid=9103")["result"], 0) << "another's name";
  EXPECT_EQ(apps("/apis/app/unbindApp.jspx", "&productId=1&uid=80001&aid=9103")["result"], 1);
  EXPECT_EQ(apps("/apis/app/unbindApp.jspx", "&productId=1&uid=80001&aid=9103")["result"], 0) << "not bound";
  EXPECT_EQ(apps("/apis/app/boundApps.jspx", list)["msg"].size(), before);
}

TEST_F(SourceRoutesTest, AWebReadingSourcesLatestCoverIsAPictureOnTheContentHost) {
  const Json answer = body(get("content.client.test", "/rss/channelNewCover.jspx?uuid=rss-5101"));
  ASSERT_EQ(answer["result"], 1);
  const std::string cover = answer["msg"].value("iphcover", "");
  const std::string prefix = "http://content.client.test";
  ASSERT_EQ(cover.rfind(prefix, 0), 0u) << cover;
  const auto picture = get("content.client.test", cover.substr(prefix.size()));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->status, 200);
  EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
  EXPECT_EQ(picture->body.rfind("\x89PNG", 0), 0u);
  // A reading source without a picture, the id of another kind of source and an unknown one. The
  // field name is searched in the whole text of the answer, so it may not turn up at any depth.
  for (const char* uuid : {"rss-5103", "7101", "nothing"}) {
    const Json none = body(get("content.client.test", std::string("/rss/channelNewCover.jspx?uuid=") + uuid));
    EXPECT_FALSE(none.dump().find("iphcover") != std::string::npos) << uuid << ": no cover";
  }
  EXPECT_EQ(get("content.client.test", "/rss/covers/rss-5103.png")->status, 404);
  EXPECT_EQ(get("content.client.test", "/rss/covers/../data/users.json")->status, 404);
}

TEST_F(LocalServiceTest, TheSharePlatformsHandOutACodeOnceAndKeepPostsUnderTheAccount) {
  // The callback address is a value inside another URL, so its slashes and colon are encoded to
  // keep it in one parameter.
  const std::string redirect = Strings::percentEncode("http://share.client.test/oauth/callback", "/:?&=");
  const std::string app = "client_id=3000000001&response_type=code&redirect_uri=" + redirect;
  // The authorise page only for the app's own key and redirect address.
  auto page = get("open.weibo.vendor.test", "/2/oauth2/authorize?" + app + "&display=mobile");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_NE(page->body.find("action=\"/2/oauth2/authorize/submit\""), std::string::npos);
  // The app's key is right but the redirect address is not the registered one. Redirecting there
  // would hand the code to somebody else, so the answer is an error page and no redirect.
  EXPECT_EQ(get("open.weibo.vendor.test", "/2/oauth2/authorize?client_id=3000000001&redirect_uri=http%3A%2F%2Fother%2F")
                ->status,
            400);
  // A wrong password shows the form again; the right one redirects with a code.
  EXPECT_NE(get("open.weibo.vendor.test", "/2/oauth2/authorize/submit?" + app + "&userId=weibo-reader&passwd=x")
                ->body.find("帐号或密码错误"),
            std::string::npos);
  auto sent = get("open.weibo.vendor.test", "/2/oauth2/authorize/submit?" + app + "&userId=weibo-reader&passwd=share2026");
  ASSERT_TRUE(sent);
  ASSERT_EQ(sent->status, 302);
  const std::string location = sent->get_header_value("Location");
  ASSERT_EQ(location.rfind("http://share.client.test/oauth/callback?code=", 0), 0u) << location;
  // The code is everything after "code=", a text of 5 characters. It is good for one exchange.
  const std::string code = location.substr(location.find("code=") + 5);
  auto cancelled = get("open.weibo.vendor.test", "/2/oauth2/authorize/submit?" + app + "&cancel=1");
  EXPECT_NE(cancelled->get_header_value("Location").find("error_code=21330"), std::string::npos);

  httplib::Client client("127.0.0.1", service_->port());
  // Exchanges the code for a token. Key, secret and code go in the query and the body stays empty.
  const auto exchange = [&](const std::string& secret) {
    return body(client.Post("/2/oauth2/access_token?client_id=3000000001&client_secret=" + secret +
                                "&grant_type=authorization_code&redirect_uri=" + redirect + "&code=" + code,
                            {{"Host", "open.weibo.vendor.test"}}, "", "text/plain"));
  };
  // The wrong secret is refused but must not use the code up, because the next exchange with the
  // same code has to succeed.
  EXPECT_EQ(exchange("wrong")["error_code"], 21324);
  const Json token = exchange("0dev0sina0secret0000000000000001");
  ASSERT_TRUE(token.contains("access_token")) << token.dump();
  EXPECT_EQ(token["uid"], "5000001");
  EXPECT_EQ(exchange("0dev0sina0secret0000000000000001")["error_code"], 21325) << "a code works once";
  const std::string access = token["access_token"].get<std::string>();
  EXPECT_EQ(body(get("api.weibo.vendor.test", "/2/users/show.json?uid=5000001&access_token=" + access))["screen_name"],
            "weibo-reader");

  // A picture post is kept under the account; a wrong token is refused with the platform's code.
  httplib::MultipartFormDataItems parts = {{"status", "读书笔记", "", ""}, {"pic", "\x89PNG", "file", "image/png"}};
  auto posted = client.Post("/2/statuses/upload.json?access_token=" + access, {{"Host", "open.weibo.vendor.test"}}, parts);
  ASSERT_TRUE(posted);
  EXPECT_EQ(posted->status, 200);
  auto refused = client.Post("/2/statuses/update.json?access_token=forged", {{"Host", "open.weibo.vendor.test"}}, "", "text/plain");
  EXPECT_EQ(body(refused)["error_code"], 21332);
  const Json timeline = body(get("open.weibo.vendor.test", "/2/statuses/user_timeline.json?access_token=" + access));
  // One entry: the picture post is there, and the post with the forged token has left nothing.
  ASSERT_EQ(timeline["statuses"].size(), 1u);
  EXPECT_EQ(timeline["statuses"][0]["text"], "读书笔记");
  EXPECT_EQ(timeline["statuses"][0]["picture"]["type"], "image/png");

  // Tencent hands the token over in the redirect's fragment.
  auto tencent = get("open.t.qq.vendor.test", "/cgi-bin/oauth2/authorize/ios/submit?client_id=800000001&response_type=token"
                     "&redirect_uri=" + redirect + "&userId=weibo-reader&passwd=share2026");
  ASSERT_TRUE(tencent);
  // The token stands after the number sign and not after a question mark. Browsers do not send
  // that part to the server, so just the app that catches the redirect can read it.
  EXPECT_NE(tencent->get_header_value("Location").find("/oauth/callback#access_token="), std::string::npos);
}

TEST_F(LocalServiceTest, CloudDisksListsSearchAndDeleteByTheLoginCookie) {
  const std::string host = "www.search.library.test";
  // Public disks need no login, one's own disk does.
  EXPECT_EQ(body(get(host, "/apis/yunfile/hotYunFileList.jspx?page=1&pageSize=25"))["result"], 1);
  EXPECT_EQ(body(get(host, "/apis/yunfile/iYunResourceList.jspx?page=1&pageSize=25"))["result"], 0);
  EXPECT_EQ(body(get(host, "/apis/yunfile/yunResourceList.jspx?fid=80001&page=1&pageSize=25"))["result"], 0);
  // Kept as headers, since all the requests from here on carry the same cookie.
  const httplib::Headers session{{"Cookie", demoSession()}};
  const Json hot = body(get(host, "/apis/yunfile/hotYunFileList.jspx?page=1&pageSize=25", session));
  ASSERT_EQ(hot["msg"]["list"].size(), 3u);  // the demo user's own disk is not public
  const Json first = hot["msg"]["list"][0];
  // The id is 2^31 + 5 and does not fit a signed 32-bit integer. It checks that ids are carried as
  // 64-bit numbers all the way, and it is used again below as a folder id in a query.
  EXPECT_EQ(first["id"], 2147483653LL);
  // Fields without a value are left out and not sent empty, so a client has to expect that they
  // are missing.
  EXPECT_FALSE(hot["msg"]["list"][1].contains("description"));
  EXPECT_FALSE(hot["msg"]["list"][2].contains("name"));

  const Json page2 = body(get(host, "/apis/yunfile/yunResourceList.jspx?fid=2147483653&page=2&pageSize=25", session));
  EXPECT_EQ(page2["msg"]["pageCount"], 2);
  // Five files on the second page after the 25 of the first, 30 altogether.
  ASSERT_EQ(page2["msg"]["list"].size(), 5u);
  EXPECT_EQ(page2["msg"]["list"][0]["path"].get<std::string>().rfind("http://books.client.test/books/", 0), 0u);
  EXPECT_EQ(body(get(host, "/apis/yunfile/yunResourceList.jspx?fid=80001&page=1&pageSize=25", session))["result"], 1);

  // The same word is searched twice. Type 1 finds files, with the name of the disk they come from,
  // and type 2 finds the disks themselves.
  const Json files = body(get(host, "/apis/yunfile/yunSearch.jspx?sw=%E6%98%A5%E6%B1%9F&type=1&page=1&pageSize=25",
                              session));
  ASSERT_EQ(files["msg"]["list"].size(), 2u);
  EXPECT_EQ(files["msg"]["list"][0]["from"], "山居书屋");
  const Json disks = body(get(host, "/apis/yunfile/yunSearch.jspx?sw=%E6%98%A5%E6%B1%9F&type=2&page=1&pageSize=25",
                              session));
  ASSERT_EQ(disks["msg"]["list"].size(), 1u);
  EXPECT_EQ(disks["msg"]["list"][0]["name"], "春江阅览");
  EXPECT_EQ(get(host, "/apis/yunfile/yunSearch.jspx?sw=&type=1", session)->status, 400);

  const std::string mine = "/apis/yunfile/iYunResourceList.jspx?page=1&pageSize=25";
  ASSERT_EQ(body(get(host, mine, session))["msg"]["list"].size(), 3u);
  // Another user's file stays; one's own goes.
  EXPECT_EQ(body(get(host, "/apis/yunfile/iDeleteFiles.jspx?id=2147483653", session))["result"], 0);
  EXPECT_EQ(body(get(host, "/apis/yunfile/yunResourceList.jspx?fid=2147483653&page=1&pageSize=25", session))["msg"]
                ["list"].size(),
            25u);
  // A file of the user's own disk goes, and the list shrinks from 3 to 2.
  EXPECT_EQ(body(get(host, "/apis/yunfile/iDeleteFiles.jspx?id=4001", session))["result"], 1);
  EXPECT_EQ(body(get(host, mine, session))["msg"]["list"].size(), 2u);
}

TEST_F(LocalServiceTest, CloudDiskStateUploadsAndContributionsByTheLoginCookie) {
  const std::string host = "www.search.library.test";
  httplib::Client client("127.0.0.1", service_->port());
  const std::string cookie = demoSession();
  // Takes the items by value, so the same book can be sent again by a later call. Whether the
  // cookie is sent is the caller's choice.
  const auto upload = [&](const std::string& target, httplib::MultipartFormDataItems items, bool withSession) {
    httplib::Headers headers = {{"Host", host}};
    if (withSession) headers.emplace("Cookie", cookie);
    return body(client.Post(target, headers, items));
  };
  // The content is seven characters of three bytes each in UTF-8. That makes the 21 bytes which
  // the pre-check further down gives as the file size.
  const httplib::MultipartFormDataItems book = {
      {"files", "春江潮水连海平", "chunjiang.epub", "application/epub+zip"}, {"restype", "epub", "", ""},
      {"title", "春江小记", "", ""}};
  // Without the login cookie nothing is read, changed or taken.
  EXPECT_EQ(body(get(host, "/apis/yunfile/iYunFileState.jspx"))["result"], 0);
  EXPECT_EQ(upload("/apis/yunfile/iUploadFiles.jspx", book, false)["result"], 0);
  EXPECT_EQ(upload("/apis/custom/upload.jspx", {{"files", "x", "a.pdf", "application/pdf"}, {"restype", "1", "", ""},
                                                {"title", "书", "", ""}},
                   false)["result"],
            0);

  const httplib::Headers session{{"Cookie", cookie}};
  const Json state = body(get(host, "/apis/yunfile/iYunFileState.jspx", session));
  EXPECT_EQ(state["msg"]["name"], "晓读的云盘");
  EXPECT_EQ(state["msg"]["open"], false);
  // A name made of one space counts as empty and is refused, so the disk stays closed. The next
  // name has a space inside, which must be kept.
  EXPECT_EQ(body(get(host, "/apis/yunfile/iYunFileOpen.jspx?name=%20", session))["result"], 0);
  const Json opened = body(get(host, "/apis/yunfile/iYunFileOpen.jspx?name=%E4%B9%A6%20%E6%A1%8C", session));
  EXPECT_EQ(opened["msg"]["name"], "书 桌");
  EXPECT_EQ(opened["msg"]["open"], true);
  // The public list has one disk more than before, now that the user's own is open. Closing it
  // again keeps the later steps away from that state.
  EXPECT_EQ(body(get(host, "/apis/yunfile/hotYunFileList.jspx?page=1&pageSize=25", session))["msg"]["list"].size(), 4u);
  EXPECT_EQ(body(get(host, "/apis/yunfile/iYunFileClose.jspx", session))["msg"]["open"], false);

  // An upload lands in the user's own disk under the client's fingerprint; the
  // pre-check then reports it, whatever its letter case, and nothing else.
  EXPECT_EQ(upload("/apis/yunfile/iUploadFiles.jspx", book, true)["result"], 1);
  const Json mine = body(get(host, "/apis/yunfile/iYunResourceList.jspx?page=1&pageSize=25", session));
  const Json& added = mine["msg"]["list"].back();
  EXPECT_EQ(added["name"], "春江小记");
  EXPECT_EQ(added["suffix"], "epub");
  const std::string crc = added["crc"];
  std::string upper = crc;
  // toupper is defined for the values of unsigned char, so a plain char is converted first.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string list = jsonCompact(Json::array({Json{{"name", "a"}, {"crc", upper}, {"filesize", "21"}},
                                                    Json{{"name", "b"}, {"crc", "0123"}, {"filesize", "2"}}}));
  // The list is percent-encoded by hand and then once more by the form, so the service has to
  // decode the field twice.
  const auto checked = client.Post("/apis/yunfile/yunCrcsState.jspx", {{"Host", host}, {"Cookie", cookie}},
                                   httplib::Params{{"res", Strings::percentEncode(list)}});
  const Json known = body(checked);
  ASSERT_EQ(known["msg"].size(), 1u) << known.dump();
  // The answer repeats the fingerprint in the client's own spelling, so the client can match it
  // with its list without changing the letter case. The unknown fingerprint is missing from the
  // answer.
  EXPECT_EQ(known["msg"][0]["crc"], upper);
  EXPECT_EQ(body(client.Post("/apis/yunfile/yunCrcsState.jspx", {{"Host", host}, {"Cookie", cookie}},
                             httplib::Params{{"res", "no%20list"}}))["result"],
            0);

  // Contributions: 45 books come back 20 a page, newest first, with the total.
  for (int i = 0; i < 45; ++i) {
    ASSERT_EQ(upload("/apis/custom/upload.jspx",
                     {{"restype", "1", "", ""}, {"title", "书" + std::to_string(i), "", ""}, {"description", "", "", ""},
                      {"author", "沈默", "", ""}, {"source", "", "", ""}, {"files", "%PDF", "a.pdf", "application/pdf"}},
                     true)["result"],
              1);
  }
  // 45 books in pages of 20 give 20, 20 and 5. The newest comes first, so the last entry of the
  // third page is the first one uploaded, number 0.
  const Json page3 = body(get(host, "/apis/custom/uploadHistory.jspx?restype=1&cpage=3", session));
  EXPECT_EQ(page3["msg"]["totalCount"], 45);
  ASSERT_EQ(page3["msg"]["results"].size(), 5u);
  EXPECT_EQ(page3["msg"]["results"][4]["showname"], "书0");
  EXPECT_GT(page3["msg"]["results"][4]["inserttime"].get<long long>(), 0);
  // The other kind of contribution has a count of its own, which the 45 uploads do not touch.
  EXPECT_EQ(body(get(host, "/apis/custom/uploadHistory.jspx?restype=2&cpage=1", session))["msg"]["totalCount"], 0);
}

TEST_F(LocalServiceTest, AnotherUsersListRightsAndPublishingFollowTheOwnersChoices) {
  const std::string session = demoSession();
  const auto call = [&](const std::string& path, const std::string& pairs, bool withSession = true) {
    httplib::Headers headers;
    if (withSession) headers.emplace("Cookie", session);
    return body(get("apps.client.test", signedTarget(path, pairs), headers));
  };
  // 周以宁 shares her list (pinned rows among it); 韦佳丽 keeps hers; an unknown user has none.
  const Json shared = call("/apis/subscribe/getSubscribeByUid.jspx", "&version=1&uid=80003");
  ASSERT_EQ(shared["result"], 1) << shared.dump();
  std::vector<std::string> keys;
  for (const Json& item : shared["channelList"]) keys.push_back(item.value("key", ""));
  // The order is part of the check: the folder first, then the rows in the order in which their
  // owner sees them.
  EXPECT_EQ(keys, (std::vector<std::string>{"601", "zyn-shelf", "zyn-topic-song", "zyn-topic-notes", "zyn-journal",
                                           "zyn-topic-ci", "zyn-topic-tang"}))
      << "her folder first";
  // A private list, an unknown user and an empty uid. The refusal must not contain the list field
  // at all, so no entry can slip out beside a result of 0.
  for (const char* refused : {"80002", "89999", ""}) {
    const Json answer = call("/apis/subscribe/getSubscribeByUid.jspx", std::string("&version=1&uid=") + refused);
    EXPECT_EQ(answer["result"], 0) << refused;
    EXPECT_FALSE(answer.contains("channelList")) << refused;
  }
  EXPECT_EQ(call("/apis/subscribe/getSubscribeByUid.jspx", "&version=1&uid=80001")["result"], 1) << "one's own list";
  EXPECT_EQ(call("/apis/subscribe/getSubscribeByUid.jspx", "&version=1&uid=80003", false)["result"], 0) << "no session";

  // The friends-only topic is refused with its owner's text; the others open.
  const Json notes = call("/apis/right/checkResdataRights.jspx", "&cataid=100000001&key=zyn-topic-notes");
  // The text comes from the resource's owner and is shown to the user as it is, so it is compared
  // word for word.
  EXPECT_EQ(notes["result"], 0);
  EXPECT_EQ(notes["errorMsg"], "该专题仅对周以宁的好友开放");
  EXPECT_EQ(call("/apis/right/checkResdataRights.jspx", "&cataid=100000001&key=zyn-topic-song")["result"], 1);
  EXPECT_EQ(call("/apis/right/checkResdataRights.jspx", "&cataid=0&key=zyn-topic-notes")["result"], 1)
      << "another category is another resource";
  EXPECT_EQ(call("/apis/right/checkResdataRights.jspx", "&key=zyn-topic-song")["result"], 0);
  EXPECT_EQ(call("/apis/right/checkResdataRights.jspx", "&cataid=100000001&key=zyn-topic-song", false)["result"], 0);

  // Publishing: the session's own folder, a JPEG logo or none.
  httplib::Client client("127.0.0.1", service_->port());
  // Without parts the request is sent as an empty post and not as an empty multipart form. The
  // logo is optional, and this is how a client without one asks.
  const auto publish = [&](const std::string& pairs, const httplib::MultipartFormDataItems& parts) {
    httplib::Headers headers{{"Host", "apps.client.test"}, {"Cookie", session}};
    const std::string target = signedTarget("/apis/circle/createCircle.jspx", pairs);
    return body(parts.empty() ? client.Post(target, headers, "", "text/plain") : client.Post(target, headers, parts));
  };
  const std::string folder = std::string("&uid=80001&circleName=%E5%8F%A4%E8%AF%97&sourceFolderId=501");
  EXPECT_EQ(publish(folder, {})["result"], 1);
  EXPECT_EQ(publish(folder, {{"file", std::string("\xFF\xD8\xFF\xE0", 4) + "jfif", "upfile0.jpg", "file"}})["result"], 1);
  // Name and declared type are the same as in the accepted upload. Just the first bytes differ, so
  // the content has to decide.
  const Json notJpeg = publish(folder, {{"file", "\x89PNG....", "upfile0.jpg", "file"}});
  EXPECT_EQ(notJpeg["result"], 0);
  EXPECT_FALSE(notJpeg.value("errorMsg", "").empty());
  EXPECT_EQ(publish("&uid=80002&circleName=x&sourceFolderId=501", {})["result"], 0) << "in another user's name";
  EXPECT_EQ(publish("&uid=80001&sourceFolderId=501", {})["result"], 0) << "no name";

  // The market: the top level, a folder's entries, an unknown folder empty.
  const auto market = [&](const std::string& pairs) {
    // The market is asked for without a session, as everybody sees the same one. The product id is
    // always there, and the last check of this test shows that it is required.
    return call("/apis/app/getRecMarkets.jspx", "&productId=1&version=1&clientType=4" + pairs, false);
  };
  EXPECT_EQ(market("")["channelList"].size(), 4u) << "two folders, the apps and the book store";
  EXPECT_EQ(market("")["channelList"][0]["cataid"], "100000014");
  EXPECT_EQ(market("&pid=m-poetry")["channelList"].size(), 2u);
  // An unknown folder is an empty list and not an error, while a missing product id gives result
  // 0.
  EXPECT_TRUE(market("&pid=nothing")["channelList"].empty());
  EXPECT_EQ(call("/apis/app/getRecMarkets.jspx", "&version=1", false)["result"], 0);
}

TEST_F(LocalServiceTest, MarketFolderPagesAndForwardedFoldersAnswerSignedWithTheOwnersPrivacy) {
  const std::string session = demoSession();
  const auto call = [&](const std::string& path, const std::string& pairs) {
    return body(get("apps.client.test", signedTarget(path, pairs), {{"Cookie", session}}));
  };
  EXPECT_NE(get("apps.client.test", "/apis/app/recommendResByPid.jspx?pid=m-classics")->status, 200) << "unsigned";
  // The first page brings the list's time stamp; a later page asked with it brings another.
  const Json first = call("/apis/app/recommendResByPid.jspx", "&version=1&page=1&pageSize=2&pid=m-classics");
  ASSERT_EQ(first["result"], 1) << first.dump();
  ASSERT_EQ(first["channelList"].size(), 2u);
  EXPECT_EQ(first["channelList"][0]["key"], "reco-lunyu");
  const std::string stamp = first.value("lastRequestTime", "");
  ASSERT_FALSE(stamp.empty());
  // The stamp is encoded because it is a text of the service's own making and can contain spaces
  // or colons. The second page comes with a new stamp, which the client would send with its next
  // request.
  const Json second = call("/apis/app/recommendResByPid.jspx",
                           "&lastRequestTime=" + Strings::percentEncode(stamp) + "&page=2&pageSize=2&pid=m-classics&version=1");
  ASSERT_EQ(second["channelList"].size(), 1u);
  EXPECT_NE(second.value("lastRequestTime", ""), stamp);
  EXPECT_TRUE(call("/apis/app/recommendResByPid.jspx", "&page=1&pid=unknown")["channelList"].empty());
  // An unknown folder above gives an empty list, but a request that names no folder is refused.
  EXPECT_EQ(call("/apis/app/recommendResByPid.jspx", "&page=1")["result"], 0) << "no folder";

  // A forwarded folder lists its items; one kept private is refused with the owner's text.
  const Json shared = call("/apis/subscribe/getSourcesByUid.jspx", "&cfid=701");
  ASSERT_EQ(shared["result"], 1);
  EXPECT_EQ(shared["channelList"].size(), 4u);
  // The private folder is refused with the owner's text and without the list field, so the answer
  // does not show how much is in it.
  const Json closed = call("/apis/subscribe/getSourcesByUid.jspx", "&cfid=702");
  EXPECT_EQ(closed["result"], 0);
  EXPECT_EQ(closed["errorMsg"], "该文件夹仅主人可见");
  EXPECT_FALSE(closed.contains("channelList"));
  EXPECT_EQ(call("/apis/subscribe/getSourcesByUid.jspx", "&cfid=abc")["result"], 0) << "not a folder id";
}

// --- The me page's message centre and the feedback desk ---------------------------

TEST_F(LocalServiceTest, MessageCentreChannelsPagesAndBodiesWithTheLoginChannelForASessionOnly) {
  const Json menus = body(get("m.client.test", "/apis/message/menus.jspx?clientType=IOS&unitid=8001"));
  ASSERT_EQ(menus["result"], 1);
  ASSERT_EQ(menus["msg"]["results"].size(), 3u);
  EXPECT_EQ(menus["msg"]["results"][2]["needLogin"], true);
  // The part of the address that all list requests share. The client id matters, since what has
  // been read is kept for each device and the message opened below uses the same id.
  const std::string list = "/apis/message/messageList.jspx?clientType=IOS&clientid=77&areaid=274&unitid=8001&time=";
  const Json first = body(get("m.client.test", list + "&cataid=101&cpage=1"));
  // 25 messages in pages of 20, so the second page has 5. The total counts the whole channel, not
  // the page.
  EXPECT_EQ(first["msg"]["totalCount"], 25);
  EXPECT_EQ(first["msg"]["results"].size(), 20u);
  EXPECT_EQ(body(get("m.client.test", list + "&cataid=101&cpage=2"))["msg"]["results"].size(), 5u);
  EXPECT_EQ(first["msg"]["results"][0]["unread"], 1);
  EXPECT_EQ(get("m.client.test", list + "&cataid=101&cpage=x")->status, 400);

  // The login channel: refused without a session, and for a uid that is not the session's.
  EXPECT_EQ(body(get("m.client.test", list + "&cataid=103&cpage=1"))["result"], 0);
  const std::string session = demoSession();
  EXPECT_EQ(body(get("m.client.test", list + "&cataid=103&cpage=1&uid=80001", {{"Cookie", session}}))["msg"]["totalCount"], 2);
  EXPECT_EQ(body(get("m.client.test", list + "&cataid=103&cpage=1&uid=80002", {{"Cookie", session}}))["result"], 0);

  // A body, as a JSON text with the message's HTML; read by the device from then on.
  const Json detail = body(get("m.client.test", "/apis/message/messageDetail.jspx?clientType=IOS&clientid=77&id=101002"));
  ASSERT_EQ(detail["result"], 1);
  // The body is JSON inside a JSON string, and its content is HTML. It has to be parsed a second
  // time before the link in it can be found.
  const Json inner = parseJsonLenient(detail["msg"]["body"].get<std::string>()).value_or(Json());
  EXPECT_NE(inner["content"].get<std::string>().find("<a href="), std::string::npos);
  // Opening the message has marked it as read: it is the second in the list, at index 1, and its
  // unread value is now 0.
  EXPECT_EQ(body(get("m.client.test", list + "&cataid=101&cpage=1"))["msg"]["results"][1]["unread"], 0);
  EXPECT_EQ(body(get("m.client.test", "/apis/message/messageDetail.jspx?clientid=77&id=103001&receiver=80002",
                     {{"Cookie", session}}))["result"], 0);
  EXPECT_EQ(body(get("m.client.test", "/apis/message/messageDetail.jspx?clientid=77&id=999999"))["result"], 0);
}

TEST_F(LocalServiceTest, FeedbackUploadsAreAnsweredByTheDeskAndOnlyTheirOwnerReadsThem) {
  httplib::Client client("127.0.0.1", service_->port());
  // A guest's first text: a new session id, then the desk's answer after it.
  httplib::MultipartFormDataItems text = {{"content", "检索页打不开", "", ""}, {"ssid", "", "", ""}};
  const Json sent = body(client.Post("/apis/feedback/upFeedback?productId=1", {{"Host", "feedback.client.test"}}, text));
  ASSERT_EQ(sent["result"], 1);
  const std::string ssid = sent["msg"]["ssid"];
  ASSERT_FALSE(ssid.empty());
  const long long id = sent["msg"]["id"];
  const Json feeds = body(get("feedback.client.test", "/apis/feedback/getFeeds?ssid=" + ssid + "&uid=&dataType=&type=&id=&productId=1"));
  // The user's own text is type 1 and the desk's answer, which is there at once, is type 2.
  ASSERT_EQ(feeds["msg"].size(), 2u);
  EXPECT_EQ(feeds["msg"][0]["type"], 1);
  EXPECT_EQ(feeds["msg"][1]["type"], 2);
  // With an id the list begins after that message, so a client can fetch just what is new. What is
  // left here is the desk's answer.
  const Json later = body(get("feedback.client.test", "/apis/feedback/getFeeds?ssid=" + ssid + "&uid=&id=" + std::to_string(id)));
  EXPECT_EQ(later["msg"].size(), 1u) << "only what came after the id";
  const long long deskId = later["msg"][0]["id"];
  // The desk's answer can be marked, while id 1, which is not one, gives result 0.
  EXPECT_EQ(body(get("feedback.client.test", "/apis/feedback/mark?id=" + std::to_string(deskId) + "&productId=1"))["result"], 1);
  EXPECT_EQ(body(get("feedback.client.test", "/apis/feedback/mark?id=1&productId=1"))["result"], 0);

  // A registered user's picture; another user's uid is refused, a non-picture too.
  const std::string session = demoSession();
  httplib::MultipartFormDataItems picture = {{"file", headPhotoBytes("\x89PNG\r\n\x1a\n", 200), "1.png", "image/png"},
                                             {"uid", "80001", "", ""}};
  const Json uploaded = body(client.Post("/apis/feedback/upFeedback?productId=1",
                                         {{"Host", "feedback.client.test"}, {"Cookie", session}}, picture));
  ASSERT_EQ(uploaded["result"], 1);
  const std::string image = uploaded["msg"]["image"];
  EXPECT_NE(image.find("/apis/feedback/picture/"), std::string::npos);
  EXPECT_EQ(get("feedback.client.test", image.substr(image.find("/apis/")))->status, 200);
  // The conversation of a registered user needs the session of that user. Another uid is refused,
  // and so is the right uid without the cookie.
  EXPECT_EQ(body(get("feedback.client.test", "/apis/feedback/getFeeds?uid=80002&id=", {{"Cookie", session}}))["result"], 0);
  EXPECT_EQ(body(get("feedback.client.test", "/apis/feedback/getFeeds?uid=80001&id="))["result"], 0) << "no session";
  EXPECT_EQ(body(get("feedback.client.test", "/apis/feedback/getFeeds?uid=80001&id=", {{"Cookie", session}}))["msg"].size(), 2u);
  // The name and type say PNG, but the content is plain text, so the upload has to be refused.
  httplib::MultipartFormDataItems notPicture = {{"file", "plain text", "1.png", "image/png"}, {"uid", "80001", "", ""}};
  EXPECT_EQ(body(client.Post("/apis/feedback/upFeedback?productId=1", {{"Host", "feedback.client.test"}, {"Cookie", session}},
                             notPicture))["result"], 0);
}

TEST_F(LocalServiceTest, BorrowingLinksFollowTheSessionsUnitAndTheLearningRecordOffersItsShare) {
  // Without a session the field is still there with an empty list, so a client can read the answer
  // in the same way.
  EXPECT_EQ(body(get("www.search.client.test", "/api/opac/showOpacLink.jspx?newSign"))["opacUrl"].size(), 0u)
      << "no session, no links";
  const Json links =
      body(get("www.search.client.test", "/api/opac/showOpacLink.jspx?newSign", {{"Cookie", demoSession()}}));
  EXPECT_EQ(links["result"], 1);
  ASSERT_EQ(links["opacUrl"].size(), 3u);
  EXPECT_EQ(links["opacUrl"][0]["showName"], "总馆借阅");
  // Each link is a page of the library's site with that branch's loans.
  for (const Json& link : links["opacUrl"]) {
    const std::string address = link["opaclendurl"];
    const std::string host = "www.library.test";
    // The address must lead to the library's site. The scheme and host are then cut off by their
    // lengths, since get puts the host into the header.
    ASSERT_EQ(address.rfind("http://" + host + "/", 0), 0u) << address;
    const auto loans = get(host, address.substr(std::string("http://").size() + host.size()));
    ASSERT_TRUE(loans && loans->status == 200) << address;
    // The branch's name from the link has to be the heading of the page it opens, so that links
    // and pages cannot be mixed up.
    EXPECT_NE(loans->body.find("<h2 style=\"color:#0e6fe7\">" + link["showName"].get<std::string>() + "</h2>"),
              std::string::npos);
    EXPECT_NE(loans->body.find("应还日期"), std::string::npos);
  }
  const auto page = get("www.search.client.test", "/other/process?productId=1");
  ASSERT_TRUE(page && page->status == 200);
  EXPECT_NE(page->body.find("data-bridge-name=\"CLIENT_SHARE_ITEM\""), std::string::npos);
  // The data for sharing stands in an HTML attribute, so its quotes are entities.
  EXPECT_NE(page->body.find("&quot;type&quot;:5"), std::string::npos);
}

TEST_F(LocalServiceTest, ANewStateFolderStartsFromTheFixturesNotFromAnotherServicesChanges) {
  // The first service of the process built its tables; change them, then start a
  // second one on a new state folder beside it, from the same fixtures.
  const std::string session = demoSession();
  const auto subscribe = [&](const std::string& pairs) {
    return body(get("apps.client.test",
                    signedTarget("/apis/subscribe/addSubscribe.jspx", pairs), {{"Cookie", session}}));
  };
  ASSERT_EQ(subscribe("&cataid=100000001&cfid=-1&key=sub-new")["result"], 1);
  // The first service is kept running in this variable until the test ends. service_ is free for
  // the second one, and get and demoSession then talk to that.
  std::unique_ptr<LocalService> first = std::move(service_);

  LocalService::Options options;
  options.dataFolder = (root_ / "data").string();
  options.stateFolder = (root_ / "second-state").string();
  options.booksFolder = (root_ / "books").string();
  std::string error;
  service_ = LocalService::start(options, error);
  ASSERT_TRUE(service_) << error;
  // The new state folder has no database yet, so it must be built, and from the fixtures. A copy
  // of the first service's tables would carry over the changes made above.
  EXPECT_TRUE(service_->rebuiltDatabase());
  EXPECT_EQ(body(get("passport.client.test", "/org/allcity"))["citys"].size(), 4u);
  const std::string secondSession = demoSession();
  // A key that is already subscribed would be refused. Success here therefore shows that the
  // change made in the first service is not known to the second.
  EXPECT_EQ(body(get("apps.client.test", signedTarget("/apis/subscribe/addSubscribe.jspx",
                                                      "&cataid=100000001&cfid=-1&key=sub-new"),
                     {{"Cookie", secondSession}}))["result"], 1)
      << "the first service's subscription is not in the second one's tables";
  // The cookie of the first service means nothing to the second, although both run from the same
  // fixtures.
  EXPECT_EQ(body(get("sso.client.test", "/apis/login/userLogin.do", {{"Cookie", session}}))["result"], 0)
      << "nor its session";
}

// An article names its journal by the journal's name, as the journal's list shows it,
// not by the id the request carries.
TEST_F(LocalServiceTest, AJournalsArticlesNameTheirJournal) {
  const std::string path = "/views/specific/mobilejson/searchJourInfobyjson.jsp?showinfo=true&Pages=1&magid=";
  // The third id belongs to no known journal. Its articles are still listed, and for want of a
  // name the id itself stands in the field.
  for (const auto& [magid, name] : {std::pair<std::string, std::string>{"jmc01-04", "中国图书馆学报"},
                                    {"jmc02-03", "教育研究（3）"},
                                    {"unknown-7", "unknown-7"}}) {
    const Json list = body(get("journal.search.library.test", path + magid));
    ASSERT_FALSE(list.value("results", Json::array()).empty()) << magid;
    EXPECT_EQ(list["results"][0].value("knam", ""), name) << magid;
  }
}
