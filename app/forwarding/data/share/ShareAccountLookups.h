#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The small blocking requests of the share screens (run them off the main thread)
// and the share platforms' cookies.
class ShareAccountLookups {
 public:
  // Forgets the shared store's cookies of the address's host (nothing for an
  // address that does not parse).
  static void forgetCookiesOf(const std::string& address);
  // The Sina Weibo account's screen name; nothing when the request failed or the
  // answer names none.
  static std::optional<std::string> sinaScreenName(const std::string& accessToken, const std::string& userID);
  // The bytes of a shared page's logo (20 s); nothing unless the status is 200.
  static std::optional<std::vector<uint8_t>> logoData(const std::string& address);
};
