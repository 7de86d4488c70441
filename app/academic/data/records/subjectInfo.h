#pragma once

#include <string>

// A subject (category) of the video catalogue.
class subjectInfo {
 public:
  std::string m_subject_id;
  std::string m_subject_level;
  std::string m_subject_name;
  std::string m_subject_series_count;
  std::string m_subject_subcategory_count;
  std::string m_subject_parent_id;
};
