#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Json.h"

class EMMessage;
class IEMMessageBody;

namespace chat_detail {

// What a peer sends is capped before it is read: the payload (bodies and
// `ext` as JSON) and the plain body text.
inline constexpr size_t kMaxPeerBytes = 64 * 1024;

using Bodies = std::vector<std::shared_ptr<IEMMessageBody>>;

// Bodies as the store keeps them (with this device's files and download state).
std::string bodiesForStore(const Bodies& bodies);
Bodies bodiesFromStore(std::string_view text);

// The payload a message carries to peers: {"v": 1, "bodies": [...], "ext": {...}}.
std::string payloadForWire(const Bodies& bodies, const Json& ext);
// The plain <body> of a message, for archives and other clients: the text of a
// text body, a short mark for other kinds, nothing for commands.
std::string plainTextForWire(const Bodies& bodies);

struct PeerContent {
  Bodies bodies;
  Json ext;  // an object, or null
};
// A peer's message: the payload when there is one within the cap, else the
// plain body as a text. Nothing when neither gives a body. Received files start
// as not downloaded; only https addresses are kept.
std::optional<PeerContent> readPeerContent(std::string_view payload, std::string_view plainBody);

// An address of a received file, or "" when it is not an https address.
std::string checkedRemoteUrl(std::string_view url);

}  // namespace chat_detail
