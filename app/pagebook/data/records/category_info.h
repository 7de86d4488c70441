#pragma once

#include <cstdint>
#include <string>

// One page type present in a page-image book: its title, its first page file, how
// many pages it has and where its first page stands in the whole book.
class category_info {
 public:
  std::string m_page_type_title;
  std::string m_page_name;  // the type's first page file; for the body its first six characters are a number
  int32_t m_n_page_type_pages = 0;
  int32_t m_n_page_type = 0;           // page type code, 1 to 9
  int32_t m_n_page_num_in_book = 0;    // 1-based index of the type's first page in the book
};
