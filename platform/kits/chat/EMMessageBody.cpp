/*
 * Holds the locked accessors of the download states, thumbnail paths and sizes, plus the image
 * body's constructor. File and thumbnail state share the base class's single mutex, and each
 * accessor takes it for one field only.
 */
#include "platform/kits/chat/EMMessageBody.h"

EMAttachmentDownloadStatus EMFileMessageBody::attachmentDownloadStatus() const {
  std::lock_guard lock(mutex_);
  return attachmentStatus_;
}

void EMFileMessageBody::setAttachmentDownloadStatus(EMAttachmentDownloadStatus status) {
  std::lock_guard lock(mutex_);
  attachmentStatus_ = status;
}

// Returns a copy, since a reference would be read after the lock is released, while a setter may
// be replacing the string.
std::string EMThumbnailedMessageBody::thumbnailLocalPath() const {
  std::lock_guard lock(mutex_);
  return thumbnailLocalPath_;
}

void EMThumbnailedMessageBody::setThumbnailLocalPath(std::string path) {
  std::lock_guard lock(mutex_);
  thumbnailLocalPath_ = std::move(path);
}

std::string EMThumbnailedMessageBody::thumbnailRemotePath() const {
  std::lock_guard lock(mutex_);
  return thumbnailRemotePath_;
}

void EMThumbnailedMessageBody::setThumbnailRemotePath(std::string path) {
  std::lock_guard lock(mutex_);
  thumbnailRemotePath_ = std::move(path);
}

CGSize EMThumbnailedMessageBody::size() const {
  std::lock_guard lock(mutex_);
  return size_;
}

void EMThumbnailedMessageBody::setSize(CGSize size) {
  std::lock_guard lock(mutex_);
  size_ = size;
}

CGSize EMThumbnailedMessageBody::thumbnailSize() const {
  std::lock_guard lock(mutex_);
  return thumbnailSize_;
}

void EMThumbnailedMessageBody::setThumbnailSize(CGSize size) {
  std::lock_guard lock(mutex_);
  thumbnailSize_ = size;
}

EMAttachmentDownloadStatus EMThumbnailedMessageBody::thumbnailDownloadStatus() const {
  std::lock_guard lock(mutex_);
  return thumbnailStatus_;
}

void EMThumbnailedMessageBody::setThumbnailDownloadStatus(EMAttachmentDownloadStatus status) {
  std::lock_guard lock(mutex_);
  thumbnailStatus_ = status;
}

// The base class is initialised first and gets its own copy of the pointer, so the later move into
// image_ costs it nothing.
EMImageMessageBody::EMImageMessageBody(std::shared_ptr<EMChatImage> image, std::shared_ptr<EMChatImage> thumbnail)
    : EMThumbnailedMessageBody(image), image_(std::move(image)), thumbnail_(std::move(thumbnail)) {
  // Uses image_ because the parameter has been moved from. The image must not be null, as its size
  // is read right away.
  setSize(image_->size());
}
