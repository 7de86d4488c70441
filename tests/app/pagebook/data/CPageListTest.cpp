/*
 * Checks how page file names, type codes and positions in a book are turned into one another. The
 * name and step tests use static functions and need no book. The table tests fill a list by hand,
 * while the scan tests put files into a folder, read it, and for some checks then build the
 * categories from what was found. Stepping is tested on a folder and, through a probe that answers
 * with status codes, on web addresses. In both, a step passes over missing pages and can go on
 * into the next type.
 */
#include "app/pagebook/data/CPageList.h"

#include <gtest/gtest.h>

#include <map>

#include "app/pagebook/data/records/category_info.h"
#include "platform/core/AppHome.h"
#include "tests/app/pagebook/data/PageBookFixtures.h"

namespace cpagelist_test {

using page_book_fixtures::touch;

// A plain copy of one category: type code, position of its first page in the book, number of
// pages, and first file name. The defaulted comparison lets whole lists be compared at once.
struct ScannedCategory {
  int32_t type, first, pages;
  std::string name;
  bool operator==(const ScannedCategory&) const = default;
};

// Copies the values out of the pointers, since comparing the pointers would tell nothing about
// their content.
std::vector<ScannedCategory> categoriesOf(const CPageList& list) {
  std::vector<ScannedCategory> out;
  for (const auto& c : list.m_page_type_array) {
    out.push_back({c->m_n_page_type, c->m_n_page_num_in_book, c->m_n_page_type_pages, c->m_page_name});
  }
  return out;
}

// Both ends are included, so 1 to 10 gives ten names. A format of the caller's own must take
// exactly one int.
std::vector<std::string> bodyNames(int from, int to, const char* format = "%06d.pdg") {
  std::vector<std::string> names;
  for (int n = from; n <= to; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, format, n);
    names.push_back(name);
  }
  return names;
}

TEST(CPageListNames, TypesAndNumbersOfNames) {
  // The prefix decides the type and the digits after it the number: three digits for most types,
  // five after the exclamation mark, six for the body. A name that fits no pattern gives 0 for
  // both.
  const struct {
    const char* name;
    int32_t type;
    int64_t number;
  } cases[] = {
      {"cov001.pdg", 1, 1}, {"bok002.pdg", 2, 2}, {"leg003.pdg", 3, 3}, {"fow004.pdg", 4, 4},
      {"!00012.pdg", 5, 12}, {"000123.pdg", 6, 123}, {"att005.pdg", 8, 5}, {"bac001.pdg", 9, 1},
      {"123456.pdg", 0, 0},  // body names begin with the digit 0
      {"ins001.pdg", 0, 0}, {"bxx001.pdg", 0, 0}, {"cov01.pdg", 0, 0},  // shorter than 10
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CPageList::getPageType(c.name), c.type) << c.name;
    EXPECT_EQ(CPageList::getPageNum(c.name), c.number) << c.name;
  }
}

TEST(CPageListNames, NamesOfTypesAndNumbers) {
  // The number comes first and the type second.
  EXPECT_EQ(CPageList::getPdgName(1, 1), "cov001.pdg");
  EXPECT_EQ(CPageList::getPdgName(12, 5), "!00012.pdg");
  EXPECT_EQ(CPageList::getPdgName(123, 6), "000123.pdg");
  EXPECT_EQ(CPageList::getPngName(7, 9), "bac007.png");
  // These codes have no file name pattern, and 7 is the gap inside the range.
  for (int32_t type : {0, 7, 10, -1}) EXPECT_EQ(CPageList::getPdgName(1, type), "") << type;
  EXPECT_EQ(CPageList::getPageTypeName(6), "正文页");
  EXPECT_EQ(CPageList::getPageTypeName(12), "未知页");
  EXPECT_EQ(CPageList::PageTypeFlag2PageType("toc"), 5);
  EXPECT_EQ(CPageList::PageTypeFlag2PageType("glossary"), 14);
  // An unknown flag gives code 0, and a code past the last flag gives an empty text, so neither
  // direction fails on bad input.
  EXPECT_EQ(CPageList::PageTypeFlag2PageType("nonsense"), 0);
  EXPECT_EQ(CPageList::PageType2PageTypeFlag(15), "other");
  EXPECT_EQ(CPageList::PageType2PageTypeFlag(16), "");
}

TEST(CPageListNames, StepsBetweenTypes) {
  // Indexed by the type code. The first pair stops at the ends, 9 staying 9 and 1 staying 1. The
  // second pair, asked with a direction of 0 for forward or 1 for back, gives 0 there instead.
  // Both pass over 7: forward from 6 leads to 8, and back from 8 to 6.
  const int32_t next[] = {0, 2, 3, 4, 5, 6, 8, 8, 9, 9}, prev[] = {0, 1, 1, 2, 3, 4, 5, 6, 6, 8};
  const int32_t forward[] = {0, 2, 3, 4, 5, 6, 8, 0, 9, 0}, back[] = {0, 0, 1, 2, 3, 4, 5, 0, 6, 8};
  for (int32_t code = 0; code <= 9; ++code) {
    EXPECT_EQ(CPageList::getNextPageType(code), next[code]) << code;
    EXPECT_EQ(CPageList::getPrevPageType(code), prev[code]) << code;
    EXPECT_EQ(CPageList::getNextPageType(code, 0), forward[code]) << code;
    EXPECT_EQ(CPageList::getNextPageType(code, 1), back[code]) << code;
  }
  // A code outside the table comes back unchanged without a direction, while an unknown direction
  // gives 0.
  EXPECT_EQ(CPageList::getNextPageType(12), 12);
  EXPECT_EQ(CPageList::getNextPageType(3, 2), 0);
}

TEST(CPageListTable, DefaultTableAndCounts) {
  CPageList list;
  // A count of 0 asks for the default table of ten entries, in which the index is the type code.
  list.SetPageTypeCount(0);
  ASSERT_EQ(list.mPTCount(), 10);
  EXPECT_EQ(list.pageTypes()[5].href, "!00001.pdg");
  EXPECT_EQ(list.pageTypes()[9].title, "封底页");
  EXPECT_EQ(list.getAllPagesNo(), 0);  // every count is -1
  EXPECT_EQ(list.getTextPageCount(), 1);
  // Replaces the default table with three empty slots. From here on the index is just a position,
  // and the type comes from the flag given with it.
  list.SetPageTypeCount(3);
  EXPECT_EQ(list.mPTCount(), 3);
  // Empty titles and first names are filled in from the type, here cov001.pdg.
  list.AddPageType(0, "cover", "", "", 2);
  list.AddPageType(1, "text", "", "000005.pdg", 10);
  list.AddPageType(2, "bac", "", "", 1);
  list.AddPageType(3, "toc", "", "", 1);  // outside the table: ignored
  EXPECT_EQ(list.pageTypes()[0].href, "cov001.pdg");
  EXPECT_EQ(list.pageTypes()[1].title, "正文页");
  EXPECT_EQ(list.getAllPagesNo(), 13);
  // The pages that stand before type 9: 2 covers and 10 of the body.
  EXPECT_EQ(list.getSumCountToCurrentType(9), 12);
  // Positions count from 1 through the whole book: 2 covers and the fourth body page make 6. The
  // first name given for the body does not shift this.
  EXPECT_EQ(list.getPageIndexFromAll("000004.pdg"), 6);
  EXPECT_EQ(list.getPageIndexFromAll("ins001.pdg"), -1);
  // Takes a type, not a page, and gives the first file of the neighbouring type; at either end of
  // the book the name is empty.
  EXPECT_EQ(list.getNextPage(6), "bac001.pdg");
  EXPECT_EQ(list.getNextPage(9), "");
  EXPECT_EQ(list.getPrevPage(1), "");
  EXPECT_EQ(list.getPageFileFromIndex(3, ""), "000001.pdg");
  // Position 13 is 2 + 10 + 1, the last page. 14 and 0 lie outside the book and give an empty
  // name.
  EXPECT_EQ(list.getPageFileFromIndex(13, ""), "bac001.pdg");
  EXPECT_EQ(list.getPageFileFromIndex(14, ""), "");
  EXPECT_EQ(list.getPageFileFromIndex(0, ""), "");
  list.setStartPage(40);  // a range-limited reading starts the body at page 40
  EXPECT_EQ(list.getPageFileFromIndex(3, ""), "000040.pdg");
}

class CPageListScan : public PageBookTest {
 protected:
  std::filesystem::path folder() const { return std::filesystem::path(AppHome::documentsPath()) / "book"; }

  // Reads the folder as it is at the moment of the call, so a test has to create its files first.
  // The book type selects how the file names are read.
  CPageList& scan(int32_t bookType = 0) {
    auto book = std::make_shared<book_info>();
    book->m_n_bookType = bookType;
    list_.setM_book_info(book);
    list_.getPageListFromLocalPath(folder().string());
    return list_;
  }

  CPageList list_;
};

TEST_F(CPageListScan, CountsAndFirstNamesOfATypeIgnoreCase) {
  touch(folder(), {"COV002.pdg", "cov001.pdg"});
  CPageList& list = scan();
  EXPECT_EQ(list.pageTypes()[1].pages, 2);
  // In plain byte order the capitals of COV002.pdg would come first, so the lower name wins only
  // if case is ignored.
  EXPECT_EQ(list.pageTypes()[1].href, "cov001.pdg");
  EXPECT_EQ(list.m_cov_pages_array.size(), 2u);
}

TEST_F(CPageListScan, CategoriesStandInBookOrder) {
  std::vector<std::string> names = bodyNames(1, 10);
  names.insert(names.end(), {"bac001.pdg", "cov002.pdg", "cov001.pdg", "notes.txt"});
  touch(folder(), names);
  touch(folder() / "sub", {"ins001.pdg"});  // below the folder, listed too
  CPageList& list = scan();
  // Ten body pages, one back page, two covers and the insert in the subfolder; notes.txt is not a
  // page file.
  EXPECT_EQ(list.m_pages_array.size(), 14u);  // every page file, the insert too
  EXPECT_TRUE(list.m_ins_pages_array.empty());
  list.get_pages_list();
  // Each first position follows from the pages before it: covers at 1, the body at 1 + 2 = 3, the
  // back page at 3 + 10 = 13. The insert belongs to no category, so the rebuilt list has 13 names
  // instead of 14.
  EXPECT_EQ(categoriesOf(list), (std::vector<ScannedCategory>{{1, 1, 2, "cov001.pdg"},
                                                               {6, 3, 10, "000001.pdg"},
                                                               {9, 13, 1, "bac001.pdg"}}));
  ASSERT_EQ(list.m_pages_array.size(), 13u);  // rebuilt from the type lists
  EXPECT_EQ(list.m_pages_array.front(), "cov001.pdg");
  EXPECT_EQ(list.m_pages_array.back(), "bac001.pdg");
}

TEST_F(CPageListScan, RuleNamedFilesCountThePagesTheyHold) {
  // The number after the underscore is how many pages the file holds, so the body has 100 + 50 =
  // 150. The name without an underscore adds nothing.
  touch(folder(), {"1_100.pdg", "101_50.pdg", "cov1_2.pdg", "99.pdg"});
  CPageList& list = scan(book_info::kTypeRuleNamedFolder);
  list.get_pages_list();
  EXPECT_EQ(categoriesOf(list),
            (std::vector<ScannedCategory>{{1, 1, 2, "cov1_2.pdg"}, {6, 2, 150, "101_50.pdg"}}));
}

TEST_F(CPageListScan, AMissingFolderGivesNothing) {
  CPageList& list = scan();
  list.get_pages_list();
  EXPECT_TRUE(list.m_pages_array.empty());
  EXPECT_TRUE(list.m_page_type_array.empty());
}

TEST_F(CPageListScan, StepsThroughTheFolder) {
  touch(folder(), {"cov001.pdg", "000001.pdg", "000003.pdg", "bac001.pdg"});
  CPageList& list = scan();
  // Page 2 is not in the folder, yet a step from it still finds the next file that is.
  EXPECT_EQ(list.tryNextPage("000002.pdg", "book"), "000003.pdg");
  EXPECT_EQ(list.nextPage("000004.pdg", "book"), "bac001.pdg");  // past the body: the next type that has pages
  EXPECT_EQ(list.nextPage("bac002.pdg", "book"), "");
  EXPECT_EQ(list.tryPrevPage("000002.pdg", "book"), "000001.pdg");
  EXPECT_EQ(list.prevPage("bac005.pdg", "book"), "000003.pdg");  // the last body page by its count
  // A folder name with a parent step in it gives no page, even though 000003.pdg follows in the
  // book folder.
  EXPECT_EQ(list.tryNextPage("000001.pdg", "../book"), "");
}

TEST(CPageListWeb, ProbesTheNextPagesOnline) {
  CPageList list;
  list.SetPageTypeCount(2);
  list.AddPageType(0, "text", "", "000001.pdg", 5);
  list.AddPageType(1, "att", "", "", 1);
  // An address that is not listed answers 404 as well, so page 4 is the only one found online.
  std::map<std::string, int> status = {{"http://127.0.0.1/b/000003.pdg", 404}, {"http://127.0.0.1/b/000004.pdg", 200}};
  std::vector<std::string> asked;
  // Records each address asked for, so the test can count the requests as well as check the
  // result.
  list.setPageProbe([&](const std::string& url, const book_info*, const std::string& user) {
    EXPECT_EQ(user, "u-1");
    asked.push_back(url);
    return status.count(url) ? status[url] : 404;
  });
  list.setUserUUID("u-1");
  const std::string current = "http://127.0.0.1/b/000002.pdg";
  // Page 3 answers 404 and page 4 answers 200, which makes two requests and a step over the gap.
  EXPECT_EQ(list.nextPage_web("000002.pdg", current, nullptr), "000004.pdg");
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(list.nextPage_web("000005.pdg", current, nullptr), "att001.pdg");  // three missing: the next type
  EXPECT_EQ(list.prevPage_web("000001.pdg", current, nullptr), "");  // no record before the body
  EXPECT_EQ(list.prevPage_web("000005.pdg", current, nullptr), "000004.pdg");
  // With no probe set there is nothing to ask, and the step gives an empty name instead of
  // guessing one.
  CPageList withoutProbe;
  withoutProbe.SetPageTypeCount(0);
  EXPECT_EQ(withoutProbe.nextPage_web("000002.pdg", current, nullptr), "");
}

}  // namespace cpagelist_test
