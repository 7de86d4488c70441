// The page index's cross-references: tables, streams and the two together, newest
// section first down the /Prev chain.

#include <set>

#include "platform/kits/pdf/internal/PdfKitFilters.h"
#include "platform/kits/pdf/internal/PdfKitPageIndex.h"
#include "platform/kits/pdf/internal/PdfKitSyntax.h"

namespace pdf_kit_index {

using namespace pdf_kit_syntax;

namespace {

// Longest /Prev chain that is followed; one more section is refused with the same message as a
// loop.
constexpr int kMaxSections = 64;
constexpr size_t kEntryLength = 20;  // "oooooooooo ggggg n\r\n"
// Bounds object numbers and row counts before they are multiplied. A stream row has at most 3 × 8
// = 24 bytes, so the size check in readRows stays at or below 240,000,000.
constexpr int64_t kMaxEntries = 10000000;

// Fills `why` when the caller gave one. The false it returns lets a caller fail in one statement.
bool failed(std::string* why, const std::string& text) {
  if (why) *why = text;
  return false;
}

// An integer entry of a dictionary, when it is one.
std::optional<int64_t> integerEntry(const std::vector<Entry>& entries, std::string_view key) {
  const Value* value = find(entries, key);
  if (!value || value->kind != ValueKind::Integer) return std::nullopt;
  return value->number;
}

}  // namespace

// Walks from the section at `offset` to older ones and appends each to sections_. That order is
// what locationOf relies on: the first section that knows an object wins. When it fails, the
// sections read so far stay in sections_.
bool PageIndex::readSections(int64_t offset, std::string* why) {
  std::set<int64_t> seen;
  bool newest = true;
  while (offset >= 0) {
    // An offset seen before means the chain runs in a circle: with sections at 9000, 4000 and then
    // 9000 again, the third insert fails.
    if (sections_.size() >= kMaxSections || !seen.insert(offset).second) return failed(why, "cross-references loop");
    std::string chunk;
    // The first three tokens are enough to tell the two forms apart: the word xref, or a header
    // such as "12 0 obj".
    if (!source_->read(offset, 64, chunk)) return failed(why, "cross-references cannot be read");
    Lexer lexer(chunk);
    const Token token = lexer.next();
    const Token generation = lexer.next(), obj = lexer.next();
    const bool object = token.kind == TokenKind::Integer && generation.kind == TokenKind::Integer &&
                        obj.kind == TokenKind::Keyword && lexer.text(obj) == "obj";
    Section section;
    std::shared_ptr<const Object> trailer;
    if (token.kind == TokenKind::Keyword && lexer.text(token) == "xref") {
      if (!readTable(offset, section, trailer, why)) return false;
      // A table that points to a stream too: its rows come after the table's entries.
      if (const auto stream = integerEntry(*trailer->entries, "XRefStm")) {
        // The stream's own dictionary is dropped here. /Prev, /Size and /Root of such a section
        // come from the table's trailer.
        std::shared_ptr<const Object> ignored;
        section.rows = readRows(*stream, ignored, why);
        if (!section.rows) return false;
      } else if (find(*trailer->entries, "XRefStm")) {
        return failed(why, "a broken cross-reference stream");
      }
    } else if (object) {
      section.rows = readRows(offset, trailer, why);
      if (!section.rows) return false;
    } else {
      return failed(why, "no cross-reference table");
    }
    const std::vector<Entry>& entries = *trailer->entries;
    // Tested for each section, so an /Encrypt that stands only in an older trailer refuses the
    // document too.
    if (find(entries, "Encrypt")) return failed(why, "encrypted");
    // Size and root come from the first section visited; older trailers describe earlier states of
    // the file and must not overwrite them.
    if (newest) {
      const auto size = integerEntry(entries, "Size");
      const Value* root = find(entries, "Root");
      if (!size || !root || root->kind != ValueKind::Reference) return failed(why, "a trailer without /Size or /Root");
      size_ = *size;
      root_ = root->number;
      newest = false;
    }
    sections_.push_back(std::move(section));
    const Value* prev = find(entries, "Prev");
    // A /Prev that is missing or no integer gives -1, which ends the loop as the normal end of the
    // chain.
    offset = prev && prev->kind == ValueKind::Integer ? prev->number : -1;
  }
  return true;
}

// Notes where each subsection's entries lie and jumps over them; inTable reads single entries
// later, when an object is asked for. On true, `trailer` is set and has entries, which
// readSections dereferences without a test.
bool PageIndex::readTable(int64_t offset, Section& section, std::shared_ptr<const Object>& trailer,
                          std::string* why) {
  std::string chunk;
  if (!source_->read(offset, kChunk, chunk)) return failed(why, "cross-references cannot be read");
  Lexer lexer(chunk);
  lexer.next();  // xref
  int64_t base = offset;  // chunk's offset in the file
  while (true) {
    const Token token = lexer.next();
    if (token.kind == TokenKind::Keyword && lexer.text(token) == "trailer") break;
    const Token count = lexer.next();
    if (token.kind != TokenKind::Integer || count.kind != TokenKind::Integer || token.integer < 0 ||
        count.integer < 0 || token.integer + count.integer > kMaxEntries) {
      return failed(why, "a broken cross-reference table");
    }
    // The lexer stops right after the count, so the line end is skipped to reach the first digit
    // of the first entry. Every entry offset is calculated from this point.
    size_t at = lexer.position();
    while (at < chunk.size() && isWhite(chunk[at])) ++at;
    const int64_t entries = base + static_cast<int64_t>(at);
    section.table.push_back({token.integer, count.integer, entries});
    // Entries have a fixed length, so 3 entries that begin at 1000 put the next header or the
    // trailer at 1060. The chunk is read anew there, which keeps `base` equal to the chunk's
    // offset in the file.
    base = entries + count.integer * static_cast<int64_t>(kEntryLength);
    if (!source_->read(base, kChunk, chunk)) return failed(why, "cross-references cannot be read");
    lexer = Lexer(chunk);
  }
  // The trailer: read again from its own offset.
  const int64_t trailerAt = base + static_cast<int64_t>(lexer.position());
  // A dictionary cut off by the end of the chunk does not parse, so the read grows fourfold until
  // it does. A chunk shorter than asked means there is nothing more to read, and kMaxObjectBytes
  // ends the growth otherwise.
  for (size_t length = kChunk;; length *= 4) {
    if (!source_->read(trailerAt, length, chunk)) return failed(why, "no trailer");
    lexer = Lexer(chunk);
    const auto value = readValue(lexer);
    if (value && value->kind == ValueKind::Dict) {
      auto object = std::make_shared<Object>();
      // The trailer outlives the chunk, so its text is copied and its range moved to start at 0.
      // The entries are then read from the copy, because they refer to the text they were read
      // from.
      object->text = std::string(textOf(chunk, *value));
      Value whole = *value;
      whole.begin = 0;
      whole.end = object->text.size();
      object->entries = dictEntries(object->text, whole);
      if (!object->entries) return failed(why, "a broken trailer");
      trailer = std::move(object);
      return true;
    }
    if (chunk.size() < length || length >= kMaxObjectBytes) return failed(why, "a broken trailer");
  }
}

// Checks everything about the stream once, so that inRows can compute positions without bounds
// checks. `trailer` is assigned only on success; on failure the result is nullptr and `why` is
// filled.
std::shared_ptr<const PageIndex::Rows> PageIndex::readRows(int64_t offset, std::shared_ptr<const Object>& trailer,
                                                           std::string* why) const {
  const auto broken = [&](const char* text) {
    failed(why, text);
    return nullptr;
  };
  const auto object = readAt(offset, -1);
  if (!object || !object->stream || !object->entries) return broken("a broken cross-reference stream");
  const std::vector<Entry>& entries = *object->entries;
  const Value* type = find(entries, "Type");
  if (!type || type->kind != ValueKind::Name || type->name != "XRef") return broken("no cross-reference stream");
  if (find(entries, "Encrypt")) return broken("encrypted");
  auto rows = std::make_shared<Rows>();
  // The widths: three integers of 0 to 8 bytes, the last two at least.
  const Value* widths = find(entries, "W");
  const auto size = integerEntry(entries, "Size");
  if (!widths || widths->kind != ValueKind::Array || !size || *size < 0 || *size > kMaxEntries) {
    return broken("a cross-reference stream without /W or /Size");
  }
  Lexer lexer(object->text, widths->begin + 1);
  // Widths [1 2 1] give rows of 4 bytes. A single field may be 0 bytes wide, but not all three,
  // since a row must have a length.
  for (int& width : rows->widths) {
    const auto value = readValue(lexer);
    if (!value || value->kind != ValueKind::Integer || value->number < 0 || value->number > 8) {
      return broken("a cross-reference stream with broken widths");
    }
    width = static_cast<int>(value->number);
    rows->width += static_cast<size_t>(width);
  }
  if (lexer.next().kind != TokenKind::ArrayClose || rows->width == 0) {
    return broken("a cross-reference stream with broken widths");
  }
  // The ranges: pairs of first object and count, [0 /Size] when none are given.
  int64_t total = 0;
  if (const Value* index = find(entries, "Index")) {
    if (index->kind != ValueKind::Array) return broken("a cross-reference stream with a broken index");
    Lexer numbers(object->text, index->begin + 1);
    while (true) {
      const Token first = numbers.next();
      if (first.kind == TokenKind::ArrayClose) break;
      const Token count = numbers.next();
      if (first.kind != TokenKind::Integer || count.kind != TokenKind::Integer || first.integer < 0 ||
          count.integer < 0 || first.integer + count.integer > kMaxEntries || total + count.integer > kMaxEntries) {
        return broken("a cross-reference stream with a broken index");
      }
      // The third member is the number of rows before this range, not a byte offset: /Index [0 1
      // 20 3] gives {0, 1, 0} and {20, 3, 1}, with 4 rows in total.
      rows->ranges.push_back({first.integer, count.integer, total});
      total += count.integer;
    }
  } else {
    rows->ranges.push_back({0, *size, 0});
    total = *size;
  }
  auto bytes = pdf_kit_filters::decodedShared(object->text, entries, object->data, kMaxObjectBytes, why);
  if (!bytes) return nullptr;
  // This is the check inRows depends on: 4 rows of 4 bytes need at least 16 bytes. Longer data is
  // accepted and the rest ignored.
  if (bytes->size() < static_cast<size_t>(total) * rows->width) {
    return broken("a cross-reference stream shorter than its index says");
  }
  rows->bytes = std::move(bytes);
  trailer = object;
  return rows;
}

// Reads one entry from the source for each lookup. The kind stays None when no subsection covers
// the number; the first subsection that does cover it decides, even if its entry is broken.
PageIndex::Location PageIndex::inTable(const Source& source, const std::vector<Subsection>& table, int64_t number) {
  Location location;
  for (const Subsection& sub : table) {
    if (number < sub.first || number >= sub.first + sub.count) continue;
    std::string entry;
    // Set before the checks, so each early return below for a malformed entry reports Unreadable.
    location.kind = Location::Kind::Unreadable;
    // Object 7 of a subsection that starts with object 5 at offset 1000 is read from 1040. The
    // spaces at 10 and 16 separate offset, generation and the letter at 17; 18 bytes are enough,
    // as the line end is not examined.
    if (!source.read(sub.offset + (number - sub.first) * static_cast<int64_t>(kEntryLength), kEntryLength, entry) ||
        entry.size() < 18 || entry[10] != ' ' || entry[16] != ' ') {
      return location;
    }
    if (entry[17] == 'f') {
      location.kind = Location::Kind::Free;
      return location;
    }
    if (entry[17] != 'n') return location;
    for (int i = 0; i < 10; ++i) {
      if (entry[i] < '0' || entry[i] > '9') return location;
      location.at = location.at * 10 + (entry[i] - '0');
    }
    location.kind = Location::Kind::At;
    return location;
  }
  return location;
}

// Finds the row by arithmetic: with ranges {0, 1, 0} and {20, 3, 1} and rows of 4 bytes, object 21
// is row 1 + 21 - 20 = 2, at byte 8.
PageIndex::Location PageIndex::inRows(const Rows& rows, int64_t number) {
  Location location;
  for (const Subsection& range : rows.ranges) {
    if (number < range.first || number >= range.first + range.count) continue;
    const auto* row = reinterpret_cast<const unsigned char*>(rows.bytes->data()) +
                      static_cast<size_t>(range.offset + number - range.first) * rows.width;
    uint64_t fields[3] = {1, 0, 0};  // a row without a type is of type 1
    for (int f = 0; f < 3; ++f) {
      if (rows.widths[f] == 0) continue;
      fields[f] = 0;
      // Fields are big-endian: the bytes 0x01 0x2C make 300.
      for (int b = 0; b < rows.widths[f]; ++b) fields[f] = fields[f] << 8 | *row++;
    }
    // A field of 8 bytes can exceed what the signed members hold, so it is refused before the
    // casts.
    if (fields[1] > static_cast<uint64_t>(INT64_MAX) || fields[2] > static_cast<uint64_t>(INT64_MAX)) {
      location.kind = Location::Kind::Unreadable;
      return location;
    }
    // For type 1 this is a byte offset in the file; for type 2 it is the number of the object
    // stream, and `index` the place within it.
    location.at = static_cast<int64_t>(fields[1]);
    location.index = static_cast<int64_t>(fields[2]);
    // Rows of other types read as null, as free ones do.
    location.kind = fields[0] == 1 ? Location::Kind::At : fields[0] == 2 ? Location::Kind::InStream : Location::Kind::Free;
    return location;
  }
  return location;
}

// The first section that mentions the object ends the search, also when it says Free or
// Unreadable. An object freed by an update therefore does not come back from an older section.
PageIndex::Location PageIndex::locationOf(int64_t number) const {
  for (const Section& section : sections_) {
    // A table's entry first; for an object the table frees or leaves out, the stream it points to.
    Location location = inTable(*source_, section.table, number);
    if (section.rows && (location.kind == Location::Kind::None || location.kind == Location::Kind::Free)) {
      const Location inStream = inRows(*section.rows, number);
      // When the stream does not know the object either, the table's own answer stays, so a Free
      // from the table is kept.
      if (inStream.kind != Location::Kind::None) location = inStream;
    }
    if (location.kind != Location::Kind::None) return location;
  }
  return {};
}

// An Unreadable entry counts as listed. pagesFile uses this to tell a damaged object from one that
// simply reads as null.
bool PageIndex::listed(int64_t number) const {
  const Location::Kind kind = locationOf(number).kind;
  return kind != Location::Kind::None && kind != Location::Kind::Free;
}

}  // namespace pdf_kit_index
