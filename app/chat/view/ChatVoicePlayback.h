#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/kits/chat/EMCDDeviceManagerDelegate.h"

class EMMessage;
class MessageModel;
class MessageReadManager;

// Playing the chat's voice messages: a tap plays one (the first play acknowledged),
// a tap on the playing one stops it, the proximity sensor switches between earpiece
// and loudspeaker while it plays, and leaving stops it. The rows show the playing
// state, so the host redraws them.
class ChatVoicePlayback : public EMCDDeviceManagerDelegate, public std::enable_shared_from_this<ChatVoicePlayback> {
 public:
  struct Host {
    // The message was played (its acknowledgement and played mark).
    std::function<void(const std::shared_ptr<EMMessage>&)> played;
    std::function<void()> reloadRows;
    // Redraws the row of a model, if it is listed.
    std::function<void(const MessageModel*)> reloadRowOf;
    std::function<void(const std::string&)> hint;
  };

  explicit ChatVoicePlayback(Host host) : host_(std::move(host)) {}
  static std::shared_ptr<ChatVoicePlayback> make(Host host) {
    return std::make_shared<ChatVoicePlayback>(std::move(host));
  }

  // A tap on a voice bubble; an attachment still loading (or failed, then fetched
  // again) gives the hint instead.
  void chatAudioCellBubblePressed(const std::shared_ptr<MessageModel>& model);
  void proximitySensorChanged(bool isCloseToUser) override;
  void stopAudioPlaying();
  MessageReadManager& messageReadManager() const;
  bool isPlayingAudio() const { return isPlayingAudio_; }
  void setIsPlayingAudio(bool playing) { isPlayingAudio_ = playing; }

 private:
  Host host_;
  bool isPlayingAudio_ = false;
};
