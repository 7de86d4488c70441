#pragma once

#include <functional>

enum PHAuthorizationStatus {
  PHAuthorizationStatusNotDetermined = 0,
  PHAuthorizationStatusRestricted = 1,
  PHAuthorizationStatusDenied = 2,
  PHAuthorizationStatusAuthorized = 3,
};

// The photo library's access answers through the newer interface (the same setting
// as ALAssetsLibrary::authorizationStatus, see MediaAccess).
class PHPhotoLibrary {
 public:
  static PHAuthorizationStatus authorizationStatus();
  // The handler runs on a worker queue, so a caller may wait for it on any thread.
  static void requestAuthorization(std::function<void(PHAuthorizationStatus)> handler);
};
