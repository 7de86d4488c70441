#pragma once

// PDF files whose cross-references are streams, made from files with a plain table
// (Cairo's, or handWrittenPdf's): the same objects, the plain ones packed into object
// streams if asked, the offsets in a cross-reference stream (compressed or stored,
// with PNG predictor rows or without), or a table pointing to one. Header only: the
// PDF pages benchmark makes its files with it too.

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pdf_stream_fixtures {

struct Options {
  bool objectStreams = true;  // plain objects go into object streams
  int perStream = 100;        // objects an object stream holds
  bool compressed = true;     // FlateDecode; stored as they are otherwise
  int predictor = 12;         // the cross-reference rows': 0 none, 10 to 14 one PNG filter, 15 each in turn
  // A table too, which leaves the objects in object streams out or lists them as free,
  // and points to the stream (/XRefStm), which lists only those.
  enum class Table { None, LeavesOut, Frees } table = Table::None;
};

inline std::string deflated(std::string_view data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
            static_cast<uLong>(data.size()), 6);
  out.resize(size);
  return out;
}

// Rows of `columns` bytes, each led by its PNG filter byte: `predictor` 10 to 14 gives
// filter 0 to 4 to every row, 15 gives them in turn.
inline std::string pngRows(std::string_view data, size_t columns, int predictor) {
  std::string out;
  const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
  for (size_t r = 0; r * columns < data.size(); ++r) {
    const int type = predictor == 15 ? static_cast<int>(r % 5) : predictor - 10;
    out += static_cast<char>(type);
    const unsigned char* row = bytes + r * columns;
    const unsigned char* above = r ? row - columns : nullptr;
    for (size_t i = 0; i < columns; ++i) {
      const int left = i ? row[i - 1] : 0, up = above ? above[i] : 0, corner = above && i ? above[i - 1] : 0;
      int guess = 0;
      if (type == 1) guess = left;
      if (type == 2) guess = up;
      if (type == 3) guess = (left + up) / 2;
      if (type == 4) {
        const int p = left + up - corner, pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - corner);
        guess = pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      out += static_cast<char>(row[i] - guess);
    }
  }
  return out;
}

// A stream object's text: the dictionary's entries (without /Length), then the data
// as the options store it.
inline std::string streamText(const std::string& entries, const std::string& data, bool compressed) {
  const std::string stored = compressed ? deflated(data) : data;
  return "<< " + entries + (compressed ? " /Filter /FlateDecode" : "") + " /Length " + std::to_string(stored.size()) +
         " >>\nstream\n" + stored + "\nendstream";
}

// A reference entry of the file's last trailer or cross-reference stream ("/Root 1 0 R").
inline std::string lastEntry(const std::string& file, const std::string& key) {
  const size_t at = file.rfind("/" + key + " ");
  if (at == std::string::npos) return "";
  const size_t r = file.find('R', at + key.size() + 2);
  return file.substr(at, r + 1 - at);
}

inline std::string lastStartxref(const std::string& file) {
  const size_t mark = file.rfind("startxref");
  return file.substr(mark + 10, file.find('\n', mark + 10) - mark - 10);
}

// A cross-reference stream object numbered `number` of rows (type, offset or object
// stream, generation or place) for the ranges of `index` ("" for [0 size]).
inline std::string xrefStream(const std::vector<std::array<uint32_t, 3>>& rows, int size, const std::string& index,
                              const std::string& more, const Options& options) {
  std::string raw;
  for (const auto& row : rows) {
    raw += static_cast<char>(row[0]);
    for (int shift = 24; shift >= 0; shift -= 8) raw += static_cast<char>(row[1] >> shift & 0xFF);
    raw += static_cast<char>(row[2] >> 8 & 0xFF);
    raw += static_cast<char>(row[2] & 0xFF);
  }
  std::string entries = "/Type /XRef /Size " + std::to_string(size) + " /W [1 4 2] " + more;
  if (!index.empty()) entries += " /Index [" + index + "]";
  if (options.compressed && options.predictor) {
    raw = pngRows(raw, 7, options.predictor);
    entries += " /DecodeParms << /Predictor " + std::to_string(options.predictor) + " /Columns 7 >>";
  }
  return streamText(entries, raw, options.compressed);
}

// The file rewritten with its cross-references in a stream.
inline std::string withXrefStream(const std::string& file, const Options& options = {}) {
  // The table's objects: each runs to the next one, or to the table.
  const size_t table = std::stoul(lastStartxref(file));
  const size_t count = std::stoul(file.substr(table + 7, file.find('\n', table + 7) - table - 7));
  const size_t entries = file.find('\n', table + 5) + 1;
  std::map<size_t, int> byOffset;
  for (size_t n = 1; n < count; ++n) {
    const std::string entry = file.substr(entries + 20 * n, 20);
    if (entry[17] == 'n') byOffset[std::stoul(entry.substr(0, 10))] = static_cast<int>(n);
  }
  std::vector<std::string> bodies(count);
  for (auto it = byOffset.begin(); it != byOffset.end(); ++it) {
    const size_t end = std::next(it) == byOffset.end() ? table : std::next(it)->first;
    const size_t begin = file.find("obj", it->first) + 3;
    bodies[static_cast<size_t>(it->second)] = file.substr(begin, file.rfind("endobj", end) - begin);
  }
  std::string out = "%PDF-1.5\n%\xE2\xE3\xCF\xD3\n";
  std::vector<std::array<uint32_t, 3>> rows(count, {0, 0, 0xFFFF});
  std::vector<int> packed;
  for (size_t n = 1; n < count; ++n) {
    if (bodies[n].empty()) continue;
    if (options.objectStreams && bodies[n].find("endstream") == std::string::npos) {
      packed.push_back(static_cast<int>(n));
      continue;
    }
    rows[n] = {1, static_cast<uint32_t>(out.size()), 0};
    out += std::to_string(n) + " 0 obj" + bodies[n] + "endobj\n";
  }
  for (size_t first = 0; first < packed.size(); first += static_cast<size_t>(options.perStream)) {
    const size_t last = std::min(packed.size(), first + static_cast<size_t>(options.perStream));
    std::string header, objects;
    for (size_t i = first; i < last; ++i) {
      const size_t n = static_cast<size_t>(packed[i]);
      rows[n] = {2, static_cast<uint32_t>(rows.size()), static_cast<uint32_t>(i - first)};
      header += std::to_string(n) + " " + std::to_string(objects.size()) + " ";
      objects += bodies[n] + "\n";
    }
    rows.push_back({1, static_cast<uint32_t>(out.size()), 0});
    out += std::to_string(rows.size() - 1) + " 0 obj\n" +
           streamText("/Type /ObjStm /N " + std::to_string(last - first) + " /First " + std::to_string(header.size() + 1),
                      header + "\n" + objects, options.compressed) +
           "\nendobj\n";
  }
  const std::string trailer = lastEntry(file, "Root") + " " + lastEntry(file, "Info");
  const size_t number = rows.size();
  const int size = static_cast<int>(number + 1);
  rows.push_back({1, static_cast<uint32_t>(out.size()), 0});
  if (options.table == Options::Table::None) {
    out += std::to_string(number) + " 0 obj\n" + xrefStream(rows, size, "", trailer, options) + "\nendobj\n";
    return out + "startxref\n" + std::to_string(rows.back()[1]) + "\n%%EOF\n";
  }
  // The stream lists what lies in object streams; the rest is free there, at offsets in the table.
  std::vector<std::array<uint32_t, 3>> inStreams(rows.size(), {0, 0, 0xFFFF});
  for (size_t n = 0; n < rows.size(); ++n) {
    if (rows[n][0] == 2) inStreams[n] = rows[n];
  }
  out += std::to_string(number) + " 0 obj\n" + xrefStream(inStreams, size, "", "", options) + "\nendobj\n";
  const size_t at = out.size();
  out += "xref\n";
  for (size_t n = 0; n < rows.size();) {
    size_t end = n;
    while (end < rows.size() && (options.table == Options::Table::Frees || rows[end][0] != 2)) ++end;
    if (end > n) out += std::to_string(n) + " " + std::to_string(end - n) + "\n";
    for (; n < end; ++n) {
      char line[24];
      std::snprintf(line, sizeof line, "%010u %05u %c \n", rows[n][0] == 1 ? rows[n][1] : 0u,
                    rows[n][0] == 1 ? 0u : n ? 0u : 65535u, rows[n][0] == 1 ? 'n' : 'f');
      out += line;
    }
    while (n < rows.size() && rows[n][0] == 2 && options.table == Options::Table::LeavesOut) ++n;
  }
  return out + "trailer\n<< /Size " + std::to_string(size) + " " + trailer + " /XRefStm " +
         std::to_string(rows[number][1]) + " >>\nstartxref\n" + std::to_string(at) + "\n%%EOF\n";
}

// The file with an update appended: the objects given (number, text) replace or add to
// the ones before, in a cross-reference stream of its own (numbered `size`), whose
// /Prev is the file's last cross-references (or itself, with `loop`).
inline std::string withStreamUpdate(const std::string& file, const std::vector<std::pair<int, std::string>>& objects,
                                    int size, const Options& options = {}, bool loop = false) {
  std::string out = file;
  std::vector<std::pair<int, size_t>> placed;
  for (const auto& [number, text] : objects) {
    placed.emplace_back(number, out.size());
    out += std::to_string(number) + " 0 obj\n" + text + "\nendobj\n";
  }
  placed.emplace_back(size, out.size());
  std::sort(placed.begin(), placed.end());
  std::vector<std::array<uint32_t, 3>> rows;
  std::string index;
  for (const auto& [number, at] : placed) {
    rows.push_back({1, static_cast<uint32_t>(at), 0});
    index += std::to_string(number) + " 1 ";
  }
  const size_t at = out.size();
  const std::string prev = loop ? std::to_string(at) : lastStartxref(file);
  out += std::to_string(size) + " 0 obj\n" +
         xrefStream(rows, size + 1, index, lastEntry(file, "Root") + " /Prev " + prev, options) + "\nendobj\n";
  return out + "startxref\n" + std::to_string(at) + "\n%%EOF\n";
}

}  // namespace pdf_stream_fixtures
