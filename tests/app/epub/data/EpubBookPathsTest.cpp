/*
 * Checks that a book record gives a book file and a page-file folder only where these stay below
 * the base folder. One test runs a table of records against a scratch base that holds a link
 * leading out of it; the other uses a base that does not exist. The two results are judged apart:
 * a bad id or name refuses the file, while a bad folder refuses both.
 */
#include "app/epub/data/EpubBookPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/pagebook/data/records/book_info.h"
#include "tests/support/ScratchAppHome.h"

namespace epub_book_paths_test {

namespace fs = std::filesystem;

// In the table, status 1 names the file after fvid and -1 after name, while type decides the
// extension.
struct PathCase {
  const char* what;
  const char* fileDir;
  const char* fvid;
  const char* name;
  int32_t status;
  int32_t type;
  std::optional<std::string> file;    // below the base; nothing: refused
  std::optional<std::string> pages;   // the page-file folder below the base
};

// The folder 'a/../../x' enters a and then goes up twice, so it ends beside the base although it
// starts inside.
const PathCase kPathCases[] = {
    {"an EPUB by its id", "fv1", "fv1", "书", 1, book_info::kTypeEpub, "fv1/fv1.epub", "fv1/pagefile"},
    {"a TXT by its id", "fv2", "fv2", "书", 1, book_info::kTypeTxt, "fv2/fv2.txt", "fv2/pagefile"},
    {"an imported book by its name", "mine", "fv3", "我的书", -1, book_info::kTypeEpub, "mine/我的书.epub",
     "mine/pagefile"},
    {"a folder in a folder", "a/b", "fv4", "", 1, book_info::kTypeEpub, "a/b/fv4.epub", "a/b/pagefile"},
    {"an id up and out", "fv5", "../x", "", 1, book_info::kTypeEpub, std::nullopt, "fv5/pagefile"},
    {"an id into a sub-folder", "fv6", "x/y", "", 1, book_info::kTypeEpub, std::nullopt, "fv6/pagefile"},
    {"an imported name up and out", "mine", "fv7", "../x", -1, book_info::kTypeTxt, std::nullopt, "mine/pagefile"},
    {"a folder up and out", "../x", "fv8", "", 1, book_info::kTypeEpub, std::nullopt, std::nullopt},
    {"a folder that goes up on its way", "a/../../x", "fv9", "", 1, book_info::kTypeEpub, std::nullopt, std::nullopt},
    {"a folder through a link out", "out", "fv10", "", 1, book_info::kTypeEpub, std::nullopt, std::nullopt},
};

TEST(EpubBookPaths, TheBookAndItsPageFilesStayInsideTheBookFolders) {
  ScratchAppHome home("qm-epub-paths");
  ASSERT_TRUE(home.ok());
  const std::string base = home.path() + "/books";
  fs::create_directories(base);
  fs::create_directories(home.path() + "/elsewhere");
  // The path 'out' has no dots to give it away; only following the link shows that it leaves the
  // base. The other book folders are not created, so a path is also given for a file that isn't
  // there yet.
  fs::create_symlink(home.path() + "/elsewhere", base + "/out");
  for (const auto& c : kPathCases) {
    book_info book;
    book.m_file_dir = c.fileDir;
    book.m_fvid = c.fvid;
    book.m_book_name = c.name;
    book.m_n_status = c.status;
    book.m_n_bookType = c.type;
    const auto file = EpubBookPaths::bookFile(book, base);
    const auto pages = EpubBookPaths::pageFileFolder(book, base);
    EXPECT_EQ(file, c.file ? std::optional<std::string>(base + "/" + *c.file) : std::nullopt) << c.what;
    EXPECT_EQ(pages, c.pages ? std::optional<std::string>(base + "/" + *c.pages) : std::nullopt) << c.what;
  }
}

// The record is the same as the first good case of the table, so the missing base alone causes the
// refusal.
TEST(EpubBookPaths, NothingBelowAFolderThatIsNotThere) {
  book_info book;
  book.m_file_dir = "fv1";
  book.m_fvid = "fv1";
  EXPECT_EQ(EpubBookPaths::bookFile(book, "/nowhere/qm-no-such-folder"), std::nullopt);
  EXPECT_EQ(EpubBookPaths::pageFileFolder(book, "/nowhere/qm-no-such-folder"), std::nullopt);
}

}  // namespace epub_book_paths_test
