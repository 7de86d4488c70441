#pragma once

#include <string>

// A web-page hit of the academic search (its channel sends no request yet).
class webpage_info {
 public:
  std::string m_title;
  std::string m_author;
  std::string m_datail_url;
  std::string m_content;
};
