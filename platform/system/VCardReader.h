#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/ABPerson.h"

// Reads the persons of a vCard file (versions 2.1, 3.0 and 4.0, as desktop
// address books export them) with evolution-data-server's vCard parser, in file
// order. Files over kMaxFileBytes are refused whole; past kMaxCards the rest is
// left out. A broken card (no END:VCARD before the next card or the end of the
// file, or no VERSION) is refused on its own and the others are kept.
class VCardReader {
 public:
  struct Result {
    std::vector<ABPerson> persons;
    size_t refused = 0;  // broken cards and cards past the limit
  };

  // A missing or unreadable file gives no persons.
  static Result readFile(const std::string& path);
  static Result readText(std::string_view text);

  static constexpr size_t kMaxFileBytes = 16u << 20;
  static constexpr size_t kMaxCards = 10000;
};
