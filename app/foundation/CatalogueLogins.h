#pragma once

#include <optional>
#include <string>

// The logins of the OPDS catalogues the user added, kept in the keychain by the
// catalogue's server (its origin: scheme, host and port), so that the catalogue's
// pages and the books downloaded from it reach that server, and only it, with
// the same login. A login also remembers whether the server asked for Basic
// authentication, the one scheme whose credentials go with the first request;
// any other server gets them only in answer to its challenge. Nothing of a login
// is written anywhere else or logged.
class CatalogueLogins {
 public:
  static constexpr const char* kKeychainService = "opdsCatalogueLogin";

  struct Login {
    std::string user;
    std::string password;
    bool basic = false;  // the server asked for Basic: send it with the first request
    bool operator==(const Login&) const = default;
  };

  // The login kept for the server of `address`; nothing when there is none or the
  // address is no http(s) address.
  static std::optional<Login> loginFor(const std::string& address);
  // Keeps the login for the server of `address` (both texts non-empty).
  static bool save(const std::string& address, const Login& login);
  static bool remove(const std::string& address);
  // "scheme://host:port" of an http(s) address.
  static std::optional<std::string> serverOf(const std::string& address);
};
