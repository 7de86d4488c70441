#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A small EPUB (a zip of stored entries: mimetype, container, package and chapters)
// for the PDZX sample and fixtures.
namespace SampleEpub {

std::vector<uint8_t> book(const std::string& title, int chapters);

}  // namespace SampleEpub
