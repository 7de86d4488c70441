#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Json.h"
#include "platform/core/CGGeometry.h"

class EMChatVoice;
class EMMessage;
class IEMMessageBody;
class UIImage;

// The view model of one chat message, made by MessageModelManager from the
// kit's message (only the first body counts). `status` and `messageId` are the
// message's own and follow it.
class MessageModel {
 public:
  int type = 0;  // body kind of the first body (EMMessageBodyType)
  bool isSender = false;
  bool isRead = false;
  bool isChatGroup = false;
  std::string headImageURL;  // filled by the course stream
  std::string nickName;
  std::string username;  // group messages: the group sender name; else the sender
  std::string content;   // text: emoticon codes turned into emoji
  Json ext;
  CGSize size;
  CGSize thumbnailSize;
  std::string imageRemoteURL;
  std::string thumbnailRemoteURL;
  std::shared_ptr<UIImage> image;
  std::shared_ptr<UIImage> thumbnailImage;
  std::string localPath;   // image: its file; video: its thumbnail file
  std::string remotePath;  // voice: the recording's address
  int64_t time = 0;        // voice: seconds
  std::shared_ptr<EMChatVoice> chatVoice;
  bool isPlaying = false;
  bool isPlayed = false;
  std::string address;
  double latitude = 0;
  double longitude = 0;
  std::shared_ptr<IEMMessageBody> messageBody;
  std::shared_ptr<EMMessage> message;

  // The delivery state (EMMessageDeliveryState), 0 without a message.
  int status() const;
  std::string messageId() const;
};
