/*
 * Turns an invite code reply into a record and, separately, puts the picture size into the blanks
 * of the QR address.
 */
#include "app/messages/data/members/QRMessageInfo.h"

#include <vector>

#include "app/foundation/BaseApi.h"
#include "platform/core/DictionaryValues.h"

std::shared_ptr<QRMessageInfo> QRMessageInfo::dicWithQRMessageInfo(const Json& data) {
  if (!data.is_object()) return nullptr;
  auto info = std::make_shared<QRMessageInfo>();
  info->chatgroupId = DictionaryValues::text(data, "chatgroupId");
  info->shortLink = DictionaryValues::text(data, "shortLink");
  info->inviteCode = DictionaryValues::text(data, "inviteCode");
  info->code2Url = DictionaryValues::text(data, "code2Url");
  info->expireTime = BaseApi::getDateTimeWithTimeStr(data.value("expireTime", Json()), kExpirePattern);
  return info;
}

// Splits at every single blank, so a trailing blank yields an empty last part. "w= &h= " gives
// "w=", "&h=" and "", three parts, and becomes "w=220&h=220".
std::string QRMessageInfo::sizedCode2Url(const std::string& address) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t blank = address.find(' ', start);
    parts.push_back(address.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
    if (blank == std::string::npos) break;
    start = blank + 1;
  }
  // Two parts mean a single blank, too few for both sizes, so "a b" comes back unchanged.
  if (parts.size() <= 2) return address;
  return parts[0] + kPictureSide + parts[1] + kPictureSide;
}
