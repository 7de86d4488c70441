#pragma once

#include <cstdint>
#include <string>

// One OPDS catalogue: its name, root feed and search address. Also a row of the
// catalogue database's `user_opds`.
class Opds_VevAvov {
 public:
  static constexpr int32_t kTypeUser = 0;
  static constexpr int32_t kTypeBuiltIn = 1;

  int64_t idInSql = -1;  // row number in the database; -1 until stored and read back
  std::string title;
  std::string subTitle;  // built-in catalogues keep their sort position here
  std::string content;
  std::string linkUrl;    // the root feed; identifies the catalogue
  // Ends right after "query=" (the words are appended), or an OpenSearch
  // template whose {searchTerms} takes them.
  std::string searchUrl;
  std::string timestamp;
  int32_t type = kTypeUser;
};
