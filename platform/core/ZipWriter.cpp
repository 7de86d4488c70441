/*
 * Writes a new ZIP archive through minizip, each entry from bytes already in memory. The public
 * add calls choose the Unix type, the permissions and whether to deflate, and addEntry does the
 * writing. A failure while writing an entry is kept in failed_, so close also reports entries that
 * went wrong earlier.
 */
#include "platform/core/ZipWriter.h"

#include <sys/stat.h>

#include <algorithm>
#include <zip.h>
#include <zlib.h>

namespace zip_writer_detail {

// Version made by: Unix (3) in the high byte, format 2.0.
constexpr uLong kVersionMadeBy = (3u << 8) | 20u;

}  // namespace zip_writer_detail

ZipWriter::ZipWriter(const std::string& path) : file_(zipOpen64(path.c_str(), APPEND_STATUS_CREATE)) {}

// The result is lost here; a caller who needs it calls close first.
ZipWriter::~ZipWriter() { close(); }

bool ZipWriter::addFile(std::string_view name, const std::vector<uint8_t>& bytes, uint32_t mode) {
  // The mask drops type bits in `mode`: 0100644 becomes 0644 before S_IFREG is added.
  return addEntry(name, bytes.data(), bytes.size(), S_IFREG | (mode & 07777), true);
}

bool ZipWriter::addFile(std::string_view name, std::string_view bytes, uint32_t mode) {
  return addEntry(name, bytes.data(), bytes.size(), S_IFREG | (mode & 07777), true);
}

bool ZipWriter::addDirectory(std::string_view name) {
  std::string folder(name);
  if (folder.empty() || folder.back() != '/') folder += '/';
  return addEntry(folder, nullptr, 0, S_IFDIR | 0755, false);
}

// The entry's data is the target path itself, stored uncompressed.
bool ZipWriter::addSymbolicLink(std::string_view name, std::string_view target) {
  return addEntry(name, target.data(), target.size(), S_IFLNK | 0777, false);
}

bool ZipWriter::addEntry(std::string_view name, const void* data, size_t size, uint32_t unixMode, bool compress) {
  if (file_ == nullptr) return false;
  zip_fileinfo info{};
  info.tmz_date.tm_year = 1980;  // the earliest date the format holds
  info.tmz_date.tm_mday = 1;
  // Readers find the Unix mode in the upper half: 0100644 (0x81A4) becomes 0x81A40000.
  info.external_fa = static_cast<uLong>(unixMode) << 16;
  const std::string entryName(name);
  const int method = compress ? Z_DEFLATED : 0;
  const int level = compress ? Z_BEST_COMPRESSION : 0;
  // 0xffffffff itself marks a ZIP64 size, so it already needs the larger format.
  const bool zip64 = size >= 0xffffffffu;
  bool ok = zipOpenNewFileInZip4_64(file_, entryName.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method, level,
                                    0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                    zip_writer_detail::kVersionMadeBy, 0, zip64 ? 1 : 0) == ZIP_OK;
  const auto* bytes = static_cast<const char*>(data);
  size_t left = size;
  while (ok && left > 0) {
    // minizip takes an unsigned length, so 2.5 GiB goes out as 1, 1 and 0.5 GiB.
    const unsigned piece = static_cast<unsigned>(std::min<size_t>(left, 1u << 30));
    ok = zipWriteInFileInZip(file_, bytes, piece) == ZIP_OK;
    bytes += piece;
    left -= piece;
  }
  // The close comes before `ok` in the condition so that it runs even after a failed write.
  ok = zipCloseFileInZip(file_) == ZIP_OK && ok;
  if (!ok) failed_ = true;
  return ok;
}

bool ZipWriter::close() {
  // A repeated call, such as the destructor's, does not close twice.
  if (file_ == nullptr) return !failed_;
  const bool closed = zipClose(file_, nullptr) == ZIP_OK;
  file_ = nullptr;
  failed_ = failed_ || !closed;
  return !failed_;
}
