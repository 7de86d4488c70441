#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/academic/data/records/issue_month_range.h"

// A year in which a newspaper has issues, with its months, earliest first; the
// months are empty until read.
class issue_year_range {
 public:
  int32_t m_year = 0;
  std::vector<std::shared_ptr<issue_month_range>> m_month_list;
};
