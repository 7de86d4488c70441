#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class NSAttributedString;

// One server message of a category, as the contacts client hands it over (the
// dictionaries of its message list): texts read as texts (a number becomes its
// text), numbers read leniently. The highlighted title and text are set by a search.
class MessageInfo {
 public:
  int64_t messageId = 0;
  std::string logo;
  std::string title;
  std::shared_ptr<NSAttributedString> attributedTitle;
  std::shared_ptr<NSAttributedString> attributedContent;
  std::string deleteUrl;
  int64_t desType = 0;
  std::string desUrl;
  int64_t isRead = 0;  // 0 unread, any other value read
  std::vector<std::string> subtitles;
  int64_t time = 0;  // ms since 1970

  // The text lines joined by two blanks; an assigned content is kept but never read.
  std::string content() const;
  void setContent(std::string text) { assignedContent_ = std::move(text); }
  bool unread() const { return isRead == 0; }

  static std::shared_ptr<MessageInfo> fromJson(const Json& item);
  // The records of a list; nothing when `list` is no list (items that are no
  // dictionary are left out).
  static std::optional<std::vector<std::shared_ptr<MessageInfo>>> listFromJson(const Json& list);

 private:
  std::string assignedContent_;
};
