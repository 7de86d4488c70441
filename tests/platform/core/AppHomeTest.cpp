/*
 * Exercises the app's home folder, the backup mark and the resource bundles against real files in
 * the test temp folder. Tests that need files take a path of their own from freshFolder, fill it
 * and remove it as their last step. The home path and the main bundle path outlive a single call,
 * so a check can depend on what an earlier line set. Environment variables are changed through
 * ScopedEnv, which puts them back even when an ASSERT leaves the test early.
 */
#include "platform/core/AppHome.h"
#include "platform/core/BackupExclusion.h"
#include "platform/core/NSBundle.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Returns a path where nothing exists: leftovers of an earlier run are deleted, and the process id
// keeps runs side by side apart. The folder is not created here, so a test can check that the code
// under test creates it; the others call create_directories themselves.
std::string freshFolder(const std::string& name) {
  const fs::path p = fs::path(testing::TempDir()) / (name + "-" + std::to_string(::getpid()));
  fs::remove_all(p);
  return p.string();
}

// Gives the permission bits alone, without the file type. A path that cannot be read gives 0,
// which fails a comparison with 0700 just as a wrong mode does.
unsigned modeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  // A null value unsets the variable for the scope. Only the pointer to the name is kept, so the
  // name must outlive the object; the callers pass literals.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string before setenv runs, since the text getenv points to
    // may change with the next setenv.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  // Empty when the variable was not set at all, which differs from set to an empty text: the
  // destructor then unsets it.
  std::optional<std::string> old_;
};

}  // namespace

// Walks up the order of precedence from its lowest step: HOME, XDG_DATA_HOME, QM_HOME, then the
// option. Each step leaves the lower ones set, so the result shows which one wins.
TEST(AppHome, ChoosesOptionThenEnvironmentThenXdg) {
  ScopedEnv home("HOME", "/home/u");
  {
    // Both variables are cleared because the environment the tests run in may hold them. The inner
    // scope ends before the next value is set, so the two settings do not overlap.
    ScopedEnv qm("QM_HOME", nullptr);
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(AppHome::chooseFolder(std::nullopt), "/home/u/.local/share/learning-client");
  }
  ScopedEnv xdg("XDG_DATA_HOME", "/data");
  {
    ScopedEnv qm("QM_HOME", nullptr);
    EXPECT_EQ(AppHome::chooseFolder(std::nullopt), "/data/learning-client");
  }
  // QM_HOME names the folder itself and is taken as it stands, while the XDG folder is a parent to
  // which the client's own folder name is added.
  ScopedEnv qm("QM_HOME", "/from/env");
  EXPECT_EQ(AppHome::chooseFolder(std::nullopt), "/from/env");
  EXPECT_EQ(AppHome::chooseFolder(std::string("/from/option")), "/from/option");

  const char* argv1[] = {"client", "--home", "/a", nullptr};
  EXPECT_EQ(AppHome::folderFromArguments(3, argv1), "/a");
  const char* argv2[] = {"client", "-v", "--home=/b", nullptr};
  EXPECT_EQ(AppHome::folderFromArguments(3, argv2), "/b");
  // The option stands last with no value after it, so no folder is found and the choice falls to
  // the environment.
  const char* argv3[] = {"client", "--home", nullptr};
  EXPECT_EQ(AppHome::folderFromArguments(2, argv3), std::nullopt);
}

TEST(AppHome, CreatesAPrivateLayout) {
  const std::string folder = freshFolder("apphome");
  const char* argv[] = {"client", "--home", folder.c_str(), nullptr};
  ASSERT_TRUE(AppHome::setUp(3, argv));
  EXPECT_EQ(AppHome::path(), folder);
  EXPECT_EQ(AppHome::documentsPath(), folder + "/Documents");
  EXPECT_EQ(AppHome::libraryPath(), folder + "/Library");
  EXPECT_EQ(AppHome::cachesPath(), folder + "/Library/Caches");
  EXPECT_EQ(AppHome::preferencesPath(), folder + "/Library/Preferences");
  EXPECT_EQ(AppHome::tmpPath(), folder + "/tmp");
  // Library is checked along with Caches and Preferences beneath it, because a parent created on
  // the way must be private too.
  for (const std::string& p : {folder, AppHome::documentsPath(), AppHome::libraryPath(),
                               AppHome::cachesPath(), AppHome::preferencesPath(), AppHome::tmpPath()}) {
    EXPECT_TRUE(fs::is_directory(p)) << p;
    EXPECT_EQ(modeOf(p), 0700u) << p;
  }
  // A file where a folder belongs makes the set-up fail.
  const std::string broken = freshFolder("apphome-broken");
  fs::create_directories(broken);
  // The unnamed stream is destroyed at the end of the statement, so the file is written and closed
  // before the next line looks at it.
  std::ofstream(broken + "/Documents") << "x";
  EXPECT_FALSE(AppHome::use(broken));
  EXPECT_EQ(AppHome::path(), folder);  // unchanged
  fs::remove_all(broken);
  fs::remove_all(folder);
}

TEST(BackupExclusion, MarksFilesOrSucceedsQuietly) {
  const std::string folder = freshFolder("backup");
  fs::create_directories(folder);
  const std::string file = folder + "/fvlibrary.sqlite3";
  std::ofstream(file) << "db";
  // Marking an existing file succeeds even where the file system cannot keep the mark, so the
  // read-back checks run only when the mark is seen. Only a path that does not exist gives false,
  // as the last check shows.
  EXPECT_TRUE(BackupExclusion::setExcluded(file));
  // Where the file system keeps user attributes the mark can be read back.
  if (BackupExclusion::isExcluded(file)) {
    EXPECT_TRUE(BackupExclusion::setExcluded(file, false));
    EXPECT_FALSE(BackupExclusion::isExcluded(file));
  }
  EXPECT_TRUE(BackupExclusion::setExcluded(folder));
  EXPECT_FALSE(BackupExclusion::setExcluded(folder + "/missing"));
  fs::remove_all(folder);
}

TEST(NSBundle, FindsResourcesAndSubBundles) {
  const std::string folder = freshFolder("bundle");
  fs::create_directories(folder + "/Folivant.bundle/images");
  fs::create_directories(folder + "/templates");
  std::ofstream(folder + "/CustomizedConfig.plist") << "<plist><dict/></plist>";
  std::ofstream(folder + "/templates/card.html") << "<html/>";
  std::ofstream(folder + "/Folivant.bundle/images/back.png") << "png";
  // Holds just a name and a short version, so the later checks can tell a fallback and an absent
  // key from a value that was read.
  std::ofstream(folder + "/Info.plist")
      << "<plist><dict><key>CFBundleName</key><string>Test</string>"
         "<key>CFBundleShortVersionString</key><string>2.1</string></dict></plist>";

  const NSBundle bundle(folder);
  EXPECT_EQ(bundle.pathForResource("CustomizedConfig", "plist"), folder + "/CustomizedConfig.plist");
  EXPECT_EQ(bundle.pathForResource("CustomizedConfig.plist", ""), folder + "/CustomizedConfig.plist");
  // The extension may be given with its dot or without: ".html" here and "plist" above both find
  // their files.
  EXPECT_EQ(bundle.pathForResource("card", ".html", "templates"), folder + "/templates/card.html");
  EXPECT_EQ(bundle.pathForResource("missing", "png"), "");
  EXPECT_EQ(bundle.pathForResource("../bundle/Info", "plist"), "");
  EXPECT_EQ(bundle.pathForResource("", "plist"), "");

  const auto folivant = bundle.bundleNamed("Folivant.bundle");
  ASSERT_TRUE(folivant);
  EXPECT_EQ(folivant->pathForResource("back", "png", "images"), folder + "/Folivant.bundle/images/back.png");
  EXPECT_TRUE(bundle.bundleNamed("Folivant"));
  EXPECT_FALSE(bundle.bundleNamed("Missing.bundle"));
  // A sub-bundle without an Info.plist is still a bundle; its dictionary is just empty.
  EXPECT_TRUE(folivant->infoDictionary().empty());

  EXPECT_EQ(bundle.displayName(), "Test");  // falls back to CFBundleName
  EXPECT_EQ(bundle.shortVersion(), "2.1");
  // An absent key gives an empty text through the named getter, but a JSON null through
  // objectForInfoDictionaryKey.
  EXPECT_EQ(bundle.buildVersion(), "");
  EXPECT_EQ(bundle.objectForInfoDictionaryKey("CFBundleShortVersionString"), "2.1");
  EXPECT_TRUE(bundle.objectForInfoDictionaryKey("nothing").is_null());
  fs::remove_all(folder);
}

TEST(NSBundle, MainBundleReadsTheShippedInfo) {
  NSBundle::setMainBundlePath("");  // QM_RESOURCES, set by the test runner
  const NSBundle main = NSBundle::mainBundle();
  ASSERT_FALSE(main.pathForResource("Info", "plist").empty()) << main.bundlePath();
  EXPECT_FALSE(main.displayName().empty());
  EXPECT_FALSE(main.shortVersion().empty());
  EXPECT_FALSE(main.buildVersion().empty());
  EXPECT_FALSE(main.bundleIdentifier().empty());

  const std::string folder = freshFolder("bundle-main");
  fs::create_directories(folder);
  NSBundle::setMainBundlePath(folder);
  EXPECT_EQ(NSBundle::mainBundle().bundlePath(), folder);
  // Drops the override before its folder is deleted, so later tests do not look for resources
  // there.
  NSBundle::setMainBundlePath("");
  fs::remove_all(folder);
}

// The first key is in both files and the zh-Hans one wins; "only.root" is found only in the root
// file. A key found nowhere gives the fallback, or the key itself when the fallback is empty.
TEST(NSBundle, LocalizedStringsPreferTheDeviceLanguage) {
  const std::string folder = freshFolder("bundle-strings");
  fs::create_directories(folder + "/zh-Hans.lproj");
  std::ofstream(folder + "/zh-Hans.lproj/Localizable.strings")
      << "/* relative times */\n\"NSDateCategory.text1\" = \"刚刚\";\n"
         "// minutes\n\"NSDateCategory.text2\" = \"%.f分钟前\";\n";
  std::ofstream(folder + "/Localizable.strings")
      << "\"NSDateCategory.text1\" = \"just now\";\n\"only.root\" = \"root \\\"q\\\"\\n\\U4E2D\";\n";
  const NSBundle bundle(folder);
  EXPECT_EQ(bundle.localizedStringForKey("NSDateCategory.text1"), "刚刚");
  EXPECT_EQ(bundle.localizedStringForKey("NSDateCategory.text2"), "%.f分钟前");
  // The file holds backslash escapes as text: \" becomes a quote, \n a line break and \U4E2D the
  // character 中.
  EXPECT_EQ(bundle.localizedStringForKey("only.root"), "root \"q\"\n中");
  EXPECT_EQ(bundle.localizedStringForKey("missing", "fallback"), "fallback");
  EXPECT_EQ(bundle.localizedStringForKey("missing"), "missing");
  EXPECT_EQ(bundle.localizedStringForKey("NSDateCategory.text1", "", "Other"), "NSDateCategory.text1");
  fs::remove_all(folder);
}
