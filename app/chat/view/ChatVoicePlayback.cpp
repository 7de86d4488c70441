/*
 * Plays voice messages tapped in a chat and keeps the rows, the proximity sensor and the audio
 * route in step. MessageReadManager is shared and tracks which message is playing,
 * EMCDDeviceManager plays the file, and isPlayingAudio_ records whether this object has a playback
 * running. A playback ends through its completion callback or through stopAudioPlaying.
 */
#include "app/chat/view/ChatVoicePlayback.h"

#include "app/chat/view/MessageModel.h"
#include "app/chat/view/MessageReadManager.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/NSBundle.h"
#include "platform/kits/chat/EMCDDeviceManager.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMChatVoice.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/EMMessageBody.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/media/AVAudioSession.h"

MessageReadManager& ChatVoicePlayback::messageReadManager() const { return MessageReadManager::defaultManager(); }

void ChatVoicePlayback::chatAudioCellBubblePressed(const std::shared_ptr<MessageModel>& model) {
  if (!model || !model->message) return;
  const auto body = model->message->firstBody();
  // Runs before the voice check, so other file messages also get the hint while their attachment
  // is missing. A failed download is fetched again; a running one is left to finish.
  if (const auto* file = dynamic_cast<const EMFileMessageBody*>(body.get())) {
    const EMAttachmentDownloadStatus status = file->attachmentDownloadStatus();
    if (status == EMAttachmentDownloadFailure || status == EMAttachmentDownloading) {
      if (host_.hint) host_.hint(NSBundle::mainBundle().localizedStringForKey("message.downloadingAudio"));
      if (status == EMAttachmentDownloadFailure) EaseMob::sharedInstance().chatManager().asyncFetchMessage(model->message);
      return;
    }
  }
  if (model->type != EMMessageBodyTypeVoice) return;
  if (host_.played) host_.played(model->message);
  // The callbacks hold a weak pointer, so one that fires after the chat is gone finds nothing to
  // update. This object must be owned by a shared_ptr, or lock() gives null.
  std::weak_ptr<ChatVoicePlayback> weak = weak_from_this();
  const bool start = messageReadManager().prepareMessageAudioModel(
      model, [weak](const std::shared_ptr<MessageModel>& previous, const std::shared_ptr<MessageModel>& current) {
        auto playback = weak.lock();
        if (playback && (previous || current) && playback->host_.reloadRows) playback->host_.reloadRows();
      });
  if (!start) {
    isPlayingAudio_ = false;
    return;
  }
  isPlayingAudio_ = true;
  EMCDDeviceManager& device = EMCDDeviceManager::sharedInstance();
  device.enableProximitySensor();
  const std::string path = model->chatVoice ? model->chatVoice->localPath() : std::string();
  device.asyncPlayingWithPath(path, [weak](const EMErrorPtr&) {
    MessageReadManager::defaultManager().stopMessageAudioModel();
    // Row reloads and the flag are handled on the main queue, where UIKit work belongs.
    DispatchQueue::main().async([weak] {
      auto playback = weak.lock();
      if (!playback) return;
      if (playback->host_.reloadRows) playback->host_.reloadRows();
      playback->isPlayingAudio_ = false;
      EMCDDeviceManager::sharedInstance().disableProximitySensor();
    });
  });
}

void ChatVoicePlayback::proximitySensorChanged(bool isCloseToUser) {
  AVAudioSession& session = AVAudioSession::sharedInstance();
  if (isCloseToUser) {
    session.setCategory(AVAudioSessionCategoryPlayAndRecord);  // the earpiece
  } else {
    session.setCategory(AVAudioSessionCategoryPlayback);  // the loudspeaker
    // While a sound plays the sensor stays on, or the next move to the ear would go unnoticed.
    if (!isPlayingAudio_) EMCDDeviceManager::sharedInstance().disableProximitySensor();
  }
  session.setActive(true);
}

void ChatVoicePlayback::stopAudioPlaying() {
  EMCDDeviceManager& device = EMCDDeviceManager::sharedInstance();
  device.stopPlaying();
  device.disableProximitySensor();
  isPlayingAudio_ = false;
  const auto stopped = messageReadManager().stopMessageAudioModel();
  if (!stopped) return;
  std::weak_ptr<ChatVoicePlayback> weak = weak_from_this();
  // Capturing the stopped model keeps it alive until the main queue runs, so the pointer passed on
  // is still valid.
  DispatchQueue::main().async([weak, stopped] {
    auto playback = weak.lock();
    if (playback && playback->host_.reloadRowOf) playback->host_.reloadRowOf(stopped.get());
  });
}
