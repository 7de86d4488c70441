#include "app/pagebook/data/PageNames.h"

namespace page_names {

int64_t leadingNumber(std::string_view text) {
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9' || value > (INT64_MAX - 9) / 10) break;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string lowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && lowerAscii(a) == lowerAscii(b);
}

std::optional<PageRun> pageRunOf(std::string_view name) {
  const std::string_view stem = name.substr(0, name.find('.'));
  const size_t underscore = stem.find('_');
  if (underscore == std::string_view::npos) return std::nullopt;
  const std::string_view start = stem.substr(0, underscore);
  const size_t digit = start.find_first_of("0123456789");
  PageRun run;
  run.start = digit == std::string_view::npos ? 0 : leadingNumber(start.substr(digit));
  run.count = leadingNumber(stem.substr(underscore + 1));
  return run;
}

}  // namespace page_names
