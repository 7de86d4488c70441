#pragma once

#include <string>

// The command of a command message ("silentTalk"); the body calls it its action.
class EMChatCommand {
 public:
  EMChatCommand() = default;
  const std::string& cmd() const { return cmd_; }
  void setCmd(std::string cmd) { cmd_ = std::move(cmd); }

 private:
  std::string cmd_;
};
