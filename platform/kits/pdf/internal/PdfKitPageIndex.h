#pragma once

// Private to platform/kits/pdf: a large PDF read one page at a time.
//
// poppler, opening a file, reads its whole cross-reference table, and reaching page n
// makes the records of pages 1 to n; a long document's last page costs as much as
// every page before it. The index reads the file's cross-reference sections where an
// object's entry lies (each entry has a fixed length), walks the page tree down to
// the page asked, and writes a small PDF of that page alone: the page with what it
// inherits from the tree, and every object it needs, renumbered. poppler opens that
// one. Other pages, the page tree and the catalogue stay out (references to them
// read as null).
//
// The index serves files with plain cross-reference tables, cross-reference streams
// (FlateDecode, with or without PNG predictors) or both (a table pointing to a
// stream), also updated ones, and objects inside object streams, which it writes out
// as plain objects. It declines encrypted files and anything it does not read (other
// filters, broken streams, loops of sections, counts that do not match, offsets that
// do not lead to their objects), and poppler reads the whole file, which also
// repairs damaged ones.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kits/pdf/internal/PdfKitSyntax.h"

namespace pdf_kit_index {

// Bytes read at an offset: a file, read when asked, or bytes in memory.
class Source {
 public:
  virtual ~Source() = default;
  virtual int64_t size() const = 0;
  // Up to `length` bytes from `offset` (fewer at the end); false when reading fails.
  virtual bool read(int64_t offset, size_t length, std::string& out) const = 0;

  static std::unique_ptr<Source> ofFile(const std::string& path);
  static std::unique_ptr<Source> ofBytes(std::shared_ptr<const std::vector<uint8_t>> bytes);
};

class PageIndex {
 public:
  // Nothing when the index cannot serve the file (see above); `why` says why.
  static std::unique_ptr<PageIndex> open(std::unique_ptr<Source> source, std::string* why = nullptr);

  int pageCount() const { return pages_; }
  // A PDF of the page (from 1) alone; nothing when the page cannot be found or read.
  std::optional<std::string> pageFile(int page, std::string* why = nullptr) const;
  // A PDF of the pages first to last (from 1) alone, in their order, the objects they
  // share (fonts, pictures) written once; nothing when a page cannot be found or read.
  std::optional<std::string> pagesFile(int first, int last, std::string* why = nullptr) const;

 private:
  struct Subsection {
    int64_t first = 0, count = 0, offset = 0;  // objects first .. first + count - 1; entries from offset
  };
  // A cross-reference stream's rows, decoded: fields of `widths` bytes (type, then two
  // more), the rows of `ranges` one after another (a range's offset is its first row).
  struct Rows {
    std::shared_ptr<const std::string> bytes;
    int widths[3] = {0, 0, 0};
    size_t width = 0;
    std::vector<Subsection> ranges;
  };
  // One update of the file: its table's subsections, its stream's rows, or both.
  struct Section {
    std::vector<Subsection> table;
    std::shared_ptr<const Rows> rows;
  };
  // Where the cross-references say an object is.
  struct Location {
    enum class Kind { None, Free, Unreadable, At, InStream } kind = Kind::None;
    int64_t at = 0, index = 0;  // the offset; or the object stream's number and the place in it
  };
  struct Object {
    std::string text;  // the value
    std::string data;  // its stream's, when it has one
    bool stream = false;
    std::optional<std::vector<pdf_kit_syntax::Entry>> entries;  // a dictionary's, read into text
  };
  // An object stream's data and where each of its objects begins in it.
  struct Contents {
    std::shared_ptr<const std::string> data;
    std::vector<std::pair<int64_t, size_t>> objects;  // number, offset in data
  };

  static constexpr size_t kChunk = 4096;               // read at a time
  static constexpr size_t kMaxObjectBytes = 64u << 20;  // an object's, and a stream's decoded

  explicit PageIndex(std::unique_ptr<Source> source) : source_(std::move(source)) {}
  bool readSections(int64_t offset, std::string* why);
  // A cross-reference table at the offset and its trailer (into `trailer`, which owns its text).
  bool readTable(int64_t offset, Section& section, std::shared_ptr<const Object>& trailer, std::string* why);
  // A cross-reference stream at the offset: its rows, and the stream as the trailer.
  std::shared_ptr<const Rows> readRows(int64_t offset, std::shared_ptr<const Object>& trailer, std::string* why) const;
  Location locationOf(int64_t number) const;
  static Location inTable(const Source& source, const std::vector<Subsection>& table, int64_t number);
  static Location inRows(const Rows& rows, int64_t number);
  // Whether the cross-references list the object in use, or in an entry that cannot
  // be read (not as free, nor not at all).
  bool listed(int64_t number) const;
  // The object, read once and kept while the cache holds it; nothing when it is not
  // where the cross-references say.
  std::shared_ptr<const Object> fetch(int64_t number) const;
  // The object "number g obj" at the offset (any number for -1), with its stream.
  std::shared_ptr<Object> readAt(int64_t offset, int64_t number) const;
  // The value read from `chunk` as an object of its own: its text, and its entries
  // moved from the chunk to the text.
  static std::shared_ptr<Object> objectOf(std::string_view chunk, const pdf_kit_syntax::Value& value,
                                          std::vector<pdf_kit_syntax::Entry>& entries);
  // The object the object stream `container` holds at `index`.
  std::shared_ptr<Object> readInStream(int64_t container, int64_t index, int64_t number) const;
  std::shared_ptr<const Contents> contentsOf(int64_t container) const;
  // The object number of the page (from 1), found down the page tree; what it takes
  // from the nodes above it goes to `inherited`.
  std::optional<int64_t> locate(int page, std::map<std::string_view, std::string>& inherited, std::string* why) const;
  // Whether the object is a page (a leaf of the page tree).
  static bool isPage(const Object& object);
  // An integer given directly (`value`, when `reference` is 0) or as the object `reference`.
  std::optional<int64_t> integerOf(int64_t value, int64_t reference) const;

  std::unique_ptr<Source> source_;
  std::vector<Section> sections_;  // newest first
  int64_t size_ = 0;                              // the trailer's /Size
  int64_t root_ = 0, pagesRoot_ = 0;
  int pages_ = 0;
  mutable std::map<int64_t, std::shared_ptr<const Object>> objects_;
  mutable std::map<int64_t, std::shared_ptr<const Contents>> contents_;  // object streams read
  // Objects and object streams being read: a stream's length that leads back to one
  // of them is not read (it would be read again and again).
  mutable std::set<int64_t> fetching_, opening_;
};

}  // namespace pdf_kit_index
