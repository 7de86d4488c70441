#pragma once

#include <string>

// A place: coordinates in degrees and an address text.
class EMChatLocation {
 public:
  EMChatLocation(double latitude, double longitude, std::string address)
      : latitude_(latitude), longitude_(longitude), address_(std::move(address)) {}

  double latitude() const { return latitude_; }
  double longitude() const { return longitude_; }
  const std::string& address() const { return address_; }

 private:
  double latitude_;
  double longitude_;
  std::string address_;
};
