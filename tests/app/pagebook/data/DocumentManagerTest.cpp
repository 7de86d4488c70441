/*
 * Checks how DocumentManager turns a book_info record into page names, page types, counts and
 * headers. The first tests fill records in memory with category() and hand them over through
 * managerOf(). The DocumentManagerFiles tests work on disk: bookIn() creates the book's folder,
 * the test writes page files, a rule file or a container into it, and only then asks a manager.
 * After changing a record they ask again through a new manager.
 */
#include "app/pagebook/data/DocumentManager.h"
#include "app/pagebook/data/records/PageTypes.h"

#include <gtest/gtest.h>

#include "app/pagebook/data/CPageList.h"
#include "app/pagebook/data/records/category_info.h"
#include "app/pagebook/data/records/pageinfo.h"
#include "tests/app/pagebook/data/PageBookFixtures.h"
#include "tests/platform/kits/document/PdfFixtures.h"
#include "tools/pagefile/InfoRuleWriter.h"
#include "tools/pagefile/PdzWriter.h"

namespace document_manager_test {

using page_book_fixtures::bookIn;
using page_book_fixtures::folderOf;
using page_book_fixtures::touch;
using page_book_fixtures::writeBytes;

// The two int32_t arguments are the page type and then the page count; swapping them still
// compiles. Fields not set here keep what a new category_info has.
std::shared_ptr<category_info> category(const std::string& title, int32_t type, int32_t pages,
                                        const std::string& firstPage) {
  auto c = std::make_shared<category_info>();
  c->m_page_type_title = title;
  c->m_n_page_type = type;
  c->m_n_page_type_pages = pages;
  c->m_page_name = firstPage;
  return c;
}

// The pointer is moved into the manager, so a caller that goes on editing the book must pass its
// own shared_ptr by copy, as the file tests do.
DocumentManager managerOf(std::shared_ptr<book_info> book) {
  DocumentManager manager;
  manager.setBookInfo(std::move(book));
  return manager;
}

TEST(DocumentManagerOnline, NamesComeFromTheCategories) {
  auto book = std::make_shared<book_info>();
  // Each name is the first of its category and is counted up for the category's pages:
  // "000017.pdg" with 3 pages gives 17, 18 and 19, with the zeros kept.
  book->m_page_type = {category("封面页", 1, 2, "cov001.pdg"), category("正文页", 6, 3, "000017.pdg"),
                       category("插页页", 7, 2, "ins001.pdg"), category("目录页", 5, 4, ""),  // no name: skipped
                       category("封底页", 9, 1, "bac001.pdg"), category("其他", 6, 2, "x.pdg")};
  const auto names = managerOf(book).onlinePDGPageList();
  ASSERT_TRUE(names.has_value());
  // Eight names come from 2 + 3 + 2 + 1 pages; the last category adds nothing, although it has a
  // name and two pages.
  EXPECT_EQ(*names, (std::vector<std::string>{"cov001.pdg", "cov002.pdg", "000017.pdg", "000018.pdg", "000019.pdg",
                                              "ins001.pdg", "ins002.pdg", "bac001.pdg"}));
  // Without categories the result is an empty optional, not an empty list.
  EXPECT_FALSE(managerOf(std::make_shared<book_info>()).onlinePDGPageList().has_value());
}

TEST(DocumentManagerNames, PageTypesOfNames) {
  const struct {
    const char* name;
    // The book type changes the answer for names of digits: "000001.pdg" is 6 in book types 0 and
    // 2 but 0 in 1, and "100001.pdg" is 6 in type 3 but 0 in type 0. A result of 0 means that no
    // type was found, as for "bxx001.pdg".
    int32_t bookType, type;
  } cases[] = {
      {"000001.pdg", 0, 6}, {"000001.pdg", 2, 6}, {"000001.pdg", 1, 0}, {"100001.pdg", 3, 6}, {"100001.pdg", 0, 0},
      {"bac001.pdg", 0, 9}, {"bok001.pdg", 0, 2}, {"!00001.pdg", 1, 5}, {"att001.pdg", 3, 8}, {"leg001.pdg", 0, 3},
      {"fow001.pdg", 0, 4}, {"cov1_1.pdf", 3, 1}, {"ins001.pdg", 0, 0}, {"bxx001.pdg", 0, 0}, {"00001.p", 0, 6},
      {"0001.p", 0, 0},  // six characters
  };
  for (const auto& c : cases) EXPECT_EQ(PageTypes::getPageType(c.name, c.bookType), c.type) << c.name;
  EXPECT_EQ(PageTypes::pageTypeTitle(5), "目录");
  // A number without a title gives an empty text instead of failing.
  EXPECT_EQ(PageTypes::pageTypeTitle(10), "");
}

TEST(DocumentManagerNames, PageListLookUps) {
  auto book = std::make_shared<book_info>();
  book->m_page_list = {"cov001.pdg", "000001.pdg", "Bac001.pdg"};
  const DocumentManager manager = managerOf(book);
  // Indexes start at 0, so 1 is the second name; 3 is one past the end, and it and -1 give an
  // empty name.
  EXPECT_EQ(manager.localPageName(1), "000001.pdg");
  EXPECT_EQ(manager.localPageName(3), "");
  EXPECT_EQ(manager.localPageName(-1), "");
  // The look-up ignores case. A name that is not in the list gives 0, which is also the index of
  // the first page, so the number alone does not show that a page is absent.
  EXPECT_EQ(manager.localPageNum("BAC001.PDG"), 2);
  EXPECT_EQ(manager.localPageNum("att001.pdg"), 0);
  // The category has neither title nor name, so the match rests on its type and the "cov" name in
  // the list.
  EXPECT_TRUE(manager.pageTypeExist(*category("", 1, 1, "")));
  EXPECT_FALSE(manager.pageTypeExist(*category("", 9, 1, "")));  // "Ba..." is no back cover
}

TEST(DocumentManagerNames, FilesOfRuleNamedPages) {
  book_info book;
  book.m_page_list = {"1_20.pdf", "21_30.pdf"};
  // The names read as first page and page count, and the page index starts at 0: "1_20" covers
  // indexes 0 to 19 and "21_30" covers 20 to 49, so 50 lies past the end.
  EXPECT_EQ(DocumentManager::textPdgFileNum(19, book), "1_20.pdf");
  EXPECT_EQ(DocumentManager::textPdgFileNum(20, book), "21_30.pdf");
  EXPECT_EQ(DocumentManager::textPdgFileNum(50, book), "");
  book.m_page_list = {"cover.pdf", "1_20.pdf"};
  EXPECT_EQ(DocumentManager::textPdgFileNum(3, book), "");  // a name without its count
  auto withCategories = std::make_shared<book_info>();
  withCategories->m_page_list = {"1_20.pdf", "21_30.pdf"};
  withCategories->m_page_type = {category("正文页", 6, 50, "1_20.pdf")};
  // Page 25 lies beyond the 20 pages of the first file, and 51 beyond the 50 pages of both.
  EXPECT_EQ(managerOf(withCategories).textPdgFileName(25), "21_30.pdf");
  EXPECT_EQ(managerOf(withCategories).textPdgFileName(51), "");
}

TEST(DocumentManagerNames, PagesOfARuleNamedContainerSkipAbsentCategories) {
  auto book = std::make_shared<book_info>();
  book->m_n_bookType = 3;
  book->m_page_list = {"cov1_2.pdf", "1_100.pdf"};
  book->m_page_type = {category("封面页", 1, 2, "cov1_2.pdf"), category("前言页", 4, 3, "fow1_3.pdf"),
                       category("正文页", 6, 100, "1_100.pdf")};
  const DocumentManager manager = managerOf(book);
  // currentNo counts from 0 within the category: index 1 is the second cover page.
  EXPECT_EQ(manager.pageInfoForTextPDZ(1)->currentNo, 1);
  EXPECT_EQ(manager.pageInfoForTextPDZ(2)->currentNo, 0);  // the foreword is not in the page list
  // Only the 2 cover pages come off, 40 - 2 = 38; taking off the 3 foreword pages too would give
  // 35.
  EXPECT_EQ(manager.pageInfoForTextPDZ(40)->currentNo, 38);
  // The type in the result is 0 here, not the 6 of the category the page falls in.
  EXPECT_EQ(manager.pageInfoForTextPDZ(40)->currentPageType, 0);
}

class DocumentManagerFiles : public PageBookTest {};

TEST_F(DocumentManagerFiles, PdfPagesCountsOnlyWhenTheBookHasNoCount) {
  auto book = bookIn("pdf", book_info::kTypePdf);
  book->m_n_pages = 12;
  EXPECT_EQ(managerOf(book).pdfPages(), 12);  // no file there at all
  book->m_n_pages = 0;
  // A count of 0 sends the manager to the file, and a missing file counts as 0 pages.
  EXPECT_EQ(managerOf(book).pdfPages(), 0);
  writeBytes(folderOf(*book) / "pdf.pdf", pdf_fixtures::squarePdf(200, 300, 7, 10, 10, 20));
  EXPECT_EQ(managerOf(book).pdfPages(), 7);
  // m_file_dir still names the folder with the PDF, so this shows that the id takes part in
  // finding the file; an id that climbs out of the folder gives 0.
  book->m_fvid = "../pdf";
  EXPECT_EQ(managerOf(book).pdfPages(), 0);
}

TEST_F(DocumentManagerFiles, LocalFolderBook) {
  auto book = bookIn("folder", book_info::kTypePageFolder);
  touch(folderOf(*book), {"cov001.pdg", "000001.pdg", "000002.pdg"});
  const auto list = managerOf(book).localPDGPageList("user");
  EXPECT_EQ(list->userUUID, "user");
  // The cover comes first, although sorting by plain names would put the digits before "cov".
  EXPECT_EQ(list->m_pages_array, (std::vector<std::string>{"cov001.pdg", "000001.pdg", "000002.pdg"}));
  ASSERT_EQ(list->m_page_type_array.size(), 2u);
  // Places in the book count from 1: after one cover page the body starts at page 2.
  EXPECT_EQ(list->m_page_type_array[1]->m_n_page_num_in_book, 2);
}

TEST_F(DocumentManagerFiles, RuleNamedBookTakesItsListFromTheRuleFile) {
  auto book = bookIn("rules", book_info::kTypeRuleNamedFolder);
  // Without its rule file the book has no list at all, so callers must expect null.
  EXPECT_EQ(managerOf(book).textPDGPageList("user"), nullptr);
  // Each rule gives type, first page, page count and file name; the last one covers pages 21 to
  // 30.
  writeBytes(folderOf(*book) / "InfoRule.dat",
             InfoRuleWriter::write({{1, 1, 1, "cov1_1.pdg"}, {6, 1, 20, "1_20.pdg"}, {6, 21, 10, "21_10.pdg"}}));
  touch(folderOf(*book), {"cov1_1.pdg", "1_20.pdg", "21_10.pdg"});
  const auto pages = managerOf(book).textPDGPageList("user");
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->m_page_list, (std::vector<std::string>{"cov1_1.pdg", "1_20.pdg", "21_10.pdg"}));
  // The pages are summed over the files, 1 + 20 + 10 = 31, while the list holds three names.
  EXPECT_EQ(pages->m_n_pages, 31);
  ASSERT_EQ(pages->m_page_type.size(), 2u);  // from the folder's page files
  // The two body files share one category with 20 + 10 pages.
  EXPECT_EQ(pages->m_page_type[1]->m_n_page_type_pages, 30);
  book->m_n_book_source = 1;  // read online: no folder to classify
  EXPECT_TRUE(managerOf(book).textPDGPageList("user")->m_page_type.empty());
}

TEST_F(DocumentManagerFiles, ContainerBooks) {
  auto book = bookIn("pdz", book_info::kTypePdzStandard);
  // One byte per entry is enough, since the checks look at the header and not at page contents.
  const auto entries = [](const std::vector<std::string>& names) {
    std::vector<PdzEntry> out;
    for (const auto& name : names) out.push_back({name, {1}});
    return out;
  };
  writeBytes(folderOf(*book) / "pdz.pdz",
             PdzWriter::write(1, PdzMetadata{"", "", "", "", "", "4"}.xml(),
                              entries({"cov001.pdg", "000001.pdg", "000002.pdg", "bac001.pdg"})));
  const auto header = managerOf(book).localPDZHeader();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->m_n_pages, 4);
  EXPECT_EQ(header->m_page_list.size(), 4u);
  ASSERT_EQ(header->m_page_type.size(), 3u);
  // The back cover follows one cover page and two body pages, so it starts at page 4.
  EXPECT_EQ(header->m_page_type[2]->m_n_page_num_in_book, 4);
  book->m_n_bookType = book_info::kTypeListedPdz;
  auto listed = managerOf(book).webappPDZHeader();
  ASSERT_NE(listed, nullptr);
  // The listed type is replaced in the header by the kind found in the container: the one written
  // with 1 is standard, the one written with 2 below is rule-named.
  EXPECT_EQ(listed->m_n_bookType, book_info::kTypePdzStandard);
  EXPECT_EQ(listed->m_n_pages, 4);

  auto rules = bookIn("rpdz", book_info::kTypePdzRuleNamed);
  writeBytes(folderOf(*rules) / "rpdz.pdz",
             PdzWriter::write(2, PdzMetadata{"", "", "", "", "", "150"}.xml(),
                              entries({"1_100.pdf", "101_50.pdf", "InfoRule.dat"})));
  const auto ruleHeader = managerOf(rules).localPDZHeader();
  ASSERT_NE(ruleHeader, nullptr);
  // The rule file is an entry of the container but not a page, so the list leaves it out.
  EXPECT_EQ(ruleHeader->m_page_list, (std::vector<std::string>{"1_100.pdf", "101_50.pdf"}));
  EXPECT_EQ(ruleHeader->m_n_pages, 150);
  rules->m_n_bookType = book_info::kTypeListedPdz;
  EXPECT_EQ(managerOf(rules).webappPDZHeader()->m_n_bookType, book_info::kTypePdzRuleNamed);
  // The folder and its container remain; only the id no longer leads to a file, which gives null.
  rules->m_fvid = "missing";
  EXPECT_EQ(managerOf(rules).webappPDZHeader(), nullptr);
}

}  // namespace document_manager_test
