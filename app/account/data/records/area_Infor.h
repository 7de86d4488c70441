#pragma once

#include <cstdint>
#include <string>

// The area with the host names of its search and service sites.
class area_Infor {
 public:
  int64_t nodeId = 0;
  std::string areaName;
  std::string areaIdStr;
  std::string pinYinName;
  std::string suoXieName;
  std::string domain;      // general mobile domain
  std::string bookdomain;  // book search
  std::string engdomain;   // foreign-language book search
  std::string jourdomain;  // journal search
  std::string npdomain;    // newspaper search
  std::string qwdomain;    // full-text (chapter) search
  std::string wapdomain;   // mobile-site service
  std::string modifyFlag;
  std::string locallistlogoPath;
  std::string facilityListLogoUrl;

  static constexpr const char* kDefaultAreaId = "274";
};
