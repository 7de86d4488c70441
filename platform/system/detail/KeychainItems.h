#pragma once

// Private to platform/system: the keychain's items and their byte form inside the
// sealed file.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace system_internal {

// (service, account) -> value; texts are kept byte for byte.
using KeychainItems = std::map<std::pair<std::string, std::string>, std::string>;

// "QMK1", the item count, then per item service, account and value, each as a
// 32-bit big-endian length and its bytes.
class KeychainItemsCoding {
 public:
  static std::string encode(const KeychainItems& items);
  // Nothing for a wrong header, a length past the end or bytes left over.
  static std::optional<KeychainItems> decode(std::string_view bytes);
};

}  // namespace system_internal
