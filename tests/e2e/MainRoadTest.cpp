#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>

#include "app/account/UserAuthorityActions.h"
#include "app/account/UserInfoParser.h"
#include "app/foundation/AppState.h"
#include "app/foundation/BaseAppConfigInfo.h"
#include "app/foundation/ServiceHosts.h"
#include "app/foundation/marrowLitSqlite.h"
#include "app/shell/AppDelegate.h"
#include "platform/core/AppHome.h"
#include "platform/core/Json.h"
#include "platform/core/NSBundle.h"
#include "platform/core/NSFileManager.h"
#include "platform/core/RunLoop.h"
#include "platform/crypto/Des.h"
#include "platform/crypto/Hex.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpConnectTo.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/net/Reachability.h"
#include "platform/system/InMemoryKeychainKey.h"
#include "platform/system/KeychainStore.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIApplication.h"
#include "service/LocalService.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

std::string e2eEnvironment(const char* name, const std::string& fallback = "") {
  const char* value = std::getenv(name);
  return value ? value : fallback;
}

// The output of a command (standard error included) and its exit status.
std::pair<std::string, int> runProgram(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return {output, -1};
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  return {output, ::pclose(pipe)};
}

std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The main road against the local service: the client's real start in a fresh
// home, with every host connected to the service, as `client --service` runs it.
class MainRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("qm-e2e-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    LocalService::Options options;
    options.dataFolder = e2eEnvironment("QM_SOURCE_DIR", ".") + "/service/data";
    options.stateFolder = (root_ / "service").string();
    options.booksFolder = e2eEnvironment("QM_SERVICE_BOOKS");
    options.log = [](const std::string& line) { std::fprintf(stderr, "local-service: %s\n", line.c_str()); };
    std::string error;
    service_ = LocalService::start(options, error);
    ASSERT_TRUE(service_) << error;
    ASSERT_TRUE(HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(service_->port())));
    home_ = std::make_unique<ScratchAppHome>("qm-e2e-home");
    ASSERT_TRUE(home_->ok());
    NSBundle::setMainBundlePath(e2eEnvironment("QM_RESOURCES"));
    // As the client program does: the cookie jar in the home.
    NSFileManager::defaultManager().createDirectoryAtPath(AppHome::libraryPath() + "/Cookies", true);
    HttpCookieStorage::sharedHTTPCookieStorage().setStorePath(AppHome::libraryPath() + "/Cookies/Cookies.json");
    KeychainStore::resetShared(std::make_shared<InMemoryKeychainKey>());
    Reachability::shared().setSource([] { return Reachability::ReachableViaWiFi; });
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
  }

  void TearDown() override {
    quit();
    Reachability::shared().setSource(nullptr);
    HttpClient::closeIdleConnections();
    HttpCookieStorage::sharedHTTPCookieStorage().setStorePath("");
    HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
    HttpConnectTo::setEveryHost("");
    KeychainStore::resetShared(std::make_shared<InMemoryKeychainKey>());
    home_.reset();
    service_.reset();
    fs::remove_all(root_);
  }

  // The client's start, run until the automatic login and the start's requests ended.
  void launch() {
    AppDelegate::initialize();
    delegate_ = AppDelegate::create();
    UIApplication::sharedApplication().setDelegate(delegate_);
    UIApplication::sharedApplication().finishLaunching(Json::object());
    ASSERT_TRUE(RunLoop::main().runUntil([this] { return !delegate_->isAutoLoginRunning(); }, 30));
    ASSERT_TRUE(RunLoop::main().runUntil([] { return !AppDelegate::hasPendingBackgroundWork(); }, 30));
    RunLoop::main().runFor(1.0);
  }

  // The in-process client ends, as it does when the program exits.
  void quit() {
    if (!delegate_) return;
    delegate_->removetimerForuserData();
    RunLoop::main().runUntil([] { return !AppDelegate::hasPendingBackgroundWork(); }, 20);
    UIApplication::sharedApplication().reset();
    delegate_.reset();
    AppState::shared().resetState();
    HttpClient::closeIdleConnections();
  }

  // The client program itself on the same home and service.
  std::pair<std::string, int> runClient(const std::string& arguments) {
    const std::string program = e2eEnvironment("QM_CLIENT_PROGRAM");
    return runProgram(quoted(program) + " --home " + quoted(home_->path()) + " --resources " +
                      quoted(e2eEnvironment("QM_RESOURCES")) + " --service " + quoted(service_->baseUrl()) + " " +
                      arguments);
  }

  // The password login the login screen sends (the password as hex DES with the
  // login key), on a background thread as there.
  static loginResult passwordLogin(const std::string& account, const std::string& password) {
    const std::string settings = test_files::readFile(e2eEnvironment("QM_SOURCE_DIR", ".") + "/service/data/service.json");
    const std::string loginKey = parseJsonLenient(settings).value_or(Json::object()).value("loginKey", "");
    const auto cipher = Des::encryptEcb(asBytes(password), asBytes(loginKey.substr(0, 8)));
    const std::string url = ServiceHosts::urlForKey(ServiceHosts::kSsoHostKey, UserAuthorityActions::kUserLoginPath) +
                            "?username=" + account + "&password=" + Hex::encode(*cipher) + "&encrypted=0";
    return std::async(std::launch::async, [url] { return UserAuthorityActions().loginWithUrl(url); }).get();
  }

  fs::path root_;
  std::unique_ptr<LocalService> service_;
  std::unique_ptr<ScratchAppHome> home_;
  std::shared_ptr<AppDelegate> delegate_;
};

TEST_F(MainRoad, FirstStartLoginAndARestartThatKeepsTheLogin) {
  launch();
  // The first start unpacked the reader's resources and placed the shelf database.
  const std::string resources = BaseAppConfigInfo::applicationPrivateDocumentsDirectory() + "/fvRes";
  EXPECT_TRUE(fs::is_directory(resources)) << resources;
  EXPECT_FALSE(AppState::shared().userInfor()->bLogin);
  ASSERT_TRUE(UIApplication::sharedApplication().keyWindow());
  EXPECT_TRUE(UIScreenWriteSnapshotPNG(screenshotPath("start.png", "qm-e2e")));

  // The demo account logs in; the reply fills the records and the user is stored
  // as a login stores it.
  const loginResult login = passwordLogin("demo", "read2026");
  ASSERT_TRUE(login.status) << login.statusCode;
  User_Infor user = *AppState::shared().userInfor();
  facility_Infor unit;
  std::string message;
  ASSERT_TRUE(UserInfoParser::parseUserInforInString(login.htmlValue.value_or(""), user, unit, &message)) << message;
  EXPECT_EQ(user.uuid, "80001");
  EXPECT_EQ(unit.facilityName, "青川大学");
  user.name = "demo";
  user.bLogin = true;
  user.userTypeCode = 1;
  ASSERT_TRUE(marrowLitSqlite().replaceInforOfUser(user));
  quit();

  // A restart of the client program keeps the login: its automatic login goes
  // through with the stored session, and its screen is saved.
  const auto [output, status] = runClient("--headless --screenshot " + quoted(screenshotPath("restart.png", "qm-e2e")));
  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(output.find("client: started; the stored user is logged in"), std::string::npos) << output;
}

TEST_F(MainRoad, AWrongPasswordGivesTheServersMessage) {
  launch();
  const loginResult login = passwordLogin("demo", "wrong-password");
  ASSERT_TRUE(login.status) << login.statusCode;
  User_Infor user = *AppState::shared().userInfor();
  facility_Infor unit;
  std::string message;
  EXPECT_FALSE(UserInfoParser::parseUserInforInString(login.htmlValue.value_or(""), user, unit, &message));
  EXPECT_EQ(message, "账号或密码错误");
  // Nothing of the refused login is kept: a restart finds no stored user.
  quit();
  const auto [output, status] = runClient("--headless");
  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(output.find("client: started; no stored user"), std::string::npos) << output;
}

}  // namespace
