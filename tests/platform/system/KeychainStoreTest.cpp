/*
 * Runs KeychainStore against a real file in a scratch app home, with the key kept in memory by the
 * fixture. Reopening the same path under the same key stands for a restart, so a value that reads
 * back must have come from the file. Further tests damage the file, change or withhold the key,
 * and write from several threads through two store objects. The last part covers
 * DesktopKeychainKey, whose tests redirect environment variables for their scope so that it falls
 * back to a key file in the scratch home.
 */
#include "platform/system/KeychainStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/core/AppHome.h"
#include "platform/core/PrivateFile.h"
#include "platform/system/DesktopKeychainKey.h"
#include "platform/system/InMemoryKeychainKey.h"
#include "tests/platform/system/LogCapture.h"
#include "tests/support/ScratchAppHome.h"

namespace fs = std::filesystem;

namespace {

class KeychainStoreTest : public testing::Test {
 protected:
  std::string storePath() const { return home_.path() + "/Library/" + KeychainStore::kFileName; }
  // Builds a new store over the same path and key on every call, so a second call sees what the
  // first one wrote only through the file.
  KeychainStore openStore() { return KeychainStore(storePath(), key_); }

  // Reads in binary, so the result can be compared byte for byte. A missing file gives an empty
  // string, not an error.
  static std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static unsigned modeOf(const std::string& path) {
    // Zeroed first: if stat fails, the result is 0, which matches none of the modes expected here.
    // The mask drops the file type bits and keeps the permissions.
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
  }

  ScratchAppHome home_{"qm-keychain"};
  // Shared by the stores of one test. A store built with a different InMemoryKeychainKey cannot
  // open their file.
  std::shared_ptr<KeychainKeySource> key_ = std::make_shared<InMemoryKeychainKey>();
};

// A key source that has no key to give (no service, no writable key file).
class NoKey : public KeychainKeySource {
 public:
  std::optional<Bytes> storeKey() override { return std::nullopt; }
};

}  // namespace

TEST_F(KeychainStoreTest, PasswordReadsBackFromANewStoreAndTheFileShowsNothingInClear) {
  ASSERT_TRUE(openStore().setPassword("s3cret-Pässwort", "opac", "opacUserPswd"));

  KeychainStore restarted = openStore();  // as the next start would
  EXPECT_EQ(restarted.passwordFor("opac", "opacUserPswd"), "s3cret-Pässwort");
  EXPECT_EQ(restarted.passwordFor("opac", "otherAccount"), std::nullopt);
  EXPECT_EQ(restarted.passwordFor("other", "opacUserPswd"), std::nullopt);

  const std::string sealed = fileText(storePath());
  // Without this check a missing file would pass the searches below, since nothing can be found in
  // an empty text.
  ASSERT_FALSE(sealed.empty());
  EXPECT_EQ(sealed.find("s3cret"), std::string::npos);
  EXPECT_EQ(sealed.find("opacUserPswd"), std::string::npos);
  EXPECT_EQ(sealed.find("opac"), std::string::npos);
  EXPECT_EQ(modeOf(storePath()), 0600u);
}

TEST_F(KeychainStoreTest, ValuesAreKeptByteForByteEmptyOnesIncluded) {
  // The binary value needs its explicit length of 5: built from the bare literal, the string would
  // end at the zero byte and hold just "a". An empty password must come back as an empty string,
  // which differs from the nullopt of an absent item.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"empty", ""},
      {"blank", " "},
      {"chinese", "密码口令"},
      {"binary", std::string("a\0b\xff\n", 5)},
      {"long", std::string(100000, 'x')},
  };
  KeychainStore store = openStore();
  for (const auto& [account, value] : cases) ASSERT_TRUE(store.setPassword(value, "svc", account)) << account;
  KeychainStore restarted = openStore();
  for (const auto& [account, value] : cases) EXPECT_EQ(restarted.passwordFor("svc", account), value) << account;
}

TEST_F(KeychainStoreTest, ReplacingAndRemovingTouchOnlyTheirItem) {
  KeychainStore store = openStore();
  ASSERT_TRUE(store.setPassword("one", "mail", "u1.mail_passwd_key"));
  ASSERT_TRUE(store.setPassword("two", "mail", "u2.mail_passwd_key"));
  // Same service and account as the first call, so this replaces "one" and adds no second item.
  ASSERT_TRUE(store.setPassword("uno", "mail", "u1.mail_passwd_key"));
  EXPECT_EQ(store.passwordFor("mail", "u1.mail_passwd_key"), "uno");

  EXPECT_TRUE(store.removePassword("mail", "u1.mail_passwd_key"));
  EXPECT_FALSE(store.removePassword("mail", "u1.mail_passwd_key"));  // twice is harmless
  EXPECT_FALSE(store.removePassword("nobody", "nothing"));
  EXPECT_EQ(store.passwordFor("mail", "u1.mail_passwd_key"), std::nullopt);
  // Read through a new store, so the untouched item is checked in the file and not just in the
  // memory of the store that made the changes.
  EXPECT_EQ(openStore().passwordFor("mail", "u2.mail_passwd_key"), "two");
}

TEST_F(KeychainStoreTest, AFileThatDoesNotOpenReadsAsEmptyAndIsSetAsideOnTheNextChange) {
  struct Damage {
    const char* name;
    std::function<void(std::string&)> apply;
  };
  const std::vector<Damage> damages = {
      {"one bit flipped", [](std::string& s) { s[s.size() / 2] ^= 0x01; }},
      {"cut short", [](std::string& s) { s.resize(s.size() - 5); }},
      {"cut to nothing", [](std::string& s) { s.clear(); }},
      {"bytes added", [](std::string& s) { s += "x"; }},
      {"header changed", [](std::string& s) { s[3] = '9'; }},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    // Clears the copy set aside in the previous round, so the comparison below can only match the
    // file damaged in this one. Removing a file that is not there does no harm.
    fs::remove(storePath() + KeychainStore::kUnreadableSuffix);
    ASSERT_TRUE(openStore().setPassword("pw", "opac", "opacUserPswd"));
    std::string sealed = fileText(storePath());
    damage.apply(sealed);
    // Replaces the whole file while no store object is open on it; the store under test is opened
    // afterwards and meets the damage on its first read.
    ASSERT_TRUE(PrivateFile::writeAtomically(storePath(), sealed));

    // Starts after the damage and lives to the end of the round, so it sees the warning about the
    // unreadable file as well as anything logged by the write.
    LogCapture log;
    KeychainStore store = openStore();
    EXPECT_EQ(store.passwordFor("opac", "opacUserPswd"), std::nullopt);
    EXPECT_NE(log.joined().find("reads as empty"), std::string::npos) << log.joined();

    // The next change starts a fresh file and keeps the damaged one.
    ASSERT_TRUE(store.setPassword("new", "opac", "other"));
    // The copy must equal the damaged bytes exactly, the empty file of "cut to nothing" included.
    EXPECT_EQ(fileText(storePath() + KeychainStore::kUnreadableSuffix), sealed);
    EXPECT_EQ(openStore().passwordFor("opac", "other"), "new");
    EXPECT_EQ(openStore().passwordFor("opac", "opacUserPswd"), std::nullopt);
    EXPECT_EQ(log.joined().find("pw"), std::string::npos);
  }
}

TEST_F(KeychainStoreTest, AStoreUnderAnotherKeyReadsAsEmpty) {
  ASSERT_TRUE(openStore().setPassword("pw", "opac", "opacUserPswd"));
  // The new key source holds a key of its own, so the file is intact but does not open.
  KeychainStore otherKey(storePath(), std::make_shared<InMemoryKeychainKey>());
  EXPECT_EQ(otherKey.passwordFor("opac", "opacUserPswd"), std::nullopt);
}

TEST_F(KeychainStoreTest, WithoutAKeyNothingIsReadOrWrittenAndTheFileStays) {
  ASSERT_TRUE(openStore().setPassword("pw", "opac", "opacUserPswd"));
  const std::string before = fileText(storePath());
  LogCapture log;
  KeychainStore keyless(storePath(), std::make_shared<NoKey>());
  EXPECT_EQ(keyless.passwordFor("opac", "opacUserPswd"), std::nullopt);
  EXPECT_FALSE(keyless.setPassword("other", "opac", "opacUserPswd"));
  EXPECT_FALSE(keyless.removePassword("opac", "opacUserPswd"));
  // A missing key must not be treated like a damaged file: the refused changes leave the bytes as
  // they were, and the right key still opens them below.
  EXPECT_EQ(fileText(storePath()), before);
  EXPECT_EQ(openStore().passwordFor("opac", "opacUserPswd"), "pw");
}

TEST_F(KeychainStoreTest, ChangesFromManyThreadsAndStoresAreAllKept) {
  // Two objects on one path: a change made through one must not overwrite what the other has saved
  // since. Odd thread numbers use the first store, even ones the second.
  KeychainStore first = openStore();
  KeychainStore second = openStore();
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t) {
    // Takes t by value because the loop goes on changing it while the thread runs. The stores are
    // taken by reference, which holds because the threads are joined before the stores go out of
    // scope.
    writers.emplace_back([&, t] {
      KeychainStore& store = t % 2 ? first : second;
      for (int i = 0; i < 10; ++i) {
        const std::string name = std::to_string(t) + "-" + std::to_string(i);
        EXPECT_TRUE(store.setPassword("v" + name, "svc", name));
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  // Opened after the joins, so it must find all 4 × 10 = 40 items, for example "3-7" with the
  // value "v3-7".
  KeychainStore restarted = openStore();
  for (int t = 0; t < 4; ++t) {
    for (int i = 0; i < 10; ++i) {
      const std::string name = std::to_string(t) + "-" + std::to_string(i);
      EXPECT_EQ(restarted.passwordFor("svc", name), "v" + name);
    }
  }
}

TEST_F(KeychainStoreTest, TheSharedStoreLivesInTheAppHomesLibrary) {
  KeychainStore::resetShared(key_);
  EXPECT_EQ(KeychainStore::shared().filePath(), storePath());
  ASSERT_TRUE(KeychainStore::shared().setPassword("pw", "opac", "opacUserPswd"));
  // Resets once more before reading, so that the value has to come from the file.
  KeychainStore::resetShared(key_);
  EXPECT_EQ(KeychainStore::shared().passwordFor("opac", "opacUserPswd"), "pw");
  EXPECT_EQ(openStore().passwordFor("opac", "opacUserPswd"), "pw");
}

// --- The desktop's key ------------------------------------------------------------

namespace {

// Sets (or, with nullptr, unsets) an environment variable for one scope.
class EnvironmentOverride {
 public:
  EnvironmentOverride(const char* name, const char* value) : name_(name) {
    // Copies the old value, since the text getenv points to may change with the setenv that
    // follows.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~EnvironmentOverride() {
    // A variable that was unset before is unset again, not left as an empty string, which programs
    // may treat differently.
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Holds the pointer alone, so the name must outlive the object; the callers pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

// No test reaches a real secret service: the session bus is either unset or
// points at a socket that does not exist, as on a machine without a desktop.
TEST_F(KeychainStoreTest, WithoutASecretServiceTheDesktopKeyFallsBackQuietlyToAPrivateKeyFile) {
  const std::string missingBus = "unix:path=" + home_.path() + "/no-such-bus";
  // The cast gives both list elements the type const char*, which the braced list needs.
  // missingBus is a named string so that its pointer stays valid for the whole loop.
  for (const char* bus : {static_cast<const char*>(nullptr), missingBus.c_str()}) {
    SCOPED_TRACE(bus ? bus : "no session bus");
    EnvironmentOverride address("DBUS_SESSION_BUS_ADDRESS", bus);
    // D-Bus clients may look for a bus socket in this folder when no address is set, so it points
    // at the scratch home, too.
    EnvironmentOverride runtime("XDG_RUNTIME_DIR", home_.path().c_str());
    const std::string folder = home_.path() + "/config/" + AppHome::kFolderName;
    // Makes the second round create its own key. The store file of the first round stays behind
    // under the deleted key, so the write further down also has to get past a file it cannot open.
    fs::remove_all(home_.path() + "/config");

    LogCapture log;
    DesktopKeychainKey key(folder);
    const std::optional<Bytes> first = key.storeKey();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->size(), 32u);
    EXPECT_EQ(modeOf(key.keyFilePath()), 0600u);
    EXPECT_EQ(modeOf(folder), 0700u);
    // A second object on the same folder must return the stored key; making a new one would leave
    // existing stores unreadable.
    EXPECT_EQ(DesktopKeychainKey(folder).storeKey(), first);  // the next start
    EXPECT_TRUE(log.lines().empty()) << log.joined();

    // A store under the file's key reads back after a restart.
    ASSERT_TRUE(KeychainStore(storePath(), std::make_shared<DesktopKeychainKey>(folder))
                    .setPassword("pw", "opac", "opacUserPswd"));
    KeychainStore restarted(storePath(), std::make_shared<DesktopKeychainKey>(folder));
    EXPECT_EQ(restarted.passwordFor("opac", "opacUserPswd"), "pw");
  }
}

TEST_F(KeychainStoreTest, ADesktopKeyFileThatHoldsNoKeyIsReplaced) {
  EnvironmentOverride address("DBUS_SESSION_BUS_ADDRESS", nullptr);
  EnvironmentOverride runtime("XDG_RUNTIME_DIR", nullptr);
  const std::string folder = home_.path() + "/config";
  DesktopKeychainKey key(folder);
  fs::create_directories(folder);
  // Five bytes where a key has 32, so the content cannot be taken as a key.
  ASSERT_TRUE(PrivateFile::writeAtomically(key.keyFilePath(), "short"));
  const std::optional<Bytes> made = key.storeKey();
  ASSERT_TRUE(made.has_value());
  EXPECT_EQ(made->size(), 32u);
  // The replacement must have been saved as well as returned, or the next start would get a
  // different key.
  EXPECT_EQ(DesktopKeychainKey(folder).storeKey(), made);
}

TEST(DesktopKeychainKeyTest, TheKeyFileFollowsTheXdgConfigFolder) {
  {
    EnvironmentOverride config("XDG_CONFIG_HOME", "/tmp/qm-config");
    EXPECT_EQ(DesktopKeychainKey::defaultConfigFolder(), "/tmp/qm-config/learning-client");
  }
  // With XDG_CONFIG_HOME unset, the folder is derived from HOME plus "/.config".
  EnvironmentOverride config("XDG_CONFIG_HOME", nullptr);
  EnvironmentOverride home("HOME", "/home/reader");
  EXPECT_EQ(DesktopKeychainKey::defaultConfigFolder(), "/home/reader/.config/learning-client");
}
