#pragma once

#include <memory>
#include <string>

#include "platform/core/Json.h"
#include "platform/kits/chat/IChatImageOptions.h"

class EMChatVideo;
class EMChatVoice;
class EMMessage;
class IEMMessageBody;
class UIImage;

// How pictures of the chat are written: full quality.
class ChatImageOptions : public IChatImageOptions {
 public:
  double compressionQuality() const override { return compressionQuality_; }
  void setCompressionQuality(double quality) { compressionQuality_ = quality; }

 private:
  double compressionQuality_ = 1.0;
};

// Builds one body, wraps it in a message to the chatter (a user's chat account
// or a group id) and hands it to the kit, which reports the delivery later. The
// message type is 0 for a single chat, 1 for a group; `ext` null for none. The
// result is the message the kit accepted (the shared kit's).
class ChatSendHelper {
 public:
  static std::shared_ptr<EMMessage> sendTextMessageWithString(const std::string& text, const std::string& toUsername,
                                                              int messageType, bool requireEncryption,
                                                              const Json& ext);
  static std::shared_ptr<EMMessage> sendImageMessageWithImage(const std::shared_ptr<UIImage>& image,
                                                              const std::string& toUsername, int messageType,
                                                              bool requireEncryption, const Json& ext);
  static std::shared_ptr<EMMessage> sendVoice(const std::shared_ptr<EMChatVoice>& voice,
                                              const std::string& toUsername, int messageType,
                                              bool requireEncryption, const Json& ext);
  static std::shared_ptr<EMMessage> sendVideo(const std::shared_ptr<EMChatVideo>& video,
                                              const std::string& toUsername, int messageType,
                                              bool requireEncryption, const Json& ext);
  static std::shared_ptr<EMMessage> sendLocationLatitude(double latitude, double longitude,
                                                         const std::string& address, const std::string& toUsername,
                                                         int messageType, bool requireEncryption, const Json& ext);
  // The common step: a message for the receiver with the one body.
  static std::shared_ptr<EMMessage> sendMessage(const std::string& username,
                                                const std::shared_ptr<IEMMessageBody>& body, int messageType,
                                                bool requireEncryption, const Json& ext);

  // The message type of a group flag (false 0, true 1), for callers that hold a flag.
  static int messageTypeOf(bool isChatGroup) { return isChatGroup ? 1 : 0; }
};
