#pragma once

#include <optional>
#include <string>

// The password fields the client sends: hex DES (ECB) of the text under an
// 8-character key (the first 8 bytes of a longer one). Nothing for a field that is
// no hex, is empty or does not decipher.
std::optional<std::string> serviceDesHexDecrypt(const std::string& hex, const std::string& key);
