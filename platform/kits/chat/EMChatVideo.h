#pragma once

#include <string>

#include "platform/kits/chat/EMChatFile.h"

// The film of a video message and its length in whole seconds.
class EMChatVideo : public EMChatFile {
 public:
  EMChatVideo(std::string localPath, std::string displayName, int duration = 0)
      : EMChatFile(std::move(localPath), std::move(displayName)), duration_(duration) {}

  int duration() const { return duration_; }
  void setDuration(int seconds) { duration_ = seconds; }

 private:
  int duration_;
};
