#pragma once

// What the contents tests share: a book with front matter, a contents document as
// the contents server sends it, and the loopback server set up as the contents host.

#include <cstdio>
#include <memory>
#include <string>

#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/data/records/category_info.h"
#include "platform/core/TextEncoding.h"

namespace catalogue_test {

inline std::shared_ptr<category_info> category(int32_t type, int32_t pages, int32_t first, const std::string& title,
                                               const std::string& pageName) {
  auto c = std::make_shared<category_info>();
  c->m_n_page_type = type;
  c->m_n_page_type_pages = pages;
  c->m_n_page_num_in_book = first;
  c->m_page_type_title = title;
  c->m_page_name = pageName;
  return c;
}

// Cover, title page, legal page and 3 contents pages, 20 body pages from 000001, and
// one appendix page: 27 pages in the folder "<fvid>".
inline std::shared_ptr<book_info> frontMatterBook(const std::string& fvid = "12345678") {
  auto book = std::make_shared<book_info>();
  book->m_fvid = fvid;
  book->m_file_dir = fvid;
  book->m_book_name = "青川图志";
  book->m_n_bookType = book_info::kTypePageFolder;
  book->m_page_type = {category(1, 1, 1, "封面页", "cov001.pdg"), category(2, 1, 2, "书名页", "bok001.pdg"),
                       category(3, 1, 3, "版权页", "leg001.pdg"), category(5, 3, 4, "目录页", "!00001.pdg"),
                       category(6, 20, 7, "正文页", "000001.pdg"), category(8, 1, 27, "附录页", "att001.pdg")};
  book->m_page_list = {"cov001.pdg", "bok001.pdg", "leg001.pdg", "!00001.pdg", "!00002.pdg", "!00003.pdg"};
  for (int n = 1; n <= 20; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "%06d.pdg", n);
    book->m_page_list.push_back(name);
  }
  book->m_page_list.push_back("att001.pdg");
  book->m_n_pages = static_cast<int32_t>(book->m_page_list.size());
  return book;
}

inline std::string gb2312Document(const std::string& body) {
  return *TextEncoding::toGB18030(std::string("<?xml version=\"1.0\" encoding=\"GB2312\"?>") + body);
}

// Two chapters with two sections each; the second chapter's sections are written as
// its siblings. With the front matter of frontMatterBook the entries start on pages 7,
// 8, 11, 15, 16 and 20.
inline std::string twoLevelContents() {
  return gb2312Document(
      "<catalog>"
      "<tree id=\"1\" Caption=\" 第一章 山川 \" PageNumber=\"1\" PageType=\"6\">"
      "<node id=\"2\" Caption=\"一、河流\" PageNumber=\"2\" PageType=\"6\"/>"
      "<node id=\"3\" Caption=\"二、山岭\" PageNumber=\"5\" PageType=\"6\"/></tree>"
      "<tree id=\"4\" Caption=\"第二章 城邑\" PageNumber=\"9\" PageType=\"6\"/>"
      "<node id=\"5\" Caption=\"一、旧城\" PageNumber=\"10\" PageType=\"6\"/>"
      "<node id=\"6\" Caption=\"二、新区\" PageNumber=\"14\" PageType=\"6\"/>"
      "</catalog>");
}

}  // namespace catalogue_test
