#include "platform/kits/pdf/internal/PdfKitPageIndex.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <set>

#include "platform/kits/pdf/PdfKitLimits.h"
#include "platform/kits/pdf/internal/PdfKitSyntax.h"

namespace pdf_kit_index {

using namespace pdf_kit_syntax;

namespace {

constexpr size_t kChunk = 4096;
constexpr int kMaxSections = 64;
constexpr size_t kEntryLength = 20;  // "oooooooooo ggggg n\r\n"
constexpr size_t kMaxObjectBytes = 64u << 20;
constexpr size_t kMaxCached = 1024;

class FileSource : public Source {
 public:
  FileSource(int fd, int64_t size) : fd_(fd), size_(size) {}
  ~FileSource() override { ::close(fd_); }
  int64_t size() const override { return size_; }
  bool read(int64_t offset, size_t length, std::string& out) const override {
    out.clear();
    if (offset < 0 || offset > size_) return false;
    out.resize(static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(length), size_ - offset)));
    size_t done = 0;
    while (done < out.size()) {
      const ssize_t n = ::pread(fd_, out.data() + done, out.size() - done, offset + static_cast<int64_t>(done));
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

bool fail(std::string* why, const std::string& text) {
  if (why) *why = text;
  return false;
}

}  // namespace

std::unique_ptr<Source> Source::ofFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info {};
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
  const size_t mark = tail.rfind("startxref");
  if (mark == std::string::npos) return fail(why, "no startxref at the end"), nullptr;
  Lexer lexer(tail, mark + 9);
  const Token offset = lexer.next();
  if (offset.kind != TokenKind::Integer) return fail(why, "startxref without an offset"), nullptr;

  std::unique_ptr<PageIndex> index(new PageIndex(std::move(source)));
  if (!index->readSections(offset.integer, why)) return nullptr;
  const auto catalog = index->fetch(index->root_);
  const Value* pages = catalog && catalog->entries ? find(*catalog->entries, "Pages") : nullptr;
  if (!pages || pages->kind != ValueKind::Reference) return fail(why, "no page tree"), nullptr;
  index->pagesRoot_ = pages->number;
  const auto tree = index->fetch(index->pagesRoot_);
  const Value* count = tree && tree->entries ? find(*tree->entries, "Count") : nullptr;
  const auto counted = count ? index->integerOf(count->kind == ValueKind::Integer ? count->number : -1,
                                                count->kind == ValueKind::Reference ? count->number : 0)
                             : std::nullopt;
  if (!counted || *counted < 1 || *counted > PdfKitLimits::kMaxPages || *counted > index->size_) {
    return fail(why, "no page count"), nullptr;
  }
  index->pages_ = static_cast<int>(*counted);
  return index;
}

bool PageIndex::readSections(int64_t offset, std::string* why) {
  std::set<int64_t> seen;
  bool newest = true;
  while (offset >= 0) {
    if (sections_.size() >= kMaxSections || !seen.insert(offset).second) return fail(why, "cross-references loop");
    std::string chunk;
    if (!source_->read(offset, kChunk, chunk)) return fail(why, "cross-references cannot be read");
    Lexer lexer(chunk);
    Token token = lexer.next();
    if (token.kind != TokenKind::Keyword || lexer.text(token) != "xref") return fail(why, "no cross-reference table");
    std::vector<Subsection> section;
    int64_t base = offset;  // chunk's offset in the file
    while (true) {
      token = lexer.next();
      if (token.kind == TokenKind::Keyword && lexer.text(token) == "trailer") break;
      const Token count = lexer.next();
      if (token.kind != TokenKind::Integer || count.kind != TokenKind::Integer || token.integer < 0 ||
          count.integer < 0 || token.integer + count.integer > 10000000) {
        return fail(why, "a broken cross-reference table");
      }
      size_t at = lexer.position();
      while (at < chunk.size() && isWhite(chunk[at])) ++at;
      const int64_t entries = base + static_cast<int64_t>(at);
      section.push_back({token.integer, count.integer, entries});
      base = entries + count.integer * static_cast<int64_t>(kEntryLength);
      if (!source_->read(base, kChunk, chunk)) return fail(why, "cross-references cannot be read");
      lexer = Lexer(chunk);
    }
    // The trailer: read again from its own offset.
    const int64_t trailerAt = base + static_cast<int64_t>(lexer.position());
    std::optional<std::vector<Entry>> trailer;
    for (size_t length = kChunk; !trailer; length *= 4) {
      if (!source_->read(trailerAt, length, chunk)) return fail(why, "no trailer");
      lexer = Lexer(chunk);
      const auto value = readValue(lexer);
      if (value) trailer = dictEntries(chunk, *value);
      if (!trailer && (chunk.size() < length || length >= kMaxObjectBytes)) return fail(why, "a broken trailer");
    }
    if (find(*trailer, "Encrypt")) return fail(why, "encrypted");
    if (find(*trailer, "XRefStm")) return fail(why, "objects in object streams");
    if (newest) {
      const Value* size = find(*trailer, "Size");
      const Value* root = find(*trailer, "Root");
      if (!size || size->kind != ValueKind::Integer || !root || root->kind != ValueKind::Reference) {
        return fail(why, "a trailer without /Size or /Root");
      }
      size_ = size->number;
      root_ = root->number;
      newest = false;
    }
    sections_.push_back(std::move(section));
    const Value* prev = find(*trailer, "Prev");
    offset = prev && prev->kind == ValueKind::Integer ? prev->number : -1;
  }
  return true;
}

std::optional<int64_t> PageIndex::offsetOf(int64_t number) const {
  for (const auto& section : sections_) {
    for (const Subsection& sub : section) {
      if (number < sub.first || number >= sub.first + sub.count) continue;
      std::string entry;
      if (!source_->read(sub.offset + (number - sub.first) * static_cast<int64_t>(kEntryLength), kEntryLength, entry) ||
          entry.size() < 18 || entry[10] != ' ' || entry[16] != ' ') {
        return std::nullopt;
      }
      if (entry[17] != 'n') return std::nullopt;  // freed here
      int64_t offset = 0;
      for (int i = 0; i < 10; ++i) {
        if (entry[i] < '0' || entry[i] > '9') return std::nullopt;
        offset = offset * 10 + (entry[i] - '0');
      }
      return offset;
    }
  }
  return std::nullopt;
}

bool PageIndex::listed(int64_t number) const {
  for (const auto& section : sections_) {
    for (const Subsection& sub : section) {
      if (number < sub.first || number >= sub.first + sub.count) continue;
      std::string entry;
      const bool read = source_->read(sub.offset + (number - sub.first) * static_cast<int64_t>(kEntryLength),
                                      kEntryLength, entry);
      return !(read && entry.size() >= 18 && entry[10] == ' ' && entry[16] == ' ' && entry[17] == 'f');
    }
  }
  return false;
}

std::shared_ptr<const PageIndex::Object> PageIndex::fetch(int64_t number) const {
  if (auto it = objects_.find(number); it != objects_.end()) return it->second;
  const auto offset = offsetOf(number);
  if (!offset || *offset >= source_->size()) return nullptr;
  std::string chunk;
  std::optional<Value> value;
  std::vector<Entry> entries;
  Lexer lexer(chunk);
  for (size_t length = kChunk;; length *= 8) {
    if (!source_->read(*offset, length, chunk)) return nullptr;
    lexer = Lexer(chunk);
    const Token n = lexer.next(), g = lexer.next(), obj = lexer.next();
    if (n.kind != TokenKind::Integer || n.integer != number || g.kind != TokenKind::Integer ||
        obj.kind != TokenKind::Keyword || lexer.text(obj) != "obj") {
      return nullptr;
    }
    value = readValue(lexer, 0, &entries);
    // A value that is cut off may be longer than what was read; the keyword after it
    // ("stream" or "endobj") is read too.
    const bool atEnd = chunk.size() < length;
    if (value && (atEnd || lexer.position() + 16 <= chunk.size())) break;
    if (atEnd || length >= kMaxObjectBytes) return nullptr;
  }
  auto object = std::make_shared<Object>();
  object->text = chunk.substr(value->begin, value->end - value->begin);
  if (value->kind == ValueKind::Dict) {
    // The entries, moved from the chunk to the text.
    const auto moved = [&](std::string_view view) {
      return std::string_view(object->text.data() + (view.data() - chunk.data() - value->begin), view.size());
    };
    for (Entry& entry : entries) {
      entry.key = moved(entry.key);
      entry.value.begin -= value->begin;
      entry.value.end -= value->begin;
      if (!entry.value.name.empty()) entry.value.name = moved(entry.value.name);
    }
    object->entries = std::move(entries);
  }
  const Token keyword = lexer.next();
  if (keyword.kind == TokenKind::Keyword && lexer.text(keyword) == "stream") {
    size_t data = keyword.end;
    if (data < chunk.size() && chunk[data] == '\r') ++data;
    if (data < chunk.size() && chunk[data] == '\n') ++data;
    const Value* length = object->entries ? find(*object->entries, "Length") : nullptr;
    if (!length) return nullptr;
    std::optional<int64_t> bytes;
    if (length->kind == ValueKind::Integer) bytes = length->number;
    if (length->kind == ValueKind::Reference && length->number != number) {
      if (const auto held = fetch(length->number)) {
        Lexer l(held->text);
        const Token t = l.next();
        if (t.kind == TokenKind::Integer) bytes = t.integer;
      }
    }
    if (!bytes || *bytes < 0 || static_cast<size_t>(*bytes) > kMaxObjectBytes) return nullptr;
    std::string stream;
    if (!source_->read(*offset + static_cast<int64_t>(data), static_cast<size_t>(*bytes) + 32, stream) ||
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
  if (objects_.size() >= kMaxCached) objects_.clear();
  objects_[number] = object;
  return object;
}

std::optional<int64_t> PageIndex::integerOf(int64_t value, int64_t reference) const {
  if (reference <= 0) return value >= 0 ? std::optional<int64_t>(value) : std::nullopt;
  const auto held = fetch(reference);
  if (!held) return std::nullopt;
  Lexer lexer(held->text);
  const Token token = lexer.next();
  return token.kind == TokenKind::Integer ? std::optional<int64_t>(token.integer) : std::nullopt;
}

}  // namespace pdf_kit_index
