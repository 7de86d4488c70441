#pragma once

#include <string>

// The two parameters of the contents request, made from the book id: "kid", the id
// with a time-seeded key, and "a", the digest that proves the client knows the text
// it shares with the contents server.
class EncodeFVID {
 public:
  // The shared text: the settings' value of "authText" under "bookContents" (never logged).
  static constexpr const char* kSettingsParentKey = "bookContents";
  static constexpr const char* kAuthTextKey = "authText";
  // The kid is made in a buffer of this many bytes: the id split as A\B\C, the eight
  // key digits and a terminating zero.
  static constexpr size_t kKidBufferSize = 64;

  // Upper-case hexadecimal; empty for an id shorter than 7 characters, and for one
  // longer than the buffer holds (53 characters).
  static std::string encodeFVID(const std::string& fvid);
  // The same with the key digits from a generator seeded with `seed`.
  static std::string encodeFVID(const std::string& fvid, unsigned seed);
  // 32 upper-case hexadecimal digits.
  static std::string encodeAuthCode(const std::string& fvid);
  static std::string md5Digest(const std::string& text);
  static bool addSkipBackupAttributeToItemAtURL(const std::string& path);
};
