/*
 * Turns a PC's datagram into an address and a display name, giving up at the first step that
 * fails: decoding, parsing, then finding a usable "ip".
 */
#include "app/projector/data/records/UDPBroadCastInfo.h"

#include "platform/core/Json.h"
#include "platform/core/TextEncoding.h"

std::optional<UDPBroadCastInfo> UDPBroadCastInfo::fromAnnouncement(const std::vector<uint8_t>& datagram) {
  const std::string_view raw(reinterpret_cast<const char*>(datagram.data()), datagram.size());
  const auto text = TextEncoding::fromGB18030(raw);
  if (!text) return std::nullopt;
  const auto json = parseJsonLenient(*text);
  if (!json || !json->is_object()) return std::nullopt;
  const auto ip = json->find("ip");
  if (ip == json->end() || !ip->is_string() || ip->get<std::string>().empty()) return std::nullopt;
  UDPBroadCastInfo info;
  info.ip = ip->get<std::string>();
  const auto name = json->find("pcname");
  // A missing or non-text name still gives a result, with `serverName` left empty.
  if (name != json->end() && name->is_string()) info.serverName = name->get<std::string>();
  return info;
}
