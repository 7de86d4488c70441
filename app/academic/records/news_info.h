#pragma once

#include <string>

// A news hit of the academic search (its channel sends no request yet).
class news_info {
 public:
  std::string m_title;
  std::string m_id;
  std::string m_author;
  std::string m_remote_cover_url;
  std::string m_datail_url;
  std::string m_year;
  std::string m_content;
};
