#include "platform/kits/chat/EMChatFile.h"

std::string EMChatFile::localPath() const {
  std::lock_guard lock(mutex_);
  return localPath_;
}

void EMChatFile::setLocalPath(std::string path) {
  std::lock_guard lock(mutex_);
  localPath_ = std::move(path);
}

std::string EMChatFile::remotePath() const {
  std::lock_guard lock(mutex_);
  return remotePath_;
}

void EMChatFile::setRemotePath(std::string path) {
  std::lock_guard lock(mutex_);
  remotePath_ = std::move(path);
}

std::string EMChatFile::displayName() const {
  std::lock_guard lock(mutex_);
  return displayName_;
}

void EMChatFile::setDisplayName(std::string name) {
  std::lock_guard lock(mutex_);
  displayName_ = std::move(name);
}

int64_t EMChatFile::fileLength() const {
  std::lock_guard lock(mutex_);
  return fileLength_;
}

void EMChatFile::setFileLength(int64_t length) {
  std::lock_guard lock(mutex_);
  fileLength_ = length;
}
