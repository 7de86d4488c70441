#pragma once

#include <cstdint>
#include <string>

// One entry of the campus photo contest. Shared by reference between a list and
// the viewer opened from it, so a vote counted in the viewer shows in the list.
class ContestPageInfo {
 public:
  // entryType
  static constexpr int64_t kPictureOnly = 0;
  static constexpr int64_t kWordsOnly = 1;
  static constexpr int64_t kPictureAndWords = 2;

  std::string eventID;
  std::string uuid;
  std::string order;
  int64_t voteCount = 0;
  std::string facilityName;
  std::string authorName;
  std::string pictureUrl;  // template holding "{type}"
  std::string text;
  double publicTime = 0.0;  // milliseconds since 1970
  int64_t checkState = 0;   // 0 under review, -1 rejected, else accepted
  std::string checkMsg;
  int64_t entryType = kPictureOnly;

  // The kind of entry from what it carries.
  static int64_t entryTypeFor(const std::string& pictureUrl, const std::string& text) {
    if (!pictureUrl.empty() && !text.empty()) return kPictureAndWords;
    if (pictureUrl.empty() && !text.empty()) return kWordsOnly;
    return kPictureOnly;
  }
};
