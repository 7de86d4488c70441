#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class base_note_object;

// The notes of one page. `m_page_num`, the page's 0-based index in the whole book,
// is the key of a page record.
class note_page {
 public:
  bool m_hide = false;  // not kept in the note file
  int32_t m_page_type = 0;
  int32_t m_page_num = 0;
  int32_t m_insert = 0;  // 0 for every page record made on this client
  int32_t m_page_width = 0;   // the view the notes were drawn in, in points
  int32_t m_page_height = 0;
  std::vector<std::shared_ptr<base_note_object>> m_notes_array;  // drawing order

  bool hidden() const { return m_hide; }
  void setM_hide(bool hide) { m_hide = hide; }
};
