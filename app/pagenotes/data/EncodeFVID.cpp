/*
 * Turns a book id into two request parameters: a kid whose characters are shifted by a generated
 * key that is appended to it, and an MD5 digest of the id joined with a text from the settings.
 */
#include "app/pagenotes/data/EncodeFVID.h"

#include <cstdio>
#include <random>
#include <vector>

#include "app/foundation/ConfigUtil.h"
#include "platform/core/BackupExclusion.h"
#include "platform/core/Clock.h"
#include "platform/core/Strings.h"
#include "platform/crypto/Md5.h"

std::string EncodeFVID::encodeFVID(const std::string& fvid) {
  return encodeFVID(fvid, static_cast<unsigned>(Clock::nowSeconds()));
}

std::string EncodeFVID::encodeFVID(const std::string& fvid, unsigned seed) {
  const std::u16string id = Strings::toUtf16(fvid);
  if (id.size() < 7) return "";
  // A\B\C: the first three characters, the next three and the rest.
  std::u16string joined = id.substr(0, 3) + u"\\" + id.substr(3, 3) + u"\\" + id.substr(6);
  // The 8 is the key and the 1 the terminating zero: an id of 53 characters plus two separators
  // gives 55 + 9 = 64, which still fits.
  if (joined.size() + 8 + 1 > kKidBufferSize) return "";

  std::minstd_rand generator(seed);
  char digits[32];
  const unsigned first = static_cast<unsigned>(generator()), second = static_cast<unsigned>(generator());
  std::snprintf(digits, sizeof digits, "%04u%04u", first, second);
  std::vector<uint8_t> key(digits, digits + 8);
  // The last digit's character code is the shift for the id: with '5' (0x35), 'A' (0x41) becomes
  // 0x76. For '0' the byte 4 is used instead and also stored in the key, so the appended key still
  // ends with the shift.
  uint8_t k = key[7];
  if (key[7] == '0') {
    k = 4;
    key[7] = 4;
  }

  std::string hex;
  hex.reserve((joined.size() + 8) * 2);
  char pair[3];
  for (const char16_t unit : joined) {
    std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned>((unit + k) & 0xFF));
    hex += pair;
  }
  for (const uint8_t byte : key) {
    std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned>(byte));
    hex += pair;
  }
  return hex;
}

std::string EncodeFVID::encodeAuthCode(const std::string& fvid) {
  return md5Digest(fvid + ConfigUtil::StringWithKey(kAuthTextKey, kSettingsParentKey));
}

std::string EncodeFVID::md5Digest(const std::string& text) { return Md5::hex(text, true); }

bool EncodeFVID::addSkipBackupAttributeToItemAtURL(const std::string& path) {
  return BackupExclusion::setExcluded(path);
}
