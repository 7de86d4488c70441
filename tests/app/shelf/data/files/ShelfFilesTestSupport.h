/*
 * Helpers for tests that import books: a listener that records the importer's reports, and
 * functions that write sample files into Documents or add rows to the shelf. The files and the
 * rows are independent, so a test can set up one without the other. An app home and its database
 * must be in place first.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/files/BookFileManager.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "platform/core/AppHome.h"
#include "tools/pagefile/PdzWriter.h"
#include "tools/pagefile/SampleEpub.h"
#include "tools/pagefile/SamplePdf.h"

// What an importer told its caller, in order.
class RecordingImportListener : public BookFileManagerDelegate {
 public:
  void didImportBookWithFVID(const std::string& fvid) override { imported.push_back(fvid); }
  void failedImportBookWithError(const std::string& message) override { failures.push_back(message); }
  std::vector<std::string> imported;
  std::vector<std::string> failures;
};

// Files dropped into the Documents folder and rows put on the shelf.
namespace ShelfFiles {

// Replaces an existing file of that name and returns its full path. The stream is a temporary that
// closes with the statement, so the file is complete on return.
inline std::string putBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::string path = AppHome::documentsPath() + "/" + name;
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
  return path;
}
inline std::string putFile(const std::string& name, const std::string& text) {
  return putBytes(name, std::vector<uint8_t>(text.begin(), text.end()));
}
// Two pages, which import tests rely on when they check the page count.
inline std::string putPdf(const std::string& name) { return putBytes(name, SamplePdf::textPages(300, 400, 2, 7)); }
inline std::string putEpub(const std::string& name, const std::string& title) {
  return putBytes(name, SampleEpub::book(title, 2));
}
// The id goes into the container's metadata and is independent of the file name, so tests can pair
// a plain name with a taken or unusable id.
inline std::string putPdz(const std::string& name, const std::string& fvid) {
  return putBytes(name, PdzWriter::write(1, PdzMetadata{fvid, "Title " + fvid, "", "", "", "3"}.xml(),
                                         {{"000001.pdg", {1, 2, 3}}}));
}

// A top-level shelf row (its folder named by the id).
inline std::shared_ptr<book_info> addShelfBook(const std::string& fvid, int status, int order,
                                              const std::string& title = "book") {
  // Adds the row alone: no folder or file is made, so looking up the book's path finds nothing.
  auto book = std::make_shared<book_info>();
  book->m_fvid = fvid;
  book->m_file_dir = fvid;
  book->m_book_name = title;
  book->m_n_status = status;
  book->m_n_order_tag = order;
  book->m_n_bookType = 2;
  fvBookSQLite().addBookWithInfor(*book);
  return book;
}

}  // namespace ShelfFiles
