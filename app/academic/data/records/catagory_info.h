#pragma once

#include <string>

// An entry of a book or journal category list.
class catagory_info {
 public:
  std::string m_catagory_name;
  std::string m_catagory_url;
  std::string m_catagory_id;
};
