#include "platform/kits/pdf/internal/PdfKitFilters.h"

#include <zlib.h>

#include <cstdlib>

namespace pdf_kit_filters {

using namespace pdf_kit_syntax;

namespace {

std::nullopt_t declined(std::string* why, const char* text) {
  if (why) *why = text;
  return std::nullopt;
}

std::optional<std::string> inflated(std::string_view data, size_t limit, std::string* why) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return declined(why, "a broken stream");
  std::string out;
  out.resize(std::min(limit, std::max<size_t>(4096, data.size() * 4)));
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  int status = Z_OK;
  while (true) {
    z.next_out = reinterpret_cast<Bytef*>(out.data() + z.total_out);
    z.avail_out = static_cast<uInt>(out.size() - z.total_out);
    status = inflate(&z, Z_NO_FLUSH);
    if (status != Z_OK || z.avail_out != 0) break;
    if (out.size() >= limit) {
      status = Z_MEM_ERROR;
      break;
    }
    out.resize(std::min(limit, out.size() * 2));
  }
  const size_t produced = z.total_out;
  inflateEnd(&z);
  if (status == Z_MEM_ERROR && produced >= limit) return declined(why, "a stream too long to decode");
  if (status != Z_STREAM_END) return declined(why, "a broken stream");
  out.resize(produced);
  return out;
}

// A name, or an array of one name.
std::optional<std::string_view> single(std::string_view text, const Value* value) {
  if (!value) return std::string_view();
  if (value->kind == ValueKind::Name) return value->name;
  if (value->kind != ValueKind::Array) return std::nullopt;
  Lexer lexer(text, value->begin + 1);
  const auto item = readValue(lexer);
  if (!item) return std::string_view();  // []
  if (item->kind != ValueKind::Name) return std::nullopt;
  const Token close = lexer.next();
  if (close.kind != TokenKind::ArrayClose) return std::nullopt;
  return item->name;
}

}  // namespace

std::optional<std::string> undoPngRows(std::string_view rows, size_t columns, size_t pixel) {
  const size_t stride = columns + 1;
  if (columns == 0 || pixel == 0 || rows.size() % stride != 0) return std::nullopt;
  std::string out(rows.size() / stride * columns, '\0');
  const auto* in = reinterpret_cast<const unsigned char*>(rows.data());
  auto* row = reinterpret_cast<unsigned char*>(out.data());
  const unsigned char* above = nullptr;
  for (size_t r = 0; r < rows.size() / stride; ++r, in += stride, row += columns) {
    const unsigned char type = in[0];
    const unsigned char* raw = in + 1;
    for (size_t i = 0; i < columns; ++i) {
      const int left = i >= pixel ? row[i - pixel] : 0;
      const int up = above ? above[i] : 0;
      const int corner = above && i >= pixel ? above[i - pixel] : 0;
      int add = 0;
      switch (type) {
        case 0: break;
        case 1: add = left; break;
        case 2: add = up; break;
        case 3: add = (left + up) / 2; break;
        case 4: {
          const int p = left + up - corner, pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - corner);
          add = pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
          break;
        }
        default: return std::nullopt;
      }
      row[i] = static_cast<unsigned char>(raw[i] + add);
    }
    above = row;
  }
  return out;
}

std::optional<std::string> decoded(std::string_view text, const std::vector<Entry>& entries, std::string_view data,
                                   size_t limit, std::string* why) {
  const auto filter = single(text, find(entries, "Filter"));
  if (!filter) return declined(why, "a filter the index does not read");
  if (filter->empty()) {
    if (data.size() > limit) return declined(why, "a stream too long to decode");
    return std::string(data);
  }
  if (*filter != "FlateDecode" && *filter != "Fl") return declined(why, "a filter the index does not read");
  // Its parameters: a dictionary, an array of one, or none.
  const Value* parameters = find(entries, "DecodeParms");
  std::optional<std::vector<Entry>> given;
  if (parameters && parameters->kind == ValueKind::Array) {
    Lexer lexer(text, parameters->begin + 1);
    const auto item = readValue(lexer);
    if (item && item->kind == ValueKind::Dict) given = dictEntries(text, *item);
    else if (item && textOf(text, *item) != "null") return declined(why, "decoding parameters the index does not read");
  } else if (parameters && parameters->kind == ValueKind::Dict) {
    given = dictEntries(text, *parameters);
  } else if (parameters && textOf(text, *parameters) != "null") {
    return declined(why, "decoding parameters the index does not read");
  }
  auto out = inflated(data, limit, why);
  if (!out || !given) return out;
  const auto integer = [&](std::string_view key, int64_t otherwise) -> std::optional<int64_t> {
    const Value* value = find(*given, key);
    if (!value) return otherwise;
    if (value->kind != ValueKind::Integer) return std::nullopt;
    return value->number;
  };
  const auto predictor = integer("Predictor", 1), columns = integer("Columns", 1), colors = integer("Colors", 1),
             bits = integer("BitsPerComponent", 8);
  if (!predictor || !columns || !colors || !bits) return declined(why, "decoding parameters the index does not read");
  if (*predictor == 1) return out;
  if (*predictor < 10 || *predictor > 15 || *columns < 1 || *columns > (1 << 20) || *colors < 1 || *colors > 32 ||
      (*bits != 1 && *bits != 2 && *bits != 4 && *bits != 8 && *bits != 16)) {
    return declined(why, "decoding parameters the index does not read");
  }
  const int64_t bitsWide = *columns * *colors * *bits;
  const auto rows = undoPngRows(*out, static_cast<size_t>((bitsWide + 7) / 8),
                                static_cast<size_t>(std::max<int64_t>(1, *colors * *bits / 8)));
  if (!rows) return declined(why, "a broken stream");
  return rows;
}

}  // namespace pdf_kit_filters
