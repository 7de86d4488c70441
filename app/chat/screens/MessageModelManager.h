#pragma once

#include <memory>

class EMMessage;
class MessageModel;

// Builds the view model of a kit message. A voice message that has no `ext`
// yet gets {"isPlayed": false}, stored through the shared kit.
class MessageModelManager {
 public:
  static std::shared_ptr<MessageModel> modelWithMessage(const std::shared_ptr<EMMessage>& message);
};
