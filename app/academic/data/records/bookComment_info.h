#pragma once

#include <string>

// A reader's comment on a book.
class bookComment_info {
 public:
  std::string m_rzid;
  std::string m_title;
  std::string m_detail;
  std::string m_bookName;
  std::string m_id;
  std::string m_userId;
  std::string m_userName;
  std::string m_insertTime;
};
