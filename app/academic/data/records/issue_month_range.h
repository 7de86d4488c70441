#pragma once

#include <cstdint>
#include <vector>

// A month (1-12) in which a newspaper has issues, with its issue days (that day's
// midnight as a platform date), earliest first; the days are empty until read.
class issue_month_range {
 public:
  int32_t m_month = 0;
  std::vector<double> m_day_list;
};
