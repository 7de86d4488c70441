#pragma once

#include <cstdint>
#include <memory>

class bkCatCells;
class category_info;

// A row of a page-image book's contents list: a page type before or after the text
// (cover, title page, ..., back cover), or an entry of the contents.
class book_index_info {
 public:
  static constexpr int32_t kPageTypeRow = 0;
  static constexpr int32_t kContentsRow = 1;

  int32_t m_type = kPageTypeRow;
  std::shared_ptr<category_info> m_category_info;  // a page-type row's category
  std::shared_ptr<bkCatCells> m_catelogue_info;    // a contents row's entry

  // The 1-based index of the row's first page in the book (0 when unknown).
  int32_t firstPageInBook() const;
};
