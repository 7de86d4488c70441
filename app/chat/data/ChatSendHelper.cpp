#include "app/chat/data/ChatSendHelper.h"

#include "app/chat/data/ConvertToCommonEmoticonsHelper.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/EaseMob.h"

std::shared_ptr<EMMessage> ChatSendHelper::sendTextMessageWithString(const std::string& text,
                                                                     const std::string& toUsername, int messageType,
                                                                     bool requireEncryption, const Json& ext) {
  auto chatText = std::make_shared<EMChatText>(ConvertToCommonEmoticonsHelper::convertToCommonEmoticons(text));
  return sendMessage(toUsername, std::make_shared<EMTextMessageBody>(chatText), messageType, requireEncryption, ext);
}

std::shared_ptr<EMMessage> ChatSendHelper::sendImageMessageWithImage(const std::shared_ptr<UIImage>& image,
                                                                     const std::string& toUsername, int messageType,
                                                                     bool requireEncryption, const Json& ext) {
  auto chatImage = std::make_shared<EMChatImage>(image, "image");
  chatImage->setImageOptions(std::make_shared<ChatImageOptions>());
  return sendMessage(toUsername, std::make_shared<EMImageMessageBody>(chatImage, nullptr), messageType,
                     requireEncryption, ext);
}

std::shared_ptr<EMMessage> ChatSendHelper::sendVoice(const std::shared_ptr<EMChatVoice>& voice,
                                                     const std::string& toUsername, int messageType,
                                                     bool requireEncryption, const Json& ext) {
  return sendMessage(toUsername, std::make_shared<EMVoiceMessageBody>(voice), messageType, requireEncryption, ext);
}

std::shared_ptr<EMMessage> ChatSendHelper::sendVideo(const std::shared_ptr<EMChatVideo>& video,
                                                     const std::string& toUsername, int messageType,
                                                     bool requireEncryption, const Json& ext) {
  return sendMessage(toUsername, std::make_shared<EMVideoMessageBody>(video), messageType, requireEncryption, ext);
}

std::shared_ptr<EMMessage> ChatSendHelper::sendLocationLatitude(double latitude, double longitude,
                                                                const std::string& address,
                                                                const std::string& toUsername, int messageType,
                                                                bool requireEncryption, const Json& ext) {
  auto location = std::make_shared<EMChatLocation>(latitude, longitude, address);
  return sendMessage(toUsername, std::make_shared<EMLocationMessageBody>(location), messageType, requireEncryption,
                     ext);
}

std::shared_ptr<EMMessage> ChatSendHelper::sendMessage(const std::string& username,
                                                       const std::shared_ptr<IEMMessageBody>& body, int messageType,
                                                       bool requireEncryption, const Json& ext) {
  auto message = std::make_shared<EMMessage>(username, std::vector<std::shared_ptr<IEMMessageBody>>{body});
  message->setRequireEncryption(requireEncryption);
  message->setMessageType(messageType);
  if (!ext.is_null()) message->setExt(ext);
  return EaseMob::sharedInstance().chatManager().asyncSendMessage(message);
}
