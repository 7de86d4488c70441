#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/kits/share/WXApiObject.h"

// What the share sheet sends for an item by route: to WeChat the message with its
// title, description and thumbnail (at most kMaxThumbBytes) and its media object by
// kind (a picture, a web page for kind 5 and for the moments, else the app message
// that opens the item in the client); the short message's body; the mail's subject
// and body.
class ShareMessages {
 public:
  // The item as the sheet holds it when it sends (the text already cut, the product
  // fields already added where they go).
  struct Item {
    int kind = 0;
    std::string title, text, description, link, extra, imageURL;
    std::vector<uint8_t> thumb, image;
  };
  static constexpr int kBookKind = 0;
  static constexpr int kNewsKind = 1;
  static constexpr int kJournalKind = 2;
  static constexpr int kWebPageKind = 5;
  static constexpr int kPictureKind = 7;
  // The thumbnail's largest size in bytes.
  static constexpr size_t kMaxThumbBytes = 32768;

  // A picture's text (else description) and its address; a web page's text cut to
  // the post with its link; any other item's text.
  static std::string shortMessageBody(const Item& item);
  // "<client>分享—— " and the kind (book, news, journal), else the title in 《》.
  static std::string mailSubject(const Item& item, const std::string& clientName);
  // The HTML mail: the title, the text without the link, the picture of a picture
  // item, and the link.
  static std::string mailBody(const Item& item);

  // The request of a WeChat scene (WXSceneSession or WXSceneTimeline).
  static SendMessageToWXReq request(const Item& item, int scene);
  // Whether the item goes as the app message (which carries the product fields).
  static bool isAppMessage(int kind, int scene);
  // The item's thumbnail made small enough, else the app icon's.
  static std::vector<uint8_t> thumbnail(const std::vector<uint8_t>& thumb);
  // The data unchanged up to kMaxThumbBytes, else shrunk as JPEG until it fits
  // (nothing for no picture).
  static std::vector<uint8_t> scaleImageIfNeed(const std::vector<uint8_t>& data);
  // A fetched thumbnail as stored by its address's type (".jpg" or ".png"); nothing
  // when it is no usable picture or the address is neither.
  static std::vector<uint8_t> storedThumbnail(const std::vector<uint8_t>& imageBytes, const std::string& address);
};
