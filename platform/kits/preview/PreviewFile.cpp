/*
 * Works out what a file is and how to describe it in words. The lower-case extension is looked up
 * in a fixed table first; if it is not there and the file exists, the first bytes decide between a
 * picture, a PDF and something else. The description uses the same table, then the kind found from
 * the bytes, then the extension itself.
 */
#include "platform/kits/preview/PreviewFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

#include "platform/core/NSFileManager.h"
#include "platform/core/Strings.h"
#include "platform/media/ImageFormat.h"

namespace preview_file {

struct KnownExtension {
  const char* extension;
  PreviewFile::Kind kind;
  const char* description;
};

// Extensions are compared exactly, so entries must be lower case, as inspect makes them. Kind
// decides how the file is shown, description is the text for the user.
constexpr KnownExtension kKnown[] = {
    {"pdf", PreviewFile::Kind::Pdf, "PDF 文档"},
    {"doc", PreviewFile::Kind::Office, "Word 文档"},
    {"docx", PreviewFile::Kind::Office, "Word 文档"},
    {"ppt", PreviewFile::Kind::Office, "PowerPoint 演示文稿"},
    {"pptx", PreviewFile::Kind::Office, "PowerPoint 演示文稿"},
    {"xls", PreviewFile::Kind::Office, "Excel 表格"},
    {"xlsx", PreviewFile::Kind::Office, "Excel 表格"},
    {"txt", PreviewFile::Kind::Text, "文本文档"},
    {"text", PreviewFile::Kind::Text, "文本文档"},
    {"log", PreviewFile::Kind::Text, "文本文档"},
    {"csv", PreviewFile::Kind::Text, "文本文档"},
    {"png", PreviewFile::Kind::Picture, "图片"},
    {"jpg", PreviewFile::Kind::Picture, "图片"},
    {"jpeg", PreviewFile::Kind::Picture, "图片"},
    {"gif", PreviewFile::Kind::Picture, "图片"},
    {"bmp", PreviewFile::Kind::Picture, "图片"},
    {"tif", PreviewFile::Kind::Picture, "图片"},
    {"tiff", PreviewFile::Kind::Picture, "图片"},
};

const KnownExtension* known(const std::string& extension) {
  for (const auto& entry : kKnown) {
    if (extension == entry.extension) return &entry;
  }
  return nullptr;
}

// The kind of a file whose name says nothing, from its first bytes.
PreviewFile::Kind sniff(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<uint8_t> head(1024);
  file.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  // A short or unreadable file leaves fewer bytes than asked for; cutting the buffer keeps the
  // padding zeros out of the tests.
  head.resize(static_cast<size_t>(std::max<std::streamsize>(0, file.gcount())));
  if (ImageFormat::sniff(head)) return PreviewFile::Kind::Picture;
  const std::string_view text(reinterpret_cast<const char*>(head.data()), head.size());
  // The marker may stand anywhere in these 1024 bytes, so a PDF with some bytes ahead of its
  // header is still recognised.
  if (text.find("%PDF-") != std::string_view::npos) return PreviewFile::Kind::Pdf;
  return PreviewFile::Kind::Other;
}

}  // namespace preview_file

PreviewFile PreviewFile::inspect(const std::string& path) {
  PreviewFile file;
  file.path = path;
  const size_t slash = path.find_last_of('/');
  file.name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = file.name.find_last_of('.');
  // A dot in first place starts a hidden file's name, not an extension: ".profile" has none, while
  // "a.tar.GZ" gives "gz".
  if (dot != std::string::npos && dot > 0) file.extension = Strings::asciiLowercase(file.name.substr(dot + 1));
  auto attributes = NSFileManager::defaultManager().attributesOfItemAtPath(path);
  // For a folder or a missing file size stays empty, which also keeps sniff from being tried
  // below.
  if (attributes && attributes->type == NSFileManager::ItemType::kRegular) file.size = attributes->size;
  if (const auto* entry = preview_file::known(file.extension)) {
    file.kind = entry->kind;
  } else if (file.size) {
    file.kind = preview_file::sniff(path);
  }
  return file;
}

std::string PreviewFile::kindDescription() const {
  if (const auto* entry = preview_file::known(extension)) return entry->description;
  // Reached by files whose extension is unknown but whose bytes told the kind.
  if (kind == Kind::Pdf) return "PDF 文档";
  if (kind == Kind::Picture) return "图片";
  if (extension.empty()) return "文件";
  std::string upper = extension;
  // The unsigned char parameter matters: toupper is undefined for negative values other than EOF.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  return upper + " 文件";
}

std::string PreviewFile::sizeText(uint64_t bytes) {
  if (bytes < 1024) return std::to_string(bytes) + " 字节";
  const char* units[] = {"KB", "MB", "GB", "TB"};
  double value = double(bytes) / 1024;
  size_t unit = 0;
  // Stops at TB however large the value. 1536 bytes give "1.5 KB"; 4194304 give 4096 KB, then "4.0
  // MB".
  while (value >= 1024 && unit + 1 < std::size(units)) {
    value /= 1024;
    ++unit;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %s", value, units[unit]);
  return text;
}
