/*
 * Builds a tiny TrueType font in memory whose one visible glyph, a square, is mapped from "B".
 * Each table is filled as a big-endian byte string, then the directory is written with checksums,
 * offsets and lengths, followed by the padded tables. The glyph data must be complete before the
 * offsets that depend on its length.
 */
#include "tests/app/epub/data/engine/EngineTestFonts.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>

namespace epub_test_fonts {

namespace square_font_detail {

void u16(std::string& out, int value) {
  out += char((value >> 8) & 0xFF);
  out += char(value & 0xFF);
}

// Big-endian 16-bit values in a row.
void u16s(std::string& out, std::initializer_list<int> values) {
  for (int value : values) u16(out, value);
}

void u32(std::string& out, uint32_t value) {
  u16(out, int(value >> 16));
  u16(out, int(value & 0xFFFF));
}

uint32_t checksum(const std::string& table) {
  std::string padded = table;
  // Rounds up to whole 32-bit words, 5 bytes to 8, so the loop never reads past the end.
  padded.resize((padded.size() + 3) / 4 * 4, '\0');
  uint32_t sum = 0;
  for (size_t i = 0; i < padded.size(); i += 4) {
    sum += uint32_t(uint8_t(padded[i])) << 24 | uint32_t(uint8_t(padded[i + 1])) << 16 |
           uint32_t(uint8_t(padded[i + 2])) << 8 | uint8_t(padded[i + 3]);
  }
  return sum;
}

}  // namespace square_font_detail

std::string squareFont() {
  using square_font_detail::u16;
  using square_font_detail::u16s;
  using square_font_detail::u32;
  std::map<std::string, std::string> tables;  // sorted by tag, as the directory wants

  std::string& glyf = tables["glyf"];  // glyph 0 (.notdef) is empty; glyph 1 the square
  u16(glyf, 1);                        // one contour
  u16s(glyf, {100, 0, 600, 700});
  u16(glyf, 3);  // last point of the contour
  u16(glyf, 0);  // no instructions
  glyf += std::string(4, '\x01');  // on-curve points, 16-bit deltas
  // Deltas from point to point: (100, 0), (100, 700), (600, 700), (600, 0).
  for (int dx : {100, 0, 500, 0}) u16(glyf, dx);
  for (int dy : {0, 700, 0, -700}) u16(glyf, dy);

  std::string& loca = tables["loca"];  // short offsets (halved)
  // Two glyphs need three offsets. Glyph 0 runs from 0 to 0 and is empty; glyph 1 ends at 34
  // bytes, stored as 17.
  u16s(loca, {0, 0, int(glyf.size() / 2)});

  std::string& head = tables["head"];
  for (uint32_t value : {0x00010000u, 0x00010000u, 0u, 0x5F0F3CF5u}) u32(head, value);
  u16s(head, {0x000B, 1000});
  head += std::string(16, '\0');  // created, modified
  u16s(head, {100, 0, 600, 700});
  u16s(head, {0, 8, 2, 0, 0});

  std::string& hhea = tables["hhea"];
  u32(hhea, 0x00010000);
  // 0x10000 - 200 is -200 in 16-bit two's complement.
  u16s(hhea, {800, 0x10000 - 200, 0, 700});
  u16s(hhea, {0, 0, 600, 1, 0, 0});
  hhea += std::string(8, '\0');
  u16s(hhea, {0, 2});

  std::string& hmtx = tables["hmtx"];
  u16s(hmtx, {500, 0, 700, 100});

  std::string& maxp = tables["maxp"];
  u32(maxp, 0x00010000);
  u16s(maxp, {2, 4, 1, 0, 0, 2});
  for (int i = 0; i < 8; ++i) u16(maxp, 0);

  std::string& cmap = tables["cmap"];  // Windows Unicode, format 4: "B" → glyph 1
  u16s(cmap, {0, 1, 3, 1});
  u32(cmap, 12);
  u16s(cmap, {4, 32, 0, 4, 4, 1, 0});
  u16s(cmap, {0x42, 0xFFFF, 0});
  u16s(cmap, {0x42, 0xFFFF});
  // Deltas add modulo 65536: 0x42 gives glyph 1, and the closing 0xFFFF wraps to 0.
  u16s(cmap, {(1 - 0x42) & 0xFFFF, 1});
  u16s(cmap, {0, 0});

  std::string font;
  const int count = int(tables.size());
  u32(font, 0x00010000);
  // 64 and 2 fit four to seven tables; an eighth would need 128 and 3.
  u16s(font, {count, 64, 2, count * 16 - 64});
  uint32_t offset = uint32_t(12 + 16 * count);
  std::string body;
  for (const auto& [tag, table] : tables) {
    font += tag;
    u32(font, square_font_detail::checksum(table));
    u32(font, offset + uint32_t(body.size()));
    // The directory holds the unpadded length, while padding keeps the next offset a multiple of
    // 4.
    u32(font, uint32_t(table.size()));
    body += table;
    body.resize((body.size() + 3) / 4 * 4, '\0');
  }
  return font + body;
}

}  // namespace epub_test_fonts
