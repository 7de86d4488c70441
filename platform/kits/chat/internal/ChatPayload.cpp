/*
 * Turns message bodies into JSON and back, in one shared format with two variants picked by the
 * `local` flag. The store variant carries this device's file paths and download states, while the
 * wire variant leaves them out on writing and ignores them on reading. Writing goes from a list of
 * bodies through bodyJson, and reading goes through bodyFrom, which drops what it can't recognise.
 * Fields read back are checked for type, and most are cut or clamped, so odd input gives defaults,
 * not errors. The functions share no state and can be called in any order.
 */
#include "platform/kits/chat/internal/ChatPayload.h"

#include <algorithm>
#include <cmath>

#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Strings.h"
#include "platform/kits/chat/EMMessage.h"

namespace chat_detail {

namespace chat_payload_detail {

// Limits applied when fields are read back; nothing is cut or clamped on writing. They hold for
// the store's own text as well as for a peer's.
constexpr size_t kMaxUrlBytes = 2048;
constexpr size_t kMaxNameBytes = 255;
constexpr int64_t kMaxDuration = 24 * 3600;
constexpr double kMaxSide = 100000;

// These strings are the format itself: bodyFrom compares against the same ones, so a change here
// needs the same change there, and rows already stored would no longer be read. A type that isn't
// listed gives "", which bodyFrom turns into no body.
const char* kindName(EMMessageBodyType type) {
  switch (type) {
    case EMMessageBodyTypeText: return "txt";
    case EMMessageBodyTypeImage: return "img";
    case EMMessageBodyTypeVideo: return "video";
    case EMMessageBodyTypeLocation: return "loc";
    case EMMessageBodyTypeVoice: return "audio";
    case EMMessageBodyTypeCommand: return "cmd";
  }
  return "";
}

Json sizeJson(CGSize size) { return Json::array({size.width, size.height}); }

// Width first, then height, as sizeJson writes them. Anything but an array of exactly two numbers
// gives a zero size. Each side is clamped on its own, so [-5, 200000] becomes 0 by 100000, and a
// side that isn't finite becomes 0.
CGSize sizeFrom(const Json& value) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return {};
  auto side = [](const Json& v) {
    const double d = v.get<double>();
    return std::isfinite(d) ? std::clamp(d, 0.0, kMaxSide) : 0.0;
  };
  return {side(value[0]), side(value[1])};
}

// A missing key and a value that isn't a string both give "", so callers can't tell them from an
// empty text.
std::string textOf(const Json& object, const char* key, size_t maxBytes) {
  const Json* value = DictionaryValues::member(object, key);
  if (!value || !value->is_string()) return {};
  return Strings::prefixBytes(value->get<std::string>(), maxBytes);
}

// A missing key gives 0 without passing through the clamp, so the result stays in range just
// because every caller's range starts at 0.
int64_t integerOf(const Json& object, const char* key, int64_t low, int64_t high) {
  const Json* value = DictionaryValues::member(object, key);
  return value ? std::clamp(JsonValues::integer(*value), low, high) : 0;
}

// The number is clamped before the cast, so a stored 7 becomes 3 and a negative one becomes 0.
EMAttachmentDownloadStatus statusOf(const Json& object, const char* key) {
  const int64_t status = integerOf(object, key, 0, 3);
  return static_cast<EMAttachmentDownloadStatus>(status);
}

void writeFile(Json& out, const EMFileMessageBody& body, bool local) {
  out["name"] = body.displayName();
  out["url"] = body.remotePath();
  out["length"] = body.fileLength();
  // The path and the status describe this device alone, so they go to the store and not into what
  // peers receive.
  if (local) {
    out["localPath"] = body.localPath();
    out["status"] = static_cast<int>(body.attachmentDownloadStatus());
  }
}

void writeThumbnail(Json& out, const EMThumbnailedMessageBody& body, bool local) {
  out["thumb"] = body.thumbnailRemotePath();
  out["size"] = sizeJson(body.size());
  out["thumbSize"] = sizeJson(body.thumbnailSize());
  if (local) {
    out["thumbLocalPath"] = body.thumbnailLocalPath();
    out["thumbStatus"] = static_cast<int>(body.thumbnailDownloadStatus());
  }
}

// The casts below trust messageBodyType() to match the concrete class of the body; a class that
// reports another type's value would be read as the wrong object.
Json bodyJson(const IEMMessageBody& body, bool local) {
  Json out = Json::object();
  out["type"] = kindName(body.messageBodyType());
  switch (body.messageBodyType()) {
    case EMMessageBodyTypeText:
      out["text"] = static_cast<const EMTextMessageBody&>(body).text();
      break;
    case EMMessageBodyTypeLocation: {
      const auto& location = static_cast<const EMLocationMessageBody&>(body);
      out["lat"] = location.latitude();
      out["lng"] = location.longitude();
      out["addr"] = location.address();
      break;
    }
    case EMMessageBodyTypeCommand:
      out["action"] = static_cast<const EMCommandMessageBody&>(body).action();
      break;
    case EMMessageBodyTypeImage: {
      const auto& image = static_cast<const EMImageMessageBody&>(body);
      writeFile(out, image, local);
      writeThumbnail(out, image, local);
      break;
    }
    case EMMessageBodyTypeVideo: {
      const auto& video = static_cast<const EMVideoMessageBody&>(body);
      writeFile(out, video, local);
      writeThumbnail(out, video, local);
      out["duration"] = video.duration();
      break;
    }
    case EMMessageBodyTypeVoice: {
      const auto& voice = static_cast<const EMVoiceMessageBody&>(body);
      writeFile(out, voice, local);
      out["duration"] = voice.duration();
      break;
    }
  }
  return out;
}

// A body from the store (local) or from a peer (checked, files not yet here).
std::shared_ptr<IEMMessageBody> bodyFrom(const Json& in, bool local) {
  if (!in.is_object()) return nullptr;
  const std::string kind = textOf(in, "type", 16);
  // Only a peer's addresses go through the https check. The store's are taken back as they were
  // written, apart from the length cut.
  const std::string remote = local ? textOf(in, "url", kMaxUrlBytes) : checkedRemoteUrl(textOf(in, "url", kMaxUrlBytes));
  const std::string thumbRemote =
      local ? textOf(in, "thumb", kMaxUrlBytes) : checkedRemoteUrl(textOf(in, "thumb", kMaxUrlBytes));
  const std::string name = textOf(in, "name", kMaxNameBytes);
  const std::string localPath = local ? textOf(in, "localPath", 4096) : std::string();
  auto fileState = [&](EMFileMessageBody& body) {
    body.setRemotePath(remote);
    // A peer's "status" is ignored, since a download state sent from elsewhere says nothing about
    // the files on this device.
    body.setAttachmentDownloadStatus(local ? statusOf(in, "status") : EMAttachmentNotStarted);
  };
  auto thumbState = [&](EMThumbnailedMessageBody& body) {
    body.setThumbnailRemotePath(thumbRemote);
    body.setSize(sizeFrom(in.value("size", Json())));
    body.setThumbnailSize(sizeFrom(in.value("thumbSize", Json())));
    body.setThumbnailLocalPath(local ? textOf(in, "thumbLocalPath", 4096) : std::string());
    body.setThumbnailDownloadStatus(local ? statusOf(in, "thumbStatus") : EMAttachmentNotStarted);
  };
  if (kind == "txt") {
    const Json* text = DictionaryValues::member(in, "text");
    // The text has no cap of its own: for a peer readPeerContent has already bounded the whole
    // payload, and a stored text must come back whole. A missing text still gives a body, with an
    // empty string.
    return std::make_shared<EMTextMessageBody>(
        std::make_shared<EMChatText>(text && text->is_string() ? text->get<std::string>() : std::string()));
  }
  if (kind == "loc") {
    // Clamps to plus or minus the limit, so a latitude of 95 becomes 90. A missing or non-finite
    // value becomes 0.
    auto coordinate = [&](const char* key, double limit) {
      const Json* value = DictionaryValues::member(in, key);
      const double d = value ? JsonValues::real(*value) : 0;
      return std::isfinite(d) ? std::clamp(d, -limit, limit) : 0.0;
    };
    return std::make_shared<EMLocationMessageBody>(std::make_shared<EMChatLocation>(
        coordinate("lat", 90), coordinate("lng", 180), textOf(in, "addr", kMaxPeerBytes)));
  }
  if (kind == "cmd") {
    auto command = std::make_shared<EMChatCommand>();
    command->setCmd(textOf(in, "action", 256));
    return std::make_shared<EMCommandMessageBody>(command);
  }
  if (kind == "img") {
    auto image = std::make_shared<EMChatImage>(localPath, name);
    image->setFileLength(integerOf(in, "length", 0, INT64_MAX));
    auto body = std::make_shared<EMImageMessageBody>(image);
    fileState(*body);
    thumbState(*body);
    // Must follow thumbState, which is what puts the size on the body; before it there would be no
    // size from the JSON to copy.
    image->setSize(body->size());
    return body;
  }
  if (kind == "video") {
    // The clamp to a day also makes the narrowing to int harmless: 100000 seconds becomes 86400.
    auto video = std::make_shared<EMChatVideo>(localPath, name, static_cast<int>(integerOf(in, "duration", 0, kMaxDuration)));
    video->setFileLength(integerOf(in, "length", 0, INT64_MAX));
    auto body = std::make_shared<EMVideoMessageBody>(video);
    fileState(*body);
    thumbState(*body);
    return body;
  }
  if (kind == "audio") {
    auto voice = std::make_shared<EMChatVoice>(localPath, name, static_cast<int>(integerOf(in, "duration", 0, kMaxDuration)));
    voice->setFileLength(integerOf(in, "length", 0, INT64_MAX));
    auto body = std::make_shared<EMVoiceMessageBody>(voice);
    fileState(*body);
    return body;
  }
  // An unknown kind gives no body, and bodiesFrom skips it while keeping the others in the list.
  return nullptr;
}

Json bodiesJson(const Bodies& bodies, bool local) {
  Json list = Json::array();
  for (const auto& body : bodies)
    if (body) list.push_back(bodyJson(*body, local));
  return list;
}

Bodies bodiesFrom(const Json& list, bool local) {
  Bodies out;
  if (!list.is_array()) return out;
  for (const Json& item : list)
    if (auto body = bodyFrom(item, local)) out.push_back(std::move(body));
  return out;
}

}  // namespace chat_payload_detail

std::string checkedRemoteUrl(std::string_view url) {
  if (url.size() > chat_payload_detail::kMaxUrlBytes) return {};
  if (!Strings::hasPrefix(Strings::asciiLowercase(url.substr(0, 8)), "https://")) return {};
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return {};
  return std::string(url);
}

std::string bodiesForStore(const Bodies& bodies) {
  return jsonCompact(chat_payload_detail::bodiesJson(bodies, true));
}

// Text that doesn't parse gives an empty list, the same as a message stored without bodies.
Bodies bodiesFromStore(std::string_view text) {
  const auto list = parseJsonLenient(text);
  return list ? chat_payload_detail::bodiesFrom(*list, true) : Bodies();
}

std::string payloadForWire(const Bodies& bodies, const Json& ext) {
  Json payload = Json::object();
  payload["v"] = 1;
  payload["bodies"] = chat_payload_detail::bodiesJson(bodies, false);
  // An ext that isn't an object is left out altogether, which readPeerContent reads back as a null
  // ext.
  if (ext.is_object()) payload["ext"] = ext;
  return jsonCompact(payload);
}

// Only the first body counts: a text followed by an image gives just the text. An empty list or a
// null first body gives "".
std::string plainTextForWire(const Bodies& bodies) {
  if (bodies.empty() || !bodies.front()) return {};
  switch (bodies.front()->messageBodyType()) {
    case EMMessageBodyTypeText: return static_cast<const EMTextMessageBody&>(*bodies.front()).text();
    case EMMessageBodyTypeImage: return "[image]";
    case EMMessageBodyTypeVideo: return "[video]";
    case EMMessageBodyTypeLocation: return "[location]";
    case EMMessageBodyTypeVoice: return "[voice]";
    case EMMessageBodyTypeCommand: return {};
  }
  return {};
}

std::optional<PeerContent> readPeerContent(std::string_view payload, std::string_view plainBody) {
  PeerContent content;
  // A payload over the cap is skipped whole, not cut, because cut JSON would lose its end. The
  // plain body then takes its place.
  if (!payload.empty() && payload.size() <= kMaxPeerBytes) {
    if (const auto parsed = parseJsonLenient(payload); parsed && parsed->is_object()) {
      if (const Json* bodies = DictionaryValues::member(*parsed, "bodies"))
        content.bodies = chat_payload_detail::bodiesFrom(*bodies, false);
      if (const Json* ext = DictionaryValues::member(*parsed, "ext"); ext && ext->is_object()) content.ext = *ext;
    }
  }
  // Reached when the payload was missing, too long, unreadable or held no known body. An ext read
  // above is kept, so a message can pair the plain text with the payload's ext.
  if (content.bodies.empty() && !plainBody.empty()) {
    const std::string text = Strings::prefixBytes(Strings::sanitizeUtf8(plainBody), kMaxPeerBytes);
    content.bodies.push_back(std::make_shared<EMTextMessageBody>(std::make_shared<EMChatText>(text)));
  }
  // An ext alone isn't a message: without a body it is dropped too.
  if (content.bodies.empty()) return std::nullopt;
  return content;
}

}  // namespace chat_detail
