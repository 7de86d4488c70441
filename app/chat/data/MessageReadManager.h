#pragma once

#include <functional>
#include <memory>
#include <mutex>

class MessageModel;

// The one holder, for the process, of the voice message being played: a tap plays
// a voice message, or stops it when it is the one playing, so exactly one plays
// at a time. Main thread, except `defaultManager`.
class MessageReadManager {
 public:
  static MessageReadManager& defaultManager();

  // The play-or-stop decision for a tapped voice message: true when it should
  // start. A first play marks it played (`isPlayed`, also in its stored
  // extension). `completion` gets the model remembered before and the one
  // playing now (nullptr after a stop). Anything but voice: false, no completion.
  using UpdateViewCompletion =
      std::function<void(const std::shared_ptr<MessageModel>& previous, const std::shared_ptr<MessageModel>& current)>;
  bool prepareMessageAudioModel(const std::shared_ptr<MessageModel>& model, const UpdateViewCompletion& completion);
  // Forgets a remembered voice message; it comes back only when it was playing.
  std::shared_ptr<MessageModel> stopMessageAudioModel();

  std::shared_ptr<MessageModel> audioMessageModel() const;
  void setAudioMessageModel(std::shared_ptr<MessageModel> model);

 private:
  MessageReadManager() = default;
  mutable std::mutex mutex_;
  std::shared_ptr<MessageModel> audioMessageModel_;
};
