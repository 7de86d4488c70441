#include "platform/core/Base64.h"

#include <array>
#include <bit>
#include <cstring>

namespace {

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> makeBase64DecodeTable() {
  std::array<int8_t, 256> table{};
  for (auto& v : table) v = -1;
  for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kBase64Alphabet[i])] = static_cast<int8_t>(i);
  return table;
}
constexpr auto kBase64DecodeTable = makeBase64DecodeTable();

bool isBase64Skipped(char c) { return c == '\n' || c == '\r' || c == ' ' || c == '\t'; }

// Two symbols at a time: the twelve bits a pair of alphabet characters stands for,
// or -1 when either is not one, indexed by the pair's two bytes as they lie in
// memory (so the order of bytes in a word does not matter).
const std::array<int16_t, 65536>& base64PairTable() {
  static const auto* table = [] {
    auto* t = new std::array<int16_t, 65536>();
    for (int first = 0; first < 256; ++first) {
      for (int second = 0; second < 256; ++second) {
        const unsigned char pair[2] = {static_cast<unsigned char>(first), static_cast<unsigned char>(second)};
        uint16_t index;
        std::memcpy(&index, pair, sizeof index);
        const int8_t a = kBase64DecodeTable[first], b = kBase64DecodeTable[second];
        (*t)[index] = static_cast<int16_t>(a < 0 || b < 0 ? -1 : a << 6 | b);
      }
    }
    return t;
  }();
  return *table;
}

// The word's bytes in the order they are written, most significant first.
uint64_t bigEndian(uint64_t value) {
  if constexpr (std::endian::native == std::endian::little) return __builtin_bswap64(value);
  return value;
}

}  // namespace

std::string Base64::encode(std::span<const uint8_t> bytes) {
  const char* alphabet = kBase64Alphabet;
  // Sized first and written through a pointer, as decode does.
  std::string text(bytes.size() / 3 * 4, '\0');
  char* out = text.data();
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const uint32_t v = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
    out[0] = alphabet[v >> 18];
    out[1] = alphabet[v >> 12 & 63];
    out[2] = alphabet[v >> 6 & 63];
    out[3] = alphabet[v & 63];
    out += 4;
  }
  const size_t rest = bytes.size() - i;
  if (rest == 1) {
    const uint32_t v = bytes[i] << 16;
    text += {alphabet[v >> 18], alphabet[v >> 12 & 63], '=', '='};
  } else if (rest == 2) {
    const uint32_t v = bytes[i] << 16 | bytes[i + 1] << 8;
    text += {alphabet[v >> 18], alphabet[v >> 12 & 63], alphabet[v >> 6 & 63], '='};
  }
  return text;
}

std::string Base64::encode(std::string_view text) {
  return encode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::optional<std::vector<uint8_t>> Base64::decode(std::string_view text, Base64Padding padding) {
  // Sized for the whole groups first (and two bytes more, for the eight-byte stores
  // below) and written through a pointer (a push per byte cost more than the table
  // look-ups); cut to what was written after them.
  std::vector<uint8_t> bytes(text.size() / 4 * 3 + 2);
  uint8_t* out = bytes.data();
  uint32_t accumulator = 0;
  int bits = 0;
  size_t symbols = 0;
  size_t pads = 0;
  // Whole groups of four symbols go straight to three bytes, two symbols per look-up;
  // anything else (white space, padding, a bad symbol) goes through the symbol loop
  // below, from the start of its group.
  const auto& pairs = base64PairTable();
  size_t at = 0;
  // Two groups at a time: eight symbols read as one word, their 48 bits stored as
  // one word whose last two bytes the next store (or the cut) replaces.
  while (at + 8 <= text.size()) {
    uint64_t symbols8;
    std::memcpy(&symbols8, text.data() + at, sizeof symbols8);
    uint16_t quarter[4];
    std::memcpy(quarter, &symbols8, sizeof quarter);
    const int64_t a = pairs[quarter[0]], b = pairs[quarter[1]], c = pairs[quarter[2]], d = pairs[quarter[3]];
    if ((a | b | c | d) < 0) break;
    const uint64_t value = static_cast<uint64_t>(a) << 36 | static_cast<uint64_t>(b) << 24 |
                           static_cast<uint64_t>(c) << 12 | static_cast<uint64_t>(d);
    const uint64_t stored = bigEndian(value << 16);
    std::memcpy(out, &stored, sizeof stored);
    out += 6;
    at += 8;
  }
  while (at + 4 <= text.size()) {
    uint16_t first, second;
    std::memcpy(&first, text.data() + at, sizeof first);
    std::memcpy(&second, text.data() + at + 2, sizeof second);
    const int32_t high = pairs[first], low = pairs[second];
    if ((high | low) < 0) break;
    const uint32_t group = static_cast<uint32_t>(high) << 12 | static_cast<uint32_t>(low);
    out[0] = static_cast<uint8_t>(group >> 16);
    out[1] = static_cast<uint8_t>(group >> 8);
    out[2] = static_cast<uint8_t>(group);
    out += 3;
    at += 4;
  }
  symbols = at;
  bytes.resize(static_cast<size_t>(out - bytes.data()));
  for (char c : text.substr(at)) {
    if (isBase64Skipped(c)) continue;
    if (c == '=') {
      ++pads;
      continue;
    }
    const int8_t value = kBase64DecodeTable[static_cast<uint8_t>(c)];
    if (value < 0 || pads > 0) return std::nullopt;  // padding only at the end
    accumulator = (accumulator << 6 | static_cast<uint32_t>(value)) & 0xffffff;
    bits += 6;
    ++symbols;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<uint8_t>(accumulator >> bits));
    }
  }
  const size_t lastGroup = symbols % 4;
  if (lastGroup == 1) return std::nullopt;
  if (pads > 0 && (lastGroup == 0 || lastGroup + pads != 4)) return std::nullopt;
  if (padding == Base64Padding::Required && lastGroup != 0 && pads == 0) return std::nullopt;
  return bytes;
}
