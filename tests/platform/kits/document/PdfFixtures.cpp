/*
 * Builds PDF, zip and Word files in memory for the tests. Pages drawn by Cairo come through
 * cairoPdf, whose stream callback gathers the bytes. The other PDF files are lists of object texts
 * that handWrittenPdf numbers by position and joins with offsets it measures while writing, so
 * references inside those texts must agree with the list order. encryptedPdf derives its keys and
 * ciphertext first, then goes the same way. The zip writer also notes where each entry starts and
 * puts its directory after the last one.
 */
#include "tests/platform/kits/document/PdfFixtures.h"

#include <cairo/cairo-pdf.h>

#include <array>
#include <cstdio>

#include "platform/crypto/Md5.h"

namespace pdf_fixtures {

Bytes cairoPdf(double width, double height, int pages, const std::function<void(cairo_t*, int)>& draw) {
  Bytes out;
  // The callback is a plain C function pointer and so cannot capture: `out` reaches it as the
  // closure and must stay in place until the surface is finished.
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
      [](void* closure, const unsigned char* data, unsigned int length) {
        auto* bytes = static_cast<Bytes*>(closure);
        bytes->insert(bytes->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
      },
      &out, width, height);
  cairo_t* cr = cairo_create(surface);
  for (int i = 0; i < pages; ++i) {
    // Colour, transform or clip set by `draw` on one page must not carry over to the next.
    cairo_save(cr);
    draw(cr, i);
    cairo_restore(cr);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  // Finishing writes the rest of the file through the callback, so it has to come before `out` is
  // returned.
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  return out;
}

Bytes squarePdf(double width, double height, int pages, double x, double y, double side) {
  return cairoPdf(width, height, pages, [&](cairo_t* cr, int) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_rectangle(cr, x, y, side, side);
    cairo_fill(cr);
  });
}

std::string handWrittenPdf(const std::vector<std::string>& objects, const std::string& trailer) {
  std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objects.size(); ++i) {
    // Taken before the object is appended, so it is the byte where "1 0 obj" and its successors
    // begin.
    offsets.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t xref = out.size();
  // One more than the objects, because entry 0 is the head of the free list: five objects give "0
  // 6".
  out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t offset : offsets) {
    char line[24];
    // Each entry must be exactly 20 bytes, as readers find entry n by multiplying: 10 digits, a
    // space, 5 digits, a space, "n", a space and the newline. With the terminator that fits the 24
    // of `line`.
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    out += line;
  }
  out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R " + trailer + " >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return out;
}

std::string streamObject(const std::string& content) {
  // The length counts the content alone, without the line break before "endstream".
  return "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream";
}

std::string rotatedCroppedPdf() {
  return handWrittenPdf({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 800] /CropBox [100 200 400 600] /Rotate 90"
      " /Contents 4 0 R /Annots [5 0 R] >>",
      streamObject("0.8 g 0 0 600 800 re f 0 g 150 500 50 50 re f"),
      "<< /Type /Annot /Subtype /Link /Rect [150 500 200 550] /Border [0 0 0]"
      " /A << /S /URI /URI (https://example.test/rotated) >> >>",
  });
}

namespace pdf_fixtures_detail {

// The standard security handler's padding.
constexpr std::array<uint8_t, 32> kPadding = {0x28, 0xBF, 0x4E, 0x5E, 0x4E, 0x75, 0x8A, 0x41, 0x64, 0x00, 0x4E,
                                              0x56, 0xFF, 0xFA, 0x01, 0x08, 0x2E, 0x2E, 0x00, 0xB6, 0xD0, 0x68,
                                              0x3E, 0x80, 0x2F, 0x0C, 0xA9, 0xFE, 0x64, 0x53, 0x69, 0x7A};

// Exactly 32 bytes: a password of 5 characters is followed by the first 27 bytes of the padding,
// an empty one gives the whole padding, and a longer one is cut.
Bytes padded(const std::string& password) {
  Bytes out(password.begin(), password.begin() + std::min<size_t>(password.size(), 32));
  for (size_t i = 0; out.size() < 32; ++i) out.push_back(kPadding[i]);
  return out;
}

// The key must not be empty, since its size is the divisor below. Output is as long as the input,
// and the same call with the same key decrypts.
Bytes rc4(const Bytes& key, const Bytes& data) {
  std::array<uint8_t, 256> s;
  for (int i = 0; i < 256; ++i) s[i] = static_cast<uint8_t>(i);
  for (int i = 0, j = 0; i < 256; ++i) {
    j = (j + s[i] + key[i % key.size()]) & 0xFF;
    std::swap(s[i], s[j]);
  }
  Bytes out(data.size());
  for (size_t n = 0, i = 0, j = 0; n < data.size(); ++n) {
    i = (i + 1) & 0xFF;
    j = (j + s[i]) & 0xFF;
    std::swap(s[i], s[j]);
    out[n] = data[n] ^ s[(s[i] + s[j]) & 0xFF];
  }
  return out;
}

Bytes md5(const Bytes& data) {
  const Md5::Digest d = Md5::digest(data);
  return Bytes(d.begin(), d.end());
}

std::string hex(const Bytes& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out = "<";
  for (uint8_t b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out + ">";
}

}  // namespace pdf_fixtures_detail

// The order matters: O goes into the hash that gives the file key, and that key then makes U and
// the content's key.
std::string encryptedPdf(const std::string& userPassword, const std::string& ownerPassword) {
  using namespace pdf_fixtures_detail;
  const Bytes id = bytesOf("0123456789abcdef");
  const int32_t permissions = -4;
  // O: the padded user password under a key from the owner password.
  Bytes ownerKey = md5(padded(ownerPassword.empty() ? userPassword : ownerPassword));
  // 40 bits: the first 5 bytes of the digest.
  ownerKey.resize(5);
  const Bytes o = rc4(ownerKey, padded(userPassword));
  // The file key, and U: the padding under it.
  Bytes keyInput = padded(userPassword);
  keyInput.insert(keyInput.end(), o.begin(), o.end());
  // Low byte first: -4 adds FC FF FF FF.
  for (int shift = 0; shift < 32; shift += 8) keyInput.push_back(static_cast<uint8_t>(uint32_t(permissions) >> shift));
  keyInput.insert(keyInput.end(), id.begin(), id.end());
  Bytes key = md5(keyInput);
  key.resize(5);
  const Bytes u = rc4(key, Bytes(kPadding.begin(), kPadding.end()));
  // The page's content is object 4: its own key from the file key and its number.
  Bytes objectKeyInput = key;
  // Object number in three bytes, low first, then generation in two. The 4 must stay the content's
  // place in the list below, or the page decrypts to noise.
  objectKeyInput.insert(objectKeyInput.end(), {4, 0, 0, 0, 0});
  Bytes objectKey = md5(objectKeyInput);
  // The 5 bytes of the file key plus the 5 added above.
  objectKey.resize(10);
  const Bytes content = rc4(objectKey, bytesOf("0 g 20 20 60 60 re f"));
  return handWrittenPdf(
      {
          "<< /Type /Catalog /Pages 2 0 R >>",
          "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R >>",
          streamObject(textOf(content)),
          "<< /Filter /Standard /V 1 /R 2 /O " + hex(o) + " /U " + hex(u) + " /P " + std::to_string(permissions) + " >>",
      },
      "/Encrypt 5 0 R /ID [" + hex(id) + hex(id) + "]");
}

std::string manyPagesPdf(int pages) {
  std::string kids;
  // Objects 1 and 2 are the catalogue and the page tree, so page i (from 0) is object i + 3.
  for (int i = 0; i < pages; ++i) kids += std::to_string(i + 3) + " 0 R ";
  std::vector<std::string> objects(2 + static_cast<size_t>(pages), "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>");
  objects[0] = "<< /Type /Catalog /Pages 2 0 R >>";
  objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>";
  return handWrittenPdf(objects);
}

namespace pdf_fixtures_detail {

uint32_t crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    // The subtraction gives all ones when the low bit is set and zero otherwise, so the polynomial
    // is applied without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Lowest byte first: le(20, 2) gives 14 00. `bytes` may be at most 4, the width of the value.
std::string le(uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

}  // namespace pdf_fixtures_detail

std::string storedZip(const std::vector<std::pair<std::string, std::string>>& entries) {
  using pdf_fixtures_detail::le;
  std::string out, directory;
  for (const auto& [name, data] : entries) {
    const uint32_t crc = pdf_fixtures_detail::crc32(data);
    // version 2.0, no flags, stored, 1980-01-01 00:00, sizes, name
    const std::string common = le(20, 2) + le(0, 2) + le(0, 2) + le(0, 2) + le(0x21, 2) + le(crc, 4) +
                               le(uint32_t(data.size()), 4) + le(uint32_t(data.size()), 4) +
                               le(uint32_t(name.size()), 2) + le(0, 2);
    // Must run before the entry is appended: `out.size()` is still the offset of its local header.
    directory += le(0x02014b50, 4) + le(20, 2) + common + le(0, 2) + le(0, 2) + le(0, 2) + le(0, 4) +
                 le(uint32_t(out.size()), 4) + name;
    out += le(0x04034b50, 4) + common + name + data;
  }
  const uint32_t at = uint32_t(out.size());
  out += directory;
  // The count is written twice, for this disk and for the whole archive, in 16 bits each.
  out += le(0x06054b50, 4) + le(0, 2) + le(0, 2) + le(uint32_t(entries.size()), 2) + le(uint32_t(entries.size()), 2) +
         le(uint32_t(directory.size()), 4) + le(at, 4) + le(0, 2);
  return out;
}

// The paragraph goes into the XML as it is, so an ampersand or angle bracket in it must already be
// escaped.
std::string minimalDocx(const std::string& paragraph) {
  const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
  return storedZip({
      {"[Content_Types].xml",
       head + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
              "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
              "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
              "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
              "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>"},
      {"_rels/.rels",
       head + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
              "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
              "relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>"},
      {"word/document.xml",
       head + "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
              "<w:body><w:p><w:r><w:t>" + paragraph + "</w:t></w:r></w:p></w:body></w:document>"},
  });
}

// Both copy byte for byte, without converting text, so zeros and ciphertext survive the way there
// and back.
Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }
std::string textOf(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace pdf_fixtures
