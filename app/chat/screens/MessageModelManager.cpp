/*
 * Turns a kit message into the model a chat row is drawn from. The fields common to all messages
 * are copied first, then the body's class decides which branch or helper adds the rest. The sender
 * is settled before the body is read, because the image helper depends on model.isSender.
 * Thumbnails are read from local files during the call, while remote addresses are only noted in
 * the model. The voice branch may also change the message and its stored copy.
 */
#include "app/chat/screens/MessageModelManager.h"

#include "app/chat/data/ConvertToCommonEmoticonsHelper.h"
#include "app/chat/data/MessageModel.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/ui/UIImage.h"

namespace {

std::shared_ptr<UIImage> modelImageOfFile(const std::string& path) {
  return path.empty() ? nullptr : UIImage::imageWithContentsOfFile(path);
}

void modelFillImage(MessageModel& model, const EMImageMessageBody& body) {
  model.thumbnailSize = body.thumbnailSize();
  model.size = body.size();
  model.localPath = body.localPath();
  model.thumbnailImage = modelImageOfFile(body.thumbnailLocalPath());
  if (model.isSender) {
    // The thumbnail, not the full picture: the row shows it at its own size.
    model.image = modelImageOfFile(body.thumbnailLocalPath());
  } else {
    model.imageRemoteURL = body.remotePath();
  }
}

void modelFillVideo(MessageModel& model, const EMVideoMessageBody& body) {
  model.thumbnailSize = body.size();
  model.size = body.size();
  // For a video, localPath is the path of the thumbnail file, not of the video, and one loaded
  // picture serves as both thumbnail and row image.
  model.localPath = body.thumbnailLocalPath();
  model.thumbnailImage = modelImageOfFile(model.localPath);
  model.image = model.thumbnailImage;
}

void modelFillVoice(MessageModel& model, const std::shared_ptr<EMMessage>& message, const EMVoiceMessageBody& body) {
  model.time = body.duration();
  model.chatVoice = body.chatObject();
  const Json ext = message->ext();
  if (ext.is_object()) {
    const Json* played = DictionaryValues::member(ext, "isPlayed");
    // An ext object without isPlayed counts as not played, and nothing is written back in that
    // case.
    model.isPlayed = played && JsonValues::flag(*played);
  } else {
    message->setExt(Json{{"isPlayed", false}});
    // The model took its ext before setExt, so it is read again here; otherwise it would lack the
    // flag that the message now carries.
    model.ext = message->ext();
    EaseMob::sharedInstance().chatManager().updateMessageExtToDB(message);
    model.isPlayed = false;
  }
  model.remotePath = body.remotePath();
}

}  // namespace

std::shared_ptr<MessageModel> MessageModelManager::modelWithMessage(const std::shared_ptr<EMMessage>& message) {
  auto model = std::make_shared<MessageModel>();
  // A null message gives a default model, not a null pointer.
  if (!message) return model;
  const auto body = message->firstBody();
  const std::string from = message->from();
  // A message with an empty sender counts as the user's own, like one that bears the user's id.
  const bool isSender = from.empty() || from == BaseUserConfigInfo::getUserUID();

  model->ext = message->ext();
  model->isRead = message->isRead();
  model->messageBody = body;
  model->message = message;
  model->type = body ? static_cast<int>(body->messageBodyType()) : 0;
  model->isSender = isSender;
  model->isPlaying = false;
  model->isChatGroup = message->messageType() == EMMessageTypeGroupChat;
  model->username = model->isChatGroup ? message->groupSenderName() : from;

  // With no body each cast gives null, so no branch runs and the model keeps the common fields
  // with type 0.
  if (const auto* text = dynamic_cast<const EMTextMessageBody*>(body.get())) {
    model->content = ConvertToCommonEmoticonsHelper::convertToSystemEmoticons(Json(text->text()));
  } else if (const auto* image = dynamic_cast<const EMImageMessageBody*>(body.get())) {
    modelFillImage(*model, *image);
  } else if (const auto* video = dynamic_cast<const EMVideoMessageBody*>(body.get())) {
    modelFillVideo(*model, *video);
  } else if (const auto* location = dynamic_cast<const EMLocationMessageBody*>(body.get())) {
    model->address = location->address();
    model->latitude = location->latitude();
    model->longitude = location->longitude();
  } else if (const auto* voice = dynamic_cast<const EMVoiceMessageBody*>(body.get())) {
    modelFillVoice(*model, message, *voice);
  }
  return model;
}
