/*
 * Exercises the file manager and the file handle on real files in a temporary folder. Each test
 * builds its own tree below base_ with write(), acts through the shared manager, and checks the
 * disk with std::filesystem or readAll() rather than with the code under test alone. SetUp and
 * TearDown clear that folder, and TearDown also resets the manager's space source, since the
 * manager outlives each test.
 */
#include "platform/core/NSFileHandle.h"
#include "platform/core/NSFileManager.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty text, so comparing with non-empty content also
// proves that the file exists.
std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Permission bits do not stop root: while it lives, the thread runs without the
// capabilities that override them (nothing changes for other users).
class ScopedPermissionChecks {
 public:
  ScopedPermissionChecks() {
    // If the capabilities cannot be read, active_ stays false and the thread is left as it was.
    if (::syscall(SYS_capget, &header_, saved_) != 0) return;
    // Version 3 of the interface spreads the capability bits over two 32-bit words, so the call
    // needs an array of two.
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    // Both capability numbers are below 32 (1 and 2, so the mask is 6), hence only the first word
    // changes. Only the effective set is reduced: the bits stay in the permitted set, which is
    // what lets the destructor raise them again.
    reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    active_ = ::syscall(SYS_capset, &header_, reduced) == 0;
  }
  ~ScopedPermissionChecks() {
    // Restoring depends on active_, because after a failed read saved_ is still all zeros and
    // writing it back would drop every capability.
    if (active_) ::syscall(SYS_capset, &header_, saved_);
  }

 private:
  // Process id 0 means the calling thread, so other threads keep their capabilities.
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool active_ = false;
};

class FileManagerTest : public testing::Test {
 protected:
  // The process id in the name keeps test programs that run at the same time apart. A folder left
  // by an earlier run with the same id is removed first, so each test starts empty.
  void SetUp() override {
    base_ = fs::path(testing::TempDir()) / ("filemanager-" + std::to_string(::getpid()));
    fs::remove_all(base_);
    fs::create_directories(base_);
  }
  void TearDown() override {
    // The manager is one object for the whole process, so a source set by one test would otherwise
    // answer in the next.
    fm_.setSpaceSource(nullptr);
    std::error_code ec;
    // The "locked" folder must get its permissions back before remove_all can look inside. Most
    // tests have no such folder, and the error code swallows that case.
    fs::permissions(base_ / "tree" / "locked", fs::perms::owner_all, ec);
    fs::remove_all(base_);
  }

  std::string path(const std::string& relative) const { return (base_ / relative).string(); }
  // Missing parent folders are created on the way, so "src/x/1.pdg" also makes src and src/x. The
  // temporary stream closes at the end of the statement, so the content can be read as soon as
  // this returns.
  void write(const std::string& relative, const std::string& content) const {
    fs::create_directories((base_ / relative).parent_path());
    std::ofstream(base_ / relative, std::ios::binary) << content;
  }

  NSFileManager& fm_ = NSFileManager::defaultManager();
  fs::path base_;
};

using Type = NSFileManager::ItemType;

TEST_F(FileManagerTest, CopyAndMoveNeverReplaceAnExistingTarget) {
  write("a.txt", "new");
  write("b.txt", "kept");
  EXPECT_FALSE(fm_.copyItemAtPath(path("a.txt"), path("b.txt")));
  EXPECT_FALSE(fm_.moveItemAtPath(path("a.txt"), path("b.txt")));
  EXPECT_EQ(readAll(path("b.txt")), "kept");
  // A refused move must also leave its source in place.
  EXPECT_EQ(readAll(path("a.txt")), "new");

  // A folder onto an existing folder is refused too, not merged.
  write("src/x/1.pdg", "1");
  write("dst/other", "o");
  EXPECT_FALSE(fm_.copyItemAtPath(path("src"), path("dst")));
  // Shows that the refusal came before anything was copied into the existing folder.
  EXPECT_FALSE(fs::exists(base_ / "dst" / "x"));

  EXPECT_TRUE(fm_.copyItemAtPath(path("a.txt"), path("c.txt")));
  EXPECT_EQ(readAll(path("c.txt")), "new");
  EXPECT_TRUE(fm_.moveItemAtPath(path("c.txt"), path("d.txt")));
  EXPECT_FALSE(fs::exists(base_ / "c.txt"));
  EXPECT_FALSE(fm_.copyItemAtPath(path("missing"), path("e.txt")));
  EXPECT_FALSE(fm_.copyItemAtPath(path("src"), path("src/x/again")));  // into itself
  // The refused copy must not leave a newly made target folder inside its own source.
  EXPECT_FALSE(fs::exists(base_ / "src" / "x" / "again"));
}

TEST_F(FileManagerTest, CopiesTreesWithLinksAsLinks) {
  write("src/x/1.pdg", "one");
  write("outside/secret", "s");
  // The link leads out of the copied tree, so following it would bring "secret" into the copy.
  fs::create_symlink(base_ / "outside", base_ / "src" / "link");
  ASSERT_TRUE(fm_.copyItemAtPath(path("src"), path("copy")));
  EXPECT_EQ(readAll(base_ / "copy" / "x" / "1.pdg"), "one");
  EXPECT_TRUE(fs::is_symlink(base_ / "copy" / "link"));
  // The link keeps its stored target and is not redirected to a place inside the copy.
  EXPECT_EQ(fs::read_symlink(base_ / "copy" / "link"), base_ / "outside");
}

TEST_F(FileManagerTest, RemovalNeverFollowsLinksOutOfTheTree) {
  write("outside/keep.txt", "k");
  write("tree/inner/f", "f");
  fs::create_symlink(base_ / "outside", base_ / "tree" / "inner" / "escape");
  EXPECT_TRUE(fm_.removeItemAtPath(path("tree")));
  EXPECT_FALSE(fs::exists(base_ / "tree"));
  EXPECT_EQ(readAll(base_ / "outside" / "keep.txt"), "k");
  EXPECT_FALSE(fm_.removeItemAtPath(path("tree")));  // nothing there any more
}

TEST_F(FileManagerTest, CreatesPrivateFoldersWithParents) {
  // Without the second argument set, the missing parents "a" and "a/b" make the call fail.
  EXPECT_FALSE(fm_.createDirectoryAtPath(path("a/b/c"), false));
  ASSERT_TRUE(fm_.createDirectoryAtPath(path("a/b/c"), true));
  for (const char* folder : {"a", "a/b", "a/b/c"}) {
    // Owner-only access must hold for the parents made on the way too, not just for the last
    // folder. The mask leaves out the set-id and sticky bits, which a parent folder may pass on.
    EXPECT_EQ(fs::status(base_ / folder).permissions() & fs::perms::all, fs::perms::owner_all) << folder;
  }
  EXPECT_TRUE(fm_.createDirectoryAtPath(path("a/b/c"), false));  // already there
  write("file", "x");
  // An existing folder counts as success, but an existing file of that name does not.
  EXPECT_FALSE(fm_.createDirectoryAtPath(path("file"), true));
  // Starts as true so that the check below proves the call wrote to it.
  bool isDirectory = true;
  EXPECT_TRUE(fm_.fileExistsAtPath(path("file"), isDirectory));
  EXPECT_FALSE(isDirectory);
}

TEST_F(FileManagerTest, ListingsSkipHiddenNamesAndGoOnPastAnUnreadableFolder) {
  write("tree/b.pdg", "b");
  write("tree/.DS_Store", "h");
  write("tree/.hidden/inside.pdg", "h");
  write("tree/a/2.pdg", "2");
  write("tree/a/1.pdg", "1");
  write("tree/locked/secret.pdg", "s");
  write("tree/z/deep/3.pdg", "3");
  // A folder without permissions still shows up in its parent's listing; only opening it fails.
  fs::permissions(base_ / "tree" / "locked", fs::perms::none);

  const NSFileManager::Listing flat = fm_.contentsOfDirectoryAtPath(path("tree"));
  // Files and folders come mixed in order of name, and the two names that begin with a dot are
  // left out.
  std::vector<NSFileManager::Entry> expectedFlat = {
      {"a", Type::kDirectory}, {"b.pdg", Type::kRegular}, {"locked", Type::kDirectory}, {"z", Type::kDirectory}};
  EXPECT_EQ(flat.entries, expectedFlat);
  EXPECT_TRUE(flat.errors.empty());

  NSFileManager::Listing deep;
  {
    // Only the deep listing opens "locked", so only it needs the checks. Run as root without this
    // guard, it would read secret.pdg and report no error.
    ScopedPermissionChecks checks;
    deep = fm_.subpathsOfDirectoryAtPath(path("tree"));
  }
  std::vector<std::string> paths;
  for (const auto& entry : deep.entries) paths.push_back(entry.path);
  // Each folder comes directly before its contents. "locked" is listed although its contents are
  // not, "z" after it shows that the walk went on, and nothing from inside .hidden appears.
  EXPECT_EQ(paths, (std::vector<std::string>{"a", "a/1.pdg", "a/2.pdg", "b.pdg", "locked", "z", "z/deep",
                                             "z/deep/3.pdg"}));
  ASSERT_EQ(deep.errors.size(), 1u);
  EXPECT_EQ(deep.errors[0].path, path("tree/locked"));
  EXPECT_EQ(deep.errors[0].error, EACCES);

  const NSFileManager::Listing missing = fm_.contentsOfDirectoryAtPath(path("nothing"));
  EXPECT_TRUE(missing.entries.empty());
  ASSERT_EQ(missing.errors.size(), 1u);
  EXPECT_EQ(missing.errors[0].error, ENOENT);
}

TEST_F(FileManagerTest, FactsAndTreeSizes) {
  write("tree/a", std::string(1000, 'a'));
  write("tree/sub/.b", std::string(24, 'b'));
  write("big", std::string(5000, 'c'));
  fs::create_symlink(base_ / "big", base_ / "tree" / "link");
  // 1000 + 24 = 1024: hidden files such as .b count here, unlike in the listings.
  EXPECT_EQ(fm_.sizeOfItemTreeAtPath(path("tree")), 1024u);  // the link's target is not counted
  EXPECT_EQ(fm_.sizeOfItemTreeAtPath(path("big")), 5000u);
  EXPECT_EQ(fm_.sizeOfItemTreeAtPath(path("nothing")), 0u);

  const auto link = fm_.attributesOfItemAtPath(path("tree/link"));
  ASSERT_TRUE(link);
  // The attributes describe the link itself, not the file it points to.
  EXPECT_EQ(link->type, Type::kSymbolicLink);
  const auto file = fm_.attributesOfItemAtPath(path("big"));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->type, Type::kRegular);
  EXPECT_EQ(file->size, 5000u);
  EXPECT_GT(file->modificationDate, 1.5e9);
  EXPECT_FALSE(fm_.attributesOfItemAtPath(path("nothing")));
}

TEST_F(FileManagerTest, SpaceIsReportedIn64Bits) {
  const auto real = fm_.attributesOfFileSystemForPath(base_.string());
  ASSERT_TRUE(real);
  EXPECT_GT(real->totalBytes, 0u);
  EXPECT_LE(real->freeBytes, real->totalBytes);

  std::string asked;
  fm_.setSpaceSource([&](const std::string& p) {
    // Recording the argument shows that the path reaches the source unchanged.
    asked = p;
    return NSFileManager::SpaceInfo{5ull << 30, 64ull << 30};
  });
  const auto space = fm_.attributesOfFileSystemForPath("/home");
  ASSERT_TRUE(space);
  // 5 << 30 is 5368709120, which is above the 32-bit limit of 4294967295; cut to 32 bits it would
  // read 1073741824, and the total would read 0.
  EXPECT_EQ(space->freeBytes, 5368709120u);
  EXPECT_EQ(space->totalBytes, 68719476736u);
  EXPECT_EQ(asked, "/home");
}

TEST_F(FileManagerTest, RemovesEntriesWhoseNamesContainAText) {
  write("private/onlinecache_12/book.pdf", "x");
  write("private/OnlineCache_13", "x");
  write("private/keep_onlinecach", "x");
  write("private/fvRes/onlinecache_inner", "x");
  // The folder "onlinecache_12" goes with its content but counts as one. "OnlineCache_13" stays
  // because this call respects case.
  EXPECT_EQ(fm_.removeItemsWithNameContaining(path("private"), "onlinecache_", false), 1u);
  EXPECT_TRUE(fs::exists(base_ / "private" / "OnlineCache_13"));
  EXPECT_EQ(fm_.removeItemsWithNameContaining(path("private"), "onlinecache", true), 1u);
  // The name lacks the final "e", so the text is not contained in it.
  EXPECT_TRUE(fs::exists(base_ / "private" / "keep_onlinecach"));
  EXPECT_TRUE(fs::exists(base_ / "private" / "fvRes" / "onlinecache_inner"));  // only direct entries
}

TEST_F(FileManagerTest, FileHandleReadsWritesSeeksAndTruncates) {
  EXPECT_EQ(NSFileHandle::fileHandleForWritingAtPath(path("absent")), nullptr);  // never creates
  EXPECT_EQ(NSFileHandle::fileHandleForReadingAtPath(base_.string()), nullptr);  // not a folder
  write("upload.bin", "");
  {
    auto out = NSFileHandle::fileHandleForWritingAtPath(path("upload.bin"));
    ASSERT_TRUE(out);
    EXPECT_TRUE(out->writeData(std::string_view("hello ")));
    EXPECT_TRUE(out->writeData(std::vector<uint8_t>{'w', 'o', 'r', 'l', 'd'}));
    // Both writes advance the position: 6 bytes of "hello " and 5 of "world" make 11.
    EXPECT_EQ(out->offsetInFile(), 11u);
    EXPECT_TRUE(out->seekToFileOffset(0));
    EXPECT_TRUE(out->appendData("!"));  // at the end whatever the position
    // A read that is not permitted gives no value at all, which differs from the empty data at the
    // end of a file.
    EXPECT_FALSE(out->readDataOfLength(1));  // write-only
    EXPECT_TRUE(out->synchronizeFile());
  }
  EXPECT_EQ(readAll(path("upload.bin")), "hello world!");

  auto io = NSFileHandle::fileHandleForUpdatingAtPath(path("upload.bin"));
  ASSERT_TRUE(io);
  EXPECT_TRUE(io->seekToFileOffset(6));
  const auto part = io->readDataOfLength(5);
  ASSERT_TRUE(part);
  EXPECT_EQ(std::string(part->begin(), part->end()), "world");
  EXPECT_EQ(io->seekToEndOfFile(), 12u);
  EXPECT_EQ(io->readDataOfLength(10)->size(), 0u);  // nothing past the end
  // Cutting at 5 leaves "hello" and also moves the position from 12 to 5.
  EXPECT_TRUE(io->truncateFileAtOffset(5));
  EXPECT_EQ(io->offsetInFile(), 5u);
  EXPECT_TRUE(io->seekToFileOffset(0));
  // Five bytes remain and four are allowed, so the read fails instead of returning a shortened
  // text.
  EXPECT_FALSE(io->readDataToEndOfFile(4));  // longer than allowed
  EXPECT_TRUE(io->seekToFileOffset(0));
  const auto all = io->readDataToEndOfFile();
  ASSERT_TRUE(all);
  EXPECT_EQ(std::string(all->begin(), all->end()), "hello");
  io->closeFile();
  EXPECT_FALSE(io->writeData(std::string_view("x")));
  // After closing there is no offset at all, rather than an offset of 0.
  EXPECT_FALSE(io->offsetInFile());
}

}  // namespace
