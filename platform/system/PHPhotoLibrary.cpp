/*
 * Forwards the photo library's access questions to MediaAccess and recasts its answers.
 */
#include "platform/system/PHPhotoLibrary.h"

#include "platform/system/MediaAccess.h"

PHAuthorizationStatus PHPhotoLibrary::authorizationStatus() {
  // The cast keeps the number, so both enums must number their states alike.
  return static_cast<PHAuthorizationStatus>(MediaAccess::status(MediaService::PhotoLibrary));
}

void PHPhotoLibrary::requestAuthorization(std::function<void(PHAuthorizationStatus)> handler) {
  MediaAccess::request(MediaService::PhotoLibrary, [handler = std::move(handler)](MediaAuthorization status) {
    if (handler) handler(static_cast<PHAuthorizationStatus>(status));
  });
}
