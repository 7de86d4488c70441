/*
 * Creates the file for one uploaded part and guards its path with a process-wide set of claims. A
 * path is claimed before anything on disk is touched and given back when creation fails or the
 * file is closed. `close` and `discard` both do nothing once the handle is gone, so the destructor
 * may follow either; an object destroyed without `discard` keeps its file.
 */
#include "platform/net/UploadFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <set>

#include "platform/core/NSFileHandle.h"
#include "platform/core/SafePath.h"

namespace upload_file {

// The paths that uploads are being written to, in the whole process.
class PathsInUse {
 public:
  static PathsInUse& shared() {
    static PathsInUse paths;
    return paths;
  }
  bool claim(const std::string& path) {
    std::lock_guard lock(mutex_);
    // Insertion tests and claims in one step, so of two uploads racing for a path just one gets
    // true.
    return paths_.insert(path).second;
  }
  void release(const std::string& path) {
    std::lock_guard lock(mutex_);
    paths_.erase(path);
  }

 private:
  std::mutex mutex_;
  std::set<std::string> paths_;
};

}  // namespace upload_file

std::optional<std::string> UploadFile::nameForPart(std::string_view partFileName) {
  // "photos/a.png" is reduced to "a.png" before the component check.
  const size_t slash = partFileName.rfind('/');
  return SafePath::component(slash == std::string_view::npos ? partFileName : partFileName.substr(slash + 1));
}

std::unique_ptr<UploadFile> UploadFile::create(const std::string& folder, std::string_view partFileName) {
  const std::optional<std::string> name = nameForPart(partFileName);
  if (!name) return nullptr;
  std::string path = folder + "/" + *name;
  auto& inUse = upload_file::PathsInUse::shared();
  if (!inUse.claim(path)) return nullptr;  // another upload is writing it
  auto refuse = [&]() -> std::unique_ptr<UploadFile> {
    inUse.release(path);
    return nullptr;
  };
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0) {
    // A file (or a link, never what it points to) makes room; a folder does not.
    if (S_ISDIR(info.st_mode) || ::unlink(path.c_str()) != 0) return refuse();
  }
  // O_EXCL makes this fail if something took the name after the removal above, rather than open
  // it.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return refuse();
  ::close(fd);
  std::unique_ptr<NSFileHandle> handle = NSFileHandle::fileHandleForWritingAtPath(path);
  if (!handle) {
    ::unlink(path.c_str());
    return refuse();
  }
  return std::unique_ptr<UploadFile>(new UploadFile(*name, std::move(path), std::move(handle)));
}

UploadFile::UploadFile(std::string name, std::string path, std::unique_ptr<NSFileHandle> handle)
    : name_(std::move(name)), path_(std::move(path)), handle_(std::move(handle)) {}

UploadFile::~UploadFile() { close(); }

bool UploadFile::write(std::string_view bytes) {
  if (!handle_ || !handle_->writeData(bytes)) return false;
  written_ += bytes.size();
  return true;
}

void UploadFile::close() {
  if (!handle_) return;
  handle_.reset();
  // Comes after the handle is gone, so a new upload cannot claim the path while this one still has
  // it open.
  upload_file::PathsInUse::shared().release(path_);
}

void UploadFile::discard() {
  // Removed while the claim is still held; afterwards the path could already belong to another
  // upload's file.
  if (!handle_) return;
  ::unlink(path_.c_str());
  close();
}
