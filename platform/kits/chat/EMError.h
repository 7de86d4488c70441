#pragma once

#include <memory>
#include <string>

// The chat kit's error codes. A refused login (unknown account or wrong
// password) is EMErrorServerAuthenticationFailure, 1005.
enum EMErrorType {
  EMErrorNotFound = 1000,                  // no such message, conversation or group
  EMErrorServerNotReachable = 1001,        // no connection to the chat server
  EMErrorServerTimeout = 1002,             // the server did not answer in time
  EMErrorServerNotLogin = 1003,            // the operation needs a login
  EMErrorServerAuthenticationFailure = 1005,
  EMErrorServerTlsRefused = 1006,          // the server's certificate or name did not check out
  EMErrorServerAlreadyLoggedIn = 1007,     // another account is logged in on this kit
  EMErrorInvalidUsername = 1008,
  EMErrorServerRejected = 1009,            // the server refused the request
  EMErrorGroupNotJoined = 1010,
  EMErrorPermissionDenied = 1011,
  EMErrorAttachmentUploadFailure = 1012,
  EMErrorAttachmentDownloadFailure = 1013,
  EMErrorMessageTooLarge = 1014,
  EMErrorKickedByOtherDevice = 1015,
  EMErrorAudioRecordFailure = 1016,  // no recording, one too short, or no microphone
  EMErrorAudioPlayFailure = 1017,
};

// An error of the kit: its code and an English description for the log.
class EMError {
 public:
  EMError(int errorCode, std::string description)
      : errorCode_(errorCode), description_(std::move(description)) {}

  int errorCode() const { return errorCode_; }
  const std::string& description() const { return description_; }

  static std::shared_ptr<const EMError> make(int errorCode, std::string description) {
    return std::make_shared<const EMError>(errorCode, std::move(description));
  }

 private:
  int errorCode_;
  std::string description_;
};

// Callbacks get nothing (nullptr) for success.
using EMErrorPtr = std::shared_ptr<const EMError>;
