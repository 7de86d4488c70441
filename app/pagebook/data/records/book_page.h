#pragma once

#include <cstdint>
#include <string>

// A small page-range record: a book type, a start page, a page count and a name.
class book_page {
 public:
  int32_t m_book_type = 0;
  int32_t m_start_page = 0;
  int32_t m_page_count = 0;
  std::string m_page_name;
};
