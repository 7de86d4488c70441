#include "app/shelf/data/WiFiTransfer/UploadingFile.h"

#include <mutex>

#include "platform/core/DispatchQueue.h"

struct UploadingFile::DelegateSlot {
  mutable std::mutex mutex;
  std::weak_ptr<UploadProgressDelegate> delegate;
};

UploadingFile::UploadingFile(std::string fileName)
    : fileName_(std::move(fileName)), slot_(std::make_shared<DelegateSlot>()) {}

void UploadingFile::setDelegate(std::weak_ptr<UploadProgressDelegate> delegate) {
  std::lock_guard lock(slot_->mutex);
  slot_->delegate = std::move(delegate);
}

std::shared_ptr<UploadProgressDelegate> UploadingFile::delegate() const {
  std::lock_guard lock(slot_->mutex);
  return slot_->delegate.lock();
}

void UploadingFile::updateProgress() {
  const double progress = static_cast<double>(receivedSize_) / static_cast<double>(totalSize_ > 0 ? totalSize_ : 1);
  // The delegate is looked up when the main queue gets to it: one set on main
  // after the record was posted still hears the progress.
  DispatchQueue::main().async([record = shared_from_this(), progress] {
    if (const auto delegate = record->delegate()) delegate->setProgress(progress);
  });
}

void UploadingFile::uploadFailed() {
  DispatchQueue::main().async([record = shared_from_this()] {
    if (const auto delegate = record->delegate()) delegate->uploadFailed();
  });
}
