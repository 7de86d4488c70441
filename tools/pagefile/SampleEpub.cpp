/*
 * Builds a zip archive in memory and, on top of it, a minimal EPUB. book() gathers name and
 * content pairs and hands them to storedZip, which writes a local header and the bytes of each
 * entry to one buffer while collecting directory records in a second. The directory is appended
 * only after the last entry, followed by the end record that says where it starts.
 */
#include "tools/pagefile/SampleEpub.h"

#include <zlib.h>

#include <utility>

namespace sample_epub_detail {

// Keeps the low 16 bits, low byte first as zip fields require; append32 builds on it, so
// 0x04034b50 comes out as 50 4b 03 04.
void append16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void append32(std::vector<uint8_t>& out, uint32_t v) {
  append16(out, v & 0xFFFF);
  append16(out, v >> 16);
}

// A zip archive whose entries are stored as they are.
std::vector<uint8_t> storedZip(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::vector<uint8_t> out, directory;
  for (const auto& [name, content] : entries) {
    const uint32_t crc = static_cast<uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(content.data()), static_cast<uInt>(content.size())));
    // Taken before the local header is written, so it marks where that header starts; the
    // directory record needs it to locate the entry.
    const uint32_t offset = static_cast<uint32_t>(out.size());
    // Writes both header kinds, which share most fields. The central form adds a second version
    // field up front, and the comment, disk, attribute and offset fields before the name.
    const auto header = [&](std::vector<uint8_t>& to, bool central) {
      append32(to, central ? 0x02014b50 : 0x04034b50);
      if (central) append16(to, 20);
      append16(to, 20);
      append16(to, 0);
      append16(to, 0);  // stored
      append32(to, 0);  // time and date
      append32(to, crc);
      // Compressed and uncompressed size, equal because nothing is compressed.
      append32(to, static_cast<uint32_t>(content.size()));
      append32(to, static_cast<uint32_t>(content.size()));
      append16(to, static_cast<uint32_t>(name.size()));
      append16(to, 0);
      if (central) {
        append16(to, 0);
        append16(to, 0);
        append16(to, 0);
        append32(to, 0);
        append32(to, offset);
      }
      to.insert(to.end(), name.begin(), name.end());
    };
    header(out, false);
    out.insert(out.end(), content.begin(), content.end());
    header(directory, true);
  }
  const uint32_t directoryOffset = static_cast<uint32_t>(out.size());
  out.insert(out.end(), directory.begin(), directory.end());
  append32(out, 0x06054b50);
  append16(out, 0);
  append16(out, 0);
  append16(out, static_cast<uint32_t>(entries.size()));
  append16(out, static_cast<uint32_t>(entries.size()));
  append32(out, static_cast<uint32_t>(directory.size()));
  append32(out, directoryOffset);
  append16(out, 0);
  return out;
}

}  // namespace sample_epub_detail

namespace SampleEpub {

std::vector<uint8_t> book(const std::string& title, int chapters) {
  std::string manifest, spine;
  std::vector<std::pair<std::string, std::string>> entries = {
      {"mimetype", "application/epub+zip"},
      {"META-INF/container.xml",
       "<?xml version=\"1.0\"?>\n<container version=\"1.0\" "
       "xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\"><rootfiles><rootfile "
       "full-path=\"OEBPS/content.opf\" media-type=\"application/oebps-package+xml\"/></rootfiles></container>\n"}};
  for (int c = 1; c <= chapters; ++c) {
    const std::string id = "ch" + std::to_string(c);
    manifest += "<item id=\"" + id + "\" href=\"" + id + ".xhtml\" media-type=\"application/xhtml+xml\"/>";
    spine += "<itemref idref=\"" + id + "\"/>";
    entries.push_back({"OEBPS/" + id + ".xhtml",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\">"
                       "<head><title>" + id + "</title></head><body><h1>第" + std::to_string(c) +
                           "章</h1><p>这是一本样书。</p></body></html>\n"});
  }
  // The package needs the finished manifest and spine, so it is built after the loop but inserted
  // at index 2, behind mimetype and container. EPUB expects mimetype to be the first entry, stored
  // uncompressed.
  entries.insert(entries.begin() + 2,
                 {"OEBPS/content.opf",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<package xmlns=\"http://www.idpf.org/2007/opf\" "
                  "version=\"2.0\" unique-identifier=\"id\"><metadata "
                  "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>" + title +
                      "</dc:title><dc:identifier id=\"id\">sample</dc:identifier><dc:language>zh</dc:language>"
                      "</metadata><manifest>" + manifest + "</manifest><spine>" + spine + "</spine></package>\n"});
  return storedZip(entries);
}

std::vector<uint8_t> storedZip(const std::vector<std::pair<std::string, std::string>>& entries) {
  return sample_epub_detail::storedZip(entries);
}

}  // namespace SampleEpub
