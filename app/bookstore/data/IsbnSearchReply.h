#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Json.h"

class book_info;

// The library catalogue's answer to an ISBN search: the exact matches
// ("bookinfo") then the further ones ("others"), each record carrying the links
// the reply shares, the reply itself and the scanner's origin code.
namespace IsbnSearchReply {

constexpr int32_t kScannedBookSource = 2;

std::vector<std::shared_ptr<book_info>> records(const Json& reply);
// A record that holds only the shared links (no book was found).
std::shared_ptr<book_info> sharedLinksRecord(const Json& reply);

}  // namespace IsbnSearchReply
