/*
 * Derives a book's paths from its record without touching the disk. The container and PDF paths
 * run through bookFile and fileInFolder, which joins the parts once SafePath has accepted both
 * names. A refused name gives the caller an empty optional instead of a path.
 */
#include "app/pagebook/data/records/BookFolders.h"

#include "app/pagebook/data/records/book_info.h"
#include "platform/core/AppHome.h"
#include "platform/core/SafePath.h"

std::string BookFolders::workingFolder(const book_info& book) {
  // The status is read at each call, so changing it to or from -1 points the same record at
  // another folder.
  if (book.m_n_status == -1) return AppHome::documentsPath();
  return AppHome::libraryPath() + "/" + kPrivateFolder;
}

std::optional<std::string> BookFolders::fileInFolder(const book_info& book, const std::string& folder,
                                                     const std::string& name) {
  const auto safeFolder = SafePath::component(folder);
  const auto safeName = SafePath::component(name);
  if (!safeFolder || !safeName) return std::nullopt;
  return workingFolder(book) + "/" + *safeFolder + "/" + *safeName;
}

std::optional<std::string> BookFolders::bookFile(const book_info& book, const std::string& name) {
  return fileInFolder(book, book.m_file_dir, name);
}

std::optional<std::string> BookFolders::containerFile(const book_info& book) {
  // The id is tested bare, because the suffix changes what is tested: ".." would become "...pdz",
  // which is no longer a parent step.
  if (!SafePath::component(book.m_fvid)) return std::nullopt;
  return bookFile(book, book.m_fvid + ".pdz");
}

std::optional<std::string> BookFolders::pdfFile(const book_info& book) {
  if (!SafePath::component(book.m_fvid)) return std::nullopt;
  return bookFile(book, book.m_fvid + ".pdf");
}

std::string BookFolders::readerResourceFolder() {
  return AppHome::libraryPath() + "/" + kPrivateFolder + "/fvRes/resource";
}
