/*
 * Carries one feedback message as bare values without checks, with named constants for the numbers
 * its status and media fields take.
 */
#pragma once

#include <cstdint>
#include <string>

// One message of the feedback conversation.
class FeedbackInfo {
 public:
  // outgoingMessageStatus
  static constexpr int64_t kStatusFailed = 0;
  static constexpr int64_t kStatusSent = 1;
  static constexpr int64_t kStatusUploading = 2;
  static constexpr int64_t kStatusNew = 3;
  // mediaType
  static constexpr int64_t kMediaPicture = 0;
  static constexpr int64_t kMediaText = 1;

  std::string messageID;
  bool incoming = false;
  // Zero is kStatusFailed, and zero in mediaType is kMediaPicture, so a text message needs both
  // set by its creator.
  int64_t outgoingMessageStatus = 0;
  int64_t mediaType = 0;
  std::string message;
  std::string imageName;
  std::string remoteImageUrl;
  std::string owner;
  std::string timeStamp;  // milliseconds since 1970 as decimal text
  std::string extraInfo;
  int64_t feedbackType = 0;
};
