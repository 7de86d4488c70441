/*
 * Checks, in a scratch app home, how the reader's shipped resources get from the app bundle into
 * the private library folder and what later starts do to them. The unpacking tests call
 * prepareReaderResources and then look at the files, backup marks and SQLite tables it leaves;
 * others start from a hand-made older layout, archive or journal cache. The font tests read back
 * what was written and parse it as a font. The last group needs no app home: it builds small font
 * files in memory with SfntFontData and reads their bytes at computed offsets.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "app/shell/ShippedResources.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/records/BookMarkCells.h"
#include "app/shelf/data/bookmark/bookMark.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/shelf/data/sqlite/fvBookTables.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SfntFontData.h"
#include "app/shell/StartupStores.h"
#include "platform/core/AppHome.h"
#include "platform/core/BackupExclusion.h"
#include "platform/core/NSBundle.h"
#include "platform/core/ZipWriter.h"
#include "platform/ui/CGFont.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

// The scratch home is a member, so each test starts in a fresh one and nothing unpacked by one
// test is seen by another. The static path helpers ask AppHome at call time and give usable paths
// only while that home exists.
class ShippedResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(home.ok()); }

  static std::string privateFolder() { return AppHome::libraryPath() + "/private_document"; }
  static std::string resources() { return privateFolder() + "/fvRes"; }
  static std::string marker() { return resources() + "/resource/fonts/fzxh_GBK.ttf"; }
  static std::string shelfDatabase() { return resources() + "/fvBook.sqlite3"; }

  // Every entry of the app home with its size and change time.
  static std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> snapshot() {
    std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> entries;
    for (const auto& item : fs::recursive_directory_iterator(AppHome::path())) {
      // The defaults file is left out so that a rewrite of stored settings does not count as a
      // change to the resources.
      if (item.path().filename() == "standard-defaults.json") continue;
      // A folder is recorded with size 0, so a change in it shows by its time alone. For a file,
      // the time also reveals a rewrite that left the size the same.
      entries[item.path().string()] = {item.is_regular_file() ? item.file_size() : 0, item.last_write_time()};
    }
    return entries;
  }

  static std::vector<std::string> localBookColumns() {
    std::vector<std::string> names;
    for (const auto& column : StoreTestHome::columnsOf(fvBookSQLite::kFileName, fvBookSQLite::kLocalBookTable)) {
      // Each entry starts with the column name, followed by a space and the rest. Without a space,
      // find gives npos and substr keeps the whole string.
      names.push_back(column.substr(0, column.find(' ')));
    }
    return names;
  }

  ScratchAppHome home{"qm-resources"};
};

TEST_F(ShippedResourcesTest, FirstRunUnpacksIntoThePrivateFolderAndASecondChangesNothing) {
  ShippedResources::prepareReaderResources();
  EXPECT_TRUE(fs::is_regular_file(marker()));
  EXPECT_TRUE(fs::is_regular_file(shelfDatabase()));
  EXPECT_FALSE(fs::exists(AppHome::documentsPath() + "/fvRes")) << "the staging folder is gone";
  EXPECT_FALSE(fs::exists(AppHome::documentsPath() + "/fvRes.zip")) << "and so is the staging archive";
  EXPECT_TRUE(BackupExclusion::isExcluded(privateFolder())) << "marked when it was made";
  EXPECT_TRUE(BackupExclusion::isExcluded(shelfDatabase()));
  EXPECT_FALSE(BackupExclusion::isExcluded(marker())) << "the first start moves the folder without marking its files";

  ShippedResources::prepareReaderResources();
  EXPECT_TRUE(BackupExclusion::isExcluded(marker())) << "marked from the second start on";
  // Taken after the second start, not the first, because the second still marks the unpacked
  // files. From here on a start has nothing left to do, so the third must leave equal sizes and
  // times.
  const auto second = snapshot();
  ShippedResources::prepareReaderResources();
  EXPECT_EQ(snapshot(), second);

  // The shipped columns come first and the ones added at startup follow in their list order. The
  // comparison is between whole vectors, so a column in the wrong place fails as well as a missing
  // one.
  std::vector<std::string> expected = fvBookTables::shippedColumns(fvBookSQLite::kLocalBookTable);
  for (const auto& column : fvBookSQLite::startupColumns()) expected.push_back(column.name);
  EXPECT_EQ(localBookColumns(), expected) << "columns 0 to 26 in their order";
  EXPECT_EQ(expected.size(), 27u);
  fvBookSQLite store;
  EXPECT_TRUE(store.tableHasColumn(fvBookSQLite::kBookVersionTable, "note_version"));
  EXPECT_TRUE(store.tableHasColumn(fvBookSQLite::kAsyBookTable, "resOperate"));
}

TEST_F(ShippedResourcesTest, AMissingMarkerFontBringsBackOnlyTheFont) {
  ShippedResources::prepareReaderResources();
  fvBookSQLite store;
  book_info book;
  book.m_fvid = "kept";
  ASSERT_TRUE(store.addBookWithInfor(book));
  // A file the archive does not bring. It survives only if the font is put back into the existing
  // folder instead of the folder being replaced.
  test_files::writeFile(resources() + "/resource/fonts/mine.ttf", "mine");
  // With the marker gone, the next start has to unpack again, while the database with its one row
  // is still in place.
  fs::remove(marker());

  ShippedResources::prepareReaderResources();
  EXPECT_TRUE(fs::is_regular_file(marker()));
  EXPECT_EQ(store.count_in_sql("SELECT * FROM local_book"), 1) << "the shelf database was not replaced";
  EXPECT_EQ(test_files::readFile(resources() + "/resource/fonts/mine.ttf"), "mine");
  EXPECT_FALSE(fs::exists(AppHome::documentsPath() + "/fvRes"));
}

TEST_F(ShippedResourcesTest, AShelfDatabaseOfTheOlderLayoutMovesInAndGainsItsColumns) {
  fs::copy_file(NSBundle::mainBundle().bundlePath() + "/Folivant.bundle/fvBook.sqlite3",
                AppHome::documentsPath() + "/fvBook.sqlite3");
  // The folder has to exist before the next call, because a path with ".." resolves only through
  // folders that are there. It is also where the database is to be moved.
  fs::create_directories(resources());
  // The name is relative to the store folder: three steps up lead from fvRes through
  // private_document and Library to the app home, then down into Documents. The row "old" later
  // tells the moved database from a fresh copy of the shipped one.
  StoreTestHome::execRaw("../../../Documents/fvBook.sqlite3", "INSERT INTO local_book (fvid) VALUES ('old')");
  ShippedResources::copyFileToDocument(fvBookSQLite::kFileName);
  EXPECT_FALSE(fs::exists(AppHome::documentsPath() + "/fvBook.sqlite3"));
  EXPECT_EQ(localBookColumns().size(), 27u);
  EXPECT_NE(fvBookSQLite().getLocolBookInfoByFVID("old"), nullptr);
  EXPECT_TRUE(BackupExclusion::isExcluded(shelfDatabase()));
}

TEST_F(ShippedResourcesTest, ArchiveEntriesOutsideTheTargetWriteNothing) {
  const std::string archive = AppHome::tmpPath() + "/crafted.zip";
  {
    // The writer lives in its own block, so it is closed and destroyed before unzip opens the
    // archive.
    ZipWriter zip(archive);
    // Relative to Documents this entry would land directly in the app home, which is where the
    // check for "evil" looks.
    zip.addFile("../evil", std::string_view("x"));
    // An absolute name could be written at the root or, with its slash stripped, below Documents.
    // Both places are checked later.
    zip.addFile("/abs", std::string_view("x"));
    zip.addFile("__MACOSX/._fvRes", std::string_view("x"));
    zip.addFile("fvRes/ok", std::string_view("ok"));
    ASSERT_TRUE(zip.close());
  }
  // Skipped entries do not make the call fail: it returns true and the good entry is still
  // written.
  EXPECT_TRUE(ShippedResources::unzip(AppHome::documentsPath(), archive));
  EXPECT_EQ(test_files::readFile(AppHome::documentsPath() + "/fvRes/ok"), "ok");
  EXPECT_FALSE(fs::exists(AppHome::path() + "/evil"));
  EXPECT_FALSE(fs::exists("/abs"));
  EXPECT_FALSE(fs::exists(AppHome::documentsPath() + "/abs"));
  EXPECT_FALSE(fs::exists(AppHome::documentsPath() + "/__MACOSX")) << "the archive's metadata folder goes";
  // The list holds files with their full paths and no folders, so fvRes itself does not appear.
  EXPECT_EQ(ShippedResources::allFilesAtPath(AppHome::documentsPath()),
            std::vector<std::string>{AppHome::documentsPath() + "/fvRes/ok"});
}

TEST_F(ShippedResourcesTest, OnlineJournalCachesGoWithTheirBookmarks) {
  ShippedResources::prepareReaderResources();
  // The prefix "qk_" decides what goes, and the rest of the name is the bookmark key: "qk_j42"
  // belongs to "j42". A plain file with the prefix goes too, while "book_qk_1" stays because it
  // has the letters in the middle.
  fs::create_directories(privateFolder() + "/qk_j42/pages");
  test_files::writeFile(privateFolder() + "/qk_file", "x");
  fs::create_directories(privateFolder() + "/book_qk_1");
  bookMark marks;
  BookMarkCells mark;
  mark.bk_name = "j42";
  mark.bk_pages = "3";
  ASSERT_TRUE(marks.setBookMark(mark));
  ASSERT_TRUE(marks.setDefaultBookMark("j42", "000003.pdg"));
  // The record is reused, so this bookmark keeps page "3" and differs from the first in its book
  // name alone.
  mark.bk_name = "book_qk_1";
  ASSERT_TRUE(marks.setBookMark(mark));

  ShippedResources::clearJourOnlineCache();
  EXPECT_FALSE(fs::exists(privateFolder() + "/qk_j42"));
  EXPECT_FALSE(fs::exists(privateFolder() + "/qk_file"));
  EXPECT_TRUE(fs::exists(privateFolder() + "/book_qk_1"));
  EXPECT_TRUE(fs::exists(resources()));
  EXPECT_EQ(marks.getAllBookMarkOfBook("j42"), nullptr);
  // With the stored "000003.pdg" removed, the lookup falls back to "1".
  EXPECT_EQ(marks.getDefaultBookMark("j42"), "1");
  EXPECT_NE(marks.getAllBookMarkOfBook("book_qk_1"), nullptr);
}

TEST_F(ShippedResourcesTest, ReaderFontsAreWrittenOnceAsFontFiles) {
  ShippedResources::prepareReaderResources();
  ShippedResources::copySystemFontToFVRes();
  const std::string fonts = resources() + "/resource/fonts/";
  for (const char* file : {"timesNewRoman.TTF", "heiti.TTF"}) {
    const std::string bytes = test_files::readFile(fonts + file);
    // An sfnt header alone takes 12 bytes, so a usable font must be longer.
    ASSERT_GT(bytes.size(), 12u) << file;
    EXPECT_NE(CGFontCreateWithData(std::vector<uint8_t>(bytes.begin(), bytes.end())), nullptr) << file;
    struct stat info {};
    ::stat((fonts + file).c_str(), &info);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
  }
  // The length 4 is passed explicitly because the literal begins with a zero byte; without it the
  // string would end there and be empty.
  EXPECT_EQ(test_files::readFile(fonts + "timesNewRoman.TTF").substr(0, 4), std::string("\0\1\0\0", 4));
  // These bytes are no font, so their survival shows that the existence of the file decides, not
  // its content.
  test_files::writeFile(fonts + "heiti.TTF", "kept");
  ShippedResources::copySystemFontToFVRes();
  EXPECT_EQ(test_files::readFile(fonts + "heiti.TTF"), "kept") << "an existing file is not written again";
  EXPECT_FALSE(ShippedResources::fontDataForCGFont(nullptr));
  EXPECT_FALSE(ShippedResources::saveSystemFont("NoSuchFace", fonts + "none.ttf"));
}

TEST_F(ShippedResourcesTest, TheShippedMarkerFontIsAFontOfItsOwn) {
  ShippedResources::prepareReaderResources();
  const std::string bytes = test_files::readFile(marker());
  const auto font = CGFontCreateWithData(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->postScriptName(), "FolivantMarker");
  // Pins the exact bytes of the shipped font: an exchanged or edited file changes the sum and
  // needs a new value here.
  EXPECT_EQ(SfntFontData::checksum(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0xB1B0AFBAu);
}

// --- The sfnt writer ----------------------------------------------------------------------

uint32_t be32(const std::vector<uint8_t>& bytes, size_t at) {
  // Reads four bytes, highest first. Each is widened before its shift, since a byte promoted to
  // int could be shifted into the sign bit. There is no bounds check, so at + 3 must lie inside
  // the vector.
  return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}
uint16_t be16(const std::vector<uint8_t>& bytes, size_t at) { return uint16_t(bytes[at] << 8 | bytes[at + 1]); }

TEST(SfntFontDataTest, DirectoryFieldsFollowTheTableCount) {
  const struct {
    uint16_t count, searchRange, entrySelector, rangeShift;
  } cases[] = {{16, 256, 4, 0}, {10, 128, 3, 32}, {1, 16, 0, 0}, {9, 128, 3, 16}, {17, 256, 4, 16}};
  for (const auto& c : cases) {
    const auto fields = SfntFontData::directoryFields(c.count);
    EXPECT_EQ(fields.searchRange, c.searchRange) << c.count;
    EXPECT_EQ(fields.entrySelector, c.entrySelector) << c.count;
    EXPECT_EQ(fields.rangeShift, c.rangeShift) << c.count;
  }
}

TEST(SfntFontDataTest, TablesArePaddedAndRecordedInOrder) {
  const std::vector<SfntFontData::Table> tables = {
      {CGFontTableTag("head"), {1, 2, 3, 4, 5}}, {CGFontTableTag("name"), {}}, {CGFontTableTag("post"), {9, 9, 9, 9}}};
  const auto file = SfntFontData::assemble(tables);
  // A 12-byte header, three 16-byte records, then the data: 5 bytes padded to 8, none, and 4,
  // giving 72 in total. The data therefore starts at 60.
  ASSERT_EQ(file.size(), 12u + 16 * 3 + 8 + 0 + 4);
  EXPECT_EQ(be32(file, 0), 0x00010000u);
  EXPECT_EQ(be16(file, 4), 3);
  // Records follow the header directly. Within one, the tag is at 0, the checksum at 4, the offset
  // at 8 and the length at 12.
  const size_t records = 12;
  EXPECT_EQ(be32(file, records), CGFontTableTag("head"));
  EXPECT_EQ(be32(file, records + 4), 0x01020304u + 0x05000000u) << "the sum over the padded words";
  EXPECT_EQ(be32(file, records + 8), 60u);
  EXPECT_EQ(be32(file, records + 12), 5u) << "the unpadded length";
  EXPECT_EQ(be32(file, records + 16 + 8), 68u) << "after the padding";
  EXPECT_EQ(be32(file, records + 16 + 12), 0u) << "a table that could not be read counts with no bytes";
  // The empty table takes no room, so this one has the same offset, 68.
  EXPECT_EQ(be32(file, records + 32 + 8), 68u);
  EXPECT_EQ(file[64], 5);
  EXPECT_EQ(file[65], 0) << "padding is zeros";
  EXPECT_EQ(be32(file, 68), 0x09090909u);

  std::vector<SfntFontData::Table> withCff = tables;
  // One CFF table is enough to change the file's first four bytes from 0x00010000 to "OTTO".
  withCff.push_back({SfntFontData::kCffTag, {0}});
  const auto otto = SfntFontData::assemble(withCff);
  EXPECT_EQ(std::string(otto.begin(), otto.begin() + 4), "OTTO");
}

}  // namespace
