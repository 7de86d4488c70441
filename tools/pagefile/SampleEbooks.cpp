#include "tools/pagefile/SampleEbooks.h"

#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "platform/core/TextEncoding.h"
#include "tools/pagefile/SampleEpub.h"

namespace sample_ebooks_detail {

// Words the prose is made of: Chinese phrases, punctuation, a few Latin words and
// numbers.
const char* const kPieces[] = {
    "我们", "今天", "学习", "图书馆", "读书", "时间", "一本", "新的", "故事", "开始", "老师", "同学们",
    "认真", "阅读", "每一页", "文字", "山水", "春天", "花开", "城市", "夜晚", "明亮", "灯光", "远方",
    "，", "，", "。", "、", "“", "”", "：", "；", "！", "？", "（", "）", "《", "》",
    " library ", " reading ", " 2026 ", " 12345 ", " typesetting ", " EPUB "};
constexpr size_t kPieceCount = sizeof kPieces / sizeof kPieces[0];

uint32_t next(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

size_t utf8Characters(const std::string& text) {
  size_t count = 0;
  for (const unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

void append16(std::string& out, uint32_t v) { out += char(v & 0xFF), out += char(v >> 8 & 0xFF); }
void appendBig32(std::string& out, uint32_t v) {
  out += char(v >> 24), out += char(v >> 16 & 0xFF), out += char(v >> 8 & 0xFF), out += char(v & 0xFF);
}

void pngChunk(std::string& out, const char* type, const std::string& data) {
  appendBig32(out, uint32_t(data.size()));
  std::string body = std::string(type, 4) + data;
  out += body;
  appendBig32(out, uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

std::string escape(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '&') out += "&amp;";
    else out += c;
  }
  return out;
}

void writeBytes(const std::string& path, const void* data, size_t size) {
  std::ofstream(path, std::ios::binary).write(static_cast<const char*>(data), std::streamsize(size));
}

std::string utf8OfGbk(const std::string& gbk) { return TextEncoding::convert(gbk, "GBK", "UTF-8").value_or(""); }

}  // namespace sample_ebooks_detail

namespace SampleEbooks {

std::string prose(size_t characters, uint32_t seed) {
  using namespace sample_ebooks_detail;
  std::string text;
  size_t count = 0;
  size_t paragraph = 0;
  const size_t paragraphLength = 60 + next(seed) % 240;
  while (count < characters) {
    const std::string piece = kPieces[next(seed) % kPieceCount];
    text += piece;
    count += utf8Characters(piece);
    paragraph += utf8Characters(piece);
    if (paragraph >= paragraphLength + next(seed) % 100) {
      text += "。\n";
      count += 2;
      paragraph = 0;
    }
  }
  if (text.empty() || text.back() != '\n') text += "\n";
  return text;
}

std::string toGbk(const std::string& utf8) { return TextEncoding::convert(utf8, "UTF-8", "GBK").value_or(""); }

std::string gbkTxtBook(size_t bytes, uint32_t seed) {
  std::string utf8;
  int chapter = 1;
  // A GBK Chinese character is 2 bytes, its UTF-8 form 3.
  while (utf8.size() * 2 / 3 < bytes) {
    utf8 += "第" + std::to_string(chapter) + "章 故事\n";
    utf8 += prose(20000, seed + uint32_t(chapter));
    ++chapter;
  }
  return toGbk(utf8);
}

std::string png(int width, int height) {
  using namespace sample_ebooks_detail;
  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw += '\0';
    for (int x = 0; x < width; ++x) {
      raw += char((x * 255) / (width > 1 ? width - 1 : 1));
      raw += char(((y / 16) % 2) ? 200 : 40);
      raw += char(120);
    }
  }
  uLongf packedLength = compressBound(uLong(raw.size()));
  std::string packed(packedLength, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &packedLength, reinterpret_cast<const Bytef*>(raw.data()),
           uLong(raw.size()));
  packed.resize(packedLength);
  std::string header;
  appendBig32(header, uint32_t(width));
  appendBig32(header, uint32_t(height));
  header += char(8), header += char(2), header += '\0', header += '\0', header += '\0';
  std::string out = "\x89PNG\r\n\x1a\n";
  pngChunk(out, "IHDR", header);
  pngChunk(out, "IDAT", packed);
  pngChunk(out, "IEND", "");
  return out;
}

std::vector<Chapter> chapters(int count, size_t charactersEach, int pictures, uint32_t seed) {
  std::vector<Chapter> out;
  for (int c = 0; c < count; ++c) {
    Chapter chapter;
    chapter.title = "第" + std::to_string(c + 1) + "章";
    chapter.text = prose(charactersEach, seed + uint32_t(c));
    if (pictures > 0 && c % ((count + pictures - 1) / pictures) == 0) {
      chapter.pictures.push_back(png(400 + 40 * (c % 5), 300 + 60 * (c % 4)));
    }
    out.push_back(std::move(chapter));
  }
  return out;
}

std::vector<uint8_t> epub(const std::string& title, const std::vector<Chapter>& chapters) {
  using sample_ebooks_detail::escape;
  std::vector<std::pair<std::string, std::string>> entries = {
      {"mimetype", "application/epub+zip"},
      {"META-INF/container.xml",
       "<?xml version=\"1.0\"?>\n<container version=\"1.0\" "
       "xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\"><rootfiles><rootfile "
       "full-path=\"OEBPS/content.opf\" media-type=\"application/oebps-package+xml\"/></rootfiles></container>\n"}};
  std::string manifest = "<item id=\"ncx\" href=\"toc.ncx\" media-type=\"application/x-dtbncx+xml\"/>";
  std::string spine;
  std::string navMap;
  std::vector<std::pair<std::string, std::string>> documents;
  int pictureNumber = 0;
  for (size_t c = 0; c < chapters.size(); ++c) {
    const Chapter& chapter = chapters[c];
    const std::string id = "ch" + std::to_string(c + 1);
    manifest += "<item id=\"" + id + "\" href=\"Text/" + id + ".xhtml\" media-type=\"application/xhtml+xml\"/>";
    spine += "<itemref idref=\"" + id + "\"/>";
    std::string body;
    if (!chapter.title.empty()) {
      navMap += "<navPoint id=\"n" + std::to_string(c + 1) + "\" playOrder=\"" + std::to_string(c + 1) +
                "\"><navLabel><text>" + escape(chapter.title) + "</text></navLabel><content src=\"Text/" + id +
                ".xhtml\"/></navPoint>";
      body = "<h2>" + escape(chapter.title) + "</h2>\n";
    }
    size_t start = 0;
    bool first = true;
    while (start < chapter.text.size()) {
      size_t end = chapter.text.find('\n', start);
      if (end == std::string::npos) end = chapter.text.size();
      body += "<p>" + escape(chapter.text.substr(start, end - start)) + "</p>\n";
      if (first) {
        for (const std::string& picture : chapter.pictures) {
          const std::string name = "p" + std::to_string(++pictureNumber) + ".png";
          manifest += "<item id=\"img" + std::to_string(pictureNumber) + "\" href=\"Images/" + name +
                      "\" media-type=\"image/png\"/>";
          body += "<p><img src=\"../Images/" + name + "\" alt=\"\"/></p>\n";
          documents.push_back({"OEBPS/Images/" + name, picture});
        }
        first = false;
      }
      start = end + 1;
    }
    documents.push_back({"OEBPS/Text/" + id + ".xhtml",
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\">"
                         "<head><title>" + id + "</title></head><body>\n" + body + "</body></html>\n"});
  }
  entries.push_back({"OEBPS/content.opf",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<package xmlns=\"http://www.idpf.org/2007/opf\" "
                     "version=\"2.0\" unique-identifier=\"id\"><metadata "
                     "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>" + escape(title) +
                         "</dc:title><dc:identifier id=\"id\">sample</dc:identifier><dc:language>zh</dc:language>"
                         "</metadata><manifest>" + manifest + "</manifest><spine toc=\"ncx\">" + spine +
                         "</spine></package>\n"});
  entries.push_back({"OEBPS/toc.ncx",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ncx xmlns=\"http://www.daisy.org/z3986/2005/ncx/\" "
                     "version=\"2005-1\"><head/><docTitle><text>" + escape(title) + "</text></docTitle><navMap>" +
                         navMap + "</navMap></ncx>\n"});
  for (auto& document : documents) entries.push_back(std::move(document));
  return SampleEpub::storedZip(entries);
}

std::vector<BenchBook> benchmarkBooks(const std::string& folder) {
  using sample_ebooks_detail::writeBytes;
  std::filesystem::create_directories(folder);
  std::vector<BenchBook> out;
  for (const auto& [name, bytes] : {std::pair<std::string, size_t>{"txt1MB", 1u << 20}, {"txt10MB", 10u << 20}}) {
    BenchBook book{name, folder + "/" + name + ".txt", folder + "/" + name + ".epub"};
    if (!std::filesystem::exists(book.ours) || !std::filesystem::exists(book.reference)) {
      const std::string txt = gbkTxtBook(bytes, 11);
      writeBytes(book.ours, txt.data(), txt.size());
      const std::vector<uint8_t> twin = epub(name, {{"正文", sample_ebooks_detail::utf8OfGbk(txt), {}}});
      writeBytes(book.reference, twin.data(), twin.size());
    }
    out.push_back(book);
  }
  // 30 chapters of about 23,000 characters (3 UTF-8 bytes each): about 2 MB.
  const std::string path = folder + "/epub30.epub";
  if (!std::filesystem::exists(path)) {
    const std::vector<uint8_t> book = epub("bench", chapters(30, 23000, 5, 5));
    writeBytes(path, book.data(), book.size());
  }
  out.push_back({"epub30", path, path});
  return out;
}

}  // namespace SampleEbooks
