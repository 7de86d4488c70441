/*
 * Plain data holder for one thesis; texts start empty and the flag starts false.
 */
#pragma once

#include <string>

// One thesis hit.
class thesis_info {
 public:
  std::string m_title;
  std::string m_id;
  std::string m_author;
  std::string m_remote_cover_url;
  std::string m_datail_url;
  std::string m_year;
  std::string m_readurl;
  bool m_hasDeliverurl = false;
  std::string m_deliverurl;
};
