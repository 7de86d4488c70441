#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The document manager's view of a rule file: the names of its files in file-table
// order and the book's page count.
class inforule_parser {
 public:
  static constexpr const char* kFileName = "InfoRule.dat";
  // Rule files larger than this are not read.
  static constexpr size_t kMaxFileBytes = 64u << 20;

  std::string m_info_rule_path;
  std::vector<std::string> m_page_list;
  int32_t m_page_count = 0;

  // Reads the file at m_info_rule_path; a missing or rejected file leaves the list
  // empty and the count 0.
  void parse();
};
