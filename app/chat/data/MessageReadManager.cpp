/*
 * Remembers one voice message behind a mutex and keeps the playing flags of the old and new model
 * in step. A tap goes through prepareMessageAudioModel, which swaps the remembered model, carries
 * out a stop on the device itself, and leaves starting the sound to the caller.
 */
#include "app/chat/data/MessageReadManager.h"

#include "app/chat/data/MessageModel.h"
#include "platform/kits/chat/EMCDDeviceManager.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/EMMessageBody.h"
#include "platform/kits/chat/EaseMob.h"

MessageReadManager& MessageReadManager::defaultManager() {
  static MessageReadManager* const shared = new MessageReadManager();  // for the process
  return *shared;
}

std::shared_ptr<MessageModel> MessageReadManager::audioMessageModel() const {
  std::lock_guard lock(mutex_);
  return audioMessageModel_;
}

void MessageReadManager::setAudioMessageModel(std::shared_ptr<MessageModel> model) {
  std::lock_guard lock(mutex_);
  audioMessageModel_ = std::move(model);
}

bool MessageReadManager::prepareMessageAudioModel(const std::shared_ptr<MessageModel>& model,
                                                  const UpdateViewCompletion& completion) {
  if (!model || model->type != EMMessageBodyTypeVoice) return false;
  std::shared_ptr<MessageModel> previous;
  {
    // Read and replaced under one lock, so previous is exactly the model this one pushes out. The
    // block must end before setAudioMessageModel below, which locks the same non-recursive mutex.
    std::lock_guard lock(mutex_);
    previous = audioMessageModel_;
    audioMessageModel_ = model;
  }
  std::shared_ptr<MessageModel> current;
  bool start = false;
  if (model->isPlaying) {
    model->isPlaying = false;
    setAudioMessageModel(nullptr);
    EMCDDeviceManager::sharedInstance().stopPlaying();
  } else {
    model->isPlaying = true;
    // previous can be this very model when its flag was cleared elsewhere; without the check the
    // flag just set would be dropped.
    if (previous && previous != model) previous->isPlaying = false;
    if (!model->isPlayed) {
      model->isPlayed = true;
      const auto& message = model->message;
      if (message && message->ext().is_object()) {
        Json ext = message->ext();
        const auto played = ext.find("isPlayed");
        // Only a boolean true counts as already stored, so a second database write is avoided; a
        // number 1 is replaced by true.
        if (played == ext.end() || !played->is_boolean() || !played->get<bool>()) {
          ext["isPlayed"] = true;
          message->setExt(ext);
          model->ext = ext;
          EaseMob::sharedInstance().chatManager().updateMessageExtToDB(message);
        }
      }
    }
    start = true;
    current = model;
  }
  if (completion) completion(previous, current);
  return start;
}

std::shared_ptr<MessageModel> MessageReadManager::stopMessageAudioModel() {
  std::lock_guard lock(mutex_);
  // A remembered model of another kind is left in place.
  if (!audioMessageModel_ || audioMessageModel_->type != EMMessageBodyTypeVoice) return nullptr;
  std::shared_ptr<MessageModel> playing = audioMessageModel_->isPlaying ? audioMessageModel_ : nullptr;
  audioMessageModel_->isPlaying = false;
  audioMessageModel_.reset();
  return playing;
}
