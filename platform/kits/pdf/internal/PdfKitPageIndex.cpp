/*
 * Opens a PDF through its last cross-reference offset and reads single objects by number. Opening
 * runs in a fixed order: the tail gives the offset, readSections the cross-references, and then
 * fetch can follow the catalogue to the page tree and its count. fetch asks locationOf where an
 * object lies and hands over to readAt, or to readInStream, which takes the decoded container from
 * contentsOf. Both end in objectOf, which gives the object its own copy of the text. Const methods
 * change the mutable caches and the sets of reads under way without a lock, so calls on one index
 * must not overlap.
 */
#include "platform/kits/pdf/internal/PdfKitPageIndex.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <set>

#include "platform/kits/pdf/PdfKitLimits.h"
#include "platform/kits/pdf/internal/PdfKitFilters.h"
#include "platform/kits/pdf/internal/PdfKitSyntax.h"

namespace pdf_kit_index {

using namespace pdf_kit_syntax;

namespace {

constexpr size_t kMaxCached = 1024;
constexpr size_t kMaxContents = 8;  // object streams kept decoded

class FileSource : public Source {
 public:
  FileSource(int fd, int64_t size) : fd_(fd), size_(size) {}
  ~FileSource() override { ::close(fd_); }
  int64_t size() const override { return size_; }
  bool read(int64_t offset, size_t length, std::string& out) const override {
    out.clear();
    // An offset equal to the size is accepted and gives an empty result; a length past the end is
    // cut to what is left.
    if (offset < 0 || offset > size_) return false;
    out.resize(static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(length), size_ - offset)));
    size_t done = 0;
    while (done < out.size()) {
      // pread may return fewer bytes than asked, hence the loop; it takes its own offset and
      // leaves the descriptor's position alone.
      const ssize_t n = ::pread(fd_, out.data() + done, out.size() - done, offset + static_cast<int64_t>(done));
      // Zero here means the file has become shorter than the size taken at opening, so it counts
      // as a failure and not as an end.
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
    }
    return true;
  }

 private:
  int fd_;
  int64_t size_;
};

class BytesSource : public Source {
 public:
  explicit BytesSource(std::shared_ptr<const std::vector<uint8_t>> bytes) : bytes_(std::move(bytes)) {}
  int64_t size() const override { return static_cast<int64_t>(bytes_->size()); }
  bool read(int64_t offset, size_t length, std::string& out) const override {
    out.clear();
    if (offset < 0 || offset > size()) return false;
    const size_t n = std::min(length, bytes_->size() - static_cast<size_t>(offset));
    out.assign(reinterpret_cast<const char*>(bytes_->data()) + offset, n);
    return true;
  }

 private:
  std::shared_ptr<const std::vector<uint8_t>> bytes_;
};

// Returns false so that a bool method can return the call itself; methods returning a pointer
// write "fail(...), nullptr" to set the reason and give nothing in one statement.
bool fail(std::string* why, const std::string& text) {
  if (why) *why = text;
  return false;
}

}  // namespace

std::unique_ptr<Source> Source::ofFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info {};
  // Pipes, devices and directories are refused, as a size and reads at any offset are needed. No
  // FileSource owns the descriptor yet, so it is closed by hand.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<FileSource>(fd, static_cast<int64_t>(info.st_size));
}

std::unique_ptr<Source> Source::ofBytes(std::shared_ptr<const std::vector<uint8_t>> bytes) {
  if (!bytes) return nullptr;
  return std::make_unique<BytesSource>(std::move(bytes));
}

std::unique_ptr<PageIndex> PageIndex::open(std::unique_ptr<Source> source, std::string* why) {
  if (!source) return fail(why, "no file"), nullptr;
  const int64_t size = source->size();
  std::string tail;
  if (size < 64 || !source->read(std::max<int64_t>(0, size - 1024), 1024, tail)) return fail(why, "too short"), nullptr;
  // An updated file can hold several startxref marks; the last one belongs to the newest update.
  // The 9 added below is the length of the word.
  const size_t mark = tail.rfind("startxref");
  if (mark == std::string::npos) return fail(why, "no startxref at the end"), nullptr;
  Lexer lexer(tail, mark + 9);
  const Token offset = lexer.next();
  if (offset.kind != TokenKind::Integer) return fail(why, "startxref without an offset"), nullptr;

  std::unique_ptr<PageIndex> index(new PageIndex(std::move(source)));
  // Must come before the first fetch, which needs the sections to find anything, and before root_
  // and size_ are used.
  if (!index->readSections(offset.integer, why)) return nullptr;
  const auto catalog = index->fetch(index->root_);
  const Value* pages = catalog && catalog->entries ? find(*catalog->entries, "Pages") : nullptr;
  if (!pages || pages->kind != ValueKind::Reference) return fail(why, "no page tree"), nullptr;
  index->pagesRoot_ = pages->number;
  const auto tree = index->fetch(index->pagesRoot_);
  const Value* count = tree && tree->entries ? find(*tree->entries, "Count") : nullptr;
  // /Count may be direct or a reference: "12" calls integerOf(12, 0), "7 0 R" calls integerOf(-1,
  // 7). Any other kind calls integerOf(-1, 0), which gives nothing.
  const auto counted = count ? index->integerOf(count->kind == ValueKind::Integer ? count->number : -1,
                                                count->kind == ValueKind::Reference ? count->number : 0)
                             : std::nullopt;
  // Each page is an object, so a count above the trailer's /Size cannot be right. The limits are
  // checked before the count is narrowed to int.
  if (!counted || *counted < 1 || *counted > PdfKitLimits::kMaxPages || *counted > index->size_) {
    return fail(why, "no page count"), nullptr;
  }
  index->pages_ = static_cast<int>(*counted);
  return index;
}

// The entries' keys and names are views into the chunk, which the caller soon drops, so they are
// moved to the object's own text. With a value beginning at 8, a key at 11 in the chunk ends up at
// 3 in the text. The text must not change afterwards, or the views would dangle. `entries` is left
// moved from for a dictionary.
std::shared_ptr<PageIndex::Object> PageIndex::objectOf(std::string_view chunk, const Value& value,
                                                      std::vector<Entry>& entries) {
  auto object = std::make_shared<Object>();
  object->text = chunk.substr(value.begin, value.end - value.begin);
  if (value.kind == ValueKind::Dict) {
    const auto moved = [&](std::string_view view) {
      return std::string_view(object->text.data() + (view.data() - chunk.data() - value.begin), view.size());
    };
    for (Entry& entry : entries) {
      entry.key = moved(entry.key);
      entry.value.begin -= value.begin;
      entry.value.end -= value.begin;
      // Values that are not names have an empty view whose pointer may be null, and no offset can
      // be computed from that.
      if (!entry.value.name.empty()) entry.value.name = moved(entry.value.name);
    }
    object->entries = std::move(entries);
  }
  return object;
}

std::shared_ptr<const PageIndex::Object> PageIndex::fetch(int64_t number) const {
  if (auto it = objects_.find(number); it != objects_.end()) return it->second;
  // A number already in the set is being read further up the call stack, for instance by a stream
  // whose /Length leads back to it; giving nothing ends the loop.
  if (!fetching_.insert(number).second) return nullptr;
  const Location location = locationOf(number);
  std::shared_ptr<const Object> object;
  if (location.kind == Location::Kind::At) object = readAt(location.at, number);
  if (location.kind == Location::Kind::InStream) object = readInStream(location.at, location.index, number);
  fetching_.erase(number);
  // A failure is not cached: the next call for this number tries again.
  if (!object) return nullptr;
  // The whole cache goes at once when full. Objects that callers still hold live on through their
  // shared pointers.
  if (objects_.size() >= kMaxCached) objects_.clear();
  objects_[number] = object;
  return object;
}

std::shared_ptr<PageIndex::Object> PageIndex::readAt(int64_t offset, int64_t number) const {
  if (offset < 0 || offset >= source_->size()) return nullptr;
  std::string chunk;
  std::optional<Value> value;
  std::vector<Entry> entries;
  Lexer lexer(chunk);
  // Each round reads again from the same offset, eight times as much: 4096 bytes, 32768, 262144
  // and so on. The lexer is made anew because the chunk it views has been refilled.
  for (size_t length = kChunk;; length *= 8) {
    if (!source_->read(offset, length, chunk)) return nullptr;
    lexer = Lexer(chunk);
    const Token n = lexer.next(), g = lexer.next(), obj = lexer.next();
    if (n.kind != TokenKind::Integer || (number >= 0 && n.integer != number) || g.kind != TokenKind::Integer ||
        obj.kind != TokenKind::Keyword || lexer.text(obj) != "obj") {
      return nullptr;
    }
    // A caller passing -1 learns the number here; the /Length check below needs it to recognise a
    // reference to the stream itself.
    if (number < 0) number = n.integer;
    value = readValue(lexer, 0, &entries);
    // A value that is cut off may be longer than what was read; the keyword after it
    // ("stream" or "endobj") is read too.
    const bool atEnd = chunk.size() < length;
    if (value && (atEnd || lexer.position() + 16 <= chunk.size())) break;
    if (atEnd || length >= kMaxObjectBytes) return nullptr;
  }
  auto object = objectOf(chunk, *value, entries);
  const Token keyword = lexer.next();
  if (keyword.kind == TokenKind::Keyword && lexer.text(keyword) == "stream") {
    size_t data = keyword.end;
    // The line end after "stream" is not part of the data: CR LF, LF alone and CR alone are
    // stepped over.
    if (data < chunk.size() && chunk[data] == '\r') ++data;
    if (data < chunk.size() && chunk[data] == '\n') ++data;
    const Value* length = object->entries ? find(*object->entries, "Length") : nullptr;
    if (!length) return nullptr;
    std::optional<int64_t> bytes;
    if (length->kind == ValueKind::Integer) bytes = length->number;
    // A reference to the stream itself is refused here. Longer loops are stopped by fetching_ and
    // opening_, and then the length stays unset and the object is refused.
    if (length->kind == ValueKind::Reference && length->number != number) {
      if (const auto held = fetch(length->number)) {
        Lexer l(held->text);
        const Token t = l.next();
        if (t.kind == TokenKind::Integer) bytes = t.integer;
      }
    }
    if (!bytes || *bytes < 0 || static_cast<size_t>(*bytes) > kMaxObjectBytes) return nullptr;
    std::string stream;
    // The 32 extra bytes are there to hold "endstream". Finding it right after the data, white
    // space aside, confirms /Length; the extra bytes are then cut off.
    if (!source_->read(offset + static_cast<int64_t>(data), static_cast<size_t>(*bytes) + 32, stream) ||
        stream.size() < static_cast<size_t>(*bytes)) {
      return nullptr;
    }
    Lexer end(stream, static_cast<size_t>(*bytes));
    const Token endstream = end.next();
    if (endstream.kind != TokenKind::Keyword || end.text(endstream) != "endstream") return nullptr;
    stream.resize(static_cast<size_t>(*bytes));
    object->data = std::move(stream);
    object->stream = true;
  }
  return object;
}

// Decodes an object stream once and keeps it with the table of its objects, so that neighbours in
// the same container cost no second decoding.
std::shared_ptr<const PageIndex::Contents> PageIndex::contentsOf(int64_t container) const {
  if (auto it = contents_.find(container); it != contents_.end()) return it->second;
  // An object stream lies at an offset of its own (never inside another).
  const Location location = locationOf(container);
  // The location is tested first, so a container that is not at an offset never enters opening_.
  // The set stops a container whose /Length is held inside itself.
  if (location.kind != Location::Kind::At || !opening_.insert(container).second) return nullptr;
  const auto object = readAt(location.at, container);
  opening_.erase(container);
  if (!object || !object->stream || !object->entries) return nullptr;
  const std::vector<Entry>& entries = *object->entries;
  const Value* type = find(entries, "Type");
  const Value* count = find(entries, "N");
  const Value* first = find(entries, "First");
  if (!type || type->kind != ValueKind::Name || type->name != "ObjStm" || !count ||
      count->kind != ValueKind::Integer || !first || first->kind != ValueKind::Integer || count->number < 0 ||
      first->number < 0) {
    return nullptr;
  }
  auto data = pdf_kit_filters::decodedShared(object->text, entries, object->data, kMaxObjectBytes, nullptr);
  // A number and an offset take at least four bytes with their white space, bar the last pair,
  // hence size / 4 + 1: 40 bytes of data allow at most 11 objects. This bounds the loop below
  // before /N is believed.
  if (!data || static_cast<size_t>(first->number) > data->size() ||
      static_cast<size_t>(count->number) > data->size() / 4 + 1) {
    return nullptr;
  }
  auto contents = std::make_shared<Contents>();
  // Before /First: a number and an offset (from /First) for each of the /N objects.
  const std::string_view header = std::string_view(*data).substr(0, static_cast<size_t>(first->number));
  // The lexer sees the header alone, so a /N that is too large runs out of integers and fails, and
  // does not read on into the objects.
  Lexer lexer(header);
  for (int64_t i = 0; i < count->number; ++i) {
    const Token number = lexer.next(), at = lexer.next();
    if (number.kind != TokenKind::Integer || at.kind != TokenKind::Integer || number.integer < 0 || at.integer < 0 ||
        static_cast<uint64_t>(at.integer) > data->size() - header.size()) {
      return nullptr;
    }
    // Offsets are kept from the start of the data: with /First 20, an offset of 15 is stored as
    // 35.
    contents->objects.emplace_back(number.integer, header.size() + static_cast<size_t>(at.integer));
  }
  contents->data = std::move(data);
  if (contents_.size() >= kMaxContents) contents_.clear();
  contents_[container] = contents;
  return contents;
}

std::shared_ptr<PageIndex::Object> PageIndex::readInStream(int64_t container, int64_t index, int64_t number) const {
  const auto contents = contentsOf(container);
  // The index comes from the cross-references and the number from the stream's header; both must
  // agree, or another object would be returned.
  if (!contents || index < 0 || static_cast<size_t>(index) >= contents->objects.size() ||
      contents->objects[static_cast<size_t>(index)].first != number) {
    return nullptr;
  }
  const size_t at = contents->objects[static_cast<size_t>(index)].second;
  // The object ends where the next one begins, or with the data.
  size_t end = contents->data->size();
  if (static_cast<size_t>(index) + 1 < contents->objects.size()) {
    // Offsets need not rise. When the next object begins earlier, the end becomes `at`, the chunk
    // holds nothing to read and the object is refused.
    end = std::max(at, contents->objects[static_cast<size_t>(index) + 1].second);
  }
  // The chunk is cut at its end but still begins at 0, so that `at` remains a valid position in
  // it.
  const std::string_view chunk = std::string_view(*contents->data).substr(0, end);
  Lexer lexer(chunk, at);
  std::vector<Entry> entries;
  const auto value = readValue(lexer, 0, &entries);
  if (!value) return nullptr;
  return objectOf(chunk, *value, entries);
}

// A negative integer is refused when given directly, but one held by a referenced object comes
// back as it is, so callers check the range themselves.
std::optional<int64_t> PageIndex::integerOf(int64_t value, int64_t reference) const {
  if (reference <= 0) return value >= 0 ? std::optional<int64_t>(value) : std::nullopt;
  const auto held = fetch(reference);
  if (!held) return std::nullopt;
  Lexer lexer(held->text);
  const Token token = lexer.next();
  return token.kind == TokenKind::Integer ? std::optional<int64_t>(token.integer) : std::nullopt;
}

}  // namespace pdf_kit_index
