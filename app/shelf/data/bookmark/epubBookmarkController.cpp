#include "app/shelf/data/bookmark/epubBookmarkController.h"

#include "app/foundation/SqliteSession.h"
#include "app/shelf/data/records/BookMarkCells.h"
#include "app/shelf/data/bookmark/bookMark.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"

epubBookmarkController::epubBookmarkController() : m_store(fvBookSQLite::kFileName) {}

bool epubBookmarkController::openSQLite() {
  const SqliteSession session(m_store);
  return static_cast<bool>(session);
}

void epubBookmarkController::addBookmark(const epubBookmarkInfo* place, const std::string& bookId) {
  if (place == nullptr || bookId.empty()) return;
  m_store.runOnce(
      "INSERT INTO bookMark_book (bk_name, bk_pages, bk_isdefault, bk_date, bk_title, bk_content) "
      "VALUES (?, ?, 0, ?, ?, ?)",
      {bookId, place->positionText(), place->date, place->chapterTitle, place->abstractWords});
}

std::optional<std::vector<epubBookmarkInfo>> epubBookmarkController::getAllEpubBookmark(const std::string& bookId) {
  if (!SqliteSession(m_store)) return std::nullopt;  // the file opens (and is closed again)
  std::vector<epubBookmarkInfo> marks;
  m_store.forEachRow(
      "SELECT bk_pages, bk_title, bk_content, bk_date FROM bookMark_book WHERE bk_name = ? AND "
      "(bk_isdefault IS NULL OR bk_isdefault != 1)",
      {bookId}, [&](const SqliteStatement& row) {
        std::optional<epubBookmarkInfo> place = epubBookmarkInfo::fromPositionText(row.text(0));
        // A damaged row is left out; the others are still listed.
        if (!place) return;
        place->chapterTitle = row.text(1);
        place->abstractWords = row.text(2);
        place->date = row.text(3);
        marks.push_back(std::move(*place));
      });
  return marks;
}

std::optional<std::vector<std::shared_ptr<BookMarkCells>>> epubBookmarkController::GetAllBookMark(
    const std::string& query) {
  if (query.empty() || !SqliteSession(m_store)) return std::nullopt;
  std::vector<std::shared_ptr<BookMarkCells>> marks;
  m_store.forEachRow(query, {}, [&](const SqliteStatement& row) {
    auto mark = std::make_shared<BookMarkCells>();
    bookMark::fillFromRow(*mark, row);
    marks.push_back(std::move(mark));
  });
  return marks;
}

void epubBookmarkController::deleteBookmark(const epubBookmarkInfo& place, const std::string& bookId) {
  m_store.runOnce("DELETE FROM bookMark_book WHERE bk_name = ? AND bk_pages = ? AND bk_isdefault = 0",
                  {bookId, place.positionText()});
}

void epubBookmarkController::deleteAllBookmark(const std::string& bookId) {
  m_store.runOnce("DELETE FROM bookMark_book WHERE bk_name = ?", {bookId});
}

bool epubBookmarkController::isExistBookmark(const epubBookmarkInfo& place, const std::string& bookId) {
  return m_store.exist_in_sql("SELECT 1 FROM bookMark_book WHERE bk_name = ? AND bk_pages = ? AND bk_isdefault = 0",
                              {bookId, place.positionText()});
}

bool epubBookmarkController::existDefaultBookMark(const std::string& bookId) {
  return m_store.exist_in_sql("SELECT 1 FROM bookMark_book WHERE bk_name = ? AND bk_isdefault = 1", {bookId});
}

bool epubBookmarkController::setDefaultBookmark(const std::string& bookId, const std::string& positionText) {
  if (existDefaultBookMark(bookId)) {
    return m_store
        .runOnce("UPDATE bookMark_book SET bk_pages = ? WHERE bk_name = ? AND bk_isdefault = 1", {positionText, bookId})
        .completed;
  }
  return m_store
      .runOnce("INSERT INTO bookMark_book (bk_name, bk_pages, bk_isdefault) VALUES (?, ?, 1)", {bookId, positionText})
      .completed;
}

std::optional<std::string> epubBookmarkController::_getDefaultBookmark(const std::string& bookId) {
  return m_store.valueForSqliteKey("SELECT bk_pages FROM bookMark_book WHERE bk_name = ? AND bk_isdefault = 1 LIMIT 1",
                                   {bookId});
}

void epubBookmarkController::saveDefaultBookmark(const epubBookmarkInfo* place, const std::string& bookId) {
  if (place == nullptr || bookId.empty()) return;
  setDefaultBookmark(bookId, place->positionText());
}

std::optional<epubBookmarkInfo> epubBookmarkController::getDefaultBookmark(const std::string& bookId) {
  const std::optional<std::string> text = _getDefaultBookmark(bookId);
  if (!text) return std::nullopt;
  return epubBookmarkInfo::fromPositionText(*text);
}
