#pragma once

#include <string>

// A short reference to a user, as the statistics requests and petal pop-ups take it.
class PetalPublic {
 public:
  std::string userName;
  std::string uid;
  std::string puid;
};
