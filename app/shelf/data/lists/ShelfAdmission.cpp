/*
 * Resets a book's download state, then checks the database for its id and stores it if it is new.
 */
#include "app/shelf/data/lists/ShelfAdmission.h"

#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/shelf/data/lists/ShelfStructure.h"

namespace ShelfAdmission {

Outcome admit(book_info& book, ShelfStructure& structure, const std::function<void()>& reload) {
  if (book.m_fvid.empty()) return Outcome::NoId;
  // These fields change even when the outcome is AlreadyOnShelf or NotStored.
  book.m_f_progress = 0;
  book.m_n_status = 2;
  book.m_n_order_tag = 0;
  if (reload) reload();
  fvBookSQLite store;
  const std::string query = std::string("SELECT fvid FROM ") + fvBookSQLite::kLocalBookTable + " WHERE fvid = ?";
  if (store.exist_in_sql(query, {book.m_fvid})) return Outcome::AlreadyOnShelf;
  // Stored after reload(), so the structure's lists don't hold the new book yet and the
  // renumbering leaves its 0 alone.
  if (!store.addBookWithInfor(book)) return Outcome::NotStored;
  // The items already there become 1, 2, 3 ..., behind the new book's 0.
  structure.setBookOrderAfterBookInfo();
  return Outcome::Added;
}

}  // namespace ShelfAdmission
