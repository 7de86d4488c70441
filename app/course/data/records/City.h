#pragma once

#include <string>

// A city of the course platform's unit directory.
class City {
 public:
  std::string ID;
  std::string cityName;
};
