/*
 * Checks how UploadFile turns a sent name into a file in a folder, and what it does when something
 * already has that name. The tests that write use real files in a folder made anew for each test,
 * and read the disk back after close() or discard().
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/net/UploadFile.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

class UploadFileTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(caches); }
  void TearDown() override { fs::remove_all(caches); }

  // The process id keeps test runs going on at the same time apart. Within one process the tests
  // share the path, so TearDown has to remove it.
  std::string caches = ::testing::TempDir() + "uploads-" + std::to_string(::getpid());
};

TEST_F(UploadFileTest, NamesAreTheLastComponentAndMustBeUsable) {
  EXPECT_EQ(UploadFile::nameForPart("book.epub"), "book.epub");
  EXPECT_EQ(UploadFile::nameForPart("/Users/me/book.pdf"), "book.pdf");
  // "dir/" leaves an empty last component and "dir/.." leaves "..", both refused. A backslash does
  // not cut the name either: the Windows path is refused, not shortened to book.pdf.
  for (const char* refused : {"", "..", ".", "dir/..", "dir/", "C:\\Users\\book.pdf"})
    EXPECT_EQ(UploadFile::nameForPart(refused), std::nullopt) << refused;
}

TEST_F(UploadFileTest, AnExistingFileIsReplacedAndAFolderNeverIs) {
  test_files::writeFile(caches + "/book.epub", "older and longer content");
  auto upload = UploadFile::create(caches, "book.epub");
  ASSERT_NE(upload, nullptr);
  EXPECT_TRUE(upload->write("new"));
  upload->close();
  EXPECT_EQ(test_files::readFile(caches + "/book.epub"), "new");
  // Counts what this upload wrote, three bytes for "new", and not the longer text that was there.
  EXPECT_EQ(upload->bytesWritten(), 3u);

  fs::create_directories(caches + "/Shelf/kept");
  EXPECT_EQ(UploadFile::create(caches, "Shelf"), nullptr);
  EXPECT_TRUE(fs::is_directory(caches + "/Shelf/kept"));
  EXPECT_EQ(UploadFile::create(caches, ".."), nullptr);
  EXPECT_TRUE(fs::exists(caches));

  // A link in the way is replaced itself; what it points to stays.
  test_files::writeFile(caches + "/target", "kept");
  fs::create_symlink(caches + "/target", caches + "/linked.pdf");
  auto linked = UploadFile::create(caches, "linked.pdf");
  ASSERT_NE(linked, nullptr);
  linked->write("x");
  // discard() removes the file made in the link's place. Had create() opened through the link, the
  // target would have been overwritten.
  linked->discard();
  EXPECT_FALSE(fs::exists(caches + "/linked.pdf"));
  EXPECT_EQ(test_files::readFile(caches + "/target"), "kept");
}

TEST_F(UploadFileTest, AFileAnotherUploadIsWritingIsNeverTaken) {
  auto first = UploadFile::create(caches, "book.epub");
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->write("first"));
  EXPECT_EQ(UploadFile::create(caches, "book.epub"), nullptr) << "two browsers sending one name at once";
  // The name is held, not the folder.
  EXPECT_NE(UploadFile::create(caches, "other.epub"), nullptr);
  first->close();
  EXPECT_EQ(test_files::readFile(caches + "/book.epub"), "first");

  // Once the first is done (kept or discarded), the name is free again.
  auto second = UploadFile::create(caches, "book.epub");
  ASSERT_NE(second, nullptr);
  second->discard();
  EXPECT_FALSE(fs::exists(caches + "/book.epub"));
  EXPECT_NE(UploadFile::create(caches, "book.epub"), nullptr);
}

}  // namespace
