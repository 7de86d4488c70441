// Makes the reader's resource bundle "Folivant.bundle" of the application bundle:
//
//   Folivant.bundle/fvBook.sqlite3   the empty shelf database with its shipped tables
//   Folivant.bundle/fvRes.zip        the resource folder start-up unpacks:
//       fvRes/fvBook.sqlite3                 the same database
//       fvRes/resource/fonts/fzxh_GBK.ttf    the marker font
//
// The marker font tells start-up that the resource folder is complete; it is a
// small TrueType face of our own with one box glyph. The same input gives the same
// bytes, so the committed files change only when this program does.
//
//   build/bin/folivant_bundle resources

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/shelf/data/sqlite/fvBookTables.h"
#include "app/shell/SfntFontData.h"
#include "platform/core/ZipWriter.h"
#include "platform/ui/CGFont.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

constexpr const char* kFamilyName = "Folivant Marker";
constexpr const char* kPostScriptName = "FolivantMarker";
constexpr uint16_t kUnitsPerEm = 1000;

struct Writer {
  Bytes bytes;
  void u8(uint8_t v) { bytes.push_back(v); }
  void u16(uint16_t v) {
    u8(static_cast<uint8_t>(v >> 8));
    u8(static_cast<uint8_t>(v));
  }
  void i16(int16_t v) { u16(static_cast<uint16_t>(v)); }
  void u32(uint32_t v) {
    u16(static_cast<uint16_t>(v >> 16));
    u16(static_cast<uint16_t>(v));
  }
  void zeros(size_t n) { bytes.insert(bytes.end(), n, 0); }
};

Bytes headTable() {
  Writer w;
  w.u32(0x00010000);  // version
  w.u32(0x00010000);  // font revision
  w.u32(0);           // checksum adjustment, set once the file is assembled
  w.u32(0x5F0F3CF5);  // magic number
  w.u16(0x000B);      // baseline at y 0, left side bearing at x 0, integer scaling
  w.u16(kUnitsPerEm);
  w.zeros(16);        // created, modified
  w.i16(50);          // x min
  w.i16(0);           // y min
  w.i16(450);         // x max
  w.i16(700);         // y max
  w.u16(0);           // mac style
  w.u16(8);           // lowest readable size
  w.i16(2);           // font direction hint
  w.i16(0);           // short loca offsets
  w.i16(0);           // glyph data format
  return w.bytes;
}

Bytes hheaTable() {
  Writer w;
  w.u32(0x00010000);
  w.i16(800);   // ascender
  w.i16(-200);  // descender
  w.i16(0);     // line gap
  w.u16(500);   // advance width max
  w.i16(50);    // min left side bearing
  w.i16(50);    // min right side bearing
  w.i16(450);   // x max extent
  w.i16(1);     // caret slope rise
  w.i16(0);     // caret slope run
  w.i16(0);     // caret offset
  w.zeros(8);   // reserved
  w.i16(0);     // metric data format
  w.u16(1);     // number of horizontal metrics
  return w.bytes;
}

Bytes maxpTable() {
  Writer w;
  w.u32(0x00010000);
  w.u16(1);  // glyphs
  w.u16(4);  // points
  w.u16(1);  // contours
  w.u16(0);  // composite points
  w.u16(0);  // composite contours
  w.u16(2);  // zones
  w.zeros(2 * 8);
  return w.bytes;
}

Bytes hmtxTable() {
  Writer w;
  w.u16(500);
  w.i16(50);
  return w.bytes;
}

// One glyph: a box from (50, 0) to (450, 700).
Bytes glyfTable() {
  Writer w;
  w.i16(1);  // contours
  w.i16(50);
  w.i16(0);
  w.i16(450);
  w.i16(700);
  w.u16(3);  // last point of the contour
  w.u16(0);  // no instructions
  for (int i = 0; i < 4; ++i) w.u8(0x01);  // on the curve, 16-bit coordinates
  for (int16_t dx : {50, 0, 400, 0}) w.i16(dx);
  for (int16_t dy : {0, 700, 0, -700}) w.i16(dy);
  if (w.bytes.size() % 2) w.u8(0);
  return w.bytes;
}

Bytes locaTable(size_t glyphBytes) {
  Writer w;
  w.u16(0);
  w.u16(static_cast<uint16_t>(glyphBytes / 2));
  return w.bytes;
}

// Maps no character: every one shows the box.
Bytes cmapTable() {
  Writer w;
  w.u16(0);  // version
  w.u16(1);  // encodings
  w.u16(3);  // Windows
  w.u16(1);  // Unicode BMP
  w.u32(12);
  w.u16(4);   // format
  w.u16(24);  // length
  w.u16(0);   // language
  w.u16(2);   // 2 × segments
  w.u16(2);   // search range
  w.u16(0);   // entry selector
  w.u16(0);   // range shift
  w.u16(0xFFFF);  // end code
  w.u16(0);       // reserved
  w.u16(0xFFFF);  // start code
  w.i16(1);       // delta
  w.u16(0);       // range offset
  return w.bytes;
}

Bytes nameTable() {
  const std::vector<std::pair<uint16_t, std::string>> names = {
      {1, kFamilyName}, {2, "Regular"}, {4, kFamilyName}, {6, kPostScriptName}};
  Writer w;
  w.u16(0);
  w.u16(static_cast<uint16_t>(names.size()));
  w.u16(static_cast<uint16_t>(6 + 12 * names.size()));
  Writer strings;
  for (const auto& [id, text] : names) {
    w.u16(3);       // Windows
    w.u16(1);       // Unicode BMP
    w.u16(0x0409);  // English
    w.u16(id);
    w.u16(static_cast<uint16_t>(text.size() * 2));
    w.u16(static_cast<uint16_t>(strings.bytes.size()));
    for (char c : text) strings.u16(static_cast<uint8_t>(c));  // ASCII as UTF-16BE
  }
  w.bytes.insert(w.bytes.end(), strings.bytes.begin(), strings.bytes.end());
  return w.bytes;
}

Bytes postTable() {
  Writer w;
  w.u32(0x00030000);  // no glyph names
  w.u32(0);           // italic angle
  w.i16(-100);        // underline position
  w.i16(50);          // underline thickness
  w.u32(0);           // proportional
  w.zeros(16);
  return w.bytes;
}

Bytes markerFont() {
  const Bytes glyf = glyfTable();
  // The directory in tag order, as readers search it.
  std::vector<SfntFontData::Table> tables = {
      {CGFontTableTag("cmap"), cmapTable()}, {CGFontTableTag("glyf"), glyf},
      {CGFontTableTag("head"), headTable()}, {CGFontTableTag("hhea"), hheaTable()},
      {CGFontTableTag("hmtx"), hmtxTable()}, {CGFontTableTag("loca"), locaTable(glyf.size())},
      {CGFontTableTag("maxp"), maxpTable()}, {CGFontTableTag("name"), nameTable()},
      {CGFontTableTag("post"), postTable()},
  };
  Bytes font = SfntFontData::assemble(tables);
  // head's checksum adjustment makes the whole file sum to 0xB1B0AFBA.
  const uint32_t adjustment = 0xB1B0AFBAu - SfntFontData::checksum(font.data(), font.size());
  size_t headOffset = 0;
  for (size_t i = 0; i < tables.size(); ++i) {
    const size_t record = SfntFontData::kHeaderBytes + SfntFontData::kRecordBytes * i;
    if (tables[i].tag == CGFontTableTag("head")) {
      headOffset = size_t(font[record + 8]) << 24 | size_t(font[record + 9]) << 16 | size_t(font[record + 10]) << 8 |
                   font[record + 11];
    }
  }
  for (int i = 0; i < 4; ++i) font[headOffset + 8 + i] = static_cast<uint8_t>(adjustment >> (24 - 8 * i));
  return font;
}

bool writeShelfDatabase(const fs::path& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  bool ok = sqlite3_exec(db, "PRAGMA page_size = 4096", nullptr, nullptr, nullptr) == SQLITE_OK;
  for (const auto& statement : fvBookTables::shippedTableStatements()) {
    ok = ok && sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ok = ok && sqlite3_exec(db, "VACUUM", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

Bytes readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: folivant_bundle RESOURCES_DIR\n");
    return 2;
  }
  const fs::path bundle = fs::path(argv[1]) / "Folivant.bundle";
  std::error_code error;
  fs::create_directories(bundle, error);
  const fs::path database = bundle / fvBookSQLite::kFileName;
  if (!writeShelfDatabase(database)) {
    std::fprintf(stderr, "folivant_bundle: cannot write %s\n", database.c_str());
    return 1;
  }
  const Bytes font = markerFont();
  if (!CGFontCreateWithData(font)) {
    std::fprintf(stderr, "folivant_bundle: the marker font does not load\n");
    return 1;
  }
  const fs::path archive = bundle / "fvRes.zip";
  ZipWriter zip(archive.string());
  zip.addDirectory("fvRes");
  zip.addFile("fvRes/fvBook.sqlite3", readFile(database));
  zip.addDirectory("fvRes/resource");
  zip.addDirectory("fvRes/resource/fonts");
  zip.addFile("fvRes/resource/fonts/fzxh_GBK.ttf", font);
  if (!zip.close()) {
    std::fprintf(stderr, "folivant_bundle: cannot write %s\n", archive.c_str());
    return 1;
  }
  std::printf("folivant_bundle: wrote %s and %s\n", database.c_str(), archive.c_str());
  return 0;
}
