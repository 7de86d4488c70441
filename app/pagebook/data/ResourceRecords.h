#pragma once

#include <cstdint>
#include <memory>
#include <string>

class book_info;

// The book types the document openers accept, the file extension a downloaded or
// copied file of each type gets, and the book record built from such a file.
class ResourceRecords {
 public:
  // 0 to 6, 10, 12, 21 to 26 and 31.
  static bool isKindOfSupportedType(int64_t type);
  // ".pdz" for 2, 3 and 31, ".epub", ".txt", ".pdzx", ".pdf", ".doc" ... ".xlsx";
  // "" for every other type.
  static std::string fileExtension(int64_t type);

  // A complete record (progress 1, status 1) of the file: EPUB, TXT and office files
  // with no pages; a PDF with its page count (nothing when it does not open as a
  // PDF); a PDZ container (type 31) as type 2 when its content type is 1, else 3, a
  // PDZX (type 6) as type 6, each with the container's author, pages, date and
  // publisher (an unreadable container gives a record with empty values). Nothing
  // for every other type.
  static std::shared_ptr<book_info> recordForFile(int64_t type, const std::string& path);
};
