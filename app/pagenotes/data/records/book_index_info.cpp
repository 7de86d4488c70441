/*
 * Finds the page a contents row starts on from the one record its type selects, or 0 when that
 * record is absent.
 */
#include "app/pagenotes/data/records/book_index_info.h"

#include "app/pagebook/data/records/category_info.h"
#include "app/pagenotes/data/records/bkCatCells.h"

int32_t book_index_info::firstPageInBook() const {
  if (m_type == kContentsRow) return m_catelogue_info ? m_catelogue_info->m_page_num_in_book : 0;
  return m_category_info ? m_category_info->m_n_page_num_in_book : 0;
}
