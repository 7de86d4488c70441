#pragma once

#include <cstdint>
#include <string>

// One classification of the shelf's books ("book_classification"): its id and
// name, and where and whether it shows on screen.
class classification_info {
 public:
  int32_t m_nClassID = 0;
  std::string m_strClassName;
  struct Point {
    double x = 0;
    double y = 0;
  };
  Point m_point;
  bool m_bCurrent = false;  // the class currently shown
};
