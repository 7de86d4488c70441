#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the previewer makes of a file: its kind by extension (ignoring case) and, for
// other names, by its first bytes (a PDF, a picture); and the facts it shows when it
// cannot show the content.
struct PreviewFile {
  enum class Kind { Pdf, Picture, Text, Office, Other };

  std::string path;
  std::string name;       // the last path component
  std::string extension;  // lower case, without the dot
  Kind kind = Kind::Other;
  std::optional<uint64_t> size;  // nothing when the file is not there

  static PreviewFile inspect(const std::string& path);

  // "Word 文档", "PDF 文档", "DOCX 文件" and the like.
  std::string kindDescription() const;
  // "512 字节", "12.3 KB", "4.0 MB".
  static std::string sizeText(uint64_t bytes);
};
