#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A small EPUB (a zip of stored entries: mimetype, container, package and chapters)
// for the PDZX sample and fixtures.
namespace SampleEpub {

std::vector<uint8_t> book(const std::string& title, int chapters);

// A zip archive of the entries (name, bytes), each stored as it is.
std::vector<uint8_t> storedZip(const std::vector<std::pair<std::string, std::string>>& entries);

}  // namespace SampleEpub
