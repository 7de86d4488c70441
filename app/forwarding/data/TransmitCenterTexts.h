#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Json.h"

// What the forwarding centre sends outside the app, worked out from the
// forwarded item alone: its share link, the WeChat message of each scene, the
// mail and text-message bodies and the Weibo post text.
class TransmitCenterTexts {
 public:
  static constexpr size_t kWechatTextLimit = 100;
  static constexpr size_t kWeiboTextLimit = 140;

  // The item's web link by its first card: a topic's or note's "shareUrl", a
  // region's "appUrl", a resource card's chapter or subject link; "" otherwise.
  static std::string getShareLink(const Json& transmitedObject);

  // One WeChat message: class 0 subject, 1 chapter, 2 topic or note; the text
  // already cut to its scene's limit.
  struct WechatShare {
    int64_t transType = 0;
    std::string title, text, logo, link;
  };
  // Nothing for an item the scene builds no fields of its own for (no card list,
  // a topic that forwards an item, a note without cards, kind 0): it fails.
  static std::optional<WechatShare> wechatShare(const Json& transmitedObject, bool moments);

  static std::string getEmailBodyFromTransmitAttachment(const Json& transmitedObject);
  static std::string getMessageBodyFromTransmitAttachment(const Json& transmitedObject);
  // The text-message body with the link on its own line, cut to 140 characters.
  static std::string getWeiboPostTextFromTransmitAttachment(const Json& transmitedObject);

  // The first `count` UTF-16 units of a text, never splitting a character.
  static std::string prefixUtf16(const std::string& text, size_t count);
};
