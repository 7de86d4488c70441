#pragma once

#include <optional>
#include <string>

class book_info;

// The files of an EPUB or TXT book below the book files' folder `base` (the
// documents folder for an imported book, else the private one): the book's folder
// (its m_file_dir), the book file in it (named by the book's name when imported, else
// by its id, with ".txt" or ".epub") and its page-file folder. Each is nothing when
// the book's folder or name would lead outside `base` (a ".." step, a link out of it)
// or the name is no single file name, and when `base` does not exist.
class EpubBookPaths {
 public:
  static std::optional<std::string> bookFile(const book_info& book, const std::string& base);
  static std::optional<std::string> pageFileFolder(const book_info& book, const std::string& base);
};
