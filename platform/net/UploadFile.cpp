#include "platform/net/UploadFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/NSFileHandle.h"
#include "platform/core/SafePath.h"

std::optional<std::string> UploadFile::nameForPart(std::string_view partFileName) {
  const size_t slash = partFileName.rfind('/');
  return SafePath::component(slash == std::string_view::npos ? partFileName : partFileName.substr(slash + 1));
}

std::unique_ptr<UploadFile> UploadFile::create(const std::string& folder, std::string_view partFileName) {
  const std::optional<std::string> name = nameForPart(partFileName);
  if (!name) return nullptr;
  std::string path = folder + "/" + *name;
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0) {
    // A file (or a link, never what it points to) makes room; a folder does not.
    if (S_ISDIR(info.st_mode) || ::unlink(path.c_str()) != 0) return nullptr;
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  ::close(fd);
  std::unique_ptr<NSFileHandle> handle = NSFileHandle::fileHandleForWritingAtPath(path);
  if (!handle) {
    ::unlink(path.c_str());
    return nullptr;
  }
  return std::unique_ptr<UploadFile>(new UploadFile(*name, std::move(path), std::move(handle)));
}

UploadFile::UploadFile(std::string name, std::string path, std::unique_ptr<NSFileHandle> handle)
    : name_(std::move(name)), path_(std::move(path)), handle_(std::move(handle)) {}

UploadFile::~UploadFile() = default;

bool UploadFile::write(std::string_view bytes) {
  if (!handle_ || !handle_->writeData(bytes)) return false;
  written_ += bytes.size();
  return true;
}

void UploadFile::close() { handle_.reset(); }

void UploadFile::discard() {
  handle_.reset();
  ::unlink(path_.c_str());
}
