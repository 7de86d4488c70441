/*
 * Keeps one access setting per media service in the user defaults and answers requests from it.
 * request moves the work to a global queue, and answerRequest does it on the calling thread. Both
 * go through the same locked step, which turns an undecided state into a stored grant and passes a
 * decided one back unchanged.
 */
#include "platform/system/MediaAccess.h"

#include <mutex>

#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/NSBundle.h"
#include "platform/core/NSUserDefaults.h"

namespace media_access {

const char* keyOf(MediaService service) {
  return service == MediaService::Camera ? MediaAccess::kCameraKey : MediaAccess::kPhotoLibraryKey;
}

// One answer at a time, so two first requests grant once.
std::mutex& answering() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace media_access

MediaAuthorization MediaAccess::status(MediaService service) {
  const std::optional<std::string> value =
      NSUserDefaults::standardUserDefaults().stringForKey(media_access::keyOf(service));
  if (value == kGranted) return MediaAuthorization::Authorized;
  if (value == kDenied) return MediaAuthorization::Denied;
  if (value == kRestricted) return MediaAuthorization::Restricted;
  // Reached for a missing value and for an unknown text, so answerRequest treats either as not yet
  // asked.
  return MediaAuthorization::NotDetermined;
}

void MediaAccess::setStatus(MediaService service, MediaAuthorization status) {
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  const std::string key = media_access::keyOf(service);
  switch (status) {
    case MediaAuthorization::Authorized: defaults.setString(kGranted, key); break;
    case MediaAuthorization::Denied: defaults.setString(kDenied, key); break;
    case MediaAuthorization::Restricted: defaults.setString(kRestricted, key); break;
    case MediaAuthorization::NotDetermined: defaults.removeObjectForKey(key); break;
  }
}

void MediaAccess::request(MediaService service, std::function<void(MediaAuthorization)> answer) {
  // The closure owns its copy of the callback, so it can outlive the caller's frame.
  DispatchQueue::global(DispatchQueue::Priority::High).async([service, answer = std::move(answer)] {
    const MediaAuthorization result = answerRequest(service);
    // answerRequest has released its lock by now, so the callback may itself ask for access. An
    // empty callback is allowed; the answer is still stored.
    if (answer) answer(result);
  });
}

MediaAuthorization MediaAccess::answerRequest(MediaService service) {
  // Covers the read and the write together. setStatus does not take this lock, so it can be called
  // here without deadlock.
  std::lock_guard lock(media_access::answering());
  const MediaAuthorization current = status(service);
  if (current != MediaAuthorization::NotDetermined) return current;
  setStatus(service, MediaAuthorization::Authorized);
  return MediaAuthorization::Authorized;
}

std::string MediaAccess::cameraDeniedMessage() {
  // The display name takes the place of %@ in the format.
  return stringWithFormat(kCameraDeniedFormat, NSBundle::mainBundle().displayName());
}

std::string MediaAccess::photoLibraryDeniedReason() {
  return stringWithFormat(kPhotoLibraryDeniedFormat, NSBundle::mainBundle().displayName());
}
