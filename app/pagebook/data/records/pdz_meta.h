#pragma once

#include <string>

// A container's metadata: the book's id, title, creator, publisher, date and page
// count (as text). A value the metadata does not give stays empty.
class pdz_meta {
 public:
  std::string m_strFVID;
  std::string m_strTitle;
  std::string m_strCreator;
  std::string m_strPublisher;
  std::string m_strDate;
  std::string m_strPages;
};
