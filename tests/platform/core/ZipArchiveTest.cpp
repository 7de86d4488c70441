/*
 * Writes small archives with ZipWriter into a scratch folder, unpacks them with
 * ZipArchive::unzipToFolder and compares the report and the disk with what was put in. The report
 * tells apart files written, existing files kept and entries refused, with opened and capReached
 * for runs that did not start or were cut short. Much of the code is about paths and sizes:
 * nothing may land outside the target folder, and limits on one entry, on the total and on the
 * count end the run.
 */
#include "platform/core/ZipArchive.h"
#include "platform/core/ZipWriter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/support/ScratchAppHome.h"
#include "tests/support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

// root is made for each test, while target is just a path that unzipToFolder creates unless the
// test needs something in it beforehand.
class ZipArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home.ok());
    root = fs::path(home.path()) / "work";
    target = root / "target";
    fs::create_directories(root);
  }
  std::string archive(const std::string& name = "a.zip") const { return (root / name).string(); }

  // Every path below the work folder, outside the target.
  std::vector<std::string> outsideTarget() const {
    std::vector<std::string> found;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
      const std::string path = item.path().string();
      if (path.rfind(target.string(), 0) != 0 && item.path().extension() != ".zip") found.push_back(path);
    }
    return found;
  }

  ScratchAppHome home{"qm-zip"};
  fs::path root;
  fs::path target;
};

uint32_t modeOf(const fs::path& path) {
  struct stat info {};
  ::lstat(path.c_str(), &info);
  // lstat describes a link itself, not what it points to, and the mask drops the file type bits.
  // If the call fails, the zeroed struct gives mode 0.
  return info.st_mode & 07777;
}

TEST_F(ZipArchiveTest, UnpacksFilesAndFoldersPrivately) {
  {
    ZipWriter zip(archive());
    ASSERT_TRUE(zip.isOpen());
    EXPECT_TRUE(zip.addDirectory("fvRes/resource"));
    EXPECT_TRUE(zip.addFile("fvRes/resource/fonts/a.ttf", test_files::pattern(200000)));
    EXPECT_TRUE(zip.addFile("fvRes/readme.txt", std::string_view("你好")));
    EXPECT_TRUE(zip.addFile("empty", std::string_view()));
    ASSERT_TRUE(zip.close());
  }
  const auto report = ZipArchive::unzipToFolder(archive(), target.string());
  EXPECT_TRUE(report.complete());
  // The folder entry is not counted among the three written files, though entryNames below lists
  // four.
  EXPECT_EQ(report.written, 3u);
  EXPECT_EQ(test_files::readFile((target / "fvRes/resource/fonts/a.ttf").string()), test_files::pattern(200000));
  EXPECT_EQ(test_files::readFile((target / "fvRes/readme.txt").string()), "你好");
  EXPECT_TRUE(fs::is_regular_file(target / "empty"));
  EXPECT_EQ(modeOf(target / "fvRes/readme.txt"), 0600u);
  // fonts has no entry of its own; it was made for the file inside it and still gets the private
  // mode.
  EXPECT_EQ(modeOf(target / "fvRes/resource/fonts"), 0700u);

  EXPECT_EQ(ZipArchive::entryNames(archive())->size(), 4u);
  EXPECT_EQ(ZipArchive::readEntry(archive(), "fvRes/readme.txt"), std::vector<uint8_t>({0xe4, 0xbd, 0xa0, 0xe5, 0xa5, 0xbd}));
  EXPECT_FALSE(ZipArchive::readEntry(archive(), "fvRes/missing"));
  // The file has 200000 bytes; over the cap, nothing is returned rather than its first 1000 bytes.
  EXPECT_FALSE(ZipArchive::readEntry(archive(), "fvRes/resource/fonts/a.ttf", 1000)) << "over the cap";
}

TEST_F(ZipArchiveTest, SameInputGivesTheSameBytes) {
  for (const char* name : {"one.zip", "two.zip"}) {
    ZipWriter zip(archive(name));
    zip.addFile("x/y", std::string_view("content"));
    ASSERT_TRUE(zip.close());
  }
  EXPECT_EQ(test_files::readFile(archive("one.zip")), test_files::readFile(archive("two.zip")));
}

TEST_F(ZipArchiveTest, ExistingFilesAreNeverOverwritten) {
  {
    ZipWriter zip(archive());
    zip.addFile("keep.txt", std::string_view("from the archive"));
    zip.addFile("new.txt", std::string_view("new"));
    ASSERT_TRUE(zip.close());
  }
  fs::create_directories(target);
  test_files::writeFile((target / "keep.txt").string(), "mine");
  const auto report = ZipArchive::unzipToFolder(archive(), target.string());
  // Keeping an existing file does not count as a failure, so the report is still complete.
  EXPECT_TRUE(report.complete());
  EXPECT_EQ(report.kept, 1u);
  EXPECT_EQ(report.written, 1u);
  EXPECT_EQ(test_files::readFile((target / "keep.txt").string()), "mine");
}

TEST_F(ZipArchiveTest, EntriesThatLeaveTheTargetWriteNothingOutside) {
  const char* unsafe[] = {"../evil", "/abs", "a/../../evil2", "a\\..\\evil3", "C:evil4", "./dot", "a//b", "../"};
  {
    ZipWriter zip(archive());
    for (const char* name : unsafe) zip.addFile(name, std::string_view("x"));
    // A link to the folder two levels up, then a file through it: if the link were made, the file
    // would land outside the target. It is refused, so link becomes an ordinary folder.
    zip.addSymbolicLink("link", "../..");
    zip.addFile("link/escaped", std::string_view("x"));
    zip.addFile("fine", std::string_view("ok"));
    ASSERT_TRUE(zip.close());
  }
  const auto report = ZipArchive::unzipToFolder(archive(), target.string());
  EXPECT_EQ(report.written, 2u) << "fine, and link/escaped in a plain folder";
  EXPECT_EQ(report.refused, std::size(unsafe) + 1) << "and the link";
  EXPECT_FALSE(report.complete());
  // The streamed front() is evaluated only if the check fails, when the list is not empty.
  EXPECT_TRUE(outsideTarget().empty()) << outsideTarget().front();
  EXPECT_FALSE(fs::exists("/abs"));
  EXPECT_FALSE(fs::is_symlink(target / "link"));
  EXPECT_TRUE(fs::is_regular_file(target / "link/escaped"));
  for (const char* name : unsafe) EXPECT_FALSE(ZipArchive::isSafeEntryName(name)) << name;
  // The part ..c merely begins with two dots; it is not the parent folder.
  for (const char* name : {"a", "a/b.txt", "folder/", "a.b/..c"}) EXPECT_TRUE(ZipArchive::isSafeEntryName(name)) << name;
}

TEST_F(ZipArchiveTest, AFolderLinkAlreadyInTheTargetIsNotFollowedOutside) {
  fs::create_directories(target);
  fs::create_directories(root / "elsewhere");
  fs::create_directory_symlink(root / "elsewhere", target / "out");
  {
    ZipWriter zip(archive());
    zip.addFile("out/evil", std::string_view("x"));
    ASSERT_TRUE(zip.close());
  }
  const auto report = ZipArchive::unzipToFolder(archive(), target.string());
  EXPECT_EQ(report.refused, 1u);
  EXPECT_FALSE(fs::exists(root / "elsewhere/evil"));
}

TEST_F(ZipArchiveTest, InflatedSizeIsCapped) {
  {
    ZipWriter zip(archive());
    zip.addFile("small", std::string(1000, 'a'));
    zip.addFile("bomb", std::string(4 << 20, '\0'));  // a few kilobytes packed
    zip.addFile("after", std::string_view("never reached"));
    ASSERT_TRUE(zip.close());
  }
  ASSERT_LT(fs::file_size(archive()), 64u << 10);
  ZipArchive::Limits limits;
  // small passes, bomb goes over 1 MiB with its 4 MiB, and the run ends there, so after is not
  // unpacked.
  limits.maxEntryBytes = 1 << 20;
  const auto report = ZipArchive::unzipToFolder(archive(), target.string(), limits);
  EXPECT_TRUE(report.capReached);
  EXPECT_TRUE(fs::exists(target / "small"));
  EXPECT_FALSE(fs::exists(target / "bomb")) << "a cut file is removed";
  EXPECT_FALSE(fs::exists(target / "after"));

  // An empty target keeps files of the last run from being skipped as existing ones.
  fs::remove_all(target);
  limits.maxEntryBytes = 8 << 20;
  // The entry cap now lets the 4 MiB through, so the 2 MiB total is what trips.
  limits.maxTotalBytes = 2 << 20;
  EXPECT_TRUE(ZipArchive::unzipToFolder(archive(), target.string(), limits).capReached) << "the whole archive's cap";
  limits.maxEntries = 1;
  // With the total raised above the contents, just the count of three entries against one is left
  // to trip.
  limits.maxTotalBytes = 8 << 20;
  fs::remove_all(target);
  EXPECT_TRUE(ZipArchive::unzipToFolder(archive(), target.string(), limits).capReached) << "the entry count";
}

TEST_F(ZipArchiveTest, DamagedEntriesAndNonArchivesFail) {
  {
    ZipWriter zip(archive());
    zip.addFile("data", test_files::pattern(5000));
    ASSERT_TRUE(zip.close());
  }
  std::string bytes = test_files::readFile(archive());
  bytes[60] = static_cast<char>(bytes[60] ^ 0x55);  // inside the packed data
  test_files::writeFile(archive("bad.zip"), bytes);
  const auto report = ZipArchive::unzipToFolder(archive("bad.zip"), target.string());
  // The directory at the end of the archive is intact, so it opens; the damage shows up on
  // unpacking the entry, whose partial file must not stay.
  EXPECT_TRUE(report.opened);
  EXPECT_EQ(report.refused, 1u);
  EXPECT_FALSE(fs::exists(target / "data"));
  EXPECT_FALSE(ZipArchive::readEntry(archive("bad.zip"), "data"));

  test_files::writeFile(archive("text.zip"), "not an archive");
  EXPECT_FALSE(ZipArchive::unzipToFolder(archive("text.zip"), target.string()).opened);
  EXPECT_FALSE(ZipArchive::unzipToFolder(archive("missing.zip"), target.string()).opened);
  EXPECT_FALSE(ZipArchive::entryNames(archive("text.zip")));
}

}  // namespace
