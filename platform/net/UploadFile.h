#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class NSFileHandle;

// The file one uploaded part is received into, in a given folder, under the
// last path component of the part's file name. That name must be usable as one
// component (SafePath::component), or there is no file. An existing file of the
// name is replaced; a folder of the name never is, nor a file another upload of
// this process is still writing (two browsers sending one name at once). Bytes are
// written through an NSFileHandle as they arrive.
class UploadFile {
 public:
  // The name a part's "filename" gives its file, or nothing.
  static std::optional<std::string> nameForPart(std::string_view partFileName);
  // An empty file ready for writing; nothing when the name is refused, a folder
  // holds the name, another upload is writing it, or the file cannot be made.
  static std::unique_ptr<UploadFile> create(const std::string& folder, std::string_view partFileName);

  ~UploadFile();
  UploadFile(const UploadFile&) = delete;
  UploadFile& operator=(const UploadFile&) = delete;

  bool write(std::string_view bytes);
  // Closes the file and keeps it.
  void close();
  // Closes the file and removes what was written (a broken upload); nothing once closed.
  void discard();

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  uint64_t bytesWritten() const { return written_; }

 private:
  UploadFile(std::string name, std::string path, std::unique_ptr<NSFileHandle> handle);

  std::string name_;
  std::string path_;
  std::unique_ptr<NSFileHandle> handle_;
  uint64_t written_ = 0;
};
