/*
 * Looks up and reads single entries of one small archive and checks the status of the results:
 * Read, Missing, Unreadable or TooLarge. The fixture builds the archive anew for every test, so a
 * test may rewrite its bytes. stateSize does so, changing the sizes stated in the headers while
 * the packed data stays as it is.
 */
#include "platform/core/ZipArchive.h"
#include "platform/core/ZipWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "tests/support/ScratchAppHome.h"
#include "tests/support/TestFiles.h"

namespace {

class ZipWholeEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home.ok());
    path = home.path() + "/book.zip";
    ZipWriter zip(path);
    ASSERT_TRUE(zip.addFile("OPS/Images/Cover.JPG", std::string_view("picture")));
    // It differs from the entry above in letter case alone. Their order matters: a search that
    // ignores case is expected to find the first.
    ASSERT_TRUE(zip.addFile("ops/images/cover.jpg", std::string_view("second of that name")));
    ASSERT_TRUE(zip.addFile("OPS/text.xhtml", test_files::pattern(5000)));
    ASSERT_TRUE(zip.addSymbolicLink("OPS/link.xhtml", "text.xhtml"));
    ASSERT_TRUE(zip.close());
  }

  // The archive's bytes with every stated size of `name` (local and central header)
  // replaced: what a damaged or hostile archive claims.
  void stateSize(const std::string& name, uint32_t size) {
    std::string bytes = test_files::readFile(path);
    // The offsets count from a header's signature. An entry is patched if its name has the same
    // length and bytes; numbers in a ZIP are little-endian, so 0xC0000000 is stored as 00 00 00
    // C0.
    const auto patch = [&](size_t header, size_t sizeField, size_t nameLengthField, size_t nameField) {
      const uint16_t length = uint16_t(uint8_t(bytes[header + nameLengthField]) |
                                       uint8_t(bytes[header + nameLengthField + 1]) << 8);
      if (bytes.compare(header + nameField, length, name) != 0 || length != name.size()) return;
      for (int i = 0; i < 4; ++i) bytes[header + sizeField + i] = char(size >> (8 * i));
    };
    for (size_t at = bytes.find("PK\x03\x04"); at != std::string::npos; at = bytes.find("PK\x03\x04", at + 4)) {
      // In a local header the unpacked size is at 22, the name's length at 26 and the name at 30.
      patch(at, 22, 26, 30);
    }
    for (size_t at = bytes.find("PK\x01\x02"); at != std::string::npos; at = bytes.find("PK\x01\x02", at + 4)) {
      // The central directory's header has the same fields at 24, 28 and 46. Both copies are
      // changed so that they still agree.
      patch(at, 24, 28, 46);
    }
    test_files::writeFile(path, bytes);
  }

  ScratchAppHome home{"qm-zip-whole"};
  std::string path;
};

TEST_F(ZipWholeEntry, LookupIgnoringLetterCase) {
  EXPECT_EQ(ZipArchive::findEntryIgnoringCase(path, "ops/IMAGES/cover.jpg"), "OPS/Images/Cover.JPG");
  EXPECT_EQ(ZipArchive::findEntryIgnoringCase(path, "OPS/text.xhtml"), "OPS/text.xhtml");
  // One letter short: a prefix is not a match.
  EXPECT_FALSE(ZipArchive::findEntryIgnoringCase(path, "OPS/text.xhtm"));
  EXPECT_FALSE(ZipArchive::findEntryIgnoringCase(path, ""));
  EXPECT_FALSE(ZipArchive::findEntryIgnoringCase(home.path() + "/none.zip", "OPS/text.xhtml"));

  // The last argument turns on matching without regard to case, and name reports the spelling
  // stored in the archive.
  const auto first = ZipArchive::readWholeEntry(path, "OPS/IMAGES/COVER.jpg", true);
  EXPECT_EQ(first.status, ZipArchive::EntryStatus::Read);
  EXPECT_EQ(first.name, "OPS/Images/Cover.JPG");
  EXPECT_EQ(std::string(first.bytes.begin(), first.bytes.end()), "picture");
  // The exact name finds the other entry.
  const auto exact = ZipArchive::readWholeEntry(path, "ops/images/cover.jpg", false);
  EXPECT_EQ(std::string(exact.bytes.begin(), exact.bytes.end()), "second of that name");
  EXPECT_EQ(ZipArchive::readWholeEntry(path, "OPS/IMAGES/COVER.jpg", false).status,
            ZipArchive::EntryStatus::Missing);
}

TEST_F(ZipWholeEntry, StatusOfEachRead) {
  const auto text = ZipArchive::readWholeEntry(path, "OPS/text.xhtml", false);
  EXPECT_EQ(text.status, ZipArchive::EntryStatus::Read);
  EXPECT_EQ(std::string(text.bytes.begin(), text.bytes.end()), test_files::pattern(5000));
  // A symbolic link is found but not read as content, hence Unreadable and not Missing.
  EXPECT_EQ(ZipArchive::readWholeEntry(path, "OPS/link.xhtml", true).status, ZipArchive::EntryStatus::Unreadable);
  EXPECT_EQ(ZipArchive::readWholeEntry(path, "OPS/none", true).status, ZipArchive::EntryStatus::Missing);
  // An archive that is not there gives the same status as an entry that is not there.
  EXPECT_EQ(ZipArchive::readWholeEntry(home.path() + "/none.zip", "OPS/text.xhtml", true).status,
            ZipArchive::EntryStatus::Missing);
  // The cap: an entry just at it is read, one byte more is refused.
  EXPECT_EQ(ZipArchive::readWholeEntry(path, "OPS/text.xhtml", false, 5000).status, ZipArchive::EntryStatus::Read);
  const auto capped = ZipArchive::readWholeEntry(path, "OPS/text.xhtml", false, 4999);
  EXPECT_EQ(capped.status, ZipArchive::EntryStatus::TooLarge);
  EXPECT_TRUE(capped.bytes.empty());
  EXPECT_EQ(ZipArchive::kMaxWholeEntryBytes, uint64_t(64) << 20);
}

TEST_F(ZipWholeEntry, StatedSizesFromTheArchive) {
  // A header claiming 3 GiB is refused before anything is allocated or inflated.
  stateSize("OPS/text.xhtml", 0xC0000000u);
  EXPECT_EQ(ZipArchive::readWholeEntry(path, "OPS/text.xhtml", false).status, ZipArchive::EntryStatus::TooLarge);
  // A header that understates the size stops the read there, and the check value
  // then fails.
  stateSize("OPS/text.xhtml", 100);
  const auto understated = ZipArchive::readWholeEntry(path, "OPS/text.xhtml", false);
  EXPECT_EQ(understated.status, ZipArchive::EntryStatus::Unreadable);
  EXPECT_TRUE(understated.bytes.empty());
}

}  // namespace
