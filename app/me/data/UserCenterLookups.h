#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Json.h"

// The user centre's two lookups on the network, each one GET without caching,
// blocking (off the main thread), answered as what the page does next; worked out
// with no screen.
class UserCenterLookups {
 public:
  static constexpr const char* kBorrowLinksPath = "/api/opac/showOpacLink.jspx?newSign";
  static constexpr const char* kNameCheckPath = "/api/boolean-modified";
  static constexpr const char* kPasswordHostKey = "passwordHost";

  // The borrowing information's library links ({"opaclendurl", "showName"} each) on
  // the unit's web domain: the reply's "opacUrl" when its "result" is the number 1;
  // an empty array otherwise, and without a domain.
  static Json borrowLinks(const std::string& webDomain);
  static Json borrowLinksOf(int64_t status, const std::string& body);

  // The account-name check before the password screen.
  struct NameCheck {
    enum class Kind { PasswordScreen, ServiceText, Failed };
    Kind kind = Kind::Failed;
    int32_t pswdType = 0;  // PasswordScreen: 200 (result 0) or 300 (result 1)
    std::string text;      // ServiceText: the reply's "mes", never empty
  };
  static NameCheck checkName(const std::string& name);
  // "result" as a number or a text of decimal digits: 0 or 1 opens the password
  // screen, 2 shows the reply's "mes" (Failed without one); anything else failed.
  static NameCheck nameCheckOf(int64_t status, const std::string& body);
  // The address of the check: "name" encoded, "enc" the lower-case MD5 of the name
  // and the salt of the settings; "" without a salt or host.
  static std::string accountCheckUrl(const std::string& name);
};
