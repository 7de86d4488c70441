/*
 * Checks the path helper that keeps names and relative paths inside a given root folder. The
 * fixture builds a small tree with a folder next to the root and two symbolic links, one leading
 * out and one staying inside. Single names, resolved paths and removals are then tried with input
 * that stays inside and input that climbs or links out.
 */
#include "platform/core/SafePath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class SafePathTest : public testing::Test {
 protected:
  void SetUp() override {
    base_ = fs::path(testing::TempDir()) / ("safepath-" + std::to_string(::getpid()));
    fs::remove_all(base_);
    root_ = base_ / "root";
    fs::create_directories(root_ / "books" / "12345");
    fs::create_directories(base_ / "outside");
    std::ofstream(base_ / "outside" / "keep.txt") << "keep";
    std::ofstream(root_ / "books" / "12345" / "page.pdg") << "p";
    // This link looks like an entry of the root but leads outside, so checking the text of a path
    // would not be enough; the second link stays within the root and must remain usable.
    fs::create_symlink(base_ / "outside", root_ / "escape");
    fs::create_symlink(root_ / "books", root_ / "shortcut");
  }
  void TearDown() override { fs::remove_all(base_); }

  std::string root() const { return root_.string(); }

  fs::path base_, root_;
};

}  // namespace

TEST(SafePath, ComponentRefusesNamesThatLeaveAFolder) {
  // The last name holds a zero byte and needs its explicit length, because a plain literal would
  // end after "a".
  for (std::string_view bad : {std::string_view(""), std::string_view("."), std::string_view(".."),
                               std::string_view("../x"), std::string_view("a/b"),
                               std::string_view("/abs"), std::string_view("a\\b"),
                               std::string_view("a\0b", 3)}) {
    EXPECT_FALSE(SafePath::component(bad)) << bad;
  }
  // Dots alone are not refused: "..." and "..a" are ordinary names, unlike the exact "." and "..".
  for (std::string_view good : {"12345", "abc_1.pdz", "...", "..a", "中文.txt", " x "}) {
    EXPECT_EQ(SafePath::component(good), std::string(good));
  }
}

TEST_F(SafePathTest, ResolvesOnlyInsideTheRoot) {
  EXPECT_EQ(SafePath::underRoot(root(), "books/12345/page.pdg"), root() + "/books/12345/page.pdg");
  // A leading slash is taken as relative to the root, and doubled slashes and "." parts are folded
  // away.
  EXPECT_EQ(SafePath::underRoot(root(), "/books//./new.pdz"), root() + "/books/new.pdz");
  EXPECT_EQ(SafePath::underRoot(root(), "not/yet/made"), root() + "/not/yet/made");
  EXPECT_EQ(SafePath::underRoot(root(), ""), root());
  // The answer keeps the link's own name, although the check follows it to its target.
  EXPECT_EQ(SafePath::underRoot(root(), "shortcut/12345"), root() + "/shortcut/12345");
  // "escape/new" does not exist, unlike "not/yet/made" it lies below a link that leads out, so the
  // existing part of a path has to be resolved.
  for (std::string_view bad : {"..", "../outside/keep.txt", "books/../../outside", "a\\..\\b",
                               "escape", "escape/keep.txt", "escape/new"}) {
    EXPECT_FALSE(SafePath::underRoot(root(), bad)) << bad;
  }
  // The root itself must exist, even for a harmless relative path.
  EXPECT_FALSE(SafePath::underRoot((base_ / "missing").string(), "x"));
}

TEST_F(SafePathTest, RemovesNothingOutsideTheRoot) {
  // Empty text and "." mean the root itself. underRoot accepts the empty path, but removal refuses
  // both, and a missing entry also answers false.
  for (std::string_view bad : {"..", "../..", "escape", "escape/keep.txt", "", ".", "missing"}) {
    EXPECT_FALSE(SafePath::removeUnderRoot(root(), bad)) << bad;
  }
  EXPECT_TRUE(fs::exists(base_ / "outside" / "keep.txt"));
  EXPECT_TRUE(fs::exists(root_));
  // The folder goes together with the page in it, while its parent stays.
  EXPECT_TRUE(SafePath::removeUnderRoot(root(), "books/12345"));
  EXPECT_FALSE(fs::exists(root_ / "books" / "12345"));
  EXPECT_TRUE(fs::exists(root_ / "books"));
}
