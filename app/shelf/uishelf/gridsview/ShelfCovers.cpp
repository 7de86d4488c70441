/*
 * Works out cover file names from a book's id without touching the disk.
 */
#include "app/shelf/uishelf/gridsview/ShelfCovers.h"

#include "app/pagebook/book_info.h"
#include "app/shelf/files/BookFileManager.h"
#include "platform/core/SafePath.h"

namespace ShelfCovers {

std::string defaultCoverName(const std::string& fvid) {
  // The unsigned cast keeps the remainder from going negative for bytes above 127. An id ending in
  // '8' (byte 56) gives 56 % 5 = 1.
  const int number = fvid.size() > 1 ? static_cast<unsigned char>(fvid.back()) % 5 : 0;
  return "Folivant.bundle/default_cover_" + std::to_string(number) + ".jpg";
}

std::optional<std::string> coverPath(const book_info& book) {
  const std::optional<std::string> id = SafePath::component(book.m_fvid);
  if (!id) return std::nullopt;
  return BookFileManager::baseFolder(book) + "/" + *id + "/Cover" + *id + ".jpg";
}

}  // namespace ShelfCovers
