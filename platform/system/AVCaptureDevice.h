#pragma once

#include <functional>
#include <string>

enum AVAuthorizationStatus {
  AVAuthorizationStatusNotDetermined = 0,
  AVAuthorizationStatusRestricted = 1,
  AVAuthorizationStatusDenied = 2,
  AVAuthorizationStatusAuthorized = 3,
};

inline constexpr const char* AVMediaTypeVideo = "vide";
inline constexpr const char* AVMediaTypeAudio = "soun";

// The capture device's access answers. Video is the camera (see MediaAccess); audio
// (the microphone) is always authorised on the desktop.
class AVCaptureDevice {
 public:
  static AVAuthorizationStatus authorizationStatusForMediaType(const std::string& mediaType);
  // The handler runs on a worker queue, never on the caller's thread.
  static void requestAccessForMediaType(const std::string& mediaType, std::function<void(bool granted)> handler);
};
