#pragma once

#include <string>

// One page of a knowledge point: a web page built from the card's HTML body.
class card {
 public:
  std::string ID;
  std::string title;
  std::string desc;  // the card's HTML body
};
