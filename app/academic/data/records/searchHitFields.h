#pragma once

#include <string>

// What a news hit and a thesis hit of the academic search both carry: the title, the
// id, the author, the cover, the detail page's address and the year.
class searchHitFields {
 public:
  std::string m_title;
  std::string m_id;
  std::string m_author;
  std::string m_remote_cover_url;
  std::string m_datail_url;
  std::string m_year;
};
