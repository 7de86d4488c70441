#pragma once

// Private to platform/kits/pdf: the stream data the page index decodes itself (the
// cross-reference streams and the object streams): stored as it is, or FlateDecode,
// with or without the PNG predictors.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kits/pdf/internal/PdfKitSyntax.h"

namespace pdf_kit_filters {

// The data of a stream whose dictionary (`text`, read into `entries`) says how it
// is stored; nothing (and `why`) for another filter, parameters given as references,
// broken data or more than `limit` bytes decoded.
std::optional<std::string> decoded(std::string_view text, const std::vector<pdf_kit_syntax::Entry>& entries,
                                   std::string_view data, size_t limit, std::string* why);

// The same, shared: a long stream decoded a moment ago with the same dictionary and
// data (a document opened again, or an update appended to it, has them) is not
// decoded again. The last few are kept, for the whole process.
std::shared_ptr<const std::string> decodedShared(std::string_view text,
                                                 const std::vector<pdf_kit_syntax::Entry>& entries,
                                                 std::string_view data, size_t limit, std::string* why);

// Rows of `columns` bytes each led by their PNG filter byte (0 to 4), undone; nothing
// for a filter byte beyond 4 or a cut-off row. `pixel` is the bytes of a pixel.
std::optional<std::string> undoPngRows(std::string_view rows, size_t columns, size_t pixel);

}  // namespace pdf_kit_filters
