#pragma once

#include <functional>
#include <string>

// Whether the client may use the photo library and the camera: one setting per
// service in the user defaults ("granted", "denied" or "restricted"; absent means
// not yet asked). The values are those of the platform's status enums
// (ALAuthorizationStatus, PHAuthorizationStatus, AVAuthorizationStatus).
enum class MediaAuthorization { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };
enum class MediaService { PhotoLibrary, Camera };

class MediaAccess {
 public:
  static MediaAuthorization status(MediaService service);
  // NotDetermined removes the setting.
  static void setStatus(MediaService service, MediaAuthorization status);
  // Asks for access. Not yet asked, the desktop grants it (the user put the pictures
  // into the app home, or chose the camera's picture) and remembers the answer. The
  // answer comes on a worker queue, never on the caller's thread, so the caller may
  // block its thread (the main one too) until it has come.
  static void request(MediaService service, std::function<void(MediaAuthorization)> answer);
  // The same answer at once, on the calling thread (the library's own first use).
  static MediaAuthorization answerRequest(MediaService service);

  // The alert shown when the camera is refused, with the bundle's display name.
  static std::string cameraDeniedMessage();
  // The failure reason of a refused photo library, with the bundle's display name.
  static std::string photoLibraryDeniedReason();

  static constexpr const char* kPhotoLibraryKey = "PhotoLibraryAccess";
  static constexpr const char* kCameraKey = "CameraAccess";
  static constexpr const char* kGranted = "granted";
  static constexpr const char* kDenied = "denied";
  static constexpr const char* kRestricted = "restricted";
  static constexpr const char* kCameraDeniedFormat =
      "请在您的设备的“设置-隐私-相机”选项中，允许%@访问您的相机";
  static constexpr const char* kPhotoLibraryDeniedFormat =
      "请在您的设备的“设置-隐私-照片”选项中，允许%@访问您的照片";
};
