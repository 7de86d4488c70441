/*
 * Builds a small folder tree and checks how DocumentRoot turns a request target into a file path,
 * or into nothing when no file may be served. The tree has a page, a folder with its own page, a
 * name with a blank, and a neighbour folder that a symbolic link points to.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/net/DocumentRoot.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

class DocumentRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root + "/css");
    fs::create_directories(base + "/Library");
    test_files::writeFile(root + "/index.html", "page");
    test_files::writeFile(root + "/css/index.html", "inner");
    test_files::writeFile(root + "/a b.txt", "blank");
    test_files::writeFile(base + "/Library/x", "secret");
    // The link's path lies below the root while its target lies outside, so comparing path text
    // alone would let "/out/x" through.
    fs::create_directory_symlink(base + "/Library", root + "/out");
  }
  void TearDown() override { fs::remove_all(base); }

  std::optional<std::string> file(const char* target) { return DocumentRoot::fileForTarget(root, target); }

  std::string base = ::testing::TempDir() + "docroot-" + std::to_string(::getpid());
  std::string root = base + "/WiFiTransfer";
};

TEST_F(DocumentRootTest, PathsMapBelowTheRootAndNothingLeavesIt) {
  EXPECT_EQ(file("/"), root + "/index.html");
  EXPECT_EQ(file("/?fvid=1"), root + "/index.html");
  EXPECT_EQ(file("/index.html#top"), root + "/index.html");
  EXPECT_EQ(file("/css/"), root + "/css/index.html");
  EXPECT_EQ(file("/a%20b.txt"), root + "/a b.txt");
  // Some entries fail for less plain reasons: "/css" is a folder without its closing slash, "%00"
  // would put a NUL into the path, and "/%252e%252e/x" is decoded once to "%2e%2e", a name that
  // does not exist. The last two targets do not begin with a slash.
  for (const char* target : {"/../Library/x", "/%2e%2e/Library/x", "/a%2f..%2f..%2fLibrary%2fx", "/css%2Findex.html",
                             "/css%5cindex.html", "/out/x", "/css", "/missing.html", "/a%00b", "/%252e%252e/x",
                             "", "index.html"}) {
    EXPECT_EQ(file(target), std::nullopt) << target;
  }
}

}  // namespace
