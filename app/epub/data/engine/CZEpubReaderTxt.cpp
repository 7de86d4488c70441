// Opening TXT books: the whole file is split into line records, and lines that look
// like chapter titles become contents entries.
#include <cstdio>
#include <string>
#include <vector>

#include "app/epub/data/engine/CStringConver.h"
#include "app/epub/data/engine/CZEpubReader.h"
#include "app/epub/data/engine/MAlgorithm.h"

namespace txt_reader_detail {

// Byte-order and unit codes of CheckFileEncodingType.
constexpr int kGbk = 1;
constexpr int kUtf16Le = 2;
constexpr int kUtf16Be = 3;
constexpr int kUtf32Le = 4;
constexpr int kUtf32Be = 5;
constexpr int kUtf8 = 6;

// A chapter title has fewer wide characters than this after its leading run.
constexpr size_t kMaxTitleCharacters = 40;

// A chapter title: "第" somewhere before "章", found in the line's wide text (so a
// title with characters GBK has no form for is found as well).
bool looksLikeChapter(std::u32string_view text) {
  const size_t first = text.find(U'第');
  return first != std::u32string_view::npos && text.find(U'章', first + 1) != std::u32string_view::npos;
}

// The length of the byte-order mark the encoding code was chosen by, or 0: the mark
// is no text.
size_t byteOrderMark(std::string_view bytes, int code) {
  const auto starts = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
  switch (code) {
    case kUtf8:
      return starts("\xEF\xBB\xBF") ? 3 : 0;
    case kUtf16Le:
      return starts("\xFF\xFE") ? 2 : 0;
    case kUtf16Be:
      return starts("\xFE\xFF") ? 2 : 0;
    case kUtf32Le:
      return starts(std::string_view("\xFF\xFE\0\0", 4)) ? 4 : 0;
    case kUtf32Be:
      return starts(std::string_view("\0\0\xFE\xFF", 4)) ? 4 : 0;
    default:
      return 0;
  }
}

// The length of the line break at `i`, or 0.
size_t breakAt(const unsigned char* b, size_t i, size_t n, int code) {
  switch (code) {
    case kUtf16Be:
      if (i + 3 >= n || b[i] != 0) return 0;
      if (b[i + 1] == 0x0A) return 2;
      if (b[i + 1] == 0x0D) return b[i + 2] == 0 && b[i + 3] == 0x0A ? 4 : 2;
      return 0;
    case kUtf16Le:
      if (i + 3 >= n || b[i + 1] != 0) return 0;
      if (b[i] == 0x0A) return 2;
      if (b[i] == 0x0D) return b[i + 2] == 0x0A && b[i + 3] == 0 ? 4 : 2;
      return 0;
    case kUtf32Le:
    case kUtf32Be: {
      // Whole units only; a break in the last unit stays in the last line.
      if (i % 4 != 0 || i + 7 >= n) return 0;
      const auto unit = [&](size_t at) {
        return code == kUtf32Le ? uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
                                      uint32_t(b[at + 3]) << 24
                                : uint32_t(b[at + 3]) | uint32_t(b[at + 2]) << 8 | uint32_t(b[at + 1]) << 16 |
                                      uint32_t(b[at]) << 24;
      };
      if (unit(i) == 0x0A) return 4;
      if (unit(i) == 0x0D) return unit(i + 4) == 0x0A ? 8 : 4;
      return 0;
    }
    default:
      if (i + 1 >= n) return 0;
      if (b[i] == 0x0A) return 1;
      if (b[i] == 0x0D) return b[i + 1] == 0x0A ? 2 : 1;
      return 0;
  }
}

// UTF-16 units; a surrogate pair becomes its character, a lone surrogate stays a
// unit of its own.
std::u32string fromUtf16(std::string_view bytes, bool littleEndian) {
  std::u32string out;
  out.reserve(bytes.size() / 2);
  const auto unit = [&](size_t i) {
    const char32_t first = static_cast<unsigned char>(bytes[i]);
    const char32_t second = static_cast<unsigned char>(bytes[i + 1]);
    return littleEndian ? first | second << 8 : first << 8 | second;
  };
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const char32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        out += char32_t(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    out += u;
  }
  return out;
}

// UTF-32 units, up to the first that is no character.
std::u32string fromUtf32(std::string_view bytes, bool littleEndian) {
  std::u32string out;
  out.reserve(bytes.size() / 4);
  for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + i);
    const uint32_t c = littleEndian ? uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24
                                    : uint32_t(b[3]) | uint32_t(b[2]) << 8 | uint32_t(b[1]) << 16 | uint32_t(b[0]) << 24;
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) break;
    out += char32_t(c);
  }
  return out;
}

std::u32string widen(const CStringConver& conver, std::string_view line, int code) {
  switch (code) {
    case kGbk:
      // Text without a byte-order mark is read as GB18030, GBK's superset.
      return conver.WidenWhole(CStringConver::Source::Gb18030, line);
    case kUtf16Be:
      return fromUtf16(line, false);
    case kUtf8:
      return conver.WidenWhole(CStringConver::Source::Utf8, line);
    case kUtf32Le:
    case kUtf32Be:
      return fromUtf32(line, code == kUtf32Le);
    default:
      return fromUtf16(line, true);
  }
}

bool isLeadingRun(char32_t c) { return c == U'\n' || c == U' ' || c == U'\u3000'; }

}  // namespace txt_reader_detail

int CZEpubReader::OpenTxt(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return -1;
  std::string bytes;
  bool ok = std::fseek(file, 0, SEEK_END) == 0;
  const long size = ok ? std::ftell(file) : -1;
  ok = ok && size >= 0 && size_t(size) <= kMaxTxtBytes && std::fseek(file, 0, SEEK_SET) == 0;
  if (ok) {
    bytes.resize(size_t(size));
    ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
  }
  std::fclose(file);
  if (!ok) return -1;
  return OpenTxtBytes(bytes, MAlgorithm::CheckBytesEncodingType(bytes), path);
}

int CZEpubReader::OpenTxtBytes(std::string_view bytes, int encodingCode, const std::string& path) {
  namespace detail = txt_reader_detail;
  m_isTxt = 1;
  if (!m_book) m_book = std::make_unique<CBook>(nullptr);
  m_book->txtEncoding = encodingCode == detail::kGbk ? 2 : encodingCode == detail::kUtf8 ? 1 : 0;
  m_txtChapterCount = 0;

  const CStringConver conver;
  CBook::AnchorMap anchors;
  bytes.remove_prefix(detail::byteOrderMark(bytes, encodingCode));
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  const auto addLine = [&](size_t begin, size_t end, bool broken) {
    std::u32string line = detail::widen(conver, bytes.substr(begin, end - begin), encodingCode);
    size_t lead = 0;
    while (lead < line.size() && detail::isLeadingRun(line[lead])) ++lead;
    auto record = std::make_shared<Content>();
    record->leadText.assign(line, 0, lead);
    record->setOwnedText(std::move(line), lead);
    record->paragraphStart = record->lineBreakAfter = broken ? 1 : 0;
    const int index = int(m_book->contents.size());
    m_book->contents.push_back(record);
    if (broken) AutoTakeChapterinfo(conver, *record, index, path, anchors);
  };

  const bool singleBytes = encodingCode != detail::kUtf16Le && encodingCode != detail::kUtf16Be &&
                           encodingCode != detail::kUtf32Le && encodingCode != detail::kUtf32Be;
  size_t lineStart = 0;
  for (size_t i = 0; i < n;) {
    if (singleBytes) {
      // Only a line feed or carriage return can start a break.
      while (i < n && b[i] != 0x0A && b[i] != 0x0D) ++i;
      if (i >= n) break;
    }
    const size_t length = detail::breakAt(b, i, n, encodingCode);
    if (length == 0) {
      ++i;
      continue;
    }
    addLine(lineStart, i, true);
    i += length;
    lineStart = i;
  }
  if (lineStart < n) addLine(lineStart, n, false);

  m_book->spine.PushBackSpine(path);
  m_book->anchorMaps[path] = std::move(anchors);
  return 0;
}

void CZEpubReader::AutoTakeChapterinfo(const CStringConver& conver, const Content& line, int index,
                                       const std::string& path, CBook::AnchorMap& anchors) {
  const std::u32string_view text = line.text();
  if (text.size() >= txt_reader_detail::kMaxTitleCharacters) return;
  if (!txt_reader_detail::looksLikeChapter(text)) return;
  m_book->chapters.PutInfo(m_txtChapterCount++, std::u32string(text), path, 1);
  // By the title's GBK bytes and by its UTF-8 form, which also tells apart titles
  // that differ only in characters GBK has no form for.
  anchors.emplace(conver.NarrowToGbk(text), index);
  anchors.emplace(CStringConver::ToUtf8(text), index);
}
