/*
 * Opens a container from a file or from shared bytes, checks it as a whole, and then serves its
 * entries by name. Both ways of opening set the source and its length and run parse(), which fills
 * the metadata and the index only after every check has passed; a failure goes back through
 * Close() to the empty state. All later reads go through readAt(), which picks the source and
 * keeps to the length. Reads change no member, so they can run side by side, but not alongside an
 * open or a close.
 */
#include "app/pagebook/data/pdzParser/CPdzParser.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "app/pagebook/data/PageNames.h"
#include "app/pagebook/data/englib/CCrc32.h"
#include "platform/core/SafePath.h"

namespace pdz_parser_detail {

// The container's numbers are little-endian: the bytes 01 02 read as 0x0201, which is 513. Reading
// byte by byte works at any alignment and on any host.
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t le64(const uint8_t* p) { return static_cast<uint64_t>(le32(p)) | (static_cast<uint64_t>(le32(p + 4)) << 32); }

// Whether [offset, offset + length) lies inside the container, after its header.
bool inside(uint64_t offset, uint64_t length, uint64_t total) {
  // The length is compared with what remains after the offset, because offset + length could wrap
  // around in 64 bits. With a total of 100, offset 90 passes with length 10 and fails with 11; an
  // empty range at offset 100 still passes.
  return offset >= CPdzParser::kHeaderSize && offset <= total && length <= total - offset;
}

// The name of a 16-byte field: 1 to 15 bytes, zeros after it, no control
// characters, usable as one path component. Empty when the field is not one.
std::string nameOfField(const uint8_t* field) {
  size_t length = 0;
  while (length < CPdzParser::kNameBytes && field[length] != 0) ++length;
  // A field with no zero in its 16 bytes is refused as well, since a name must leave room for at
  // least one.
  if (length == 0 || length == CPdzParser::kNameBytes) return {};
  for (size_t i = length; i < CPdzParser::kNameBytes; ++i) {
    if (field[i] != 0) return {};
  }
  std::string name(reinterpret_cast<const char*>(field), length);
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7F) return {};
  }
  return SafePath::component(name) ? name : std::string();
}

constexpr size_t kCopyChunk = 1u << 20;

}  // namespace pdz_parser_detail

CPdzParser::CPdzParser() = default;

CPdzParser::~CPdzParser() { Close(); }

void CPdzParser::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  bytes_.reset();
  length_ = 0;
  open_ = false;
  contentType_ = 0;
  metadata_.clear();
  entries_.clear();
}

int CPdzParser::OpenFile(const std::string& path) {
  Close();
  file_ = std::fopen(path.c_str(), "rb");
  struct stat info {};
  if (!file_ || fstat(fileno(file_), &info) != 0 || !S_ISREG(info.st_mode)) {
    Close();
    return 0;
  }
  // Must be set before parse(), as readAt() refuses everything beyond length_.
  length_ = static_cast<uint64_t>(info.st_size);
  if (!parse()) {
    Close();
    return 0;
  }
  return 1;
}

int CPdzParser::OpenBytes(std::shared_ptr<const std::vector<uint8_t>> bytes) {
  Close();
  if (!bytes) return 0;
  // Holding the shared pointer keeps the buffer alive until Close(), so the caller may drop its
  // own.
  bytes_ = std::move(bytes);
  length_ = bytes_->size();
  if (!parse()) {
    Close();
    return 0;
  }
  return 1;
}

bool CPdzParser::readAt(uint64_t offset, void* into, size_t length) const {
  if (offset > length_ || length > length_ - offset) return false;
  if (length == 0) return true;
  if (bytes_) {
    std::memcpy(into, bytes_->data() + offset, length);
    return true;
  }
  if (!file_) return false;
  auto* out = static_cast<uint8_t*>(into);
  size_t done = 0;
  while (done < length) {
    // pread takes its own offset and leaves the stream's position alone, which lets several
    // threads read through one file. It may deliver less than asked, hence the loop; a file that
    // has become shorter since it was opened ends in a failure here.
    const ssize_t n = ::pread(fileno(file_), out + done, length - done, static_cast<off_t>(offset + done));
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

int CPdzParser::parse() {
  using namespace pdz_parser_detail;
  uint8_t header[kHeaderSize];
  if (length_ < kHeaderSize || !readAt(0, header, kHeaderSize)) return 0;
  if (std::memcmp(header, kMagic, 4) != 0 || le16(header + 4) != kVersion || le16(header + 6) != kHeaderSize) {
    return 0;
  }
  const int32_t contentType = static_cast<int32_t>(le32(header + 8));
  const uint32_t count = le32(header + 12);
  const uint64_t metadataOffset = le64(header + 16), metadataLength = le64(header + 24);
  const uint64_t indexOffset = le64(header + 32), indexLength = le64(header + 40);
  // These tests come before any buffer is sized from the header, so they bound the memory used
  // below: 200000 entries of 32 bytes make an index of at most 6,400,000 bytes. The product is
  // taken in 64 bits so that a huge count cannot wrap to a matching length.
  if (le64(header + 48) != length_ || count > kMaxEntries || indexLength != uint64_t{count} * kIndexEntrySize ||
      metadataLength > kMaxMetadataBytes || !inside(metadataOffset, metadataLength, length_) ||
      !inside(indexOffset, indexLength, length_)) {
    return 0;
  }
  const CCrc32 check;
  const uint32_t checkValue =
      bytes_ ? check.Get_CRC_Back(*bytes_, static_cast<int64_t>(length_))
             : check.Get_CRC_Back(file_, static_cast<int64_t>(length_));
  if (checkValue != le32(header + kCheckValueOffset)) return 0;

  std::string metadata(static_cast<size_t>(metadataLength), '\0');
  if (!readAt(metadataOffset, metadata.data(), metadata.size())) return 0;
  std::vector<uint8_t> index(static_cast<size_t>(indexLength));
  if (!readAt(indexOffset, index.data(), index.size())) return 0;
  // The index is built in a local list, so a bad entry halfway through leaves no partial index in
  // the members.
  std::vector<PdzIndexEntry> entries;
  entries.reserve(count);
  std::set<std::string> names;
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* field = index.data() + size_t{i} * kIndexEntrySize;
    PdzIndexEntry entry;
    entry.name = nameOfField(field);
    entry.length = le32(field + 16);
    entry.crc = le32(field + 20);
    entry.offset = le64(field + 24);
    if (entry.name.empty() || !inside(entry.offset, entry.length, length_)) return 0;
    // Names that differ only in case, such as "A.pdg" and "a.pdg", fail the whole container. That
    // is why the caseless pass of find() has at most one entry to choose from.
    if (!names.insert(page_names::lowerAscii(entry.name)).second) return 0;
    entries.push_back(std::move(entry));
  }
  contentType_ = contentType;
  metadata_ = std::move(metadata);
  entries_ = std::move(entries);
  open_ = true;
  return 1;
}

int64_t CPdzParser::get_index_page_num() const {
  std::array<int64_t, 10> counters{};
  // Names that pageInfo() does not recognise add to no counter. With content type 1, the names
  // "cov001.pdg", "000001.pdg" and "notes.txt" give 2.
  for (const PdzIndexEntry& entry : entries_) pageInfo(entry.name, contentType_, counters);
  int64_t sum = 0;
  for (int64_t n : counters) sum += n;
  return sum;
}

int CPdzParser::get_index_page_name(int64_t i, std::string& name, uint32_t& value) const {
  // Out of range, `name` and `value` are left as the caller had them.
  if (i < 0 || i >= static_cast<int64_t>(entries_.size())) return 0;
  name = entries_[static_cast<size_t>(i)].name;
  value = entries_[static_cast<size_t>(i)].length;
  return 1;
}

// The pointer leads into entries_, so it holds only until the container is closed or opened again.
const PdzIndexEntry* CPdzParser::find(const std::string& name) const {
  for (const PdzIndexEntry& entry : entries_) {
    if (entry.name == name) return &entry;
  }
  const std::string wanted = page_names::lowerAscii(name);
  for (const PdzIndexEntry& entry : entries_) {
    if (page_names::lowerAscii(entry.name) == wanted) return &entry;
  }
  return nullptr;
}

int CPdzParser::GetEntryData(const std::string& name, std::vector<uint8_t>& out) const {
  out.clear();
  const PdzIndexEntry* entry = open_ ? find(name) : nullptr;
  // The size is tested before the buffer is made; the limit also keeps the length within zlib's
  // uInt below.
  if (!entry || entry->length > kMaxEntryBytes) return 0;
  out.resize(entry->length);
  if (!readAt(entry->offset, out.data(), out.size()) ||
      crc32(0L, out.data(), static_cast<uInt>(out.size())) != entry->crc) {
    out.clear();
    return 0;
  }
  return 1;
}

int CPdzParser::SaveEntry(const std::string& name, const std::string& path) const {
  const PdzIndexEntry* entry = open_ ? find(name) : nullptr;
  if (!entry) return 0;
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return 0;
  // At most 1 MiB is held at a time, so an entry above kMaxEntryBytes can still be copied out: 2.5
  // MiB goes in steps of 1, 1 and 0.5. An empty entry gets an empty buffer and skips the loop.
  std::vector<uint8_t> chunk(std::min<size_t>(entry->length, pdz_parser_detail::kCopyChunk));
  uLong crc = crc32(0L, Z_NULL, 0);
  bool ok = true;
  for (uint64_t done = 0; ok && done < entry->length;) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(chunk.size(), entry->length - done));
    ok = readAt(entry->offset + done, chunk.data(), n) && std::fwrite(chunk.data(), 1, n, out) == n;
    crc = crc32(crc, chunk.data(), static_cast<uInt>(n));
    done += n;
  }
  // fclose stands first so that the file is closed even after a failed copy, and because buffered
  // bytes may fail to reach the disk only then. The CRC is known only once everything is written,
  // so a mismatch means removing a finished file.
  ok = std::fclose(out) == 0 && ok && crc == entry->crc;
  if (!ok) std::remove(path.c_str());
  return ok ? 1 : 0;
}

// The first character decides before the prefixes do. "12.pdf" is a body page (6) for content type
// 2, but for content type 1 it falls through to the prefixes, matches none and gives 0. The type
// is also the counter's index, so a new code must stay below 10.
int32_t pageInfo(const std::string& name, int32_t contentType, std::array<int64_t, 10>& counters) {
  if (name.empty()) return 0;
  int32_t type = 0;
  const char first = name[0];
  if (first == '!') {
    type = 5;
  } else if (contentType == 2 && first >= '1' && first <= '9') {
    type = 6;
  } else if (contentType == 1 && first == '0') {
    type = 6;
  } else if (name.size() >= 3) {
    static constexpr std::pair<const char*, int32_t> kPrefixes[] = {{"cov", 1}, {"bok", 2}, {"leg", 3},
                                                                     {"fow", 4}, {"att", 8}, {"bac", 9}};
    const std::string head = page_names::lowerAscii(name.substr(0, 3));
    for (const auto& [prefix, code] : kPrefixes) {
      if (head == prefix) type = code;
    }
  }
  if (type != 0) ++counters[static_cast<size_t>(type)];
  return type;
}

int Save(const uint8_t* bytes, size_t length, const std::string& path) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return 0;
  // Zero bytes make an empty file, even with a null pointer; a null pointer with a length fails,
  // and the file just created is removed.
  const bool written = length == 0 || (bytes && std::fwrite(bytes, 1, length, out) == length);
  const bool closed = std::fclose(out) == 0;
  if (!written || !closed) std::remove(path.c_str());
  return written && closed ? 1 : 0;
}
