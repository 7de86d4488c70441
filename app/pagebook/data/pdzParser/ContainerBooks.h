#pragma once

#include <cstdint>
#include <memory>
#include <string>

class book_info;

// What the book files read of a PDZ or PDZX container, given to them at start
// (BookFileManager::setContainerReader).
class ContainerBooks {
 public:
  // The container's record from its metadata: id, title, creator, publisher, date,
  // page count and book type (the PDZX type, else standard or rule-named by the
  // content type); nothing when the metadata cannot be read.
  static std::shared_ptr<book_info> bookInfo(const std::string& containerPath, bool pdzx);
  // Writes the EPUB a PDZX container holds to `epubPath`; true when it was written.
  static bool saveEpub(const std::string& containerPath, const std::string& epubPath, int32_t bookType);
};
