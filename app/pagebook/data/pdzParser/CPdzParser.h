#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// One file held by a container.
struct PdzIndexEntry {
  std::string name;
  uint64_t offset = 0;
  uint32_t length = 0;
  uint32_t crc = 0;  // CRC-32 (zlib's) of the entry's bytes
};

// The reader of a PDZ or PDZX container file (docs/pdz-container.md): a 64-byte
// header (magic, version, content type, where the metadata text and the index lie,
// the container's length and its check value), the metadata text (XML), the index
// of 32-byte entries (a 16-byte name, length, CRC-32, offset) and the entries.
// Opening checks the whole structure: every range inside the file, the check value,
// the index names (each a usable path component, no two alike ignoring case), so
// nothing an entry says can reach outside the container or its book. Entries are
// read on demand; reads may come from several threads.
class CPdzParser {
 public:
  static constexpr char kMagic[5] = "PDZC";
  static constexpr uint16_t kVersion = 1;
  static constexpr size_t kHeaderSize = 64;
  static constexpr size_t kNameBytes = 16;  // a name has 1 to 15 bytes, zero-padded
  static constexpr size_t kIndexEntrySize = 32;
  static constexpr size_t kCheckValueOffset = 60;
  static constexpr uint32_t kMaxEntries = 200000;
  static constexpr uint64_t kMaxMetadataBytes = 1u << 20;
  // Entries read into memory are at most this large (an EPUB is copied out in parts).
  static constexpr uint64_t kMaxEntryBytes = 256u << 20;

  // Content types.
  static constexpr int32_t kContentPageImages = 1;  // page files with standard names
  static constexpr int32_t kContentRuleNamed = 2;   // rule-named PDF page files with their rule file
  static constexpr int32_t kContentEpub = 6;        // a PDZX: an embedded EPUB
  // The name of a PDZX container's EPUB entry.
  static constexpr const char* kEpubEntry = "book.epub";

  CPdzParser();
  ~CPdzParser();
  CPdzParser(const CPdzParser&) = delete;
  CPdzParser& operator=(const CPdzParser&) = delete;

  // 1 when the container opens and checks out; 0 otherwise (nothing is kept).
  int OpenFile(const std::string& path);
  int OpenBytes(std::shared_ptr<const std::vector<uint8_t>> bytes);
  void Close();
  bool isOpen() const { return open_; }

  int32_t get_content_type() const { return contentType_; }
  const std::string& get_metadata() const { return metadata_; }
  const std::vector<PdzIndexEntry>& entries() const { return entries_; }
  // The number of index names that count as pages for the container's content type.
  int64_t get_index_page_num() const;
  // The i-th index entry (from 0): its name and its 32-bit value (the length).
  int get_index_page_name(int64_t i, std::string& name, uint32_t& value) const;
  // The entry of that name, compared exactly and then without regard to case.
  const PdzIndexEntry* find(const std::string& name) const;
  // The entry's bytes, checked against its CRC-32; 1 or 0.
  int GetEntryData(const std::string& name, std::vector<uint8_t>& out) const;
  // Copies the entry into a new file at `path`; a copy that fails is removed. 1 or 0.
  int SaveEntry(const std::string& name, const std::string& path) const;

 private:
  int parse();
  bool readAt(uint64_t offset, void* into, size_t length) const;

  std::FILE* file_ = nullptr;
  std::shared_ptr<const std::vector<uint8_t>> bytes_;
  uint64_t length_ = 0;
  bool open_ = false;
  int32_t contentType_ = 0;
  std::string metadata_;
  std::vector<PdzIndexEntry> entries_;
};

// Counts one index name into the ten per-type counters: "!" the contents (5);
// "cov", "bok", "leg", "fow", "att", "bac" in any case types 1, 2, 3, 4, 8, 9; a
// digit 1-9 (content type 2) or "0" (content type 1) the body (6). Answers the type
// counted, 0 for none.
int32_t pageInfo(const std::string& name, int32_t contentType, std::array<int64_t, 10>& counters);
// Writes the bytes to a new file at `path`; 1 or 0.
int Save(const uint8_t* bytes, size_t length, const std::string& path);
