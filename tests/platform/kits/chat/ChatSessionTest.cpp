/*
 * Runs complete chat kits against the fixture's server through login, automatic login,
 * displacement by a second device and logoff. A test makes its kits, drives their managers, and
 * reads the outcome from the completion's error, the manager's state and the events its recorder
 * counted. What arrives later is awaited with waitFor, and some tests also wait to show that
 * nothing more happens. Kits belong to the fixture's list, so a reference to one is good only
 * until that list is cleared.
 */
#include <algorithm>
#include <filesystem>
#include <mutex>

#include "platform/core/Log.h"
#include "tests/platform/kits/chat/ChatKitFixture.h"

namespace chat_kit_test {

using ChatSession = ChatKitTest;

TEST_F(ChatSession, RefusedLoginsAnswer1005UntilTheAccountExists) {
  const std::string name = uniqueName("late");
  Kit& kit = makeKit("device");
  EXPECT_EQ(login(kit, name, password(name)), EMErrorServerAuthenticationFailure);
  EXPECT_TRUE(kit.manager().loginInfo().empty());
  EXPECT_FALSE(kit.manager().isConnected());

  // The same kit is used again after its refusal, so a failed login must leave it able to try once
  // more.
  ASSERT_TRUE(server().registerAccount(name, password(name)));
  EXPECT_EQ(login(kit, name, "not-" + password(name)), EMErrorServerAuthenticationFailure);
  EXPECT_EQ(login(kit, name, password(name)), 0);
  EXPECT_EQ(kit.manager().loginInfo().value("username", ""), name);
  EXPECT_TRUE(kit.manager().isConnected());
  EXPECT_TRUE(waitFor([&] { return kit.recorder->count("login") == 1; }));
  // One failure for the unknown account and one for the wrong password; the final success adds
  // none.
  EXPECT_EQ(kit.recorder->count("login-failed"), 2);
}

TEST_F(ChatSession, AServerTheAnchorDoesNotVouchForIsRefusedAndNoPasswordIsLogged) {
  // Guards the text in case lines are logged from threads other than the test's.
  std::mutex mutex;
  std::string logged;
  const Log::Level before = Log::level();
  // Debug lines are switched on as well, so the password must be missing from those too.
  Log::setLevel(Log::Level::Debug);
  Log::setSink([&](Log::Level, const std::string& line) {
    std::lock_guard lock(mutex);
    logged += line + "\n";
  });
  const std::string account = newAccount();
  EaseMobOptions options = optionsFor("untrusting");
  options.trustAnchorFile = home_->path() + "/other-anchor.pem";
  // The system's roots do not know the test authority either.
  std::filesystem::copy_file("/etc/ssl/certs/ca-certificates.crt", options.trustAnchorFile);
  Kit kit;
  kit.easemob = std::make_unique<EaseMob>(options);
  EXPECT_EQ(login(kit, account, password(account)), EMErrorServerTlsRefused);
  EXPECT_FALSE(kit.manager().isConnected());

  // The log now covers a refused connection, a refused password and a good login. The wrong
  // password contains the right one, so one search at the end finds either.
  Kit& trusting = makeKit("trusting");
  EXPECT_EQ(login(trusting, account, "wrong-" + password(account)), EMErrorServerAuthenticationFailure);
  EXPECT_EQ(login(trusting, account, password(account)), 0);
  // Both kits go before the sink is removed, so what they log while shutting down is caught too.
  // The sink refers to locals of this test and must not outlive them, and the level is put back
  // because the log is shared.
  kit.easemob.reset();
  kits_.clear();
  Log::setSink(nullptr);
  Log::setLevel(before);
  EXPECT_EQ(logged.find(password(account)), std::string::npos) << logged;
}

TEST_F(ChatSession, KitsLoggingInAtTheSameTimeAllGetIn) {
  std::vector<Kit*> kits;
  // -1 means "no answer yet", since 0 already stands for success. The vector has its full size
  // before any callback is handed out, and each callback writes only its own slot.
  std::vector<int> codes(4, -1);
  for (int i = 0; i < 4; ++i) {
    const std::string account = newAccount();
    kits.push_back(&makeKit("device-" + std::to_string(i)));
    kits.back()->manager().asyncLoginWithUsername(account, password(account),
                                                  [&codes, i](const Json&, const EMErrorPtr& error) {
                                                    codes[i] = error ? error->errorCode() : 0;
                                                  });
  }
  // They take turns, so the ceiling allows for all four logins one after another.
  ASSERT_TRUE(waitFor([&] { return std::count(codes.begin(), codes.end(), -1) == 0; }, 60));
  EXPECT_EQ(codes, std::vector<int>(4, 0));
}

TEST_F(ChatSession, ASecondLoginOfTheAccountEndsTheFirst) {
  const std::string account = newAccount();
  Kit& first = onlineKit(account);
  Kit& second = makeKit("second-device");
  ASSERT_EQ(login(second, account, password(account)), 0);

  ASSERT_TRUE(waitFor([&] { return first.recorder->kicked == 1; }));
  EXPECT_FALSE(first.manager().isConnected());
  // The first does not come back to push the second out in turn.
  RunLoop::main().runFor(5);
  // Here a false result is the pass: for another 1.5 seconds neither is the second kit kicked nor
  // does the first return.
  EXPECT_FALSE(waitFor([&] { return second.recorder->kicked > 0 || first.manager().isConnected(); }, 1.5));
  EXPECT_TRUE(second.manager().isConnected());
  // Being kicked must not be taken for a lost connection, which would announce a reconnect.
  EXPECT_EQ(first.recorder->count("will-reconnect"), 0);
}

TEST_F(ChatSession, LogoffEndsTheSessionAndForgetsTheAccount) {
  const std::string account = newAccount();
  Kit& kit = onlineKit(account);
  bool done = false;
  kit.manager().asyncLogoffWithUnbindDeviceToken(true, [&](const Json&, const EMErrorPtr& error) {
    EXPECT_FALSE(error);
    done = true;
  });
  // The callback writes to a local, so the test must not return before it has run.
  ASSERT_TRUE(waitFor([&] { return done; }));
  EXPECT_TRUE(kit.manager().loginInfo().empty());
  EXPECT_FALSE(kit.manager().isConnected());
  EXPECT_TRUE(kit.manager().conversations().empty());
}

TEST_F(ChatSession, AutomaticLoginOfANewStartUsesTheStoredLogin) {
  const std::string account = newAccount();
  {
    Kit& kit = makeKit("phone");
    ASSERT_EQ(login(kit, account, password(account)), 0);
    kit.manager().setIsAutoLoginEnabled(true);
    ASSERT_TRUE(waitFor([&] { return kit.manager().isAutoLoginEnabled(); }));
    // Destroys the first kit as a program exit would. The inner block ends here, so the dangling
    // reference cannot be used afterwards.
    kits_.clear();
  }
  // The same device name as before. The setting must be there at once, before anything logs in.
  Kit& again = makeKit("phone");
  EXPECT_TRUE(again.manager().isAutoLoginEnabled());
  // Only the application start is reported; no password is passed this time, so the login must
  // come from what was stored.
  again.easemob->application(nullptr, Json::object());
  ASSERT_TRUE(waitFor([&] { return again.recorder->count("auto-login") == 1; }));
  EXPECT_EQ(again.manager().loginInfo().value("username", ""), account);
  EXPECT_TRUE(again.manager().isConnected());
}

}  // namespace chat_kit_test
