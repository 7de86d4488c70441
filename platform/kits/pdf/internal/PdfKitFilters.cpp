/*
 * Decodes stream data for the page index and keeps recently decoded long streams for the whole
 * process. A request goes through decodedShared, which looks for an earlier result with the same
 * dictionary and data and otherwise calls decoded. That function reads the filter and its
 * parameters from the dictionary, inflates the data and, when a PNG predictor is given, passes the
 * result to undoPngRows. The list of kept streams is the only state shared between calls, and a
 * mutex guards it. Failures come back as an empty result with a reason in `why`, if the caller
 * passed one.
 */
#include "platform/kits/pdf/internal/PdfKitFilters.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <list>
#include <mutex>

namespace pdf_kit_filters {

using namespace pdf_kit_syntax;

namespace {

std::nullopt_t declined(std::string* why, const char* text) {
  if (why) *why = text;
  return std::nullopt;
}

// Inflates piece by piece through a fixed buffer, so the output is measured as it grows instead of
// trusting any stated length. Each return after inflateInit must go through inflateEnd, which
// frees zlib's state.
std::optional<std::string> inflated(std::string_view data, size_t limit, std::string* why) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return declined(why, "a broken stream");
  std::string out;
  // Only a first guess of four times the input, held to `limit`; the string still grows when it is
  // too small.
  out.reserve(std::min(limit, data.size() * 4 + 4096));
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  unsigned char buffer[1 << 16];
  int status = Z_OK;
  while (status == Z_OK) {
    z.next_out = buffer;
    z.avail_out = sizeof buffer;
    status = inflate(&z, Z_NO_FLUSH);
    const size_t produced = sizeof buffer - z.avail_out;
    // Tested before appending, so `out` never holds more than `limit` bytes.
    if (out.size() + produced > limit) {
      inflateEnd(&z);
      return declined(why, "a stream too long to decode");
    }
    out.append(reinterpret_cast<const char*>(buffer), produced);
    if (status == Z_OK && produced == 0) break;  // the data ends before the stream does
  }
  inflateEnd(&z);
  // Only a stream that reached its end marker counts; data cut off early is refused, not returned
  // in part.
  if (status != Z_STREAM_END) return declined(why, "a broken stream");
  return out;
}

// A name, or an array of one name.
std::optional<std::string_view> single(std::string_view text, const Value* value) {
  // Three results must be told apart: an empty view means no filter, a name is the filter, and
  // nullopt is a form that is not read.
  if (!value) return std::string_view();
  if (value->kind == ValueKind::Name) return value->name;
  if (value->kind != ValueKind::Array) return std::nullopt;
  Lexer lexer(text, value->begin + 1);
  const auto item = readValue(lexer);
  if (!item) return std::string_view();  // []
  if (item->kind != ValueKind::Name) return std::nullopt;
  // Anything but the closing bracket here is a second item, that is a chain of filters, which is
  // refused.
  const Token close = lexer.next();
  if (close.kind != TokenKind::ArrayClose) return std::nullopt;
  return item->name;
}

constexpr size_t kSharedFrom = 16u << 10;  // shorter streams decode as fast as they are found
constexpr size_t kSharedStreams = 8;
constexpr size_t kSharedBytes = 32u << 20;  // held, at most

// Holds its own copies of dictionary and data, because the caller's views may end before the next
// lookup compares against them. Those who received `decoded` keep it alive after the entry is
// dropped.
struct Shared {
  std::string text, data;  // the dictionary and the data, as read
  std::shared_ptr<const std::string> decoded;
};

std::mutex sharedMutex;
std::list<Shared>& shared() {
  static auto* streams = new std::list<Shared>;  // never destroyed: documents close at exit
  return *streams;
}

}  // namespace

// The lock is taken for the lookup and again for the insertion, but not while decoding, so a slow
// stream does not hold up other threads. Two threads may thus decode the same stream, and both
// results are valid.
std::shared_ptr<const std::string> decodedShared(std::string_view text, const std::vector<Entry>& entries,
                                                 std::string_view data, size_t limit, std::string* why) {
  const auto decode = [&]() -> std::shared_ptr<const std::string> {
    auto out = decoded(text, entries, data, limit, why);
    return out ? std::make_shared<const std::string>(std::move(*out)) : nullptr;
  };
  if (data.size() < kSharedFrom) return decode();
  {
    std::lock_guard lock(sharedMutex);
    auto& streams = shared();
    for (auto it = streams.begin(); it != streams.end(); ++it) {
      // The lengths are compared first, so the long byte comparison runs only for likely matches.
      if (it->data.size() != data.size() || it->text != text || it->data != data) continue;
      // The kept result may have been decoded under a larger limit than this caller allows.
      if (it->decoded->size() > limit) return declined(why, "a stream too long to decode"), nullptr;
      // Moves the entry to the front without copying it; the trimming below drops entries from the
      // far end, so this keeps used ones longest.
      streams.splice(streams.begin(), streams, it);
      return streams.front().decoded;
    }
  }
  auto out = decode();
  if (!out) return nullptr;
  std::lock_guard lock(sharedMutex);
  auto& streams = shared();
  streams.push_front({std::string(text), std::string(data), out});
  size_t bytes = 0, kept = 0;
  for (auto it = streams.begin(); it != streams.end();) {
    bytes += it->decoded->size() + it->data.size();
    // The newest entry stays even if it alone passes kSharedBytes. `bytes` also counts dropped
    // entries: with 10, 30 and 1 MB, the second makes 40 and goes, and the third makes 41 and goes
    // too.
    if (++kept > kSharedStreams || (kept > 1 && bytes > kSharedBytes)) {
      it = streams.erase(it);
    } else {
      ++it;
    }
  }
  return out;
}

// Each row is rebuilt from the decoded bytes to its left and in the row above, so rows must be
// handled in order. Arithmetic wraps at 256: 250 + 10 gives 4.
std::optional<std::string> undoPngRows(std::string_view rows, size_t columns, size_t pixel) {
  const size_t stride = columns + 1;
  if (columns == 0 || pixel == 0 || rows.size() % stride != 0) return std::nullopt;
  std::string out(rows.size() / stride * columns, '\0');
  const std::string zeros(columns, '\0');  // above the first row
  const auto* in = reinterpret_cast<const unsigned char*>(rows.data());
  auto* row = reinterpret_cast<unsigned char*>(out.data());
  const auto* above = reinterpret_cast<const unsigned char*>(zeros.data());
  // Held to the row length, so a pixel wider than the row does not make the copies run past its
  // end.
  const size_t lead = std::min(pixel, columns);  // the bytes with nothing to their left
  for (size_t r = 0; r < rows.size() / stride; ++r, in += stride, row += columns) {
    const unsigned char* raw = in + 1;
    switch (in[0]) {
      case 0: std::copy(raw, raw + columns, row); break;
      case 1:
        std::copy(raw, raw + lead, row);
        for (size_t i = lead; i < columns; ++i) row[i] = static_cast<unsigned char>(raw[i] + row[i - pixel]);
        break;
      case 2:
        for (size_t i = 0; i < columns; ++i) row[i] = static_cast<unsigned char>(raw[i] + above[i]);
        break;
      case 3:
        for (size_t i = 0; i < lead; ++i) row[i] = static_cast<unsigned char>(raw[i] + above[i] / 2);
        for (size_t i = lead; i < columns; ++i) {
          // The sum is formed as int before halving, so 200 and 100 give 150 and do not wrap.
          row[i] = static_cast<unsigned char>(raw[i] + (row[i - pixel] + above[i]) / 2);
        }
        break;
      case 4:
        for (size_t i = 0; i < columns; ++i) {
          const int left = i >= pixel ? row[i - pixel] : 0, up = above[i], corner = i >= pixel ? above[i - pixel] : 0;
          // Picks the neighbour nearest to left + up - corner, with ties going to left, then up.
          // For left 10, up 20, corner 12, p is 18 and the distances are 8, 2 and 6, so up is
          // added.
          const int p = left + up - corner, pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - corner);
          row[i] = static_cast<unsigned char>(raw[i] + (pa <= pb && pa <= pc ? left : pb <= pc ? up : corner));
        }
        break;
      default: return std::nullopt;
    }
    // Points at the decoded row in `out`, not at the filtered input; `out` has its full size from
    // the start, so the pointer stays valid.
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
  // Stays empty when there are no parameters or they are null; the inflated data is then returned
  // as it is.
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
  // A missing key takes its default, but a value that is no integer gives nullopt and refuses the
  // stream, as a guessed layout would scramble the rows.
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
  // 10 to 15 are treated alike, because each row names its own filter in its first byte. The
  // ranges keep the product below at 2^20 × 32 × 16 = 2^29 or less.
  if (*predictor < 10 || *predictor > 15 || *columns < 1 || *columns > (1 << 20) || *colors < 1 || *colors > 32 ||
      (*bits != 1 && *bits != 2 && *bits != 4 && *bits != 8 && *bits != 16)) {
    return declined(why, "decoding parameters the index does not read");
  }
  // Rows are rounded up to whole bytes and a pixel counts as at least one: 10 columns of 1 colour
  // at 1 bit make 2 bytes a row, with a pixel of 1.
  const int64_t bitsWide = *columns * *colors * *bits;
  const auto rows = undoPngRows(*out, static_cast<size_t>((bitsWide + 7) / 8),
                                static_cast<size_t>(std::max<int64_t>(1, *colors * *bits / 8)));
  if (!rows) return declined(why, "a broken stream");
  return rows;
}

}  // namespace pdf_kit_filters
