#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/pagebook/data/records/book_info.h"
#include "platform/core/Json.h"

// Turns one book described in JSON into a book record, by the kind of source the
// caller names, and maps file-type and book-type texts to codes.
class QMBookInfoParser {
 public:
  // Source codes handled by parserBookInfoInDict().
  static constexpr int64_t kSearchDetail = 2;
  static constexpr int64_t kStoreUploaded = 6;
  static constexpr int64_t kStoreBook = 7;
  static constexpr int64_t kStoreOther = 8;
  static constexpr int64_t kStoreItem = 10;
  static constexpr int64_t kOwnPageImageId = 11;

  // A new record, or nullptr when the dictionary is not an object or has no keys.
  // An id that would name the book's folder is taken only when it is a plain name.
  static std::shared_ptr<book_info> parserBookInfoInDict(const Json& dict, int64_t sourceCode);

  // Book type by file type ("pdf" 10, "epub" 4, "pdzx" 6, "pdz" 31, "txt" 5, office
  // 21-26), first match in that order, ignoring case; -1 for none.
  static int32_t getBooKType(const std::string& fileType);
  // "1" 7, "2" 6, "3" 8, anything else 0; and back.
  static int32_t getBookSourceCodeWithBookTypeStr(const std::string& bookType);
  static std::string getBookTypeStrWithBookSourceCode(int32_t sourceCode);

  // The id unchanged when it can name a folder; empty otherwise.
  static std::string folderSafeId(const std::string& id);
};
