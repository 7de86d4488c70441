#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The parts of a multipart/form-data body, in the order they were added. The
// transport writes the boundary and each part's headers: a content
// disposition with the field name (and the file name for files) and a
// content type.
class MultipartForm {
 public:
  struct Part {
    std::string name;
    std::string fileName;     // empty for a text field
    std::string contentType;  // sent as given, whatever it says
    std::vector<uint8_t> data;
    std::string filePath;  // when set, the bytes are read from this file instead
    bool isFile() const { return !fileName.empty() || !filePath.empty(); }
  };

  static constexpr const char* kTextContentType = "text/plain; charset=UTF-8";

  void addField(std::string name, std::string value);
  void addFile(std::string name, std::string fileName, std::string contentType,
               std::vector<uint8_t> data);
  // Streams the file at `path` when the request is sent.
  void addFileAtPath(std::string name, std::string fileName, std::string contentType,
                     std::string path);

  const std::vector<Part>& parts() const { return parts_; }
  bool empty() const { return parts_.empty(); }

 private:
  std::vector<Part> parts_;
};
