#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/epub/data/records/epubBookmarkInfo.h"
#include "app/foundation/sqliteObject.h"

class BookMarkCells;

// The EPUB/TXT reader's bookmarks and last position in the shared table
// `bookMark_book` of the shelf database: ordinary rows (`bk_isdefault` 0) and one
// default row per book holding the last reading position. Every operation opens and
// closes the database; the file is never created here, and without it nothing
// happens. Values are always bound.
class epubBookmarkController {
 public:
  epubBookmarkController();

  std::string dataPathFile() const { return m_store.databasePath(); }
  bool openSQLite();

  void addBookmark(const epubBookmarkInfo* place, const std::string& bookId);
  // The book's ordinary bookmarks in table order; nothing when the database does not
  // open. Rows whose position has fewer than three parts are left out.
  std::optional<std::vector<epubBookmarkInfo>> getAllEpubBookmark(const std::string& bookId);
  // The rows a query on the bookmark table selects, each filled from its first twelve
  // columns by position; nothing when the database does not open or the query is empty.
  std::optional<std::vector<std::shared_ptr<BookMarkCells>>> GetAllBookMark(const std::string& query);
  void deleteBookmark(const epubBookmarkInfo& place, const std::string& bookId);
  void deleteAllBookmark(const std::string& bookId);
  bool isExistBookmark(const epubBookmarkInfo& place, const std::string& bookId);
  bool existDefaultBookMark(const std::string& bookId);
  bool setDefaultBookmark(const std::string& bookId, const std::string& positionText);
  std::optional<std::string> _getDefaultBookmark(const std::string& bookId);
  void saveDefaultBookmark(const epubBookmarkInfo* place, const std::string& bookId);
  std::optional<epubBookmarkInfo> getDefaultBookmark(const std::string& bookId);

 private:
  sqliteObject m_store;
};
