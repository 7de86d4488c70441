#pragma once

#include <memory>
#include <string>

#include "platform/core/Json.h"

// A group chat's invite code record, from the "data" of the invite code reply:
// the group id, a short link (kept, not shown), the code, the address of the QR
// picture the server renders (blanks where the picture's size goes) and the expiry
// as local "yyyy-MM-dd HH:mm" ("" for none).
class QRMessageInfo {
 public:
  static constexpr const char* kExpirePattern = "yyyy-MM-dd HH:mm";
  static constexpr const char* kPictureSide = "220";

  std::string chatgroupId;
  std::string shortLink;
  std::string inviteCode;
  std::string code2Url;
  std::string expireTime;

  // Nothing for anything but an object.
  static std::shared_ptr<QRMessageInfo> dicWithQRMessageInfo(const Json& data);
  // The picture's address with its size: an address of more than two parts between
  // single blanks becomes the first part, "220", the second, "220" (the rest is
  // dropped); any other stays as it is.
  static std::string sizedCode2Url(const std::string& address);
};
