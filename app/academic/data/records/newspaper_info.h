/*
 * Plain data for a newspaper or one of its articles; a text that its source does not give stays
 * empty.
 */
#pragma once

#include <string>

// One newspaper article or one newspaper.
class newspaper_info {
 public:
  std::string m_newspaper_name;
  std::string m_period;
  std::string m_press;
  std::string m_cnid;
  std::string m_issn;
  std::string m_remote_newspaper_url;
  std::string m_remote_cover_url;
  std::string m_datail_url;
  std::string m_newspaper_id;
  std::string m_artical_id;
  std::string m_author;
  std::string m_date;
  std::string m_title;
  std::string m_introduce;
  // Needs its initial value, since a bool, unlike the strings, would otherwise start undefined.
  bool m_hasDeliverurl = false;
  std::string m_read_url;
  std::string m_firsturl;
};
