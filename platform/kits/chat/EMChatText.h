#pragma once

#include <string>

// The text of a text message.
class EMChatText {
 public:
  explicit EMChatText(std::string text) : text_(std::move(text)) {}
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};
