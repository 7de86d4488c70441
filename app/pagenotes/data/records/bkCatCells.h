#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class book_index_info;

// One entry of a page-image book's contents: the attributes of its "tree" or "node"
// element as the contents server wrote them, its level and the page it starts on.
class bkCatCells {
 public:
  std::string bk_id;
  std::string bk_Caption;
  std::string bk_PageNumber;
  std::string bk_InsertPageNumber;
  std::string bk_PageType;
  std::string bk_Note;
  int32_t catelogueLevel = 1;  // 1 top level, 2 a child entry
  std::vector<std::shared_ptr<book_index_info>> bkSubCells;  // the child rows of a top-level entry
  int32_t m_page_num_in_book = 0;  // 1-based index in the whole book of its first page
};
