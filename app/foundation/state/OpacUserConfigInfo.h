#pragma once

#include <string>

#include "app/foundation/state/BaseUserConfigInfo.h"

// The current user's library-search service: its unit id and the hosts of its
// sites (settings).
class OpacUserConfigInfo : public BaseUserConfigInfo {
 public:
  static std::string getFacilityIDString();
  static std::string getSorbuDomain();
  static std::string getBookDomain();
  static std::string getEngDomain();
  static std::string getJourDomain();
  static std::string getNpDomain();
  static std::string getQwDomain();
  static std::string getWebDomain();
  static std::string getFeedbackDomain();
  // The document-delivery host (verification images and deliveries): the host of
  // the library web site setting "libraryWebHost".
  static std::string getDeliveryDomain();
  static std::string getRzMailAddress();
  // The address is the user's own; nothing is stored.
  static void setRzMailAddress(const std::string& address);

  // Settings of the hosts, under this parent key.
  static constexpr const char* kDomainsParentKey = "searchServiceDomains";
};
