#pragma once

#include <cstdint>
#include <memory>
#include <string>

class book_info;
class category_info;
class pageinfo;

// Page numbers across page types: inside the reader a page is its index in the
// whole book; towards the user, the note file and the contents panel it is a page
// type and a number within that type ("正文页" page 12).
//
// Both conversions count every category with pages in the book's order, whether
// or not its page type shows in the page list (insert pages, whose names never
// classify, always count), so that each is the other's inverse and a note stored by
// type and number comes back to its page.
class transPageNum {
 public:
  // Type and number (from 1) of the 1-based page index; type 6 and the index past
  // every category for a page no category holds.
  std::shared_ptr<pageinfo> getPageinfo(int page, const book_info& book) const;
  // The 1-based page index of a type and number.
  int pageInAll(int type, int number, const book_info& book) const;
  int getPageType(const std::string& name, const book_info& book) const;
  bool pagetype_exist_in_pagelist(const category_info& category, const book_info& book) const;
  static std::string getPageTypeTitle(int type);
};
