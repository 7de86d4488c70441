/*
 * Converts between a page's index in the whole book and its type and number by walking the book's
 * categories in order and summing their page counts.
 */
#include "app/pagenotes/data/transPageNum.h"

#include "app/pagebook/data/records/PageTypes.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/data/records/category_info.h"
#include "app/pagebook/data/records/pageinfo.h"

std::shared_ptr<pageinfo> transPageNum::getPageinfo(int page, const book_info& book) const {
  auto info = std::make_shared<pageinfo>();
  int64_t before = 0;
  int type = 6;
  for (const auto& category : book.m_page_type) {
    const int64_t pages = category ? category->m_n_page_type_pages : 0;
    if (pages <= 0) continue;
    // With categories of 2 and 3 pages, page 4 fails 0 + 2 >= 4, passes 2 + 3 >= 4 and becomes
    // number 4 - 2 = 2 of the second.
    if (before + pages >= page) {
      type = category->m_n_page_type;
      break;
    }
    before += pages;
  }
  info->currentPageType = type;
  info->currentNo = page - before;
  return info;
}

int transPageNum::pageInAll(int type, int number, const book_info& book) const {
  int64_t index = number;
  for (const auto& category : book.m_page_type) {
    if (!category) continue;
    if (category->m_n_page_type == type) return static_cast<int>(index);
    // Pages of the categories before the wanted one are added to the number: number 2 after a
    // category of 2 pages is index 4. Counts below 1 add nothing, just as getPageinfo skips them.
    index += category->m_n_page_type_pages > 0 ? category->m_n_page_type_pages : 0;
  }
  return static_cast<int>(index);
}

int transPageNum::getPageType(const std::string& name, const book_info& book) const {
  return PageTypes::getPageType(name, book.m_n_bookType);
}

bool transPageNum::pagetype_exist_in_pagelist(const category_info& category, const book_info& book) const {
  return PageTypes::pageTypeExist(category, book);
}

std::string transPageNum::getPageTypeTitle(int type) {
  static constexpr const char* kTitles[] = {"封面页", "书名页", "版权页", "前言页", "目录页",
                                            "正文页", "插页",   "附录页", "封底页"};
  return type >= 1 && type <= 9 ? kTitles[type - 1] : "正文";
}
