#pragma once

#include <string>

#include "app/academic/data/records/searchHitFields.h"

// A news hit of the academic search (its channel sends no request yet).
class news_info : public searchHitFields {
 public:
  std::string m_content;
};
