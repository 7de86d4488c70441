/*
 * Checks the preference store against real files in a temporary home: values are written, the
 * state in memory is dropped by a reset or a reload, and the getters must then find the values
 * again. SetUp empties the home before pointing AppHome at it and resets the shared store last, so
 * a test starts with nothing stored. Two tests use the shared store, the others build a store on a
 * file of their own under the same home. Besides round trips they cover type conversion, a file
 * that does not parse, concurrent writers and leftover temporaries.
 */
#include "platform/core/NSUserDefaults.h"

#include "platform/core/AppHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

class NSUserDefaultsTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's folder.
    // Tests in one process share the name, hence the removal that follows.
    home_ = (fs::path(testing::TempDir()) / ("defaults-" + std::to_string(::getpid()))).string();
    fs::remove_all(home_);
    // A fatal failure in SetUp skips the test body, so a test does not go on to write into some
    // other home.
    ASSERT_TRUE(AppHome::use(home_));
    // The shared object outlives a test and would otherwise still hold the previous test's values
    // in memory.
    NSUserDefaults::resetStandardUserDefaults();
  }
  void TearDown() override { fs::remove_all(home_); }

  std::string home_;
};

}  // namespace

TEST_F(NSUserDefaultsTest, ValuesSurviveARestartOfTheProcessObject) {
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  defaults.setString("www.example.org", "currentUserBookDomain");
  defaults.setBool(true, "appIsFirstLaunch");
  // This needs more than 32 bits, so a store that narrowed integers would fail the comparison
  // after the restart.
  defaults.setInteger(1426089600000, "lastRefresh");
  defaults.setDouble(0.75, "screenbrightness");
  defaults.setObject(Json{{"uid", "u1"}, {"name", "张三"}}, "user");
  defaults.setObject(Json::array({"a", "b"}), "history");
  // A zero byte and 0xFF, which is not valid UTF-8, show that bytes survive although they could
  // not be kept as plain text.
  defaults.setData({0x00, 0xFF, 0x10}, "deviceToken");
  defaults.registerDefaults(Json{{"skincolor", 3}});
  EXPECT_EQ(defaults.integerForKey("skincolor"), 3);

  NSUserDefaults::resetStandardUserDefaults();  // as a new process would

  // The reference taken before the reset is still in use, so a reset has to clear the shared
  // object in place, not replace it.
  EXPECT_EQ(defaults.stringForKey("currentUserBookDomain"), "www.example.org");
  EXPECT_TRUE(defaults.boolForKey("appIsFirstLaunch"));
  EXPECT_EQ(defaults.integerForKey("lastRefresh"), 1426089600000);
  EXPECT_DOUBLE_EQ(defaults.doubleForKey("screenbrightness"), 0.75);
  EXPECT_EQ(defaults.dictionaryForKey("user"), (Json{{"uid", "u1"}, {"name", "张三"}}));
  EXPECT_EQ(defaults.arrayForKey("history"), Json::array({"a", "b"}));
  EXPECT_EQ(defaults.dataForKey("deviceToken"), (std::vector<uint8_t>{0x00, 0xFF, 0x10}));
  EXPECT_EQ(defaults.integerForKey("skincolor"), 0);  // registrations are not stored

  struct stat st {};
  ASSERT_EQ(::stat(defaults.filePath().c_str(), &st), 0);
  // The mask leaves the permission bits: 0600 lets the owner alone read and write the preferences.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(defaults.filePath(), AppHome::preferencesPath() + "/" + NSUserDefaults::kStandardFileName);
}

TEST_F(NSUserDefaultsTest, RemovalAndNullAreStoredToo) {
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  defaults.setString("x", "a");
  defaults.setString("y", "b");
  defaults.removeObjectForKey("a");
  // Setting a null value counts as removal: after the restart "b" reads like the removed "a".
  defaults.setObject(Json(), "b");
  EXPECT_TRUE(defaults.synchronize());
  NSUserDefaults::resetStandardUserDefaults();
  // Absence shows in two ways: objectForKey answers a null Json, the typed getters for text, lists
  // and dictionaries answer nullopt.
  EXPECT_TRUE(defaults.objectForKey("a").is_null());
  EXPECT_TRUE(defaults.objectForKey("b").is_null());
  EXPECT_EQ(defaults.stringForKey("a"), std::nullopt);
}

TEST_F(NSUserDefaultsTest, TypedGettersConvertLikeThePlatform) {
  NSUserDefaults defaults(home_ + "/other.json");
  defaults.setObject(Json(12), "n");
  defaults.setObject(Json(2.5), "r");
  defaults.setObject(Json("42abc"), "s");
  defaults.setObject(Json("YES"), "yes");
  defaults.setObject(Json::array({1}), "list");
  EXPECT_EQ(defaults.stringForKey("n"), "12");
  EXPECT_EQ(defaults.stringForKey("r"), "2.5");
  EXPECT_EQ(defaults.stringForKey("list"), std::nullopt);
  // Reals are cut towards zero, 2.5 to 2, and text gives its leading digits, "42abc" to 42.
  EXPECT_EQ(defaults.integerForKey("r"), 2);
  EXPECT_EQ(defaults.integerForKey("s"), 42);
  // The shared value rules: reals and unsigned numbers beyond 64 bits saturate.
  defaults.setObject(Json(1e20), "huge");
  defaults.setObject(Json(UINT64_MAX), "unsigned");
  // INT64_MAX is about 9.22e18. Both 1e20 and UINT64_MAX, about 1.84e19, lie above it; a plain
  // cast of the latter would typically give -1.
  EXPECT_EQ(defaults.integerForKey("huge"), INT64_MAX);
  EXPECT_EQ(defaults.integerForKey("unsigned"), INT64_MAX);
  // The text "YES" and the non-zero number 12 both count as true, and a missing key is false.
  EXPECT_TRUE(defaults.boolForKey("yes"));
  EXPECT_TRUE(defaults.boolForKey("n"));
  EXPECT_FALSE(defaults.boolForKey("missing"));
  // Containers and data are not converted from other kinds: a mismatch gives nullopt, unlike the
  // number getters above.
  EXPECT_EQ(defaults.dictionaryForKey("list"), std::nullopt);
  EXPECT_EQ(defaults.arrayForKey("n"), std::nullopt);
  EXPECT_EQ(defaults.dataForKey("s"), std::nullopt);
  // Registered values are a fallback: 99 stays hidden behind the stored 12, while "fresh" has no
  // stored value and shows through, also in the merged dictionary.
  defaults.registerDefaults(Json{{"n", 99}, {"fresh", "d"}});
  EXPECT_EQ(defaults.integerForKey("n"), 12);  // a stored value wins
  EXPECT_EQ(defaults.stringForKey("fresh"), "d");
  EXPECT_EQ(defaults.dictionaryRepresentation()["fresh"], "d");
}

TEST_F(NSUserDefaultsTest, AnUnreadableFileIsKeptAside) {
  const std::string path = home_ + "/broken.json";
  std::ofstream(path) << "{not json";
  // Opening a file that does not parse must not fail: the store starts empty and the old content
  // remains under the added suffix.
  NSUserDefaults defaults(path);
  EXPECT_TRUE(defaults.objectForKey("a").is_null());
  EXPECT_TRUE(fs::exists(path + ".unreadable"));
  defaults.setString("v", "a");
  // Rereading from disk proves that the original path can be written again after the bad file was
  // set aside.
  defaults.reload();
  EXPECT_EQ(defaults.stringForKey("a"), "v");
}

TEST_F(NSUserDefaultsTest, ChangesFromSeveralThreadsAreAllKept) {
  NSUserDefaults defaults(home_ + "/threads.json");
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 25; ++i) {
        // The thread and loop numbers make 4 x 25 = 100 distinct keys, so a change lost between
        // two writers shows up as a smaller count.
        defaults.setInteger(i, "k" + std::to_string(t) + "." + std::to_string(i));
        (void)defaults.integerForKey("k0.0");
      }
    });
  }
  // All writers must have ended before the reload, or the count could be taken too early.
  for (auto& th : threads) th.join();
  defaults.reload();
  EXPECT_EQ(defaults.dictionaryRepresentation().size(), 100u);
}

TEST_F(NSUserDefaultsTest, TemporariesLeftByACrashAreRemovedAtTheNextStart) {
  const std::string path = home_ + "/crashed.json";
  { NSUserDefaults(path).setString("v", "a"); }
  // What a process killed between writing and renaming leaves behind.
  const std::string stray = path + ".tmp.Ab12Cd";
  const std::string otherFile = home_ + "/other.json.tmp.Ab12Cd";
  const std::string notOurs = path + ".tmp.keep";
  for (const auto& name : {stray, otherFile, notOurs}) {
    std::ofstream(name) << "{\"half\":";
    // Backdating by an hour puts these three before the start of the process; age and name
    // together decide what is removed.
    fs::last_write_time(name, fs::file_time_type::clock::now() - std::chrono::hours(1));
  }
  const std::string fresh = path + ".tmp.Zz99Yy";  // another writer's, of this process's time
  std::ofstream(fresh) << "{}";

  // The clean-up belongs to opening the store: afterwards the old matching temporary is gone and
  // the stored value still reads.
  NSUserDefaults restarted(path);
  EXPECT_EQ(restarted.stringForKey("a"), "v");
  EXPECT_FALSE(fs::exists(stray));
  EXPECT_TRUE(fs::exists(otherFile)) << "another file's temporaries are its own owner's";
  EXPECT_TRUE(fs::exists(notOurs)) << "not the pattern";
  EXPECT_TRUE(fs::exists(fresh)) << "younger than the process";
}
