/*
 * Turns the item map into one byte string and back. Both directions rest on length-prefixed
 * fields, so texts may hold any byte, zeros included. The map is sorted by service and account, so
 * equal maps encode to equal bytes.
 */
#include "platform/system/detail/KeychainItems.h"

#include <cstdint>

namespace system_internal {

namespace keychain_items {

constexpr std::string_view kHeader = "QMK1";

void putLength(std::string& out, size_t length) {
  const auto value = static_cast<uint32_t>(length);
  // Highest byte first: 300 is 0x12C and goes out as 00 00 01 2C.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xff));
}

void putText(std::string& out, std::string_view text) {
  putLength(out, text.size());
  out.append(text);
}

// Reads from the front of `in`, which shrinks as it is read.
std::optional<uint32_t> takeLength(std::string_view& in) {
  if (in.size() < 4) return std::nullopt;
  uint32_t value = 0;
  // The cast to uint8_t matters where char is signed: a byte of 0xFF would otherwise widen to -1
  // and set all the higher bits.
  for (int i = 0; i < 4; ++i) value = (value << 8) | static_cast<uint8_t>(in[i]);
  in.remove_prefix(4);
  return value;
}

std::optional<std::string> takeText(std::string_view& in) {
  const std::optional<uint32_t> length = takeLength(in);
  // Compared with what is left before anything is copied, so a damaged length cannot cause a large
  // allocation.
  if (!length || *length > in.size()) return std::nullopt;
  std::string text(in.substr(0, *length));
  in.remove_prefix(*length);
  return text;
}

}  // namespace keychain_items

std::string KeychainItemsCoding::encode(const KeychainItems& items) {
  using namespace keychain_items;
  std::string out(kHeader);
  putLength(out, items.size());
  for (const auto& [name, value] : items) {
    putText(out, name.first);
    putText(out, name.second);
    putText(out, value);
  }
  return out;
}

std::optional<KeychainItems> KeychainItemsCoding::decode(std::string_view in) {
  using namespace keychain_items;
  if (in.substr(0, kHeader.size()) != kHeader) return std::nullopt;
  in.remove_prefix(kHeader.size());
  const std::optional<uint32_t> count = takeLength(in);
  if (!count) return std::nullopt;
  KeychainItems items;
  for (uint32_t i = 0; i < *count; ++i) {
    std::optional<std::string> service = takeText(in);
    // Each text is taken only if the one before it was, so one check of the value covers all
    // three.
    std::optional<std::string> account = service ? takeText(in) : std::nullopt;
    std::optional<std::string> value = account ? takeText(in) : std::nullopt;
    if (!value) return std::nullopt;
    // If a pair occurs twice, the later value wins.
    items[{std::move(*service), std::move(*account)}] = std::move(*value);
  }
  if (!in.empty()) return std::nullopt;
  return items;
}

}  // namespace system_internal
