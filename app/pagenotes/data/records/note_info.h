#pragma once

#include <memory>
#include <string>
#include <vector>

class note_page;

// The book a note file belongs to, taken from the book record when a note record is
// made. `m_book_type` is neither filled nor stored.
class note_book_info {
 public:
  std::string m_book_name;
  std::string m_author;
  std::string m_publisher;
  std::string m_publish_time;
  std::string m_fvid;
  std::string m_book_type;
};

// Who made a note file; filled only by reading one.
class note_creater_info {
 public:
  std::string m_user_id;
  std::string m_create_time;
  std::string m_modify_time;
};

// The notes of one book for one user: one page record per page that carries notes,
// in the order they were added.
class note_info {
 public:
  std::shared_ptr<note_book_info> m_note_book;
  std::shared_ptr<note_creater_info> m_note_creater;
  std::vector<std::shared_ptr<note_page>> m_note_page_array;
};
