/*
 * Answers access questions for the camera through MediaAccess, and treats each media type other
 * than video as authorised without asking.
 */
#include "platform/system/AVCaptureDevice.h"

#include "platform/core/DispatchQueue.h"
#include "platform/system/MediaAccess.h"

AVAuthorizationStatus AVCaptureDevice::authorizationStatusForMediaType(const std::string& mediaType) {
  if (mediaType != AVMediaTypeVideo) return AVAuthorizationStatusAuthorized;
  return static_cast<AVAuthorizationStatus>(MediaAccess::status(MediaService::Camera));
}

void AVCaptureDevice::requestAccessForMediaType(const std::string& mediaType,
                                                std::function<void(bool granted)> handler) {
  if (mediaType != AVMediaTypeVideo) {
    // Queued even though the answer is known, so the handler does not run inside the call.
    DispatchQueue::global(DispatchQueue::Priority::High).async([handler = std::move(handler)] {
      if (handler) handler(true);
    });
    return;
  }
  MediaAccess::request(MediaService::Camera, [handler = std::move(handler)](MediaAuthorization status) {
    // Only Authorized becomes true; denied and restricted both reach the handler as false.
    if (handler) handler(status == MediaAuthorization::Authorized);
  });
}
