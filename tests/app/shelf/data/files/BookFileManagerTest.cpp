/*
 * Exercises the importer on real files in a temporary app home: a test puts a file into Documents,
 * imports it by name, then compares the listener's record, the shelf row and the disk. Readers for
 * containers and EPUB covers are plugged in through static setters, so they are shared by all
 * importers, and tests swap them to see what depends on them. Other tests cover the type tables,
 * the download states, deletion and the records made for the cloud.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/cloud/data/records/CSResourceInfor.h"
#include "app/foundation/QMResFileEncryption.h"
#include "app/pagebook/data/pdzParser/ContainerBooks.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/records/BookMarkCells.h"
#include "app/shelf/data/bookmark/bookMark.h"
#include "app/shelf/data/files/BookFileManager.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "platform/core/AppHome.h"
#include "tests/app/shelf/data/ShelfTestHome.h"
#include "tests/app/shelf/data/files/ShelfFilesTestSupport.h"
#include "tests/support/VirtualClockTest.h"
#include "tools/pagefile/PdzWriter.h"

namespace fs = std::filesystem;

namespace {

class BookFileManagerTest : public VirtualClockTest {
 protected:
  // The base SetUp runs first. The container reader is set anew for each test because it is
  // static, and one test here clears and replaces it.
  void SetUp() override {
    VirtualClockTest::SetUp();
    listener = std::make_shared<RecordingImportListener>();
    importer.setDelegate(listener);
    BookFileManager::setContainerReader({&ContainerBooks::bookInfo, &ContainerBooks::saveEpub});
  }
  // The folder in this path does not exist; the tests put their files in Documents, so just the
  // last path component counts.
  void import(const std::string& name) { importer.importBookWithFilePath("/somewhere/" + name); }

  ShelfTestHome home;
  BookFileManager importer;
  std::shared_ptr<RecordingImportListener> listener;
};

TEST_F(BookFileManagerTest, APdfInCapitalsIsImportedUnderItsTitleWithItsCover) {
  ShelfFiles::putPdf("Report.PDF");
  import("Report.PDF");
  ASSERT_EQ(listener->imported.size(), 1u);
  const std::string fvid = listener->imported[0];
  // The id is "local" and 14 more characters, 19 in all.
  EXPECT_EQ(fvid.rfind("local", 0), 0u);
  EXPECT_EQ(fvid.size(), 19u);
  const std::string folder = AppHome::documentsPath() + "/" + fvid;
  // The stored file keeps its title, but its extension becomes lower case: Report.PDF turns into
  // Report.pdf in a folder named by the id.
  EXPECT_TRUE(fs::exists(folder + "/Report.pdf"));
  EXPECT_GT(fs::file_size(folder + "/Cover" + fvid + ".jpg"), 0u);
  EXPECT_FALSE(fs::exists(AppHome::documentsPath() + "/Report.PDF"));
  auto book = fvBookSQLite().getLocolBookInfoByFVID(fvid);
  ASSERT_TRUE(book);
  EXPECT_EQ(book->m_book_name, "Report");
  EXPECT_EQ(book->m_n_bookType, 10);
  EXPECT_EQ(book->m_n_status, -1);
  EXPECT_EQ(book->m_n_pages, 2);
  EXPECT_FALSE(book->m_file_md5.empty());
  // The path is found through the shelf row, so this also checks that row and folder agree.
  EXPECT_EQ(importer.getBookPathByFVID(fvid), folder + "/Report.pdf");

  // The same title again is refused and its file deleted; an EPUB of that title is a new book.
  ShelfFiles::putPdf("Report.pdf");
  import("Report.pdf");
  // A title counts as taken for its own kind: the second PDF fails and is removed, while the EPUB
  // called Report below gets an id of its own.
  EXPECT_EQ(listener->failures, std::vector<std::string>{"获取图书信息失败"});
  EXPECT_FALSE(fs::exists(AppHome::documentsPath() + "/Report.pdf"));
  ShelfFiles::putEpub("Report.epub", "Report");
  import("Report.epub");
  ASSERT_EQ(listener->imported.size(), 2u);
  EXPECT_NE(listener->imported[1], fvid);
  EXPECT_TRUE(fs::exists(AppHome::documentsPath() + "/" + listener->imported[1] + "/Report.epub"));
}

// The book files know no EPUB engine: an EPUB's cover is what the reader set at
// start reads from the imported file; with none set the book has no cover file.
TEST_F(BookFileManagerTest, AnEpubsCoverComesFromTheCoverReaderSetAtStart) {
  struct Call {
    std::string path;
    int width, height;
  };
  std::vector<Call> calls;
  const std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3};
  // The reader refers to locals of this test, so it must be cleared before they go out of scope,
  // as is done right after the import.
  BookFileManager::setEpubCoverReader([&](const std::string& path, int width, int height) {
    calls.push_back({path, width, height});
    return jpeg;
  });
  ShelfFiles::putEpub("Novel.epub", "Novel");
  import("Novel.epub");
  BookFileManager::setEpubCoverReader({});
  ASSERT_EQ(listener->imported.size(), 1u);
  const std::string fvid = listener->imported[0];
  const std::string folder = AppHome::documentsPath() + "/" + fvid;
  ASSERT_EQ(calls.size(), 1u);
  // The reader is given the path inside the book's own folder, so the file has to be moved there
  // before its cover is read.
  EXPECT_EQ(calls[0].path, folder + "/Novel.epub");
  EXPECT_EQ(calls[0].width, BookFileManager::kCoverWidth);
  EXPECT_EQ(calls[0].height, BookFileManager::kCoverHeight);
  std::ifstream cover(folder + "/Cover" + fvid + ".jpg", std::ios::binary);
  EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(cover), {}), jpeg);

  ShelfFiles::putEpub("Other.epub", "Other");
  import("Other.epub");
  ASSERT_EQ(listener->imported.size(), 2u);
  // Still one call: the cleared reader is not used again, and a missing cover does not make the
  // import fail.
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_FALSE(fs::exists(AppHome::documentsPath() + "/" + listener->imported[1] + "/Cover" + listener->imported[1] + ".jpg"));
}

// Nothing moves the virtual clock between the two imports, so the time alone cannot tell their ids
// apart.
TEST_F(BookFileManagerTest, TwoImportsInOneSecondGetDifferentIds) {
  ShelfFiles::putPdf("a.pdf");
  ShelfFiles::putPdf("b.pdf");
  import("a.pdf");
  import("b.pdf");
  ASSERT_EQ(listener->imported.size(), 2u);
  EXPECT_NE(listener->imported[0], listener->imported[1]);
  // Thirteen hours after the virtual start the id still has 5 characters of prefix and 14 of time.
  EXPECT_EQ(BookFileManager::timeBasedId("group", Clock::kDefaultVirtualStart + 13 * 3600).size(), 19u);
}

// A container brings its own id, which names its folder and its file: first.pdz is stored as
// book77/book77.pdz. That is why a taken id or one with path parts has to be refused.
TEST_F(BookFileManagerTest, ContainersAreRefusedWhenTheirIdIsTakenOrUnusable) {
  ShelfFiles::putPdz("first.pdz", "book77");
  import("first.pdz");
  ASSERT_EQ(listener->imported, std::vector<std::string>{"book77"});
  EXPECT_TRUE(fs::exists(AppHome::documentsPath() + "/book77/book77.pdz"));
  EXPECT_EQ(fvBookSQLite().getLocolBookInfoByFVID("book77")->m_n_bookType, 2);

  ShelfFiles::putPdz("again.pdz", "book77");
  import("again.pdz");
  ShelfFiles::putPdz("escape.pdz", "../x");
  import("escape.pdz");
  ShelfFiles::putFile("broken.pdz", "not a container");
  import("broken.pdz");
  // The listener keeps the order of the imports. The first two files can be read but their ids
  // cannot be used; the third cannot be read at all, which gives the other message.
  EXPECT_EQ(listener->failures, (std::vector<std::string>{"传递失败", "传递失败", "获取图书信息失败"}));
  for (const char* name : {"again.pdz", "escape.pdz", "broken.pdz"}) {
    EXPECT_FALSE(fs::exists(AppHome::documentsPath() + "/" + name)) << name;
  }
  // The id "../x" joined to Documents would have made this folder beside it.
  EXPECT_FALSE(fs::exists(AppHome::documentsPath() + "/../x"));
}

TEST_F(BookFileManagerTest, AContainersRecordComesFromTheContainerReaderSetAtStart) {
  // With no reader set, even a good container is reported as unreadable book information.
  BookFileManager::setContainerReader({});
  ShelfFiles::putPdz("first.pdz", "book77");
  import("first.pdz");
  EXPECT_TRUE(listener->imported.empty());
  EXPECT_EQ(listener->failures, std::vector<std::string>{"获取图书信息失败"});

  std::vector<std::string> asked;
  // Notes the file name and the flag, then passes the call on to the real reader, so the import
  // can finish. The second reader is left null because importing a .pdz does not need it.
  BookFileManager::setContainerReader({[&](const std::string& path, bool pdzx) {
                                         asked.push_back(path.substr(path.rfind('/') + 1) + (pdzx ? " pdzx" : " pdz"));
                                         return ContainerBooks::bookInfo(path, pdzx);
                                       },
                                       nullptr});
  ShelfFiles::putPdz("second.pdz", "book78");
  import("second.pdz");
  EXPECT_EQ(asked, std::vector<std::string>{"second.pdz pdz"});
  EXPECT_EQ(listener->imported, std::vector<std::string>{"book78"});
}

// A kind the importer does not take is neither moved, deleted nor reported, and the same silence
// holds for a name without an extension. Callers that need an answer cannot wait for the listener
// here.
TEST_F(BookFileManagerTest, OtherKindsStayAndNothingIsReported) {
  ShelfFiles::putFile("notes.zip", "zip");
  ShelfFiles::putFile("notes.rtf", "rtf");
  import("notes.zip");
  import("notes.rtf");
  import("noextension");
  EXPECT_TRUE(fs::exists(AppHome::documentsPath() + "/notes.zip"));
  EXPECT_TRUE(fs::exists(AppHome::documentsPath() + "/notes.rtf"));
  EXPECT_TRUE(listener->imported.empty());
  EXPECT_TRUE(listener->failures.empty());
}

TEST_F(BookFileManagerTest, AFailedShelfInsertIsReportedAndTheFileStays) {
  // The home has installed the database already, so removing its file makes the insert fail after
  // the text file itself was found acceptable.
  fs::remove(ShelfTestHome::pathOf(fvBookSQLite::kFileName));
  ShelfFiles::putFile("memo.txt", "text");
  import("memo.txt");
  EXPECT_TRUE(listener->imported.empty());
  EXPECT_EQ(listener->failures, std::vector<std::string>{"传递失败"});
  // Unlike a refused duplicate, whose file is deleted, this file is kept, so the book is not lost
  // with the failed insert.
  EXPECT_TRUE(fs::exists(AppHome::documentsPath() + "/memo.txt"));
}

TEST_F(BookFileManagerTest, TypeAndExtensionTables) {
  // Case does not matter in the lookup; an empty or unknown extension gives -1.
  const std::pair<const char*, int> types[] = {{"PDZ", 31}, {"xlsx", 26}, {"", -1}, {"zip", -1}, {"Epub", 4}};
  for (const auto& [extension, code] : types) EXPECT_EQ(BookFileManager::getBookTypeWithExtension(extension), code);
  book_info book;
  // More than one code belongs to .pdz: imported containers get 2, and 3 gives the same extension.
  // A code without an extension, such as 12, gives an empty string.
  book.m_n_bookType = 3;
  EXPECT_EQ(BookFileManager::getBookExtension(book), ".pdz");
  book.m_n_bookType = 12;
  EXPECT_EQ(BookFileManager::getBookExtension(book), "");
  EXPECT_TRUE(BookFileManager::isKindOfSupportedBook("a.b.DOCX"));
  // A bare "docx" is a name without an extension, so it is not taken for a kind.
  EXPECT_FALSE(BookFileManager::isKindOfSupportedBook("docx"));
  // The title is cut at the last dot, so earlier dots stay in it.
  EXPECT_EQ(BookFileManager::titleOfFile("/x/my.notes.txt"), "my.notes");
}

TEST_F(BookFileManagerTest, DownloadStatesAndPaths) {
  ShelfFiles::putFile("sheet.xls", "cells");
  import("sheet.xls");
  ASSERT_EQ(listener->imported.size(), 1u);
  const std::string imported = listener->imported[0];
  ShelfFiles::addShelfBook("done1", 1, 0);
  // The row of an imported book holds -1, which is reported as 2. A row with status 1 is reported
  // as 1, so -1 is left to mean that there is no such book.
  EXPECT_EQ(importer.getBookDownloadStatusByBookFVID(imported), 2);
  EXPECT_EQ(importer.getBookDownloadStatusByBookFVID("done1"), 1);
  EXPECT_EQ(importer.getBookDownloadStatusByBookFVID("absent"), -1);
  EXPECT_EQ(importer.getBookPathByFVID(imported), AppHome::documentsPath() + "/" + imported + "/sheet.xls");
  // Five bytes, the length of "cells".
  EXPECT_EQ(importer.getBookSize(fvBookSQLite().getLocolBookInfoByFVID(imported).get()), 5u);
  // This book has a row but no file, and a path is given just for a file that can be found.
  EXPECT_FALSE(importer.getBookPathByFVID("done1"));
  EXPECT_TRUE(importer.removeOnlineBookReadCacheSize());
}

TEST_F(BookFileManagerTest, DeletingRemovesRowsCoverFilesFolderAndBookmarks) {
  ShelfFiles::putPdf("Gone.pdf");
  import("Gone.pdf");
  ASSERT_EQ(listener->imported.size(), 1u);
  const std::string fvid = listener->imported[0];
  BookMarkCells mark;
  mark.bk_name = fvid;
  mark.bk_pages = "3";
  ASSERT_TRUE(bookMark().setBookMark(mark));
  // Makes sure the bookmark is really there; otherwise its absence after the deletion would prove
  // nothing.
  ASSERT_TRUE(bookMark().getAllBookMarkOfBook(fvid));
  fvBookSQLite().exec_sql("INSERT INTO recent_book (file_name) VALUES (?)", {fvid});

  EXPECT_TRUE(importer.deleteBookByFVID(fvid));
  EXPECT_FALSE(fvBookSQLite().getLocolBookInfoByFVID(fvid));
  EXPECT_FALSE(fvBookSQLite().exist_in_sql("SELECT 1 FROM recent_book WHERE file_name = ?", {fvid}));
  EXPECT_FALSE(bookMark().getAllBookMarkOfBook(fvid));
  EXPECT_FALSE(fs::exists(AppHome::documentsPath() + "/" + fvid));
  // Deleting twice, or with an empty id, is reported as false and not as a success.
  EXPECT_FALSE(importer.deleteBookByFVID(fvid));
  EXPECT_FALSE(importer.deleteBookByFVID(""));

  // A row whose folder name points outside deletes the row and nothing on disk.
  fs::create_directories(AppHome::path() + "/keep");
  // addShelfBook() uses the id as the folder name too, so this row points at the parent of the
  // books' folder. The row must go, while the folder it names must not.
  ShelfFiles::addShelfBook("..", 1, 0);
  EXPECT_TRUE(importer.deleteBookByFVID(".."));
  EXPECT_TRUE(fs::exists(AppHome::path() + "/keep"));
  EXPECT_TRUE(fs::exists(AppHome::libraryPath()));
}

}  // namespace

namespace {

// The sample books start-up puts on the shelf become books of their four kinds.
TEST_F(BookFileManagerTest, TheBuiltInBooksImportAsTheirKinds) {
  const auto bundle = NSBundle::mainBundle().bundleNamed("builtInBook");
  ASSERT_TRUE(bundle);
  // The order of a directory listing is unspecified, so the kinds are gathered in a multiset and
  // compared without regard to order.
  for (const auto& entry : fs::directory_iterator(bundle->bundlePath())) {
    fs::copy_file(entry.path(), AppHome::documentsPath() + "/" + entry.path().filename().string());
    import(entry.path().filename().string());
  }
  EXPECT_TRUE(listener->failures.empty());
  std::multiset<int> types;
  for (const auto& fvid : listener->imported) {
    const auto book = fvBookSQLite().getLocolBookInfoByFVID(fvid);
    ASSERT_TRUE(book) << fvid;
    types.insert(book->m_n_bookType);
    EXPECT_TRUE(importer.getBookPath(book.get())) << fvid;
  }
  // One container (2), one EPUB (4), one text (5) and one PDF (10); a missing or doubled kind
  // would fail the comparison.
  EXPECT_EQ(types, (std::multiset<int>{2, 4, 5, 10}));
}

}  // namespace

TEST(BookFileResources, ShelfBooksAsCloudRecordsGetAFingerprintOnceUnlessTheirFileIsEmpty) {
  ShelfTestHome home;
  // Puts a complete text book on the shelf without an MD5 in its row, so the value has to be
  // computed when the records are made. The title differs from the file name, which lets the test
  // tell resName from resFileName.
  const auto writeBook = [](const std::string& fvid, const std::string& text) {
    const std::string folder = BookFileManager::privateFolder() + "/" + fvid;
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/" + fvid + ".txt") << text;
    book_info book;
    book.m_fvid = fvid;
    book.m_book_name = "云端书" + fvid;
    book.m_n_bookType = 5;
    book.m_n_status = 1;
    return fvBookSQLite().addBookWithInfor(book);
  };
  // Seven Chinese characters of three UTF-8 bytes each make the 21 bytes expected below.
  ASSERT_TRUE(writeBook("cloudfull", "春江潮水连海平"));
  ASSERT_TRUE(writeBook("cloudempty", ""));
  std::shared_ptr<CSResourceInfor> full, empty;
  // Records are picked by title, so their order and any other records do not matter.
  for (const auto& record : BookFileManager().allLocalResInfor()) {
    if (record->resName == "云端书cloudfull") full = record;
    if (record->resName == "云端书cloudempty") empty = record;
  }
  ASSERT_TRUE(full && empty);
  const auto expected = QMResFileEncryption::clacFileMd5(full->resFilePath);
  ASSERT_TRUE(expected);
  // Compared with the MD5 of the file the record itself points to, which also checks that
  // resFilePath leads to an existing file.
  EXPECT_EQ(full->resCRC, *expected);
  EXPECT_EQ(full->resFileName, "cloudfull");
  EXPECT_EQ(full->resFileSuffix, "txt");
  EXPECT_EQ(full->resTotalSize, 21u);
  // 21 bytes are less than one whole KiB.
  EXPECT_EQ(full->resFileSize, "0KB");
  EXPECT_EQ(empty->resCRC, "");  // an empty file has no fingerprint
  // The computed fingerprint is the shelf's from now on.
  EXPECT_EQ(fvBookSQLite().getLocolBookInfoByFVID("cloudfull")->m_file_md5, *expected);
}
