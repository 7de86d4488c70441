#pragma once

#include <optional>
#include <string>

class book_info;

// Where the shelf's views find a book's cover.
namespace ShelfCovers {

// "Folivant.bundle/default_cover_%d.jpg" with the last byte of the id modulo 5;
// number 0 for an id of at most one character.
std::string defaultCoverName(const std::string& fvid);
// "<base>/<fvid>/Cover<fvid>.jpg", the base folder being Documents for an
// imported book and the private folder otherwise; nothing for an unusable id.
std::optional<std::string> coverPath(const book_info& book);

}  // namespace ShelfCovers
