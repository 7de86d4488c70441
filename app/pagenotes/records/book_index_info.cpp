/*
 * Gives the first page of an index row, read from the catalogue or category record its type
 * selects, or 0 without that record.
 */
#include "app/pagenotes/records/book_index_info.h"

#include "app/pagebook/records/category_info.h"
#include "app/pagenotes/records/bkCatCells.h"

int32_t book_index_info::firstPageInBook() const {
  if (m_type == kContentsRow) return m_catelogue_info ? m_catelogue_info->m_page_num_in_book : 0;
  return m_category_info ? m_category_info->m_n_page_num_in_book : 0;
}
