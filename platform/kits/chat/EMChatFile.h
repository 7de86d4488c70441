#pragma once

#include <cstdint>
#include <mutex>
#include <string>

// What the file objects of messages share (pictures, recordings, videos): the
// file on this device, its address on the file share, a display name and its
// length. The kit fills in the address after an upload and the local file
// after a download; readers on any thread see whole values.
class EMChatFile {
 public:
  EMChatFile(std::string localPath, std::string displayName)
      : localPath_(std::move(localPath)), displayName_(std::move(displayName)) {}
  virtual ~EMChatFile() = default;
  EMChatFile(const EMChatFile&) = delete;
  EMChatFile& operator=(const EMChatFile&) = delete;

  std::string localPath() const;
  void setLocalPath(std::string path);
  std::string remotePath() const;
  void setRemotePath(std::string path);
  std::string displayName() const;
  void setDisplayName(std::string name);
  int64_t fileLength() const;
  void setFileLength(int64_t length);

 protected:
  mutable std::mutex mutex_;

 private:
  std::string localPath_;
  std::string remotePath_;
  std::string displayName_;
  int64_t fileLength_ = 0;
};
