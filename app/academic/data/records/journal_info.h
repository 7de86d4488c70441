#pragma once

#include <string>

// One journal article, one journal, or one year or issue of a journal.
class journal_info {
 public:
  std::string m_journal_name;
  std::string m_journal_id;
  std::string m_artical_id;
  std::string m_press;
  std::string m_period;
  std::string m_issn;
  std::string m_title_name;
  std::string m_author;
  std::string m_year;
  std::string m_issue;
  std::string m_pages;
  std::string m_keyWords;
  std::string m_introduce;
  std::string m_remote_journal_url;
  std::string m_remote_cover_url;
  std::string m_datail_url;
  bool m_hasDeliverurl = false;
  std::string m_read_url;
  std::string m_firsturl;
  std::string m_origin_name;  // the "name" of every source of the article, space-separated
  std::string m_origin_isbk;
  std::string m_origin_url;
};
