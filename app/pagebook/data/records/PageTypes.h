#pragma once

#include <cstdint>
#include <string>

class book_info;
class category_info;

// The page types of a page-image book, told by its page file names: 1 cover,
// 2 title page, 3 legal page, 4 foreword, 5 contents, 6 body, 7 insert,
// 8 appendix, 9 back cover.
class PageTypes {
 public:
  // The page type of a page file name (0 for names shorter than 7 characters).
  static int32_t getPageType(const std::string& name, int32_t bookType);
  // Whether any of the book's page-list names has the category's page type.
  static bool pageTypeExist(const category_info& category, const book_info& book);
  // The short title of types 1 to 9 ("封面" ...), empty otherwise.
  static std::string pageTypeTitle(int32_t type);
};
