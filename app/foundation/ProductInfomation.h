#pragma once

#include <string>

// The product record: which product and share channel this build reports to the
// service, filled at start-up from the product settings.
class ProductInfomation {
 public:
  std::string productID = "3";
  std::string shareID = "1";
  std::string productVersion;
  std::string clientType;
};
