#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// Told how one upload goes, always on the main queue.
class UploadProgressDelegate {
 public:
  virtual ~UploadProgressDelegate() = default;
  // 0 to 1; 1 only once the file has been imported.
  virtual void setProgress(double progress) = 0;
  virtual void uploadFailed() = 0;
};

// The record of one file a browser uploads: made on the connection queue when
// the file's part begins, kept until the request has been answered. Its delegate
// (the transfer screen's view) hears progress and failure on the main queue.
class UploadingFile : public std::enable_shared_from_this<UploadingFile> {
 public:
  explicit UploadingFile(std::string fileName);
  static std::shared_ptr<UploadingFile> initWithFileName(const std::string& name) {
    return std::make_shared<UploadingFile>(name);
  }

  const std::string& fileName() const { return fileName_; }
  const std::optional<std::string>& fvid() const { return fvid_; }
  void setFvid(std::string fvid) { fvid_ = std::move(fvid); }
  const std::optional<std::string>& uploadError() const { return uploadError_; }
  void setUploadError(std::string message) { uploadError_ = std::move(message); }
  int64_t receivedSize() const { return receivedSize_; }
  void setReceivedSize(int64_t size) { receivedSize_ = size; }
  int64_t totalSize() const { return totalSize_; }
  void setTotalSize(int64_t size) { totalSize_ = size; }

  // The delegate may be set from the main thread while the connection queue
  // reports; the weak pointer is read under a lock.
  void setDelegate(std::weak_ptr<UploadProgressDelegate> delegate);
  std::shared_ptr<UploadProgressDelegate> delegate() const;

  // receivedSize / totalSize to the delegate, on the main queue.
  void updateProgress();
  // The failure to the delegate, on the main queue.
  void uploadFailed();

 private:
  const std::string fileName_;
  std::optional<std::string> fvid_;
  std::optional<std::string> uploadError_;
  int64_t receivedSize_ = 0;
  int64_t totalSize_ = 1;
  struct DelegateSlot;
  std::shared_ptr<DelegateSlot> slot_;
};
