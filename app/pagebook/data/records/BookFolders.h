#pragma once

#include <optional>
#include <string>

class book_info;

// Where a page-image book's files lie: the working folder is the app's Documents
// folder for a book the user imported (download state -1) and
// Library/private_document otherwise; each book has its folder (its `m_file_dir`)
// there. Folder, book and page names come from outside (the service, the rule file,
// a container), so each becomes a path component only when SafePath accepts it.
class BookFolders {
 public:
  static constexpr const char* kPrivateFolder = "private_document";

  static std::string workingFolder(const book_info& book);
  // <working folder>/<folder>/<name>; nothing when either is no usable component.
  static std::optional<std::string> fileInFolder(const book_info& book, const std::string& folder,
                                                 const std::string& name);
  // <working folder>/<m_file_dir>/<name>.
  static std::optional<std::string> bookFile(const book_info& book, const std::string& name);
  // The container "<m_file_dir>/<m_fvid>.pdz" and the PDF "<m_file_dir>/<m_fvid>.pdf".
  static std::optional<std::string> containerFile(const book_info& book);
  static std::optional<std::string> pdfFile(const book_info& book);
  // The folder the PDF kit reads its configuration "xpdfrc" from: the reader's
  // resource folder, Library/private_document/fvRes/resource.
  static std::string readerResourceFolder();
};
