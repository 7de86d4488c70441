/*
 * Checks the conversion between a page's index in the whole book, counted from 1, and its page
 * type with a number inside that type. Small book records with a category table and a list of file
 * names are built by hand, converted one way with getPageinfo and back with pageInAll. Further
 * cases cover an index past the table, categories without files, and the lookups that start from a
 * file name or a type number.
 */
#include "app/pagenotes/data/transPageNum.h"

#include <gtest/gtest.h>

#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/data/records/category_info.h"
#include "app/pagebook/data/records/pageinfo.h"

namespace trans_page_num_test {

std::shared_ptr<category_info> category(int32_t type, int32_t pages) {
  auto c = std::make_shared<category_info>();
  c->m_n_page_type = type;
  c->m_n_page_type_pages = pages;
  return c;
}

// 1 cover, 1 title, 1 legal, 2 foreword and 3 contents pages, then 10 body pages.
book_info frontMatterBook() {
  book_info book;
  book.m_n_bookType = 0;
  // The running totals are 1, 2, 3, 5, 8 and 18, so the contents pages end at index 8 and the body
  // starts at 9.
  book.m_page_type = {category(1, 1), category(2, 1), category(3, 1), category(4, 2), category(5, 3),
                      category(6, 10)};
  book.m_page_list = {"cov001.pdg", "bok001.pdg", "leg001.pdg", "fow001.pdg", "fow002.pdg",
                      "!00001.pdg", "!00002.pdg", "!00003.pdg"};
  for (int n = 1; n <= 10; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "%06d.pdg", n);
    book.m_page_list.push_back(name);
  }
  book.m_n_pages = static_cast<int32_t>(book.m_page_list.size());
  return book;
}

TEST(transPageNum, TypesAndNumbersOfPageIndexes) {
  const book_info book = frontMatterBook();
  const transPageNum convert;
  auto info = convert.getPageinfo(9, book);
  EXPECT_EQ(info->currentPageType, 6);
  EXPECT_EQ(info->currentNo, 1);
  info = convert.getPageinfo(8, book);
  EXPECT_EQ(info->currentPageType, 5);
  EXPECT_EQ(info->currentNo, 3);
  EXPECT_EQ(convert.pageInAll(6, 1, book), 9);
  EXPECT_EQ(convert.pageInAll(5, 3, book), 8);
  info = convert.getPageinfo(30, book);  // beyond every category
  // What is left after all six categories becomes a body number: 30 - 18 = 12. It does not count
  // on from body page 10, which would give 22.
  EXPECT_EQ(info->currentPageType, 6);
  EXPECT_EQ(info->currentNo, 12);
  info = convert.getPageinfo(4, book_info());  // no categories at all
  // With no category to subtract, the index itself is the body number.
  EXPECT_EQ(info->currentPageType, 6);
  EXPECT_EQ(info->currentNo, 4);
}

// Insert pages never classify by their names, and a foreword listed as a category
// may have no file in the page list; every page still converts back to itself.
TEST(transPageNum, EveryPageComesBackThroughAbsentCategories) {
  book_info book;
  book.m_n_bookType = 0;
  // The table adds up to 2 + 3 + 5 + 2 + 0 + 1 = 13 pages, while the list names 10 files; the
  // three foreword pages make the difference.
  book.m_page_type = {category(1, 2), category(4, 3), category(6, 5), category(7, 2), category(8, 0),
                      category(9, 1)};
  book.m_page_list = {"cov001.pdg", "cov002.pdg", "000001.pdg", "000002.pdg", "000003.pdg", "000004.pdg",
                      "000005.pdg", "ins001.pdg", "ins002.pdg", "bac001.pdg"};
  book.m_n_pages = 13;
  const transPageNum convert;
  EXPECT_FALSE(convert.pagetype_exist_in_pagelist(*book.m_page_type[1], book));
  // Two ins files are in the list and the answer is still false, so false does not prove that a
  // category has no files.
  EXPECT_FALSE(convert.pagetype_exist_in_pagelist(*book.m_page_type[3], book));
  EXPECT_TRUE(convert.pagetype_exist_in_pagelist(*book.m_page_type[5], book));
  for (int page = 1; page <= 13; ++page) {
    const auto info = convert.getPageinfo(page, book);
    EXPECT_EQ(convert.pageInAll(info->currentPageType, static_cast<int>(info->currentNo), book), page) << page;
  }
  // 2 + 3 + 5 = 10 pages come before the inserts, which makes page 11 the first of them. The empty
  // type 8 takes no index, so page 13 falls to type 9.
  const auto insert = convert.getPageinfo(11, book);
  EXPECT_EQ(insert->currentPageType, 7);
  EXPECT_EQ(insert->currentNo, 1);
  const auto backCover = convert.getPageinfo(13, book);
  EXPECT_EQ(backCover->currentPageType, 9);
  EXPECT_EQ(backCover->currentNo, 1);
}

TEST(transPageNum, PageTypesAndTitles) {
  book_info standard, ruleNamed;
  ruleNamed.m_n_bookType = 3;
  const transPageNum convert;
  EXPECT_EQ(convert.getPageType("ins001.pdg", standard), 0);
  EXPECT_EQ(convert.getPageType("000001.pdg", standard), 6);
  // The same name changes its type with m_n_bookType: book type 3 takes 100001.pdg as body and not
  // 000001.pdg, the default the other way round.
  EXPECT_EQ(convert.getPageType("000001.pdg", ruleNamed), 0);
  EXPECT_EQ(convert.getPageType("100001.pdg", ruleNamed), 6);
  EXPECT_EQ(convert.getPageType("100001.pdg", standard), 0);
  EXPECT_EQ(transPageNum::getPageTypeTitle(6), "正文页");
  EXPECT_EQ(transPageNum::getPageTypeTitle(7), "插页");
  EXPECT_EQ(transPageNum::getPageTypeTitle(0), "正文");
  EXPECT_EQ(transPageNum::getPageTypeTitle(10), "正文");
}

}  // namespace trans_page_num_test
