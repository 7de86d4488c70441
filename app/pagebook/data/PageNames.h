#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Small text rules the page engine's name handling shares.
namespace page_names {

// The leading decimal digits of `text` as a number; 0 when there are none.
int64_t leadingNumber(std::string_view text);
std::string lowerAscii(std::string_view text);
bool equalIgnoringCase(std::string_view a, std::string_view b);

// A rule-named file that holds a run of pages: "<start>_<count>.<extension>", the
// start perhaps with letters around it ("1_100.pdf", "cov1_2.pdf"). Nothing for a
// name without "_".
struct PageRun {
  int64_t start = 0;
  int64_t count = 0;
  int64_t last() const { return start + count - 1; }
};
std::optional<PageRun> pageRunOf(std::string_view name);

}  // namespace page_names
