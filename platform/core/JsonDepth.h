#pragma once

#include <cstddef>
#include <string_view>

// The deepest nesting of arrays and objects in a JSON text, counted without
// parsing (brackets inside strings do not count); stops once past `limit`. A
// reader checks it before parsing, in time linear in the text.
size_t jsonNestingDepth(std::string_view text, size_t limit);
