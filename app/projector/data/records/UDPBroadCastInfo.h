#pragma once

#include <optional>
#include <string>
#include <vector>

// One projection PC as it announced itself: the address to connect to and the name
// shown in the list.
struct UDPBroadCastInfo {
  std::string ip;
  std::string serverName;

  // An announcement datagram: GB18030 text of one JSON object with the texts "ip" and
  // "pcname" (other keys ignored; invalid sequences tolerated). Nothing when the text
  // is no JSON object or has no non-empty "ip" text.
  static std::optional<UDPBroadCastInfo> fromAnnouncement(const std::vector<uint8_t>& datagram);
};
