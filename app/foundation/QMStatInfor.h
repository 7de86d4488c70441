#pragma once

#include <cstdint>
#include <string>

// One statistics request: the service address, its parameters ("k=v&k2=v2")
// and the user it belongs to ("Guest_0" for a guest).
class QMStatInfor {
 public:
  int64_t sqlIndexID = 0;  // the row in the queue's store; 0 when never stored
  std::string webService;
  std::string formInfor;
  std::string userUUID;

  static constexpr const char* kGuestUser = "Guest_0";
};
