/*
 * Builds a book's paths by checking folder and file name separately with SafePath and joining them
 * only once the needed parts have passed.
 */
#include "app/epub/data/EpubBookPaths.h"

#include "app/pagebook/data/records/book_info.h"
#include "platform/core/SafePath.h"

namespace {

std::optional<std::string> epubBookFolder(const book_info& book, const std::string& base) {
  return SafePath::underRoot(base, book.m_file_dir);
}

}  // namespace

std::optional<std::string> EpubBookPaths::bookFile(const book_info& book, const std::string& base) {
  // With status -1, name "a" and the TXT type this gives "a.txt"; with another status and type, id
  // "7" gives "7.epub".
  const std::string& name = book.m_n_status == -1 ? book.m_book_name : book.m_fvid;
  const char* extension = book.m_n_bookType == book_info::kTypeTxt ? ".txt" : ".epub";
  const auto file = SafePath::component(name + extension);
  const auto folder = epubBookFolder(book, base);
  if (!file || !folder) return std::nullopt;
  return *folder + "/" + *file;
}

std::optional<std::string> EpubBookPaths::pageFileFolder(const book_info& book, const std::string& base) {
  const auto folder = epubBookFolder(book, base);
  if (!folder) return std::nullopt;
  return *folder + "/pagefile";
}
